// Whole files for the Win32 glue of every subsystem: read at once up to a size the
// caller names, and replaced by new contents so that no failure, at any step, leaves a
// half-written file where the old one stood.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "common/kernel_handle_win.h"

namespace tessaroxa {

// Reads and writes go in pieces a DWORD count holds comfortably.
inline constexpr std::size_t kWholeFilePiece = std::size_t{1} << 20;

// Reads the whole file into `bytes` (a std::vector of bytes or a std::string) and
// answers ERROR_SUCCESS, or why not: the platform's error, or ERROR_FILE_TOO_LARGE for a
// file of more than `limit` bytes, refused before anything is allocated. `bytes` is
// empty after a failure. `share` is what others may do with the file meanwhile.
template <typename Bytes>
DWORD ReadWholeFile(const wchar_t* path, std::uint64_t limit, Bytes& bytes,
                    DWORD share = FILE_SHARE_READ) {
  bytes.clear();
  const KernelHandle file(CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
  if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > limit ||
      static_cast<std::uint64_t>(size.QuadPart) > std::numeric_limits<std::size_t>::max()) {
    return ERROR_FILE_TOO_LARGE;
  }
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  for (std::size_t done = 0; done < bytes.size();) {
    const auto piece = static_cast<DWORD>(std::min(bytes.size() - done, kWholeFilePiece));
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data() + done, piece, &read, nullptr)) {
      const DWORD error = GetLastError();
      bytes.clear();
      return error;
    }
    if (read == 0) {  // the file was cut short while it was read
      bytes.clear();
      return ERROR_HANDLE_EOF;
    }
    done += read;
  }
  return ERROR_SUCCESS;
}

// Writes one piece of a file; true when all of it was written.
using FilePieceWriter = std::function<bool(HANDLE file, const std::uint8_t* data, DWORD size)>;

namespace whole_file_detail {

inline bool WritePiece(HANDLE file, const std::uint8_t* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) != FALSE && written == size;
}

// Writes, flushes and closes a new file; false at the first step that fails.
inline bool WriteNewFile(const std::wstring& path, std::span<const std::uint8_t> bytes,
                         const FilePieceWriter& write) {
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  for (std::size_t at = 0; at < bytes.size(); at += kWholeFilePiece) {
    const auto size = static_cast<DWORD>(std::min(kWholeFilePiece, bytes.size() - at));
    const bool written = write ? write(file.get(), bytes.data() + at, size)
                               : WritePiece(file.get(), bytes.data() + at, size);
    if (!written) return false;
  }
  return FlushFileBuffers(file.get()) != FALSE && file.Close();
}

}  // namespace whole_file_detail

// Replaces `target` (or creates it) with `bytes`. They are written to a file beside it,
// flushed, and renamed over it with the rename itself written through, so that after a
// failure or a power cut the target holds either all of the old contents or all of the
// new. A read-only target is kept, as the platform keeps it (ERROR_ACCESS_DENIED).
// False with the reason in GetLastError; the file beside is gone either way. `write`
// stands in for the platform's write of each piece (tests make it fail).
inline bool ReplaceFileWith(const std::wstring& target, std::span<const std::uint8_t> bytes,
                            const FilePieceWriter& write = {}) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const std::wstring partial = target + L".partial";
  if (whole_file_detail::WriteNewFile(partial, bytes, write) &&
      MoveFileExW(partial.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) {
    return true;
  }
  // The caller may tell the operator why: the failure's code outlives the clean-up.
  const DWORD error = GetLastError();
  DeleteFileW(partial.c_str());
  SetLastError(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
  return false;
}

}  // namespace tessaroxa
