#include "portwire/simulated_engraver.h"

#include <algorithm>

#include "jobcompiler/qeltrace_reader.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::portwire {
namespace {

using jobcompiler::QelTraceReader;

constexpr std::size_t kTextSize = jobcompiler::kPacketTextSize;

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Runs a text's moves on the head: a letter with a distance moves along its axis and
// sets that axis's direction, a bare distance goes on with the last letter, "M" steps
// diagonally, "D" and "U" switch the laser. Other letters and the speed codes are read
// over; a text that does not read stops where it fails.
class MoveRunner : public QelTraceReader {
 public:
  MoveRunner(const std::string& text, HeadPoint& head, bool& laser,
             std::vector<LaserSegment>& segments)
      : QelTraceReader(text), head_(head), laser_(laser), segments_(segments) {}

  void Run(std::size_t from) {
    pos_ = from;
    while (pos_ < text_.size() && error_.empty()) {
      const char c = Peek();
      if (c == 'R' || c == 'L' || c == 'B' || c == 'T' || c == 'M') {
        ++pos_;
        if (c == 'R' || c == 'L') x_direction_ = c == 'R' ? 1 : -1;
        if (c == 'B' || c == 'T') y_direction_ = c == 'B' ? 1 : -1;
        last_ = c;
        if (IsDistance(Peek())) Move(Distance());
      } else if (c == 'D' || c == 'U') {
        ++pos_;
        laser_ = c == 'D';
      } else if (c == 'V' || c == 'G') {
        ++pos_;  // a speed code or a line step follows: its digits are no distance
        while (pos_ < text_.size() && ((Peek() >= '0' && Peek() <= '9') || Peek() == 'C')) ++pos_;
      } else if (c == 'S' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
                 text_[pos_ + 1] <= '9') {
        pos_ += 2;  // "S0", "S1": parts of a start move
      } else if (IsDistance(c)) {
        Move(Distance());
      } else {
        ++pos_;
      }
    }
  }

 private:
  void Move(std::int64_t n) {
    const bool along_x = last_ != 'B' && last_ != 'T';
    const bool along_y = last_ != 'R' && last_ != 'L';
    const HeadPoint from = head_;
    if (along_x) head_.x += x_direction_ * n;
    if (along_y) head_.y += y_direction_ * n;
    if (laser_ && n > 0) segments_.push_back({from, head_});
  }

  HeadPoint& head_;
  bool& laser_;
  std::vector<LaserSegment>& segments_;
  int x_direction_ = 1, y_direction_ = 1;
  char last_ = 'R';
};

// Runs the body of a raster job ("IV", the speed code, "G000" when unidirectional, "G"
// and the pixel step, the start move, "E"). Image rows are device lines along the axis
// the start move names last; its positive letter is the forward direction and the other
// axis, stepped one pixel step per line, is the line-step axis. A laser letter after a
// distance takes effect for the last pixel step of that distance, and every line starts
// with the laser off. A forward or backward letter starts the next line (in unidirectional
// jobs the backward letter is the return to the next line's start instead); after a skip
// ("N", the line-step letter, a distance, "SE") the next line starts without a letter,
// in the opposite direction (unidirectional: forward).
class RasterRunner : public QelTraceReader {
 public:
  RasterRunner(const std::string& text, HeadPoint& head, std::vector<LaserSegment>& segments)
      : QelTraceReader(text), head_(head), segments_(segments) {}

  // header_end is the position of the "E" that ends the start move; the head stands at
  // the job's start.
  void Run(std::size_t header_end) {
    if (!ReadHeader(header_end)) return;
    pos_ = header_end + 1;
    StartLine(+1);
    bool after_skip = false;
    while (pos_ < text_.size() && error_.empty()) {
      const char c = Peek();
      if (IsDistance(c)) {
        if (after_skip) StartLine(unidirectional_ ? +1 : -direction_);
        after_skip = false;
        const std::int64_t n = Distance();
        if (Peek() == 'D' || Peek() == 'U') {
          const bool on = Peek() == 'D';
          ++pos_;
          Travel(n, on);
        } else {
          Travel(n, laser_);
        }
      } else if (after_skip) {
        Fail("a letter after a skip");
      } else if (c == forward_) {
        ++pos_;
        StartLine(+1);
      } else if (c == backward_ && unidirectional_) {
        ++pos_;
        laser_ = false;
        Along(line_along_y_) -= Distance();
      } else if (c == backward_) {
        ++pos_;
        StartLine(-1);
      } else if (c == 'U') {  // a negative backlash: the laser stays off for what follows
        ++pos_;
        laser_ = false;
      } else if (c == 'N') {
        ++pos_;
        laser_ = false;
        Expect(line_step_);
        Along(!line_along_y_) += Distance();
        Expect('S');
        Expect('E');
        after_skip = true;
      } else {
        Fail(std::string("unexpected '") + c + "'");
      }
    }
  }

 private:
  bool ReadHeader(std::size_t header_end) {
    pos_ = text_.find('V');
    if (pos_ == std::string::npos || pos_ > header_end) {
      Fail("no raster header");
      return false;
    }
    ++pos_;
    while (pos_ < header_end && Peek() >= '0' && Peek() <= '9') ++pos_;
    if (text_.compare(pos_, 5, "G000G") == 0) {
      unidirectional_ = true;
      pos_ += 4;
    }
    Expect('G');
    const std::size_t digits = pos_;
    while (pos_ < header_end && Peek() >= '0' && Peek() <= '9' && pos_ - digits < 9) {
      step_ = step_ * 10 + (Peek() - '0');
      ++pos_;
    }
    if (pos_ == digits) Fail("no pixel step");
    const std::size_t last_axis = text_.find_last_of("RLBT", header_end);
    if (last_axis == std::string::npos || last_axis < pos_) Fail("no line axis");
    if (!error_.empty()) return false;
    line_along_y_ = text_[last_axis] == 'B' || text_[last_axis] == 'T';
    forward_ = line_along_y_ ? 'B' : 'R';
    backward_ = line_along_y_ ? 'T' : 'L';
    line_step_ = line_along_y_ ? 'R' : 'B';
    return true;
  }

  std::int64_t& Along(bool y) { return y ? head_.y : head_.x; }

  void StartLine(int direction) {
    if (lines_ > 0) Along(!line_along_y_) += step_;
    direction_ = direction;
    laser_ = false;
    ++lines_;
  }

  // n steps along the line; the last pixel step of them with the laser as switch_to says.
  void Travel(std::int64_t n, bool switch_to) {
    const std::int64_t before = std::max<std::int64_t>(0, n - step_);
    Burn(before, laser_);
    Burn(n - before, switch_to);
    laser_ = switch_to;
  }

  void Burn(std::int64_t n, bool on) {
    const HeadPoint from = head_;
    Along(line_along_y_) += direction_ * n;
    if (!on || n == 0) return;
    if (!segments_.empty() && segments_.back().to == from && ContinuesLast(from)) {
      segments_.back().to = head_;
    } else {
      segments_.push_back({from, head_});
    }
  }

  // True when the last segment runs along the same line in the same direction as the
  // head's move from `from`, so that both are one stretch of laser.
  bool ContinuesLast(HeadPoint from) const {
    const LaserSegment& last = segments_.back();
    const std::int64_t last_run = line_along_y_ ? last.to.y - last.from.y : last.to.x - last.from.x;
    const bool same_line = line_along_y_ ? last.from.x == last.to.x : last.from.y == last.to.y;
    return same_line && from == last.to && (last_run > 0) == (direction_ > 0);
  }

  HeadPoint& head_;
  std::vector<LaserSegment>& segments_;
  bool unidirectional_ = false;
  bool line_along_y_ = true;
  char forward_ = 'B', backward_ = 'T', line_step_ = 'R';
  std::int64_t step_ = 0;
  int direction_ = +1;
  bool laser_ = false;
  int lines_ = 0;
};

}  // namespace

bool SimulatedEngraver::Write(const std::uint8_t* data, std::uint32_t length) {
  if (length != jobcompiler::kPacketSize) return false;
  if (data[0] != 0 || jobcompiler::Crc8(data, length - 1) != data[length - 1]) {
    bad_packet_ = true;
    ++bad_packets_;
    return true;  // the bridge wrote it; the engraver asks for it again
  }
  const std::string text(reinterpret_cast<const char*>(data) + 1, kTextSize);
  received_ += text;
  acknowledge_ = true;
  TakeText(text);
  return true;
}

void SimulatedEngraver::TakeText(const std::string& text) {
  if (StartsWith(text, "PN")) {
    paused_ = !paused_;
    return;
  }
  const bool starts_job = StartsWith(text, "IV") || StartsWith(text, "ICV");
  if (job_open_ && text[0] == 'I') job_open_ = false;  // stopped, or replaced by a new text
  if (starts_job) {
    job_open_ = true;
    job_.clear();
  }
  if (!job_open_) {
    ExecuteCommand(text);
    done_ = true;
    return;
  }
  job_ += text;
  const std::size_t end = job_.find("FNSE");
  if (end == std::string::npos) return;
  job_.resize(end + 4);
  ExecuteJob(job_);
  job_open_ = false;
  job_.clear();
  done_ = true;
}

void SimulatedEngraver::ExecuteCommand(const std::string& text) {
  if (StartsWith(text, "IPP")) {
    MoveTo({0, 0});
    return;
  }
  if (StartsWith(text, "IS2P") || text == "I") return;
  const std::size_t end = text.find("S1PF");
  const std::string moves = text.substr(0, end);
  laser_ = false;
  MoveRunner(moves, head_, laser_, segments_).Run(StartsWith(moves, "I") ? 1 : 0);
}

// A text of joined jobs holds, after each "@", the move from the end of one job to the
// start of the next and "NSE", then the next job without its "I".
void SimulatedEngraver::ExecuteJob(const std::string& text) {
  const std::size_t end = text.size() - 4;  // before the closing "FNSE"
  std::size_t begin = 0;
  while (begin < end) {
    std::size_t join = text.find('@', begin);
    if (join == std::string::npos || join > end) join = end;
    RunJob(text.substr(begin, join - begin));
    if (join == end) break;
    const std::size_t next = text.find("NSE", join);
    if (next == std::string::npos || next > end) break;
    laser_ = false;
    MoveRunner(text.substr(join + 1, next - join - 1), head_, laser_, segments_).Run(0);
    begin = next + 3;
  }
  laser_ = false;
}

// A job's start move names both axes from home ("S0" between them), or moves from where
// the head stands ("S1" after the direction letters); then its body runs.
void SimulatedEngraver::RunJob(const std::string& text) {
  laser_ = false;
  const std::size_t e = text.find('E');
  if (e == std::string::npos) {
    MoveRunner(text, head_, laser_, segments_).Run(0);
    return;
  }
  const std::size_t s0 = text.find("S0");
  if (s0 != std::string::npos && s0 < e) {
    std::size_t axes = s0;
    while (axes > 0 && text[axes - 1] != 'R' && text[axes - 1] != 'L' && text[axes - 1] != 'B' &&
           text[axes - 1] != 'T') {
      --axes;
    }
    if (axes > 0) --axes;
    const HeadPoint start = head_;
    head_ = {0, 0};
    MoveRunner(text.substr(axes, e - axes), head_, laser_, segments_).Run(0);
    const HeadPoint target = head_;
    head_ = start;
    MoveTo(target);
  } else {
    MoveRunner(text.substr(0, e), head_, laser_, segments_).Run(0);
  }
  laser_ = false;
  const bool raster = StartsWith(text, "IV") || StartsWith(text, "V");
  if (raster) {
    RasterRunner(text, head_, segments_).Run(e);
  } else {
    MoveRunner(text, head_, laser_, segments_).Run(e + 1);
  }
  laser_ = false;
}

void SimulatedEngraver::MoveTo(HeadPoint to) { head_ = to; }

std::uint32_t SimulatedEngraver::ReadStatus() {
  if (power_cycled_) {
    power_cycled_ = false;
    return kStatusPowerCycled;
  }
  if (bad_packet_) {
    bad_packet_ = false;
    return kStatusBadPacket;
  }
  if (busy_polls_ > 0) {
    --busy_polls_;
    return kStatusBusy;
  }
  if (acknowledge_) {
    acknowledge_ = false;
    return kStatusIdle;
  }
  if (done_ && !job_open_) {
    done_ = false;
    return kStatusTextDone;
  }
  return kStatusIdle;
}

void SimulatedEngraver::PowerCycle() {
  job_open_ = false;
  job_.clear();
  paused_ = false;
  acknowledge_ = done_ = bad_packet_ = false;
  busy_polls_ = 0;
  power_cycled_ = true;
  head_ = {0, 0};
  laser_ = false;
}

}  // namespace tessaroxa::portwire
