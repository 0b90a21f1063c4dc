// Bitmap operations of the picture elements: transparent copies, copies with a background
// or inverted, rendering at a size, and textures tiled over a picture.
//
// A bitmap handed back belongs to the caller. CopyBitmap and RenderBitmap may hand back
// their input handle: compare before freeing. Every DC and temporary bitmap made inside
// is freed before return.
#pragma once

#include <windows.h>

namespace tessaroxa::geometry {

// Draws the width x height part of `bitmap` at (src_x, src_y) onto `dc` at
// (x + src_x, y + src_y). With `transparent` the pixels of `key` leave the destination
// as it was; the work copy is 24-bit when `true_color_work` and not `mono`, 1-bit when
// `mono`, else compatible with `dc`. False for a zero DC or bitmap or an empty size.
bool TransparentCopy(HDC dc, HBITMAP bitmap, int x, int y, int src_x, int src_y, int width,
                     int height, bool true_color_work, bool transparent, bool mono, COLORREF key);

// A new bitmap of the size of `bitmap` (1-bit when `mono`): with `bk_color` above 0
// filled with it and the picture ORed on (its inverse with `invert`), else the picture
// copied (inverted with `invert`). `bitmap` itself when it is no bitmap; 0 when the copy
// cannot be made.
HBITMAP CopyBitmap(HBITMAP bitmap, int bk_color, bool invert, bool mono);

// The picture at width x height (a 0 is the picture's own size scaled by `scale` percent
// and reduced by `reduce` steps of 0-100), with a background, inverted or in 1 bit as
// CopyBitmap makes it, stretched in halftone when `halftone` is above 0. The input itself
// when nothing is to change; 0 for a size that comes out at 0 or below.
HBITMAP RenderBitmap(HBITMAP bitmap, int width, int height, int halftone, int bk_color, bool invert,
                     int scale, int reduce, bool mono);

// The picture rendered at width x height with `texture` (scaled by `scale` and `reduce`)
// tiled over it from the top-left corner: ORed on, or ANDed on with `invert`. Never
// draws into the caller's picture or texture.
HBITMAP TextureBitmap(HBITMAP bitmap, HBITMAP texture, int width, int height, int halftone,
                      int bk_color, bool invert, int scale, int reduce, bool mono);

}  // namespace tessaroxa::geometry
