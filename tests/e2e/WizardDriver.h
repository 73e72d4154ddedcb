#pragma once
// Drives the wizard of another process through its real controls. A
// control is found by what it is on screen: the windows of one kind (class
// and style) taken in control-ID order match the designed controls of that
// kind in declaration order.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "SetupProcess.h"

namespace zarno::e2e {

inline constexpr char kWizardClass[] = "TForm1";
inline constexpr char kMessageFormClass[] = "TMessageForm";
inline constexpr char kSystemDialogClass[] = "#32770";

// Ordinals of the translated dialog's buttons ("Btn" + ordinal).
enum class Answer { Yes = 0, No = 1, Ok = 2 };

class Wizard {
 public:
  explicit Wizard(SetupProcess& process);

  HWND Handle() const { return form_; }
  const SetupProcess& Process() const { return process_; }
  // Waits for the window and the end of its start-up (page 1 shown).
  bool WaitForStartUp();
  HWND Control(std::string_view name) const;

  // 1 to 5, or 0 while no page panel shows (loading view included).
  int Page() const;
  bool WaitForPage(int page);
  bool Visible(std::string_view name) const { return HasStyle(Control(name), WS_VISIBLE); }
  std::string Text(std::string_view name) const { return TextOf(Control(name)); }

  // A button press as the button itself sees it; returns at once.
  void Click(std::string_view name);
  bool Next();
  // Picks the line of the language list ending in "(code)"; waits until
  // the window is translated (BtnNext's caption given).
  bool SelectLanguage(std::string_view code, std::string_view nextCaption);
  std::vector<std::string> GroupLines() const;
  // Toggles the box of the first group line holding that text.
  bool ToggleGroupLine(std::string_view containing);
  // Types the destination; the dialogs this brings up are answered with OK
  // and their texts returned.
  std::vector<std::string> SetDestination(const std::string& path);
  bool Checked(std::string_view name) const;
  // Waits for the run's end: Finish captioned as given, Cancel gone.
  bool WaitForRunEnd(std::string_view okCaption, int timeoutMs);
  bool FinishAndWait(std::string_view okCaption, int timeoutMs);

 private:
  SetupProcess& process_;
  HWND form_ = nullptr;
};

// The translated message dialog of the process, once it shows.
HWND WaitForMessageForm(const SetupProcess& process, int timeoutMs = kStateTimeoutMs);
std::string MessageFormText(HWND dialog);
// Presses the button and waits until the dialog is gone.
bool AnswerMessageForm(HWND dialog, Answer answer);

// Every static text of a system message box, one after the other.
std::string MessageBoxText(HWND box);

}  // namespace zarno::e2e
