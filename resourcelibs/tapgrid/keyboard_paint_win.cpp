/*
 * Paints the keyboard with GDI. The picture is drawn with a frame, and the Caps lamp is filled. A
 * pressed key is drawn as a grey rounded key that keeps its label, and a released key is repainted
 * from the picture. Key-down and key-up cover the same one-pixel ring around the key, so a key-up
 * fully undoes a key-down.
 */
#include "resourcelibs/tapgrid/keyboard_paint_win.h"

#include "common/gdi_holders_win.h"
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
  // A memory DC compatible with the target holds the picture while BitBlt copies from it. Creating
  // the DC can fail, and then nothing is drawn.
  const MemoryDC picture_dc(dc);
  if (!picture_dc) return false;
  const DcSelection picture_in(picture_dc.get(), picture);
  return BitBlt(dc, x, y, width, height, picture_dc.get(), src_x, src_y, SRCCOPY);
}

}  // namespace

bool PaintPictureWithFrame(HDC dc, HBITMAP picture) {
  BITMAP info{};
  if (GetObjectW(picture, sizeof info, &info) == 0) return false;
  if (!BlitPicture(dc, 0, 0, info.bmWidth, info.bmHeight, picture, 0, 0)) return false;
  const ScopedPen frame(dc, PS_SOLID, 1, kFrame);
  // The hollow brush makes Rectangle draw only the outline. Rectangle leaves out the right and
  // bottom edges, so the frame lies on the picture's outermost pixels.
  const ScopedBrush hollow(dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  Rectangle(dc, 0, 0, info.bmWidth, info.bmHeight);
  return true;
}

bool PaintCapsLamp(HDC dc, bool on) {
  const RECT lamp{kCapsLamp.left, kCapsLamp.top, kCapsLamp.right, kCapsLamp.bottom};
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(on ? kLampOn : kLampOff));
  return FillRect(dc, &lamp, brush.get()) != 0;
}

// A rounded grey key with the key's own face, inset by 2, ANDed onto it, so the
// label stays and the face darkens.
bool PaintKeyDown(HDC dc, const RECT& key) {
  const int width = key.right - key.left;
  const int height = key.bottom - key.top;
  if (width <= 0 || height <= 0) return false;
  const MemoryDC memory(dc);
  // The surface is 2 pixels wider and taller than the key, so the outline covers the one-pixel
  // ring around the key. A 36 x 37 key gets a 38 x 39 surface.
  const OwnedGdi<HBITMAP> surface(CreateCompatibleBitmap(dc, width + 2, height + 2));
  if (!memory || !surface) return false;
  const DcSelection surface_in(memory.get(), surface.get());
  HDC work = memory.get();
  const RECT all{0, 0, width + 2, height + 2};
  FillRect(work, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  {
    const PenAndBrush key_face(work, 1, kPressedOutline, kPressedFace);
    RoundRect(work, 0, 0, width + 2, height + 2, 4, 4);
  }
  // The key's face, inset by 2, is read from the screen before anything is written back there. It
  // lands at (3, 3) because the surface starts at key.left - 1. ANDing it with the light grey
  // keeps the dark label and darkens the face.
  BitBlt(work, 3, 3, width - 4, height - 4, dc, key.left + 2, key.top + 2, SRCAND);
  // The result is drawn at key.left - 1, key.top - 1, covering the same ring that PaintKeyUp
  // restores.
  return BitBlt(dc, key.left - 1, key.top - 1, width + 2, height + 2, work, 0, 0, SRCCOPY) != 0;
}

bool PaintKeyUp(HDC dc, HBITMAP picture, const RECT& key) {
  // Copies the key plus its one-pixel ring from the same position in the picture, erasing what
  // PaintKeyDown drew.
  return BlitPicture(dc, key.left - 1, key.top - 1, key.right - key.left + 2,
                     key.bottom - key.top + 2, picture, key.left - 1, key.top - 1);
}

}  // namespace tessaroxa::tapgrid
