/*
 * Drives start-up through the steps_ bit set and a first-in, first-out queue of handed documents.
 * FormCreated sets ssStarting, and FormShown adds the work bits. The first Idle runs those steps
 * and clears the set, which ends Starting, so later idles drain the queue. The Take functions only
 * record and queue; opening happens in RunQueue.
 */
#include "designer/startup_steps.h"

#include "common/path_parts.h"

namespace tessaroxa::designer {
namespace {

// Cleared however the queue's run ends, so a failed open does not stop the queue for good.
class QueueRun {
 public:
  explicit QueueRun(bool& running) : running_(running) { running_ = true; }
  ~QueueRun() { running_ = false; }
  QueueRun(const QueueRun&) = delete;
  QueueRun& operator=(const QueueRun&) = delete;

 private:
  bool& running_;
};

}  // namespace

std::wstring CommandLineDocument(const std::vector<std::wstring>& parameters) {
  if (parameters.empty()) return L"";
  // A first parameter with no extension is taken as half of an unquoted path split at one blank:
  // {"C:\My", "Seal.yzl"} gives "C:\My Seal.yzl". An extensionless parameter standing alone is
  // returned as it is.
  if (PathExtension(parameters[0]).empty() && parameters.size() > 1)
    return parameters[0] + L" " + parameters[1];
  return parameters[0];
}

void StartupSteps::FormCreated() { steps_ = ssStarting; }

void StartupSteps::FormShown() {
  if (!Starting()) return;
  // An empty or missing pending path falls back to a blank document. Existence is checked again
  // when the step runs.
  steps_ |= !pending_.empty() && host_.FileExists(pending_) ? ssOpenPending : ssNewDocument;
  steps_ |= ssCloseSplash | ssShowDrawTools;
}

void StartupSteps::Idle() {
  // A closing window keeps its queue for the next instance: a document opened now
  // would close with the window.
  if (host_.ClosingForGood()) return;
  if (steps_ != 0) RunStartupSteps();
  if (!Starting() && !queue_.empty()) RunQueue();
}

void StartupSteps::RunStartupSteps() {
  // steps_ is cleared only after the host calls. While they serve messages, Starting stays true,
  // so a hand-over arriving then sets forwardAfterStart_ instead of bringing the window forward.
  const unsigned steps = steps_;
  if (steps & ssCloseSplash) host_.CloseSplash();
  if ((steps & ssOpenPending) && host_.FileExists(pending_)) host_.OpenListedDocument(pending_);
  if (steps & ssNewDocument) host_.NewDocument();
  if (steps & ssShowDrawTools) host_.ShowDrawTools();
  pending_.clear();
  steps_ = 0;
  // Documents handed over during start-up open here, and the window is brought forward once, after
  // them.
  if (!forwardAfterStart_) return;
  forwardAfterStart_ = false;
  RunQueue();
  host_.BringForward();
}

// One at a time from the front: a box or an open may serve messages, and a hand-over
// that arrives meanwhile joins the end of the queue.
void StartupSteps::RunQueue() {
  // A nested call, made from a message served during an open, returns at once. The outer loop
  // picks up anything pushed in the meantime.
  if (runningQueue_) return;
  QueueRun run(runningQueue_);
  while (!queue_.empty()) {
    const Handed next = std::move(queue_.front());
    queue_.pop_front();
    if (next.refusal.reason != PathRefusal::kNone)
      host_.SayRefused(next.path, next.refusal);
    else
      host_.OpenListedDocument(next.path);
  }
}

DocumentRefusal StartupSteps::Check(const std::wstring& path) const {
  const PathRefusal refusal = CheckDocumentPath(path);
  // A refusal on the path's text ends the check here. The disk is asked only about text that
  // passes.
  if (refusal != PathRefusal::kNone) return {refusal, 0};
  return host_.CheckOnDisk(path);
}

void StartupSteps::TakeCommandLineDocument(const std::wstring& path) {
  if (path.empty()) return;
  const DocumentRefusal refusal = Check(path);
  if (refusal.reason == PathRefusal::kNone)
    pending_ = path;
  else
    queue_.push_back({path, refusal});
}

HandOverReply StartupSteps::TakeHandedDocument(const std::wstring& path) {
  if (host_.ClosingForGood()) return HandOverReply::kClosing;
  if (Starting())
    forwardAfterStart_ = true;
  else
    host_.BringForward();
  if (path.empty()) return HandOverReply::kTaken;
  const DocumentRefusal refusal = Check(path);
  // Refused paths are queued as well, so their message comes in arrival order with the opens. The
  // reply tells the second start at once.
  queue_.push_back({path, refusal});
  return refusal.reason == PathRefusal::kNone ? HandOverReply::kTaken : HandOverReply::kRefused;
}

HandOverReply StartupSteps::TakeHandedWindowText(const std::wstring& window_text) {
  host_.SetCaption(kApplicationTitle);
  return TakeHandedDocument(window_text);
}

std::vector<std::wstring> StartupSteps::QueuedDocuments() const {
  std::vector<std::wstring> paths;
  for (const Handed& handed : queue_) paths.push_back(handed.path);
  return paths;
}

std::vector<std::wstring> StartupSteps::TakeUnopenedDocuments() {
  std::vector<std::wstring> paths;
  for (const Handed& handed : queue_)
    if (handed.refusal.reason == PathRefusal::kNone) paths.push_back(handed.path);
  queue_.clear();
  return paths;
}

}  // namespace tessaroxa::designer
