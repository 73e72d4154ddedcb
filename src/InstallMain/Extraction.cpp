// Phase A of the run: every chosen entry of every package into the destination.
#include <algorithm>
#include <memory>

#include "InstallMain/Installation.h"
#include "InstallPak/EntryPath.h"
#include "InstallPak/NameFolding.h"
#include "System/Errors.h"

namespace zarno {

namespace {

constexpr uint32_t kRetryPause = 100;  // ms before the one retry of a file creation
constexpr char kPreferencesFile[] = "RIZIVIDA.INI";
constexpr char kUninstallerFile[] = "UNINSTALL.EXE";

bool IsFont(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && UpperCaseName(name.substr(dot)) == ".TTF";
}

std::string WithName(std::string text, const std::string& name) {
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

std::string EntryPlace(const TPak& pak, const PakEntry& entry) {
  return "the entry \"" + entry.Name + "\" of package \"" + pak.FileName + "\"";
}

// A failure while one entry is written names the file, then where it comes from.
SetupError EntryFailure(const std::string& problem, const TPak& pak, const PakEntry& entry) {
  std::string place = EntryPlace(pak, entry);
  place[0] = 'T';
  return SetupError(problem + "\r\n" + place + ".");
}

}  // namespace

void Installation::InstallRun() {
  try {
    if (ExtractEntries()) Integrate();
  } catch (const std::exception& error) {
    // The files written so far stay: the log names them, with what an update
    // inherited, so that they can still be removed.
    try {
      WriteLog();
    } catch (const std::exception& logError) {
      throw SetupError(std::string(error.what()) + "\r\nThe uninstall log could not be written either: " +
                       logError.what());
    }
    throw;
  }
}

bool Installation::ExtractEntries() {
  for (const auto& pak : choices_.Paks) {
    for (int32_t k = 1; k <= pak->Count; ++k) {
      if (window_.CloseMarkerSet()) {
        DeleteListedFiles(services_, RemovalAreasFor(services_, choices_.DestFolder), choices_.Installed.Lines());
        return false;
      }
      // A font that could not be created is passed over at once, without pumping.
      if (pak->Entry(k).Selected && !InstallEntry(*pak, k)) continue;
      window_.ProcessMessages();
    }
  }
  return true;
}

bool Installation::InstallEntry(TPak& pak, int32_t index) {
  const PakEntry& entry = pak.Entry(index);
  if (!StaysInsideDestination(entry.Name))
    throw SetupError("Cannot install " + EntryPlace(pak, entry) + ": " + std::string(kUnsafeNameDamage) + ".");
  // The run writes its own log last: an entry of that name would be lost under it.
  if (UpperCaseName(entry.Name) == UpperCaseName(kUninstallLogName))
    throw SetupError("Cannot install " + EntryPlace(pak, entry) + ": its name is that of the uninstall log.");
  window_.SetStatus(WithName(lang_.LangMessage(msg::sCopy), entry.Name));
  window_.ProcessMessages();

  const bool font = IsFont(entry.Name);
  CreateEntryFolders(entry.Name);
  const std::string target = choices_.DestFolder + entry.Name;
  if (services_.FileExists(target)) services_.DeleteFile(target);
  std::unique_ptr<Stream> file;
  try {
    file = CreateTarget(target, font);
  } catch (const SetupError& error) {
    throw EntryFailure(error.what(), pak, entry);
  }
  if (!file) return false;
  // A font's copy here is recorded too: only the Fonts folder's copy is shared.
  if (entry.Name != kUninstallerFile) choices_.Installed.Add(target);
  try {
    WriteEntry(pak, index, *file);
  } catch (const StreamWriteError&) {
    DropUnfinished(file, target);
    throw EntryFailure("Cannot write file \"" + target + "\": the disk is full or the file can no longer be written.",
                       pak, entry);
  } catch (const StreamReadError&) {
    DropUnfinished(file, target);
    throw EntryFailure("Cannot read the stored bytes of file \"" + target +
                           "\": the package is shorter than its directory says, or it can no longer be read.",
                       pak, entry);
  } catch (const SetupError&) {
    DropUnfinished(file, target);
    throw;
  }
  window_.ProcessMessages();
  installedBytes_ += uint64_t(file->Size());
  // Closed before the date is set, so that no late write changes it again.
  file.reset();
  services_.SetFileDate(target, entry.FileDate);

  if (entry.Name == kPreferencesFile) WritePreferences(target);
  if (entry.Name == kUninstallerFile) {
    uninstallerPak_ = &pak;
    uninstallerIndex_ = index;
  }
  if (font) RegisterFont(entry.Name);
  AdvanceProgress(entry.StoredSize);
  return true;
}

// An entry stored with its folders ("DOC\GUIDE.TXT") gets them inside the
// destination; each folder the run makes is recorded with its trailing
// backslash, so that removal can take it away once it is empty.
void Installation::CreateEntryFolders(const std::string& name) {
  for (size_t end = name.find_first_of("\\/"); end != std::string::npos; end = name.find_first_of("\\/", end + 1)) {
    const std::string folder = choices_.DestFolder + name.substr(0, end) + "\\";
    if (services_.FolderExists(folder)) continue;
    if (!services_.CreateFolder(folder)) throw SetupError("Cannot create folder \"" + folder + "\".");
    choices_.Installed.Add(folder);
  }
}

// Null for a font that cannot be created even after the retry: fonts are
// skipped, any other file ends the run.
std::unique_ptr<Stream> Installation::CreateTarget(const std::string& target, bool font) {
  try {
    return services_.CreateFile(target);
  } catch (const SetupError&) {
  }
  services_.Pause(kRetryPause);
  try {
    return services_.CreateFile(target);
  } catch (const SetupError&) {
    if (font) return nullptr;
    throw;
  }
}

// A file cut short is of no use; removing it gives its space back to the log.
void Installation::DropUnfinished(std::unique_ptr<Stream>& file, const std::string& target) {
  file.reset();
  services_.DeleteFile(target);
}

void Installation::WriteEntry(TPak& pak, int32_t index, Stream& file) {
  try {
    pak.ExtractTo(index, file, [this] { window_.ProcessMessages(); });
  } catch (const PakDamage& damage) {
    throw SetupError("Cannot install " + std::string(damage.what()) + ".");
  }
}

// The installed program's configuration learns the chosen language and where
// the packages are; the rest of the delivered file stays.
void Installation::WritePreferences(const std::string& path) {
  IniFile preferences = IniFile::LoadFromFile(services_, path);
  preferences.WriteString("Prefs", "Langue", choices_.LanguageCode);
  preferences.WriteString("Prefs", "CD", choices_.SourceFolder);
  preferences.SaveToFile(services_, path);
}

void Installation::RegisterFont(const std::string& name) {
  std::string fontName = choices_.SetupIni ? choices_.SetupIni->ReadString("Fonts", name) : std::string();
  if (fontName.empty()) fontName = name;
  services_.InstallFont(name, choices_.DestFolder, fontName);
}

void Installation::AdvanceProgress(uint32_t storedSize) {
  doneBytes_ += storedSize;
  window_.SetProgress(ProgressPosition(doneBytes_, choices_.TotalSize), kProgressSteps);
}

}  // namespace zarno
