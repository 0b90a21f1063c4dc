// The clipboard: opened with a window (the application's by default) for a group of
// reads or writes, its formats, private formats registered by name, and data as bytes.
// Opening gives up after a short while when another program holds it, so nothing waits
// for ever.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::framework {

class TClipboard {
 public:
  // Nested opens count; only the outermost one opens and closes the platform's.
  bool Open(HWND owner = nullptr);
  void Close();
  bool IsOpen() const { return openCount_ > 0; }
  // Empties the clipboard and takes its ownership (opens around itself if needed).
  bool Clear();

  static UINT RegisterFormat(const std::wstring& name);
  bool HasFormat(UINT format) const;
  std::vector<UINT> Formats();

  bool SetData(UINT format, const void* data, size_t size);
  // Empty when the format is missing. At most the first `limit` bytes of the block: a
  // header can be read without copying what follows it.
  std::vector<uint8_t> GetData(UINT format, size_t limit = SIZE_MAX);
  bool SetAsText(const std::wstring& text);
  std::wstring AsText();

 private:
  int openCount_ = 0;
  bool emptied_ = false;  // emptied within the current open
};

TClipboard& Clipboard();

// The clipboard open for the length of a scope, when it could be opened, and closed on
// every way out of it, an exception's included: a routine that leaves it open keeps
// every other program from copying or pasting until this one ends.
class TClipboardScope {
 public:
  explicit TClipboardScope(HWND owner = nullptr, TClipboard& clipboard = Clipboard())
      : clipboard_(clipboard), ok_(clipboard.Open(owner)) {}
  ~TClipboardScope() {
    if (ok_) clipboard_.Close();
  }
  TClipboardScope(const TClipboardScope&) = delete;
  TClipboardScope& operator=(const TClipboardScope&) = delete;
  bool ok() const { return ok_; }

 private:
  TClipboard& clipboard_;
  bool ok_;
};

}  // namespace tessaroxa::framework
