#include "Setup/Editions.h"

#include <string>

namespace zarno {
namespace {

struct Partner {
  char letter;
  const char* name;
  const char* address;
};

// Editions 1 to 3 are the general product distributed with a partner, whose
// name and address follow the publisher's credit lines.
constexpr Partner kPartners[] = {
    {'1', "Bibliothèque Sainte-Aure", "3 place du Marché, 21000 Dijon"},
    {'2', "Cabinet Rouvière & Associés", "27 cours Lafayette, 69006 Lyon"},
    {'3', "Presses de l'Estuaire", "9 quai de la Fosse, 44000 Nantes"},
};

// Edition 4 is the product under the partner's own name.
Branding OrvaneBranding() {
  return {"ORVANE",
          " Orvane Documentation\r\n"
          " 40 avenue des Vosges, 67000 Strasbourg\r\n"
          "   www.orvane.example",
          "Orvane"};
}

}  // namespace

Branding EditionBranding(const Edition& edition) {
  if (edition.letter == kPartnerEdition) return OrvaneBranding();
  Branding branding = StandardBranding();
  for (const Partner& partner : kPartners)
    if (partner.letter == edition.letter)
      branding.CreditsBlock += std::string("\r\n ") + partner.name + "\r\n " + partner.address;
  return branding;
}

void ApplyEdition(TForm1& form, Localisation& localisation, const Edition& edition) {
  form.Choices.EditionLetter = edition.letter;
  localisation.SetBranding(EditionBranding(edition));
  form.WebLogo->SetVisible(edition.logoShown);
}

}  // namespace zarno
