#include <gtest/gtest.h>

#include "Win32/Platform.h"
#include "Win32/Win32Services.h"

namespace zarno::win32 {

// Wine is an NT-family Windows newer than Vista whose user is an administrator.
TEST(Platform, FlagsOfWine) {
  const PlatformFlags& flags = StartupPlatform();
  EXPECT_TRUE(flags.IsNT);
  EXPECT_TRUE(flags.IsVista);
  EXPECT_TRUE(flags.IsAdmin);
  EXPECT_GE(MajorVersion(), 6u);
}

TEST(Platform, ComputedOnce) {
  EXPECT_EQ(&StartupPlatform(), &StartupPlatform());
  const PlatformFlags served = Win32Services().Platform();
  EXPECT_EQ(served.IsAdmin, StartupPlatform().IsAdmin);
  EXPECT_EQ(served.IsVista, StartupPlatform().IsVista);
}

}  // namespace zarno::win32
