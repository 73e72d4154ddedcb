/*
 * Checks the additional packages together. Each package's damage and emptiness are reported first.
 * Then exactly one package must be the program group, with its required entries; an entry name
 * must be acceptable and appear in only one package; and collections and full-text indexes must
 * refer to each other, collected over all packages before any is judged.
 */
#include <map>
#include <set>

#include "CdCheck.h"
#include "EntryChecks.h"
#include "InstallPak/PakFormat.h"

namespace zarno::paktool {

namespace {

std::string Where(const TPak& pak, const PakEntry& entry) { return pak.FileName + ": " + entry.Name; }

void CheckProgramGroup(const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report) {
  // Counts the packages marked HasProgram; exactly one is expected.
  int programs = 0;
  for (const auto& pak : paks) {
    if (!pak->HasProgram) continue;
    ++programs;
    for (const char* needed : {"UNINSTALL.EXE", "RIZIVIDA.INI"})
      if (pak->FindEntry(needed) == 0) report.Problem(pak->FileName, std::string("the program group lacks ") + needed);
    if (pak->FindEntry("UPDATE.EXE") == 0)
      report.Note(pak->FileName, "no UPDATE.EXE: the Start-menu shortcut \"Internet\" points at nothing");
  }
  if (programs == 0) report.Problem("*.pak", "no package holds ZARNO3.EXE, so nothing installs the program");
  if (programs > 1) report.Problem("*.pak", std::to_string(programs) + " packages hold ZARNO3.EXE");
}

void CheckNames(const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report) {
  // Maps each entry name to the first package holding it; emplace keeps that first one, so a later
  // duplicate names it.
  std::map<std::string, std::string> firstPackage;
  for (const auto& pak : paks) {
    for (int32_t i = 1; i <= pak->Count; ++i) {
      const PakEntry& e = pak->Entry(i);
      if (const std::string reason = RefusedNameReason(e.Name); !reason.empty()) report.Problem(Where(*pak, e), reason);
      if (e.Name == kSystemUpdateEntry)
        report.Problem(Where(*pak, e), "the updater is stored raw and belongs in setup.pak; installed from here it is damaged");
      const auto [first, isNew] = firstPackage.emplace(e.Name, pak->FileName);
      if (!isNew) report.Problem(Where(*pak, e), "also in " + first->second + "; one would overwrite the other");
    }
  }
}

// A collection finds its index by the base name in "FullTxt"; an index that
// no collection names is never installed.
void CheckCollections(const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report) {
  // Two passes: every index name is gathered first, so a collection finds an index stored in any
  // package.
  std::set<std::string> indexes, named;
  for (const auto& pak : paks)
    for (int32_t i = 1; i <= pak->Count; ++i)
      if (pak->Entry(i).IsFullText) indexes.insert(pak->Entry(i).FullTextName);
  for (const auto& pak : paks) {
    for (int32_t i = 1; i <= pak->Count; ++i) {
      const PakEntry& e = pak->Entry(i);
      if (const std::string problem = CollectionProblem(e); !problem.empty()) {
        report.Problem(Where(*pak, e), problem);
        continue;
      }
      // Entries that are not information entries, or that name no index, are skipped.
      if (!e.Info() || e.FullTextName.empty()) continue;
      named.insert(e.FullTextName);
      if (!indexes.count(e.FullTextName))
        report.Problem(Where(*pak, e), "its index " + e.FullTextName + ".FUL is in no package");
    }
  }
  for (const auto& pak : paks) {
    // Indexes inside the program group are exempt from the never-installed check.
    if (pak->HasProgram) continue;
    for (int32_t i = 1; i <= pak->Count; ++i)
      if (pak->Entry(i).IsFullText && !named.count(pak->Entry(i).FullTextName))
        report.Problem(Where(*pak, pak->Entry(i)), "index without a collection; it is never installed");
  }
}

}  // namespace

void CheckAdditionalPackages(const std::vector<std::unique_ptr<TPak>>& paks, CdReport& report) {
  for (const auto& pak : paks) {
    // Damage is reported per package before the checks across packages.
    for (const std::string& damage : pak->Damage) report.Problem(pak->FileName, damage);
    if (pak->Count == 0) report.Problem(pak->FileName, "holds no entries");
  }
  CheckProgramGroup(paks, report);
  CheckNames(paks, report);
  CheckCollections(paks, report);
}

}  // namespace zarno::paktool
