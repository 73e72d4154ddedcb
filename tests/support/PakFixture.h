#pragma once
// Package files for tests, written with the package writer.
#include <filesystem>
#include <string>
#include <vector>

#include "System/SystemServices.h"

namespace zarno::test {

struct TestEntry {
  std::string name;
  std::vector<uint8_t> content;
  DosDateTime date = 0x5A6B1234;
};

void WritePak(const std::filesystem::path& path, const std::vector<TestEntry>& entries);

// A collection entry whose information block names its title, language and index.
TestEntry Collection(const std::string& name, const std::string& title, const std::string& language,
                     const std::string& fullText);

// Bytes that compress well but not trivially, like a text.
std::vector<uint8_t> TextLikeBytes(size_t size, unsigned seed = 1);
std::vector<uint8_t> RandomBytes(size_t size, unsigned seed = 1);

}  // namespace zarno::test
