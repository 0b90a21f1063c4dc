// A shape element as the seal model keeps one, drawn through the ShapeDraw export: its
// geometry doubles, colour words, point buffer sized by DataSize, style word and region.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "geometry/shapecore.h"

namespace tessaroxa::geometry {

struct ShapeSize {
  double w = 20, h = 12, lw = 1, sw = 0.4, amplitude = 0.6, p12 = 0, p13 = 0;
};

class ShapeElement {
 public:
  // At 254 dpi (10 pixels per mm), the element box's top-left corner at (2, 2) mm.
  static constexpr double kDpi = 254;
  static constexpr double kOrigin = 2;

  ShapeElement(int kind, DWORD style, const ShapeSize& size, COLORREF ink = 0)
      : kind_(kind), style_(style | 0x80000000u) {
    geometry_ = {kDpi,   kOrigin, kOrigin, size.w,         size.h,   0,        0, size.w,
                 size.h, size.lw, size.sw, size.amplitude, size.p12, size.p13, 0, 0};
    colors_ = {0, ink, 0xFFFFFF, 0};
    const int length = DataSize(nullptr, 0, style_, kind);
    points_.assign(static_cast<std::size_t>(length > 0 ? length : 0), POINT{0, 0});
  }
  ~ShapeElement() {
    if (rgn_ != nullptr) DeleteObject(rgn_);
  }
  ShapeElement(const ShapeElement&) = delete;
  ShapeElement& operator=(const ShapeElement&) = delete;

  bool Draw(HDC dc, HBITMAP pattern = nullptr) {
    return ShapeDraw(dc, geometry_.data(), 15, points_.data(), static_cast<int>(points_.size()) - 1,
                     colors_.data(), static_cast<int>(colors_.size()) - 1, pattern, &rgn_, &style_,
                     kind_);
  }
  // Moves the element so that its box starts at (x, y) mm.
  void MoveTo(double x, double y) {
    geometry_[1] = x;
    geometry_[2] = y;
    style_ |= 0x80000000u;
  }

  int kind() const { return kind_; }
  DWORD style() const { return style_; }
  HRGN rgn() const { return rgn_; }
  std::vector<POINT>& points() { return points_; }
  std::array<double, 16>& geometry() { return geometry_; }
  std::array<COLORREF, 4>& colors() { return colors_; }
  RECT RegionBox() const {
    RECT box{};
    if (rgn_ != nullptr) GetRgnBox(rgn_, &box);
    return box;
  }

 private:
  int kind_;
  DWORD style_;
  std::array<double, 16> geometry_{};
  std::array<COLORREF, 4> colors_{};
  std::vector<POINT> points_;
  HRGN rgn_ = nullptr;
};

}  // namespace tessaroxa::geometry
