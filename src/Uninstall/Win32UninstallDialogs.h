#pragma once
// The uninstaller's boxes on screen: the system's message boxes, owned by no
// window and brought to the front.
#include "Uninstall/UninstallDialogs.h"

namespace zarno {

class SystemServices;

class Win32UninstallDialogs : public UninstallDialogs {
 public:
  explicit Win32UninstallDialogs(SystemServices& services) : services_(services) {}
  bool Ask(const std::string& caption, const std::string& text) override;
  void Tell(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& text) override;

 private:
  SystemServices& services_;
};

}  // namespace zarno
