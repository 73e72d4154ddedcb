/*
 * Holds the shared checks of the system services contract. Each Check function takes a
 * ServicesPlace, works only under its Folder, and states its expectations with gtest, so one set
 * of checks runs over any SystemServices. Helpers build MS-DOS dates, write text files, sort
 * listed names without ASCII case and catch the SetupError message of a call. CheckCurrentFolder
 * and CheckFullPathNames change the current folder and set it back when they end. CheckReadOnly
 * goes past the services through HostPath to take write permission away.
 */
#include "support/ServicesContract.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "System/Errors.h"
#include "System/Paths.h"

namespace fs = std::filesystem;

namespace zarno::test {

namespace {

// Years since 1980 start at bit 25, month at bit 21, day at bit 16, hour at bit 11 and minute at
// bit 5; seconds are halved into the low five bits, so odd seconds are lost. Dos(1980, 1, 2, 0, 0,
// 0) gives 0x00220000.
DosDateTime Dos(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute, uint32_t second) {
  return DosDateTime((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | second / 2);
}

void WriteText(SystemServices& services, const std::string& path, const std::string& text) {
  services.CreateFile(path)->WriteBuffer(text.data(), text.size());
}

std::string Lower(std::string text) {
  // Only ASCII letters are folded; a byte such as é stays as it is.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return text;
}

// The names a listing gives, in name order: the order of a listing is the file system's.
std::vector<std::string> SortedNames(const std::vector<FolderItem>& items) {
  std::vector<std::string> names;
  for (const FolderItem& item : items) names.push_back(item.name);
  // Compares lowered copies, so A.PAK sorts before b.pak whatever case the listing returns.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  return names;
}

const FolderItem* Find(const std::vector<FolderItem>& items, const std::string& name) {
  // Matches the name exactly, case included, and gives nullptr when absent.
  auto found = std::find_if(items.begin(), items.end(), [&](const FolderItem& item) { return item.name == name; });
  return found == items.end() ? nullptr : &*found;
}

// The message of the SetupError that call raises; empty when it raises none.
template <typename Call>
std::string ErrorOf(Call call) {
  // Only SetupError is caught; any other exception reaches the test.
  try {
    call();
  } catch (const SetupError& error) {
    return error.what();
  }
  return {};
}

// rfind from position 0 can only match at the start, which makes this a prefix test.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

void CheckFileRoundTrip(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string path = place.Folder() + "data.bin";
  std::vector<uint8_t> bytes(70000);
  // The bytes count up from 7 and wrap at 256, so a block read from the wrong offset shows up.
  // bytes[60000] is (7 + 60000) % 256 = 103.
  std::iota(bytes.begin(), bytes.end(), uint8_t(7));
  {
    auto out = services.CreateFile(path);
    out->WriteBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(out->Position(), int64_t(bytes.size()));
    EXPECT_EQ(out->Size(), int64_t(bytes.size()));
  }
  EXPECT_TRUE(services.FileExists(path));
  {
    auto in = services.OpenRead(path);
    EXPECT_EQ(in->Size(), int64_t(bytes.size()));
    in->Seek(60000);
    EXPECT_EQ(in->ReadByte(), bytes[60000]);
    in->Seek(0);
    std::vector<uint8_t> read(bytes.size());
    in->ReadBuffer(read.data(), read.size());
    EXPECT_EQ(read, bytes);
    // At the end, Read must return 0 rather than raise.
    EXPECT_EQ(in->Read(read.data(), 1), 0u) << "nothing after the end";
  }
  // Creating again empties the file.
  WriteText(services, path, "abc");
  EXPECT_EQ(services.OpenRead(path)->Size(), 3);

  EXPECT_TRUE(services.DeleteFile(path));
  EXPECT_FALSE(services.FileExists(path));
  // Deleting a path that is gone reports failure.
  EXPECT_FALSE(services.DeleteFile(path));
}

void CheckFileErrors(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string missing = place.Folder() + "missing.txt";
  const std::string open = ErrorOf([&] { services.OpenRead(missing); });
  // The message must start with the fixed text and the quoted path, followed by the system's
  // reason.
  EXPECT_TRUE(StartsWith(open, "Cannot open file \"" + missing + "\". ")) << open;
  EXPECT_GT(open.size(), missing.size() + 20) << "the system's reason follows";

  // The folder "nowhere" does not exist, so the file cannot be created in it.
  const std::string inMissingFolder = place.Folder() + "nowhere\\new.txt";
  const std::string create = ErrorOf([&] { services.CreateFile(inMissingFolder); });
  EXPECT_TRUE(StartsWith(create, "Cannot create file \"" + inMissingFolder + "\". ")) << create;

  EXPECT_FALSE(services.FileExists(place.Folder())) << "a folder is no file";
  EXPECT_FALSE(services.FileExists(missing));
}

void CheckFileDates(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string path = place.Folder() + "dated.txt";
  WriteText(services, path, "x");
  // Winter and summer time, the first and a late MS-DOS year.
  for (DosDateTime date : {Dos(2020, 6, 15, 13, 45, 30), Dos(2003, 1, 10, 8, 0, 0), Dos(1980, 1, 2, 0, 0, 0),
                           Dos(2099, 12, 31, 23, 59, 58)}) {
    // Every second value here is even, since the format keeps only halves, so each date must read
    // back unchanged.
    EXPECT_TRUE(services.SetFileDate(path, date));
    EXPECT_EQ(services.FileDate(path), date);
  }
  // A missing file, a folder and a wildcard pattern all give kNoFile.
  EXPECT_EQ(services.FileDate(place.Folder() + "missing.txt"), kNoFile);
  EXPECT_EQ(services.FileDate(place.Folder()), kNoFile) << "a folder has no file date";
  EXPECT_EQ(services.FileDate(place.Folder() + "*.txt"), kNoFile) << "a pattern names no file";
  EXPECT_FALSE(services.FileExists(place.Folder() + "*.txt"));
  EXPECT_FALSE(services.SetFileDate(place.Folder() + "missing.txt", Dos(2020, 1, 1, 0, 0, 0)));
}

void CheckFolders(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string folder = place.Folder() + "New Folder";
  EXPECT_FALSE(services.FolderExists(folder));
  EXPECT_TRUE(services.CreateFolder(folder));
  // Creating makes one level only, and the codes follow Windows: kErrorAlreadyExists when the name
  // is taken, even by a file, and kErrorPathNotFound for a missing parent, a file used as a
  // parent, or an empty path.
  EXPECT_EQ(services.CreateFolder(folder).ErrorCode, kErrorAlreadyExists);
  EXPECT_TRUE(services.FolderExists(folder));
  // A trailing backslash still names the folder.
  EXPECT_TRUE(services.FolderExists(folder + "\\"));
  EXPECT_EQ(services.CreateFolder(place.Folder() + "Missing\\Child").ErrorCode, kErrorPathNotFound)
      << "one folder at a time";
  EXPECT_FALSE(services.FolderExists(place.Folder() + "Missing"));

  WriteText(services, folder + "\\file.txt", "x");
  EXPECT_FALSE(services.FolderExists(folder + "\\file.txt"));
  EXPECT_TRUE(services.FileExists(folder + "\\file.txt"));
  // The codes Windows gives; the run shows them in its "I/O error" message.
  EXPECT_EQ(services.CreateFolder(folder + "\\file.txt").ErrorCode, kErrorAlreadyExists);
  EXPECT_EQ(services.CreateFolder(folder + "\\file.txt\\Sub").ErrorCode, kErrorPathNotFound);
  EXPECT_EQ(services.CreateFolder("").ErrorCode, kErrorPathNotFound);
}

// Only a file that did not exist is ever created new: whatever someone put
// under the name first, file or folder, stays as it was.
void CheckNewFiles(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string path = place.Folder() + "new.exe";
  // CreateNewFile must then fail on this existing file and on the existing folder, both with the
  // create message, and the file must keep its 2 bytes.
  services.CreateNewFile(path)->WriteBuffer("MZ", 2);
  EXPECT_EQ(services.OpenRead(path)->Size(), 2);
  for (const std::string& taken : {path, place.Folder()}) {
    const std::string error = ErrorOf([&] { services.CreateNewFile(taken); });
    EXPECT_TRUE(StartsWith(error, "Cannot create file \"" + taken + "\". ")) << error;
  }
  EXPECT_EQ(services.OpenRead(path)->Size(), 2);

  // Neither a plain file, a folder nor a missing path counts as a link.
  EXPECT_FALSE(services.IsLink(path));
  EXPECT_FALSE(services.IsLink(place.Folder()));
  EXPECT_FALSE(services.IsLink(place.Folder() + "missing"));
}

void CheckCurrentFolder(ServicesPlace& place) {
  SystemServices& services = place.Services();
  // The starting folder is restored at the end so later checks see it unchanged; comparisons
  // ignore ASCII case.
  const std::string saved = services.CurrentFolder();
  ASSERT_TRUE(services.SetCurrentFolder(place.Folder()));
  EXPECT_EQ(Lower(services.CurrentFolder()), Lower(place.Folder()));
  WriteText(services, "relative.txt", "x");
  EXPECT_TRUE(services.FileExists(place.Folder() + "relative.txt"));
  EXPECT_TRUE(services.FileExists("relative.txt"));

  // A missing last folder gives kErrorFileNotFound, but a missing folder on the way gives
  // kErrorPathNotFound. A file gives kErrorNotAFolder and an empty name gives kErrorInvalidName.
  EXPECT_EQ(services.SetCurrentFolder(place.Folder() + "missing").ErrorCode, kErrorFileNotFound);
  EXPECT_EQ(services.SetCurrentFolder(place.Folder() + "missing\\deeper").ErrorCode, kErrorPathNotFound);
  EXPECT_EQ(services.SetCurrentFolder(place.Folder() + "relative.txt").ErrorCode, kErrorNotAFolder);
  EXPECT_EQ(services.SetCurrentFolder("").ErrorCode, kErrorInvalidName);
  // Failed calls leave the current folder where it was.
  EXPECT_EQ(Lower(services.CurrentFolder()), Lower(place.Folder()));
  EXPECT_TRUE(services.SetCurrentFolder(saved));
}

void CheckListing(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string f = place.Folder();
  // "é" is one Windows-1252 byte in the name.
  for (const char* name : {"b.pak", "A.PAK", "c.txt", "e.pa", "Désinstaller é.pak"}) WriteText(services, f + name, "x");
  ASSERT_TRUE(services.CreateFolder(f + "d.pak"));

  // Patterns match without case and list folders too: d.pak comes back with kAttrDirectory, while
  // e.pa and c.txt are left out.
  const std::vector<FolderItem> paks = services.ListFolder(f + "*.pak");
  EXPECT_EQ(SortedNames(paks), (std::vector<std::string>{"A.PAK", "b.pak", "d.pak", "Désinstaller é.pak"}));
  ASSERT_NE(Find(paks, "d.pak"), nullptr);
  EXPECT_EQ(Find(paks, "d.pak")->attributes, kAttrDirectory);
  ASSERT_NE(Find(paks, "A.PAK"), nullptr);
  // A plain new file lists with attributes 0.
  EXPECT_EQ(Find(paks, "A.PAK")->attributes, 0u);
  EXPECT_TRUE(services.FileExists(f + "Désinstaller é.pak"));

  // "?" matches exactly one character, and the extension matches without case.
  EXPECT_EQ(SortedNames(services.ListFolder(f + "?.TXT")), (std::vector<std::string>{"c.txt"}));
  // The six items are the five files and the folder d.pak.
  EXPECT_EQ(SortedNames(services.ListFolder(f + "*")).size(), 6u) << "without \".\" and \"..\"";
  // A missing folder and a pattern with no match both give an empty list, not an error.
  EXPECT_TRUE(services.ListFolder(f + "missing\\*.pak").empty());
  EXPECT_TRUE(services.ListFolder(f + "*.zip").empty());
}

void CheckReadOnly(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string path = place.Folder() + "locked.txt";
  WriteText(services, path, "kept");
  EXPECT_FALSE(services.IsReadOnly(path));
  // Write permission is removed on the host side, since the services offer no call to set it.
  fs::permissions(place.HostPath(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  EXPECT_TRUE(services.IsReadOnly(path));
  const std::vector<FolderItem> items = services.ListFolder(place.Folder() + "*.txt");
  ASSERT_EQ(items.size(), 1u);
  // The only .txt file lists with exactly kAttrReadOnly.
  EXPECT_EQ(items[0].attributes, kAttrReadOnly);
  // Deleting and re-creating both fail, and the file still reads back its 4 bytes.
  EXPECT_FALSE(services.DeleteFile(path));
  const std::string create = ErrorOf([&] { services.CreateFile(path); });
  EXPECT_TRUE(StartsWith(create, "Cannot create file \"" + path + "\". ")) << create;
  EXPECT_EQ(services.OpenRead(path)->Size(), 4) << "still readable and unchanged";
  EXPECT_FALSE(services.IsReadOnly(place.Folder() + "missing.txt"));
}

void CheckDrives(ServicesPlace& place) {
  SystemServices& services = place.Services();
  // substr(0, 3) takes the drive root, such as C:\, from the folder. Q: is expected to have no
  // root, so it gives kDriveNoRoot and -1 free bytes.
  EXPECT_EQ(services.DriveType(place.Folder().substr(0, 3)), kDriveFixed);
  EXPECT_EQ(services.DriveType("Q:\\"), kDriveNoRoot);
  EXPECT_GT(services.DriveFreeBytes(place.Folder()[0]), 0);
  EXPECT_EQ(services.DriveFreeBytes('Q'), -1);
}

void CheckRemovals(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string folder = place.Folder() + "Menu";
  const std::string file = folder + "\\link.lnk";
  ASSERT_TRUE(services.CreateFolder(folder));
  WriteText(services, file, "x");
  // kNoAttributes marks a path that does not exist.
  EXPECT_EQ(services.Attributes(place.Folder() + "missing"), kNoAttributes);
  // The uninstaller tells a missing file from a volume that does not answer by its root.
  EXPECT_NE(services.Attributes(place.Folder().substr(0, RootLength(place.Folder()))), kNoAttributes);
  // Masking with both bits requires a real folder that is not a reparse point, and a file that is
  // neither.
  EXPECT_EQ(services.Attributes(folder) & (kAttrDirectory | kAttrReparsePoint), kAttrDirectory);
  EXPECT_EQ(services.Attributes(file) & (kAttrDirectory | kAttrReparsePoint), 0u);
  // A folder that still holds a file and a file itself both refuse removal. Once the file is
  // deleted, removal works even with a trailing backslash, and a second removal fails.
  EXPECT_FALSE(services.RemoveFolder(folder)) << "a folder that holds a file stays";
  EXPECT_FALSE(services.RemoveFolder(file)) << "a file is no folder";
  ASSERT_TRUE(services.DeleteFile(file));
  EXPECT_TRUE(services.RemoveFolder(folder + "\\"));
  EXPECT_EQ(services.Attributes(folder), kNoAttributes);
  EXPECT_FALSE(services.RemoveFolder(folder));
}

void CheckFullPathNames(ServicesPlace& place) {
  SystemServices& services = place.Services();
  const std::string base = place.Folder();
  // The system's answers, as GetFullPathNameA gives them under Wine.
  const struct {
    std::string path, full;
  } cases[] = {
      {base + "A\\..\\B", base + "B"},
      {base + "A\\.\\B", base + "A\\B"},
      {base + "A/B", base + "A\\B"},
      {base + "A\\\\B", base + "A\\B"},
      {base + "A\\", base + "A\\"},
      {base + "A\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\B", base.substr(0, 3) + "B"},
      {"zarno.txt", base + "zarno.txt"},
      {"..\\zarno.txt", base.substr(0, base.rfind('\\', base.size() - 2) + 1) + "zarno.txt"},
  };
  // The relative cases resolve against base, so it becomes the current folder and the old one is
  // restored afterwards.
  const std::string before = services.CurrentFolder();
  ASSERT_TRUE(services.SetCurrentFolder(base));
  for (const auto& c : cases) EXPECT_EQ(services.FullPathName(c.path), c.full) << c.path;
  services.SetCurrentFolder(before);
}

void CheckTextOrder(ServicesPlace& place) {
  // CompareStringA's answers under Wine, user locale English (United States).
  const struct {
    // order is the expected sign of CompareText(a, b).
    std::string a, b;
    int order;
  } cases[] = {
      {"C:\\Zarno 3\\", "C:\\Zarno 3+", -1},
      {"C:\\A\\B", "C:\\AB", -1},
      {"FILE1", "FILEA", -1},
      {"ABC", "abcd", -1},
      {"école", "EZ", -1},
      {"école", "ECOLE", 1},
      {"École", "éCOLE", 0},
      {"e", "é", -1},
      {"é", "è", -1},
      {"eé", "ée", -1},
      {"é", "ef", -1},
      // Hyphen and apostrophe count only when all else is equal, the earlier one more.
      {"a-z", "ab", 1},
      {"l'z", "la", 1},
      {"co-op", "coop", 1},
      {"ab", "-ab", -1},
      {"-ab", "a-b", 1},
      {"a-bc", "ab-c", 1},
      {"a-b", "a'b", 1},
      {"a'-b", "a-'b", -1},
      {"a-b", "àb", -1},
      {"ab\xad", "a\xad" "b", 0},
      {"=", "~", 1},
      {"a b", "ab", -1},
      {"a\tb", "a b", 1},
      // One letter in two cases.
      {"æ", "Æ", 0},
      {"œ", "Œ", 0},
      {"š", "Š", 0},
      {"ž", "Ž", 0},
      {"ÿ", "Ÿ", 0},
      {"ø", "Ø", 0},
      {"ð", "Ð", 0},
      {"þ", "Þ", 0},
      // Letters that count as two.
      {"æ", "ae", 0},
      {"æb", "aeb", 0},
      {"æ", "af", -1},
      {"aé", "æ", 1},
      {"ß", "ss", 0},
      {"þ", "th", 0},
      {"œ", "oe", 0},
      // Variants of a letter or digit.
      {"1", "¹", -1},
      {"ª", "a", 1},
      {"ƒ", "f", 1},
      {"¼", "0", 1},
      {"¼", "1", -1},
  };
  // Only the sign of CompareText counts. Swapping the arguments must flip it, so a 0 must stay 0.
  for (const auto& c : cases) {
    const int order = place.Services().CompareText(c.a, c.b);
    // (order > 0) - (order < 0) maps any result to -1, 0 or 1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " | " << c.b;
    const int reverse = place.Services().CompareText(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order) << c.b << " | " << c.a;
  }
}

}  // namespace zarno::test
