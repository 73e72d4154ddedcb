#pragma once
// What the wizard's page logic needs from the window system that shows it.
// The Win32 window implements it; tests answer it.
#include <cstdint>

namespace zarno {

// How long typing in the destination field must pause before its warnings.
inline constexpr uint32_t kTypingPauseMs = 1000;

class WizardHost {
 public:
  virtual ~WizardHost() = default;
  // Lets pending window messages through (long work keeps the window alive).
  virtual void ProcessMessages() = 0;
  // Paints what changed at once, without waiting for the message loop.
  virtual void Repaint() = 0;
  // Asks the window to close, as its close box does; the close query decides.
  virtual void Close() = 0;
  // The hourglass cursor while long work runs; false brings back the default one.
  virtual void ShowHourglass(bool shown) = 0;
  // (Re)starts the wait after a key typed in the destination field; once
  // kTypingPauseMs pass without another, the window calls EditPathTypingPaused.
  virtual void StartTypingPause() = 0;
};

}  // namespace zarno
