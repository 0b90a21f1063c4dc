// The clipboard: opened with a window (the application's by default) for a group of
// reads or writes, its formats, private formats registered by name, and data as bytes.
// Opening gives up after a short while when another program holds it, so nothing waits
// for ever.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace framework {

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
  // Empty when the format is missing.
  std::vector<uint8_t> GetData(UINT format);
  bool SetAsText(const std::wstring& text);
  std::wstring AsText();

 private:
  int openCount_ = 0;
  bool emptied_ = false;  // emptied within the current open
};

TClipboard& Clipboard();

}  // namespace framework
