// Replays compiled jobs on the engraver model: raster jobs must mark exactly the burnable
// pixels of the prepared picture, cutting jobs must run the laser along the outlines of
// the picture's black areas. With a backlash, the model's line axis has as much slack.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "jobcompiler/cutting_compiler.h"
#include "jobcompiler/cutting_order.h"
#include "jobcompiler/engraver_model.h"
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/raster_compiler.h"
#include "jobcompiler/tests/cut_outline_check.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::PictureFromText;
using test_support::RecordingSink;
using test_support::TurnText;
using Text = std::vector<std::string>;

struct ReplaySettings {
  std::int32_t width = 0;  // of the prepared picture
  std::int32_t height = 0;
  std::int64_t step = 1;
  bool swap_axis = false;
  std::int64_t backlash = 0;
};

// The pixels the laser passed over, or nothing with a message when the text does not
// run or burns outside the picture or between its rows. Lines run along device y (x
// with the axes swapped) and image rows are one pixel step apart along the other axis.
std::optional<Text> ReplayRaster(const std::string& text, const ReplaySettings& settings,
                                 std::string& message) {
  EngraverModel model(settings.backlash);
  if (!model.RunJob(text)) {
    message = model.Error();
    return std::nullopt;
  }
  Text marks(settings.height, std::string(settings.width, '.'));
  for (const LaserSegment& s : model.Segments()) {
    const std::int64_t across = settings.swap_axis ? s.from.y : s.from.x;
    const std::int64_t from = settings.swap_axis ? s.from.x : s.from.y;
    const std::int64_t to = settings.swap_axis ? s.to.x : s.to.y;
    const std::int64_t row = across / settings.step;
    if ((settings.swap_axis ? s.to.y : s.to.x) != across || across % settings.step != 0 ||
        row < 0 || row >= settings.height) {
      message = "a segment off the rows at " + std::to_string(across);
      return std::nullopt;
    }
    for (std::int64_t at = std::min(from, to); at < std::max(from, to); ++at) {
      const std::int64_t pixel = at >= 0 ? at / settings.step : -1;
      if (pixel < 0 || pixel >= settings.width) {
        message = "a mark outside the picture at " + std::to_string(at);
        return std::nullopt;
      }
      marks[row][pixel] = '#';
    }
  }
  return marks;
}

TEST(RasterReplayTest, RandomPicturesBurnExactlyTheirBurnablePixels) {
  std::mt19937 random(714);
  std::uniform_int_distribution<int> side(1, 40);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> coin(0, 1);
  int compiled = 0;
  for (int round = 0; round < 1500; ++round) {
    // Every fourth picture is wide enough to span several 64-pixel words.
    const int width = round % 4 == 3 ? 60 + side(random) * 6 : side(random);
    const int height = side(random);
    // Mostly sparse pictures, so that skips and wandering bounds occur.
    const int density = std::array{1, 5, 20, 50, 90}[round % 5];
    Text rows(height, std::string(width, '.'));
    for (auto& row : rows) {
      for (auto& pixel : row) pixel = percent(random) < density ? '#' : '.';
    }
    if (round % 7 == 0) rows[percent(random) % height].assign(width, '.');

    TJobSettings job;
    job.Steps = 1 + percent(random) % 3;
    job.Grave = coin(random) != 0;
    job.Mirror = coin(random) != 0;
    job.Rotate = percent(random) % 4;
    job.SwapAxis = coin(random) != 0;
    job.Unidirectional = coin(random) != 0;
    RasterDevice device;
    device.BacklashAmend = job.Unidirectional ? 0 : percent(random) % 4;

    RecordingSink sink;
    std::atomic<bool> cancel{false};
    CompileProgress progress(sink, cancel);
    std::string text;
    std::vector<std::string_view> views(rows.begin(), rows.end());
    const RasterCompileResult result =
        CompileRasterBitmap(PictureFromText(views), job, device, progress, sink, text);

    const Text prepared = TurnText(rows, job.Rotate, job.Mirror);
    Text expected = prepared;
    bool any = false;
    for (auto& row : expected) {
      for (auto& pixel : row) {
        pixel = (pixel == '#') == job.Grave ? '#' : '.';
        any = any || pixel == '#';
      }
    }
    ASSERT_EQ(result, any ? RasterCompileResult::kCompiled : RasterCompileResult::kNothingToBurn);
    if (!any) continue;
    ++compiled;

    const ReplaySettings settings{static_cast<std::int32_t>(prepared[0].size()),
                                  static_cast<std::int32_t>(prepared.size()), job.Steps,
                                  job.SwapAxis, device.BacklashAmend};
    std::string message;
    const std::optional<Text> marks = ReplayRaster(text, settings, message);
    ASSERT_TRUE(marks) << message << "\n" << text;
    ASSERT_EQ(*marks, expected) << "round " << round << "\n" << text;
  }
  EXPECT_GT(compiled, 1200);
}

// Replaying a cutting job runs the laser along the outlines of the black areas
// (test_support::CompareWithOutline). A third of the jobs travel between distant paths
// in slow mode, where every slanted jump travels, and a third at gear 3 with pixel steps
// wide enough for jumps beyond the travel limit: the ramps the engraver runs after each
// travel must bring the head exactly where the compiler meant.
TEST(CuttingReplayTest, RandomPicturesAreCutAlongTheirOutlines) {
  std::mt19937 random(1103);
  std::uniform_int_distribution<int> side(1, 30);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> coin(0, 1);
  int compiled = 0, travelled = 0;
  for (int round = 0; round < 600; ++round) {
    const int width = side(random), height = side(random);
    const int density = std::array{3, 20, 50, 80, 97}[round % 5];
    Text rows(height, std::string(width, '.'));
    for (auto& row : rows) {
      for (auto& pixel : row) pixel = percent(random) < density ? '#' : '.';
    }
    TJobSettings job;
    job.Style = coin(random) != 0 ? kStyleCutOutlines : kStyleCutDrawnLines;
    job.Steps = 1 + percent(random) % 3;
    job.Mirror = coin(random) != 0;
    job.Rotate = percent(random) % 4;
    job.SwapAxis = coin(random) != 0;
    job.CuttingOrder = percent(random) % kCuttingOrderCount;
    job.CuttingNearest = coin(random) != 0;
    job.CuttingJoinGap = coin(random) != 0 ? 0.1 : 0.0;
    SpeedCodeDevice device;
    if (round % 3 == 1) {
      device.MainboardModel = 5;
      job.Speed = 5.0;
      job.SmartSkipBlank = true;
    } else if (round % 3 == 2) {
      job.Speed = 62.0;
      job.Steps = 40 + percent(random) % 30;
      job.SmartSkipBlank = true;
    }

    RecordingSink sink;
    std::atomic<bool> cancel{false};
    CompileProgress progress(sink, cancel);
    std::string text;
    std::vector<std::string_view> views(rows.begin(), rows.end());
    const CuttingCompileResult result =
        TraceOutlines(PictureFromText(views), job, device, progress, sink, text);

    // The outline on the turned picture: turning keeps which pixels are on a boundary.
    const Text turned = TurnText(rows, job.Rotate, job.Mirror);
    std::vector<std::string_view> turned_views(turned.begin(), turned.end());
    JobPicture outline = PictureFromText(turned_views);
    CompileProgress outline_progress(sink, cancel);
    if (job.Style == kStyleCutOutlines) {
      ASSERT_TRUE(KeepBoundary(outline, outline_progress));
    }
    const bool any = std::any_of(turned.begin(), turned.end(), [](const std::string& row) {
      return row.find('#') != std::string::npos;
    });
    ASSERT_EQ(result, any ? CuttingCompileResult::kCompiled : CuttingCompileResult::kNoPaths);
    if (!any) continue;
    ++compiled;
    if (text.find('N') + kJobEnd.size() < text.size()) ++travelled;

    EngraverModel model;
    ASSERT_TRUE(model.RunJob(text)) << model.Error() << "\n" << text;
    const test_support::CutFrame frame{0, 0, job.Steps, job.SwapAxis};
    ASSERT_EQ(test_support::CompareWithOutline(test_support::PictureToText(outline),
                                               test_support::BurntPixels(model.Segments(), frame)),
              "")
        << "round " << round << "\n"
        << text << "\nstep " << job.Steps << " swap " << job.SwapAxis << " order "
        << job.CuttingOrder << " gap " << job.CuttingJoinGap << " style " << job.Style;
  }
  EXPECT_GT(compiled, 500);
  EXPECT_GT(travelled, 100);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
