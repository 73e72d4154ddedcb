// A directory cache on a hostile CD, read through the real services: a
// record restores only a package file of the packages' folder. Devices,
// other folders and shares are never opened.
#include <gtest/gtest.h>

#include "InstallPak/Pak.h"
#include "Win32/Win32Services.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace zarno::test {
namespace {

class Win32HostileCache : public ::testing::Test {
 protected:
  Win32HostileCache() { services.SetCurrentFolder(temp.Path().string()); }
  ~Win32HostileCache() override { services.SetCurrentFolder(savedCurrent); }

  // A record that claims every entry of a program package, dated as the named file is.
  TPak Restore(const std::string& fileName) {
    THeapMemoryStream record;
    WriteCacheRecord(record, {"FR", fileName, services.FileDate(fileName), true, false, {{"ZARNO3.EXE", 0, 0, 0, ""}}});
    record.Seek(0);
    return TPak(services, record, folder);
  }

  TempFolder temp;
  win32::Win32Services services;
  const std::string savedCurrent = services.CurrentFolder();
  const std::string folder = temp.Path().string() + "\\";
};

TEST_F(Win32HostileCache, RecordsNamingDevicesOrOtherPlacesRestoreNothing) {
  WritePak(folder + "lois.pak", {{"ZARNO3.EXE", Bytes("MZ")}});
  for (const char* name : {"nul.pak", "CON.pak", "con.PAK", "COM1.pak", "LPT1.pak", "AUX.pak", "lois.pak:stream",
                           "C:\\windows\\win.ini", "C:\\windows\\system32\\..\\win.ini", "\\\\.\\nul", "*.pak"}) {
    SCOPED_TRACE(name);
    TPak pak = Restore(name);
    EXPECT_EQ(pak.Count, 0);
    EXPECT_FALSE(pak.IsOpen());
  }
  TPak sound = Restore("lois.pak");
  EXPECT_EQ(sound.Count, 1);
  EXPECT_FALSE(sound.CacheStale);
  EXPECT_TRUE(sound.IsOpen());
}

}  // namespace
}  // namespace zarno::test
