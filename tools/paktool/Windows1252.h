#pragma once
// The setup reads every name and text as Windows-1252; hosts and editors
// mostly write UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace zarno::paktool {

// Whether the text holds at least one multi-byte UTF-8 character and nothing
// that is not UTF-8: such a text shows "Ã©" where "é" was meant.
bool LooksLikeUtf8(std::string_view text);

// The Windows-1252 form of a UTF-8 text; nothing when a character has none.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

// The text in UTF-8, for messages on a terminal.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace zarno::paktool
