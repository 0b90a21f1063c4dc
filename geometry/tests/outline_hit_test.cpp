// Clicks on the ink of shapes built by the shape model and scaled to the device, at
// three zooms: on the pen's band round the outline, beside it, inside and outside.
#include "geometry/outline_hit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "geometry/element_kind.h"
#include "geometry/point_layout.h"
#include "geometry/rebuild.h"
#include "geometry/shape_marks.h"

namespace tessaroxa::geometry {
namespace {

constexpr double kSealMm = 44, kShapeMm = 40, kLineMm = 1.2;
constexpr double kZoomDpis[] = {48, 96, 96 * 4.3};

// A shape of 40 mm with a 1.2 mm line centred in a seal of 44 mm, as the model builds
// and the device update scales it.
struct BuiltShape {
  std::array<double, kGeometryCount> g{};
  TPoints points;
  ElementStyle style = 0;
  int kind = 0;
  double PixelsPerMm() const { return g[kGeoResolution] / 25.4; }
  std::optional<InkOutline> Outline() const {
    return ShapeInkOutline(ElementGeometry(g), points, style, kind);
  }
  // A seal point given in millimetres from the shape's centre.
  TPointF At(double dxMm, double dyMm) const {
    return {(kSealMm / 2 + dxMm) * PixelsPerMm(), (kSealMm / 2 + dyMm) * PixelsPerMm()};
  }
};

BuiltShape Build(int kind, double dpi, ElementStyle extra = 0, double startDeg = 0,
                 double endDeg = 0) {
  BuiltShape s;
  s.kind = kind;
  s.g[kGeoResolution] = dpi;
  s.g[kGeoSealWidth] = s.g[kGeoSealHeight] = kSealMm;
  s.g[kGeoWidth] = s.g[kGeoHeight] = kShapeMm;
  s.g[kGeoLineWidth] = kLineMm;
  s.g[kGeoParam12] = startDeg;
  s.g[kGeoParam13] = endDeg;
  s.style = extra | sfRebuild | sfDeviceStale;
  s.points.resize(static_cast<std::size_t>(ShapeDataSize(s.style, kind)));
  EXPECT_TRUE(BuildShapeWithMarks(s.points, ElementGeometry(s.g), s.style, kind));
  EXPECT_TRUE(ScaleShapeToDevice(s.points, s.style, kind, dpi));
  return s;
}

bool Hits(const BuiltShape& s, TPointF p) {
  const std::optional<InkOutline> outline = s.Outline();
  return outline && InkOutlineHit(*outline, p, kPickTolerance);
}

// The middle of the line lies 19.4 mm from the centre; the line is 1.2 mm wide.
constexpr double kLineMiddleMm = (kShapeMm - kLineMm) / 2;

TEST(OutlineHitTest, AnEllipseIsPickedAllRoundItsLineAndNowhereElse) {
  for (double dpi : kZoomDpis) {
    SCOPED_TRACE(dpi);
    const BuiltShape s = Build(ekEllipse, dpi);
    // Beyond a square pen's half diagonal, the tolerance and the pixel the model may
    // round an edge by.
    const double beside =
        kLineMm / 2 * std::numbers::sqrt2 + (kPickTolerance + 2.5) / s.PixelsPerMm();
    for (int i = 0; i < 12; ++i) {
      const double a = i * std::numbers::pi / 6;
      const double c = std::cos(a), d = std::sin(a);
      // Across the line, to a pixel from each edge: the model puts the edges on pixels.
      const double edge = kLineMm / 2 - 1 / s.PixelsPerMm();
      for (double across : {-edge, 0.0, edge}) {
        const double r = kLineMiddleMm + across;
        EXPECT_TRUE(Hits(s, s.At(r * c, r * d))) << i << " " << across;
      }
      EXPECT_FALSE(Hits(s, s.At((kLineMiddleMm + beside) * c, (kLineMiddleMm + beside) * d))) << i;
      EXPECT_FALSE(Hits(s, s.At((kLineMiddleMm - beside) * c, (kLineMiddleMm - beside) * d))) << i;
    }
    // The blank inside; a filled ellipse's inside is ink.
    const BuiltShape filled = Build(ekEllipse, dpi, sfFilled);
    for (int y = -2; y <= 2; ++y)
      for (int x = -2; x <= 2; ++x) {
        EXPECT_FALSE(Hits(s, s.At(x * 6.0, y * 6.0))) << x << "," << y;
        EXPECT_TRUE(Hits(filled, s.At(x * 6.0, y * 6.0))) << x << "," << y;
      }
    EXPECT_FALSE(Hits(filled, s.At(kLineMiddleMm + beside, 0)));
  }
}

TEST(OutlineHitTest, ARectangleIsPickedOnItsSidesAndCornersOnly) {
  for (double dpi : kZoomDpis) {
    SCOPED_TRACE(dpi);
    const BuiltShape s = Build(ekRectangle, dpi);
    const double m = kLineMiddleMm;
    for (double t : {-m, -10.0, 0.0, 10.0, m}) {
      EXPECT_TRUE(Hits(s, s.At(t, -m))) << t;
      EXPECT_TRUE(Hits(s, s.At(t, m))) << t;
      EXPECT_TRUE(Hits(s, s.At(-m, t))) << t;
      EXPECT_TRUE(Hits(s, s.At(m, t))) << t;
    }
    // Where an ellipse of the same box crosses it, both are hit: at the middles of the
    // sides; the ellipse's own line inside the corners is the ellipse's alone.
    const BuiltShape ellipse = Build(ekEllipse, dpi);
    EXPECT_TRUE(Hits(ellipse, s.At(m, 0)) && Hits(s, s.At(m, 0)));
    EXPECT_TRUE(Hits(ellipse, s.At(0, -m)) && Hits(s, s.At(0, -m)));
    const double diagonal = m / std::numbers::sqrt2;
    EXPECT_TRUE(Hits(ellipse, s.At(diagonal, diagonal)));
    EXPECT_FALSE(Hits(s, s.At(diagonal, diagonal)));
    EXPECT_FALSE(Hits(s, s.At(0, 0)));
  }
}

TEST(OutlineHitTest, AFilledStarIsPickedInsideAndAnOutlinedOneOnlyOnItsLine) {
  for (double dpi : kZoomDpis) {
    SCOPED_TRACE(dpi);
    EXPECT_TRUE(Hits(Build(ekStar, dpi, sfFilled), Build(ekStar, dpi).At(0, 0)));
    const BuiltShape outlined = Build(ekStar, dpi);
    EXPECT_FALSE(Hits(outlined, outlined.At(0, 0)));
    const std::optional<InkOutline> outline = outlined.Outline();
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->points.size(), 10U);
    for (const TPointF& corner : outline->points) EXPECT_TRUE(Hits(outlined, corner));
  }
}

TEST(OutlineHitTest, AnArcIsPickedOnItsSweepAndAPieOrChordByItsClosure) {
  constexpr ElementStyle kPie = 1u << 4, kChord = 2u << 4;
  for (double dpi : kZoomDpis) {
    SCOPED_TRACE(dpi);
    // From 30 to 150 degrees, counter-clockwise: the top of the ellipse.
    const BuiltShape arc = Build(ekArc, dpi, 0, 30, 150);
    const double m = kLineMiddleMm;
    EXPECT_TRUE(Hits(arc, arc.At(0, -m)));
    EXPECT_TRUE(Hits(arc, arc.At(m * std::cos(std::numbers::pi / 6), -m / 2)));
    EXPECT_FALSE(Hits(arc, arc.At(0, m)));  // the bottom is not drawn
    EXPECT_FALSE(Hits(arc, arc.At(m, 0)));
    EXPECT_FALSE(Hits(arc, arc.At(0, 0)));
    // A pie's radii meet at the centre; a chord closes across.
    EXPECT_TRUE(Hits(Build(ekArc, dpi, kPie, 30, 150), arc.At(0, 0)));
    EXPECT_TRUE(Hits(Build(ekArc, dpi, kChord, 30, 150), arc.At(0, -m / 2)));
    EXPECT_FALSE(Hits(Build(ekArc, dpi, kChord, 30, 150), arc.At(0, -m * 0.75)));
    EXPECT_TRUE(Hits(Build(ekArc, dpi, kChord | sfFilled, 30, 150), arc.At(0, -m * 0.75)));
    // Equal rays make a whole turn, as the platform draws them.
    EXPECT_TRUE(Hits(Build(ekArc, dpi, 0, 90, 90 + 1e-9), arc.At(0, m)));
  }
}

TEST(OutlineHitTest, OtherKindsAndShortBuffersHaveNoOutlineHere) {
  for (int kind :
       std::initializer_list<int>{-1, ekPath, ekRuleLines, ekImage, ekArcText, ekPathText}) {
    EXPECT_FALSE(ShapeInkOutline(ElementGeometry(), TPoints(64), 0, kind)) << kind;
  }
  BuiltShape s = Build(ekEllipse, 96);
  s.points.resize(s.points.size() - 1);
  EXPECT_FALSE(s.Outline());
  EXPECT_FALSE(InkOutlineHit(InkOutline{}, {0, 0}, kPickTolerance));
}

}  // namespace
}  // namespace tessaroxa::geometry
