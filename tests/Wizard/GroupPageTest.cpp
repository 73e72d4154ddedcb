/*
 * Checks the group page: the lines it builds from packages, how ticks pass between headers and
 * items, the byte total with its Mo caption, the disk-space rule, and that Finish installs exactly
 * what the page counted. Standard builds a program package, a package of collections with info
 * text, a package without collections, one whose two collections name the same index, and a
 * full-text-only index package; HandOver then gives them to the form. Ticks go through
 * GroupesClickCheck or the fixture's Toggle, after which TotalSize and each index entry's Selected
 * flag are read back.
 */
#include <algorithm>
#include <filesystem>

#include "WizardFixture.h"

namespace zarno::test {
namespace {

namespace fs = std::filesystem;
constexpr int32_t MiB = 1048576;

class GroupPageTest : public WizardFixture {
 protected:
  // Lines: 0 PROG, 1 LOIS:, 2 Lois, 3 Codes, 4 VIDE:, 5 DOCS:, 6 Docs A, 7 Docs B.
  void Standard() {
    // The second argument marks the program package, which makes a single line without items and
    // cannot be unticked.
    AddMemoryPak("PROG.pak", true, {{"ZARNO3.EXE", 100}, {"RIZIVIDA.INI", 200}});
    // Collections with a Version line are listed under that name. NOTES.TXT makes no line at all.
    AddMemoryPak("LOIS.pak", false,
                 {{"LOIS.DC3", 1000, "LOIS", "[Info]\r\nVersion=Lois\r\nSource= Journal officiel \r\nCopyright=(c) JO"},
                  {"CODE.DC3", 2000, "ABC", "[Info]\r\nVersion=Codes\r\nCopyright=  (c) Codes  "},
                  {"NOTES.TXT", 7}});
    // This package has no collection, so its header has no items and ends unticked.
    AddMemoryPak("VIDE.pak", false, {{"README.TXT", 5}});
    // Both collections name "SHARED", so the one index is counted once while either of them is
    // ticked.
    AddMemoryPak("DOCS.pak", false, {{"A.DC3", 30000, "SHARED"}, {"B.DC3", 40000, "SHARED"}});
    // The full-text-only package makes no line. Its entries are selected when a ticked collection
    // names them, and "AB" is never named.
    TPak& index = AddMemoryPak("INDEX.pak", false,
                               {{"LOIS.FUL", 10000, "LOIS"}, {"AB.FUL", 500000, "AB"},
                                {"SHARED.FUL", 300000, "SHARED"}, {"ABC.FUL", 20000, "ABC"}});
    index.FullTextOnly = true;
    HandOver();
  }
  void TickAll() {
    // Ticks only headers, then raises one click so the ticks spread to the items.
    for (size_t line = 0; line < form.Groupes->Strings().size(); ++line)
      if (!form.IsItemLine(line)) form.Groupes->SetItemChecked(line, true);
    form.GroupesClickCheck(nullptr);
  }
  const PakEntry& Index(const std::string& name) {
    // The index package was added last, so it is the back of Paks.
    const TPak& index = *form.Choices.Paks.back();
    return index.Entry(index.FindEntry(name));
  }
  // kAll is the program (100 + 200), the LOIS collections 1000 + 2000, the DOCS ones 30000 +
  // 40000, and the named indexes 10000 + 300000 + 20000, which gives 403300. NOTES.TXT, README.TXT
  // and AB.FUL stay out.
  static constexpr int64_t kProgram = 300, kAll = 300 + 1000 + 2000 + 30000 + 40000 + 10000 + 300000 + 20000;
};

TEST_F(GroupPageTest, LinesAndFullEvaluation) {
  Standard();
  EXPECT_EQ(form.Groupes->Strings(), (std::vector<std::string>{"PROG", "LOIS:", "    Lois", "    Codes", "VIDE:",
                                                                "DOCS:", "    A.DC3", "    B.DC3"}));
  TickAll();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true, false, true, true, true}));
  EXPECT_EQ(form.Choices.TotalSize, kAll);
  // Names are matched between dots: "AB" is not selected by "ABC"; "SHARED" counts once.
  EXPECT_FALSE(Index("AB.FUL").Selected);
  EXPECT_TRUE(Index("ABC.FUL").Selected);
  EXPECT_TRUE(Index("SHARED.FUL").Selected);
  // 403300 bytes is under one MiB, but any remainder of 1024 bytes or more counts as one Mo, so
  // the caption reads 1Mo.
  EXPECT_EQ(form.SizeLine->Caption(), "Taille disque totale: 1Mo");
}

TEST_F(GroupPageTest, ItemsDecideTheirHeader) {
  Standard();
  TickAll();
  Toggle(3);
  // A header stays ticked only while all of its items are ticked. Unticking Codes drops its 2000
  // and its ABC index of 20000.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, false, false, true, true, true}));
  EXPECT_EQ(form.Choices.TotalSize, kAll - 2000 - 20000);
  EXPECT_FALSE(Index("ABC.FUL").Selected);
  Toggle(3);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true, false, true, true, true}));
  EXPECT_EQ(form.Choices.TotalSize, kAll);
}

TEST_F(GroupPageTest, HeadersDecideTheirItems) {
  Standard();
  TickAll();
  Toggle(1);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false, false, true, true, true}));
  // Unticking the LOIS header unticks both of its items and removes 1000 + 2000 + 10000 + 20000.
  EXPECT_EQ(form.Choices.TotalSize, kAll - 1000 - 2000 - 10000 - 20000);
  Toggle(5);  // both items named the shared index, which goes with them
  EXPECT_EQ(form.Choices.TotalSize, kProgram);
  EXPECT_FALSE(Index("SHARED.FUL").Selected);
  Toggle(6);  // one item back: its header stays unticked, its index counts
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false, false, false, true, false}));
  // 300 + 30000 + 300000: A.DC3 alone brings the SHARED index back.
  EXPECT_EQ(form.Choices.TotalSize, kProgram + 30000 + 300000);
  Toggle(4);  // a group without collections cannot stay ticked
  EXPECT_FALSE(form.Groupes->ItemChecked(4));
  EXPECT_TRUE(dialogHost.shown.empty());
}

TEST_F(GroupPageTest, TheProgramGroupCannotBeUnticked) {
  Standard();
  TickAll();
  // The untick is undone, the total keeps kAll, and an OK-only box explains why.
  Toggle(0);
  EXPECT_TRUE(form.Groupes->ItemChecked(0));
  EXPECT_EQ(form.Choices.TotalSize, kAll);
  ASSERT_EQ(dialogHost.shown.size(), 1u);
  EXPECT_EQ(dialogHost.shown[0].caption, "Setup");
  EXPECT_EQ(dialogHost.shown[0].buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(dialogHost.shown[0].message,
            "Ce groupe contient les fichiers exécutables principaux du logiciel.\r\n\r\nIl sera donc toujours "
            "installé par défaut.");
}

// A package whose file name begins with a blank still makes a header line.
TEST_F(GroupPageTest, HeaderTextBeginningWithABlankIsStillAHeader) {
  AddMemoryPak("LOIS.pak", false, {{"LOIS.DC3", 1000, "LOIS"}});
  AddMemoryPak(" EXTRA.pak", false, {{"X.DC3", 100, "X"}});
  HandOver();
  // " EXTRA" keeps its leading blank and gets a colon. LOIS.DC3 has no Version, so it shows its
  // file name.
  EXPECT_EQ(form.Groupes->Strings(), (std::vector<std::string>{"LOIS:", "    LOIS.DC3", " EXTRA:", "    X.DC3"}));
  form.Groupes->SetItemChecked(0, true);
  form.Groupes->SetItemChecked(2, true);
  form.GroupesClickCheck(nullptr);
  Toggle(0);
  // After header 0 is unticked only X.DC3 stays, and its header is ticked because its single item
  // is.
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(form.Choices.TotalSize, 100);
}

// What the page counts is what Finish installs: the unticked collection and
// its index stay out, and the bar's steps come from the same total.
TEST_F(GroupPageTest, FinishInstallsWhatThePageCounted) {
  // Two collections, each with its own index. Codes is unticked below, so only LOIS.DC3, LOIS.FUL
  // and the uninstall log should reach C:\Dest.
  WritePak(temp / "C" / "CD" / "LOIS.pak", {Collection("LOIS.DC3", "Lois", "FR", "LOIS"),
                                           Collection("CODE.DC3", "Codes", "FR", "CODE"),
                                           {"LOIS.FUL", RandomBytes(900)}, {"CODE.FUL", RandomBytes(700)}});
  paks.push_back(std::make_unique<TPak>(services, "C:\\CD\\LOIS.pak"));
  HandOver();
  form.Groupes->SetItemChecked(0, true);
  form.GroupesClickCheck(nullptr);
  Toggle(2);
  const int64_t counted = form.Choices.TotalSize;
  form.SetEditPathText("C:\\Dest");
  for (int page = 1; page <= 5; ++page) form.ShowPage(page);
  form.BtnFinishClick();
  std::vector<std::string> installed;
  for (const auto& item : fs::directory_iterator(temp / "C" / "Dest")) installed.push_back(item.path().filename().string());
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, (std::vector<std::string>{"LOIS.DC3", "LOIS.FUL", "unInstall.log"}));
  const TPak& pak = *form.Choices.Paks.front();
  EXPECT_EQ(counted, pak.Entry(pak.FindEntry("LOIS.DC3")).StoredSize + pak.Entry(pak.FindEntry("LOIS.FUL")).StoredSize);
  // After the run, TotalSize holds the counted bytes divided by 200.
  EXPECT_EQ(form.Choices.TotalSize, counted / 200);
}

struct SizeCase {
  int64_t bytes, shown;
};

class SizeLineTest : public WizardFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeLineTest, MebibytesRoundUpBeyond1024Bytes) {
  const SizeCase c = GetParam();
  std::vector<MemoryEntry> entries;
  // Entry sizes are 32-bit, so the total is split into parts of at most INT32_MAX: 3 GiB becomes
  // 2147483647 + 1073741825, and 0 bytes gives no entry.
  for (int64_t left = c.bytes; left > 0; left -= std::min<int64_t>(left, INT32_MAX))
    entries.push_back({"PART" + std::to_string(entries.size()), int32_t(std::min<int64_t>(left, INT32_MAX))});
  AddMemoryPak("PROG.pak", true, entries);
  HandOver();
  form.Groupes->SetItemChecked(0, true);
  form.GroupesClickCheck(nullptr);
  EXPECT_EQ(form.Choices.TotalSize, c.bytes);
  EXPECT_EQ(form.SizeLine->Caption(), "Taille disque totale: " + std::to_string(c.shown) + "Mo");
}

INSTANTIATE_TEST_SUITE_P(Totals, SizeLineTest,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{1023, 0}, SizeCase{1024, 1}, SizeCase{MiB, 1},
                                           SizeCase{MiB + 1023, 1}, SizeCase{MiB + 1024, 2},
                                           // Beyond 2 GiB a 32-bit count would turn negative.
                                           SizeCase{3LL * 1024 * MiB, 3072},
                                           SizeCase{5LL * 1024 * MiB + 1024, 5121}));

TEST(DiskSpaceCheckTest, SelectionsBeyond2GiBNeedTheirSpace) {
  const int64_t total = 3LL * 1024 * MiB;
  // DiskSpaceCheck(free, total) gives Enough only when free reaches total + 1 MiB, Low below that,
  // and None when free is 0 or −1. With 64-bit arguments, 2 GiB free stays Low against a 3 GiB
  // need.
  EXPECT_EQ(DiskSpaceCheck(2LL * 1024 * MiB, total), DiskSpace::Low);
  EXPECT_EQ(DiskSpaceCheck(total + MiB, total), DiskSpace::Enough);
  EXPECT_EQ(DiskSpaceCheck(total + MiB - 1, total), DiskSpace::Low);
  EXPECT_EQ(DiskSpaceCheck(0, 0), DiskSpace::None);
  EXPECT_EQ(DiskSpaceCheck(-1, 0), DiskSpace::None);
}

TEST_F(GroupPageTest, DescriptionFollowsTheCurrentLine) {
  Standard();
  auto describe = [&](int32_t line) {
    form.Groupes->SetItemIndex(line);
    form.GroupesClick();
    return form.GroupDescription->Caption();
  };
  EXPECT_EQ(describe(2), "Journal officiel\r\n(c) JO");
  EXPECT_EQ(describe(3), "(c) Codes");
  EXPECT_EQ(describe(6), "");
  EXPECT_EQ(describe(0).substr(0, 17), "Ce groupe contien");
  EXPECT_EQ(describe(1), "");
  form.Groupes->SetItemIndex(-1);
  form.GroupesClick();
  EXPECT_EQ(form.GroupDescription->Caption(), "");
}

}  // namespace
}  // namespace zarno::test
