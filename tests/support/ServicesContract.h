#pragma once
// What every implementation of the system services does alike: the checks
// run over the host services natively and over the Win32 services under Wine.
// A test program instantiates the suite with its own place:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Host, ServicesContract, HostPlace);
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "System/SystemServices.h"

namespace zarno::test {

// Services and an empty folder of their own to work in.
class ServicesPlace {
 public:
  virtual ~ServicesPlace() = default;
  virtual SystemServices& Services() = 0;
  // The folder as the services name it, with its trailing backslash.
  virtual std::string Folder() = 0;
  // Where the services keep a path, for changes they offer no call for.
  virtual std::filesystem::path HostPath(const std::string& path) = 0;
};

void CheckFileRoundTrip(ServicesPlace& place);
void CheckFileErrors(ServicesPlace& place);
void CheckFileDates(ServicesPlace& place);
void CheckFolders(ServicesPlace& place);
void CheckNewFiles(ServicesPlace& place);
void CheckCurrentFolder(ServicesPlace& place);
void CheckListing(ServicesPlace& place);
void CheckReadOnly(ServicesPlace& place);
void CheckDrives(ServicesPlace& place);
void CheckRemovals(ServicesPlace& place);
void CheckFullPathNames(ServicesPlace& place);
void CheckTextOrder(ServicesPlace& place);

template <typename Place>
class ServicesContract : public ::testing::Test {
 protected:
  Place place;
};

TYPED_TEST_SUITE_P(ServicesContract);

TYPED_TEST_P(ServicesContract, FileRoundTrip) { CheckFileRoundTrip(this->place); }
TYPED_TEST_P(ServicesContract, FileErrors) { CheckFileErrors(this->place); }
TYPED_TEST_P(ServicesContract, FileDates) { CheckFileDates(this->place); }
TYPED_TEST_P(ServicesContract, Folders) { CheckFolders(this->place); }
TYPED_TEST_P(ServicesContract, NewFiles) { CheckNewFiles(this->place); }
TYPED_TEST_P(ServicesContract, CurrentFolder) { CheckCurrentFolder(this->place); }
TYPED_TEST_P(ServicesContract, Listing) { CheckListing(this->place); }
TYPED_TEST_P(ServicesContract, ReadOnly) { CheckReadOnly(this->place); }
TYPED_TEST_P(ServicesContract, Drives) { CheckDrives(this->place); }
TYPED_TEST_P(ServicesContract, Removals) { CheckRemovals(this->place); }
TYPED_TEST_P(ServicesContract, FullPathNames) { CheckFullPathNames(this->place); }
TYPED_TEST_P(ServicesContract, TextOrder) { CheckTextOrder(this->place); }

REGISTER_TYPED_TEST_SUITE_P(ServicesContract, FileRoundTrip, FileErrors, FileDates, Folders, NewFiles, CurrentFolder,
                            Listing, ReadOnly, Drives, Removals, FullPathNames, TextOrder);

}  // namespace zarno::test
