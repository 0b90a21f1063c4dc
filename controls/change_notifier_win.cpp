#include "controls/change_notifier_win.h"

#include "common/file_exists_win.h"
#include "controls/foundations_win.h"

namespace tessaroxa::controls {

namespace {

struct NotifyGuard {
  NotifyGuard() { EnterCriticalSection(&NotifyLock()); }
  ~NotifyGuard() { LeaveCriticalSection(&NotifyLock()); }
  NotifyGuard(const NotifyGuard&) = delete;
  NotifyGuard& operator=(const NotifyGuard&) = delete;
};

}  // namespace

DWORD SystemChangeFilter(TNotifyFilters filters) {
  DWORD result = 0;
  if (filters & nfFileNameChange) result |= FILE_NOTIFY_CHANGE_FILE_NAME;
  if (filters & nfDirNameChange) result |= FILE_NOTIFY_CHANGE_DIR_NAME;
  if (filters & nfAttributeChange) result |= FILE_NOTIFY_CHANGE_ATTRIBUTES;
  if (filters & nfSizeChange) result |= FILE_NOTIFY_CHANGE_SIZE;
  if (filters & nfWriteChange) result |= FILE_NOTIFY_CHANGE_LAST_WRITE;
  if (filters & nfSecurityChange) result |= FILE_NOTIFY_CHANGE_SECURITY;
  return result;
}

// The stop signal is a manual-reset event rather than a mutex held by the creator:
// an event can be set from any thread, so a notifier freed off its creating thread
// still stops its watch instead of leaving it waiting for ever.
TQelUnicodeShlChangeThread::TQelUnicodeShlChangeThread(TChangeCallback onChange)
    : callback_(std::move(onChange)), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  SetPriority(THREAD_PRIORITY_IDLE);
}

TQelUnicodeShlChangeThread::~TQelUnicodeShlChangeThread() {
  Stop();
  TerminateAndWait();
  {
    NotifyGuard guard;
    if (watch_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(watch_);
    watch_ = INVALID_HANDLE_VALUE;
  }
}

void TQelUnicodeShlChangeThread::SetWatch(const std::wstring& folder, bool subTree, DWORD filter) {
  NotifyGuard guard;
  folder_ = folder;
  subTree_ = subTree;
  filter_ = filter;
}

void TQelUnicodeShlChangeThread::Stop() {
  Terminate();
  if (stop_) SetEvent(stop_.get());
}

void TQelUnicodeShlChangeThread::Execute() {
  HANDLE watch = INVALID_HANDLE_VALUE;
  {
    NotifyGuard guard;
    watch_ = FindFirstChangeNotificationW(folder_.c_str(), subTree_, filter_);
    watch = watch_;
  }
  if (watch == INVALID_HANDLE_VALUE || !stop_) return;
  const HANDLE handles[2] = {watch, stop_.get()};
  armed_ = true;
  while (!Terminated()) {
    const DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (result == WAIT_FAILED) return;
    if (result != WAIT_OBJECT_0) continue;  // the stop event: the loop checks again
    // Re-armed before the callback runs: a change made meanwhile (by the callback's
    // own work, or by the main thread right after it) signals again instead of being
    // lost where the system keeps no record for an unarmed watch. A burst of changes
    // may still come as one call.
    FindNextChangeNotification(watch);
    Synchronize([this] {
      if (!Terminated() && callback_) callback_();
    });
  }
}

TQelUnicodeShlChangeNotifier::TQelUnicodeShlChangeNotifier(framework::TComponent* owner)
    : framework::TComponent(owner) {}

TQelUnicodeShlChangeNotifier::~TQelUnicodeShlChangeNotifier() {
  if (thread_) {
    thread_->SetPriority(THREAD_PRIORITY_NORMAL);
    thread_->Stop();
    thread_->TerminateAndWait();
    delete thread_;
    thread_ = nullptr;
  }
}

void TQelUnicodeShlChangeNotifier::SetNotifyFilters(TNotifyFilters value) {
  filters_ = value;
  HandOver();
}

void TQelUnicodeShlChangeNotifier::SetRoot(const std::wstring& value) {
  root_ = value;
  HandOver();
}

void TQelUnicodeShlChangeNotifier::SetWatchSubTree(bool value) {
  subTree_ = value;
  HandOver();
}

void TQelUnicodeShlChangeNotifier::SetOnChange(TChangeCallback value) {
  onChange_ = std::move(value);
  if (thread_) {
    thread_->SetCallback(onChange_);
    return;
  }
  if (!onChange_ || !tessaroxa::FolderExists(root_)) return;
  thread_ = new TQelUnicodeShlChangeThread(onChange_);
  HandOver();
  thread_->Start();
}

void TQelUnicodeShlChangeNotifier::HandOver() {
  if (thread_) thread_->SetWatch(root_, subTree_, SystemChangeFilter(filters_));
}

}  // namespace tessaroxa::controls
