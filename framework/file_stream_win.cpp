/*
 * Opens a file with CreateFileW according to the Mode and serves it as a TStream. Each operation
 * checks IsOpen first, and a closed stream reports failure as a short count, -1 or false. Reads
 * and writes loop in pieces of at most kMaxPiece bytes, so byte counts beyond 32 bits go through.
 * The handle belongs to the KernelHandle member and lasts as long as the stream.
 */
#include "framework/file_stream_win.h"

#include <algorithm>

namespace tessaroxa::framework {

namespace {

// ReadFile and WriteFile take 32-bit counts; larger requests go in pieces.
constexpr size_t kMaxPiece = 0x40000000;

}  // namespace

TFileStream::TFileStream(const std::wstring& path, Mode mode) {
  // These defaults are the kOpenRead case: read access, other readers allowed, and the file must
  // already exist.
  DWORD access = GENERIC_READ, share = FILE_SHARE_READ, disposition = OPEN_EXISTING;
  switch (mode) {
    case kCreate:
      access = GENERIC_READ | GENERIC_WRITE;
      // A share mode of 0 keeps any other handle from opening the file while this one holds it.
      share = 0;
      disposition = CREATE_ALWAYS;
      break;
    case kOpenRead:
      break;
    case kOpenWrite:
      access = GENERIC_WRITE;
      share = 0;
      break;
    case kOpenReadWrite:
      access = GENERIC_READ | GENERIC_WRITE;
      share = 0;
      break;
  }
  file_.reset(CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                          nullptr));
  // The error code is taken straight after CreateFileW, before another call can replace it; it
  // stays 0 when the open succeeds.
  if (!file_) error_ = GetLastError();
}

TFileStream::~TFileStream() = default;

size_t TFileStream::Read(void* buffer, size_t count) {
  size_t done = 0;
  while (IsOpen() && done < count) {
    DWORD piece = static_cast<DWORD>(std::min(count - done, kMaxPiece)), got = 0;
    // A read of zero bytes ends the loop, so the result is the count actually read; with 10 bytes
    // left and a request for 100, the stream returns 10.
    if (!ReadFile(file_.get(), static_cast<char*>(buffer) + done, piece, &got, nullptr) || got == 0)
      break;
    done += got;
  }
  return done;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  size_t done = 0;
  while (IsOpen() && done < count) {
    // For example a 3 GiB write goes as three WriteFile calls of 1 GiB each.
    DWORD piece = static_cast<DWORD>(std::min(count - done, kMaxPiece)), put = 0;
    if (!WriteFile(file_.get(), static_cast<const char*>(buffer) + done, piece, &put, nullptr) ||
        put == 0) {
      break;
    }
    done += put;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (!IsOpen()) return -1;
  DWORD method = origin == TSeekOrigin::Beginning ? FILE_BEGIN
                 : origin == TSeekOrigin::Current ? FILE_CURRENT
                                                  : FILE_END;
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  // The result is the new absolute position, whatever origin was used.
  if (!SetFilePointerEx(file_.get(), distance, &position, method)) return -1;
  return position.QuadPart;
}

int64_t TFileStream::Size() {
  LARGE_INTEGER size;
  if (!IsOpen() || !GetFileSizeEx(file_.get(), &size)) return -1;
  return size.QuadPart;
}

bool TFileStream::SetSize(int64_t size) {
  if (!IsOpen() || size < 0) return false;
  int64_t here = Position();
  if (Seek(size, TSeekOrigin::Beginning) != size || !SetEndOfFile(file_.get())) return false;
  // The old position is restored but clamped to the new end: at position 500, SetSize(100) leaves
  // the position at 100.
  Seek(std::min(here, size), TSeekOrigin::Beginning);
  return true;
}

}  // namespace tessaroxa::framework
