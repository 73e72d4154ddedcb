#pragma once
// The checks that both `build` and `check` make of one entry.
#include <string>
#include <string_view>
#include <vector>

#include "LanguageFileCheck.h"

namespace zarno::paktool {

// Why the installer would refuse the name; empty when it takes it.
std::string RefusedNameReason(std::string_view name);

// What start-up would get wrong with this entry, and what it would show in French.
Findings CheckEntryContent(std::string_view name, std::string_view content);

// The entry name of a host file name: UTF-8 names of POSIX hosts are
// converted to Windows-1252; raises an error naming the file when a character
// has no Windows-1252 form.
std::string EntryNameFromHost(const std::string& hostName);

}  // namespace zarno::paktool
