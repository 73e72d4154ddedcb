#include <algorithm>
#include <filesystem>

#include "Commands.h"
#include "InstallPak/PakWriter.h"
#include "ToolFiles.h"

namespace fs = std::filesystem;

namespace zarno::paktool {

namespace {

// Package names use backslashes, whatever the host uses.
std::string EntryName(const fs::path& file, const fs::path& base) {
  std::string name = fs::relative(file, base).generic_string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

void AddFiles(const fs::path& path, std::vector<fs::path>& files) {
  if (!fs::is_directory(path)) {
    files.push_back(path);
    return;
  }
  std::vector<fs::path> inside;
  for (const auto& item : fs::recursive_directory_iterator(path))
    if (item.is_regular_file()) inside.push_back(item.path());
  std::sort(inside.begin(), inside.end());
  files.insert(files.end(), inside.begin(), inside.end());
}

}  // namespace

int RunBuild(const Args& args) {
  if (args.size() < 2) throw UsageError("a package and at least one file are needed");
  fs::path base = fs::current_path();
  std::vector<fs::path> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-C") {
      if (++i == args.size()) throw UsageError("-C needs a folder");
      base = fs::absolute(args[i]);
      continue;
    }
    fs::path path = fs::absolute(base / args[i]);
    if (!fs::exists(path)) throw std::runtime_error(args[i] + ": no such file or folder");
    AddFiles(path, files);
  }
  auto out = Services().CreateFile(args[0]);
  PakWriter writer(*out);
  for (const fs::path& file : files)
    writer.Add(EntryName(file, base), ReadWhole(file.string()), Services().FileDate(file.string()));
  writer.Finish();
  return 0;
}

}  // namespace zarno::paktool
