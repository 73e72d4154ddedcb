#pragma once
// The road of one installation on the demo CD, shown page by page: every
// page in German and English first, then the installation in French with one
// collection unticked, then its removal as Add/Remove Programs starts it,
// each step saved as a picture.
#include <string>

namespace zarno::e2e {

// cd: the demo CD's folder; shots: where the pictures go, with a copy of the
// uninstall log as the removal found it. Returns the exit code.
int RunDemoWalk(const std::string& cd, const std::string& shots);

}  // namespace zarno::e2e
