#pragma once
// Name folding and the storage-form test, shared by the package reader and writer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarno {

// Upper case with the accents of Windows-1252 letters removed (é to E).
extern const std::array<uint8_t, 256> UpperTable;

// At most the first 255 characters, each mapped through UpperTable.
std::string UpperCaseName(std::string_view name);
// Folded and cut to the length that a package name or entry name keeps.
std::string FoldedName(std::string_view name, size_t keep);

inline constexpr size_t kNameChars = 127;
inline constexpr size_t kFullTextChars = 20;

// Raw when the three characters after the first "." are DC3, GIF, JPG, PAK, FUL or ZIP.
bool IsStoredRaw(std::string_view name);

}  // namespace zarno
