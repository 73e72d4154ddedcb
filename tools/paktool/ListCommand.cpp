/*
 * Implements list: prints a header line and a row of column names, then one row for each entry
 * with its offset, stored size, DOS date and form. An entry that carries an information block gets
 * one more line with its title, language and full-text name. Damage found while opening is printed
 * on stderr after the listing and makes the exit code 1.
 */
#include <cstdio>

#include "Commands.h"
#include "InstallPak/NameFolding.h"
#include "InstallPak/Pak.h"
#include "System/DosDate.h"
#include "ToolFiles.h"

namespace zarno::paktool {

namespace {

const char* Kind(const TPak& pak) {
  if (pak.HasProgram) return "program group";
  return pak.FullTextOnly ? "full-text indexes only" : "group of collections";
}

}  // namespace

int RunList(const Args& args) {
  if (args.size() != 1) throw UsageError("one package is needed");
  if (!Services().FileExists(args[0])) throw std::runtime_error(args[0] + ": no such file");
  TPak pak(Services(), args[0]);
  std::printf("%s: %d entries, %s, language '%s'\n", args[0].c_str(), pak.Count, Kind(pak), pak.Language.c_str());
  std::printf("%-40s %10s %10s  %-19s  %s\n", "name", "offset", "stored", "date", "form");
  for (int32_t i = 1; i <= pak.Count; ++i) {
    const PakEntry& e = pak.Entry(i);
    // Offsets and sizes are cast to 32 bits to match the %u format.
    std::printf("%-40s %10u %10u  %s  %s\n", e.Name.c_str(), uint32_t(e.Offset), uint32_t(e.StoredSize),
                FormatDosDate(e.FileDate).c_str(), IsStoredRaw(e.Name) ? "raw" : "compressed");
    // The title is read from the Version key of [Info] and the language from its Langue key.
    if (const IniFile* info = e.Info())
      std::printf("    title '%s', language '%s', full text '%s'\n", info->ReadString("Info", "Version").c_str(),
                  info->ReadString("Info", "Langue").c_str(), e.FullTextName.c_str());
  }
  for (const std::string& damage : pak.Damage) std::fprintf(stderr, "%s: %s\n", args[0].c_str(), damage.c_str());
  return pak.Damage.empty() ? 0 : 1;
}

}  // namespace zarno::paktool
