/*
 * Draws the picture element. It checks the geometry and the point buffer, builds the image box
 * (and its scratch strips when that build asks for them), and rescales to device points when the
 * style asks. It then keeps a rectangle region of the box and blits the picture at the box's
 * top-left corner. The style word is read, updated and written back through the caller's pointer,
 * and the scratch bit in it makes the scratches get drawn into the picture once.
 */
#include "geometry/picture_route_win.h"

#include "ctlpaint/paintvane.h"
#include "geometry/draw_helpers_win.h"
#include "geometry/element_kind.h"
#include "geometry/picture_scratches_win.h"
#include "geometry/point_layout.h"
#include "geometry/point_span_win.h"
#include "geometry/raster_ops_win.h"
#include "geometry/rebuild.h"
#include "geometry/shape_draw.h"
#include "geometry/shape_model.h"
#include "geometry/work_bitmaps_win.h"

namespace tessaroxa::geometry {

namespace {

// Style bit asking for the scratches to be drawn into the picture once.
constexpr ElementStyle kDrawScratchesIntoPicture = 0x100;

COLORREF ColorAt(const COLORREF* colors, int colors_high, int index) {
  // colors_high is the highest valid index; a null array or an index past it gives 0.
  return colors != nullptr && index <= colors_high ? colors[index] : 0;
}

void DrawPicture(HDC dc, HBITMAP picture, POINT at, ElementStyle style, COLORREF key) {
  BitmapSize size;
  // The picture is drawn at its own size, and an unreadable size draws nothing.
  if (!ReadBitmapSize(picture, size)) return;
  const bool transparent = (style & sfTransparent) != 0;
  const bool mono = (style & sfNegative) != 0;
  if ((style & sfPrintMode) != 0) {
    StretchPrint(dc, picture, at.x, at.y, size.width, size.height, transparent, mono, key,
                 COLORONCOLOR);
    return;
  }
  // On screen only what the clip box shows is copied.
  RECT clip{};
  const int clip_kind = GetClipBox(dc, &clip);
  // A failed or empty clip means nothing is visible.
  if (clip_kind == ERROR || clip_kind == NULLREGION) return;
  const RECT whole{at.x, at.y, at.x + size.width, at.y + size.height};
  RECT part{};
  if (!IntersectRect(&part, &whole, &clip)) return;
  // The source offset is the visible part's offset inside the picture: a picture at (100, 50) with
  // the clip starting at (120, 60) copies from (20, 10).
  TransparentCopy(dc, picture, at.x, at.y, part.left - at.x, part.top - at.y,
                  part.right - part.left, part.bottom - part.top, true, transparent, mono, key);
}

}  // namespace

bool DrawPictureElement(HDC dc, const double* geometry, int geometry_high, POINT* points,
                        int points_high, const COLORREF* colors, int colors_high, HBITMAP picture,
                        HRGN* rgn, DWORD* style) {
  if (style == nullptr || geometry == nullptr || geometry_high < 0) return false;
  // geometry_high is a highest index, so the span holds one more value.
  const ElementGeometry g({geometry, static_cast<std::size_t>(geometry_high) + 1});
  if (!PictureElementDrawable(g, picture != nullptr)) return false;
  const PointSpan buffer = PointsOf(points, points_high);
  ElementStyle word = *style;
  const std::int64_t n = ShapePointCount(word, ekImage);
  // n must be at least 2 because the box corners are read from indexes n-2 and n-1, and the buffer
  // must hold the full 2C + 2 points.
  if (n < 2 || ShapeDataSize(word, ekImage) > static_cast<std::int64_t>(buffer.size()))
    return false;

  bool regenerate_scratches = false;
  BuildImageBox(buffer, g, word, regenerate_scratches);
  if (regenerate_scratches) BuildPictureScratches(buffer, g, word);
  // After rescaling, the old region no longer matches, so it is dropped and rebuilt below.
  if (BeginDeviceUpdate(word)) {
    ScaleShapeToDevice(buffer, word, ekImage, g.Value(kGeoResolution));
    // The region belongs to the old device points.
    DropRegion(rgn);
  }
  const auto last = static_cast<std::size_t>(n);
  const TPoint top_left = buffer[last - 2];
  const TPoint bottom_right = buffer[last - 1];
  // A region the caller already holds is kept.
  if (rgn != nullptr && *rgn == nullptr)
    *rgn = CreateRectRgn(top_left.x, top_left.y, bottom_right.x, bottom_right.y);
  *style = word;
  if (dc == nullptr) return false;

  if ((word & kDrawScratchesIntoPicture) != 0) {
    // The bit is cleared and written back before drawing, even when the scratch width is 0, so the
    // scratches go into the picture on this paint only.
    word &= ~kDrawScratchesIntoPicture;
    *style = word;
    if (g.Value(kGeoScratchWidth) > 0)
      DrawPictureScratches(picture, buffer, g, word, ColorAt(colors, colors_high, kColorFill));
  }
  DrawPicture(dc, picture, POINT{top_left.x, top_left.y}, word,
              ColorAt(colors, colors_high, kColorPenStyle));
  return true;
}

}  // namespace tessaroxa::geometry
