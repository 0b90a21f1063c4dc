// Replays compiled jobs the way the engraver reads them: raster jobs must mark exactly the
// burnable pixels of the prepared picture, cutting jobs must run the laser along the
// outlines of the picture's black areas.
//
// The raster replay's model of the engraver, in device steps along the line axis: the head
// stands on a pixel edge; every step passes one step of a pixel. A laser letter after a
// distance takes effect for the last pixel that distance passed, so a distance counts the
// pixel at which the laser switches. Every line starts with the laser off. A direction
// letter starts a new line one row further (in unidirectional jobs the backward letter
// is a return with the laser off instead); after a skip ("N", the line-step letter, the
// distance, "SE") the next line starts without a letter, in the opposite direction
// (unidirectional: forward). With a backlash, the first steps after each reversal only
// take up the slack.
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
#include "jobcompiler/outline_trace.h"
#include "jobcompiler/qeltrace_reader.h"
#include "jobcompiler/raster_compiler.h"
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
  bool swap_axis = false;
  std::int64_t backlash = 0;
};

class RasterReplayer : public QelTraceReader {
 public:
  RasterReplayer(const std::string& text, const ReplaySettings& settings)
      : QelTraceReader(text),
        settings_(settings),
        forward_(settings.swap_axis ? 'R' : 'B'),
        backward_(settings.swap_axis ? 'L' : 'T'),
        line_step_(settings.swap_axis ? 'B' : 'R'),
        marks_(settings.height, std::string(settings.width, '.')) {}

  // The marked picture, or nothing with a message when the text does not replay.
  std::optional<Text> Run() {
    if (!Header()) return std::nullopt;
    StartLine(+1);
    bool after_skip = false;
    while (error_.empty()) {
      if (AtJobEnd()) return marks_;
      const char c = Peek();
      if (IsDistance(c)) {
        if (after_skip) StartLine(unidirectional_ ? +1 : -direction_);
        after_skip = false;
        const std::int64_t n = Distance();
        const char next = Peek();
        if (next == 'D' || next == 'U') {
          ++pos_;
          Move(n, next == 'D');
        } else {
          Move(n, std::nullopt);
        }
      } else if (after_skip) {
        Fail("a letter after a skip");
      } else if (c == forward_) {
        ++pos_;
        StartLine(+1);
      } else if (c == backward_ && unidirectional_) {
        ++pos_;
        edge_ -= Distance();  // back to the next line's start, laser off
      } else if (c == backward_) {
        ++pos_;
        StartLine(-1);
      } else if (c == 'N') {
        ++pos_;
        Expect(line_step_);
        const std::int64_t n = Distance();
        Expect('S');
        Expect('E');
        if (n % step_ != 0) Fail("a skip of part of a row");
        row_ += n / step_;
        after_skip = true;
      } else {
        Fail(std::string("unexpected '") + c + "'");
      }
    }
    return std::nullopt;
  }

 private:
  // "IV", the speed code, "G000" for unidirectional jobs, "G" and the pixel step, the
  // start move and "E".
  bool Header() {
    pos_ = text_.find('G');
    if (text_.compare(0, 2, "IV") != 0 || pos_ == std::string::npos) {
      Fail("no raster job header");
      return false;
    }
    if (text_.compare(pos_, 5, "G000G") == 0) {
      unidirectional_ = true;
      pos_ += 4;
    }
    ++pos_;
    const std::size_t digits_end = text_.find_first_not_of("0123456789", pos_);
    step_ = std::stoll(text_.substr(pos_, digits_end - pos_));
    pos_ = digits_end;
    // The line-step axis comes first; the jobs replayed here have no offset.
    const std::int64_t along = Axis();
    Expect('S');
    Expect('0');
    const std::int64_t across = Axis();
    Expect('E');
    if (along < 0 || along % step_ != 0 || across != 0) Fail("a start off the rows");
    row_ = along / step_;
    return error_.empty();
  }

  void StartLine(int direction) {
    if (lines_ > 0) ++row_;
    const bool reversal = lines_ > 0 && direction != direction_;
    slack_ = reversal ? settings_.backlash : 0;
    direction_ = direction;
    laser_ = false;
    ++lines_;
  }

  void Move(std::int64_t n, std::optional<bool> switch_to) {
    const std::int64_t absorbed = std::min(slack_, n);
    slack_ -= absorbed;
    const std::int64_t steps = n - absorbed;
    if (switch_to && steps < step_) return Fail("a switch inside the slack");
    for (std::int64_t i = 0; i < steps; ++i) {
      const bool on = switch_to && i >= steps - step_ ? *switch_to : laser_;
      const std::int64_t at = direction_ > 0 ? edge_ : edge_ - 1;
      if (on) Mark(at);
      edge_ += direction_;
    }
    if (switch_to) laser_ = *switch_to;
  }

  void Mark(std::int64_t step) {
    const std::int64_t pixel = step >= 0 ? step / step_ : -1;
    if (row_ < 0 || row_ >= settings_.height || pixel < 0 || pixel >= settings_.width) {
      return Fail("a mark outside the picture");
    }
    marks_[row_][pixel] = '#';
  }

  const ReplaySettings settings_;
  const char forward_, backward_, line_step_;
  Text marks_;
  bool unidirectional_ = false;
  std::int64_t step_ = 1;
  std::int64_t row_ = 0;
  std::int64_t edge_ = 0;
  std::int64_t slack_ = 0;
  int direction_ = +1;
  bool laser_ = false;
  int lines_ = 0;
};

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

    ReplaySettings settings{static_cast<std::int32_t>(prepared[0].size()),
                            static_cast<std::int32_t>(prepared.size()), job.SwapAxis,
                            device.BacklashAmend};
    RasterReplayer replayer(text, settings);
    const std::optional<Text> marks = replayer.Run();
    ASSERT_TRUE(marks) << replayer.Error() << "\n" << text;
    ASSERT_EQ(*marks, expected) << "round " << round << "\n" << text;
  }
  EXPECT_GT(compiled, 1200);
}

// The cutting replay's model of the engraver, in device steps: "ICV", the speed code and
// the start move put the head at an absolute position. A letter with a distance moves
// along its axis and sets that axis's direction; a letter without one only sets the
// direction; "M" and a distance steps diagonally in both directions; a bare distance
// goes on with the last letter. "D" and "U" switch the laser. Every pixel position the
// head stands on with the laser on is marked, y counted from the top of the turned
// picture (path x runs along device y, path y along device x; exchanged with swapped
// axes). Travel moves are not replayed.
class CuttingReplayer : public QelTraceReader {
 public:
  CuttingReplayer(const std::string& text, std::int64_t step, bool swap_axis)
      : QelTraceReader(text), step_(step), swap_axis_(swap_axis) {}

  // The marked positions as picture points, or nothing when the text does not replay.
  std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> Run() {
    if (text_.compare(0, 3, "ICV") != 0) {
      Fail("no cutting job header");
      return std::nullopt;
    }
    pos_ = text_.find_first_not_of("0123456789C", 3);
    if (AtJobEnd()) return marks_;
    const std::int64_t first = Axis();
    Expect('S');
    Expect('0');
    const std::int64_t second = Axis();
    Expect('E');
    x_ = swap_axis_ ? second : first;
    y_ = swap_axis_ ? first : second;
    last_ = swap_axis_ ? 'R' : 'B';
    while (error_.empty()) {
      if (AtJobEnd()) return marks_;
      const char c = Peek();
      if (c == 'D' || c == 'U') {
        ++pos_;
        laser_ = c == 'D';
        Mark();
      } else if (c == 'R' || c == 'L' || c == 'B' || c == 'T' || c == 'M') {
        ++pos_;
        if (c == 'R' || c == 'L') x_direction_ = c == 'R' ? 1 : -1;
        if (c == 'B' || c == 'T') y_direction_ = c == 'B' ? 1 : -1;
        last_ = c;
        if (IsDistance(Peek())) Move(Distance());
      } else if (IsDistance(c)) {
        Move(Distance());
      } else {
        Fail(std::string("unexpected '") + c + "'");
      }
    }
    return std::nullopt;
  }

 private:
  void Move(std::int64_t n) {
    const bool along_x = last_ != 'B' && last_ != 'T';
    const bool along_y = last_ != 'R' && last_ != 'L';
    for (std::int64_t i = 0; i < n; ++i) {
      if (along_x) x_ += x_direction_;
      if (along_y) y_ += y_direction_;
      Mark();
    }
  }

  void Mark() {
    if (!laser_ || x_ % step_ != 0 || y_ % step_ != 0) return;
    const std::int64_t column = (swap_axis_ ? x_ : y_) / step_;
    const std::int64_t row = (swap_axis_ ? y_ : x_) / step_;
    marks_.emplace_back(column, row);
  }

  const std::int64_t step_;
  const bool swap_axis_;
  std::int64_t x_ = 0, y_ = 0;
  int x_direction_ = 1, y_direction_ = 1;
  char last_ = 'B';
  bool laser_ = false;
  std::vector<std::pair<std::int64_t, std::int64_t>> marks_;
};

// Black pixels of the picture as text, with a lookup that is false outside it.
struct BlackSet {
  explicit BlackSet(const Text& rows) : rows(rows) {}
  bool At(std::int64_t x, std::int64_t y) const {
    return y >= 0 && y < static_cast<std::int64_t>(rows.size()) && x >= 0 &&
           x < static_cast<std::int64_t>(rows[0].size()) && rows[y][x] == '#';
  }
  // Another black pixel lies within distance d (the larger of the two offsets).
  bool Near(std::int64_t x, std::int64_t y, int d, bool count_self) const {
    for (int dy = -d; dy <= d; ++dy) {
      for (int dx = -d; dx <= d; ++dx) {
        if ((dx != 0 || dy != 0 || count_self) && At(x + dx, y + dy)) return true;
      }
    }
    return false;
  }
  Text rows;
};

// Replaying a cutting job runs the laser along the outlines of the black areas: every
// pixel it burns lies next to one of the outline (diagonal steps cut corners), and every
// outline pixel lies within two pixels of a burnt one (a pixel next to a cut corner may
// be left as a path of one point). Only pixels with no other outline pixel within two
// are left out: they are paths of one point.
TEST(CuttingReplayTest, RandomPicturesAreCutAlongTheirOutlines) {
  std::mt19937 random(1103);
  std::uniform_int_distribution<int> side(1, 30);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> coin(0, 1);
  int compiled = 0;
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
    const SpeedCodeDevice device;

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
    const BlackSet outline_pixels(test_support::PictureToText(outline));
    const bool any = std::any_of(turned.begin(), turned.end(), [](const std::string& row) {
      return row.find('#') != std::string::npos;
    });
    ASSERT_EQ(result, any ? CuttingCompileResult::kCompiled : CuttingCompileResult::kNoPaths);
    if (!any) continue;
    ++compiled;

    CuttingReplayer replayer(text, job.Steps, job.SwapAxis);
    const auto marks = replayer.Run();
    ASSERT_TRUE(marks) << replayer.Error() << "\n" << text;
    Text burnt(turned.size(), std::string(turned[0].size(), '.'));
    for (const auto& [x, y] : *marks) {
      ASSERT_TRUE(outline_pixels.Near(x, y, 1, true))
          << "round " << round << " burns " << x << "," << y << "\n"
          << text;
      burnt[y][x] = '#';
    }
    const BlackSet burnt_pixels(burnt);
    for (std::int64_t y = 0; y < static_cast<std::int64_t>(turned.size()); ++y) {
      for (std::int64_t x = 0; x < static_cast<std::int64_t>(turned[0].size()); ++x) {
        if (!outline_pixels.At(x, y) || !outline_pixels.Near(x, y, 2, false)) continue;
        ASSERT_TRUE(burnt_pixels.Near(x, y, 2, true))
            << "round " << round << " misses " << x << "," << y << "\n"
            << text << "\nstep " << job.Steps << " swap " << job.SwapAxis << " order "
            << job.CuttingOrder << " gap " << job.CuttingJoinGap << " style " << job.Style << "\n"
            << testing::PrintToString(outline_pixels.rows) << "\n"
            << testing::PrintToString(burnt);
      }
    }
  }
  EXPECT_GT(compiled, 500);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
