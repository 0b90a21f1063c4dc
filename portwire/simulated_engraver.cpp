#include "portwire/simulated_engraver.h"

#include "jobcompiler/usb_packet.h"

namespace tessaroxa::portwire {
namespace {

constexpr std::size_t kTextSize = jobcompiler::kPacketTextSize;

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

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

// A text that begins with "I" ends whatever was open: a stopped job, or a command whose
// end never came. What it is may take more than one packet to tell, since a head move
// can stand between the "I" and a job's mode letters; a job then runs once its end has
// come, a command once its "F" has.
void SimulatedEngraver::TakeText(const std::string& text) {
  if (StartsWith(text, "PN")) {
    paused_ = !paused_;
    return;
  }
  if (text[0] == 'I') {
    if (pending_kind_ == Pending::kCommand) model_.RunCommand(pending_);
    pending_.clear();
    pending_kind_ = Pending::kOpening;
    job_end_searched_ = 0;
  } else if (pending_kind_ == Pending::kNothing) {
    pending_kind_ = Pending::kCommand;  // the rest of a head move from home
  }
  pending_ += text;
  RunPending();
}

void SimulatedEngraver::RunPending() {
  if (pending_kind_ == Pending::kOpening) {
    const jobcompiler::TextOpening opening = jobcompiler::ReadOpening(pending_);
    if (opening == jobcompiler::TextOpening::kIncomplete) return;
    pending_kind_ = opening == jobcompiler::TextOpening::kJob ? Pending::kJob : Pending::kCommand;
  }
  if (pending_kind_ == Pending::kJob) {
    const std::size_t length = jobcompiler::JobLength(pending_, job_end_searched_);
    if (length == 0) return;
    model_.RunJob(std::string_view(pending_).substr(0, length));
  } else {
    if (!jobcompiler::CommandComplete(pending_)) return;
    model_.RunCommand(pending_);
  }
  pending_.clear();
  pending_kind_ = Pending::kNothing;
  job_end_searched_ = 0;
  done_ = true;
}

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
  if (done_ && pending_kind_ == Pending::kNothing) {
    done_ = false;
    return kStatusTextDone;
  }
  return kStatusIdle;
}

void SimulatedEngraver::PowerCycle() {
  pending_.clear();
  pending_kind_ = Pending::kNothing;
  job_end_searched_ = 0;
  paused_ = false;
  acknowledge_ = done_ = bad_packet_ = false;
  busy_polls_ = 0;
  power_cycled_ = true;
  model_.Reset();
}

}  // namespace tessaroxa::portwire
