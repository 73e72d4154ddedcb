#include "DemoLanguageFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zarno::test {
namespace {

// Latin-1 code points become their byte; other multibyte sequences (none in
// these files) a '?'. Bytes that do not start a UTF-8 sequence stay.
std::string Cp1252FromUtf8(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool pair = (byte & 0xE0) == 0xC0 && i + 1 < text.size() &&
                      (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!pair) {
      out += text[i];
      continue;
    }
    const unsigned code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    out += code < 0x100 ? char(code) : '?';
    ++i;
  }
  return out;
}

}  // namespace

std::string DemoMessageFile(const std::string& code) {
  const std::string path = std::string(ZARNO_DEMO_DIR) + "/setup/" + code + ".MSG";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Cp1252FromUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace zarno::test
