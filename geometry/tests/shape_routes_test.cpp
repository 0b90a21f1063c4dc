// The draw routines of shape kinds 0-11 through ShapeDraw, on 1-bit and 24-bit DIB
// sections: checked by shape, size and region box, not by anti-aliased pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "geometry/tests/section_win.h"
#include "geometry/tests/shape_kinds_win.h"

namespace tessaroxa::geometry {
namespace {

constexpr DWORD kFilled = 0x8;
constexpr DWORD kCurved = 0x2000000;

struct Variant {
  const char* name;
  DWORD style;
};

const Variant kVariants[] = {
    {"hollow", 0},
    {"filled", kFilled},
    {"edge 1", Count(12) | 1},
    {"edge 2", Count(12) | 2 | kCurved},
    {"edge 3", Count(12) | 3 | kFilled},
    {"scratches", Count(6) | kCurved},
};

struct InkReport {
  int ink = 0;
  int outside = 0;
  RECT extent{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};  // of the ink
};

// Ink on the surface, and how much of it lies outside `box` grown by two pixels: a
// rounded rectangle's region is the band from its outer edge, 0.06 mm in, whose box
// leaves out its right and bottom pixel, while its stroke reaches the element box.
InkReport InkAround(const Section& surface, RECT box, int slack = 2) {
  InflateRect(&box, slack, slack);
  InkReport report;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (!surface.Inked(x, y)) continue;
      ++report.ink;
      report.extent = {std::min(report.extent.left, static_cast<LONG>(x)),
                       std::min(report.extent.top, static_cast<LONG>(y)),
                       std::max(report.extent.right, static_cast<LONG>(x + 1)),
                       std::max(report.extent.bottom, static_cast<LONG>(y + 1))};
      if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) ++report.outside;
    }
  }
  return report;
}

// The element box in pixels (10 per mm, from 2 mm), grown by `slack` pixels.
RECT ElementBox(const ShapeSize& size, int slack) {
  RECT box{20, 20, 20 + static_cast<LONG>(size.w * 10), 20 + static_cast<LONG>(size.h * 10)};
  InflateRect(&box, slack, slack);
  return box;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(ShapeRoutesTest, EveryKindInksInsideItsOutlineRegionOnBothDepths) {
  for (int bits : {1, 24}) {
    SectionCanvas surface(bits, 300, 170);
    ASSERT_TRUE(surface.ok());
    for (const KindCase& k : kKinds) {
      for (const Variant& v : kVariants) {
        const std::string what =
            "kind " + std::to_string(k.kind) + " " + v.name + " " + std::to_string(bits) + "-bit";
        surface.Fill(0xFFFFFF);
        ShapeElement element(k.kind, v.style | k.option, k.size);
        ASSERT_TRUE(element.Draw(surface.dc())) << what;
        ASSERT_NE(element.rgn(), nullptr) << what;
        EXPECT_EQ(element.style() & 0xC0000000u, 0u) << what;
        const RECT box = element.RegionBox();
        EXPECT_TRUE(Contains(ElementBox(k.size, 2), box)) << what;
        const InkReport ink = InkAround(surface, box);
        EXPECT_GT(ink.ink, 100) << what;
        EXPECT_EQ(ink.outside, 0) << what << " region " << box.left << "," << box.top << ","
                                  << box.right << "," << box.bottom << " ink " << ink.extent.left
                                  << "," << ink.extent.top << "," << ink.extent.right << ","
                                  << ink.extent.bottom;
      }
    }
  }
}

TEST(ShapeRoutesTest, PathsAndRuleLinesInkInsideTheirRegions) {
  for (int bits : {1, 24}) {
    SectionCanvas surface(bits, 300, 170);
    for (DWORD closed_fill : {DWORD{0}, DWORD{0x20 | kFilled}, DWORD{0x40}}) {
      surface.Fill(0xFFFFFF);
      ShapeElement path(10, Count(5) | closed_fill, {});
      const POINT microns[] = {
          {4000, 4000}, {20000, 3000}, {22000, 12000}, {8000, 13000}, {5000, 8000}};
      for (int i = 0; i < 5; ++i) path.points()[static_cast<std::size_t>(5 + i)] = microns[i];
      ASSERT_TRUE(path.Draw(surface.dc())) << closed_fill;
      // A smooth path is stroked with round caps, its region widened with flat ones: the
      // open ends stand out by half the line width.
      const int caps = closed_fill == 0x40 ? 5 : 0;
      const InkReport ink = InkAround(surface, path.RegionBox(), 2 + caps);
      EXPECT_GT(ink.ink, 50) << closed_fill;
      EXPECT_EQ(ink.outside, 0) << closed_fill;
    }
    for (int layout = 0; layout < 8; ++layout) {
      surface.Fill(0xFFFFFF);
      ShapeElement rules(11, Option(layout), {20, 12, 1, 0.4, 8, 16, 0});
      ASSERT_TRUE(rules.Draw(surface.dc())) << layout;
      const InkReport ink = InkAround(surface, rules.RegionBox());
      EXPECT_GT(ink.ink, 50) << layout;
      EXPECT_EQ(ink.outside, 0) << layout;
    }
  }
}

TEST(ShapeRoutesTest, RuleLayoutFiveDrawsItsUprightsWithTheScratchWidth) {
  SectionCanvas surface(24, 300, 170);
  const auto upright_width = [&](double sw) {
    surface.Fill(0xFFFFFF);
    ShapeElement rules(11, Option(5), {20, 12, 0.5, sw, 8, 16, 0});
    EXPECT_TRUE(rules.Draw(surface.dc()));
    // The left upright stands at x = 12 mm - (8 - sw) / 2 mm; count ink across mid-height.
    int width = 0;
    for (int x = 60; x < 110; ++x) width += surface.Inked(x, 80);
    return width;
  };
  EXPECT_NEAR(upright_width(0.4), 4, 1);
  EXPECT_NEAR(upright_width(1.2), 12, 1);
}

TEST(ShapeRoutesTest, RegionBoxesOfThinRectanglesAndFilledStars) {
  SectionCanvas surface(24, 300, 170);
  // 0.15 mm tall with a 0.1 mm line: a centre line 1 pixel wide, widened to 3.
  ShapeElement thin(1, 0, {20, 0.15, 0.1, 0, 0, 0, 0});
  ASSERT_TRUE(thin.Draw(surface.dc()));
  const RECT thin_box = thin.RegionBox();
  EXPECT_GE(thin_box.bottom - thin_box.top, 3);
  EXPECT_LE(thin_box.bottom - thin_box.top, 5);

  // A filled star's region is the star itself: the box of its ten device points.
  ShapeElement star(8, kFilled, {20, 20, 0.5, 0, 0, 0, 0});
  ASSERT_TRUE(star.Draw(surface.dc()));
  const int n = (DataSize(nullptr, 0, star.style(), 8) - 2) / 2;
  RECT points_box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  for (int i = n - 10; i < n; ++i) {
    const POINT p = star.points()[static_cast<std::size_t>(i)];
    points_box = {std::min(points_box.left, p.x), std::min(points_box.top, p.y),
                  std::max(points_box.right, p.x), std::max(points_box.bottom, p.y)};
  }
  const RECT star_box = star.RegionBox();
  EXPECT_NEAR(star_box.left, points_box.left, 1);
  EXPECT_NEAR(star_box.top, points_box.top, 1);
  EXPECT_NEAR(star_box.right, points_box.right, 1);
  EXPECT_NEAR(star_box.bottom, points_box.bottom, 1);
}

TEST(ShapeRoutesTest, WithoutADeviceContextOnlyTheGeometryIsBuilt) {
  for (const KindCase& k : kKinds) {
    ShapeElement element(k.kind, Count(4) | k.option, k.size);
    EXPECT_FALSE(element.Draw(nullptr)) << k.kind;
    EXPECT_NE(element.rgn(), nullptr) << k.kind;
    EXPECT_EQ(element.style() & 0xC0000000u, 0u) << k.kind;
  }
  ShapeElement rules(11, Option(3), {20, 12, 1, 0.4, 8, 16, 0});
  const std::vector<POINT> before = rules.points();
  EXPECT_FALSE(rules.Draw(nullptr));
  EXPECT_EQ(rules.rgn(), nullptr);
  EXPECT_NE(rules.style() & 0x80000000u, 0u);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(rules.points()[i].x, before[i].x);
}

TEST(ShapeRoutesTest, SizesOfOneTenthMillimetrePassAndSmallerFail) {
  SectionCanvas surface(24, 300, 170);
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    for (const auto& [size, drawn] : {std::pair{0.1, true}, std::pair{0.09, false}}) {
      ShapeSize s{20, size, 0.05, 0, 0, kind == 9 ? 10.0 : 0.0, kind == 9 ? 200.0 : 0.0};
      ShapeElement element(kind, 0, s);
      const DWORD style_before = element.style();
      EXPECT_EQ(element.Draw(surface.dc()), drawn) << kind << " " << size;
      if (!drawn) {
        EXPECT_EQ(element.style(), style_before) << kind;
        EXPECT_EQ(element.rgn(), nullptr) << kind;
      }
    }
  }
  ShapeElement arc(9, 0, {20, 12, 1, 0, 0, 45, 45});  // no sweep: not drawn
  EXPECT_FALSE(arc.Draw(surface.dc()));
}

TEST(ShapeRoutesTest, FilledRectangleHasAHairlineUnlessBit100) {
  SectionCanvas surface(24, 300, 170);
  for (const auto& [bits, hairline] : {std::pair{DWORD{0}, true}, std::pair{DWORD{0x100}, false}}) {
    surface.Fill(0xFFFFFF);
    ShapeElement element(1, kFilled | bits, {20, 12, 2, 0, 0, 0, 0});
    ASSERT_TRUE(element.Draw(surface.dc()));
    // The outer edge lies 0.06 mm in (pixel 20 or 21), the inner edge 2 mm in (pixel 40).
    EXPECT_EQ(surface.Inked(120, 20) || surface.Inked(120, 21), hairline) << bits;
    EXPECT_FALSE(surface.Inked(120, 30)) << bits;  // the band between them stays white
    EXPECT_TRUE(surface.Inked(120, 80)) << bits;   // the inside is ink
  }
}

TEST(ShapeRoutesTest, ScratchesKeepTheCallersClipAndNeverDrawEmptySlots) {
  SectionCanvas surface(24, 300, 170);
  HRGN caller_clip = CreateRectRgn(5, 6, 250, 160);
  SelectClipRgn(surface.dc(), caller_clip);
  ShapeElement star(8, Count(5) | kFilled, {20, 12, 1, 0.5, 0, 0, 0});
  star.colors()[2] = RGB(255, 0, 0);
  ASSERT_TRUE(star.Draw(surface.dc()));
  HRGN after = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(surface.dc(), after), 1);
  EXPECT_TRUE(EqualRgn(after, caller_clip));
  DeleteObject(after);
  SelectClipRgn(surface.dc(), nullptr);
  DeleteObject(caller_clip);

  // A rectangle first built with room for scratches, then with a line too thin for them:
  // no scratch colour may show from the earlier build.
  const auto red_pixels = [&] {
    int red = 0;
    for (int y = 0; y < 170; ++y)
      for (int x = 0; x < 300; ++x) red += surface.At(x, y) == RGB(255, 0, 0);
    return red;
  };
  ShapeElement rect(1, Count(6), {20, 12, 2, 0.5, 0, 0, 0});
  rect.colors()[2] = RGB(255, 0, 0);
  surface.Fill(0xFFFFFF);
  ASSERT_TRUE(rect.Draw(surface.dc()));
  EXPECT_GT(red_pixels(), 0);
  rect.geometry()[9] = 0.05;
  rect.MoveTo(2, 2);
  surface.Fill(0xFFFFFF);
  ASSERT_TRUE(rect.Draw(surface.dc()));
  EXPECT_EQ(red_pixels(), 0);
}

TEST(ShapeRoutesTest, HollowEdgeIsAWhiteWaveOverAStrokedBorder) {
  SectionCanvas surface(24, 300, 170);
  ShapeElement element(1, kFilled | 0x200 | Count(12) | 1, {20, 12, 2, 0.4, 0.8, 0, 0});
  ASSERT_TRUE(element.Draw(surface.dc()));
  // The stroked form inks the whole border (the filled form would leave the band between
  // its hairline and its inner edge white), then the white wave is cut into it.
  EXPECT_TRUE(surface.Inked(120, 80));
  int ink_outside_wave = 0, white_in_band = 0;
  for (int x = 40; x < 200; ++x) {
    ink_outside_wave += surface.Inked(x, 21);
    for (int y = 25; y < 37; ++y) white_in_band += !surface.Inked(x, y);
  }
  EXPECT_GT(ink_outside_wave, 100);
  EXPECT_GT(white_in_band, 100);
}

TEST(ShapeRoutesTest, HoverHighlightCoversTheOutlineRegionAndGoesAwayAgain) {
  SectionCanvas surface(24, 300, 170);
  ShapeElement element(6, Count(6), {20, 12, 1, 0.4, 0.6, 6, 0});
  ASSERT_TRUE(element.Draw(surface.dc()));
  std::vector<std::uint32_t> drawn;
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 300; ++x) drawn.push_back(surface.At(x, y));
  const auto changed = [&] {
    int count = 0, outside = 0;
    for (int y = 0; y < 170; ++y) {
      for (int x = 0; x < 300; ++x) {
        if (surface.At(x, y) == drawn[static_cast<std::size_t>(y * 300 + x)]) continue;
        ++count;
        outside += !PtInRegion(element.rgn(), x, y);
      }
    }
    return std::pair{count, outside};
  };
  std::vector<POINT>& points = element.points();
  DWORD style = element.style();
  GraphicActivate(surface.dc(), element.geometry().data(), 15, points.data(),
                  static_cast<int>(points.size()) - 1, 1, element.rgn(), &style, 6, true);
  const auto [lit, lit_outside] = changed();
  EXPECT_GT(lit, 500);
  EXPECT_EQ(lit_outside, 0);
  DrawStatus(surface.dc(), element.geometry().data(), 15, points.data(),
             static_cast<int>(points.size()) - 1, style, element.rgn(), 6);
  EXPECT_EQ(changed().first, 0);  // drawn again in XOR: gone
  DrawStatus(surface.dc(), element.geometry().data(), 15, points.data(),
             static_cast<int>(points.size()) - 1, style, element.rgn(), 6);
  GraphicActivate(surface.dc(), element.geometry().data(), 15, points.data(),
                  static_cast<int>(points.size()) - 1, 0, element.rgn(), &style, 6, true);
  EXPECT_EQ(changed().first, 0);
}

}  // namespace
}  // namespace tessaroxa::geometry
