#include "sealmodel/anti_aliasing_win.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "common/gdi_holders_win.h"
#include "framework/module_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_format.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr int kMaxWorkers = 2;

TAntiAliasedManager* gManager = nullptr;

// The worker of each seal that has one; guarded by the seal lock.
std::unordered_map<const TQelSealObj*, TAntiAliasedThread*>& WorkerOfSeal() {
  static std::unordered_map<const TQelSealObj*, TAntiAliasedThread*> workers;
  return workers;
}

bool RegisteredAs(const TQelSealObj* seal, const TAntiAliasedThread* worker) {
  const auto found = WorkerOfSeal().find(seal);
  return found != WorkerOfSeal().end() && found->second == worker;
}

// Whether a part of the seal lies in the part of its page that shows (main thread).
bool VisibleOnScreen(const TQelSealObj& seal) {
  if (!seal.Visible() || seal.Parent() == nullptr) return false;
  return SealInRect(seal, ShownPart(seal.Parent()->Handle()));
}

}  // namespace

RECT ShownPart(HWND window) {
  RECT shown{};
  if (window == nullptr) return shown;
  // The clip box of a window's own device context is what its parents leave visible.
  const WindowDC dc(window);
  if (!dc || GetClipBox(dc.get(), &shown) == ERROR) GetClientRect(window, &shown);
  return shown;
}

bool SealInRect(const TQelSealObj& seal, const RECT& area) {
  const RECT bounds = seal.BoundsRect();
  RECT both{};
  return IntersectRect(&both, &area, &bounds) != FALSE;
}

void TQelSealObj::SetSmoothPicture(HBITMAP picture) {
  DeleteHandle(smoothPicture_);
  smoothPicture_ = picture;
}

void TQelSealObj::ShowSmoothingResult() {
  if (page_ != nullptr && Visible())
    page_->ShowSmoothPicture(BoundsRect());
  else
    Invalidate();
}

// ---- worker ----

TAntiAliasedThread::TAntiAliasedThread(TAntiAliasedManager& manager, TQelSealObj* seal,
                                       double scale, bool visible)
    : manager_(manager),
      seal_(seal),
      renderDpi_(scale * seal->Resolution()),
      visible_(visible),
      sealWidth_(seal->Width()),
      sealHeight_(seal->Height()),
      cancelEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

TAntiAliasedThread::~TAntiAliasedThread() { DeleteHandle(result_); }

void TAntiAliasedThread::Cancel() {
  running_ = false;
  std::atomic_ref<bool>(abort_).store(true);
  Terminate();
  if (Handle() != nullptr) SetThreadPriority(Handle(), THREAD_PRIORITY_BELOW_NORMAL);
  SetEvent(cancelEvent_.get());
}

void TAntiAliasedThread::Execute() {
  if (StillWanted()) {
    HANDLE handles[] = {manager_.Mutex(), cancelEvent_.get()};
    const DWORD waited = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0) {
      if (StillWanted() && Render() && StillWanted()) Synchronize([this] { Install(); });
      DeleteHandle(result_);
      ReleaseMutex(manager_.Mutex());
    }
  }
  Synchronize([this] { DropCopy(); });
  Unregister();
  manager_.Wake();
}

bool TAntiAliasedThread::Render() {
  Synchronize([this] { PrepareCopy(); });
  if (copy_ == nullptr || !StillWanted()) return false;
  // The copy is this worker's own; its elements draw through the stateless engine.
  HBITMAP large = copy_->RenderToBitmap(false);
  if (large == nullptr || !StillWanted()) {
    DeleteHandle(large);
    return false;
  }
  GdiFlush();
  result_ = DynamicAntiAliased(large, sealWidth_, sealHeight_, &abort_);
  DeleteHandle(large);
  if (!StillWanted()) DeleteHandle(result_);
  return result_ != nullptr;
}

void TAntiAliasedThread::PrepareCopy() {
  {
    std::lock_guard lock(SealLock());
    if (!RegisteredAs(seal_, this) || seal_->IsDestroying() || !StillWanted()) return;
  }
  // Seals are freed on this thread only, so the seal stays while the copy is made. The
  // copy's pictures are scaled here, from the seal's handles; after that the copy keeps
  // none of them, so nothing the seal deletes later can be under the worker.
  copy_ = new TQelSealObj(nullptr);
  copy_->Assign(*seal_);
  copy_->LayOutAt(renderDpi_);
  copy_->PreparePictures();
  copy_->ForgetSharedHandles();
}

void TAntiAliasedThread::DropCopy() {
  if (copy_ == nullptr) return;
  delete copy_;
  copy_ = nullptr;
}

void TAntiAliasedThread::Install() {
  {
    std::lock_guard lock(SealLock());
    if (!RegisteredAs(seal_, this) || seal_->IsDestroying()) return;
  }
  // A seal changed since the worker was made gets no outdated picture; one resized
  // meanwhile would get a picture of the wrong size.
  if (seal_->SmoothStale() || seal_->Width() != sealWidth_ || seal_->Height() != sealHeight_) {
    DeleteHandle(result_);
  } else {
    seal_->SetSmoothPicture(result_);
    result_ = nullptr;
  }
  seal_->ShowSmoothingResult();
}

void TAntiAliasedThread::Unregister() {
  std::lock_guard lock(SealLock());
  if (RegisteredAs(seal_, this)) WorkerOfSeal().erase(seal_);
}

// ---- manager ----

TAntiAliasedManager::TAntiAliasedManager()
    : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mutex_(CreateMutexW(nullptr, FALSE, nullptr)) {}

TAntiAliasedManager::~TAntiAliasedManager() {
  // A manager that was never started still owns its workers' objects.
  EndEveryWorker();
}

void TAntiAliasedManager::Request(TQelSealObj* seal) {
  {
    std::lock_guard lock(queueLock_);
    if (std::find(queue_.begin(), queue_.end(), seal) == queue_.end()) queue_.push_back(seal);
  }
  // With every worker busy there is nothing to start: the end of one wakes the manager,
  // which then finds the queue.
  if (enabled_ && WorkerCount() < kMaxWorkers) Wake();
}

void TAntiAliasedManager::Dequeue(TQelSealObj* seal) {
  std::lock_guard lock(queueLock_);
  queue_.erase(std::remove(queue_.begin(), queue_.end(), seal), queue_.end());
}

bool TAntiAliasedManager::Queued(const TQelSealObj* seal) {
  std::lock_guard lock(queueLock_);
  return std::find(queue_.begin(), queue_.end(), seal) != queue_.end();
}

int TAntiAliasedManager::QueuedCount() {
  std::lock_guard lock(queueLock_);
  return static_cast<int>(queue_.size());
}

void TAntiAliasedManager::Pause() {
  enabled_ = false;
  CancelAll(false);
  std::lock_guard lock(queueLock_);
  queue_.clear();
}

void TAntiAliasedManager::Resume() {
  enabled_ = true;
  Wake();
}

void TAntiAliasedManager::Stop() {
  Pause();
  Terminate();
  Wake();
  WaitFor();
}

void TAntiAliasedManager::CancelAll(bool wait) {
  CancelWorkers([](const TAntiAliasedThread&) { return true; }, wait);
}

// The threads are waited for on copies of their handles, outside the workers' lock: the
// manager may reap a worker meanwhile, and a worker's end takes synchronised calls.
void TAntiAliasedManager::CancelWorkers(const std::function<bool(const TAntiAliasedThread&)>& which,
                                        bool wait) {
  std::vector<KernelHandle> handles;
  {
    std::lock_guard lock(workersLock_);
    for (const auto& worker : workers_) {
      if (!which(*worker)) continue;
      worker->Cancel();
      HANDLE copy = nullptr;
      if (wait && worker->Handle() != nullptr &&
          DuplicateHandle(GetCurrentProcess(), worker->Handle(), GetCurrentProcess(), &copy, 0,
                          FALSE, DUPLICATE_SAME_ACCESS))
        handles.emplace_back(copy);
    }
  }
  for (const KernelHandle& handle : handles) framework::WaitServingCalls(handle.get(), INFINITE);
}

int TAntiAliasedManager::WorkerCount() {
  std::lock_guard lock(workersLock_);
  return static_cast<int>(workers_.size());
}

int TAntiAliasedManager::RunningWorkersOf(const TQelSealObj* seal) {
  std::lock_guard lock(workersLock_);
  return static_cast<int>(
      std::count_if(workers_.begin(), workers_.end(), [seal](const auto& worker) {
        return worker->Seal() == seal && worker->Handle() != nullptr &&
               WaitForSingleObject(worker->Handle(), 0) == WAIT_TIMEOUT;
      }));
}

void TAntiAliasedManager::EndWorkersOf(const TQelSealObj* seal) {
  CancelWorkers(
      [seal](const TAntiAliasedThread& worker) {
        return worker.Seal() == seal && !worker.Finished();
      },
      true);
}

void TAntiAliasedManager::DropWorkersOf(const TQelSealObj* seal) {
  CancelWorkers(
      [seal](const TAntiAliasedThread& worker) {
        return worker.Seal() == seal && !worker.Finished();
      },
      false);
}

void TAntiAliasedManager::Execute() {
  while (!Terminated()) {
    // Woken by a request, a resume, a worker's end, or a worker thread that has exited
    // (only then can it be reaped).
    std::vector<HANDLE> handles{event_.get()};
    {
      std::lock_guard lock(workersLock_);
      for (const auto& worker : workers_)
        if (worker->Handle() != nullptr) handles.push_back(worker->Handle());
    }
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
    if (Terminated()) break;
    ResetEvent(event_.get());
    // Cleared after the reset and before the manager looks at the queue, the workers and
    // its flags, so that a wake it does not see through the event it sees there.
    wakePending_ = false;
    ReapFinishedWorkers();
    if (enabled_ && WorkerCount() < kMaxWorkers) {
      bool queued;
      {
        std::lock_guard lock(queueLock_);
        queued = !queue_.empty();
      }
      if (queued) Synchronize([this] { DispatchOnMainThread(); });
    }
  }
  EndEveryWorker();
}

void TAntiAliasedManager::DispatchOnMainThread() {
  while (enabled_ && !Terminated() && WorkerCount() < kMaxWorkers) {
    TQelSealObj* seal = TakeNextSeal();
    if (seal == nullptr) break;
    StartSmoothing(seal);
  }
}

// The first queued seal visible on the screen, else the first one (main thread, where
// seals are made and freed).
TQelSealObj* TAntiAliasedManager::TakeNextSeal() {
  std::lock_guard lock(queueLock_);
  queue_.erase(std::remove(queue_.begin(), queue_.end(), nullptr), queue_.end());
  if (queue_.empty()) return nullptr;
  // The seals of a page share what shows of it: asked once, not once a seal.
  HWND shownOf = nullptr;
  RECT shown{};
  auto next = std::find_if(queue_.begin(), queue_.end(), [&](const TQelSealObj* seal) {
    if (!seal->Visible() || seal->Parent() == nullptr) return false;
    HWND page = seal->Parent()->Handle();
    if (page != shownOf) {
      shownOf = page;
      shown = ShownPart(page);
    }
    return SealInRect(*seal, shown);
  });
  if (next == queue_.end()) next = queue_.begin();
  TQelSealObj* seal = *next;
  queue_.erase(next);
  return seal;
}

void TAntiAliasedManager::StartSmoothing(TQelSealObj* seal) {
  if (!CanSmooth(*seal) || PictureUnderWay(*seal)) return;
  TAntiAliasedThread* previous = nullptr;
  {
    std::lock_guard lock(SealLock());
    const auto found = WorkerOfSeal().find(seal);
    if (found != WorkerOfSeal().end()) {
      previous = found->second;
      WorkerOfSeal().erase(found);
    }
  }
  if (previous != nullptr) previous->Cancel();
  seal->SetSmoothStale(false);
  seal->SetSmoothPicture(nullptr);
  const double scale =
      SmoothingScale(seal->Width(), seal->Height(), static_cast<int>(GDrawQuality));
  if (scale == 0.0) return;
  const bool visible = VisibleOnScreen(*seal);
  auto worker = std::make_unique<TAntiAliasedThread>(*this, seal, scale, visible);
  TAntiAliasedThread* started = worker.get();
  {
    std::lock_guard lock(SealLock());
    WorkerOfSeal()[seal] = started;
  }
  {
    std::lock_guard lock(workersLock_);
    workers_.push_back(std::move(worker));
    peakWorkers_ = std::max(peakWorkers_.load(), static_cast<int>(workers_.size()));
  }
  started->Start();
  started->SetPriority(visible ? THREAD_PRIORITY_LOWEST : THREAD_PRIORITY_IDLE);
}

void TAntiAliasedManager::ReapFinishedWorkers() {
  std::vector<std::unique_ptr<TAntiAliasedThread>> finished;
  {
    std::lock_guard lock(workersLock_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if ((*it)->Finished()) {
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Their destructors join threads that have already ended.
}

void TAntiAliasedManager::EndEveryWorker() {
  CancelAll(false);
  std::vector<std::unique_ptr<TAntiAliasedThread>> all;
  {
    std::lock_guard lock(workersLock_);
    all.swap(workers_);
  }
  for (auto& worker : all) worker->WaitFor();
}

// ---- the module's manager and the seal side ----

TAntiAliasedManager* AntiAliasedManager() { return gManager; }

void StartAntiAliasing() {
  if (gManager != nullptr) return;
  gManager = new TAntiAliasedManager();
  gManager->Start();
  gManager->SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
}

void StopAntiAliasing() {
  if (gManager == nullptr) return;
  gManager->Stop();
  delete gManager;
  gManager = nullptr;
}

bool CanSmooth(const TQelSealObj& seal) {
  return GAntiAliased && seal.Visible() && (seal.Flags() & kSealFilm) == 0 && seal.Width() > 1 &&
         seal.Height() > 1 && (seal.SmoothStale() || !seal.HasSmoothPicture()) &&
         seal.ActiveCount() > 0 && !seal.IsDestroying();
}

// A wanted worker of an unchanged seal is already making the picture a new one would.
bool PictureUnderWay(const TQelSealObj& seal) {
  std::lock_guard lock(SealLock());
  const auto found = WorkerOfSeal().find(&seal);
  return found != WorkerOfSeal().end() && found->second->StillWanted() && !seal.SmoothStale();
}

void RequestSmoothing(TQelSealObj& seal) {
  if (!CanSmooth(seal) || PictureUnderWay(seal)) return;
  if (gManager == nullptr && SealModelInitialized()) StartAntiAliasing();
  if (gManager != nullptr) gManager->Request(&seal);
}

void CancelSmoothing(TQelSealObj& seal) {
  if (gManager == nullptr) return;
  DropSmoothing(seal);
  // Workers replaced by a newer one may still be rendering: every worker made for the
  // seal ends before the caller deletes what the seal holds.
  gManager->EndWorkersOf(&seal);
}

void DropSmoothing(TQelSealObj& seal) {
  if (gManager == nullptr) return;
  gManager->Dequeue(&seal);
  {
    std::lock_guard lock(SealLock());
    WorkerOfSeal().erase(&seal);
  }
  gManager->DropWorkersOf(&seal);
}

void RefreshSmoothing(TQelSealObj& seal) {
  seal.MarkSmoothStale();
  RequestSmoothing(seal);
}

void PauseSmoothing() {
  if (GAntiAliased && gManager != nullptr) gManager->Pause();
}

void ResumeSmoothing() {
  if (GAntiAliased && gManager != nullptr) gManager->Resume();
}

}  // namespace tessaroxa::sealmodel
