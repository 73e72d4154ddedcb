/*
 * Makes a fresh folder under the system temporary folder for one test and removes it, with
 * everything in it, when the object ends. Also holds helpers that read and write whole host files
 * as bytes.
 */
#include "support/TempFolder.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace zarno::test {

TempFolder::TempFolder() {
  std::random_device random;
  // Two random numbers make a name unlikely to clash with another run.
  path_ = fs::temp_directory_path() / ("zarno-test-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Read-only files made by a test must not keep their folder alive.
  for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // Errors go into ec rather than being thrown, so a failed cleanup never throws from the
  // destructor.
  fs::remove_all(path_, ec);
}

std::vector<uint8_t> ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteHostFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // trunc empties an existing file before writing.
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Each char of text becomes one byte, with no terminator added.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace zarno::test
