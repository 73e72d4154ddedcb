/*
 * Turns the decoder's error numbers into texts and throws every error as EInvalidGraphicOperation
 * with a "TGif: " prefix.
 */
#include "Imaging/GifErrors.h"

#include "Imaging/ImagingErrors.h"

namespace zarno {

namespace {
// Indexed directly by error number, so the entries must stay in the enum's order.
const char* const kTexts[kGifErrorCount] = {
    "no error",
    "Invalid GIF Signature Code",
    "No Local or Global Color Table for Image",
    "Unknown Graphics Extension Type",
    "Unknown Graphics Operation Code",
    "Invalid Extension Block Size",
    "[special message]",
    "Invalid Extension Block Terminator",
    "Invalid Integer Size",
    "No GIF Terminator Found",
    "Extension Block Out-Of-Order With Image Data",
    "Invalid Image Descriptor Index",
    "Invalid LZW Code Size",
    "Invalid LZW Data Format",
    "LZW Code Overflow",
    "Value Out Of Range",
    "NIL Pointer assigned",
    "Invalid Color Table Size",
    "No Image Description",
    "Invalid Bitmap Image",
    "Invalid Color Table Index",
    "Invalid Interlace Pass",
    "Invalid Bitmap",
    "Too Many Colors In Bitmap",
    "Unexpected end of file",
    "next message",
};
}  // namespace

const char* GifErrorText(int number) {
  // A number outside the table gives the last entry rather than reading past the array.
  return number >= 0 && number < kGifErrorCount ? kTexts[number] : kTexts[kGifErrorCount - 1];
}

void RaiseGifError(int number) { RaiseGifError(std::string(GifErrorText(number))); }

// Every GIF error, numbered or free text, ends here, so all of them share the prefix and the
// exception type.
void RaiseGifError(const std::string& text) { throw EInvalidGraphicOperation("TGif: " + text); }

}  // namespace zarno
