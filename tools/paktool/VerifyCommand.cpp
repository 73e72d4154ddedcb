/*
 * Implements verify. It opens the package with a callback that prints its messages and counts the
 * damage found while opening. It then decodes every entry into a sink that discards the output,
 * counting each entry whose extraction throws. Only when nothing was found does it print the
 * summary and return 0.
 */
#include <cstdio>

#include "Commands.h"
#include "InstallPak/Pak.h"
#include "ToolFiles.h"

namespace zarno::paktool {

namespace {

// Counts what it is given and keeps nothing.
class NullStream : public Stream {
 public:
  size_t Read(void*, size_t) override { return 0; }
  // Reports each byte as written, so extraction never sees a short write.
  size_t Write(const void*, size_t n) override { return n; }
  void Seek(int64_t) override {}
  int64_t Position() const override { return 0; }
  int64_t Size() const override { return 0; }
};

}  // namespace

int RunVerify(const Args& args) {
  if (args.size() != 1) throw UsageError("one package is needed");
  const std::string& path = args[0];
  if (!Services().FileExists(path)) throw std::runtime_error(path + ": no such file");
  TPak pak(Services(), path, [&](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
  });
  int problems = int(pak.Damage.size());
  for (const std::string& damage : pak.Damage) std::fprintf(stderr, "%s: %s\n", path.c_str(), damage.c_str());
  for (int32_t i = 1; i <= pak.Count; ++i) {
    try {
      NullStream sink;
      pak.ExtractTo(i, sink);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
      // One failing entry does not stop the loop, so every damaged entry is named.
      ++problems;
    }
  }
  if (problems) return 1;
  std::printf("%s: %d entries, all sound\n", path.c_str(), pak.Count);
  return 0;
}

}  // namespace zarno::paktool
