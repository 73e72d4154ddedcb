#pragma once
// `paktool check`: what a CD folder needs before it is burnt. Each finding is
// one line naming the file and, where there is one, the entry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InstallPak/Pak.h"

namespace zarno::paktool {

class CdReport {
 public:
  void Problem(const std::string& file, const std::string& text);
  void Note(const std::string& file, const std::string& text);
  int problems = 0;
};

struct CdFolder {
  std::string path;                          // ends in '/'
  std::map<std::string, std::string> files;  // folded name -> name as found
  std::string Find(const std::string& name) const;  // the name as found, or ""
};

CdFolder ReadCdFolder(const std::string& folder);

void CheckMainPackage(const CdFolder& cd, TPak& main, CdReport& report);
void CheckAdditionalPackages(const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report);
// The directory cache that lets a read-only CD start without reading every package.
void CheckCache(const CdFolder& cd, const std::string& cacheName,
                const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report);

}  // namespace zarno::paktool
