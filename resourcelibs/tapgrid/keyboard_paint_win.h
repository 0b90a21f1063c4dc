// GDI painting of the keyboard picture, its keys and its Caps lamp.
#pragma once

#include <windows.h>

namespace tessaroxa::tapgrid {

bool PaintPictureWithFrame(HDC dc, HBITMAP picture);
bool PaintCapsLamp(HDC dc, bool on);
bool PaintKeyDown(HDC dc, const RECT& key);
bool PaintKeyUp(HDC dc, HBITMAP picture, const RECT& key);

}  // namespace tessaroxa::tapgrid
