#include "portwire/simulated_engraver.h"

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

// A job's start move names both axes from home ("S0" between them), or moves from where
// the head stands ("S1" after the direction letters); then its body runs.
void SimulatedEngraver::ExecuteJob(const std::string& text) {
  laser_ = false;
  const std::size_t e = text.find('E');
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
  MoveRunner(text.substr(0, text.size() - 4), head_, laser_, segments_).Run(e + 1);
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
