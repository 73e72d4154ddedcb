#pragma once
// How the uninstaller talks to the user: boxes on screen, or nothing at all
// when it runs silently for an administrator's deployment.
#include <string>

namespace zarno {

class UninstallDialogs {
 public:
  virtual ~UninstallDialogs() = default;
  // A question with Yes and No; true for Yes.
  virtual bool Ask(const std::string& caption, const std::string& text) = 0;
  virtual void Tell(const std::string& caption, const std::string& text) = 0;
  virtual void ShowError(const std::string& text) = 0;
};

// Answers every question with Yes and shows nothing: the exit code reports.
class SilentDialogs : public UninstallDialogs {
 public:
  bool Ask(const std::string&, const std::string&) override { return true; }
  void Tell(const std::string&, const std::string&) override {}
  void ShowError(const std::string&) override {}
};

}  // namespace zarno
