/*
 * Implements TClipboard over the platform clipboard with an open count, so a TClipboardScope
 * inside another shares the outer open. Open tries kOpenAttempts times, kOpenRetryMs apart (about
 * 200 ms of waiting at most), and uses the application's hidden window as owner when none is
 * given. SetData empties the clipboard once per open, so several formats written under one outer
 * scope stay together; the text helpers go through SetData and GetData with CF_UNICODETEXT.
 */
#include "framework/clipboard_win.h"

#include <algorithm>
#include <cstring>

#include "framework/application_win.h"

namespace tessaroxa::framework {

namespace {

constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenRetryMs = 10;

// A global block locked for the length of a scope.
class LockedGlobal {
 public:
  explicit LockedGlobal(HANDLE memory) : memory_(memory), data_(GlobalLock(memory)) {}
  ~LockedGlobal() {
    if (data_) GlobalUnlock(memory_);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  void* data() const { return data_; }

 private:
  HANDLE memory_;
  void* data_;
};

}  // namespace

bool TClipboard::Open(HWND owner) {
  if (openCount_ > 0) {
    // A nested open only counts; its owner is not used.
    ++openCount_;
    return true;
  }
  if (!owner) owner = Application().Handle();
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (OpenClipboard(owner)) {
      openCount_ = 1;
      // Each new platform open must empty again before its first write.
      emptied_ = false;
      return true;
    }
    Sleep(kOpenRetryMs);
  }
  return false;
}

void TClipboard::Close() {
  if (openCount_ == 0) return;
  // The platform's clipboard closes only when the count reaches zero; a Close with nothing open
  // does nothing.
  if (--openCount_ == 0) CloseClipboard();
}

bool TClipboard::Clear() {
  TClipboardScope open(nullptr, *this);
  if (!open.ok() || !EmptyClipboard()) return false;
  emptied_ = true;
  return true;
}

UINT TClipboard::RegisterFormat(const std::wstring& name) {
  return name.empty() ? 0 : RegisterClipboardFormatW(name.c_str());
}

bool TClipboard::HasFormat(UINT format) const { return IsClipboardFormatAvailable(format) != 0; }

std::vector<UINT> TClipboard::Formats() {
  std::vector<UINT> formats;
  TClipboardScope open(nullptr, *this);
  if (!open.ok()) return formats;
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
    formats.push_back(format);
  return formats;
}

bool TClipboard::SetData(UINT format, const void* data, size_t size) {
  TClipboardScope open(nullptr, *this);
  if (!open.ok()) return false;
  // Writing replaces what others put there; several formats may go in one open.
  if (!emptied_) {
    if (!EmptyClipboard()) return false;
    emptied_ = true;
  }
  // A zero size still allocates one byte, so there is a block to lock.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!memory) return false;
  {
    const LockedGlobal target(memory);
    if (!target.data()) {
      GlobalFree(memory);
      return false;
    }
    if (size) std::memcpy(target.data(), data, size);
  }
  // Once SetClipboardData succeeds the system owns the block, so it is freed here only on failure.
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

std::vector<uint8_t> TClipboard::GetData(UINT format, size_t limit) {
  std::vector<uint8_t> bytes;
  TClipboardScope open(nullptr, *this);
  if (!open.ok()) return bytes;
  HANDLE memory = GetClipboardData(format);
  if (!memory) return bytes;
  // Example: a limit of 40 on a 1000-byte block copies just the first 40 bytes.
  const SIZE_T size = std::min<SIZE_T>(GlobalSize(memory), limit);
  const LockedGlobal source(memory);
  if (!source.data()) return bytes;
  const auto* first = static_cast<const uint8_t*>(source.data());
  bytes.assign(first, first + size);
  return bytes;
}

bool TClipboard::SetAsText(const std::wstring& text) {
  // The size includes the terminator: "hello" is 12 bytes.
  return SetData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::wstring TClipboard::AsText() {
  std::vector<uint8_t> bytes = GetData(CF_UNICODETEXT);
  // An odd trailing byte is dropped by the division.
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  // The block may be larger than the text: stop at the first terminator.
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace tessaroxa::framework
