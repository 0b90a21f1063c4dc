// The shell's record of dropped or copied files, as a window receives it with WM_DROPFILES
// and as the clipboard holds it as CF_HDROP: for the tests that drop or paste files.
#pragma once

#include <shlobj.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaroxa::test_support {

// The record's bytes: its header, then each name with its zero, then one more zero.
inline std::vector<std::uint8_t> DropFilesBlock(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  names += L'\0';
  std::vector<std::uint8_t> block(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
  return block;
}

// The record in movable memory, as a drop or the clipboard hands it over: whoever takes it
// frees it (the receiver of WM_DROPFILES with DragFinish, the clipboard once it is set).
inline HGLOBAL DropFilesRecord(const std::vector<std::wstring>& files) {
  const std::vector<std::uint8_t> block = DropFilesBlock(files);
  HGLOBAL memory = GlobalAlloc(GHND, block.size());
  if (memory == nullptr) return nullptr;
  std::memcpy(GlobalLock(memory), block.data(), block.size());
  GlobalUnlock(memory);
  return memory;
}

}  // namespace tessaroxa::test_support
