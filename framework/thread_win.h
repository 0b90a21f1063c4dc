// Worker threads. A thread runs Execute() once; code that must touch windows or
// controls hands a call to the main thread with Synchronize.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>

namespace tessaroxa::framework {

class TThread {
 public:
  // The thread is made suspended; Start() lets it run. Construct-then-Start keeps
  // Execute() from running before the derived object is complete (see Run()).
  TThread();
  // Closes the thread. One that never started ends without running Execute(). One that
  // still runs must have been stopped before (TerminateAndWait): by the time this runs,
  // the derived part it may use is gone. Such a thread is reported as a broken
  // invariant, and still waited for, so that at least this part outlives it.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Makes a thread of type T and starts it unless `suspended`.
  template <class T, class... Args>
  static T* Create(bool suspended, Args&&... args) {
    T* thread = new T(std::forward<Args>(args)...);
    if (!suspended) thread->Start();
    return thread;
  }

  void Start();  // starts a suspended thread; nothing once started
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Finished() const { return finished_; }
  // Waits until Execute() has returned (serving synchronised calls on the main thread)
  // and returns the thread's ReturnValue. Must not be called for a thread that frees
  // itself.
  int WaitFor();
  // Asks the thread to terminate and waits until it has ended; a thread that never
  // started ends without running Execute(). Owners call it before deleting a thread, and
  // the destructor of a class whose Execute() uses its members calls it first. Returns
  // the ReturnValue; does nothing for a thread that frees itself, or on the thread itself.
  int TerminateAndWait();

  // The thread frees itself after Execute() and OnTerminate when set.
  void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetPriority(int priority);  // THREAD_PRIORITY_...
  int Priority() const;
  HANDLE Handle() const { return handle_; }
  DWORD ThreadId() const { return threadId_; }
  // An exception that escaped Execute(); the thread ended there.
  std::exception_ptr FatalException() const { return fatal_; }

  // Runs on the main thread after Execute() returned, before a self-freeing thread is freed.
  std::function<void(TThread*)> OnTerminate;

 protected:
  virtual void Execute() = 0;
  void Synchronize(const std::function<void()>& call);
  void SetReturnValue(int value) { returnValue_ = value; }

 private:
  static unsigned __stdcall ThreadProc(void* self);
  // Lets a thread that never started end without running Execute(); false once started.
  bool EndUnstarted();

  HANDLE handle_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> freeOnTerminate_{false};
  std::atomic<bool> abandoned_{false};  // ended before it started: Execute() never runs
  int returnValue_ = 0;
  std::exception_ptr fatal_;
};

}  // namespace tessaroxa::framework
