#include "engraveplugin/work_area.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessaroxa::engraveplugin {
namespace {

WorkAreaView SquareView(std::int32_t corner, std::int32_t mode, MmPoint origin = {}) {
  WorkAreaView view;
  view.Width = 408;
  view.Height = 400;
  view.Page = WorkAreaPageRect(408, 400, {400.0, 400.0}, {});
  view.PixelsPerMm = WorkAreaPixelsPerMm(view.Page, 400.0);
  view.Corner = corner;
  view.LocateMode = mode;
  view.Origin = origin;
  return view;
}

TEST(WorkAreaTest, PageIsCentredWithEvenMargins) {
  struct Case {
    std::int32_t width, height;
    MmPoint page;
    PixelRect expected;
  };
  const PixelRect old{1, 2, 3, 4};
  const Case cases[] = {
      {408, 400, {400, 400}, {8, 4, 400, 396}},    // box wider than the page: height fills
      {300, 500, {200, 100}, {4, 177, 296, 323}},  // narrower: width fills, 292 × 146
      {102, 101, {100, 100}, {5, 4, 97, 97}},      // an odd remainder shrinks the width
      {400, 8, {100, 100}, old},                   // too low to lay out
      {400, 400, {100, 0}, old},                   // a page without height
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkAreaPageRect(c.width, c.height, c.page, old), c.expected)
        << c.width << "x" << c.height;
  }
  EXPECT_DOUBLE_EQ(WorkAreaPixelsPerMm({8, 4, 400, 396}, 400.0), 0.98);
  EXPECT_DOUBLE_EQ(WorkAreaPixelsPerMm({8, 4, 400, 396}, 0.0), 1.0);
}

TEST(WorkAreaTest, MarkerSitsInTheOriginCornerPointingAwayFromIt) {
  const PixelRect page{8, 4, 400, 396};
  const struct {
    std::int32_t corner;
    PixelPoint first, tip;
  } cases[] = {{0, {12, 8}, {27, 9}},
               {1, {395, 8}, {380, 9}},
               {2, {12, 391}, {27, 390}},
               {3, {395, 391}, {380, 390}}};
  for (const auto& c : cases) {
    const auto marker = OriginMarker(page, c.corner);
    EXPECT_EQ(marker[0], c.first) << c.corner;
    EXPECT_EQ(marker[3], c.tip) << c.corner;  // the arrow along the X axis
  }
}

TEST(WorkAreaTest, OriginLinesPassThroughTheOriginFromEachCorner) {
  const MmPoint origin{100.0, 50.0};  // 98 and 49 pixels
  const struct {
    std::int32_t corner;
    std::int32_t x, y;  // where the inner edges lie
  } cases[] = {{0, 106, 53}, {1, 302, 53}, {2, 106, 347}, {3, 302, 347}};
  for (const auto& c : cases) {
    const auto [v, h] = OriginLineRects(SquareView(c.corner, 0, origin));
    const std::int32_t vx = OriginOnRight(c.corner) ? v.Right : v.Left;
    const std::int32_t hy = OriginAtBottom(c.corner) ? h.Bottom : h.Top;
    EXPECT_EQ(vx, c.x) << c.corner;
    EXPECT_EQ(hy, c.y) << c.corner;
    // The other edges lie outside the panel.
    EXPECT_TRUE(OriginOnRight(c.corner) ? v.Left < 0 : v.Right > 408) << c.corner;
    EXPECT_TRUE(v.Top < 0 && v.Bottom > 400 && h.Left < 0 && h.Right > 408) << c.corner;
  }
}

// An origin far off the page (a hand-edited settings file) saturates at the edge of
// the 32-bit pixel range rather than wrapping to the other side.
TEST(WorkAreaTest, OriginFarOffThePageSaturates) {
  using Limits = std::numeric_limits<std::int32_t>;
  const PixelPoint p = OriginPixels(SquareView(0, 0, {1e10, -1e10}));
  EXPECT_EQ(p.X, Limits::max());
  EXPECT_EQ(p.Y, Limits::min());
  EXPECT_EQ(OriginPixels(SquareView(0, 0, {100.0, 50.0})), (PixelPoint{98, 49}));
}

TEST(WorkAreaTest, ThumbnailPlacementByCornerAndReferencePoint) {
  constexpr std::int32_t tw = 41, th = 21;
  const struct {
    std::int32_t corner, mode;
    PixelPoint expected;
  } cases[] = {
      {0, 0, {9, 5}},                        // one pixel inside the page's corner
      {3, 0, {400 - tw - 1, 396 - th - 1}},  // inside, at the bottom right
      {3, 6, {399, 395}},                    // outside: right of and below the origin
      {0, 1, {9 - 21, 5 - 11}},              // centred on the origin
      {1, 8, {400 + tw - tw - 1, 5}},        // the right edge faces the origin
      {2, 4, {9, 396 + th - th - 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThumbnailTopLeft(SquareView(c.corner, c.mode), tw, th), c.expected)
        << c.corner << "/" << c.mode;
  }
  EXPECT_EQ(ThumbnailAnchor(1, tw, th), (PixelPoint{21, 11}));
  EXPECT_EQ(ThumbnailAnchor(9, tw, th), (PixelPoint{0, 0}));
}

TEST(WorkAreaTest, ADraggedThumbnailGivesBackTheOriginItWasPlacedFor) {
  for (std::int32_t corner = 0; corner < 4; ++corner) {
    for (std::int32_t mode = 0; mode < 9; ++mode) {
      const WorkAreaView view = SquareView(corner, mode, {49.0, 24.5});  // 48.02, 24.01 px
      const PixelPoint at = ThumbnailTopLeft(view, 31, 17);
      const MmPoint origin = DraggedOrigin(view, at, 31, 17);
      EXPECT_DOUBLE_EQ(origin.X, 48.0 / 0.98) << corner << "/" << mode;
      EXPECT_DOUBLE_EQ(origin.Y, 24.0 / 0.98) << corner << "/" << mode;
    }
  }
  // Moving the thumbnail right moves a right-hand origin's X down.
  const WorkAreaView right = SquareView(1, 0, {49.0, 0.0});
  const PixelPoint at = ThumbnailTopLeft(right, 31, 17);
  EXPECT_LT(DraggedOrigin(right, {at.X + 10, at.Y}, 31, 17).X, 49.0);
}

TEST(WorkAreaTest, DragCursorKeepsTheThumbnailOnThePage) {
  const WorkAreaView view = SquareView(0, 0);
  const PixelRect bounds = DragCursorBounds(view, {5, 3}, 41, 21);
  EXPECT_EQ(bounds, (PixelRect{8 + 1 + 5, 4 + 1 + 3, 400 - 41 + 5, 396 - 21 + 3}));
  // Wider than the page: that axis keeps the page's own bounds.
  EXPECT_EQ(DragCursorBounds(view, {5, 3}, 500, 21), (PixelRect{8, 8, 400, 378}));
}

TEST(WorkAreaTest, ThumbnailContinuesTheLinesThatCrossIt) {
  const ContinuedLines none{}, both{true, true}, vertical{true, false}, horizontal{false, true};
  const ContinuedLines expected[] = {none,     both, vertical,   horizontal, none,
                                     vertical, none, horizontal, none};
  for (std::int32_t mode = 0; mode < 9; ++mode) {
    EXPECT_EQ(ThumbnailContinuedLines(mode), expected[mode]) << mode;
  }
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
