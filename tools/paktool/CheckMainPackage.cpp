/*
 * Checks the main package: its recorded damage, that it has entries, SETUP.INI's [Fonts] section,
 * the splash entry, and the side documents for French and for each language file found. Every
 * entry whose name contains ".MSG" must have a language-file name, decode as text and pass
 * CheckLanguageFile.
 */
#include "CdCheck.h"
#include "EntryChecks.h"
#include "InstallPak/IniFile.h"
#include "InstallPak/NameFolding.h"

namespace zarno::paktool {

namespace {

constexpr char kSetupIni[] = "SETUP.INI";
// The space before ".GIF" is part of the entry name.
constexpr char kSplash[] = "SPLASH .GIF";

void CheckSetupIni(TPak& main, CdReport& report) {
  const std::string where = main.FileName + ": " + kSetupIni;
  const int32_t index = main.FindEntry(kSetupIni);
  // FindEntry returns 0 when the entry is absent; entries are numbered from 1.
  if (index == 0) return report.Note(main.FileName, std::string(kSetupIni) + " missing; fonts are registered under their file names");
  const auto text = main.TryExtractText(index);
  if (!text) return report.Problem(where, "cannot be decoded");
  const IniFile ini(*text);
  // A key passes if ".TTF" appears anywhere in its folded name.
  for (const std::string& key : ini.Keys("Fonts"))
    if (UpperCaseName(key).find(".TTF") == std::string::npos)
      report.Problem(where, "[Fonts] " + key + ": the installer registers only .TTF files");
  // An empty file is not reported; only a non-empty one without [Fonts].
  if (!ini.Empty() && !ini.SectionExists("Fonts")) report.Problem(where, "has no [Fonts] section, the only one read");
}

// The notes and the manual open from the CD folder, in French when the language has none.
void CheckSideDocuments(const CdFolder& cd, const std::string& code, CdReport& report) {
  // For code "DE" these are "SetupDE.txt" and "Zarno3DE.pdf".
  for (const std::string& name : {"Setup" + code + ".txt", "Zarno3" + code + ".pdf"}) {
    if (!cd.Find(name).empty()) continue;
    if (code == "FR") report.Problem(name, "missing; the wizard opens it for every language without its own");
    else report.Note(name, "missing; the French one opens instead");
  }
}

}  // namespace

void CheckMainPackage(const CdFolder& cd, TPak& main, CdReport& report) {
  for (const std::string& damage : main.Damage) report.Problem(main.FileName, damage);
  // With no entries the remaining checks are skipped.
  if (main.Count == 0) return report.Problem(main.FileName, "holds no entries; Setup.exe would ask for the CD and end");
  CheckSetupIni(main, report);
  if (main.FindEntry(kSplash) == 0) report.Problem(main.FileName, "no entry \"SPLASH .GIF\" (with its space): no splash picture");
  CheckSideDocuments(cd, "FR", report);
  if (main.FindEntry("EN.MSG") == 0)
    report.Note(main.FileName, "no EN.MSG: where the system's language has no file, no language and no group is chosen "
                               "until the user picks one");
  for (int32_t i = 1; i <= main.Count; ++i) {
    const std::string& name = main.Entry(i).Name;
    // Any name containing ".MSG" counts, wherever it appears.
    if (name.find(".MSG") == std::string::npos) continue;
    const std::string where = main.FileName + ": " + name;
    if (!IsLanguageFileName(name)) {
      report.Problem(where, "a language file is named by its two-letter code and \".MSG\"");
      continue;
    }
    const auto text = main.TryExtractText(i);
    if (!text) {
      report.Problem(where, "cannot be decoded");
      continue;
    }
    const Findings findings = CheckLanguageFile(name, *text);
    for (const std::string& problem : findings.problems) report.Problem(where, problem);
    for (const std::string& note : findings.notes) report.Note(where, note);
    // The first two characters are the language code; French was already checked before the loop.
    if (name.substr(0, 2) != "FR") CheckSideDocuments(cd, name.substr(0, 2), report);
  }
}

}  // namespace zarno::paktool
