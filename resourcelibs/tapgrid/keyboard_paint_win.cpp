#include "resourcelibs/tapgrid/keyboard_paint_win.h"

#include "resourcelibs/tapgrid/key_layout.h"

namespace tessaroxa::tapgrid {
namespace {

constexpr COLORREF kPressedFace = 0xE4E4E4;
constexpr COLORREF kPressedOutline = 0xC2C2C2;
constexpr COLORREF kFrame = 0xB99D7F;
constexpr COLORREF kLampOn = 0x00F000;
constexpr COLORREF kLampOff = 0x005100;

// Copies width x height at (src_x, src_y) of the picture to (x, y) of the DC.
bool BlitPicture(HDC dc, int x, int y, int width, int height, HBITMAP picture, int src_x,
                 int src_y) {
  HDC picture_dc = CreateCompatibleDC(dc);
  if (picture_dc == nullptr) return false;
  HGDIOBJ old = SelectObject(picture_dc, picture);
  const bool copied = BitBlt(dc, x, y, width, height, picture_dc, src_x, src_y, SRCCOPY);
  SelectObject(picture_dc, old);
  DeleteDC(picture_dc);
  return copied;
}

}  // namespace

bool PaintPictureWithFrame(HDC dc, HBITMAP picture) {
  BITMAP info{};
  if (GetObjectW(picture, sizeof info, &info) == 0) return false;
  if (!BlitPicture(dc, 0, 0, info.bmWidth, info.bmHeight, picture, 0, 0)) return false;
  HPEN pen = CreatePen(PS_SOLID, 1, kFrame);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, info.bmWidth, info.bmHeight);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  return true;
}

bool PaintCapsLamp(HDC dc, bool on) {
  const RECT lamp{kCapsLamp.left, kCapsLamp.top, kCapsLamp.right, kCapsLamp.bottom};
  HBRUSH brush = CreateSolidBrush(on ? kLampOn : kLampOff);
  const bool filled = FillRect(dc, &lamp, brush) != 0;
  DeleteObject(brush);
  return filled;
}

// A rounded grey key with the key's own face, inset by 2, ANDed onto it, so the
// label stays and the face darkens.
bool PaintKeyDown(HDC dc, const RECT& key) {
  const int width = key.right - key.left;
  const int height = key.bottom - key.top;
  if (width <= 0 || height <= 0) return false;
  HDC work = CreateCompatibleDC(dc);
  HBITMAP surface = CreateCompatibleBitmap(dc, width + 2, height + 2);
  bool painted = false;
  if (work != nullptr && surface != nullptr) {
    HGDIOBJ old_surface = SelectObject(work, surface);
    const RECT all{0, 0, width + 2, height + 2};
    FillRect(work, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, kPressedOutline);
    HBRUSH brush = CreateSolidBrush(kPressedFace);
    HGDIOBJ old_pen = SelectObject(work, pen);
    HGDIOBJ old_brush = SelectObject(work, brush);
    RoundRect(work, 0, 0, width + 2, height + 2, 4, 4);
    SelectObject(work, old_brush);
    SelectObject(work, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
    BitBlt(work, 3, 3, width - 4, height - 4, dc, key.left + 2, key.top + 2, SRCAND);
    painted = BitBlt(dc, key.left - 1, key.top - 1, width + 2, height + 2, work, 0, 0, SRCCOPY);
    SelectObject(work, old_surface);
  }
  if (surface != nullptr) DeleteObject(surface);
  if (work != nullptr) DeleteDC(work);
  return painted;
}

bool PaintKeyUp(HDC dc, HBITMAP picture, const RECT& key) {
  return BlitPicture(dc, key.left - 1, key.top - 1, key.right - key.left + 2,
                     key.bottom - key.top + 2, picture, key.left - 1, key.top - 1);
}

}  // namespace tessaroxa::tapgrid
