#include "designer/zoom_plan.h"

#include <gtest/gtest.h>

namespace tessaroxa::designer {
namespace {

// A view of 800 x 600 page pixels scrolled to (100, 50), over an A4 page at 100 %
// with 4 pixels to the millimetre (840 x 1188 pixels).
ZoomRequest Request(int value, int flags = kZoomShowInBox, int zoom = 100) {
  ZoomRequest request;
  request.value = value;
  request.flags = flags;
  request.zoom = zoom;
  request.view = {100, 50, 900, 650};
  request.pageWidthMm = 210;
  request.pageHeightMm = 297;
  request.pixelsPerMm = 4.0 * zoom / 100;
  return request;
}

ZoomRequest WithSelection(ZoomRequest request, ZoomRect selection) {
  request.selectedCount = 1;
  request.selection = selection;
  return request;
}

ZoomRequest WithMouse(ZoomRequest request, ZoomPoint mouse) {
  request.mouse = mouse;
  return request;
}

TEST(ZoomPlanTest, TheViewCommandsAskForTheirValues) {
  const struct {
    int tag, zoom, value;
  } cases[] = {
      {0, 300, kZoomFitWidth},
      {1, 300, kZoomFitHeight},
      {2, 300, kZoomFitSelection},
      {3, 100, 150},
      {3, 980, 1000},
      {3, 1000, 1000},
      {4, 430, 100},
      {5, 100, 50},
      {5, 60, 25},
      {5, 25, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.tag << " at " << c.zoom);
    EXPECT_EQ(ZoomCommandValue(c.tag, c.zoom), c.value);
  }
  EXPECT_EQ(ZoomCommandValue(6, 100), std::nullopt);
  EXPECT_EQ(ZoomCommandValue(-1, 100), std::nullopt);
}

TEST(ZoomPlanTest, EachRequestGivesItsZoomAndScroll) {
  constexpr int kCentre = kZoomScrollToCentre;
  const struct {
    const char* what;
    ZoomRequest request;
    ZoomPlan plan;
  } cases[] = {
      // About the view's centre (500, 350): c = 1 - 150 / 100.
      {"zoom in about the centre", Request(150), {150, {-250, -175}}},
      {"zoom out about the centre", Request(50), {50, {250, 175}}},
      {"zoom in at 980", Request(1000, kZoomShowInBox, 980), {1000, {-10, -7}}},
      {"zoom out at 60", Request(25, kZoomShowInBox, 60), {25, {291, 204}}},
      {"the same zoom stays put", Request(100), {100, {0, 0}}},
      // About the mouse only with bit 0 and a known position.
      {"about the mouse", WithMouse(Request(200, 3), {300, 120}), {200, {-300, -120}}},
      {"mouse without bit 0", WithMouse(Request(200), {300, 120}), {200, {-500, -350}}},
      {"bit 0 without a mouse", Request(200, 3), {200, {-500, -350}}},
      // 800 / 840 and 600 / 1188 of the current zoom; the box then centres the page.
      {"page width", Request(kZoomFitWidth), {95, {kCentre, kCentre}}},
      {"page height", Request(kZoomFitHeight), {50, {kCentre, kCentre}}},
      {"page width at 200", Request(kZoomFitWidth, kZoomShowInBox, 200), {95, {kCentre, kCentre}}},
      // A selection of 200 x 100 at (400, 300): the view's width holds it at 400 %, its
      // centre (500, 350) goes to (2000, 1400) and comes back to the view's centre.
      {"selection", WithSelection(Request(0), {400, 300, 600, 400}), {400, {-1500, -1050}}},
      // 4 % away: the zoom stays and only the selection is centred.
      {"selection almost filling the view",
       WithSelection(Request(0), {138, 62, 906, 638}),
       {100, {-22, 0}}},
      {"selection 6 % away", WithSelection(Request(0), {124, 68, 876, 632}), {106, {-30, -21}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ZoomPlan> plan = PlanZoom(c.request);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->zoom, c.plan.zoom);
    EXPECT_EQ(plan->scroll, c.plan.scroll);
  }
}

TEST(ZoomPlanTest, ValuesOutsideTheRangeAndSelectionFitsWithoutASelectionAreRefused) {
  const struct {
    const char* what;
    ZoomRequest request;
  } cases[] = {
      {"3", Request(3)},
      {"24", Request(24)},
      {"1001", Request(1001)},
      {"-50", Request(-50)},
      {"selection fit without a selection", Request(0)},
      {"an empty selection", WithSelection(Request(0), {400, 300, 400, 380})},
      {"a page of zoom 0", Request(100, kZoomShowInBox, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlanZoom(c.request), std::nullopt);
  }
  EXPECT_TRUE(PlanZoom(Request(25)).has_value());
  EXPECT_TRUE(PlanZoom(Request(1000)).has_value());
}

// A page narrower or lower than a pixel (its size comes from the file) gives nothing to
// divide by: the zoom stays and the page is only centred.
TEST(ZoomPlanTest, APageUnderOnePixelKeepsTheZoom) {
  for (const int value : {kZoomFitWidth, kZoomFitHeight}) {
    for (const double mm : {0.0, 0.05, -5.0}) {
      SCOPED_TRACE(testing::Message() << "fit " << value << " of " << mm << " mm");
      ZoomRequest request = Request(value, kZoomShowInBox, 300);
      request.pageWidthMm = request.pageHeightMm = mm;
      const std::optional<ZoomPlan> plan = PlanZoom(request);
      ASSERT_TRUE(plan.has_value());
      EXPECT_EQ(plan->zoom, 300);
      EXPECT_EQ(plan->scroll, (ZoomPoint{kZoomScrollToCentre, kZoomScrollToCentre}));
    }
  }
}

// Fits far outside what the page can show stay inside the range every zoom command
// keeps, so the rulers and the zoom box agree with the page.
TEST(ZoomPlanTest, FitsStayInsideTheZoomRange) {
  ZoomRequest tiny = Request(kZoomFitWidth);
  tiny.pageWidthMm = 1;  // 4 pixels in a view of 800
  EXPECT_EQ(PlanZoom(tiny)->zoom, kZoomMax);
  ZoomRequest huge = Request(kZoomFitHeight);
  huge.pageHeightMm = 10000;
  EXPECT_EQ(PlanZoom(huge)->zoom, kZoomMin);
  EXPECT_EQ(PlanZoom(WithSelection(Request(0), {400, 300, 402, 301}))->zoom, kZoomMax);
}

}  // namespace
}  // namespace tessaroxa::designer
