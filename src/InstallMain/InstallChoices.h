#pragma once
// The part of the wizard's state that the installation run reads, with the
// lines of the group list that the selection turns into entries to install.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "InstallMain/InstalledFiles.h"
#include "InstallPak/IniFile.h"
#include "InstallPak/Pak.h"

namespace zarno {

inline constexpr char kPartnerEdition = '4';

// One line of the group list: a package's header, or an item standing for
// one collection of it. Start-up makes the lines, the group page ticks them,
// and the selection turns the ticks into the entries to install.
enum class GroupLineKind : uint8_t { Header, Item };

struct GroupLine {
  GroupLineKind kind = GroupLineKind::Header;
  std::string text;
  TPak* pak = nullptr;        // the package the line belongs to
  PakEntry* entry = nullptr;  // the collection behind an item
  bool checked = false;
};

struct InstallChoices {
  std::string SourceFolder;  // with a trailing backslash
  // The destination page's text until Finish, then absolute with one trailing backslash.
  std::string DestFolder;
  std::string LanguageCode = "EN";
  std::vector<std::unique_ptr<TPak>> Paks;
  std::vector<GroupLine> GroupLines;
  // Stored bytes to install; bytes per progress step once Finish is pressed.
  // 64 bits, so that selections beyond 2 GiB keep a sound count.
  int64_t TotalSize = 0;
  std::unique_ptr<IniFile> SetupIni;
  char EditionLetter = ' ';  // the general edition

  bool CreateStartMenuIcons = true;
  bool CreateDesktopIcon = false;
  bool AddRemoveEntry = true;
  bool PreviousInstallFound = false;  // the destination holds an uninstall log
  bool ErasePrevious = false;

  bool InstallStarted = false;
  InstalledFiles Installed;
};

}  // namespace zarno
