/*
 * Declares the tool's commands and the table that ties each name to its run function. Each Command
 * holds the name matched against the first argument, a usage line, a one-line summary and the
 * function that gets the remaining arguments. Commands() builds the table once, on its first call,
 * as a function-local static, and returns the same vector every time. main walks the table in
 * order both to dispatch and to print help, so the table's order is the order of the help text.
 */
#pragma once
// The commands of the package tool. Each returns the exit code: 0 done,
// 1 failed (the reason on stderr); UsageError gives 2.
#include <stdexcept>
#include <string>
#include <vector>

namespace zarno::paktool {

using Args = std::vector<std::string>;

// Caught apart from every other exception, so that the command's usage line can be printed with
// exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(const Args& args);
};

int RunBuild(const Args& args);
int RunList(const Args& args);
int RunExtract(const Args& args);
int RunVerify(const Args& args);
int RunDc3(const Args& args);
int RunCache(const Args& args);
int RunLog(const Args& args);
int RunScan(const Args& args);
int RunCheck(const Args& args);

inline const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"build", "build OUT.pak [-C DIR] PATH...",
       "store files (folders recursively) under their names relative to DIR; warn as check does", RunBuild},
      {"list", "list PACKAGE", "show every entry, and each collection's title, language and index", RunList},
      {"extract", "extract PACKAGE DIR [ENTRY...]", "unpack all or the named entries into DIR", RunExtract},
      {"verify", "verify PACKAGE", "read and decode every entry; name what is damaged", RunVerify},
      {"dc3", "dc3 OUT.DC3 INFO.INI", "write a minimal collection with that information text", RunDc3},
      {"cache", "cache FILE.dat", "print a directory cache", RunCache},
      {"log", "log FILE", "print the lines of an uninstall log", RunLog},
      {"scan", "scan FOLDER", "open a package folder as start-up does; print the group list, refresh the cache",
       RunScan},
      {"check", "check CDFOLDER", "everything a CD folder needs before it is burnt; exit 1 on any problem", RunCheck},
  };
  return commands;
}

}  // namespace zarno::paktool
