#include "ctlpaint/drag_handles.h"

#include <array>

namespace tessaroxa::ctlpaint {

namespace {

// The sides a drag moves, as multipliers of dx and dy: +1 with the mouse, -1
// against it (the mirrored side of a symmetric grip), 0 left alone.
struct SideFactors {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

constexpr SideFactors kMove{1, 1, 1, 1};

SideFactors FactorsOf(int kind) {
  switch (kind) {
    case 0:
      return {1, 1, 0, 0};
    case 1:
      return {0, 1, 0, 0};
    case 2:
      return {0, 1, 1, 0};
    case 3:
      return {0, 0, 1, 0};
    case 4:
      return {0, 0, 1, 1};
    case 5:
      return {0, 0, 0, 1};
    case 6:
      return {1, 0, 0, 1};
    case 7:
      return {1, 0, 0, 0};
    case 12:
      return {1, 1, -1, -1};
    case 13:
    case 20:
    case 21:
      return {0, 1, 0, -1};
    case 14:
      return {-1, 1, 1, -1};
    case 15:
    case 22:
      return {-1, 0, 1, 0};
    case 16:
      return {-1, -1, 1, 1};
    case 17:
    case 23:
    case 24:
      return {0, -1, 0, 1};
    case 18:
      return {1, -1, -1, 1};
    case 19:
    case 25:
      return {1, 0, -1, 0};
    default:
      return kMove;  // 8-11, 26 and above, and anything below 0
  }
}

}  // namespace

Rect DragHandleMoved(const Rect& rect, int kind, int dx, int dy, bool& flipped) {
  const SideFactors f = FactorsOf(kind);
  Rect moved{rect.left + f.left * dx, rect.top + f.top * dy, rect.right + f.right * dx,
             rect.bottom + f.bottom * dy};
  flipped = OrderRect(moved);
  return moved;
}

std::uint32_t DragHandleColor(int kind, int scheme) {
  const bool hovered = scheme != 0;
  if (kind >= 0 && kind <= 7) return hovered ? Rgb(16, 16, 255) : Rgb(255, 16, 16);
  if (kind >= 8 && kind <= 11) return hovered ? Rgb(0, 96, 96) : Rgb(96, 96, 0);
  if (kind >= 12 && kind <= 19) return hovered ? Rgb(160, 128, 16) : Rgb(112, 0, 192);
  if (kind >= 20 && kind <= 25) return hovered ? Rgb(32, 64, 128) : Rgb(128, 64, 32);
  return hovered ? Rgb(255, 16, 255) : Rgb(16, 255, 16);
}

int DragHandleCursor(int kind) {
  // NE-SW -6, vertical -7, NW-SE -8, horizontal -9, the move cursor 7 and the
  // path-point cursor 20.
  static constexpr std::array<int, 8> kSides{-8, -7, -6, -9, -8, -7, -6, -9};
  static constexpr std::array<int, 6> kMiddles{-7, -7, -9, -7, -7, -9};
  if (kind >= 0 && kind <= 7) return kSides[static_cast<std::size_t>(kind)];
  if (kind >= 8 && kind <= 11) return 7;
  if (kind >= 12 && kind <= 19) return kSides[static_cast<std::size_t>(kind - 12)];
  if (kind >= 20 && kind <= 25) return kMiddles[static_cast<std::size_t>(kind - 20)];
  if (kind == kLastDragHandleKind) return 7;
  return 20;
}

bool PointInGripEllipse(int width, int height, int x, int y) {
  if (width <= 0 || height <= 0) return false;
  // ((2x - w) / w)^2 + ((2y - h) / h)^2 <= 1, multiplied out; long double holds
  // the products of any int arguments exactly enough.
  const long double w = width;
  const long double h = height;
  const long double ex = 2.0L * x - w;
  const long double ey = 2.0L * y - h;
  return ex * ex * h * h + ey * ey * w * w <= w * w * h * h;
}

}  // namespace tessaroxa::ctlpaint
