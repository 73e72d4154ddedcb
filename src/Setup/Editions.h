#pragma once
// What an edition changes in the wizard besides its pictures.
#include <cstdint>

#include "IniLang/Localisation.h"
#include "Setup/EditionTable.h"
#include "Wizard/WizardForm.h"

namespace zarno {

static_assert(kEditions.back().letter == kPartnerEdition && !kEditions.back().logoShown,
              "the installation run's partner edition is the one without the logo");

// The product title, credit lines and short name of the edition.
Branding EditionBranding(const Edition& edition);

// The window's edition rules: the letter, the edition's texts, the logo.
// EditionPicture's transparency and picture belong to the window system.
void ApplyEdition(TForm1& form, Localisation& localisation, const Edition& edition);

// The edition picture is reduced for displays of fewer than 8 bits per pixel.
constexpr bool ReducesReadyPicture(int32_t colourDepth) { return colourDepth < 8; }

}  // namespace zarno
