/*
 * Implements extract: opens the package, creates the destination folder, then unpacks every entry
 * (indexes 1 to Count) or only the named ones, in the order given. An entry whose name would leave
 * the folder is refused. Backslashes become slashes so that subfolders get created, and each file
 * gets its stored date back after it is closed.
 */
#include <filesystem>

#include "Commands.h"
#include "InstallPak/EntryPath.h"
#include "InstallPak/Pak.h"
#include "ToolFiles.h"

namespace fs = std::filesystem;

namespace zarno::paktool {

namespace {

void Extract(TPak& pak, int32_t index, const fs::path& folder) {
  const PakEntry& e = pak.Entry(index);
  if (!StaysInsideDestination(e.Name)) throw std::runtime_error(e.Name + ": " + kUnsafeNameDamage);
  std::string relative = e.Name;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const fs::path target = folder / relative;
  fs::create_directories(target.parent_path());
  {
    auto out = Services().CreateFile(target.string());
    pak.ExtractTo(index, *out);
  }
  Services().SetFileDate(target.string(), e.FileDate);
}

}  // namespace

int RunExtract(const Args& args) {
  if (args.size() < 2) throw UsageError("a package and a folder are needed");
  if (!Services().FileExists(args[0])) throw std::runtime_error(args[0] + ": no such file");
  TPak pak(Services(), args[0]);
  fs::create_directories(args[1]);
  if (args.size() == 2) {
    for (int32_t i = 1; i <= pak.Count; ++i) Extract(pak, i, args[1]);
    return 0;
  }
  for (size_t a = 2; a < args.size(); ++a) {
    int32_t index = pak.FindEntry(args[a]);
    // FindEntry gives 0 for an unknown name; the first unknown name stops the run, and the entries
    // already written stay on disk.
    if (index == 0) throw std::runtime_error(args[0] + ": no entry named " + args[a]);
    Extract(pak, index, args[1]);
  }
  return 0;
}

}  // namespace zarno::paktool
