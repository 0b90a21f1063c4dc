#include "jobcompiler/engraver_model.h"

#include <algorithm>

#include "jobcompiler/qeltrace.h"
#include "jobcompiler/qeltrace_reader.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

bool IsAxisLetter(char c) { return c == 'R' || c == 'L' || c == 'B' || c == 'T'; }

bool IsMoveCharacter(char c) {
  return IsAxisLetter(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '|';
}

// The position after the move characters from pos; kNotFound when the text ends first,
// since more of the move may follow.
std::size_t SkipMove(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsMoveCharacter(text[pos])) ++pos;
  return pos < text.size() ? pos : kNotFound;
}

// The gear digit follows the two parts of the timer value: the high part is three digits
// unless the value wrapped below zero (then eight), the low part always three. A corner
// part of nine digits may follow it.
std::int32_t GearOf(std::string_view digits) {
  const std::size_t at = digits.size() == 12 || digits.size() == 21 ? 11 : 6;
  if (at >= digits.size()) return 1;
  const std::int32_t gear = digits[at] - '0';
  return gear >= 1 && gear <= 4 ? gear : 1;
}

}  // namespace

TextOpening ReadOpening(std::string_view text) {
  if (text.empty() || text[0] != 'I') return TextOpening::kCommand;
  std::size_t pos = SkipMove(text, 1);
  if (pos == kNotFound) return TextOpening::kIncomplete;
  const bool moved = pos > 1;
  if (text[pos] == 'N') {
    if (++pos >= text.size()) return TextOpening::kIncomplete;
  } else if (moved) {
    return TextOpening::kCommand;  // a head move: "S1PF" follows
  }
  if (text[pos] == 'V') return TextOpening::kJob;
  if (text[pos] != 'C') return TextOpening::kCommand;
  if (pos + 1 >= text.size()) return TextOpening::kIncomplete;
  return text[pos + 1] == 'V' ? TextOpening::kJob : TextOpening::kCommand;
}

std::size_t JobLength(std::string_view text, std::size_t& searched) {
  constexpr std::string_view kClose = "NSE";
  for (std::size_t end = text.find('F', searched); end != kNotFound;
       end = text.find('F', end + 1)) {
    searched = end;
    const std::size_t after_move = SkipMove(text, end + 1);
    if (after_move == kNotFound) return 0;
    const std::string_view rest = text.substr(after_move, kClose.size());
    if (rest == kClose) return after_move + kClose.size();
    if (kClose.starts_with(rest)) return 0;
  }
  searched = text.size();
  return 0;
}

bool CommandComplete(std::string_view text) { return text.find('F') != kNotFound; }

// One run of a text on the model: the job reader and the command reader share the head.
class ModelRun : public QelTraceReader {
 public:
  ModelRun(const std::string& text, EngraverModel& model) : QelTraceReader(text), model_(model) {}

  void Job() {
    Expect('I');
    if (Peek() != 'V' && Peek() != 'C') {
      PlainMove();  // the head move the queue put before the job
      Expect('N');
    }
    while (error_.empty()) {
      const bool cutting = Peek() == 'C';
      if (cutting) ++pos_;
      Expect('V');
      SpeedCode();
      if (!cutting) LineStep();
      // A cutting job of nothing but one-point paths has no start and no body.
      if (Peek() != 'F' && Peek() != '@') {
        StartSequence();
        if (!error_.empty()) break;
        if (cutting) {
          CuttingBody();
        } else {
          RasterBody();
        }
      }
      laser_ = false;
      if (!error_.empty()) break;
      const bool joined = Peek() == '@';
      if (joined) {
        ++pos_;
      } else {
        Expect('F');
      }
      PlainMove();  // to the next job's start, or back to where a locate frame began
      Expect('N');
      Expect('S');
      Expect('E');
      if (!joined) break;
    }
    if (!error_.empty()) model_.error_ = error_;
  }

  void Command() {
    if (text_.compare(0, 4, "IS2P") == 0) return;
    if (text_.compare(0, 3, "IPP") == 0) {
      model_.head_ = {0, 0};
      pos_ = 3;
    } else if (Peek() == 'I') {
      pos_ = 1;
    }
    while (Peek() == 'F') ++pos_;  // the home command's filler; a head move may follow
    PlainMove();
  }

 private:
  // Where a distance takes the head: along x, along y, or diagonally along both.
  enum class Course { kX, kY, kDiagonal };

  // A relative move with the laser off: each axis letter with its distance. It leaves
  // the directions of the body alone.
  void PlainMove() {
    while (error_.empty() && IsAxisLetter(Peek())) {
      const bool along_x = Peek() == 'R' || Peek() == 'L';
      const std::int64_t n = Axis();
      const bool laser = laser_;
      laser_ = false;
      Go(along_x ? n : 0, along_x ? 0 : n);
      laser_ = laser;
    }
  }

  void SpeedCode() {
    const std::size_t digits = pos_;
    while (Peek() >= '0' && Peek() <= '9') ++pos_;
    if (pos_ == digits) Fail("no speed code");
    gear_ = GearOf(std::string_view(text_).substr(digits, pos_ - digits));
    slow_mode_ = Peek() == 'C';
    if (slow_mode_) ++pos_;
    ramp_ = RampSteps(gear_, slow_mode_);
  }

  // "G000" for unidirectional lines, then "G" and the pixel step.
  void LineStep() {
    unidirectional_ = false;
    if (text_.compare(pos_, 5, "G000G") == 0) {
      unidirectional_ = true;
      pos_ += 4;
    }
    Expect('G');
    const std::size_t digits = pos_;
    step_ = 0;
    while (Peek() >= '0' && Peek() <= '9' && pos_ - digits < 9) {
      step_ = step_ * 10 + (Peek() - '0');
      ++pos_;
    }
    if (pos_ == digits || step_ < 1) Fail("no pixel step");
  }

  // Both axes named from home with "S0" between them, or a move from where the head
  // stands ("N" after it) and both direction letters before "S1"; then "E". The letters
  // set the directions the body starts with, the last one its main axis.
  void StartSequence() {
    HeadPoint named;
    bool move_done = false;
    const HeadPoint from = model_.head_;
    for (;;) {
      while (error_.empty() && IsAxisLetter(Peek())) {
        const char letter = Peek();
        const std::int64_t n = Axis();
        SetDirection(letter);
        (axis_ == Course::kX ? named.x : named.y) += n;
      }
      if (Peek() != 'N' || move_done) break;
      ++pos_;
      move_done = true;
    }
    Expect('S');
    const char kind = Peek();
    ++pos_;
    if (kind == '0') {
      while (error_.empty() && IsAxisLetter(Peek())) {
        const char letter = Peek();
        const std::int64_t n = Axis();
        SetDirection(letter);
        (axis_ == Course::kX ? named.x : named.y) += n;
      }
      model_.head_ = named;  // from home
    } else if (kind == '1') {
      model_.head_ = {from.x + named.x, from.y + named.y};
    } else {
      Fail("no start sequence");
    }
    Expect('E');
    main_axis_ = axis_;
    run_up_pending_ = false;
  }

  void CuttingBody() {
    while (error_.empty()) {
      const char c = Peek();
      if (c == '@' || c == 'F') return;
      if (IsAxisLetter(c) || c == 'M') {
        ++pos_;
        if (c == 'M') {
          axis_ = Course::kDiagonal;
        } else {
          SetDirection(c);
        }
        if (IsDistance(Peek())) {
          RunUp();
          GoAlong(axis_, Distance());
        }
      } else if (IsDistance(c)) {
        RunUp();
        GoAlong(axis_, Distance());
      } else if (c == 'D' || c == 'U') {
        ++pos_;
        RunUp();
        laser_ = c == 'D';
      } else if (c == 'N') {
        ++pos_;
        Travel();
      } else {
        Fail(std::string("unexpected '") + c + "' in a cutting job");
      }
    }
  }

  // The head stops, overrunning a ramp the way it was going, and makes the move as
  // written; the ramp up to speed waits for the direction letters after "SE".
  void Travel() {
    GoAlong(axis_, ramp_);
    PlainMove();
    Expect('S');
    Expect('E');
    run_up_pending_ = true;
  }

  void RunUp() {
    if (!run_up_pending_) return;
    run_up_pending_ = false;
    GoAlong(main_axis_, ramp_);
  }

  // Image rows are lines along the main axis; its positive letter is the forward one.
  void RasterBody() {
    const bool along_x = main_axis_ == Course::kX;
    const char forward = along_x ? 'R' : 'B';
    const char backward = along_x ? 'L' : 'T';
    const char line_step = along_x ? 'B' : 'R';
    lines_ = 0;
    StartLine(+1);
    bool after_skip = false;
    while (error_.empty()) {
      const char c = Peek();
      if (c == '@' || c == 'F') return;
      if (IsDistance(c)) {
        if (after_skip) StartLine(unidirectional_ ? +1 : -line_direction_);
        after_skip = false;
        const std::int64_t n = Distance();
        const bool switches = Peek() == 'D' || Peek() == 'U';
        const bool on = switches ? Peek() == 'D' : laser_;
        if (switches) ++pos_;
        LineRun(n, on);
      } else if (after_skip) {
        Fail("a letter after a skip");
      } else if (c == forward) {
        ++pos_;
        StartLine(+1);
      } else if (c == backward && unidirectional_) {
        ++pos_;
        laser_ = false;
        AlongLine() -= Distance();
      } else if (c == backward) {
        ++pos_;
        StartLine(-1);
      } else if (c == 'U') {  // a negative backlash: the laser stays off for what follows
        ++pos_;
        laser_ = false;
      } else if (c == 'N') {
        ++pos_;
        laser_ = false;
        Expect(line_step);
        AcrossLines() += Distance();
        Expect('S');
        Expect('E');
        after_skip = true;
      } else {
        Fail(std::string("unexpected '") + c + "' in a raster job");
      }
    }
  }

  std::int64_t& AlongLine() { return main_axis_ == Course::kX ? model_.head_.x : model_.head_.y; }
  std::int64_t& AcrossLines() { return main_axis_ == Course::kX ? model_.head_.y : model_.head_.x; }

  void StartLine(int direction) {
    if (lines_ > 0) AcrossLines() += step_;
    slack_ = lines_ > 0 && direction != line_direction_ ? model_.line_slack_ : 0;
    line_direction_ = direction;
    laser_ = false;
    ++lines_;
  }

  // n steps along the line, the last pixel step of them with the laser as switch_to
  // says; the slack after a reversal is taken up first.
  void LineRun(std::int64_t n, bool switch_to) {
    const std::int64_t absorbed = std::min(slack_, n);
    slack_ -= absorbed;
    n -= absorbed;
    const std::int64_t before = std::max<std::int64_t>(0, n - step_);
    Burn(before, laser_);
    Burn(n - before, switch_to);
    laser_ = switch_to;
  }

  void Burn(std::int64_t n, bool on) {
    const HeadPoint from = model_.head_;
    AlongLine() += line_direction_ * n;
    if (!on || n == 0) return;
    std::vector<LaserSegment>& segments = model_.segments_;
    if (!segments.empty() && ContinuesLast(segments.back(), from)) {
      segments.back().to = model_.head_;
    } else {
      segments.push_back({from, model_.head_});
    }
  }

  // True when the last segment ends where this one starts and runs along the same line
  // the same way, so that both are one stretch of laser.
  bool ContinuesLast(const LaserSegment& last, HeadPoint from) const {
    const bool along_x = main_axis_ == Course::kX;
    const std::int64_t last_run = along_x ? last.to.x - last.from.x : last.to.y - last.from.y;
    const bool same_line = along_x ? last.from.y == last.to.y : last.from.x == last.to.x;
    return same_line && from == last.to && (last_run > 0) == (line_direction_ > 0);
  }

  void Go(std::int64_t dx, std::int64_t dy) {
    const HeadPoint from = model_.head_;
    model_.head_.x += dx;
    model_.head_.y += dy;
    if (laser_ && (dx != 0 || dy != 0)) model_.segments_.push_back({from, model_.head_});
  }
  void GoAlong(Course axis, std::int64_t n) {
    Go(axis == Course::kY ? 0 : x_direction_ * n, axis == Course::kX ? 0 : y_direction_ * n);
  }
  void SetDirection(char letter) {
    if (letter == 'R' || letter == 'L') {
      x_direction_ = letter == 'R' ? 1 : -1;
      axis_ = Course::kX;
    } else {
      y_direction_ = letter == 'B' ? 1 : -1;
      axis_ = Course::kY;
    }
  }

  EngraverModel& model_;
  bool laser_ = false;
  int x_direction_ = 1, y_direction_ = 1;
  Course axis_ = Course::kY;       // of the last letter read
  Course main_axis_ = Course::kY;  // named last by the start sequence
  std::int32_t gear_ = 1;
  bool slow_mode_ = false;
  std::int64_t ramp_ = 0;
  bool run_up_pending_ = false;
  // Raster lines.
  bool unidirectional_ = false;
  std::int64_t step_ = 1;
  int line_direction_ = 1;
  int lines_ = 0;
  std::int64_t slack_ = 0;
};

bool EngraverModel::RunJob(std::string_view text) {
  error_.clear();
  const std::string job(text);
  ModelRun(job, *this).Job();
  return error_.empty();
}

void EngraverModel::RunCommand(std::string_view text) {
  const std::string command(text);
  ModelRun(command, *this).Command();
}

void EngraverModel::Reset() { head_ = {0, 0}; }

}  // namespace tessaroxa::jobcompiler
