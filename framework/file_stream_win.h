// A stream over a file, opened by its UTF-16 path.
#pragma once

#include <windows.h>

#include <string>

#include "common/kernel_handle_win.h"
#include "framework/stream.h"

namespace tessaroxa::framework {

class TFileStream : public TStream {
 public:
  enum Mode {
    kCreate,     // a new empty file, replacing one that exists
    kOpenRead,   // an existing file, shared with other readers
    kOpenWrite,  // an existing file, for writing
    kOpenReadWrite,
  };
  TFileStream(const std::wstring& path, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  // False when the file could not be opened; every operation then fails.
  bool IsOpen() const { return static_cast<bool>(file_); }
  DWORD OpenError() const { return error_; }

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  bool SetSize(int64_t size) override;

 private:
  KernelHandle file_;
  DWORD error_ = 0;
};

}  // namespace tessaroxa::framework
