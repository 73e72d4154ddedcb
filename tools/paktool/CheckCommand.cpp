/*
 * Runs the CD check. ReadCdFolder lists the top-level files once, keyed by folded name, and each
 * check looks names up there. Checks run in a fixed order: program, main package, fallback
 * language file, additional packages, then the cache, which needs the packages opened just before
 * it. CdReport prints every finding and counts only problems, so notes never change the exit code
 * of 1 when a problem was found or 0 when none was.
 */
#include <cstdio>
#include <filesystem>

#include "CdCheck.h"
#include "Commands.h"
#include "InstallPak/NameFolding.h"
#include "LanguageFileCheck.h"
#include "ToolFiles.h"
#include "Windows1252.h"

namespace fs = std::filesystem;

namespace zarno::paktool {

void CdReport::Problem(const std::string& file, const std::string& text) {
  std::printf("%s: %s\n", Windows1252ToUtf8(file).c_str(), Windows1252ToUtf8(text).c_str());
  ++problems;
}

void CdReport::Note(const std::string& file, const std::string& text) {
  std::printf("note: %s: %s\n", Windows1252ToUtf8(file).c_str(), Windows1252ToUtf8(text).c_str());
}

// Lookup by folded name, so "SETUP.PAK" on the CD is found for "setup.pak".
std::string CdFolder::Find(const std::string& name) const {
  const auto found = files.find(UpperCaseName(name));
  return found == files.end() ? "" : found->second;
}

CdFolder ReadCdFolder(const std::string& folder) {
  // Appending an empty component gives the path a trailing separator, as the header requires.
  CdFolder cd{(fs::absolute(folder) / "").string(), {}};
  for (const auto& item : fs::directory_iterator(folder))
    if (item.is_regular_file()) cd.files.emplace(UpperCaseName(item.path().filename().string()), item.path().filename().string());
  return cd;
}

namespace {

constexpr char kMainPackage[] = "setup.pak";
constexpr char kCacheFile[] = "Setup.dat";  // named after the program, as Setup.exe names it
constexpr char kProgram[] = "Setup.exe";
constexpr char kFallbackFile[] = "Setup.lng";

std::vector<std::unique_ptr<TPak>> OpenAdditionalPackages(const CdFolder& cd) {
  std::vector<std::unique_ptr<TPak>> paks;
  for (const auto& [folded, name] : cd.files) {
    // Keeps names ending in ".PAK" other than the main package; "data.pak" folds to "DATA.PAK" and
    // is kept.
    if (folded.size() < 4 || folded.substr(folded.size() - 4) != ".PAK" || folded == UpperCaseName(kMainPackage))
      continue;
    paks.push_back(std::make_unique<TPak>(Services(), cd.path + name));
  }
  return paks;
}

// Setup.lng beside the program gives the texts that the chosen language's file lacks.
void CheckFallbackLanguageFile(const CdFolder& cd, CdReport& report) {
  const std::string name = cd.Find(kFallbackFile);
  if (name.empty()) return;
  const std::vector<uint8_t> bytes = ReadWhole(cd.path + name);
  const Findings findings = CheckLanguageFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Only problems are reported; the file's notes are dropped.
  for (const std::string& problem : findings.problems) report.Problem(name, problem);
}

}  // namespace

int RunCheck(const Args& args) {
  if (args.size() != 1) throw UsageError("one CD folder is needed");
  if (!Services().FolderExists(args[0])) throw std::runtime_error(args[0] + ": no such folder");
  const CdFolder cd = ReadCdFolder(args[0]);
  CdReport report;
  // A missing program is counted, but the checks go on.
  if (cd.Find(kProgram).empty()) report.Problem(kProgram, "missing; the CD has no installation program");
  const std::string mainName = cd.Find(kMainPackage);
  if (mainName.empty()) {
    report.Problem(kMainPackage, "missing; Setup.exe would ask for the CD and end");
  } else {
    TPak main(Services(), cd.path + mainName);
    CheckMainPackage(cd, main, report);
  }
  CheckFallbackLanguageFile(cd, report);
  const auto paks = OpenAdditionalPackages(cd);
  CheckAdditionalPackages(paks, report);
  CheckCache(cd, kCacheFile, paks, report);
  // Any problem gives exit code 1; notes alone still count as ready.
  if (report.problems) {
    std::printf("%s: %d problems\n", args[0].c_str(), report.problems);
    return 1;
  }
  std::printf("%s: ready to burn\n", args[0].c_str());
  return 0;
}

}  // namespace zarno::paktool
