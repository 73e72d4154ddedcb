#pragma once
// Message patterns from language files with "%d" and "%s" placeholders, filled
// in order. A translator's pattern may not match the values: a placeholder
// without a value stays as written and spare values are dropped.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarno {

std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string> values);

}  // namespace zarno
