// Watches one folder and reports changes of the asked kinds on the main thread. The
// watch sleeps in a thread of its own on the system's change handle and a stop event;
// the thumbnail views keep one notifier on the folder they show.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "common/kernel_handle_win.h"
#include "framework/component.h"
#include "framework/thread_win.h"

namespace tessaroxa::controls {

enum TNotifyFilter : std::uint8_t {
  nfFileNameChange = 1,
  nfDirNameChange = 2,
  nfAttributeChange = 4,
  nfSizeChange = 8,
  nfWriteChange = 16,
  nfSecurityChange = 32,
};
using TNotifyFilters = std::uint8_t;  // a set of TNotifyFilter bits

// The system change filter (FILE_NOTIFY_CHANGE_...) of a set of filters.
DWORD SystemChangeFilter(TNotifyFilters filters);

using TChangeCallback = std::function<void()>;

class TQelUnicodeShlChangeThread : public framework::TThread {
 public:
  // Made suspended at idle priority; the notifier hands it its watch and starts it.
  explicit TQelUnicodeShlChangeThread(TChangeCallback onChange);
  ~TQelUnicodeShlChangeThread() override;

  // Main thread only: the callback runs there too.
  void SetCallback(TChangeCallback onChange) { callback_ = std::move(onChange); }
  // Kept for the record; a running watch keeps the folder it started on.
  void SetWatch(const std::wstring& folder, bool subTree, DWORD filter);
  // Asks the thread to end and wakes it from its wait.
  void Stop();
  // The system watch is set up and waiting.
  bool Armed() const { return armed_; }

 protected:
  void Execute() override;

 private:
  TChangeCallback callback_;
  KernelHandle stop_;
  HANDLE watch_ = INVALID_HANDLE_VALUE;
  std::wstring folder_;
  bool subTree_ = false;
  DWORD filter_ = 0;
  std::atomic<bool> armed_{false};
};

class TQelUnicodeShlChangeNotifier : public framework::TComponent {
 public:
  explicit TQelUnicodeShlChangeNotifier(framework::TComponent* owner);
  ~TQelUnicodeShlChangeNotifier() override;

  TNotifyFilters NotifyFilters() const { return filters_; }
  void SetNotifyFilters(TNotifyFilters value);
  const std::wstring& Root() const { return root_; }
  void SetRoot(const std::wstring& value);
  bool WatchSubTree() const { return subTree_; }
  void SetWatchSubTree(bool value);
  // Only this write starts the watch: with a method assigned and Root an existing folder.
  void SetOnChange(TChangeCallback value);
  bool Watching() const { return thread_ != nullptr; }
  bool Armed() const { return thread_ && thread_->Armed(); }

 private:
  void HandOver();

  TNotifyFilters filters_ = nfDirNameChange;
  std::wstring root_;
  bool subTree_ = false;
  TChangeCallback onChange_;
  TQelUnicodeShlChangeThread* thread_ = nullptr;
};

}  // namespace tessaroxa::controls
