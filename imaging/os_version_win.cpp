#include "imaging/pixvane.h"

namespace {

using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

extern "C" int WINAPI GetWin32MajorVersion() {
  // GetVersionExW reports what the program's manifest declares it supports, not
  // what runs; ntdll's RtlGetVersion reports the real version.
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    auto get_version = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (get_version && get_version(&info) == 0) return static_cast<int>(info.dwMajorVersion);
  }
  return static_cast<int>(LOBYTE(LOWORD(GetVersion())));
}
