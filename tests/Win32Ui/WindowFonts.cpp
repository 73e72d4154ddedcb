// The on-screen tests compare text widths with their controls: without
// Arial's metrics every comparison would fail for the same reason, so that
// reason alone is reported, before any test runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ArialMetrics.h"

namespace {

class ArialMetricsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) return;  // the tests skip themselves
    const std::string problem = zarno::test::ArialMetricsProblem();
    if (!problem.empty()) FAIL() << problem;
  }
};

const auto* const kArialMetrics = ::testing::AddGlobalTestEnvironment(new ArialMetricsEnvironment);

}  // namespace
