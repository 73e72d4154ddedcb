/*
 * Checks the edition table and what each edition changes once applied. FindEdition maps a letter
 * to its Edition or to null. ApplyEdition writes the letter into the form's choices, shows or
 * hides the web logo and sets the product title used by localised messages. EditionBranding builds
 * the credits, which must pass CheckBranding. Each kCases row gives the expected results for one
 * letter, and the same fixture form and localisation are reused across all of them.
 */
#include "Setup/Editions.h"

#include <gtest/gtest.h>

#include "System/HostServices.h"
#include "Wizard/WizardFixture.h"

namespace zarno::test {
namespace {

// creditLines counts the lines of the credits block, split at CRLF.
struct EditionCase {
  char letter;
  const char* picture;
  bool readyPictureTransparent;
  bool logoShown;
  const char* title;
  size_t creditLines;
};

// The general edition and the four partner editions: "SETUP" and the letter
// name the partners' pictures; editions 1 and 4 show theirs opaque, 4 hides
// the logo; 1 to 3 add the partner's name and address to the credits.
const EditionCase kCases[] = {
    {' ', "SETUPG", true, true, "ZARNO 3", 3},
    {'1', "SETUP1", false, true, "ZARNO 3", 5},
    {'2', "SETUP2", true, true, "ZARNO 3", 5},
    {'3', "SETUP3", true, true, "ZARNO 3", 5},
    {'4', "SETUP4", false, false, "ORVANE", 3},
};

// Counts CRLF separators plus one, so "a\r\nb\r\nc" gives 3 and an empty text still gives 1.
size_t LineCount(const std::string& text) {
  size_t lines = 1;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

class EditionsTest : public WizardFixture {};

TEST_F(EditionsTest, EveryEditionHasItsPictureRulesAndTexts) {
  for (const EditionCase& c : kCases) {
    const Edition* edition = FindEdition(c.letter);
    ASSERT_NE(edition, nullptr) << c.letter;
    EXPECT_EQ(edition->readyPicture, c.picture);
    EXPECT_EQ(edition->readyPictureTransparent, c.readyPictureTransparent) << c.letter;

    ApplyEdition(form, lang, *edition);
    EXPECT_EQ(form.Choices.EditionLetter, c.letter);
    EXPECT_EQ(form.WebLogo->Visible(), c.logoShown) << c.letter;
    EXPECT_EQ(lang.ProductTitle(), c.title);
    // An unknown key falls back to the default text, in which "$$" is replaced by the product
    // title.
    EXPECT_EQ(lang.LangMessage("sNoSuchKey", "Installer $$"), std::string("Installer ") + c.title);
    const Branding branding = EditionBranding(*edition);
    EXPECT_NO_THROW(CheckBranding(branding)) << c.letter;
    EXPECT_EQ(LineCount(branding.CreditsBlock), c.creditLines) << c.letter;
    if (c.creditLines == 5) {
      // rfind at position 0 is a starts-with test: the partner credits must begin with the
      // standard credits, then CRLF and a space.
      EXPECT_EQ(branding.CreditsBlock.rfind(StandardBranding().CreditsBlock + "\r\n ", 0), 0u) << c.letter;
    }
  }
}

TEST(EditionTableTest, LettersWithoutAnEditionAreRefused) {
  // Includes '\0' and a lower-case letter; the value is printed as a number so the failure message
  // stays readable.
  for (char letter : {'A', 'G', '0', '5', 's', '\0'}) EXPECT_EQ(FindEdition(letter), nullptr) << int(letter);
}

TEST(EditionTableTest, TheEditionPictureIsReducedBelowEightBits) {
  // The ready picture is reduced only at 4 bits; 8 and 24 keep it as it is.
  EXPECT_TRUE(ReducesReadyPicture(4));
  EXPECT_FALSE(ReducesReadyPicture(8));
  EXPECT_FALSE(ReducesReadyPicture(24));
}

}  // namespace
}  // namespace zarno::test
