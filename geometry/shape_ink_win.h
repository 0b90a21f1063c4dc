// Private to Shapecore: what the drawing of one shape reads, gathered once per call.
#pragma once

#include <windows.h>

#include <cstdint>

#include "geometry/draw_helpers.h"
#include "geometry/element_geometry.h"
#include "geometry/element_style.h"
#include "geometry/points.h"

namespace tessaroxa::geometry {

struct ShapeInk {
  HDC dc = nullptr;
  ElementGeometry g;
  ConstPointSpan device;  // the whole buffer; device points from index 0
  ElementColors colors;
  HBITMAP pattern = nullptr;
  ElementStyle style = 0;
  int kind = 0;
  std::int64_t n = 0;  // ShapePointCount

  double PixelsPerTwip() const { return g.Value(kGeoResolution) / 1440.0; }
  // Device width of a length in millimetres.
  DWORD Width(double mm) const { return static_cast<DWORD>(DeviceLength(mm, PixelsPerTwip())); }
  std::uint32_t Color(std::size_t i) const { return i < colors.size() ? colors[i] : 0; }
  DWORD PenStyle() const { return Color(kColorPenStyle); }
  COLORREF Ink() const { return Color(kColorInk); }
  // The user dash entries after the count, when the colour words hold all of them.
  const DWORD* Dashes() const {
    return DashCount() > 0 ? reinterpret_cast<const DWORD*>(colors.data() + 4) : nullptr;
  }
  int DashCount() const {
    const std::uint32_t count = Color(kColorDashCount);
    return colors.size() >= 4 && count <= colors.size() - 4 ? static_cast<int>(count) : 0;
  }
  bool Filled() const { return (style & sfFilled) != 0; }
  bool VectorOutput() const { return (style & sfVectorOutput) != 0; }
};

// The outline of the kind from device index j as a region widened by a pen of `width`
// pixels and `end_join`, painted on the DC with the pattern. Used when texture goes out
// as vector output, where a patterned pen would not survive.
void PaintPatternOutline(const ShapeInk& ink, std::int64_t j, int kind, DWORD width,
                         DWORD end_join);

}  // namespace tessaroxa::geometry
