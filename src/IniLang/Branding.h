#pragma once
// The product's name and publisher texts that the "$$" markers of messages
// and translations insert.
#include <string>

namespace zarno {

struct Branding {
  std::string ProductTitle;        // "$$"
  std::string CreditsBlock;        // "$$$": credit lines joined by CR LF
  std::string PublisherShortName;  // "$$$$"
};

// The texts of the general edition.
Branding StandardBranding();

// Raises SetupError when a value holds "$$", which would expand forever.
void CheckBranding(const Branding& branding);

// Replaces, from the left and starting again after each replacement, "$$$$"
// by the short name, "$$$" by the credit lines and "$$" by the title.
std::string ExpandProductMarkers(std::string text, const Branding& branding);

}  // namespace zarno
