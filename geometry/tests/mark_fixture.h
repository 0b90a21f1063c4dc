// A shape element for the scratch and edge tests: its geometry doubles, style word and
// a freshly sized buffer with every point marked unwritten, built under a fixed seed
// clock so that the random placement is reproducible.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/points.h"
#include "geometry/random_source.h"
#include "geometry/shape_marks.h"

namespace tessaroxa::geometry::test_support {

inline constexpr TPoint kUnwritten{-1, -1};

// Centred at (25.4, 12.7) mm = (1440, 720) twips.
inline constexpr double kCx = 25.4, kCy = 12.7;

struct MarkGeometry {
  double w = 20, h = 10, lw = 1, sw = 0.2, amplitude = 0.5, p12 = 0, p13 = 0;
  std::array<double, kGeometryCount> Values() const {
    return {254, 0, 0, 50.8, 25.4, 0, 0, w, h, lw, sw, amplitude, p12, p13, 0, 0};
  }
};

// The geometry the golden tables of kinds 0-7 were taken with: the kinds with parameters
// of their own get values that show them, the pointed ellipse a wider box.
inline MarkGeometry KindGeometry(int kind) {
  constexpr double p12[] = {0, 0, 3, 2, 0, 0, 6, 4};
  constexpr double p13[] = {0, 0, 0, 0, 0, 0, 0, 6};
  MarkGeometry geometry;
  geometry.p12 = p12[kind];
  geometry.p13 = p13[kind];
  if (kind == ekPointedEllipse) geometry.w = 24;
  return geometry;
}

inline ElementStyle WithCount(int k, int pattern = 0) {
  return (static_cast<ElementStyle>(k) << 16) | static_cast<ElementStyle>(pattern);
}

struct MarkedShape {
  int kind;
  ElementStyle style;
  TPoints points;
  std::int64_t n;
  std::array<double, kGeometryCount> g;

  MarkedShape(int kind_, ElementStyle style_, const MarkGeometry& geometry = {})
      : kind(kind_),
        style(style_ | sfRebuild),
        points(static_cast<std::size_t>(ShapeDataSize(style, kind_)), kUnwritten),
        n(ShapePointCount(style, kind_)),
        g(geometry.Values()) {}

  bool Build(std::uint32_t first_seed = 1) {
    ScopedSeedClock clock(first_seed);
    return BuildShapeWithMarks(points, ElementGeometry(g), style, kind);
  }
  TPoint At(std::int64_t i) const { return points[static_cast<std::size_t>(n + i)]; }
};

inline TPoint Twips(double x, double y) {
  return {static_cast<std::int32_t>(MmToTwips(x)), static_cast<std::int32_t>(MmToTwips(y))};
}

}  // namespace tessaroxa::geometry::test_support
