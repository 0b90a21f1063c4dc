#include "geometry/text_align.h"

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {

namespace {

// [layout mode][character rotation][bit 0]
constexpr int kArcAlign[4][4][2] = {
    {{8, 0}, {0, 2}, {2, 10}, {10, 8}},
    {{24, 24}, {0, 2}, {26, 26}, {10, 8}},
    {{24, 24}, {0, 2}, {26, 26}, {10, 8}},
    {{24, 24}, {8, 10}, {26, 26}, {10, 8}},
};

// [character rotation][bit 4 clear and bit 0 clear, bit 4 clear and bit 0 set, bit 4 set]
constexpr int kLineAlign[4][3] = {{8, 0, 8}, {0, 2, 0}, {2, 10, 2}, {10, 8, 10}};

// [character rotation]
constexpr int kPathAlign[4] = {24, 0, 2, 10};

constexpr ElementStyle kRightToLeftColumns = 0x10;

}  // namespace

int TextAlignment(int kind, ElementStyle style) {
  const int mode = LayoutMode(style);
  const int rotation = GetStyleWordField(kFieldCharRotation, style);
  const int turned = (style & kTextTurnedFlag) != 0 ? 1 : 0;
  if (kind == ekArcText) return kArcAlign[mode][rotation][turned];
  if (kind == ekLineText) {
    const int column = (style & kRightToLeftColumns) != 0 ? 2 : turned;
    return kLineAlign[rotation][column];
  }
  return kPathAlign[rotation];
}

}  // namespace tessaroxa::geometry
