/*
 * Checks Localisation.LangMessage, which looks a key up in the language table, then in the
 * fallback .lng table, then takes the built-in French text, and turns "*|*" into CRLF and "$$"
 * markers into branding in one left-to-right pass. Also covered are the INI rules for translators'
 * files, loading Setup.lng beside the program through a mapped drive, and ExpandProductMarkers
 * together with SetBranding's refusal of texts that would never finish expanding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IniLang/Localisation.h"
#include "System/Errors.h"
#include "System/HostServices.h"

namespace zarno {
namespace {

// Credits of three lines joined by CRLF.
Branding TestBranding() { return {"ZARNO 3", " Pub\r\n Rue\r\n   www", "PUB"}; }

TEST(LangMessage, ConvertsLineBreaksAndMarkersInOneLeftToRightPass) {
  Localisation lang;
  lang.SetBranding(TestBranding());
  // Two "$" stand for the title, three for the credits and four for the short name, as the cases
  // show.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"un*|*deux", "un\r\ndeux"},
      {"*|**|*Souhaitez", "\r\n\r\nSouhaitez"},
      {"a**|*b", "a**|*b"},           // the first "*" hides the second: no line break
      {"a*|*|*b", "a\r\n|*b"},        // after a break, "|*" is plain text
      {"a*xb*|*c", "a*xb\r\nc"},      // "*x" is passed over, then the break is seen
      {"a*|x*|*b", "a*|x\r\nb"},      // "*|" hides one more character
      {"a*|$$b", "a*|$$b"},             // ... so this pair is not noticed
      {"fin*", "fin*"},               // a "*" at the end
      {"fin*|", "fin*|"},
      {"Désinstaller $$", "Désinstaller ZARNO 3"},
      {"par:$$$", "par: Pub\r\n Rue\r\n   www"},
      {"x$$$$y", "xPUBy"},
      {"x$$$$$", "xPUB$"},            // five "$": the short name and one "$"
      {"$$ et $$", "ZARNO 3 et ZARNO 3"},
      {"a*$$b", "a*$$b"},             // the pair is hidden behind "*": not noticed
      {"a*$$b $$", "a*ZARNO 3b ZARNO 3"},  // another noticed pair expands them all
      {"a$b", "a$b"},
  };
  // "sNone" is in no table, so the given text is what gets converted.
  for (const Case& c : cases) EXPECT_EQ(lang.LangMessage("sNone", c.text), c.expected) << c.text;
}

TEST(LangMessage, FallsBackFromLanguageToLngFileToBuiltInText) {
  Localisation lang;
  // With no tables the built-in French text is used.
  EXPECT_EQ(lang.LangMessage(msg::sEnd), "L'installation s'est terminée avec succès!");

  lang.SetFallbackTable(std::make_unique<IniFile>(
      "[Messages]\nsEnd=from lng\nsCopy=lng copy %s\nsSize=\n"));
  lang.SetLanguageTable(std::make_unique<IniFile>(
      "[Messages]\nSEND=from language\nsCopy=\nsIndexing=Indexing...*|*Please wait\n"));
  // Keys match regardless of case: SEND finds sEnd.
  EXPECT_EQ(lang.LangMessage(msg::sEnd), "from language");
  EXPECT_EQ(lang.LangMessage(msg::sCopy), "lng copy %s") << "an empty value falls through";
  // Empty in the .lng file as well, so the built-in text is used.
  EXPECT_EQ(lang.LangMessage(msg::sSize), "Taille disque totale: %dMo");
  EXPECT_EQ(lang.LangMessage(msg::sIndexing), "Indexing...\r\nPlease wait");

  lang.SetLanguageTable(nullptr);
  // Dropping the language table falls back to the .lng file.
  EXPECT_EQ(lang.LangMessage(msg::sEnd), "from lng");
}

TEST(LangMessage, ReadsTranslatorsFilesByTheIniRules) {
  Localisation lang;
  lang.SetLanguageTable(std::make_unique<IniFile>(
      "sEnd=before any section\r\n"
      "[Messages]\r\n"
      "sCopy=first\r\n"
      "a line without equals sign\r\n"
      "  sDirExists  =  Folder %s = taken  \r\n"
      "; sUnInstall=commented out\r\n"
      "[Form1]\r\n"
      "Caption=x\r\n"
      "[messages]\r\n"
      "sCopy=second section\r\n"
      "sSize=one\r\n"
      "sSize=two\r\n"));
  // A later section of the same name, in any case, replaces the earlier one, so "first" is lost.
  EXPECT_EQ(lang.LangMessage(msg::sCopy), "second section");
  EXPECT_EQ(lang.LangMessage(msg::sDirExists),
            "Le répertoire %s existe déjà.\r\n\r\nS'il s'agit d'une réinstallation, désinstallez d'abord "
            "l'ancienne version.")
      << "only the second \"Messages\" section counts";
  // Of two entries with one key, the last wins.
  EXPECT_EQ(lang.LangMessage(msg::sSize), "two");
  // Entries before any section, lines without "=" and lines starting with ";" are ignored, so the
  // built-in texts remain.
  EXPECT_EQ(lang.LangMessage(msg::sEnd), msg::sEnd.french);
  EXPECT_EQ(lang.LangMessage(msg::sUnInstall), "Désinstaller ZARNO 3");
}

TEST(LangMessage, LoadsTheLngFileBesideTheProgram) {
  auto dir = std::filesystem::temp_directory_path() / "zarno_lang_fallback";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  HostServices services;
  // Drive D: now points at the temporary folder, so the path D:\Setup.exe resolves there.
  services.MapDrive('D', dir);

  Localisation lang;
  lang.LoadFallbackTable(services, "D:\\Setup.exe");
  // Without Setup.lng beside the program no fallback table is kept.
  EXPECT_EQ(lang.FallbackTable(), nullptr);

  std::ofstream(dir / "Setup.lng", std::ios::binary) << "[Messages]\r\nsEnd=Fin \xE9t\xE9 $$\r\n";
  lang.LoadFallbackTable(services, "D:\\Setup.exe");
  ASSERT_NE(lang.FallbackTable(), nullptr);
  // The file's bytes are used as they are.
  EXPECT_EQ(lang.LangMessage(msg::sEnd), "Fin \xE9t\xE9 ZARNO 3");
  std::filesystem::remove_all(dir);
}

TEST(Branding, ExpandsFromTheLeftAndRefusesValuesThatWouldNeverEnd) {
  Branding b{"T$", "C", "S$"};
  // Expansion runs from the left and also scans text it has just inserted; here "T$" leaves no
  // pair.
  EXPECT_EQ(ExpandProductMarkers("$$", b), "T$");
  EXPECT_EQ(ExpandProductMarkers("$$$$$$", b), "SC") << "the short name's \"$\" and the rest make credits";
  EXPECT_EQ(ExpandProductMarkers("", b), "");

  Localisation lang;
  // A title holding "$$" would expand into itself forever, so SetBranding throws SetupError.
  EXPECT_THROW(lang.SetBranding({"A$$B", "C", "S"}), SetupError);
  EXPECT_EQ(lang.ProductTitle(), "ZARNO 3") << "the refused texts are not taken";
  const Branding& standard = lang.GetBranding();
  // The standard credits are three lines, the first starting with a space.
  EXPECT_EQ(std::count(standard.CreditsBlock.begin(), standard.CreditsBlock.end(), '\n'), 2);
  EXPECT_EQ(standard.CreditsBlock.substr(0, 1), " ");
  EXPECT_NE(standard.CreditsBlock.find("\r\n   "), std::string::npos) << "the web address line";
}

}  // namespace
}  // namespace zarno
