#pragma once
// The checks that both `build` and `check` make of one entry.
#include <string>
#include <string_view>
#include <vector>

#include "InstallPak/Pak.h"
#include "LanguageFileCheck.h"

namespace zarno::paktool {

// Why the installer would refuse the name; empty when it takes it.
std::string RefusedNameReason(std::string_view name);

// Why the group page would show a package entry badly; empty when it is sound.
// A collection needs its information block for a title, a language and an index.
std::string CollectionProblem(const PakEntry& entry);

// What start-up would get wrong with this entry, and what it would show in French.
Findings CheckEntryContent(std::string_view name, std::string_view content);

// The entry name of a host file name: UTF-8 names of POSIX hosts are
// converted to Windows-1252; raises an error naming the file when a character
// has no Windows-1252 form.
std::string EntryNameFromHost(const std::string& hostName);

}  // namespace zarno::paktool
