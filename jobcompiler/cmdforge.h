// The exports of Cmdforge, the engraver job compiler.
#pragma once

#include <windows.h>

#include <cstdint>

#include "jobcompiler/system_params.h"

extern "C" {

// Reads a plotter file at scale 1.0 for the live job style; for raster jobs the size is
// that of the inked extent. size[0] the width, size[1] the height in pixels; both 0 when
// the file cannot be read or holds no drawing.
void WINAPI GetHPGLImageSize(int* size, const wchar_t* file_name);

// The drawing of a plotter file at scale pixels per plotter unit as a 1-bit bitmap,
// drawn with its pens for raster jobs, thin for cutting. Null when scale is not above 0
// or the file holds no drawing. The caller owns the bitmap.
HBITMAP WINAPI HPGLLoadFromFile(const wchar_t* file_name, double scale);

// Told now and then how far a drawing has come: done of total units; FALSE stops it.
typedef BOOL(CALLBACK* THPGLDrawingProgress)(INT64 done, INT64 total, void* context);

// HPGLLoadFromFile for a drawing that may take long: progress (with context) hears how far
// it has come, and null is answered once progress answers FALSE. Without progress it is
// HPGLLoadFromFile.
HBITMAP WINAPI HPGLLoadFromFileWatched(const wchar_t* file_name, double scale,
                                       THPGLDrawingProgress progress, void* context);

// The same as HPGLLoadFromFile, scaled so that its height is the client height of the desktop
// window.
HBITMAP WINAPI HPGLLoadFromFileEx(const wchar_t* file_name);

// The library's control surface: every setting, job source and command (SetSystemParams
// with a TSystemParam code) and every query (GetSystemParams with a TSystemQuery code).
// value is an integer, a flag, a handle or an address, as the code says; texts are
// zero-terminated UTF-16 (8-bit for spRawCommand) and read during the call. The first
// call of either starts the library on the calling thread, whose message loop then
// serves the engraver's plug events.
INT_PTR WINAPI SetSystemParams(int code, INT_PTR value);
INT_PTR WINAPI GetSystemParams(int code);

// Stops the library's threads and closes the engraver link. A host that unloads the
// library calls it first; nothing of it may run inside the loader's lock. FALSE when a
// thread of the link did not end in time (a device call that never returns): the
// library then keeps running as it is and must not be unloaded; a later call tries
// again.
BOOL WINAPI FinalizeCmdforge();

}  // extern "C"

namespace tessaroxa::jobcompiler {

// The control surface of the loaded library: its two exports.
class CmdforgeExports final : public ControlSurface {
 public:
  std::intptr_t Set(std::int32_t code, std::intptr_t value) override {
    return SetSystemParams(code, value);
  }
  std::intptr_t Get(std::int32_t code) override { return GetSystemParams(code); }
};

}  // namespace tessaroxa::jobcompiler
