/*
 * Tests shortcut creation against the real shell. CreateShellLink writes a link file and ReadLink
 * loads it back through the shell's own link object, so each field is compared as the shell sees
 * it. CreateShortcut goes through Win32Services, adds ".lnk" to the name, creates a missing last
 * folder and records in InstalledFiles the link and then the folder it made. The fixture builds a
 * temporary folder holding a real target file. The last test calls from a fresh thread to check
 * the error raised when the link object cannot be created.
 */
#include "win32/Win32Services.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <fstream>
#include <thread>

#include "InstallMain/InstalledFiles.h"
#include "InstallMain/Shortcuts.h"
#include "System/Errors.h"
#include "support/TempFolder.h"
#include "win32/ShellLinks.h"

namespace zarno::win32 {

namespace {

// What a saved link file holds, read back through the shell's own link object.
struct SavedLink {
  std::string target, arguments, workingFolder, description, iconFile;
  // Starts at -1 so that a link that could not be read is told apart from a saved index of 0.
  int iconIndex = -1;
};

SavedLink ReadLink(const std::string& linkFile) {
  SavedLink saved;
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  // If the link object cannot be created, every field stays empty and the comparisons in the test
  // fail.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return saved;
  // IPersistFile::Load takes a wide path; each char becomes one wchar_t unchanged.
  std::wstring wide(linkFile.begin(), linkFile.end());
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
    // One buffer serves every getter; each call overwrites it before its text is copied out.
    char text[MAX_PATH] = {};
    // SLGP_RAWPATH returns the target as stored, without expanding environment variables.
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    saved.target = text;
    link->GetArguments(text, MAX_PATH);
    saved.arguments = text;
    link->GetWorkingDirectory(text, MAX_PATH);
    saved.workingFolder = text;
    link->GetDescription(text, MAX_PATH);
    saved.description = text;
    link->GetIconLocation(text, MAX_PATH, &saved.iconIndex);
    saved.iconFile = text;
  }
  // The file interface is only held when QueryInterface succeeded; the link itself always is at
  // this point.
  if (file) file->Release();
  link->Release();
  return saved;
}

}  // namespace

class Shortcuts : public ::testing::Test {
 protected:
  Shortcuts() {
    target = folder + "Zarno3.exe";
    // The target must exist on disk; the shortcut points at a real file.
    std::ofstream(target) << "program";
  }

  ShellLink Link(const std::string& linkName) const {
    ShellLink link;
    link.linkFile = linkName;
    // A non-ASCII character checks that the text survives saving and reading through the ANSI link
    // interfaces.
    link.description = "Désinstaller Zarno 3";
    link.target = target;
    link.arguments = "/I";
    link.workingFolder = folder + "Work";
    link.iconFile = target;
    // A nonzero index, so reading back the default would not pass.
    link.iconIndex = 2;
    return link;
  }

  test::TempFolder temp;
  // Members are built in declaration order, so temp exists before folder reads its path; the
  // trailing backslash lets names be appended directly.
  const std::string folder = temp.Path().string() + "\\";
  std::string target;
  Win32Services services;
};

TEST_F(Shortcuts, SavedLinkReadsBack) {
  // CreateShellLink takes the file name exactly as given, so the full name with ".lnk" is set
  // here.
  ShellLink link = Link("");
  link.linkFile = folder + "Zarno.lnk";
  CreateShellLink(link);
  const SavedLink saved = ReadLink(link.linkFile);
  EXPECT_EQ(saved.target, target);
  EXPECT_EQ(saved.arguments, "/I");
  EXPECT_EQ(saved.workingFolder, folder + "Work");
  EXPECT_EQ(saved.description, "Désinstaller Zarno 3");
  EXPECT_EQ(saved.iconFile, target);
  EXPECT_EQ(saved.iconIndex, 2);

  // Saved again over the old file, without working folder and icon.
  link.arguments.clear();
  link.workingFolder.clear();
  link.iconFile.clear();
  CreateShellLink(link);
  const SavedLink again = ReadLink(link.linkFile);
  EXPECT_EQ(again.target, target);
  EXPECT_EQ(again.arguments, "");
  EXPECT_EQ(again.workingFolder, "");
  EXPECT_EQ(again.iconFile, "");
}

TEST_F(Shortcuts, IntoNewFolderRecordsLinkThenFolder) {
  InstalledFiles record;
  // "Zarno 3" does not exist yet, so the record holds the link first and then the folder created
  // for it.
  CreateShortcut(services, Link(folder + "Zarno 3\\Zarno"), &record);
  const std::string linkFile = folder + "Zarno 3\\Zarno.lnk";
  EXPECT_EQ(record.Lines(), (std::vector<std::string>{linkFile, folder + "Zarno 3\\"}));
  EXPECT_EQ(ReadLink(linkFile).target, target);
  EXPECT_EQ(ReadLink(linkFile).description, "Désinstaller Zarno 3");

  InstalledFiles second;
  // The folder now exists, so only the second link is recorded.
  CreateShortcut(services, Link(folder + "Zarno 3\\Manual"), &second);
  EXPECT_EQ(second.Lines(), (std::vector<std::string>{folder + "Zarno 3\\Manual.lnk"})) << "the folder exists now";
}

TEST_F(Shortcuts, FolderWithMissingParentCreatesNothing) {
  InstalledFiles record;
  // The parent "Missing" does not exist: the link is still recorded, yet no folder is made.
  CreateShortcut(services, Link(folder + "Missing\\Zarno 3\\Zarno"), &record);
  EXPECT_EQ(record.Lines(), (std::vector<std::string>{folder + "Missing\\Zarno 3\\Zarno.lnk"}));
  EXPECT_FALSE(services.FolderExists(folder + "Missing"));
}

TEST(ShellLinkObject, UnavailableWithoutComRaises) {
  // A thread of its own has no COM, so the link object cannot be created.
  std::string error;
  // The new thread never initialises COM, so creating the shell link object fails and
  // CreateShellLink throws SetupError.
  std::thread([&] {
    ShellLink link;
    link.linkFile = "C:\\nowhere.lnk";
    try {
      CreateShellLink(link);
    } catch (const SetupError& e) {
      error = e.what();
    }
  }).join();
  // rfind from position 0 checks only the prefix; the text after it may vary.
  EXPECT_EQ(error.rfind("Cannot create shortcut \"C:\\nowhere.lnk\". ", 0), 0u) << error;
}

}  // namespace zarno::win32
