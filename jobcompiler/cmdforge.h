// The exports of Cmdforge, the engraver job compiler.
#pragma once

#include <windows.h>

extern "C" {

// Reads a plotter file at scale 1.0 for the live job style; for raster jobs the size is
// that of the inked extent. size[0] the width, size[1] the height in pixels; both 0 when
// the file cannot be read or holds no drawing.
void WINAPI GetHPGLImageSize(int* size, const wchar_t* file_name);

// The drawing of a plotter file at scale pixels per plotter unit as a 1-bit bitmap,
// drawn with its pens for raster jobs, thin for cutting. Null when scale is not above 0
// or the file holds no drawing. The caller owns the bitmap.
HBITMAP WINAPI HPGLLoadFromFile(const wchar_t* file_name, double scale);

// The same, scaled so that its height is the client height of the desktop window.
HBITMAP WINAPI HPGLLoadFromFileEx(const wchar_t* file_name);

}  // extern "C"
