// Ruler bands, ticks, labels and marker.
#include "ctlpaint/ruler.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace tessaroxa::ctlpaint;

// Band colours the background probes below expect.
constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kDark = Rgb(74, 122, 201);
constexpr std::uint32_t kLight = Rgb(144, 185, 229);
constexpr std::uint32_t kPink = Rgb(255, 128, 144);
// What ColorAt returns where no fill covers the point.
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// A 200-long, 24-high horizontal ruler with margins at 50 and 150, ticks over the whole length and
// 4-pixel insets; only zoom and scale vary.
RulerArgs Horizontal(int zoom, double px_per_mm) {
  RulerArgs args;
  args.width = 200;
  args.height = 24;
  args.margin_a = 50;
  args.margin_b = 150;
  args.tick_start = 0;
  args.tick_end = 200;
  args.top_inset = 4;
  args.bottom_inset = 4;
  args.zoom = zoom;
  args.px_per_mm = px_per_mm;
  return args;
}

int CountKind(const std::vector<RulerTick>& ticks, TickKind kind) {
  int n = 0;
  for (const RulerTick& t : ticks) n += t.kind == kind ? 1 : 0;
  return n;
}

TEST(RulerTicksTest, ByZoom) {
  struct Case {
    int zoom;
    double px;
    std::size_t ticks;
    int labelled;
    int medium;
    bool labels;
  };
  // At 3.78 px per mm tick 52 sits at 196.56 and tick 53 would pass 200, so 53 ticks; labels at 0,
  // 10 up to 50, mediums at 5 up to 45. At 50% ticks step 9.45 px, giving 22 with the even ones
  // labelled.
  const Case cases[] = {
      {100, 3.78, 53, 6, 5, true},    // 1-mm ticks, every tenth labelled
      {50, 1.89, 22, 11, 0, true},    // 5-mm ticks, even ones labelled
      {40, 1.512, 27, 14, 0, false},  // 5-mm ticks, no label text
  };
  for (const Case& c : cases) {
    const std::vector<RulerTick> ticks = RulerTicks(Horizontal(c.zoom, c.px));
    EXPECT_EQ(ticks.size(), c.ticks) << c.zoom;
    EXPECT_EQ(CountKind(ticks, TickKind::kLabelled), c.labelled) << c.zoom;
    EXPECT_EQ(CountKind(ticks, TickKind::kMedium), c.medium) << c.zoom;
    EXPECT_EQ(RulerShowsLabels(c.zoom), c.labels) << c.zoom;
  }
}

TEST(RulerTicksTest, FineTickShapes) {
  const std::vector<RulerTick> ticks = RulerTicks(Horizontal(100, 3.78));
  // Tick 1 lands at 3.78 rounded to 4, tick 5 at 18.9 to 19 and tick 10 at 37.8 to 38; the third
  // value counts the tenths, 1 at tick 10.
  EXPECT_EQ(ticks[0], (RulerTick{0, TickKind::kLabelled, 0, 17, 23}));
  EXPECT_EQ(ticks[1], (RulerTick{4, TickKind::kShort, 0, 17, 20}));
  EXPECT_EQ(ticks[5], (RulerTick{19, TickKind::kMedium, 0, 12, 20}));
  EXPECT_EQ(ticks[10], (RulerTick{38, TickKind::kLabelled, 1, 17, 23}));
  EXPECT_EQ(RulerLabelTop(Horizontal(100, 3.78)), 4);
}

TEST(RulerTicksTest, CoarseTickShapes) {
  const std::vector<RulerTick> ticks = RulerTicks(Horizontal(50, 1.89));
  EXPECT_EQ(ticks[1], (RulerTick{9, TickKind::kShort, 0, 7, 17}));
  // On the 5-mm ruler tick 2 at 18.9 becomes 19 and tick 20 at 189 carries 10, so that value still
  // counts centimetres.
  EXPECT_EQ(ticks[2], (RulerTick{19, TickKind::kLabelled, 1, 21, 23}));
  EXPECT_EQ(ticks[20], (RulerTick{189, TickKind::kLabelled, 10, 21, 23}));
  EXPECT_EQ(RulerLabelTop(Horizontal(50, 1.89)), 5);
}

TEST(RulerTicksTest, HalvesGoToEven) {
  RulerArgs args = Horizontal(100, 3.5);
  args.tick_start = 10;
  const std::vector<RulerTick> ticks = RulerTicks(args);
  // Starting at 10 with 3.5 px steps, 13.5 goes up to 14 but 20.5 goes down to 20.
  const int expected[] = {10, 14, 17, 20, 24, 28, 31, 34};  // 3.5, 10.5, 17.5, 24.5 to even
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ticks[k].pos, expected[k]) << k;
}

TEST(RulerTicksTest, StopsAtTheTickEndOrTheRuler) {
  RulerArgs args = Horizontal(100, 3.78);
  args.tick_end = 40;
  // Tick end 40 keeps tick 10 at 38 and drops tick 11 at 41.58; a 20-wide ruler ends at tick 5,
  // 18.9 rounded to 19, whatever the tick end.
  EXPECT_EQ(RulerTicks(args).back().pos, 38);
  args.tick_end = 5000;
  args.width = 20;
  EXPECT_EQ(RulerTicks(args).back().pos, 19);
}

TEST(RulerTicksTest, NothingForUnusableScales) {
  for (double px : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(RulerTicks(Horizontal(100, px)).empty()) << px;
  }
  // Zoom 1 gives no ticks even with a usable scale.
  EXPECT_TRUE(RulerTicks(Horizontal(1, 3.78)).empty());
  // A vanishing scale ends at the tick cap instead of looping.
  EXPECT_EQ(RulerTicks(Horizontal(100, 1e-12)).size(), static_cast<std::size_t>(kMaxRulerTicks));
}

TEST(RulerLabelTest, ColourByPageRange) {
  const RulerArgs args = Horizontal(100, 3.78);
  // Labels between the margins, 150 included, are blue; 30 and 151 lie outside and stay white.
  EXPECT_EQ(RulerLabelColor(args, 30), kWhite);
  EXPECT_EQ(RulerLabelColor(args, 60), Rgb(0, 64, 255));
  EXPECT_EQ(RulerLabelColor(args, 150), Rgb(0, 64, 255));
  EXPECT_EQ(RulerLabelColor(args, 151), kWhite);
  // 100 - 7 gives 93 here.
  EXPECT_EQ(RulerLabelLeft(100, 7, 2), 93);
}

// Later fills paint over earlier ones, so the last fill covering the point gives its colour.
std::uint32_t ColorAt(const std::vector<ColoredRect>& fills, int x, int y) {
  std::uint32_t color = kNone;
  for (const ColoredRect& f : fills) {
    if (x >= f.rect.left && x < f.rect.right && y >= f.rect.top && y < f.rect.bottom) {
      color = f.color;
    }
  }
  return color;
}

TEST(RulerBackgroundTest, BandsOfBothRulers) {
  RulerArgs args = Horizontal(100, 3.78);
  args.width = 300;
  args.tick_start = 20;
  args.margin_b = 250;
  args.tick_end = 280;
  args.size_start = 100;
  args.size_end = 120;
  struct Probe {
    int along;
    int across;
    std::uint32_t color;
  };
  // Along the ruler: light before tick_start 20 and past tick_end 280, dark from there to the
  // margins 50 and 250, white page between, pink over the size range 100 to 120; across, rows 2
  // and 22 lie in the 4-pixel insets and stay light.
  const Probe probes[] = {{10, 12, kLight}, {30, 12, kDark},  {60, 12, kWhite},
                          {110, 12, kPink}, {260, 12, kDark}, {290, 12, kLight},
                          {60, 2, kLight},  {60, 22, kLight}, {60, 0, kNone}};
  const std::vector<ColoredRect> horizontal = RulerBackground(args);
  for (const Probe& p : probes) {
    const std::uint32_t expected = p.color == kNone ? kWhite : p.color;  // top edge line
    EXPECT_EQ(ColorAt(horizontal, p.along, p.across), expected) << p.along << "," << p.across;
  }
  // Column 0 at mid-height is white, not the light band that probe 10 finds.
  EXPECT_EQ(ColorAt(horizontal, 0, 12), kWhite);

  args.type = RulerType::kVertical;
  // The same 300-long ruler now runs downwards, so each probe is read with along and across
  // exchanged.
  std::swap(args.width, args.height);
  const std::vector<ColoredRect> vertical = RulerBackground(args);
  for (const Probe& p : probes) {
    // The row-0 probe covers the horizontal ruler's top line, which the vertical one lacks.
    if (p.across == 0) continue;
    EXPECT_EQ(ColorAt(vertical, p.across, p.along), p.color) << p.along << "," << p.across;
  }
  EXPECT_EQ(ColorAt(vertical, 0, 60), kWhite);  // its left edge
  EXPECT_EQ(ColorAt(vertical, 12, 0), kLight);  // no top edge line
}

TEST(RulerMarkerTest, PointsDownOrRight) {
  // At position 50 the horizontal triangle has its base from 41 to 59 at y 5 and its tip at y 14;
  // the vertical one is the same shape across x.
  EXPECT_EQ(RulerMarker(RulerType::kHorizontal, 24, 4, 4, 50),
            (std::vector<IntPoint>{{50, 14}, {41, 5}, {59, 5}}));
  EXPECT_EQ(RulerMarker(RulerType::kVertical, 24, 4, 4, 50),
            (std::vector<IntPoint>{{5, 40}, {5, 60}, {15, 50}}));
}

}  // namespace
