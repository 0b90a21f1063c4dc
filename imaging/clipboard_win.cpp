/*
 * Puts bitmaps on the Windows clipboard. DeviceCopy blits a bitmap into a new bitmap: 1-bit for
 * monochrome sources, otherwise compatible with the screen. CopyBitmapToClipboard makes that copy,
 * then opens, empties, fills and closes the clipboard through a ClipboardService. SystemClipboard
 * returns one static Win32 implementation, and other services can be passed in its place.
 */
#include "imaging/clipboard_win.h"

#include "common/gdi_holders_win.h"

namespace tessaroxa::imaging {

namespace {

class Win32Clipboard final : public ClipboardService {
 public:
  bool Open(HWND owner) override { return OpenClipboard(owner) != FALSE; }
  bool Empty() override { return EmptyClipboard() != FALSE; }
  bool PlaceBitmap(HBITMAP bitmap) override {
    return SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  }
  void Close() override { CloseClipboard(); }
};

bool IsMonochrome(const BITMAP& description) {
  return description.bmPlanes == 1 && description.bmBitsPixel == 1;
}

}  // namespace

ClipboardService& SystemClipboard() {
  static Win32Clipboard clipboard;
  return clipboard;
}

HBITMAP DeviceCopy(HBITMAP bitmap) {
  BITMAP description{};
  if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP ||
      GetObjectW(bitmap, sizeof(description), &description) == 0) {
    return nullptr;
  }
  const int width = description.bmWidth, height = description.bmHeight;
  const WindowDC screen;
  // Monochrome sources stay at 1 bit; others take the screen's format.
  OwnedGdi<HBITMAP> copy(IsMonochrome(description)
                             ? CreateBitmap(width, height, 1, 1, nullptr)
                             : CreateCompatibleBitmap(screen.get(), width, height));
  bool copied = false;
  {
    const MemoryDC source(screen.get());
    const MemoryDC target(screen.get());
    if (copy && source && target) {
      const DcSelection source_in(source.get(), bitmap);
      const DcSelection target_in(target.get(), copy.get());
      copied = BitBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY) != FALSE;
    }
  }
  return copied ? copy.release() : nullptr;
}

bool CopyBitmapToClipboard(ClipboardService& clipboard, HWND owner, HBITMAP bitmap) {
  // The copy is made before the clipboard is opened, so a failed copy leaves the clipboard
  // untouched.
  OwnedGdi<HBITMAP> copy(DeviceCopy(bitmap));
  if (!copy) return false;
  if (!clipboard.Open(owner)) return false;
  const bool placed = clipboard.Empty() && clipboard.PlaceBitmap(copy.get());
  // The clipboard is closed whether or not placement succeeded. Otherwise OwnedGdi frees the copy.
  clipboard.Close();
  if (placed) copy.release();  // the clipboard owns it now
  return placed;
}

}  // namespace tessaroxa::imaging
