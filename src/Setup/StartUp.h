#pragma once
// The start-up sequence that runs once the wizard window is on screen: open
// the packages, learn the available languages, propose the destination and
// show page 1 in the system's language.
#include <cstdint>
#include <string>

#include "IniLang/Localisation.h"
#include "System/SystemServices.h"
#include "Wizard/WizardForm.h"
#include "Wizard/WizardHost.h"

namespace zarno {

struct StartUpSettings {
  // The system's Windows primary language identifier.
  uint16_t systemLanguage = 0;
  // Base of the proposed destination before Vista, with or without its backslash.
  std::string programFilesDir;
};

// False when the program must end (no main package); the window has then
// been asked to close.
bool StartUp(TForm1& form, SystemServices& services, const Localisation& localisation, WizardHost& host,
             const StartUpSettings& settings);

}  // namespace zarno
