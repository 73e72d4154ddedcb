/*
 * Builds the uninstaller's message texts. Lists of paths or log lines go through Listed, which
 * caps both the number of lines and the length of each line so that the box stays on screen. The
 * fixed parts of the deletion and leftover texts give French and English together.
 */
#include "Uninstall/UninstallTexts.h"

namespace zarno {

namespace {

constexpr char kLineBreak[] = "\r\n";
// A box taller or wider than the screen hides its buttons, and a log line
// may be as long as whoever wrote the log wanted.
constexpr size_t kListedAtMost = 15;
constexpr size_t kLineAtMost = 300;

// A line of 301 characters becomes its first 300 followed by "...", so no listed line exceeds 303
// characters.
std::string Shortened(const std::string& line) {
  return line.size() <= kLineAtMost ? line : line.substr(0, kLineAtMost) + "...";
}

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  // Each item starts on a new line, so the list follows its heading directly.
  for (size_t i = 0; i < items.size() && i < kListedAtMost; ++i) text += kLineBreak + Shortened(items[i]);
  // With 20 items, 15 are shown and a last line reads "... (+5)".
  if (items.size() > kListedAtMost)
    text += std::string(kLineBreak) + "... (+" + std::to_string(items.size() - kListedAtMost) + ")";
  return text;
}

}  // namespace

std::string RemoveQuestion(const std::string& caption) { return caption + " ?"; }

std::string CannotDeleteText(const std::vector<std::string>& files, const std::string& question) {
  return "Ces fichiers n'ont pas pu être supprimés (en cours d'utilisation, en lecture seule ou accès refusé) / "
         "These files could not be removed (in use, read-only or access denied):" +
         Listed(files) + kLineBreak + kLineBreak + question;
}

std::string LeftoversText(const std::vector<std::string>& left, const std::vector<std::string>& refused) {
  std::string text;
  if (!left.empty()) text += "Ces éléments n'ont pas été supprimés / These items were not removed:" + Listed(left);
  // A blank line separates the two parts only when both are present; with neither, the text is
  // empty.
  if (!left.empty() && !refused.empty()) text += std::string(kLineBreak) + kLineBreak;
  if (!refused.empty())
    text += "Ces lignes du journal de désinstallation ont été ignorées, car elles désignent autre chose que "
            "l'installation / These lines of the uninstall log were skipped, as they name something else than the "
            "installation:" +
            Listed(refused);
  return text;
}

std::string HeaderMissingText(const std::string& logPath) {
  return "The uninstall log \"" + logPath + "\" is damaged: it lacks its first four lines.";
}

}  // namespace zarno
