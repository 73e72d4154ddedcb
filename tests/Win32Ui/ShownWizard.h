#pragma once
// The real wizard window over the host services, shown without start-up, for
// tests that look at the screen or work it with the real mouse.
#include <windows.h>

#include "System/HostServices.h"
#include "Win32Ui/MessageForm.h"
#include "Win32Ui/WizardWindow.h"

namespace zarno::test {

class ShownWizard {
 public:
  ShownWizard() {
    // The window of an earlier test ended the message loop on its way out.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    dialogHost.SetDialogs(&dialogs);
  }

  void Create() { window.Create(GetModuleHandleA(nullptr)); }
  void Show() {
    window.FormShow(SW_SHOW);
    Pump(300);
  }
  void Pump(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
      window.ProcessMessages();
      Sleep(10);
    }
  }

  HostServices services;
  Localisation lang;
  Win32DialogHost dialogHost;
  MessageDialogs dialogs{lang, dialogHost, dialogHost};
  WizardWindow window{services, lang, dialogs};
};

}  // namespace zarno::test
