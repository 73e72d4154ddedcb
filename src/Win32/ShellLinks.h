#pragma once
// Shortcut files through the shell's link object, and change notices.
#include "System/SystemServices.h"

namespace zarno::win32 {

// Needs COM on this thread. Raises SetupError when the link object or one of
// its interfaces is unavailable; the results of the single settings are the
// shell's business.
void CreateShellLink(const ShellLink& link);
// Tells the shell about a path (ANSI text); folder updates are delivered at once.
void NotifyShell(ShellEvent event, const std::string& path);

// COM in a single-threaded apartment for the thread that makes it, until it
// leaves scope.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace zarno::win32
