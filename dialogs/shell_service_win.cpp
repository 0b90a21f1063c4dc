/*
 * Keeps one process-wide function pointer for the shell's open operation, starting at a
 * ShellExecuteW wrapper; ShellOpen calls whatever SetShellOpenService installed last.
 */
#include "dialogs/shell_service_win.h"

#include <shellapi.h>

namespace tessaroxa::dialogs {
namespace {

HINSTANCE RealShellOpen(HWND owner, const wchar_t* fileOrAddress) {
  return ShellExecuteW(owner, nullptr, fileOrAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

ShellOpenFn gShellOpen = RealShellOpen;

}  // namespace

ShellOpenFn SetShellOpenService(ShellOpenFn open) {
  const ShellOpenFn previous = gShellOpen;
  // Null falls back to the real call, so gShellOpen is never null when ShellOpen calls it.
  gShellOpen = open ? open : RealShellOpen;
  return previous;
}

HINSTANCE ShellOpen(HWND owner, const wchar_t* fileOrAddress) {
  return gShellOpen(owner, fileOrAddress);
}

}  // namespace tessaroxa::dialogs
