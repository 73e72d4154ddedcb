// A whole installation run over the host services: 200 MB of entries, half
// stored raw and half compressed, beside a plain copy of the same bytes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "InstallMain/Installation.h"
#include "InstallPak/Lzo.h"
#include "System/HostServices.h"
#include "support/PakFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace zarno;

namespace {

// Each large entry is 10 << 20 = 10,485,760 bytes. Entries makes 20 of them in every layout, so
// each package holds about 210 MB.
constexpr size_t kEntrySize = 10 << 20;
constexpr int kEntriesPerForm = 10;
constexpr int kRounds = 3;

// A window that shows nothing. It keeps only the close marker, so the installation reads back a
// marker it has set.
class QuietWindow : public InstallWindow {
 public:
  void HideReadyTexts() override {}
  void SetButtonVisible(WizardButton, bool) override {}
  void SetFinishCaption(const std::string&) override {}
  void SetProgressVisible(bool) override {}
  void SetProgress(int32_t, int32_t) override {}
  void SetStatus(const std::string&) override {}
  std::string OptionCaption(InstallOption) override { return {}; }
  void ProcessMessages() override {}
  bool CloseMarkerSet() override { return closeMarker_; }
  void SetCloseMarker() override { closeMarker_ = true; }
  void Close() override {}

 private:
  bool closeMarker_ = false;
};

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Copies a file in 262,144-byte (256 KiB) blocks until fread returns 0.
void PlainCopy(const fs::path& from, const fs::path& to) {
  std::FILE* in = std::fopen(from.string().c_str(), "rb");
  std::FILE* out = std::fopen(to.string().c_str(), "wb");
  std::vector<char> buffer(262144);
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) std::fwrite(buffer.data(), 1, n, out);
  std::fclose(in);
  std::fclose(out);
}

// Bit flags: kBoth is kRaw | kCompressed, so both tests in Entries pass.
enum Forms { kRaw = 1, kCompressed = 2, kBoth = 3 };

// Always starts with a 4096-byte ZARNO3.EXE. The loop runs 10 times for kBoth and 20 for one form,
// so every layout has 20 large entries. The seeds i + 1 repeat the same contents across the
// layouts.
std::vector<test::TestEntry> Entries(int forms) {
  std::vector<test::TestEntry> entries = {{"ZARNO3.EXE", test::TextLikeBytes(4096)}};
  for (int i = 0; i < kEntriesPerForm * (forms == kBoth ? 1 : 2); ++i) {
    if (forms & kRaw) entries.push_back({"RAW" + std::to_string(i) + ".ZIP", test::RandomBytes(kEntrySize, i + 1)});
    if (forms & kCompressed)
      entries.push_back({"TEXT" + std::to_string(i) + ".TXT", test::TextLikeBytes(kEntrySize, i + 1)});
  }
  return entries;
}

// Builds new services, window and choices for each run. C maps to the temporary drive, so
// C:\CD\ZARNO.PAK is drive/CD/ZARNO.PAK. Only BtnFinishClick is timed, not the set-up.
double RunOnce(const fs::path& drive, const std::string& dest) {
  HostServices services;
  services.MapDrive('C', drive);
  services.SetCurrentFolder("C:\\");
  QuietWindow window;
  Localisation lang;
  InstallChoices choices;
  choices.SourceFolder = "C:\\CD\\";
  choices.DestFolder = "C:\\" + dest;
  choices.CreateStartMenuIcons = false;
  // The package must be opened before the loop, which reads its Count. Entries run from 1 to
  // Count, and TotalSize sums their stored sizes.
  choices.Paks.push_back(std::make_unique<TPak>(services, "C:\\CD\\ZARNO.PAK"));
  for (int32_t k = 1; k <= choices.Paks[0]->Count; ++k) choices.TotalSize += choices.Paks[0]->Entry(k).StoredSize;
  Installation installation(services, window, lang, choices);
  return Seconds([&] { installation.BtnFinishClick(); });
}

// Best of kRounds for the run and for a plain copy of the installed bytes, in MB/s.
void Measure(const char* what, int forms) {
  // The same contents are written as loose files under Plain, so the copy and the installation
  // move the same bytes.
  test::TempFolder temp;
  const fs::path drive = temp / "c";
  fs::create_directories(drive / "CD");
  fs::create_directories(drive / "Plain");
  const std::vector<test::TestEntry> entries = Entries(forms);
  size_t bytes = 0;
  for (const auto& e : entries) {
    test::WriteHostFile(drive / "Plain" / e.name, e.content);
    bytes += e.content.size();
  }
  test::WritePak(drive / "CD" / "ZARNO.PAK", entries);
  double bestRun = 1e9, bestCopy = 1e9;
  // Copy and installation alternate each round. Their outputs are deleted every round, so each
  // round writes new files.
  for (int round = 0; round < kRounds; ++round) {
    const fs::path copy = drive / "Copy";
    fs::create_directories(copy);
    bestCopy = std::min(bestCopy, Seconds([&] {
                          for (const auto& e : entries) PlainCopy(drive / "Plain" / e.name, copy / e.name);
                        }));
    fs::remove_all(copy);
    bestRun = std::min(bestRun, RunOnce(drive, "Dest"));
    fs::remove_all(drive / "Dest");
  }
  // Megabytes here are 1e6 bytes. run/copy is bestCopy / bestRun, so a value above 1 means the
  // installation beat the plain copy.
  const double megabytes = double(bytes) / 1e6;
  std::printf("%-22s %6.1f MB (package %6.1f MB): run %7.1f MB/s, plain copy %7.1f MB/s, run/copy %.2f\n", what,
              megabytes, double(fs::file_size(drive / "CD" / "ZARNO.PAK")) / 1e6, megabytes / bestRun,
              megabytes / bestCopy, bestCopy / bestRun);
}

// What liblzo2 alone achieves on the compressed half, from memory to memory.
void MeasureDecompression() {
  // Adds up the times of one pass rather than keeping a best. Compression happens outside the
  // timed call, and the seeds i + 1 match the text entries of Entries.
  size_t bytes = 0;
  double seconds = 0;
  for (int i = 0; i < kEntriesPerForm; ++i) {
    const std::vector<uint8_t> text = test::TextLikeBytes(kEntrySize, i + 1);
    const std::vector<uint8_t> packed = Lzo1xCompress(text.data(), text.size());
    std::vector<uint8_t> out(text.size());
    seconds += Seconds([&] { Lzo1xDecompress(packed.data(), packed.size(), out.data(), out.size()); });
    bytes += text.size();
  }
  std::printf("%-22s %6.1f MB: %7.1f MB/s\n", "LZO1X decompression", double(bytes) / 1e6, double(bytes) / 1e6 / seconds);
}

}  // namespace

int main() {
  std::printf("installation run over the host services, best of %d\n", kRounds);
  Measure("half raw, half packed", kBoth);
  Measure("raw entries only", kRaw);
  Measure("packed entries only", kCompressed);
  MeasureDecompression();
  return 0;
}
