// Copies an area of a window to the clipboard with a short flash as feedback.
#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"

namespace {

constexpr DWORD kFlashMs = 200;

}  // namespace

extern "C" BOOL WINAPI QuickShotWindowRect(HWND wnd, int l, int t, int r, int b) {
  if (wnd == nullptr || r <= l || b <= t) return FALSE;
  RECT area{l, t, r, b};
  RedrawWindow(wnd, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  tessaroxa::OwnedGdi<HBITMAP> shot;
  bool copied = false;
  {
    const tessaroxa::WindowDC dc(wnd);
    if (!dc) return FALSE;
    shot.reset(CreateCompatibleBitmap(dc.get(), r - l, b - t));
    {
      const tessaroxa::MemoryDC memory(dc.get());
      if (shot && memory) {
        const tessaroxa::DcSelection shot_in(memory.get(), shot.get());
        copied = BitBlt(memory.get(), 0, 0, r - l, b - t, dc.get(), l, t, SRCCOPY) != 0;
      }
    }
    if (copied) {
      InvertRect(dc.get(), &area);
      GdiFlush();
      Sleep(kFlashMs);
    }
  }
  bool placed = false;
  if (copied && OpenClipboard(wnd)) {
    EmptyClipboard();
    // The clipboard owns the bitmap once it is placed.
    placed = SetClipboardData(CF_BITMAP, shot.get()) != nullptr;
    if (placed) shot.release();
    CloseClipboard();
  }
  RedrawWindow(wnd, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return placed;
}
