// ShapeDraw as an importer calls it: the visibility test and the picture route.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "geometry/element_style.h"
#include "geometry/shapecore.h"
#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

constexpr int kImage = 12;

// A picture element of 1 x 1 mm centred on a 2 x 2 mm seal at 254 dpi (10 pixels a
// millimetre): its box is (5, 5)-(15, 15) on the device, and its 4 x 3 picture is red
// with one magenta pixel at (1, 1).
class PictureElement {
 public:
  explicit PictureElement(DWORD style = sfRebuild, double origin = 0.0)
      : geometry_{254, origin, origin, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        style_(style),
        picture_(24, 4, 3) {
    picture_.Fill(kRed);
    picture_.Set(1, 1, kMagenta);
    points_.resize(static_cast<std::size_t>(DataSize(nullptr, 0, style, kImage)));
  }
  ~PictureElement() {
    if (rgn_ != nullptr) DeleteObject(rgn_);
  }

  bool Draw(HDC dc, HBITMAP picture) {
    return ShapeDraw(dc, geometry_.data(), static_cast<int>(geometry_.size()) - 1, points_.data(),
                     static_cast<int>(points_.size()) - 1, colors_.data(),
                     static_cast<int>(colors_.size()) - 1, picture, &rgn_, &style_, kImage);
  }
  bool Draw(HDC dc) { return Draw(dc, picture_.bitmap()); }

  RECT RegionBox() const {
    RECT box{};
    if (rgn_ != nullptr) GetRgnBox(rgn_, &box);
    return box;
  }

  std::array<double, 16> geometry_;
  std::vector<POINT> points_;
  std::array<COLORREF, 3> colors_{kMagenta, 0, 0xFFFFFF};
  DWORD style_;
  HRGN rgn_ = nullptr;
  Section picture_;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ShapecoreShapeDrawTest, PictureOnScreenAtTheBoxCorner) {
  struct Case {
    const char* name;
    DWORD style;
    int clip_right;  // the DC's clip: (0, 0)-(clip_right, 32)
    int expect_red;
    COLORREF at_magenta;  // the canvas at the picture's magenta pixel
  };
  const Case cases[] = {
      {"opaque", sfRebuild, 32, 11, kMagenta},
      {"transparent", sfRebuild | sfTransparent, 32, 11, kWhite},
      // Only the columns 5 and 6 lie inside the clip.
      {"clipped", sfRebuild, 7, 5, kMagenta},
  };
  for (const auto& c : cases) {
    SectionCanvas canvas(32, 32, 32);
    ASSERT_TRUE(canvas.ok());
    IntersectClipRect(canvas.dc(), 0, 0, c.clip_right, 32);
    PictureElement element(c.style);
    ASSERT_TRUE(element.Draw(canvas.dc())) << c.name;
    EXPECT_TRUE(SameRect(element.RegionBox(), RECT{5, 5, 15, 15})) << c.name;
    EXPECT_EQ(element.style_ & (sfRebuild | sfDeviceStale), 0u) << c.name;
    int red = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) red += canvas.At(x, y) == kRed;
    EXPECT_EQ(red, c.expect_red) << c.name;
    EXPECT_EQ(canvas.At(6, 6), c.at_magenta) << c.name;
    EXPECT_EQ(canvas.At(5, 5), kRed) << c.name;
    const int drawn = c.clip_right < 9 ? c.clip_right - 5 : 4;
    EXPECT_EQ(canvas.CountNot(kWhite), drawn * 3 - (c.at_magenta == kWhite)) << c.name;
  }
}

TEST(ShapecoreShapeDrawTest, PictureInPrintModeIsDrawnWhole) {
  SectionCanvas canvas(32, 32, 32);
  ASSERT_TRUE(canvas.ok());
  PictureElement element(sfRebuild | sfPrintMode);
  ASSERT_TRUE(element.Draw(canvas.dc()));
  EXPECT_EQ(canvas.At(5, 5), kRed);
  EXPECT_EQ(canvas.At(8, 7), kRed);
  EXPECT_EQ(canvas.At(9, 7), kWhite);
  EXPECT_EQ(canvas.At(8, 8), kWhite);
  EXPECT_EQ(canvas.CountNot(kWhite), 12);
}

TEST(ShapecoreShapeDrawTest, OutsideTheClipNothingIsDoneUnlessTheGeometryIsPending) {
  SectionCanvas canvas(32, 32, 32);
  ASSERT_TRUE(canvas.ok());
  // Built once at the seal origin (100, 100) mm, far outside the 32-pixel canvas.
  PictureElement element(sfRebuild, 100.0);
  ASSERT_TRUE(element.Draw(canvas.dc()));
  EXPECT_TRUE(SameRect(element.RegionBox(), RECT{1005, 1005, 1015, 1015}));
  EXPECT_EQ(canvas.CountNot(kWhite), 0);

  // Nothing pending: not drawn, and true.
  const std::vector<POINT> points = element.points_;
  element.style_ |= 0x100;  // a request the drawing would answer
  ASSERT_TRUE(element.Draw(canvas.dc()));
  EXPECT_EQ(element.style_ & 0x100, 0x100u);
  EXPECT_EQ(canvas.CountNot(kWhite), 0);

  // Moved back inside but not marked: the picture goes to the box it has, outside.
  element.geometry_[1] = element.geometry_[2] = 0.0;
  ASSERT_TRUE(element.Draw(canvas.dc()));
  EXPECT_EQ(canvas.CountNot(kWhite), 0);
  // Marked for a rebuild it is drawn at its new place.
  element.style_ |= sfRebuild;
  ASSERT_TRUE(element.Draw(canvas.dc()));
  EXPECT_EQ(canvas.At(5, 5), kRed);
  EXPECT_NE(element.points_[0].x, points[0].x);
}

TEST(ShapecoreShapeDrawTest, PictureRouteRefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::size_t index;
    double value;
    bool picture;
    bool short_buffer;
  };
  const Case cases[] = {
      {"no picture", 0, 254, false, false},      {"seal 0.1 mm wide", 3, 0.1, true, false},
      {"seal 0.1 mm high", 4, 0.1, true, false}, {"10 dpi", 0, 10, true, false},
      {"buffer too short", 0, 254, true, true},
  };
  for (const auto& c : cases) {
    SectionCanvas canvas(32, 32, 32);
    PictureElement element(sfRebuild | sfPrintMode);
    element.geometry_[c.index] = c.value;
    if (c.short_buffer) element.points_.pop_back();
    const std::vector<POINT> before = element.points_;
    EXPECT_FALSE(element.Draw(canvas.dc(), c.picture ? element.picture_.bitmap() : nullptr))
        << c.name;
    EXPECT_EQ(element.style_, sfRebuild | sfPrintMode) << c.name;
    EXPECT_EQ(element.rgn_, nullptr) << c.name;
    EXPECT_EQ(canvas.CountNot(kWhite), 0) << c.name;
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(element.points_[i].x, before[i].x) << c.name;
      EXPECT_EQ(element.points_[i].y, before[i].y) << c.name;
    }
  }
}

TEST(ShapecoreShapeDrawTest, WithoutADcTheBoxAndRegionAreStillBuilt) {
  PictureElement element(sfRebuild | sfPrintMode | 0x100);
  EXPECT_FALSE(element.Draw(nullptr));
  EXPECT_TRUE(SameRect(element.RegionBox(), RECT{5, 5, 15, 15}));
  EXPECT_EQ(element.style_ & 0x100, 0x100u);  // kept for a call that draws
  SectionCanvas canvas(32, 32, 32);
  EXPECT_TRUE(element.Draw(canvas.dc()));
  EXPECT_EQ(element.style_ & 0x100, 0u);
}

TEST(ShapecoreShapeDrawTest, ANewResolutionReplacesTheRegion) {
  SectionCanvas canvas(32, 32, 32);
  PictureElement element;
  ASSERT_TRUE(element.Draw(canvas.dc()));
  element.geometry_[0] = 127;
  element.style_ |= sfRebuild;
  ASSERT_TRUE(element.Draw(canvas.dc()));
  // 28 and 85 twips at 127 dpi: 2.47 and 7.496 pixels.
  EXPECT_TRUE(SameRect(element.RegionBox(), RECT{2, 2, 7, 7}));
}

TEST(ShapecoreShapeDrawTest, RefusesWithoutAStyleWord) {
  PictureElement element;
  EXPECT_FALSE(ShapeDraw(nullptr, element.geometry_.data(), 15, element.points_.data(),
                         static_cast<int>(element.points_.size()) - 1, nullptr, -1,
                         element.picture_.bitmap(), nullptr, nullptr, kImage));
}

}  // namespace
}  // namespace tessaroxa::geometry
