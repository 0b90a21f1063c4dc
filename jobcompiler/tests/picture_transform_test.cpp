#include "jobcompiler/picture_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "jobcompiler/tests/picture_fixture.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::PictureFromText;
using test_support::TurnText;
using Text = std::vector<std::string>;

Text RandomText(std::mt19937& random, int width, int height, int black_percent) {
  std::uniform_int_distribution<int> percent(0, 99);
  Text rows(height, std::string(width, '.'));
  for (auto& row : rows) {
    for (auto& pixel : row) pixel = percent(random) < black_percent ? '#' : '.';
  }
  return rows;
}

// The pixels from first to last (forward) or from last down to first whose burn state
// differs from the pixel before (after) it, pixels outside counting as not burnable.
void SwitchesOf(const std::string& text, std::int32_t first, std::int32_t last, bool forward,
                std::vector<std::int32_t>& switches) {
  const auto burns = [&](std::int32_t x) {
    return x >= first && x <= last && text[static_cast<std::size_t>(x)] == '#';
  };
  switches.clear();
  for (std::int32_t i = 0; i <= last - first; ++i) {
    const std::int32_t x = forward ? first + i : last - i;
    if (burns(x) != burns(forward ? x - 1 : x + 1)) switches.push_back(x);
  }
}

template <class Row>
void SwitchesRead(const Row& row, std::int32_t first, std::int32_t last, bool forward,
                  std::vector<std::int32_t>& switches) {
  switches.clear();
  const auto add = [&](std::int32_t x) { switches.push_back(x); };
  if (forward) {
    row.ForEachSwitchForward(first, last, add);
  } else {
    row.ForEachSwitchBackward(last, first, add);
  }
}

// One row as the compile sees it, read pixel by pixel through the switches along each
// single pixel, then checked along stretches that shrink from both ends (a few of
// them), in both directions, and against the outermost pixels the row reports.
template <class Row>
std::string RowText(const Row& row, std::int32_t width) {
  std::string text;
  for (std::int32_t x = 0; x < width; ++x) {
    std::int32_t forward = 0, backward = 0;  // switches found, each counting 1 at x
    row.ForEachSwitchForward(x, x, [&](std::int32_t p) { forward += p == x ? 1 : 2; });
    row.ForEachSwitchBackward(x, x, [&](std::int32_t p) { backward += p == x ? 1 : 2; });
    if (forward > 1 || backward != forward) ADD_FAILURE() << x << ": " << forward << backward;
    text += forward == 1 ? '#' : '.';
  }
  std::vector<std::int32_t> read, expected;
  for (std::int32_t first = 0; first <= width - 1 - first; first += std::max(1, width / 4)) {
    const std::int32_t last = width - 1 - first;
    for (const bool forward : {true, false}) {
      SwitchesRead(row, first, last, forward, read);
      SwitchesOf(text, first, last, forward, expected);
      EXPECT_EQ(read, expected) << first << "-" << last << (forward ? " forward" : " backward");
    }
  }
  const std::size_t first = text.find('#');
  EXPECT_EQ(row.Leftmost(), first == std::string::npos ? -1 : static_cast<std::int32_t>(first));
  const std::size_t last = text.rfind('#');
  EXPECT_EQ(row.Rightmost(), last == std::string::npos ? -1 : static_cast<std::int32_t>(last));
  return text;
}

// The rows in the order given, each as the compile reads it (grave: black burns).
Text ReadTurned(const Text& rows, int turns, bool mirror, const std::vector<int>& order = {}) {
  const std::vector<std::string_view> views(rows.begin(), rows.end());
  const JobPicture picture = PictureFromText(views);
  return WithTurnedRows(picture, true, turns, mirror, [&](const auto& turned) {
    Text text(static_cast<std::size_t>(turned.Height()));
    for (std::int32_t i = 0; i < turned.Height(); ++i) {
      const std::int32_t row = order.empty() ? i : order[static_cast<std::size_t>(i)];
      text[static_cast<std::size_t>(row)] = RowText(turned.Row(row), turned.Width());
    }
    return text;
  });
}

TEST(PictureTransformTest, SmallPictureTurnsAsSeenOnScreen) {
  const Text rows = {"##.", "..."};
  const struct {
    int turns;
    bool mirror;
    Text expected;
  } cases[] = {
      {0, true, {".##", "..."}},  {1, false, {".#", ".#", ".."}}, {2, false, {"..", "#.", "#."}},
      {3, false, {"...", ".##"}}, {1, true, {"..", ".#", ".#"}},  // mirror first, then turn
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadTurned(rows, c.turns, c.mirror), c.expected)
        << c.turns << (c.mirror ? " mirrored" : "");
  }
}

TEST(PictureTransformTest, RandomPicturesMatchThePixelMapping) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> side(1, 140);
  for (int round = 0; round < 200; ++round) {
    const int width = side(random);
    const int height = side(random);
    // Sparse, dense and all-black or all-white areas (the whole-byte shortcuts).
    const int black_percent = std::array{0, 3, 50, 97, 100}[round % 5];
    const Text rows = RandomText(random, width, height, black_percent);
    for (int turns = 0; turns < 4; ++turns) {
      for (bool mirror : {false, true}) {
        ASSERT_EQ(ReadTurned(rows, turns, mirror), TurnText(rows, turns, mirror))
            << width << " x " << height << ", turns " << turns << (mirror ? " mirrored" : "");
      }
    }
  }
}

// 64 x 64 blocks, counted from the bottom row as the picture is stored, that are all
// white, all black or mixed: the blocks that a quarter turn skips, fills or turns.
Text BlockText(std::mt19937& random, int width, int height) {
  std::uniform_int_distribution<int> coin(0, 1);
  Text rows(height, std::string(width, '.'));
  for (int y = 0; y < height; ++y) {
    const int stored = height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const int kind = (2 * (x / 64) + stored / 64) % 3;
      const bool black = kind == 1 || (kind == 2 && coin(random) == 1);
      rows[y][x] = black ? '#' : '.';
    }
  }
  return rows;
}

// Sizes at the edges of the blocks and bands: one pixel, blocks cut short at the right
// or at the top, rows that end 4 bytes into their last word (96 columns), a band and a
// column more.
TEST(PictureTransformTest, QuarterTurnsOfBlankAndMixedBlocksAtTheSizeEdges) {
  std::mt19937 random(53);
  for (const int width : {1, 63, 64, 65, 96, 129, 513, 575}) {
    for (const int height : {1, 63, 64, 65, 96, 130}) {
      const Text rows = BlockText(random, width, height);
      for (const int turns : {1, 2}) {
        for (const bool mirror : {false, true}) {
          ASSERT_EQ(ReadTurned(rows, turns, mirror), TurnText(rows, turns, mirror))
              << width << " x " << height << ", turns " << turns << (mirror ? " mirrored" : "");
        }
      }
    }
  }
}

// The compile reads ahead and comes back; rows of several bands of a quarter turn,
// read in any order, are the same.
TEST(PictureTransformTest, BandsOfTurnedRowsReadInAnyOrder) {
  std::mt19937 random(1215);
  const int width = 2 * kBandColumns + 77;
  const Text rows = RandomText(random, width, 21, 40);
  std::vector<int> order(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  for (int turns : {1, 2}) {
    for (bool mirror : {false, true}) {
      EXPECT_EQ(ReadTurned(rows, turns, mirror, order), TurnText(rows, turns, mirror))
          << turns << (mirror ? " mirrored" : "");
    }
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
