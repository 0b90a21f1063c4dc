// The workers that list a view's folder, match it with the tiles and prepare tiles and
// thumbnails off the main thread. All workers of the module run one at a time under
// BrowserMutex; every change to the view's controls goes through the main thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/kernel_handle_win.h"
#include "controls/text_routines.h"
#include "controls/thumb_views_win.h"
#include "controls/view_rules.h"
#include "framework/thread_win.h"

namespace tessaroxa::controls {

class TQelCustomThread : public framework::TThread {
 public:
  // Made suspended; the view registers it and starts it at once. It frees itself.
  TQelCustomThread(TQelUnicodeCustomview* view, int mode);
  ~TQelCustomThread() override;

  int Mode() const { return mode_; }
  // Asks the worker to end: wakes a wait for the mutex and stops a thumbnail load.
  void Stop();

 protected:
  void Execute() override;
  // Prepares and places one tile; false once the worker is no longer alive.
  virtual bool AddItem(const TViewEntry& entry);
  // The folder's entries in the order the file system gives them.
  virtual std::vector<TViewEntry> List() = 0;
  // The tile's picture, made in the worker; the tile owns it when `owned`.
  virtual HBITMAP Picture(const std::wstring& name, bool& owned) = 0;
  virtual void Renamed(const std::wstring& newName) { (void)newName; }
  virtual void Removed() {}
  // Not terminating and the view not being destroyed; keeps the priority in step
  // with the view's visibility.
  bool Alive();

  TQelUnicodeCustomview* view_;
  TViewSnapshot snapshot_;
  bool abort_ = false;  // read by the thumbnail loader while it works

 private:
  bool TakeMutex();
  void Rebuild(const std::vector<TViewEntry>& entries);
  void Update(const std::vector<TViewEntry>& entries);
  void Progress(int wParam, int lParam);

  int mode_;
  int priority_ = THREAD_PRIORITY_NORMAL;  // as a new thread starts
  KernelHandle stop_;
};

class TQelDirviewThread : public TQelCustomThread {
 public:
  using TQelCustomThread::TQelCustomThread;

 protected:
  std::vector<TViewEntry> List() override;
  HBITMAP Picture(const std::wstring& name, bool& owned) override;
  void Renamed(const std::wstring& newName) override;
  void Removed() override;
};

class TQelFileviewThread : public TQelCustomThread {
 public:
  using TQelCustomThread::TQelCustomThread;

 protected:
  std::vector<TViewEntry> List() override;
  HBITMAP Picture(const std::wstring& name, bool& owned) override;
};

}  // namespace tessaroxa::controls
