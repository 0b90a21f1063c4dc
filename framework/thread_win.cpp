#include "framework/thread_win.h"

#include <process.h>

#include "framework/module_win.h"

namespace framework {

TThread::TThread() {
  unsigned id = 0;
  handle_ =
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id));
  threadId_ = id;
}

TThread::~TThread() {
  if (!handle_) return;
  if (!finished_ && GetCurrentThreadId() != threadId_) {
    Terminate();
    Start();
    WaitServingCalls(handle_, INFINITE);
  }
  CloseHandle(handle_);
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
  bool freeIt = thread->freeOnTerminate_;
  unsigned result = static_cast<unsigned>(thread->returnValue_);
  thread->finished_ = true;
  if (freeIt) delete thread;
  return result;
}

}  // namespace framework
