/*
 * Writes package files for tests through the real package writer, and makes test content:
 * collection entries with an information block, text-like bytes and random bytes. Both byte
 * generators seed a Mersenne Twister, so the same size and seed always give the same bytes.
 */
#include "support/PakFixture.h"

#include <cstdio>
#include <random>

#include "InstallPak/PakWriter.h"
#include "System/Errors.h"
#include "System/FileStream.h"

namespace zarno::test {

void WritePak(const std::filesystem::path& path, const std::vector<TestEntry>& entries) {
  // Mode "w+b" creates or empties the file and opens it for reading and writing.
  std::FILE* f = std::fopen(path.string().c_str(), "w+b");
  // A file that cannot be opened raises SetupError naming the path.
  if (!f) throw SetupError("cannot write " + path.string());
  FileStream out(f);
  PakWriter writer(out);
  // Entries are written in list order, each with its own date, and Finish closes the package after
  // the last one.
  for (const TestEntry& e : entries) writer.Add(e.name, e.content, e.date);
  writer.Finish();
}

TestEntry Collection(const std::string& name, const std::string& title, const std::string& language,
                     const std::string& fullText) {
  std::string info = "[Info]\r\nLangue=" + language + "\r\nFullTxt=" + fullText + "\r\nVersion=" + title +
                     "\r\nSource=Source of " + title + "\r\nCopyright=(c) " + title + "\r\n";
  return {name, MakeCollection(info)};
}

std::vector<uint8_t> TextLikeBytes(size_t size, unsigned seed) {
  static const char* words[] = {"zarno ", "recherche ", "texte ", "index ", "document ", "collection ", "\r\n"};
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  while (bytes.size() < size) {
    // Whole words are appended and the last one is cut at size, so the result always has exactly
    // size bytes.
    for (const char* c = words[random() % 7]; *c && bytes.size() < size; ++c) bytes.push_back(uint8_t(*c));
  }
  return bytes;
}

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  // Each byte keeps the low eight bits of one 32-bit draw.
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

}  // namespace zarno::test
