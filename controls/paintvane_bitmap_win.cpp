/*
 * Resolves the painting library's LoadBitmapW export by name once, on the first call, and returns
 * nullptr whenever the library is not already loaded or lacks that export.
 */
#include "controls/paintvane_bitmap_win.h"

namespace tessaroxa::controls {

HBITMAP LoadPaintvaneBitmap(const wchar_t* name) {
  using LoadBitmapExport = HBITMAP(WINAPI*)(const wchar_t*);
  static LoadBitmapExport load = [] {
    HMODULE paintvane = GetModuleHandleW(L"Paintvane.dll");
    return paintvane != nullptr ? reinterpret_cast<LoadBitmapExport>(reinterpret_cast<void*>(
                                      GetProcAddress(paintvane, "LoadBitmapW")))
                                : nullptr;
  }();
  return load != nullptr ? load(name) : nullptr;
}

}  // namespace tessaroxa::controls
