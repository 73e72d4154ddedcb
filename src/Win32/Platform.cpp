/*
 * Detects the platform at run time. The NT family comes from the version information, Vista or
 * later from an export that kernel32 first gained there, and administrator membership from the
 * groups in the thread or process token. StartupPlatform caches the three answers in a
 * function-local static on its first call.
 */
#include "Win32/Platform.h"

#include <windows.h>

namespace zarno::win32 {

namespace {

// The group list is read into a fixed buffer; a longer list means "no".
constexpr DWORD kGroupBufferSize = 1024;

HANDLE OpenQueryToken() {
  HANDLE token = nullptr;
  // An impersonating thread's token takes precedence; TRUE opens it with the process's own rights.
  if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return token;
  // Only "no token" falls back to the process token; any other failure gives no token and so a
  // "no" answer.
  if (GetLastError() != ERROR_NO_TOKEN) return nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return token;
  return nullptr;
}

bool HasAdministratorsGroup(const TOKEN_GROUPS& groups) {
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                0, 0, &administrators))
    return false;
  bool found = false;
  // Stops at the first matching group.
  for (DWORD i = 0; i < groups.GroupCount && !found; ++i) found = EqualSid(groups.Groups[i].Sid, administrators);
  FreeSid(administrators);
  return found;
}

}  // namespace

bool DetectIsNT() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool DetectIsVista() {
  HMODULE kernel = GetModuleHandleA("kernel32");
  return kernel && GetProcAddress(kernel, "GetLocaleInfoEx");
}

bool DetectIsAdmin() {
  // On Windows 95 and 98 every user is treated as an administrator.
  if (!DetectIsNT()) return true;
  HANDLE token = OpenQueryToken();
  if (!token) return false;
  // alignas lets these bytes be read as a TOKEN_GROUPS structure.
  alignas(TOKEN_GROUPS) BYTE buffer[kGroupBufferSize];
  DWORD size = 0;
  const bool read = GetTokenInformation(token, TokenGroups, buffer, sizeof buffer, &size);
  CloseHandle(token);
  return read && HasAdministratorsGroup(*reinterpret_cast<const TOKEN_GROUPS*>(buffer));
}

// The major number is the low byte of the low word of GetVersion's result.
uint32_t MajorVersion() { return LOBYTE(LOWORD(GetVersion())); }

const PlatformFlags& StartupPlatform() {
  // Initialised once, thread-safely, on the first call.
  static const PlatformFlags flags{DetectIsNT(), DetectIsVista(), DetectIsAdmin()};
  return flags;
}

}  // namespace zarno::win32
