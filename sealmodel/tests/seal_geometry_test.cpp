#include "sealmodel/seal_geometry.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr double kPpm = 10.0;  // pixels per mm in these cases

// A content box in seal pixels from millimetres.
PixelRect BoxMm(double left, double top, double right, double bottom) {
  return {static_cast<std::int32_t>(left * kPpm), static_cast<std::int32_t>(top * kPpm),
          static_cast<std::int32_t>(right * kPpm), static_cast<std::int32_t>(bottom * kPpm)};
}

TEST(SealFitTest, Thresholds) {
  const SealBoxMm seal{100, 50, 40, 30};
  struct Case {
    const char* name;
    PixelRect box;
    bool fits;
  } const cases[] = {
      {"already fitted", BoxMm(1, 1, 39, 29), false},
      {"off centre by 0.5 mm", BoxMm(1.5, 1, 39.5, 29), false},
      {"off centre by 0.6 mm", BoxMm(1.6, 1, 39.6, 29), true},
      {"vertically off centre by 0.6 mm", BoxMm(1, 1.6, 39, 29.6), true},
      {"one mm narrower", BoxMm(1.5, 1, 38.5, 29), false},
      {"1.2 mm narrower", BoxMm(1.6, 1, 38.4, 29), true},
      {"one mm wider", BoxMm(0.5, 1, 39.5, 29), false},  // still larger than the content
      {"content as wide as the seal", BoxMm(0, 1, 40, 29), true},
      {"one mm lower", BoxMm(1, 1.5, 39, 28.5), false},
      {"content as high as the seal", BoxMm(1, 0, 39, 30), true},
      {"far too small content", BoxMm(15, 10, 25, 20), true},
      {"empty box", PixelRect{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitSealToBox(seal, c.box, kPpm).has_value(), c.fits) << c.name;
}

TEST(SealFitTest, KeepsTheCentreAndCentresTheContent) {
  const SealBoxMm seal{100, 50, 40, 30};
  const auto fit = FitSealToBox(seal, BoxMm(4, 2, 24, 12), kPpm);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->box, (SealBoxMm{109, 59, 22, 12}));
  EXPECT_DOUBLE_EQ(fit->shiftX, 20 - 14);  // content centre 14 mm from the left edge
  EXPECT_DOUBLE_EQ(fit->shiftY, 15 - 7);
  // A path placed from the corner: its content lands 11 mm and 6 mm into the new box.
  EXPECT_DOUBLE_EQ(fit->pathShiftX, 11 - 14);
  EXPECT_DOUBLE_EQ(fit->pathShiftY, 6 - 7);
  // Fitting the fitted seal to the same content, moved with it, changes nothing.
  const PixelRect moved = BoxMm(4 + fit->shiftX - (fit->box.left - seal.left),
                                2 + fit->shiftY - (fit->box.top - seal.top),
                                24 + fit->shiftX - (fit->box.left - seal.left),
                                12 + fit->shiftY - (fit->box.top - seal.top));
  EXPECT_FALSE(FitSealToBox(fit->box, moved, kPpm));
}

TEST(SealGeometryTest, ElementsKeepTheirPlaceWhenAGripResizes) {
  // Elements sit at an offset from the seal's centre, paths from its top-left corner.
  // A grip's drag gives the seal an edge as the page shows it: a corner grip also puts
  // the edges it did not drag on whole pixels, which must not move the elements.
  const SealBoxMm before{10, 10, 40, 30};
  const SealBoxMm offPixel{10.13, 9.94, 40, 30};
  struct Case {
    const char* name;
    SealBoxMm before, after;
    double dx, dy, pathDx, pathDy;
  } const cases[] = {
      {"right edge out", before, {10, 10, 50, 30}, -5, 0, 0, 0},
      {"left edge out", before, {0, 10, 50, 30}, 5, 0, 10, 0},
      {"bottom edge in", before, {10, 10, 40, 20}, 0, 5, 0, 0},
      {"top edge in", before, {10, 20, 40, 20}, 0, -5, 0, -10},
      {"top-left corner", before, {6, 8, 44, 32}, 2, 1, 4, 2},
      {"bottom-right corner, left and top snapped",
       offPixel,
       {10, 10, 38, 29},
       1.13,
       0.44,
       0.13,
       -0.06},
      {"nothing but a snap", offPixel, {10, 10, 40, 30}, 0.13, -0.06, 0.13, -0.06},
  };
  for (const Case& c : cases) {
    const ElementShift shift = ShiftForNewBounds(c.before, c.after);
    EXPECT_NEAR(shift.dx, c.dx, 1e-9) << c.name;
    EXPECT_NEAR(shift.dy, c.dy, 1e-9) << c.name;
    EXPECT_NEAR(shift.pathDx, c.pathDx, 1e-9) << c.name;
    EXPECT_NEAR(shift.pathDy, c.pathDy, 1e-9) << c.name;
  }
}

TEST(SealGeometryTest, PixelBoundsRoundEachValue) {
  EXPECT_EQ(SealPixelBounds({10.25, 3, 44, 44}, 96 / 25.4),
            (PixelRect{39, 11, 39 + 166, 11 + 166}));
}

TEST(SealGeometryTest, NegativeColoursByKind) {
  using geometry::ekArcText;
  using geometry::ekEllipse;
  using geometry::ekStar;
  constexpr std::uint32_t kRed = 0x0000E6, kWhite = 0xFFFFFF, kBlue = 0xFF0000;
  struct Case {
    const char* name;
    int kind;
    bool filled;
    double line;
    InkAndFill in, out;
  } const cases[] = {
      {"outline ellipse", ekEllipse, false, 1.2, {kRed, kBlue}, {0, kWhite}},
      {"filled ellipse", ekEllipse, true, 1.2, {kRed, kBlue}, {0, 0}},
      {"filled star", ekStar, true, 0.1, {kRed, kBlue}, {0, kWhite}},
      {"outlined star", ekStar, false, 0.5, {kRed, kBlue}, {0, kWhite}},
      {"hairline star", ekStar, false, 0.1, {kRed, kBlue}, {0, 0}},
      {"text", ekArcText, true, 0, {kRed, kBlue}, {0, kWhite}},
      {"white ink stays", ekEllipse, false, 1.2, {kWhite, kBlue}, {kWhite, 0}},
      {"white fill stays", ekEllipse, true, 1.2, {kRed, kWhite}, {0, kWhite}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NegativeColors(c.kind, c.filled, c.line, c.in), c.out) << c.name;
}

}  // namespace
}  // namespace tessaroxa::sealmodel
