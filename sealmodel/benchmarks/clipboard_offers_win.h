// A large bitmap another program puts on the clipboard, and the platform's own fetch of
// it, for the timing programs that set a paste's memory against that fetch. The timing
// program starts itself again as the other program (`offer`) and as the reference
// (`reference`), each a process of its own, so that each one's memory is its own.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>

#include "common/module_names_win.h"

namespace tessaroxa::sealmodel {

inline constexpr int kOfferedBitmapPixels = 30000;
inline constexpr int kOfferedBitmaps = 2;
inline constexpr DWORD kOfferProcessBoundMs = 300000;

struct WorkingSetMiB {
  double peak = 0, now = 0;
};

inline WorkingSetMiB WorkingSetOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  return {static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20),
          static_cast<double>(counters.WorkingSetSize) / (1 << 20)};
}

// Runs this program again with the arguments and waits, bounded; its exit code, or -1.
inline int RunThisProgramWith(const std::wstring& arguments) {
  std::wstring command = L"\"" + ModuleFileName(nullptr) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, kOfferProcessBoundMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  else
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// The other program's copy: a new 1-bit bitmap, the clipboard closed again at once.
inline int OfferBitmapOnClipboard(int pixels) {
  HBITMAP bitmap = CreateBitmap(pixels, pixels, 1, 1, nullptr);
  if (bitmap == nullptr || !OpenClipboard(nullptr)) return 1;
  EmptyClipboard();
  const bool placed = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  CloseClipboard();
  return placed ? 0 : 1;
}

// A new bitmap put there by another process (this program started as `offer`).
inline bool OfferFromAnotherProcess(int pixels) {
  return RunThisProgramWith(L"offer " + std::to_wstring(pixels)) == 0;
}

inline void PrintWorkingSet(const char* who, const char* step, const WorkingSetMiB& start,
                            const WorkingSetMiB& now, const char* outcome) {
  std::printf("  %-9s %-26s peak %6.0f MiB, working set %6.0f MiB (%+5.0f since the start); %s\n",
              who, step, now.peak, now.now, now.now - start.now, outcome);
  std::fflush(stdout);
}

// The platform's own fetch of each bitmap, as any small program makes it: the
// clipboard opened, CF_BITMAP asked for and its size read, the clipboard closed.
inline int FetchOfferedBitmaps(int pixels) {
  const WorkingSetMiB start = WorkingSetOf(GetCurrentProcess());
  for (int offer = 1; offer <= kOfferedBitmaps; ++offer) {
    if (!OfferFromAnotherProcess(pixels)) return 1;
    LONG width = 0;
    if (OpenClipboard(nullptr)) {
      BITMAP bitmap{};
      if (GetObjectW(GetClipboardData(CF_BITMAP), sizeof bitmap, &bitmap) != 0)
        width = bitmap.bmWidth;
      CloseClipboard();
    }
    const std::string step = "bitmap " + std::to_string(offer) + " fetched";
    PrintWorkingSet("reference", step.c_str(), start, WorkingSetOf(GetCurrentProcess()),
                    width == pixels ? "its size read" : "NOT FETCHED");
  }
  return 0;
}

}  // namespace tessaroxa::sealmodel
