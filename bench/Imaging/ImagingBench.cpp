// Decoding and colour-reduction speed on 4000 x 3000 pictures, beside giflib
// decoding the same GIF and ImageMagick reducing the same picture.
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Imaging/Gif.h"
#include "Imaging/LiteDith.h"

namespace {

namespace fs = std::filesystem;

// The size of both test pictures. kMegapixels works out as 4000 × 3000 / 1e6 = 12, so Report turns
// a best time of 0.5 s into 24 MP/s.
constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr double kMegapixels = kWidth * double(kHeight) / 1e6;
// This is how many timings each side gets in BestSeconds. Only the smallest of them is kept.
constexpr int kRuns = 5;

// Wall-clock time of one call, taken on the steady clock so that changes to the system time cannot
// bend it.
double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs of each, taken in turns, so that other work on the
// machine weighs on both sides alike.
std::pair<double, double> BestSeconds(const std::function<void()>& ours, const std::function<void()>& theirs) {
  // Both start far above any real time, so the first run always replaces them.
  double bestOurs = 1e30, bestTheirs = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    bestOurs = std::min(bestOurs, Seconds(ours));
    bestTheirs = std::min(bestTheirs, Seconds(theirs));
  }
  return {bestOurs, bestTheirs};
}

// Runs a command line through the system shell. Any nonzero result ends the whole benchmark with
// status 1, so no later step runs on pictures that were never made.
void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "imaging_bench: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The whole file as bytes. A file that cannot be opened gives an empty vector rather than an
// error.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A read cursor over the GIF bytes, handed to giflib as UserData. at counts the bytes already
// given out.
struct MemoryInput {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

// The read callback for giflib. It copies up to n bytes and fewer at the end: with 10 bytes left
// and n = 256 it returns 10, and it returns 0 once at reaches the size.
int ReadFromMemory(GifFileType* file, GifByteType* buffer, int n) {
  auto* input = static_cast<MemoryInput*>(file->UserData);
  size_t count = std::min(size_t(n), input->bytes->size() - input->at);
  std::memcpy(buffer, input->bytes->data() + input->at, count);
  input->at += count;
  return int(count);
}

// Decodes the whole file from memory, every frame through DGifSlurp, then frees it. A failure
// stops the benchmark instead of timing a partial decode.
void GiflibDecode(const std::vector<uint8_t>& bytes) {
  MemoryInput input{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&input, ReadFromMemory, &error);
  if (!file || DGifSlurp(file) != GIF_OK) {
    std::fprintf(stderr, "imaging_bench: giflib cannot read the picture\n");
    std::exit(1);
  }
  DGifCloseFile(file, &error);
}

// Rates are kMegapixels divided by each time. The ratio is theirs / ours, so 0.2 s for us against
// 0.3 s for them prints 1.50.
void Report(const char* what, double ours, double theirs, const char* other) {
  std::printf("%-34s %8.1f MP/s   %-12s %8.1f MP/s   ratio %.2f\n", what, kMegapixels / ours, other,
              kMegapixels / theirs, theirs / ours);
}

}  // namespace

int main() {
  // Every file the benchmark makes goes in this folder, and remove_all deletes it at the end.
  fs::path dir = fs::temp_directory_path() / "zarno-imaging-bench";
  fs::create_directories(dir);
  // The prefix changes into the folder, so each convert command reads and writes its files there.
  // The path sits in single quotes.
  std::string in = "cd '" + dir.string() + "' && ";
  std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::printf("Making the %s test pictures with ImageMagick...\n", size.c_str());
  // A fixed seed gives the same plasma picture on every run. It is blurred and written as a 24-bit
  // BMP, and the GIF is then reduced from that BMP.
  Shell(in + "convert -size " + size + " -seed 7 plasma:fractal -blur 0x1 -type TrueColor picture.bmp");
  Shell(in + "convert picture.bmp -colors 256 picture.gif");

  std::vector<uint8_t> gifBytes = ReadAll(dir / "picture.gif");
  auto [decode, giflib] = BestSeconds(
      [&] {
        zarno::TGif gif;
        gif.LoadFromBytes(gifBytes.data(), gifBytes.size());
      },
      [&] { GiflibDecode(gifBytes); });
  // This pair also makes the 24-bit bitmap of frame 0. The giflib side is the same decode, timed
  // again so this pair gets its own alternating turns.
  auto [decodeToBitmap, giflibAgain] = BestSeconds(
      [&] {
        zarno::TGif gif;
        gif.LoadFromBytes(gifBytes.data(), gifBytes.size());
        gif.Bitmap(0);
      },
      [&] { GiflibDecode(gifBytes); });

  std::vector<uint8_t> bmpBytes = ReadAll(dir / "picture.bmp");
  // The picture is loaded once and reduced again in every run. Going by the report labels, the
  // argument 8 reduces to 256 colours and 4 to the 20 system colours.
  zarno::Bitmap picture = zarno::Bitmap::LoadFromBmp(bmpBytes.data(), bmpBytes.size());
  // ImageMagick's time includes starting a process, reading the BMP and writing the result. The
  // plain-copy pair below measures that reading and writing alone, so it can be printed beside the
  // full time.
  auto [reduce, magick] = BestSeconds([&] { zarno::ReduceColours(&picture, 8); },
                                      [&] { Shell(in + "convert picture.bmp -colors 256 reduced.bmp"); });
  auto [reduceSystem, magickCopy] = BestSeconds([&] { zarno::ReduceColours(&picture, 4); },
                                                [&] { Shell(in + "convert picture.bmp copy.bmp"); });

  std::printf("\n%s, best of %d runs; ratio = other time / our time (above 1: we are faster)\n", size.c_str(), kRuns);
  Report("GIF decode (colour indexes)", decode, giflib, "giflib");
  Report("GIF decode + 24-bit bitmap", decodeToBitmap, giflibAgain, "giflib");
  Report("reduce to 256 colours", reduce, magick, "ImageMagick");
  // The system-colour reduction has no counterpart, so only our rate is printed. Beside it go
  // ImageMagick's copy time and its full reduce time, in seconds.
  std::printf("%-34s %8.1f MP/s   (ImageMagick reading and writing the BMP alone: %.2f s of its %.2f s)\n",
              "reduce to the 20 system colours", kMegapixels / reduceSystem, magickCopy, magick);
  fs::remove_all(dir);
  return 0;
}
