/*
 * Implements dc3: reads the information text whole, with its bytes unchanged, and writes the
 * collection that MakeCollection builds from it.
 */
#include "Commands.h"
#include "InstallPak/PakWriter.h"
#include "ToolFiles.h"

namespace zarno::paktool {

int RunDc3(const Args& args) {
  if (args.size() != 2) throw UsageError("an output file and an information text are needed");
  const std::vector<uint8_t> info = ReadWhole(args[1]);
  WriteWhole(args[0], MakeCollection(std::string(info.begin(), info.end())));
  return 0;
}

}  // namespace zarno::paktool
