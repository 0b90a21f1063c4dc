#include "geometry/point_layout.h"

#include <array>

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {

namespace {

// Model points of each shape kind before its scratches, plain and with an edge pattern
// (which adds the band line of the outline). Kinds 10 and 12 count their points
// otherwise; kinds 8 and 11 have no edge form.
constexpr std::array<int, 13> kPlainBase = {6, 6, 12, 21, 9, 12, 18, 15, 10, 12, 0, 8, 2};
constexpr std::array<int, 10> kEdgeBase = {8, 8, 15, 29, 12, 16, 24, 20, 0, 16};

bool HasEdgeForm(int kind) { return kind != ekStar && kind != ekRuleLines; }

}  // namespace

int ShapePointCount(ElementStyle style, int kind) {
  const int k = ScratchCount(style);
  if (!IsShapeKind(kind)) return k;
  if (EdgePattern(style) == 0 || !HasEdgeForm(kind)) {
    if (kind == ekPath) return 5 * k;  // the path points are the model, plus their scratches
    return kPlainBase[static_cast<std::size_t>(kind)] + 4 * k;
  }
  if (kind == ekPath || kind == ekImage) return 4 * k + 4;
  return kEdgeBase[static_cast<std::size_t>(kind)] + 3 * k + 4;
}

std::int64_t ShapeDataSize(ElementStyle style, int kind) {
  return 2 * static_cast<std::int64_t>(ShapePointCount(style, kind)) + 2;
}

std::int64_t TextDataSize(std::int64_t char_count, std::int64_t extra, ElementStyle style) {
  return 17 * char_count + 8 + 8 * static_cast<std::int64_t>(ScratchCount(style)) + extra;
}

}  // namespace tessaroxa::geometry
