// Layout of the picture and colour tiles, the folder views' items and the section
// label: where the caption band, the picture and the frames go.
#pragma once

#include "ctlpaint/page_control.h"
#include "ctlpaint/paint_values.h"

namespace tessaroxa::ctlpaint {

// The caption band's height: the font height + 3, 0 without a caption.
int CaptionBandHeight(int font_height, bool has_caption);

// (0, height - c, width, height + 1); empty without a caption.
Rect ViewCaptionRect(int width, int height, int font_height, bool has_caption);

// Font height + icon height + 11, taking an icon 48 high when there is none
// (icon_height below 0).
int DirviewObjectHeight(int font_height, int icon_height);

// The part of the folder-view icon strip that holds icon `index`: each icon is half
// the strip wide. Empty for an index other than 0 and 1 or an empty strip.
Rect DirviewIconRect(int strip_width, int strip_height, int index);

struct PictureTileLayout {
  Rect upper;     // above the caption band
  Rect band;      // the caption band, empty without a caption
  Rect caption;   // where the caption text is centred
  Rect frame;     // the upper area less one row: the frames' rectangle
  Point picture;  // top-left corner of the picture, centred in `upper`
};

// A tile width x height with a caption band `band_height` high and a picture of
// picture_width x picture_height.
PictureTileLayout LayoutPictureTile(int width, int height, int band_height, int picture_width,
                                    int picture_height);

// The section label: a triangle (0, 0), (h, h), (0, 2h) with h = height div 2,
// the caption from h + 1, and a line from the caption's end + 1 to the width at y = h.
struct TileLabelLayout {
  std::array<Point, 3> triangle;
  int caption_left = 0;
  int line_left = 0;
  int line_right = 0;
  int line_y = 0;
};
TileLabelLayout LayoutTileLabel(int width, int height, int caption_width);

// The control's bounds (l, t, r, b) intersected with every rectangle of `clips`,
// all in one coordinate system, then moved so that the bounds' top-left corner is
// the origin. Empty (all zero) when the bounds are empty or nothing is left.
Rect VisiblePartOf(const Rect& bounds, const Rect* clips, int clip_count);

}  // namespace tessaroxa::ctlpaint
