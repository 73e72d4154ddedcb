#pragma once
// Host services on which one deletion is held up while something else
// happens, as a user who can write into the installation holds it up on
// Windows with an opportunistic lock on the file: the removal waits until
// that user lets go, and meanwhile a folder on the way may become a link.
#include <filesystem>
#include <functional>
#include <string>

#include "System/HostServices.h"

namespace zarno::test {

class StalledDeletionServices : public HostServices {
 public:
  // meanwhile runs once, when the file at path is about to be deleted.
  void StallDeletion(const std::string& path, std::function<void()> meanwhile);
  bool DeleteFile(const std::string& path) override;

 private:
  std::string stalledPath_;
  std::function<void()> meanwhile_;
};

// Whether the host can make folder links (which stand for junctions) in
// folder; Wine makes none.
bool HostMakesFolderLinks(const std::filesystem::path& folder);

}  // namespace zarno::test
