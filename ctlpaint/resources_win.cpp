// The library's own pictures and cursors.
#include "common/this_module_win.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

using tessaroxa::ThisModule;

// A null name returns a null handle at once; otherwise the bitmap is read from this library's own
// module.
extern "C" HBITMAP WINAPI PaintLoadBitmapW(const wchar_t* res_name) {
  if (res_name == nullptr) return nullptr;
  return LoadBitmapFromResource(ThisModule(), res_name);
}

// The cursor comes from this library's module, not the caller's.
extern "C" HCURSOR WINAPI PaintLoadCursorW(const char* cursor_name) {
  if (cursor_name == nullptr) return nullptr;
  return LoadCursorA(ThisModule(), cursor_name);
}
