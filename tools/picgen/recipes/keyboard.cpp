// The on-screen keyboard picture: one face per key of the key table, drawn where the
// table puts it, with its label, and the Caps Lock lamp dark.

#include "resourcelibs/tapgrid/key_layout.h"
#include "tools/picgen/picture.h"
#include "tools/picgen/recipes/bitmap_font.h"

namespace tessaroxa::picgen {

Picture MakeKeyboard() {
  using namespace tapgrid;
  constexpr Rgba kBackground{206, 214, 224, 255};
  constexpr Rgba kFace{250, 250, 250, 255};
  constexpr Rgba kEdge{150, 160, 172, 255};
  constexpr Rgba kLabel{30, 36, 48, 255};
  constexpr Rgba kLampOff{0, 0x51, 0, 255};
  Canvas canvas(kPictureWidth, kPictureHeight);
  canvas.FillRect(0, 0, kPictureWidth, kPictureHeight, kBackground);
  const KeyBounds keys = StandardKeyBounds();
  for (int key = 0; key < kKeyCount; ++key) {
    const KeyRect& r = keys[key];
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    FillClipped(canvas, r.left, r.top, width, height, kFace);
    FrameRect(canvas, r.left, r.top, width, height, kEdge);
    const std::string_view label = kKeyLabels[key];
    DrawText(canvas, r.left + (width - TextWidth(label)) / 2, r.top + (height - kGlyphHeight) / 2,
             label, kLabel);
  }
  FillClipped(canvas, kCapsLamp.left, kCapsLamp.top, kCapsLamp.right - kCapsLamp.left,
              kCapsLamp.bottom - kCapsLamp.top, kLampOff);
  return Picture{canvas, HotSpot{}};
}

}  // namespace tessaroxa::picgen
