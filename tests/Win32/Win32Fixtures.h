#pragma once
// Small tools shared by the Win32 tests.
#include <windows.h>

#include <string>

namespace zarno::test {

// The folder of the running test program, with its trailing backslash.
std::string TestProgramFolder();
// A host path ("/usr/share/...") as Wine's drive Z: names it.
std::string WinePathOfHost(const std::string& hostPath);
// Removes a folder with its content, waiting up to two seconds while a
// program that has just ended still holds it as its working folder.
void RemoveFolderTree(const std::string& path);
// A name no earlier run has used, for keys and files left by a failed run.
std::string UniqueName(const std::string& prefix);

// HKEY_LOCAL_MACHINE\Software\Zarno Tests\<unique>, deleted with its subkeys afterwards.
class ScratchKey {
 public:
  ScratchKey();
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;
  HKEY Key() const { return key_; }

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

// A string value as the registry holds it; "<missing>" when it cannot be read.
std::string RegistryText(HKEY root, const std::string& keyPath, const std::string& valueName);
bool KeyExists(HKEY root, const std::string& keyPath);

// What a saved link file holds, read back through the shell's own link object.
struct SavedLink {
  std::string target, arguments, workingFolder, description, iconFile;
  int iconIndex = -1;
};
SavedLink ReadLink(const std::string& linkFile);

}  // namespace zarno::test

namespace zarno::test {

// A copy of a real TrueType font under a name of its own in a source folder;
// what installing it adds (the file in the Fonts folder, the registry values,
// the system's font table entry) goes away with it.
class TestFont {
 public:
  TestFont();
  ~TestFont();
  TestFont(const TestFont&) = delete;
  TestFont& operator=(const TestFont&) = delete;

  std::string sourceFolder;  // with its trailing backslash
  std::string fileName;
  std::string fontName;
  std::string target;  // where installing puts it

 private:
  std::string hostFolder_;
};

}  // namespace zarno::test
