// Background anti-aliasing of the seals on the screen: one manager thread per module
// keeps a queue of seals that need a smooth picture and runs at most two workers, the
// seals visible on the screen first. A worker renders a copy of its seal oversampled and
// shrinks it to the seal's pixel size; the main thread installs the result unless the
// seal changed meanwhile, and the seal's page shows it (gathered with others, see
// SmoothShowDelayMs).
//
// Everything that touches a seal runs on the main thread: choosing the next seal,
// starting its worker, making the rendering copy (with its pictures scaled from the
// seal's) and installing the picture are synchronised calls. Workers themselves read
// only atomics and the values copied for them when they were made, and render only
// their own copy, which keeps none of the seal's handles. A seal that is hidden or freed
// cancels every worker made for it, also those a newer one replaced, and waits for them
// (serving synchronised calls meanwhile), so no worker outlives its seal.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/kernel_handle_win.h"
#include "framework/thread_win.h"

namespace tessaroxa::sealmodel {

class TQelSealObj;
class TAntiAliasedManager;

class TAntiAliasedThread final : public framework::TThread {
 public:
  // Made suspended; the manager starts it once it is listed.
  TAntiAliasedThread(TAntiAliasedManager& manager, TQelSealObj* seal, double scale, bool visible);
  ~TAntiAliasedThread() override;

  // Any thread: the worker stops at its next check and delivers nothing.
  void Cancel();
  // Worker side: only the worker's own flags.
  bool StillWanted() const { return running_.load() && !Terminated(); }
  TQelSealObj* Seal() const { return seal_; }

 protected:
  void Execute() override;

 private:
  bool Render();
  void PrepareCopy();  // main thread
  void DropCopy();     // main thread
  void Install();      // main thread
  void Unregister();

  TAntiAliasedManager& manager_;
  TQelSealObj* const seal_;  // touched on the main thread only, while registered
  const double renderDpi_;
  const bool visible_;
  const int sealWidth_;
  const int sealHeight_;
  TQelSealObj* copy_ = nullptr;
  HBITMAP result_ = nullptr;
  KernelHandle cancelEvent_;
  std::atomic<bool> running_{true};
  // Polled by the picture library's reduction while it runs.
  bool abort_ = false;
};

class TAntiAliasedManager final : public framework::TThread {
 public:
  TAntiAliasedManager();
  ~TAntiAliasedManager() override;

  void Request(TQelSealObj* seal);
  void Dequeue(TQelSealObj* seal);
  bool Queued(const TQelSealObj* seal);
  // Seals waiting for a worker.
  int QueuedCount();
  // With anti-aliasing on: no new work, every worker cancelled, the queue emptied.
  void Pause();
  void Resume();
  // Shutdown from the main thread: cancels everything and waits for the manager, which
  // waits for every worker; synchronised calls are served meanwhile.
  void Stop();
  // Cancels every worker; with `wait`, waits for all of them (serving synchronised calls).
  void CancelAll(bool wait);

  int WorkerCount();
  // Workers made for the seal whose threads have not ended.
  int RunningWorkersOf(const TQelSealObj* seal);
  // Cancels every worker made for the seal, also those a newer one replaced, and waits
  // for them (serving synchronised calls).
  void EndWorkersOf(const TQelSealObj* seal);
  // Cancels them without waiting.
  void DropWorkersOf(const TQelSealObj* seal);
  // The most workers that existed at once, for the tests of the limit.
  int PeakWorkerCount() const { return peakWorkers_.load(); }
  HANDLE Mutex() const { return mutex_.get(); }
  // Each paint asks once a seal drawn without its smooth picture: the event is set only
  // when the manager has not yet been woken since it last looked, as setting it is a call
  // to the platform's server that would otherwise cost a large page's paint a third of
  // its time.
  void Wake() {
    if (!wakePending_.exchange(true)) SetEvent(event_.get());
  }

 protected:
  void Execute() override;

 private:
  friend class TAntiAliasedThread;
  void DispatchOnMainThread();
  void StartSmoothing(TQelSealObj* seal);
  TQelSealObj* TakeNextSeal();
  void ReapFinishedWorkers();
  void EndEveryWorker();
  // Cancels the workers `which` picks; with `wait`, waits for each of them.
  void CancelWorkers(const std::function<bool(const TAntiAliasedThread&)>& which, bool wait);

  KernelHandle event_;
  KernelHandle mutex_;
  std::mutex queueLock_;
  std::deque<TQelSealObj*> queue_;
  std::mutex workersLock_;
  std::vector<std::unique_ptr<TAntiAliasedThread>> workers_;
  std::atomic<bool> enabled_{true};
  // Set from a wake until the manager has reset its event and looks at its work again.
  std::atomic<bool> wakePending_{false};
  std::atomic<int> peakWorkers_{0};
};

// The module's manager, made and started by StartAntiAliasing (InitializeSealModel) or
// the first request; null after StopAntiAliasing (FinalizeSealModel).
TAntiAliasedManager* AntiAliasedManager();
void StartAntiAliasing();
void StopAntiAliasing();

// The part of a window's client area that its parents leave visible, client pixels.
RECT ShownPart(HWND window);
bool SealInRect(const TQelSealObj& seal, const RECT& area);

bool CanSmooth(const TQelSealObj& seal);
void RequestSmoothing(TQelSealObj& seal);
bool PictureUnderWay(const TQelSealObj& seal);
// Takes the seal out of the queue and cancels every worker made for it, waiting for
// them to end.
void CancelSmoothing(TQelSealObj& seal);
// The same without waiting, for a seal that stays: its workers render copies that hold
// nothing of it, and a cancelled worker installs nothing.
void DropSmoothing(TQelSealObj& seal);
// WM_SEALREFRESH: the seal's smooth picture is stale and is asked for again.
void RefreshSmoothing(TQelSealObj& seal);
// A zoom change: pause, let the seals take their new resolution, resume.
void PauseSmoothing();
void ResumeSmoothing();

}  // namespace tessaroxa::sealmodel
