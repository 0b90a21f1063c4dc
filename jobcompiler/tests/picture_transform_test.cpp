#include "jobcompiler/picture_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using testing::IsBlack;
using testing::PictureFromText;
using testing::PictureToText;
using testing::RecordingSink;
using testing::TurnText;
using Text = std::vector<std::string>;

Text RandomText(std::mt19937& random, int width, int height, int black_percent) {
  std::uniform_int_distribution<int> percent(0, 99);
  Text rows(height, std::string(width, '.'));
  for (auto& row : rows) {
    for (auto& pixel : row) pixel = percent(random) < black_percent ? '#' : '.';
  }
  return rows;
}

class PictureTransformTest : public ::testing::Test {
 protected:
  bool Prepare(JobPicture& picture, int turns, bool mirror) {
    if (mirror && !MirrorPicture(picture, progress_)) return false;
    return RotatePicture(picture, turns, progress_);
  }

  RecordingSink sink_;
  std::atomic<bool> cancel_{false};
  CompileProgress progress_{sink_, cancel_};
};

TEST_F(PictureTransformTest, SmallPictureTurnsAsSeenOnScreen) {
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
    std::vector<std::string_view> views(rows.begin(), rows.end());
    JobPicture picture = PictureFromText(views);
    progress_.Begin(100);
    ASSERT_TRUE(Prepare(picture, c.turns, c.mirror));
    EXPECT_EQ(PictureToText(picture), c.expected) << c.turns << (c.mirror ? " mirrored" : "");
  }
}

TEST_F(PictureTransformTest, RandomPicturesMatchThePixelMapping) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> side(1, 140);
  for (int round = 0; round < 200; ++round) {
    const int width = side(random);
    const int height = side(random);
    // Sparse, dense and all-black or all-white areas (the whole-byte shortcuts).
    const int black_percent = std::array{0, 3, 50, 97, 100}[round % 5];
    const Text rows = RandomText(random, width, height, black_percent);
    std::vector<std::string_view> views(rows.begin(), rows.end());
    for (int turns = 0; turns < 4; ++turns) {
      for (bool mirror : {false, true}) {
        JobPicture picture = PictureFromText(views);
        progress_.Begin(1);
        ASSERT_TRUE(Prepare(picture, turns, mirror));
        ASSERT_EQ(PictureToText(picture), TurnText(rows, turns, mirror))
            << width << " x " << height << ", turns " << turns << (mirror ? " mirrored" : "");
        ASSERT_EQ(picture.Bits.size(), RowStride(picture.Width) * picture.Height);
      }
    }
  }
}

TEST_F(PictureTransformTest, CountsOneUnitPerSourceRowAndStopsWhenCancelled) {
  const Text rows(20, std::string(9, '#'));
  std::vector<std::string_view> views(rows.begin(), rows.end());
  JobPicture picture = PictureFromText(views);
  progress_.Begin(1000);
  ASSERT_TRUE(MirrorPicture(picture, progress_));
  ASSERT_TRUE(RotatePicture(picture, 1, progress_));  // 20 source rows
  ASSERT_TRUE(RotatePicture(picture, 3, progress_));  // now 9 source rows
  EXPECT_EQ(progress_.Done(), 20 + 20 + 9);

  cancel_ = true;
  EXPECT_FALSE(MirrorPicture(picture, progress_));
  EXPECT_FALSE(RotatePicture(picture, 2, progress_));
  EXPECT_TRUE(RotatePicture(picture, 0, progress_));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
