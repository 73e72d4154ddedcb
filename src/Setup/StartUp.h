#pragma once
// The start-up sequence that runs once the wizard window is on screen: open
// the packages, learn the available languages, propose the destination and
// show page 1 in the system's language.
#include <cstdint>
#include <functional>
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
  // The edition: it names the splash entry; the general edition is a space.
  char editionLetter = ' ';
  // Shows the splash picture of the main package's entry, when the splash window still exists.
  std::function<void(TPak& mainPak, int32_t index)> showSplash;
  // Windows 95 with common controls older than version 5: the updater must run first.
  bool needsSystemUpdate = false;
  std::string tempFolder;
  // A modal message with one OK button: the system-update notice, the report
  // of a collection in an old format.
  std::function<void(const std::string& text)> showMessage;
};

// False when the program must end (no main package, or the system update was
// started); the window has then been asked to close.
bool StartUp(TForm1& form, SystemServices& services, const Localisation& localisation, WizardHost& host,
             const StartUpSettings& settings);

}  // namespace zarno
