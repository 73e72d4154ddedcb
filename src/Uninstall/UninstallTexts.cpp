#include "Uninstall/UninstallTexts.h"

namespace zarno {

namespace {

constexpr char kLineBreak[] = "\r\n";
// A box taller than the screen hides its buttons.
constexpr size_t kListedAtMost = 15;

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size() && i < kListedAtMost; ++i) text += kLineBreak + items[i];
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
