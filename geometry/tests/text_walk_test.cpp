#include "geometry/text_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/text_angle.h"

namespace tessaroxa::geometry {
namespace {

std::vector<WalkGlyph> Glyphs(std::initializer_list<std::int64_t> advances) {
  std::vector<WalkGlyph> glyphs;
  for (std::int64_t a : advances) glyphs.push_back({a, false, {}, 0});
  return glyphs;
}

TEST(TextAngleTest, MoveAngles) {
  struct Case {
    double dx, dy;
    int rotation;
    std::int32_t angle;
  } cases[] = {
      {1, 0, 0, 0},    {-1, 0, 0, 1800},    {0, 1, 0, 2700},   {0, -1, 0, 900},
      {0, 0, 0, 900},  {1, -1, 0, 450},     {1, 1, 0, -450},   {1, 0, 1, 900},
      {0, 1, 3, 5400}, {1e-11, 5, 0, 2700}, {-1, -1, 2, 3150},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveAngle(c.dx, c.dy, c.rotation), c.angle) << c.dx << "," << c.dy;
  }
}

TEST(TextAngleTest, SnapsWithinTwoTenthsOfFortyFiveDegrees) {
  const std::int32_t cases[][2] = {{899, 900},   {897, 897},   {898, 898}, {901, 900}, {902, 902},
                                   {451, 450},   {449, 450},   {448, 448}, {-1, 0},    {-899, -900},
                                   {-902, -902}, {3601, 3600}, {0, 0},     {1, 0},     {2, 2}};
  for (const auto& c : cases) EXPECT_EQ(SnapGlyphAngle(c[0]), c[1]) << c[0];
}

TEST(TextWalkTest, CharacterSpacingGoesToPositiveAdvancesAndKeepsThemPositive) {
  WalkOptions options;
  options.char_spacing = 5;
  EXPECT_EQ(SpaceAdvances(1000, Glyphs({10, 0, 20}), options).advance,
            (std::vector<std::int64_t>{15, 0, 25}));
  options.char_spacing = -50;
  EXPECT_EQ(SpaceAdvances(1000, Glyphs({10, 0, 20}), options).advance,
            (std::vector<std::int64_t>{1, 0, 1}));
}

TEST(TextWalkTest, FittingSpreadsTheSlackOverTheGapsWithoutDrift) {
  WalkOptions options;
  options.fitted = true;
  // Slack 10 over 3 gaps: 3.33 cumulative -> 3, 7, 10.
  const SpacedAdvances spaced = SpaceAdvances(50, Glyphs({10, 10, 10, 10}), options);
  EXPECT_EQ(spaced.advance, (std::vector<std::int64_t>{13, 14, 13, 10}));
  // A text longer than its path shrinks its gaps, never below 1.
  EXPECT_EQ(SpaceAdvances(10, Glyphs({10, 10, 10}), options).advance,
            (std::vector<std::int64_t>{1, 1, 10}));
  // One glyph has no gap to spread over.
  EXPECT_EQ(SpaceAdvances(500, Glyphs({10}), options).advance, (std::vector<std::int64_t>{10}));
}

TEST(TextWalkTest, WordSpacingWidensBlanksAndMarksTheWideOnesForSteps) {
  WalkOptions options;
  options.fitted = true;
  options.word_spacing = 20;
  std::vector<WalkGlyph> glyphs = Glyphs({40, 16, 40, 16, 40});
  glyphs[1].gap = glyphs[3].gap = true;
  // Fitting leaves no slack, so each blank takes the word spacing alone.
  const SpacedAdvances spaced = SpaceAdvances(200, glyphs, options);
  EXPECT_EQ(spaced.advance, (std::vector<std::int64_t>{52, 48, 52, 48, 40}));
  EXPECT_EQ(spaced.stepped, (std::vector<bool>{false, true, false, true, false}));

  // Natural spacing: the rest of the path goes to the blanks.
  options.fitted = false;
  options.word_spacing = 0;
  const SpacedAdvances natural = SpaceAdvances(154, glyphs, options);
  EXPECT_EQ(natural.advance, (std::vector<std::int64_t>{40, 17, 40, 17, 40}));
  EXPECT_EQ(natural.stepped, (std::vector<bool>{false, false, false, false, false}));

  // No blanks: nothing to divide by, nothing changes.
  const SpacedAdvances none = SpaceAdvances(1000, Glyphs({40, 40}), options);
  EXPECT_EQ(none.advance, (std::vector<std::int64_t>{40, 40}));
}

TEST(TextWalkTest, SteppedBlanksKeepOnePieceAndWalkTheRest) {
  SpacedAdvances spaced{{64, 25, 64, 9}, {false, true, false, true}};
  const std::vector<WalkMove> moves = SplitSteppedBlanks(spaced);
  // q = 64 / 8 + 2 = 10; a stepped blank of 9 stays whole.
  const std::vector<std::pair<std::int64_t, int>> expected = {{64, 0}, {10, 1}, {10, -1},
                                                              {5, -1}, {64, 2}, {9, 3}};
  ASSERT_EQ(moves.size(), expected.size());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].length, expected[i].first) << i;
    EXPECT_EQ(moves[i].glyph, expected[i].second) << i;
  }
  SpacedAdvances all{{7}, {true}};
  EXPECT_EQ(SplitSteppedBlanks(all).size(), 4u);  // q = 2: 2 + 2 + 2 + 1
  // Blanks of any width cost a bounded number of moves, and keep their length.
  SpacedAdvances huge{{std::int64_t{1} << 40, std::int64_t{1} << 40}, {true, true}};
  const std::vector<WalkMove> bounded = SplitSteppedBlanks(huge);
  EXPECT_LE(bounded.size(), 2u * 2u + 65536u);  // a piece and a rest per blank besides
  std::int64_t total = 0;
  for (const WalkMove& m : bounded) total += m.length;
  EXPECT_EQ(total, std::int64_t{1} << 41);
}

TEST(TextWalkTest, FittedTextEndsAtThePathEndInBothVariants) {
  const std::vector<TPointF> path = {{100, 500}, {1100, 500}};
  const std::vector<WalkGlyph> glyphs = Glyphs({120, 100, 130, 150});  // 500: half the path
  for (bool curved : {false, true}) {
    WalkOptions options;
    options.fitted = true;
    options.curved = curved;
    const std::vector<PlacedGlyph> placed = WalkPath(path, glyphs, options);
    ASSERT_EQ(placed.size(), 4u) << curved;
    EXPECT_EQ(placed[0].anchor, (TPoint{100, 500}));
    EXPECT_EQ(placed[3].anchor.x + glyphs[3].advance, 1100) << curved;
    for (const PlacedGlyph& g : placed) EXPECT_EQ(g.angle, 0);
  }
}

TEST(TextWalkTest, NaturalTextStopsWhereThePathEnds) {
  const std::vector<TPointF> path = {{0, 0}, {0, 250}};
  const std::vector<WalkGlyph> glyphs = Glyphs({100, 100, 240, 100});
  WalkOptions options;
  options.curved = false;
  // Straight: a glyph must fit three quarters of itself on its segment.
  std::vector<PlacedGlyph> placed = WalkPath(path, glyphs, options);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].anchor, (TPoint{0, 100}));
  EXPECT_EQ(placed[1].angle, 2700);  // down the page
  // Curved: a glyph that starts on the path is placed, and the path is then used up.
  options.curved = true;
  placed = WalkPath(path, glyphs, options);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[2].anchor, (TPoint{0, 200}));
  EXPECT_EQ(placed[2].angle, 2700);
}

TEST(TextWalkTest, DegeneratePathsPlaceNothing) {
  WalkOptions options;
  options.fitted = true;
  for (bool curved : {false, true}) {
    options.curved = curved;
    EXPECT_TRUE(WalkPath({}, Glyphs({10, 10}), options).empty());
    const std::vector<TPointF> point = {{5, 5}, {5, 5}, {5, 5}};
    EXPECT_TRUE(WalkPath(point, Glyphs({10, 10}), options).empty()) << curved;
    const std::vector<TPointF> line = {{0, 0}, {100, 0}};
    EXPECT_TRUE(WalkPath(line, {}, options).empty());
  }
}

TEST(TextWalkTest, StraightWalkTurnsAtCornersCurvedWalkCutsThem) {
  // An L: 200 right, then 200 down.
  const std::vector<TPointF> path = {{0, 0}, {200, 0}, {200, 200}};
  WalkOptions options;
  options.curved = false;
  std::vector<PlacedGlyph> placed = WalkPath(path, Glyphs({180, 100, 100}), options);
  ASSERT_EQ(placed.size(), 3u);
  // 100 does not fit the 20 left: the second glyph starts the down stroke.
  EXPECT_EQ(placed[1].anchor, (TPoint{200, 0}));
  EXPECT_EQ(placed[1].angle, 2700);
  EXPECT_EQ(placed[2].anchor, (TPoint{200, 100}));

  options.curved = true;
  placed = WalkPath(path, Glyphs({150, 100, 100}), options);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[1].anchor, (TPoint{150, 0}));
  EXPECT_EQ(placed[1].angle, -450);  // from (150, 0) to (200, 50)
  EXPECT_EQ(placed[2].anchor, (TPoint{200, 50}));
  EXPECT_EQ(placed[2].angle, 2700);
}

TEST(TextWalkTest, OffsetsAndRotationMoveAndTurnEachGlyph) {
  const std::vector<TPointF> path = {{0, 0}, {1000, 0}};
  std::vector<WalkGlyph> glyphs = Glyphs({100, 100});
  glyphs[1].offset = {7, -3};
  glyphs[1].angle_offset = 899;
  WalkOptions options;
  options.rotation = 1;
  const std::vector<PlacedGlyph> placed = WalkPath(path, glyphs, options);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].angle, 900);
  EXPECT_EQ(placed[1].anchor, (TPoint{107, -3}));
  EXPECT_EQ(placed[1].angle, 1800);  // 900 + 899 snaps
}

TEST(TextWalkTest, AWideBlankWalksAroundACornerInSteps) {
  // Natural spacing gives the blank the rest of the 2000-twip path less 700: 1100 wide.
  // Walked whole, it would jump past the corner and leave the next glyph at the start of
  // the down stroke; walked in steps, it follows the path around the corner.
  const std::vector<TPointF> path = {{0, 0}, {1000, 0}, {1000, 1000}};
  std::vector<WalkGlyph> glyphs = Glyphs({100, 20, 100});
  glyphs[1].gap = true;
  WalkOptions options;
  options.curved = false;
  options.word_spacing = -700;
  const std::vector<PlacedGlyph> placed = WalkPath(path, glyphs, options);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[1].anchor, (TPoint{100, 0}));
  EXPECT_EQ(placed[2].anchor.x, 1000);
  EXPECT_GT(placed[2].anchor.y, 150);
  EXPECT_LE(placed[2].anchor.y, 200);
}

}  // namespace
}  // namespace tessaroxa::geometry
