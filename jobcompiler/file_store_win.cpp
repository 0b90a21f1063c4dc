#include "jobcompiler/file_store_win.h"

#include <windows.h>

#include <algorithm>

#include "common/file_exists_win.h"
#include "common/wide_text_win.h"

namespace tessaroxa::jobcompiler {
namespace {

// Reads and writes go in pieces a DWORD count can hold.
constexpr std::size_t kPieceBytes = std::size_t{1} << 24;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kPieceBytes));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written != piece) return false;
    bytes.remove_prefix(piece);
  }
  return true;
}

}  // namespace

std::optional<std::string> Win32FileStore::ReadAll(std::u16string_view name, std::size_t limit) {
  if (name.empty()) return std::nullopt;
  FileHandle file(CreateFileW(WideText(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.Valid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > limit) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size() - done, kPieceBytes));
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, piece, &read, nullptr) || read != piece) {
      return std::nullopt;
    }
    done += piece;
  }
  return bytes;
}

bool Win32FileStore::IsFile(std::u16string_view name) { return FileExists(WideText(name)); }

bool Win32FileStore::WriteReplacing(std::u16string_view name, std::string_view bytes) {
  if (name.empty()) return false;
  const std::wstring target = WideText(name);
  // A read-only file stays as it is, whether or not the system would let a rename
  // replace it.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }
  const std::wstring partial = target + L".partial";
  FileHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
  if (!file.Close() || !written ||
      !MoveFileExW(partial.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace tessaroxa::jobcompiler
