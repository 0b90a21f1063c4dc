// The file names of modules and processes, the program's folder, and the main window
// another start of the same program file shows.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/kernel_handle_win.h"
#include "common/path_parts.h"
#include "common/text_case.h"

namespace tessaroxa {

// The longest name the platform gives out (a long path with its prefix).
inline constexpr DWORD kLongestModuleName = 32768;

// The full file name of a module (nullptr: the program); empty when it cannot be read.
inline std::wstring ModuleFileName(HMODULE module) {
  // Paths past MAX_PATH are truncated without an error: grow until the name fits.
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::wstring(name.data(), length);
    if (name.size() >= kLongestModuleName) return {};
    name.resize(name.size() * 2);
  }
}

// The folder of the program file, ending in its separator; empty when it cannot be read.
inline std::wstring ProgramFolder() { return std::wstring(PathFolder(ModuleFileName(nullptr))); }

// The full image file name of another process; empty when it cannot be read.
inline std::wstring ProcessImageName(DWORD process_id) {
  const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return {};
  std::vector<wchar_t> name(kLongestModuleName);
  DWORD length = kLongestModuleName;
  if (!QueryFullProcessImageNameW(process.get(), 0, name.data(), &length)) return {};
  return std::wstring(name.data(), length);
}

namespace module_names_detail {

struct MainWindowSearch {
  std::wstring_view window_class;
  const std::wstring* image;
  HWND found;
};

inline BOOL CALLBACK FindMainWindowOfImage(HWND window, LPARAM lparam) {
  auto* search = reinterpret_cast<MainWindowSearch*>(lparam);
  wchar_t class_name[64] = {};
  const int length = GetClassNameW(window, class_name, 64);
  if (length <= 0 || std::wstring_view(class_name, static_cast<std::size_t>(length)) != search->window_class)
    return TRUE;
  // Compared by the image of the window's own process: an instance handle only means
  // something inside the process that owns it.
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  if (process_id == GetCurrentProcessId()) return TRUE;
  const std::wstring image = ProcessImageName(process_id);
  if (image.empty() || !SameText(image, *search->image)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace module_names_detail

// A top-level window of the given class that another process started from the program
// file `image` shows; nullptr when there is none.
inline HWND FindMainWindowOfImage(std::wstring_view window_class, const std::wstring& image) {
  if (image.empty()) return nullptr;
  module_names_detail::MainWindowSearch search{window_class, &image, nullptr};
  EnumWindows(module_names_detail::FindMainWindowOfImage, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace tessaroxa
