// Copies an area of a window to the clipboard with a short flash as feedback.
#include "ctlpaint/paintvane.h"

namespace {

constexpr DWORD kFlashMs = 200;

}  // namespace

extern "C" BOOL WINAPI QuickShotWindowRect(HWND wnd, int l, int t, int r, int b) {
  if (wnd == nullptr || r <= l || b <= t) return FALSE;
  RECT area{l, t, r, b};
  RedrawWindow(wnd, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(wnd);
  if (dc == nullptr) return FALSE;
  HBITMAP shot = CreateCompatibleBitmap(dc, r - l, b - t);
  HDC memory = CreateCompatibleDC(dc);
  bool copied = false;
  if (shot != nullptr && memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, shot);
    copied = BitBlt(memory, 0, 0, r - l, b - t, dc, l, t, SRCCOPY) != 0;
    SelectObject(memory, old);
  }
  if (memory != nullptr) DeleteDC(memory);
  if (copied) {
    InvertRect(dc, &area);
    GdiFlush();
    Sleep(kFlashMs);
  }
  ReleaseDC(wnd, dc);
  bool placed = false;
  if (copied && OpenClipboard(wnd)) {
    EmptyClipboard();
    // The clipboard owns the bitmap once it is placed.
    placed = SetClipboardData(CF_BITMAP, shot) != nullptr;
    CloseClipboard();
  }
  if (!placed && shot != nullptr) DeleteObject(shot);
  RedrawWindow(wnd, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return placed;
}
