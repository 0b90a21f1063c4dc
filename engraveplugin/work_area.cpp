/*
 * Turns the panel size, the page size in mm, the origin corner, the origin offset and a locate
 * mode into pixel geometry for the preview, and turns a dragged position back into mm.
 * WorkAreaPageRect fits the page into the panel, and WorkAreaPixelsPerMm derives the scale from
 * that rect. A WorkAreaView carries both into the other functions. When the origin corner is on
 * the right or bottom, each placement mirrors its offsets about Right - 1 or Bottom - 1, so
 * offsets always count from the origin corner. ThumbnailTopLeft and DraggedOrigin share the anchor
 * and the one-pixel shifts, so a drag maps back to the same origin.
 */
#include "engraveplugin/work_area.h"

#include <cmath>

#include "common/numeric.h"

namespace tessaroxa::engraveplugin {
namespace {

constexpr std::int32_t kPanelMargin = 8;  // 4 pixels on each side

// Marker outline as pixel offsets from the page's origin corner; OriginMarker mirrors it for right
// or bottom corners.
constexpr std::array<PixelPoint, kOriginMarkerPoints> kMarkerShape = {{{4, 4},
                                                                       {16, 4},
                                                                       {16, 2},
                                                                       {19, 5},
                                                                       {16, 8},
                                                                       {16, 6},
                                                                       {6, 6},
                                                                       {6, 16},
                                                                       {8, 16},
                                                                       {5, 19},
                                                                       {2, 16},
                                                                       {4, 16}}};

}  // namespace

PixelRect WorkAreaPageRect(std::int32_t width, std::int32_t height, MmPoint page_size,
                           PixelRect current) {
  // The negated comparisons also reject NaN sizes, and a panel no larger than the two margins
  // leaves no room for the page.
  if (!(page_size.Y > 0.0) || !(page_size.X > 0.0) || height <= kPanelMargin ||
      width <= kPanelMargin) {
    return current;
  }
  const std::int32_t box_w = width - kPanelMargin;
  const std::int32_t box_h = height - kPanelMargin;
  const double ratio = page_size.X / page_size.Y;
  std::int32_t pw = 0;
  std::int32_t ph = 0;
  // The box side that is tighter against the page's aspect ratio is filled, and the other side is
  // truncated. Example: a 208 × 108 panel gives a 200 × 100 box; a 200 × 100 mm page has ratio
  // 2.0, the box ratio is not greater, so pw = 200 and ph = trunc(200 / 2) = 100.
  if (static_cast<double>(box_w) / box_h > ratio) {
    ph = box_h;
    pw = static_cast<std::int32_t>(std::trunc(ph * ratio));
  } else {
    pw = box_w;
    ph = static_cast<std::int32_t>(std::trunc(pw / ratio));
  }
  // An even width - pw lets the spare space split into equal halves, so the returned rect is
  // exactly pw wide. Example: width 209 with pw 200 leaves 9, so pw becomes 199 and the rect spans
  // 5 to 204.
  if ((width - pw) % 2 != 0) --pw;
  if ((height - ph) % 2 != 0) --ph;
  return PixelRect{(width - pw) / 2, (height - ph) / 2, (width + pw) / 2, (height + ph) / 2};
}

double WorkAreaPixelsPerMm(const PixelRect& page, double page_x) {
  // Divides the integer page width by the width in mm; a 200-pixel page of 200 mm gives 1.0.
  return page_x > 0.0 ? page.Width() / page_x : 1.0;
}

std::array<PixelPoint, kOriginMarkerPoints> OriginMarker(const PixelRect& page,
                                                         std::int32_t corner) {
  std::array<PixelPoint, kOriginMarkerPoints> points{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PixelPoint p = kMarkerShape[i];
    // Right and Bottom lie one past the page (Width is Right - Left), so a mirrored offset p lands
    // at Right - 1 - p, as far in from the last column as Left + p is from the first.
    points[i].X = OriginOnRight(corner) ? page.Right - p.X - 1 : page.Left + p.X;
    points[i].Y = OriginAtBottom(corner) ? page.Bottom - p.Y - 1 : page.Top + p.Y;
  }
  return points;
}

PixelPoint OriginPixels(const WorkAreaView& view) {
  // Scaled by the view's pixels per mm and turned into integers by RoundToInt32; the result still
  // counts from the origin corner, not from the panel.
  return PixelPoint{RoundToInt32(view.Origin.X * view.PixelsPerMm),
                    RoundToInt32(view.Origin.Y * view.PixelsPerMm)};
}

std::pair<PixelRect, PixelRect> OriginLineRects(const WorkAreaView& view) {
  const PixelPoint o = OriginPixels(view);
  // Each rect reaches 2 pixels past the panel on its other sides, so only the edge at the origin
  // offset falls inside: Page.Right - o.X when mirrored, else Page.Left + o.X.
  const PixelRect vertical =
      OriginOnRight(view.Corner)
          ? PixelRect{-2, -2, view.Page.Right - o.X, view.Height + 2}
          : PixelRect{view.Page.Left + o.X, -2, view.Width + 2, view.Height + 2};
  const PixelRect horizontal =
      OriginAtBottom(view.Corner)
          ? PixelRect{-2, -2, view.Width + 2, view.Page.Bottom - o.Y}
          : PixelRect{-2, view.Page.Top + o.Y, view.Width + 2, view.Height + 2};
  return {vertical, horizontal};
}

PixelPoint ThumbnailAnchor(std::int32_t locate_mode, std::int32_t tw, std::int32_t th) {
  // Half sizes plus one: a 20 × 10 thumbnail gives hw = 11 and hh = 6. Mode 0 and unknown modes
  // anchor the top-left corner.
  const std::int32_t hw = tw / 2 + 1;
  const std::int32_t hh = th / 2 + 1;
  switch (locate_mode) {
    case 1:
      return {hw, hh};
    case 2:
      return {hw, 0};
    case 3:
      return {0, hh};
    case 4:
      return {0, th};
    case 5:
      return {hw, th};
    case 6:
      return {tw, th};
    case 7:
      return {tw, hh};
    case 8:
      return {tw, 0};
    default:
      return {0, 0};
  }
}

PixelPoint ThumbnailTopLeft(const WorkAreaView& view, std::int32_t tw, std::int32_t th) {
  const PixelPoint a = ThumbnailAnchor(view.LocateMode, tw, th);
  const PixelPoint o = OriginPixels(view);
  const PixelRect& page = view.Page;
  // Puts the anchor on the origin pixel, shifted one pixel inward. Example, unmirrored: Left 4,
  // o.X 50 and a.X 11 give x = 50 + 4 - 11 + 1 = 44.
  return PixelPoint{
      OriginOnRight(view.Corner) ? page.Right + a.X - o.X - tw - 1 : o.X + page.Left - a.X + 1,
      OriginAtBottom(view.Corner) ? page.Bottom + a.Y - o.Y - th - 1 : o.Y + page.Top - a.Y + 1};
}

MmPoint DraggedOrigin(const WorkAreaView& view, PixelPoint top_left, std::int32_t tw,
                      std::int32_t th) {
  const PixelPoint a = ThumbnailAnchor(view.LocateMode, tw, th);
  const PixelRect& page = view.Page;
  // Undoes ThumbnailTopLeft: with the numbers above, 44 - 4 - 1 = 39, and adding a.X 11 gives 50
  // pixels again.
  const std::int32_t from_x =
      OriginOnRight(view.Corner) ? page.Right - top_left.X - tw - 1 : top_left.X - page.Left - 1;
  const std::int32_t from_y =
      OriginAtBottom(view.Corner) ? page.Bottom - top_left.Y - th - 1 : top_left.Y - page.Top - 1;
  // A non-positive scale falls back to 1, so the division cannot give infinity or flip the sign.
  const double scale = view.PixelsPerMm > 0.0 ? view.PixelsPerMm : 1.0;
  return MmPoint{(from_x + a.X) / scale, (from_y + a.Y) / scale};
}

PixelRect DragCursorBounds(const WorkAreaView& view, PixelPoint grab, std::int32_t tw,
                           std::int32_t th) {
  PixelRect bounds = view.Page;
  // On an axis where the thumbnail is not smaller than the page, the bounds keep the page's span.
  // Example: Page.Left 4, Page.Right 204, tw 20 and grab.X 5 let the cursor x run from 10 up to
  // but not including 189, which keeps the thumbnail's left edge between 5 and 183.
  if (tw < view.Page.Width()) {
    bounds.Left = view.Page.Left + 1 + grab.X;
    bounds.Right = view.Page.Right - tw + grab.X;
  }
  if (th < view.Page.Height()) {
    bounds.Top = view.Page.Top + 1 + grab.Y;
    bounds.Bottom = view.Page.Bottom - th + grab.Y;
  }
  return bounds;
}

ContinuedLines ThumbnailContinuedLines(std::int32_t locate_mode) {
  // Mode 0, the corner modes and unknown modes continue neither line.
  switch (locate_mode) {
    case 1:
      return {true, true};
    case 2:
    case 5:
      return {true, false};
    case 3:
    case 7:
      return {false, true};
    default:
      return {};
  }
}

}  // namespace tessaroxa::engraveplugin
