/*
 * Keeps compiled jobs and the command slots behind one recursive lock and tracks where the head is
 * believed to be. StartNextJob prefixes a job with a move from the current target and counts down
 * its runs. After each job, JobEnded places the head, asks whether to start the next job, and
 * otherwise unlocks the motors or returns to the origin.
 */
#include "jobcompiler/job_queue.h"

#include <algorithm>
#include <utility>

#include "jobcompiler/job_join.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr std::string_view kHeadMoveSuffix = "S1PF";
constexpr std::string_view kHomeCommand = "IPP";

// The live start doubles as the target: the next start move and MoveToOrigin measure from it.
void SetHeadAndTarget(TLibraryState& state, TPoint p) {
  state.HeadPosition = p;
  state.Live.StartX = p.X;
  state.Live.StartY = p.Y;
}

TPoint Target(const TLibraryState& state) { return {state.Live.StartX, state.Live.StartY}; }

// The joined entry keeps its own start and takes the new job's end, as its text now runs from one
// to the other.
void Join(QueueEntry& last, const std::string& text, const TJobSettings& job) {
  JoinJobText(last.text, {last.job.EndX, last.job.EndY}, text, {job.StartX, job.StartY});
  last.job.EndX = job.EndX;
  last.job.EndY = job.EndY;
}

}  // namespace

void ApplyCommandToHead(std::string_view command, TLibraryState& state) {
  if (command == kHomeCommand) {
    SetHeadAndTarget(state, {0, 0});
  } else if (command.find(kHeadMoveSuffix) != std::string_view::npos) {
    state.HeadPosition = Target(state);
  }
}

JobQueue::JobQueue(TLibraryState& state, JobLink& link, LinkPrompt& prompt, StatusSink& sink)
    : state_(state), link_(link), prompt_(prompt), sink_(sink) {}

bool JobQueue::QueueCompiledJob(const TJobSettings& snapshot) {
  std::lock_guard lock(lock_);
  if (state_.JobText.empty()) return false;
  // A new entry is made when the queue is empty, when its only entry meets a busy job sender, or
  // when join mode is off.
  const bool own_entry =
      queue_.empty() || (queue_.size() == 1 && link_.JobSenderBusy()) || !snapshot.CompilerMode;
  if (own_entry) {
    queue_.push_back({std::move(state_.JobText), snapshot});
  } else {
    Join(queue_.back(), state_.JobText, snapshot);
  }
  state_.JobText.clear();
  if (snapshot.SendAfterCompile) StartNextJob();
  return true;
}

bool JobQueue::StartNextJob() {
  std::lock_guard lock(lock_);
  if (queue_.empty() || !link_.EngraverOpen() || link_.JobSenderBusy()) return false;
  QueueEntry& entry = queue_.front();
  std::string text = entry.text;
  text.insert(std::min<std::size_t>(1, text.size()),
              EncodeMoveBetween(Target(state_), {entry.job.StartX, entry.job.StartY}));
  const TJobSettings job = entry.job;
  // The sender gets the count from before this decrement; the entry leaves with its last run, so
  // counts 0 and 1 both run once and 3 runs three times.
  if (--entry.job.EngraveCount < 1) queue_.pop_front();
  link_.StartJob(std::move(text), job);
  return true;
}

void JobQueue::JobEnded(const JobEnd& end) {
  std::unique_lock lock(lock_);
  if (!end.confirmed || end.aborted || link_.Terminating() || state_.Closing) {
    SetHeadAndTarget(state_, {0, 0});
    return;
  }
  SetHeadAndTarget(state_, {end.job.EndX, end.job.EndY});
  if (!queue_.empty()) {
    // The question's owner lives on the main thread, which may be waiting for this lock:
    // ask without it, then look again at what the answer still applies to.
    lock.unlock();
    const bool start = prompt_.AskNextJob(state_.Texts.NextJobCaption, state_.Texts.NextJobText);
    lock.lock();
    if (start && StartNextJob()) return;
    // While the question was open, something else may have started a job or begun shutting down;
    // only otherwise does the head go on to unlock or return.
    if (link_.JobSenderBusy() || link_.Terminating() || state_.Closing) return;
  }
  if (end.job.AutoUnlock) {
    SetHeadAndTarget(state_, {0, 0});
    lock.unlock();
    QueueCommand(CommandSlot::kUnlockMotors, "");
    return;
  }
  MoveToOrigin(state_.Origin);
}

bool JobQueue::MoveToOrigin(TFPoint mm) {
  std::lock_guard lock(lock_);
  if (mm.X < 0 || mm.Y < 0) return false;
  state_.Origin = mm;
  const TPoint target = MmPointToSteps(mm, state_.SystemDPI);
  state_.Live.StartX = target.X;
  state_.Live.StartY = target.Y;
  if (!link_.EngraverOpen() || link_.JobSenderBusy()) return false;
  const TPoint head = state_.HeadPosition;
  if (target == head) return false;
  std::string command = "I";
  std::int64_t dx = std::int64_t{target.X} - head.X, dy = std::int64_t{target.Y} - head.Y;
  // A move from home starts with the home command padded with F to a packet's text size and adds
  // the clearance to y, or to x with swapped axes: from (0,0) to (1000,500) gives dx 1000, dy 852.
  if (head == TPoint{0, 0}) {
    command = std::string(kHomeCommand);
    command.resize(kPacketTextSize, 'F');
    (state_.Live.SwapAxis ? dx : dy) += kHomeClearance;
  }
  if (dx == 0 && dy == 0) return false;
  AppendMove(command, dx, dy);
  command += kHeadMoveSuffix;
  // The padded command is not exactly "IPP" but holds the move suffix, so the bookkeeping puts the
  // head at the target.
  return HandToCommandSender(command);
}

bool JobQueue::ReturnToOrigin() {
  std::lock_guard lock(lock_);
  // Taking the head to be home forces the homing form of the move; with the origin at 0,0 the
  // target equals the head and nothing is sent.
  state_.HeadPosition = {0, 0};
  return MoveToOrigin(state_.Origin);
}

void JobQueue::ClearJobsLocked() {
  state_.JobText.clear();
  link_.AbortTransfer();
  if (link_.CompileRunning()) {
    link_.CancelCompile();
    if (!link_.JobSenderBusy()) sink_.PostStatus(eskStopped, 0);
  }
  queue_.clear();
}

void JobQueue::ClearJobs() {
  std::lock_guard lock(lock_);
  ClearJobsLocked();
}

void JobQueue::ClearAll() {
  std::lock_guard lock(lock_);
  ClearJobsLocked();
  for (std::string& slot : slots_) slot.clear();
  link_.AbortCommand();
}

bool JobQueue::HandToCommandSender(const std::string& text) {
  std::lock_guard lock(lock_);
  if (!link_.EngraverOpen()) {
    sink_.PostStatus(eskDevice, 0);
    return false;
  }
  if (link_.CommandSenderBusy()) return false;
  ApplyCommandToHead(text, state_);
  link_.SendCommand(text);
  return true;
}

void JobQueue::QueueCommand(CommandSlot slot, std::string_view text) {
  if (!link_.EngraverOpen()) {
    sink_.PostStatus(eskDevice, 0);
    return;
  }
  std::lock_guard lock(lock_);
  std::string& filled = slots_[static_cast<std::size_t>(slot) - 1];
  if (slot == CommandSlot::kStop) ClearJobsLocked();
  if (slot == CommandSlot::kPauseResume) {
    // A pause or resume already pending, or a busy command sender, drops the request without
    // toggling.
    if (!filled.empty() || link_.CommandSenderBusy()) return;
    link_.TogglePause();
  }
  filled = std::string(CommandPrefix(slot)) + std::string(text);
  // A slot that is not handed over stays filled until CommandFinished retries it, and a later
  // command for the same slot overwrites it; it is emptied if the engraver is gone.
  if (HandToCommandSender(filled) || !link_.EngraverOpen()) filled.clear();
}

void JobQueue::CommandFinished() {
  std::lock_guard lock(lock_);
  for (std::string& slot : slots_) {
    // Only the first filled slot is tried; if the sender is busy again, that slot keeps its text
    // for the next call.
    if (slot.empty()) continue;
    if (HandToCommandSender(slot)) slot.clear();
    return;
  }
}

std::int32_t JobQueue::RemainingRuns() {
  std::lock_guard lock(lock_);
  std::int32_t runs = 0;
  for (const QueueEntry& entry : queue_) runs += std::max(1, entry.job.EngraveCount);
  return runs;
}

bool JobQueue::AnyCommandQueued() {
  std::lock_guard lock(lock_);
  return std::any_of(slots_.begin(), slots_.end(), [](const std::string& s) { return !s.empty(); });
}

std::deque<QueueEntry> JobQueue::Entries() {
  std::lock_guard lock(lock_);
  return queue_;
}

}  // namespace tessaroxa::jobcompiler
