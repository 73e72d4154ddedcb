#pragma once
// The uninstaller's own texts. The log brings three texts in the user's
// language; what it does not bring is said in English and French together.
#include <string>
#include <vector>

namespace zarno {

// The question before anything is removed, about the log's first line.
std::string RemoveQuestion(const std::string& caption);
// Files that could not be deleted, then the log's question whether to go on.
std::string CannotDeleteText(const std::vector<std::string>& files, const std::string& question);
// The closing message when not everything went.
std::string LeftoversText(const std::vector<std::string>& left, const std::vector<std::string>& refused);
// A log that holds fewer than its four header lines.
std::string HeaderMissingText(const std::string& logPath);

}  // namespace zarno
