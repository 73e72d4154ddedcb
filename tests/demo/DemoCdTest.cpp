// The demo CD as scripts/make-demo-cd.sh builds it (folder in ZARNO_DEMO_CD):
// the main package complete, every language file translating every message
// and every text of the wizard window, and the groups the wizard will list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IniLang/Messages.h"
#include "InstallPak/Pak.h"
#include "System/HostServices.h"
#include "Wizard/WizardDesign.h"

namespace zarno {
namespace {

namespace fs = std::filesystem;

// Each code is looked up in the main package as CODE.MSG.
const char* const kLanguages[] = {"FR", "EN", "DE"};

// The format conversions of a message, in order ("%d", "%s"...).
std::vector<std::string> Placeholders(std::string_view text) {
  std::vector<std::string> found;
  // Keeps only the character right after each '%' and resumes the search after it. So "%%" counts
  // once, "%3d" yields "%3", and a lone trailing '%' is ignored; "%d Mo, %s" gives {"%d", "%s"}.
  for (size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size(); at = text.find('%', at + 2))
    found.emplace_back(text.substr(at, 2));
  return found;
}

// The lengths of the runs of "$": 2 the product title, 3 the credits, 4 the short name.
std::set<size_t> ProductMarkers(std::string_view text) {
  std::set<size_t> runs;
  // Only runs of two or more '$' are found, and each run's length is recorded once, so "a $$$ b
  // $$" gives {3, 2}. find_first_not_of returns npos when a run ends the text, and min clamps it
  // to the size.
  for (size_t at = text.find("$$"); at != std::string_view::npos; at = text.find("$$", at)) {
    const size_t end = std::min(text.find_first_not_of('$', at), text.size());
    runs.insert(end - at);
    at = end;
  }
  return runs;
}

bool HasLetter(std::string_view text) {
  // Converting through unsigned char keeps std::isalpha defined for bytes above 127.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

class DemoCd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("ZARNO_DEMO_CD");
    // Without the variable, every test is skipped rather than failed, so the suite passes where no
    // demo CD was built.
    if (!folder) GTEST_SKIP() << "ZARNO_DEMO_CD names no demo CD folder";
    folder_ = fs::path(folder);
    main_ = Open("setup.pak");
  }

  std::unique_ptr<TPak> Open(const std::string& name) {
    auto pak = std::make_unique<TPak>(services_, (folder_ / name).string());
    // A failure here is recorded but not fatal: the package is still returned so the caller can go
    // on checking.
    EXPECT_GT(pak->Count, 0) << name;
    return pak;
  }

  std::vector<std::unique_ptr<TPak>> AdditionalPackages() {
    std::vector<std::unique_ptr<TPak>> paks;
    // Takes every .pak in the folder except setup.pak, in the unspecified order the directory
    // iterator gives.
    for (const auto& item : fs::directory_iterator(folder_))
      if (item.path().extension() == ".pak" && item.path().filename() != "setup.pak")
        paks.push_back(Open(item.path().filename().string()));
    return paks;
  }

  std::unique_ptr<IniFile> LanguageFile(const std::string& code) {
    const int32_t index = main_->FindEntry(code + ".MSG");
    EXPECT_GE(index, 1) << code;
    // A missing language file records a failure and yields an empty IniFile. Each later key read
    // then fails on its own instead of crashing.
    return index >= 1 ? main_->ExtractIni(index) : std::make_unique<IniFile>();
  }

  HostServices services_;
  fs::path folder_;
  std::unique_ptr<TPak> main_;
};

TEST_F(DemoCd, MainPackageHoldsSettingsLanguagesAndSplash) {
  // Exactly five entries: the settings, three message files and the splash picture.
  ASSERT_EQ(main_->Count, 5);
  for (const char* name : {"SETUP.INI", "FR.MSG", "EN.MSG", "DE.MSG", "SPLASH .GIF"})
    EXPECT_GE(main_->FindEntry(name), 1) << name;

  auto splash = main_->ExtractStream(main_->FindEntry("SPLASH .GIF"));
  ASSERT_TRUE(splash);
  ASSERT_GE(splash->Size(), 6);
  // The first six bytes must be the GIF89a signature.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(splash->Memory()), 6), "GIF89a");

  // Every font that SETUP.INI names is delivered in the program package.
  auto setupIni = main_->ExtractIni(main_->FindEntry("SETUP.INI"));
  ASSERT_TRUE(setupIni);
  const std::vector<std::string> fonts = setupIni->Keys("Fonts");
  ASSERT_FALSE(fonts.empty());
  auto program = Open("zarno3.pak");
  // Every font key must name an entry of the program package and have a non-empty value.
  for (const std::string& font : fonts) {
    EXPECT_GE(program->FindEntry(font), 1) << font;
    EXPECT_FALSE(setupIni->ReadString("Fonts", font).empty()) << font;
  }
}

TEST_F(DemoCd, EveryLanguageFileTranslatesEveryMessage) {
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    auto table = LanguageFile(code);
    for (const Message& message : kMessageTable) {
      const std::string text = table->ReadString("Messages", message.key);
      EXPECT_FALSE(text.empty()) << message.key;
      // A translation must keep the French text's conversions in the same order and the same "$"
      // run lengths.
      EXPECT_EQ(Placeholders(text), Placeholders(message.french)) << message.key;
      EXPECT_EQ(ProductMarkers(text), ProductMarkers(message.french)) << message.key;
    }
    const std::string names = table->ReadString("Messages", "sLangues");
    // 52 commas means 53 comma-separated language names.
    EXPECT_EQ(std::count(names.begin(), names.end(), ','), 52);
  }
}

TEST_F(DemoCd, EveryLanguageFileTranslatesTheWizardWindow) {
  // Keys checked besides the control captions: the window caption, two hints and the three radio
  // items.
  std::vector<std::string> keys = {"Caption", "btnPath.Hint", "CheckUpdate.Hint", "RadioToDo.items[0]",
                                   "RadioToDo.items[1]", "RadioToDo.items[2]"};
  for (const ControlDesign& control : WizardDesign())
    if (HasLetter(control.caption)) keys.push_back(std::string(control.name) + ".Caption");

  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    auto table = LanguageFile(code);
    for (const std::string& key : keys) EXPECT_FALSE(table->ReadString("Form1", key).empty()) << key;
    // A misspelt control name would be ignored silently by the wizard.
    for (const std::string& key : table->Keys("Form1")) {
      // The part before the first '.' names the control; "Caption" has no dot and is the window's
      // own key.
      const std::string control = key.substr(0, key.find('.'));
      EXPECT_TRUE(key == "Caption" || FindDesign(control)) << key;
    }
  }
}

TEST_F(DemoCd, ProgramPackageIsTheProgramGroup) {
  auto program = Open("zarno3.pak");
  EXPECT_TRUE(program->HasProgram);
  for (const char* name : {"ZARNO3.EXE", "UNINSTALL.EXE", "RIZIVIDA.INI"})
    EXPECT_GE(program->FindEntry(name), 1) << name;
  auto settings = program->ExtractIni(program->FindEntry("RIZIVIDA.INI"));
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->SectionExists("Prefs"));
}

TEST_F(DemoCd, CollectionsAreDescribedAndIndexed) {
  auto paks = AdditionalPackages();
  std::set<std::string> indexes;
  int32_t fullTextPackages = 0;
  for (const auto& pak : paks) {
    // First pass: gathers every entry name of the full-text-only packages, of which exactly one
    // must exist.
    if (!pak->FullTextOnly) continue;
    ++fullTextPackages;
    for (int32_t i = 1; i <= pak->Count; ++i) indexes.insert(pak->Entry(i).Name);
  }
  EXPECT_EQ(fullTextPackages, 1);

  int32_t collectionPackages = 0;
  for (const auto& pak : paks) {
    // Second pass: packages that hold neither the program nor only full texts are collections, and
    // exactly two are expected.
    if (pak->HasProgram || pak->FullTextOnly) continue;
    ++collectionPackages;
    SCOPED_TRACE(pak->FileName);
    EXPECT_GE(pak->Count, 2);
    for (int32_t i = 1; i <= pak->Count; ++i) {
      const PakEntry& entry = pak->Entry(i);
      SCOPED_TRACE(entry.Name);
      ASSERT_TRUE(entry.Info());
      for (const char* key : {"Langue", "FullTxt", "Version", "Source", "Copyright"})
        EXPECT_FALSE(entry.Info()->ReadString("Info", key).empty()) << key;
      // Each collection entry's FullTextName plus ".FUL" must be one of the index names gathered
      // in the first pass.
      EXPECT_EQ(indexes.count(entry.FullTextName + ".FUL"), 1u);
    }
  }
  EXPECT_EQ(collectionPackages, 2);
}

TEST_F(DemoCd, NotesAndManualLieBesideThePackages) {
  for (const char* name : {"SetupFR.txt", "SetupEN.txt"}) EXPECT_GT(fs::file_size(folder_ / name), 0u) << name;
  std::ifstream manual(folder_ / "Zarno3FR.pdf", std::ios::binary);
  std::string head(5, '\0');
  // If the manual is missing, nothing is read, head stays zero bytes and the comparison fails.
  manual.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

}  // namespace
}  // namespace zarno
