#pragma once
// The decoder's numbered errors; each is raised as "TGif: <text>".
#include <string>

namespace zarno {

enum GifErrorNumber {
  kGifBadSignature = 1,
  kGifNoColorTable = 2,
  kGifUnknownOperation = 4,
  kGifBadExtensionSize = 5,
  kGifBadExtensionTerminator = 7,
  kGifBadCodeSize = 12,
  kGifBadLzwData = 13,
  kGifIndexOutOfRange = 15,
  kGifNoImage = 18,
  kGifUnexpectedEnd = 24,
  kGifErrorCount = 26,
};

// The text of an error number (number 6 has no fixed text of its own).
const char* GifErrorText(int number);

[[noreturn]] void RaiseGifError(int number);
[[noreturn]] void RaiseGifError(const std::string& text);

}  // namespace zarno
