#include "Discovery/PackageDiscovery.h"

#include <algorithm>

#include "InstallPak/DirectoryCache.h"
#include "InstallPak/NameFolding.h"
#include "System/Errors.h"
#include "System/HeapMemoryStream.h"
#include "System/Paths.h"
#include "System/WholeFile.h"

namespace zarno {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

PackageDiscovery::PackageDiscovery(SystemServices& services, std::string productTitle, OldDc3Report report)
    : services_(services), productTitle_(std::move(productTitle)), report_(std::move(report)) {}

std::string PackageDiscovery::InsertDiscText() const {
  return ReplaceAll("Please Insert your $$ CDROM\r\rInsérez SVP votre CD d'$$", "$$", productTitle_);
}

std::string PackageDiscovery::CachePath() const { return ChangeFileExt(mainPath_, ".dat"); }

std::string PackageDiscovery::FindMainPackage() {
  const std::string program = services_.ProgramPath();
  for (const std::string& beside : {ChangeFileExt(program, ".pak"), FolderPart(program) + "setup.pak"}) {
    if (services_.FileExists(beside)) {
      FoundBesideProgram = true;
      return beside;
    }
  }
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const std::string root = std::string(1, letter) + ":\\";
    if (services_.DriveType(root) == kDriveCdRom && services_.FileExists(root + "setup.pak"))
      return root + "setup.pak";
  }
  return {};
}

StartOutcome PackageDiscovery::OpenMainPackage() {
  mainPath_ = FindMainPackage();
  if (mainPath_.empty()) {
    services_.ShowErrorBox(InsertDiscText());
    return StartOutcome::EndProgram;
  }
  SourceFolder = FolderPart(mainPath_);
  services_.SetCurrentFolder(SourceFolder);
  MainPak = std::make_unique<TPak>(services_, mainPath_, report_);
  if (MainPak->Count == 0) {
    services_.ShowErrorBox(InsertDiscText());
    return StartOutcome::EndProgram;
  }
  return StartOutcome::Continue;
}

void PackageDiscovery::OpenAdditionalPackages(DiscoveryProgress& progress) {
  Paks.clear();
  const std::string pattern = SourceFolder + "*.pak";
  const auto fileCount = int32_t(services_.ListFolder(pattern).size());

  cacheNeedsWriting_ = true;
  const int32_t restored = RestoreFromCache();
  progress.SetMaximum(fileCount - restored);

  for (const FolderItem& item : services_.ListFolder(pattern)) {
    const std::string upper = FoldedName(item.name, kNameChars);
    const bool known = upper == MainPak->UpperName ||
                       std::any_of(Paks.begin(), Paks.begin() + restored, [&](const auto& p) { return p->UpperName == upper; });
    if (known) continue;
    progress.Step();
    Paks.push_back(std::make_unique<TPak>(services_, item.name, report_));
    cacheNeedsWriting_ = true;
  }
  RefuseSeveralProgramPackages();
  WriteCache();
}

std::vector<std::string> PackageDiscovery::ProgramPackageNames() const {
  std::vector<std::string> names;
  for (const auto& pak : Paks)
    if (pak->HasProgram) names.push_back(pak->FileName);
  return names;
}

// Program packages install every entry they hold, ticked or not, and the
// last one read wins: a package added beside a genuine CD would replace the
// program that Setup then starts with administrator rights.
void PackageDiscovery::RefuseSeveralProgramPackages() const {
  const std::vector<std::string> names = ProgramPackageNames();
  if (names.size() < 2) return;
  std::string listed;
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  throw SetupError("The folder " + SourceFolder + " holds more than one program package: " + listed + ".\rA " +
                   productTitle_ + " CD holds exactly one. Nothing has been installed.");
}

// Restores the packages of a sound cache; a cache that does not decode or
// whose records do not parse is dropped whole, and the packages are read
// from their files.
int32_t PackageDiscovery::RestoreFromCache() {
  const std::string cache = CachePath();
  if (!FoundBesideProgram || !services_.FileExists(cache)) return 0;
  std::optional<std::vector<uint8_t>> payload;
  try {
    payload = DecodeDirectoryCache(ReadWholeFile(services_, cache));
  } catch (const SetupError&) {
  }
  if (!payload || payload->size() < 4) return 0;

  THeapMemoryStream stream;
  stream.WriteBuffer(payload->data(), payload->size());
  stream.Seek(0);
  const int32_t records = int32_t(stream.ReadLe32());
  if (records < 0) return 0;
  cacheNeedsWriting_ = false;
  const std::string programFolder = FolderPart(services_.ProgramPath());
  for (int32_t r = 0; r < records; ++r) {
    auto pak = std::make_unique<TPak>(services_, stream, programFolder, report_);
    if (pak->CacheDamaged) {
      Paks.clear();
      cacheNeedsWriting_ = true;
      return 0;
    }
    if (pak->CacheStale) cacheNeedsWriting_ = true;
    if (pak->Count > 0) Paks.push_back(std::move(pak));
  }
  // We never write a cache that lists two program packages: a damaged one
  // could. The packages' own files decide whether the folder is refused.
  if (ProgramPackageNames().size() > 1) {
    Paks.clear();
    cacheNeedsWriting_ = true;
  }
  return int32_t(Paks.size());
}

void PackageDiscovery::WriteCache() {
  const std::string cache = CachePath();
  Cache = CacheOutcome::UpToDate;
  if (!cacheNeedsWriting_) return;
  Cache = CacheOutcome::NotWritten;
  if (!FoundBesideProgram) return;
  if (services_.FileExists(cache) && services_.IsReadOnly(cache)) return;
  try {
    THeapMemoryStream payload;
    payload.WriteLe32(uint32_t(Paks.size()));
    for (const auto& pak : Paks) pak->SaveToCache(payload);
    const std::vector<uint8_t> file = EncodeDirectoryCache(payload.Memory(), uint32_t(payload.Size()));
    services_.CreateFile(cache)->WriteBuffer(file.data(), file.size());
    Cache = CacheOutcome::Written;
  } catch (const SetupError&) {
    // A cache that cannot be written is only slower next time; a half-written
    // one would not decode and is dropped then.
  }
}

}  // namespace zarno
