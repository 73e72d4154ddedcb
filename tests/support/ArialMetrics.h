#pragma once
// Window tests measure texts the way Windows would only when Wine draws
// "Arial" with a face of Arial's metrics.
#include <string>

namespace zarno::test {

// Empty when "Arial" has Arial's advance widths; otherwise one line naming
// the face that Wine drew instead and the package that brings the right one.
std::string ArialMetricsProblem();

}  // namespace zarno::test
