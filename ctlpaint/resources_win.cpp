// The library's own pictures and cursors.
#include "ctlpaint/module_win.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

using tessaroxa::ctlpaint::OwnModule;

extern "C" HBITMAP WINAPI PaintLoadBitmapW(const wchar_t* res_name) {
  if (res_name == nullptr) return nullptr;
  return LoadBitmapFromResource(OwnModule(), res_name);
}

extern "C" HCURSOR WINAPI PaintLoadCursorW(const char* cursor_name) {
  if (cursor_name == nullptr) return nullptr;
  return LoadCursorA(OwnModule(), cursor_name);
}
