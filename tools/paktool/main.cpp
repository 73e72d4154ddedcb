// paktool: makes, inspects and checks package files.
#include <cstdio>
#include <exception>

#include "Commands.h"

using namespace zarno::paktool;

namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(out, "usage: paktool COMMAND ARGS...\n\ncommands:\n");
  for (const Command& c : Commands()) std::fprintf(out, "  %-44s %s\n", c.usage, c.summary);
}

}  // namespace

// Dispatches on the first argument. With no arguments, or an unknown command, the help goes to
// stderr and the exit code is 2; asking for help prints it on stdout and exits 0. A matched
// command runs with the remaining arguments. A UsageError adds the command's usage line and gives
// 2, and any other exception prints its message and gives 1.
int main(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(stdout);
    return 0;
  }
  for (const Command& c : Commands()) {
    if (args[0] != c.name) continue;
    try {
      return c.run(Args(args.begin() + 1, args.end()));
    } catch (const UsageError& e) {
      std::fprintf(stderr, "paktool %s: %s\nusage: paktool %s\n", c.name, e.what(), c.usage);
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "paktool %s: %s\n", c.name, e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "paktool: unknown command '%s'\n", args[0].c_str());
  PrintHelp(stderr);
  return 2;
}
