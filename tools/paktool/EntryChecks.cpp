/*
 * Implements the checks that build and check make of each entry; each returns an empty string or
 * empty Findings when nothing is wrong.
 */
#include "EntryChecks.h"

#include <stdexcept>

#include "InstallPak/EntryPath.h"
#include "InstallPak/NameFolding.h"
#include "Windows1252.h"

namespace zarno::paktool {

std::string RefusedNameReason(std::string_view name) {
  if (name.size() > kNameChars) return "longer than " + std::to_string(kNameChars) + " characters";
  if (!StaysInsideDestination(name)) return "the installer refuses it: it is no plain file name inside the destination folder";
  return "";
}

std::string CollectionProblem(const PakEntry& entry) {
  // The search is case-sensitive, so only names holding ".DC3" as written count as collections,
  // and those must carry an information block.
  if (entry.Name.find(".DC3") == std::string::npos || entry.Info()) return "";
  return "collection without information: no title, language or index";
}

Findings CheckEntryContent(std::string_view name, std::string_view content) {
  if (!IsLanguageFileName(name)) return {};
  return CheckLanguageFile(name, content);
}

std::string EntryNameFromHost(const std::string& hostName) {
#ifdef _WIN32
  return hostName;  // the system hands narrow names over in the ANSI code page already
#endif
  // On POSIX hosts a name that is plain ASCII, or is not valid UTF-8, is kept byte for byte; only
  // names with a multi-byte UTF-8 character are converted.
  if (!LooksLikeUtf8(hostName)) return hostName;
  auto converted = Utf8ToWindows1252(hostName);
  if (!converted) throw std::runtime_error(hostName + ": the name has characters that Windows-1252 cannot hold");
  return *converted;
}

}  // namespace zarno::paktool
