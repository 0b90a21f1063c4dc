#include "imaging/clipboard_win.h"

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
  HDC screen = GetDC(nullptr);
  HBITMAP copy = IsMonochrome(description) ? CreateBitmap(width, height, 1, 1, nullptr)
                                           : CreateCompatibleBitmap(screen, width, height);
  HDC source = CreateCompatibleDC(screen);
  HDC target = CreateCompatibleDC(screen);
  bool copied = false;
  if (copy != nullptr && source != nullptr && target != nullptr) {
    HGDIOBJ old_source = SelectObject(source, bitmap);
    HGDIOBJ old_target = SelectObject(target, copy);
    copied = BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
    SelectObject(target, old_target);
    SelectObject(source, old_source);
  }
  if (source != nullptr) DeleteDC(source);
  if (target != nullptr) DeleteDC(target);
  ReleaseDC(nullptr, screen);
  if (!copied && copy != nullptr) {
    DeleteObject(copy);
    copy = nullptr;
  }
  return copy;
}

bool CopyBitmapToClipboard(ClipboardService& clipboard, HWND owner, HBITMAP bitmap) {
  HBITMAP copy = DeviceCopy(bitmap);
  if (copy == nullptr) return false;
  if (!clipboard.Open(owner)) {
    DeleteObject(copy);
    return false;
  }
  const bool placed = clipboard.Empty() && clipboard.PlaceBitmap(copy);
  clipboard.Close();
  if (!placed) DeleteObject(copy);
  return placed;
}

}  // namespace tessaroxa::imaging
