// COM for the test thread, as Setup.exe initialises it at start.
#include <gtest/gtest.h>

#include <memory>

#include "Win32/ShellLinks.h"

namespace {

class ComEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { com_ = std::make_unique<zarno::win32::ComApartment>(); }
  void TearDown() override { com_.reset(); }

 private:
  std::unique_ptr<zarno::win32::ComApartment> com_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

}  // namespace
