/*
 * Checks EncodeSpeed, which returns a code string, or nothing when it refuses, and writes gear,
 * slow mode and sometimes a new speed back into the job. Most tests are tables of worked cases.
 * They cover the exact code for each board model, speed and style, the speeds where the gear
 * changes, cutting and swapped axes, slow mode on boards 5 and 6, the wrapping of very slow
 * delays, the optional corner part, and refusals that leave the job as it was.
 */
#include "jobcompiler/speed_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaroxa::jobcompiler {
namespace {

// Sets only speed, style and axis swap. Gear, slow mode and the other fields keep TJobSettings'
// defaults and are read back after encoding.
TJobSettings Job(double speed, std::int32_t style, bool swap_axis = false) {
  TJobSettings job;
  job.Speed = speed;
  job.Style = style;
  job.SwapAxis = swap_axis;
  return job;
}

// Only the model varies. The other two fields are fixed at 1000 and 0, and the corner-part test
// compares that 0 against explicit ratios.
SpeedCodeDevice Board(std::int32_t model) { return {model, 1000, 0}; }

// Each row fixes the code, the gear and the speed left in the job. Only the 400 mm/s cutting row
// has its speed replaced, by 19.05. Slow mode is expected exactly when the model is 5 or more and
// the speed is below 7.
TEST(SpeedCodeTest, WorkedValues) {
  const struct {
    std::int32_t model;
    double speed;
    std::int32_t style;
    std::int32_t gear;
    const char* code;
    double speed_after;
  } cases[] = {
      {5, 25.4, 0, 1, "1881681", 25.4},      {5, 100, 0, 2, "2232502", 100},
      {0, 25.4, 0, 1, "2450321", 25.4},      {0, 100, 0, 2, "2502442", 100},
      {6, 25.4, 0, 1, "1580641", 25.4},      {2, 300, 0, 3, "2292543", 300},
      {5, 10, 1, 1, "1151921011002219", 10}, {5, 5, 1, 1, "2352381006000223C", 5},
      {3, 20, 2, 1, "2430041021000031", 20}, {5, 400, 1, 1, "1722241020000211", 19.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " speed " << c.speed);
    TJobSettings job = Job(c.speed, c.style);
    // value_or turns a refusal into a word that no expected code equals, so a refused row fails
    // with a readable message.
    EXPECT_EQ(EncodeSpeed(job, Board(c.model)).value_or("refused"), c.code);
    EXPECT_EQ(job.Gear, c.gear);
    EXPECT_EQ(job.Speed, c.speed_after);
    EXPECT_EQ(job.SlowMode, c.model >= 5 && c.speed < 7.0);
  }
}

// Board 1, raster jobs: gear 1 up to and including 25.4, gear 2 below 127, gear 3 from 127 through
// 320, and gear 4 above 320.
TEST(SpeedCodeTest, GearLimits) {
  const struct {
    double speed;
    std::int32_t gear;
  } cases[] = {{25.4, 1}, {25.41, 2}, {126.99, 2}, {127, 3}, {320, 3}, {320.01, 4}, {1, 1}};
  for (const auto& c : cases) {
    TJobSettings job = Job(c.speed, 0);
    ASSERT_TRUE(EncodeSpeed(job, Board(1)));
    EXPECT_EQ(job.Gear, c.gear) << c.speed;
  }
}

// As raster, 100 would be gear 2 and 60 also gear 2. Cutting lifts 100 to gear 3 but not 60, so
// the raise needs a speed strictly above 60.
TEST(SpeedCodeTest, FastCuttingOrSwappedAxesRaiseTheGear) {
  TJobSettings cutting = Job(100, 1);
  ASSERT_TRUE(EncodeSpeed(cutting, Board(1)));
  EXPECT_EQ(cutting.Gear, 3);
  TJobSettings swapped = Job(330, 0, true);
  ASSERT_TRUE(EncodeSpeed(swapped, Board(1)));
  EXPECT_EQ(swapped.Gear, 1);  // above 240 mm/s it runs at 19.05
  TJobSettings slow_cut = Job(60, 1);
  ASSERT_TRUE(EncodeSpeed(slow_cut, Board(1)));
  EXPECT_EQ(slow_cut.Gear, 2);  // 60 is not above 60
}

// 6.99 on board 5 turns slow mode on and 7.0 does not. Board 4 never uses it, even at 1 mm/s.
TEST(SpeedCodeTest, SlowModeOnlyOnTheLastTwoBoards) {
  TJobSettings below = Job(6.99, 0);
  const auto slow_code = EncodeSpeed(below, Board(5));
  EXPECT_TRUE(below.SlowMode);
  // base x 12 and a subtraction of 8: d = trunc(25400000 / (0.0825 * 12 * 6.99 * 1000)).
  EXPECT_EQ(slow_code, "2411621");
  TJobSettings at = Job(7.0, 0);
  ASSERT_TRUE(EncodeSpeed(at, Board(5)));
  EXPECT_FALSE(at.SlowMode);
  TJobSettings board4 = Job(1.0, 0);
  ASSERT_TRUE(EncodeSpeed(board4, Board(4)));
  EXPECT_FALSE(board4.SlowMode);
}

// At 241 mm/s only an unswapped raster job keeps its speed. Cutting or swapped axes replace it
// with 19.05 in gear 1.
TEST(SpeedCodeTest, FastJobsKeepTheirSpeedOnlyWhenRasterAndNotSwapped) {
  TJobSettings cutting = Job(241, 1);
  ASSERT_TRUE(EncodeSpeed(cutting, Board(1)));
  EXPECT_EQ(cutting.Speed, 19.05);
  EXPECT_EQ(cutting.Gear, 1);
  TJobSettings raster = Job(241, 0);
  ASSERT_TRUE(EncodeSpeed(raster, Board(1)));
  EXPECT_EQ(raster.Speed, 241);
  TJobSettings swapped = Job(241, 0, true);
  ASSERT_TRUE(EncodeSpeed(swapped, Board(1)));
  EXPECT_EQ(swapped.Speed, 19.05);
}

TEST(SpeedCodeTest, VerySlowSpeedsWrapTheDelayAsAnUnsignedWord) {
  // Board 1 at 0.5 mm/s: d = 101600, h = 65536 - 101600 - 784 wraps to 4294930448,
  // whose high part prints as 16777072.
  TJobSettings job = Job(0.5, 0);
  EXPECT_EQ(EncodeSpeed(job, Board(1)),
            "16777072"
            "016"
            "1");
}

TEST(SpeedCodeTest, CornerPartNeedsABoardOfThreeOrMoreAndARatioBelowOne) {
  TJobSettings job = Job(20, 2);
  EXPECT_EQ(EncodeSpeed(job, {3, 1000, 100000}), "2430041");
  EXPECT_EQ(EncodeSpeed(job, {3, 1000, 250000}), "2430041");
  EXPECT_EQ(EncodeSpeed(job, {2, 1000, 0}).value().size(), 7u);
  // An explicit ratio of 50%: t = trunc(25400000 / (v * 0.5)) = 5080, u = (5080 - 2540) div 21.
  EXPECT_EQ(EncodeSpeed(job, {3, 1000, 50000}), "2430041021000120");
  // A slow job with the corner part left out has no "C" either.
  TJobSettings slow = Job(5, 1);
  EXPECT_EQ(EncodeSpeed(slow, {5, 1000, 100000}), "2352381");
}

// Covers zero, negative, NaN and infinite speeds, a second device field of zero or below, models 7
// and -1, and a negative ratio.
TEST(SpeedCodeTest, RefusesWhatWouldDivideByZeroOrLeaveTheTable) {
  const double kNan = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double speed;
    SpeedCodeDevice device;
  } cases[] = {{0, Board(1)},    {-3, Board(1)},    {kNan, Board(1)},
               {kInf, Board(1)}, {25.4, {1, 0, 0}}, {25.4, {1, -100, 0}},
               {25.4, Board(7)}, {25.4, Board(-1)}, {25.4, {3, 1000, -5}}};
  for (const auto& c : cases) {
    TJobSettings job = Job(c.speed, 1);
    const TJobSettings before = job;
    EXPECT_FALSE(EncodeSpeed(job, c.device)) << c.speed << " " << c.device.MainboardModel;
    // A refused job must equal its copy. NaN rows are exempt because a NaN speed never compares
    // equal to itself.
    EXPECT_EQ(job == before || std::isnan(c.speed), true);
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
