// giftool: decodes a GIF to a 24-bit BMP file, or shows what a GIF or BMP
// picture becomes on a display with few colours, as an 8-bit BMP file.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "System/Errors.h"
#include "Imaging/Gif.h"
#include "Imaging/LiteDith.h"

namespace {

// Exit codes: 0 on success, 1 when decoding, loading or writing fails, 2 for a bad command line.
constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

const char kHelp[] =
    "Usage: giftool decode INPUT.gif OUTPUT.bmp [--frame N]\n"
    "       giftool reduce INPUT.gif|INPUT.bmp OUTPUT.bmp --depth BITS [--frame N]\n"
    "\n"
    "decode  writes image N (default 0) of a GIF picture as a 24-bit BMP file;\n"
    "        transparent pixels have the key colour red 37, green 7, blue 23.\n"
    "reduce  writes the 8-bit BMP file the setup shows on a display of BITS bits\n"
    "        per pixel: below 8 dithered to the 20 system colours, from 8 on to an\n"
    "        optimised 256-colour palette.\n";

struct Options {
  std::string command;
  std::string input;
  std::string output;
  // Index of the GIF image to use; 0 is the first.
  int32_t frame = 0;
  // Optional so the parser can tell whether it was given: reduce requires it and decode refuses
  // it.
  std::optional<int32_t> depth;
};

// Not derived from std::exception, so it is caught on its own in main and printed with the help
// text rather than with the failure messages.
struct UsageError {
  std::string text;
};

// Base-10 strtol; the text must be non-empty, fully consumed and within low..high. Example: "12x"
// leaves end on 'x' and is refused, and "70000" for --frame exceeds 65535 and is refused.
int32_t ParseNumber(const std::string& option, const char* text, int32_t low, int32_t high) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < low || value > high)
    throw UsageError{option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high)};
  return int32_t(value);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Each of these options consumes the next argument; given twice, the later value wins.
    if (arg == "--frame" || arg == "--depth") {
      if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
      if (arg == "--frame") {
        options.frame = ParseNumber(arg, argv[++i], 0, 65535);
      } else {
        options.depth = ParseNumber(arg, argv[++i], 1, 32);
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + arg};
    } else {
      positional.push_back(arg);
    }
  }
  // Positional order is fixed: command, input, output.
  if (positional.size() != 3) throw UsageError{"expected a command, an input file and an output file"};
  options.command = positional[0];
  options.input = positional[1];
  options.output = positional[2];
  if (options.command != "decode" && options.command != "reduce")
    throw UsageError{"unknown command " + options.command};
  if (options.command == "reduce" && !options.depth) throw UsageError{"reduce needs --depth"};
  if (options.command == "decode" && options.depth) throw UsageError{"--depth belongs to reduce"};
  return options;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw zarno::SetupError("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing before the check catches a failure while flushing as well as while writing.
  out.close();
  if (!out) throw zarno::SetupError("cannot write " + path);
}

// Compares the first three bytes case-insensitively; fewer than three bytes is never a GIF.
bool IsGif(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 3 && std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' &&
         std::toupper(bytes[2]) == 'F';
}

// The picture to work on: the chosen image of a GIF, or a BMP file.
zarno::Bitmap LoadPicture(const Options& options) {
  std::vector<uint8_t> bytes = ReadFile(options.input);
  // A non-GIF input is refused by decode, while reduce loads it as a BMP file.
  if (!IsGif(bytes)) {
    if (options.command == "decode") throw zarno::SetupError(options.input + " is not a GIF picture");
    return zarno::Bitmap::LoadFromBmp(bytes.data(), bytes.size());
  }
  zarno::TGif gif;
  gif.LoadFromBytes(bytes.data(), bytes.size());
  return gif.Bitmap(options.frame);
}

int Run(const Options& options) {
  zarno::Bitmap picture = LoadPicture(options);
  if (options.command == "decode") {
    WriteFile(options.output, picture.SaveToBmp());
    return kOk;
  }
  // A null result is reported as an empty picture.
  std::unique_ptr<zarno::Bitmap> reduced = zarno::ReduceColours(&picture, *options.depth);
  if (!reduced) throw zarno::SetupError(options.input + " holds an empty picture");
  WriteFile(options.output, reduced->SaveToBmp());
  return kOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is looked for before parsing, so --help anywhere wins even among otherwise invalid
  // arguments.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return kOk;
    }
  }
  Options options;
  try {
    options = ParseArguments(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "giftool: %s\n\n%s", e.text.c_str(), kHelp);
    return kUsage;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "giftool: %s\n", e.what());
    return kFailure;
  }
}
