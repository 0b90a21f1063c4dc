/*
 * Runs a TThread's Execute() on a thread that starts suspended, with three flags deciding its
 * course. started_ decides whether Start or EndUnstarted resumes the thread, abandoned_ makes
 * ThreadProc return before Execute(), and finished_ marks the end. Owner-side waits go through
 * WaitServingCalls, so calls handed to the main thread keep being served. OnTerminate also goes
 * through the main thread. A self-freeing thread deletes itself in ThreadProc after copying what
 * it returns.
 */
#include "framework/thread_win.h"

#include <process.h>

#include "framework/module_win.h"

namespace tessaroxa::framework {

TThread::TThread() {
  unsigned id = 0;
  handle_ =
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id));
  threadId_ = id;
}

TThread::~TThread() {
  if (!handle_) return;
  // On the thread itself a wait would never end, so that case only closes the handle.
  if (!finished_ && GetCurrentThreadId() != threadId_) {
    if (!EndUnstarted()) {
      ReportException("a running thread was deleted before it was stopped");
      Terminate();
      WaitServingCalls(handle_, INFINITE);
    }
  }
  CloseHandle(handle_);
}

int TThread::TerminateAndWait() {
  if (!handle_ || freeOnTerminate_ || GetCurrentThreadId() == threadId_) return returnValue_;
  Terminate();
  if (!EndUnstarted()) WaitServingCalls(handle_, INFINITE);
  return returnValue_;
}

bool TThread::EndUnstarted() {
  // Whichever of Start and this call sets started_ first wins; the other does nothing, so the
  // thread is resumed only once.
  if (started_.exchange(true)) return false;
  // The thread procedure sees the flag before anything else and returns at once.
  abandoned_ = true;
  ResumeThread(handle_);
  WaitForSingleObject(handle_, INFINITE);
  return true;
}

void TThread::Start() {
  if (!handle_ || started_.exchange(true)) return;
  ResumeThread(handle_);
}

int TThread::WaitFor() {
  if (!handle_ || GetCurrentThreadId() == threadId_) return returnValue_;
  WaitServingCalls(handle_, INFINITE);
  return returnValue_;
}

void TThread::SetPriority(int priority) {
  if (handle_) SetThreadPriority(handle_, priority);
}

int TThread::Priority() const {
  return handle_ ? GetThreadPriority(handle_) : THREAD_PRIORITY_NORMAL;
}

void TThread::Synchronize(const std::function<void()>& call) { framework::Synchronize(call); }

unsigned __stdcall TThread::ThreadProc(void* self) {
  auto* thread = static_cast<TThread*>(self);
  if (thread->abandoned_) {
    thread->finished_ = true;
    return 0;
  }
  try {
    thread->Execute();
  } catch (...) {
    thread->fatal_ = std::current_exception();
  }
  if (thread->OnTerminate) {
    try {
      framework::Synchronize([thread] { thread->OnTerminate(thread); });
    } catch (...) {
    }
  }
  // The flag and the return value are read before finished_ is set and before delete, since the
  // object is gone after delete.
  bool freeIt = thread->freeOnTerminate_;
  unsigned result = static_cast<unsigned>(thread->returnValue_);
  thread->finished_ = true;
  if (freeIt) delete thread;
  return result;
}

}  // namespace tessaroxa::framework
