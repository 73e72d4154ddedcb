/*
 * Implements the package build: args[0] names the package and the rest are files or folders, with
 * -C changing the folder later names are relative to. CollectInputs expands folders into sorted
 * file lists, limits their count and turns each path into a backslash entry name, refusing bad
 * names before anything is written. WritePackage reads each file, prints the content findings,
 * adds it to a PakWriter with its file date and advances a progress line; WarnAboutCollections
 * then reopens the written package. RunBuild writes under a ".partial" name and renames only when
 * every step succeeded.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "EntryChecks.h"
#include "InstallPak/PakFormat.h"
#include "InstallPak/PakWriter.h"
#include "ProgressLine.h"
#include "ToolFiles.h"
#include "Windows1252.h"

namespace fs = std::filesystem;

namespace zarno::paktool {

namespace {

struct Input {
  fs::path file;
  std::string name;  // the entry name, Windows-1252 with backslashes
};

// Package names use backslashes, whatever the host uses.
std::string EntryName(const fs::path& file, const fs::path& base) {
  // Example: base C:\src and file C:\src\docs\a.txt give "docs/a.txt" from generic_string, then
  // "docs\a.txt".
  std::string name = EntryNameFromHost(fs::relative(file, base).generic_string());
  std::replace(name.begin(), name.end(), '/', '\\');
  if (const std::string reason = RefusedNameReason(name); !reason.empty())
    throw std::runtime_error(Windows1252ToUtf8(name) + ": " + reason);
  return name;
}

// Each file is named relative to the -C folder in force where it was given.
void AddFiles(const fs::path& path, const fs::path& base, std::vector<std::pair<fs::path, fs::path>>& files) {
  // Anything that is not a folder is taken as one file.
  if (!fs::is_directory(path)) {
    files.emplace_back(path, base);
    return;
  }
  std::vector<fs::path> inside;
  // Only regular files are kept, so an empty folder adds nothing.
  for (const auto& item : fs::recursive_directory_iterator(path))
    if (item.is_regular_file()) inside.push_back(item.path());
  // Sorting makes the entry order independent of the order the directory iteration returns.
  std::sort(inside.begin(), inside.end());
  for (const fs::path& file : inside) files.emplace_back(file, base);
}

std::vector<Input> CollectInputs(const Args& args) {
  fs::path base = fs::current_path();
  std::vector<std::pair<fs::path, fs::path>> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-C") {
      if (++i == args.size()) throw UsageError("-C needs a folder");
      // The new base applies only to arguments after it, and a relative -C folder is resolved
      // against the current folder, not the previous base.
      base = fs::absolute(args[i]);
      continue;
    }
    // An absolute argument replaces base entirely under path's operator/.
    fs::path path = fs::absolute(base / args[i]);
    if (!fs::exists(path)) throw std::runtime_error(args[i] + ": no such file or folder");
    AddFiles(path, base, files);
  }
  // The count is checked before any name is made, so too many files fail before any name is
  // refused.
  if (files.size() > size_t(kMaxEntries))
    throw std::runtime_error(std::to_string(files.size()) + " files given; a package holds at most " +
                             std::to_string(kMaxEntries));
  std::vector<Input> inputs;
  for (const auto& [file, from] : files) inputs.push_back({file, EntryName(file, from)});
  return inputs;
}

void Tell(const char* kind, const std::string& name, const std::string& text) {
  std::fprintf(stderr, "%s: %s: %s\n", kind, Windows1252ToUtf8(name).c_str(), Windows1252ToUtf8(text).c_str());
}

int64_t TotalSize(const std::vector<Input>& inputs) {
  int64_t total = 0;
  // Sizes are read again here for the progress line total; file_size throws if a file vanished.
  for (const Input& input : inputs) total += int64_t(fs::file_size(input.file));
  return total;
}

void WritePackage(const std::string& path, const std::vector<Input>& inputs) {
  auto out = Services().CreateFile(path);
  PakWriter writer(*out);
  ProgressLine progress(TotalSize(inputs), inputs.size());
  for (const Input& input : inputs) {
    const std::vector<uint8_t> content = ReadWhole(input.file.string());
    const Findings findings =
        CheckEntryContent(input.name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    // Findings are only printed; they never stop the build.
    for (const std::string& problem : findings.problems) Tell("warning", input.name, problem);
    for (const std::string& note : findings.notes) Tell("note", input.name, note);
    writer.Add(input.name, content, Services().FileDate(input.file.string()));
    progress.FileDone(int64_t(content.size()));
  }
  // Finish is called only after every entry has been added.
  writer.Finish();
}

// Collections are read back as start-up reads them.
void WarnAboutCollections(const std::string& path) {
  // Reads back the freshly written package, so the warnings describe what was actually stored.
  TPak pak(Services(), path);
  for (int32_t i = 1; i <= pak.Count; ++i)
    if (const std::string problem = CollectionProblem(pak.Entry(i)); !problem.empty())
      Tell("warning", pak.Entry(i).Name, problem);
}

}  // namespace

// The package is written under a passing name and takes its own only when
// whole, so a failure never leaves a package that looks usable.
int RunBuild(const Args& args) {
  if (args.size() < 2) throw UsageError("a package and at least one file are needed");
  const std::vector<Input> inputs = CollectInputs(args);
  // The package is written under its own name plus ".partial".
  const std::string partial = args[0] + ".partial";
  try {
    WritePackage(partial, inputs);
    WarnAboutCollections(partial);
    fs::rename(partial, args[0]);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
  return 0;
}

}  // namespace zarno::paktool
