// Exports of the bitmap operations of picture elements.
#include "common/export_guard.h"
#include "geometry/raster_ops_win.h"
#include "geometry/shapecore.h"

namespace geo = tessaroxa::geometry;

// Every argument passes unchanged to TransparentCopy inside Guarded. What Mono, TrueColorWork and
// KeyColor do is decided there, and its result is returned as is.
extern "C" bool WINAPI ShapeTransparentBlt(HDC dc, HBITMAP bitmap, int x, int y, int src_x,
                                           int src_y, int width, int height, bool true_color_work,
                                           bool transparent, bool mono, COLORREF key_color) {
  return tessaroxa::Guarded([&] {
    return geo::TransparentCopy(dc, bitmap, x, y, src_x, src_y, width, height, true_color_work,
                                transparent, mono, key_color);
  });
}

// Returns the bitmap handle that CopyBitmap produces, unchanged.
extern "C" HBITMAP WINAPI ShapeCopyImage(HBITMAP bitmap, int bk_color, bool invert, bool mono) {
  return tessaroxa::Guarded([&] { return geo::CopyBitmap(bitmap, bk_color, invert, mono); });
}

// Hands every sizing and colour argument to RenderBitmap in the same order.
extern "C" HBITMAP WINAPI RenderImage(HBITMAP bitmap, int width, int height, int halftone,
                                      int bk_color, bool invert, int scale, int reduce, bool mono) {
  return tessaroxa::Guarded([&] {
    return geo::RenderBitmap(bitmap, width, height, halftone, bk_color, invert, scale, reduce,
                             mono);
  });
}

// Takes the same arguments as RenderImage with the Texture bitmap added after the source, all
// passed on in order to TextureBitmap.
extern "C" HBITMAP WINAPI TextureImage(HBITMAP bitmap, HBITMAP texture, int width, int height,
                                       int halftone, int bk_color, bool invert, int scale,
                                       int reduce, bool mono) {
  return tessaroxa::Guarded([&] {
    return geo::TextureBitmap(bitmap, texture, width, height, halftone, bk_color, invert, scale,
                              reduce, mono);
  });
}
