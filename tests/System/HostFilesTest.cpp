// What the host services' files do on a full disk: "/dev/full" accepts an
// open and refuses every write with ENOSPC.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "System/Errors.h"
#include "System/HostServices.h"

namespace zarno {
namespace {

TEST(HostFiles, AFullDiskFailsTheWriteThatMeetsIt) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  HostServices services;
  services.MapDrive('F', "/dev");
  const std::vector<uint8_t> bytes(100, 7);
  const std::unique_ptr<Stream> file = services.CreateFile("F:\\full");
  EXPECT_THROW(file->WriteBuffer(bytes.data(), bytes.size()), StreamWriteError);
}

}  // namespace
}  // namespace zarno
