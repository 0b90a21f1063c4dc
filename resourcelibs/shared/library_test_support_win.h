// Tests load the resource libraries as their users do: by full path from the
// program folder, the folder of the test program.
#pragma once

#include <windows.h>

#include <string>

#include "common/module_names_win.h"

namespace tessaroxa::resourcelibs::test_support {

using tessaroxa::ProgramFolder;

// Loads the library for the scope and finds its exports by name.
class Library {
 public:
  explicit Library(const wchar_t* file_name)
      : module_(LoadLibraryW((ProgramFolder() + file_name).c_str())) {}
  ~Library() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool loaded() const { return module_ != nullptr; }

  template <typename Function>
  Function Find(const char* name) const {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

struct BitmapSize {
  int width = 0;
  int height = 0;
  int bits = 0;
};

inline BitmapSize SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return {};
  return {info.bmWidth, info.bmHeight, info.bmBitsPixel * info.bmPlanes};
}

}  // namespace tessaroxa::resourcelibs::test_support
