#pragma once
// The editions of the setup. Every copy carries one letter: a space for the
// general edition, "1" to "4" for the partner editions. The letter names the
// splash entry and the picture of the last page, and chooses the texts that
// "$$" and its kin insert.
#include <array>
#include <string_view>

namespace zarno {

struct Edition {
  char letter;
  std::string_view readyPicture;  // picture resource of EditionPicture
  bool readyPictureTransparent;
  bool logoShown;  // the web-site logo
};

inline constexpr std::array<Edition, 5> kEditions{{
    {' ', "SETUPG", true, true},
    {'1', "SETUP1", false, true},
    {'2', "SETUP2", true, true},
    {'3', "SETUP3", true, true},
    {'4', "SETUP4", false, false},
}};

constexpr bool IsEditionLetter(char letter) {
  for (const Edition& edition : kEditions)
    if (edition.letter == letter) return true;
  return false;
}

// The edition of a letter, or null when the letter names none.
constexpr const Edition* FindEdition(char letter) {
  for (const Edition& edition : kEditions)
    if (edition.letter == letter) return &edition;
  return nullptr;
}

}  // namespace zarno
