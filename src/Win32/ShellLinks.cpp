/*
 * Writes shortcut files by creating the shell's link object through COM, filling in its settings,
 * and saving it through its IPersistFile interface. It also passes change notices to the shell,
 * and ComApartment scopes COM initialisation. Held releases each interface on every way out of
 * CreateShellLink, including when Check throws.
 */
#include "Win32/ShellLinks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "System/Errors.h"
#include "Win32/SystemErrors.h"

namespace zarno::win32 {

namespace {

// Releases a COM interface when it leaves scope.
template <typename T>
struct Held {
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
  // Hands the address of p to the calls that write an interface pointer, CoCreateInstance and
  // QueryInterface.
  void** Out() { return reinterpret_cast<void**>(&p); }
};

void Check(HRESULT result, const ShellLink& link) {
  if (FAILED(result)) throw SetupError("Cannot create shortcut \"" + link.linkFile + "\". " + SystemMessage(result));
}

std::wstring Wide(const std::string& text) {
  // The first call measures the text including its terminator, so the wide string's last character
  // is the L'\0' the second call writes.
  std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), int(wide.size()));
  return wide;
}

}  // namespace

void CreateShellLink(const ShellLink& link) {
  Held<IShellLinkA> shellLink;
  Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, shellLink.Out()), link);
  shellLink.p->SetPath(link.target.c_str());
  shellLink.p->SetArguments(link.arguments.c_str());
  if (!link.workingFolder.empty()) shellLink.p->SetWorkingDirectory(link.workingFolder.c_str());
  if (!link.iconFile.empty()) shellLink.p->SetIconLocation(link.iconFile.c_str(), link.iconIndex);
  shellLink.p->SetDescription(link.description.c_str());
  Held<IPersistFile> file;
  Check(shellLink.p->QueryInterface(IID_IPersistFile, file.Out()), link);
  // IPersistFile::Save takes only wide text, so the ANSI file name is converted first.
  file.p->Save(Wide(link.linkFile).c_str(), TRUE);
}

void NotifyShell(ShellEvent event, const std::string& path) {
  const UINT flags = SHCNF_PATHA | (event == ShellEvent::UpdateFolder ? SHCNF_FLUSH : 0);
  SHChangeNotify(LONG(event), flags, path.c_str(), nullptr);
}

ComApartment::ComApartment() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}

ComApartment::~ComApartment() {
  if (initialised_) CoUninitialize();
}

}  // namespace zarno::win32
