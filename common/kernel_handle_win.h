// A scoped holder of a kernel object's handle (a file, an event, a mutex, a thread, a
// process, a mapping, a snapshot) for the Win32 glue of every subsystem. The platform
// says "no handle" with INVALID_HANDLE_VALUE from the file calls and with a null handle
// from the others: the holder takes either for none.
#pragma once

#include <windows.h>

namespace tessaroxa {

// Owns one kernel handle and closes it when it goes; movable, so that an object can
// hold one and hand it on.
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle) : handle_(handle) {}
  ~KernelHandle() { Close(); }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.release()) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return Holds(handle_); }
  // Hands the handle over; the holder forgets it.
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Closes the handle held and holds `handle` instead.
  void reset(HANDLE handle = nullptr) {
    if (handle != handle_) Close();
    handle_ = handle;
  }
  // Closes the handle now. False when the platform reports a failure: closing a file
  // is where a write it buffered can still fail, and a writer must hear of it.
  bool Close() {
    const HANDLE handle = release();
    return !Holds(handle) || CloseHandle(handle) != FALSE;
  }

 private:
  static bool Holds(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

  HANDLE handle_ = nullptr;
};

}  // namespace tessaroxa
