// The geometry of the work-area preview: where the page lies inside the panel, the
// origin-corner marker, the two origin lines, where the job thumbnail goes for an origin
// and a reference point, and the origin a dragged thumbnail stands for. Pure: the panel
// and the engrave dialog draw and move what these give.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace tessaroxa::engraveplugin {

struct PixelRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  std::int32_t X = 0, Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct MmPoint {
  double X = 0.0, Y = 0.0;
  friend bool operator==(const MmPoint&, const MmPoint&) = default;
};

// Origin corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
inline bool OriginOnRight(std::int32_t corner) { return corner == 1 || corner == 3; }
inline bool OriginAtBottom(std::int32_t corner) { return corner == 2 || corner == 3; }

// The page of page_x × page_y mm centred in a panel of width × height pixels with a
// margin of 4 pixels each way. A panel of 8 pixels or less, or a page without height,
// keeps `current`.
PixelRect WorkAreaPageRect(std::int32_t width, std::int32_t height, MmPoint page_size,
                           PixelRect current);

// Pixels per mm of the drawn page; 1 for a page without width.
double WorkAreaPixelsPerMm(const PixelRect& page, double page_x);

// The L-shaped marker with an arrow along each axis, placed at the origin corner.
inline constexpr std::size_t kOriginMarkerPoints = 12;
std::array<PixelPoint, kOriginMarkerPoints> OriginMarker(const PixelRect& page,
                                                         std::int32_t corner);

// What the panel knows when it places the origin lines and the thumbnail.
struct WorkAreaView {
  std::int32_t Width = 0, Height = 0;  // the panel
  PixelRect Page;
  double PixelsPerMm = 1.0;
  std::int32_t Corner = 0;      // 0-3
  std::int32_t LocateMode = 0;  // 0-8, the job's reference point
  MmPoint Origin;               // from the origin corner
};

// The origin in whole pixels from the origin corner.
PixelPoint OriginPixels(const WorkAreaView& view);

// Two rectangles, mostly outside the panel, whose one inner edge is the vertical and the
// horizontal origin line: drawn as focus rectangles they leave two lines.
std::pair<PixelRect, PixelRect> OriginLineRects(const WorkAreaView& view);

// The thumbnail's point of reference inside a tw × th thumbnail.
PixelPoint ThumbnailAnchor(std::int32_t locate_mode, std::int32_t tw, std::int32_t th);

// The thumbnail's top-left corner in the panel.
PixelPoint ThumbnailTopLeft(const WorkAreaView& view, std::int32_t tw, std::int32_t th);

// The origin (mm) that a tw × th thumbnail dragged to `top_left` stands for: the inverse
// of ThumbnailTopLeft up to whole pixels.
MmPoint DraggedOrigin(const WorkAreaView& view, PixelPoint top_left, std::int32_t tw,
                      std::int32_t th);

// Where the cursor may go while it drags a thumbnail grabbed at `grab` (thumbnail
// coordinates), in panel coordinates with the right and bottom edges outside: the
// thumbnail stays inside the page along each axis where it is smaller than the page.
PixelRect DragCursorBounds(const WorkAreaView& view, PixelPoint grab, std::int32_t tw,
                           std::int32_t th);

// Which parts of the origin lines a thumbnail continues inside itself for a locate
// mode: both for the centre, the vertical one for the middle of the top or bottom edge,
// the horizontal one for the middle of the left or right edge.
struct ContinuedLines {
  bool Vertical = false;
  bool Horizontal = false;
  friend bool operator==(const ContinuedLines&, const ContinuedLines&) = default;
};
ContinuedLines ThumbnailContinuedLines(std::int32_t locate_mode);

}  // namespace tessaroxa::engraveplugin
