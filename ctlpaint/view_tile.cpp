/*
 * Computes the geometry of the tiles, folder-view items and section label in plain integer
 * arithmetic, without drawing. The caption band's height feeds both the caption rectangle and the
 * picture tile's split into an upper area and a band. VisiblePartOf clips a control's bounds
 * against a list of rectangles and returns what is left, relative to the bounds' corner.
 */
#include "ctlpaint/view_tile.h"

#include <algorithm>

namespace tessaroxa::ctlpaint {

namespace {

constexpr int kDefaultIconHeight = 48;

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

int CaptionBandHeight(int font_height, bool has_caption) {
  return has_caption ? font_height + 3 : 0;
}

Rect ViewCaptionRect(int width, int height, int font_height, bool has_caption) {
  if (!has_caption) return {};
  // The rectangle reaches one row past the height; e.g. width 100, height 60 and font 13 give (0,
  // 44, 100, 61).
  return Rect{0, height - CaptionBandHeight(font_height, true), width, height + 1};
}

int DirviewObjectHeight(int font_height, int icon_height) {
  return font_height + (icon_height < 0 ? kDefaultIconHeight : icon_height) + 11;
}

Rect DirviewIconRect(int strip_width, int strip_height, int index) {
  // Integer division: a strip 33 wide gives icons 16 wide and leaves the last column unused.
  const int icon_width = strip_width / 2;
  if (index < 0 || index > 1 || icon_width <= 0 || strip_height <= 0) return {};
  return Rect{index * icon_width, 0, (index + 1) * icon_width, strip_height};
}

PictureTileLayout LayoutPictureTile(int width, int height, int band_height, int picture_width,
                                    int picture_height) {
  PictureTileLayout layout;
  const int band_top = height - band_height;
  layout.upper = Rect{0, 0, width, band_top};
  if (band_height > 0) layout.band = Rect{0, band_top, width, height};
  layout.caption = Rect{2, band_top + 2, width - 2, height - 2};
  layout.frame = Rect{0, 0, width, band_top - 1};
  // Centred with integer division, e.g. width 50 and a picture 20 wide give x = 15; a picture
  // larger than the area gets a negative offset.
  layout.picture = Point{(width - picture_width) / 2, (band_top - picture_height) / 2};
  return layout;
}

TileLabelLayout LayoutTileLabel(int width, int height, int caption_width) {
  // An odd height rounds down: height 15 gives h = 7, so the triangle spans rows 0 to 14.
  const int h = height / 2;
  TileLabelLayout layout;
  layout.triangle = {Point{0, 0}, Point{h, h}, Point{0, 2 * h}};
  layout.caption_left = h + 1;
  layout.line_left = layout.caption_left + caption_width + 1;
  layout.line_right = width;
  layout.line_y = h;
  return layout;
}

Rect VisiblePartOf(const Rect& bounds, const Rect* clips, int clip_count) {
  if (IsEmpty(bounds)) return {};
  Rect visible = bounds;
  for (int i = 0; i < clip_count; ++i) {
    visible.left = std::max(visible.left, clips[i].left);
    visible.top = std::max(visible.top, clips[i].top);
    visible.right = std::min(visible.right, clips[i].right);
    visible.bottom = std::min(visible.bottom, clips[i].bottom);
    if (IsEmpty(visible)) return {};
  }
  // E.g. bounds (10, 10, 50, 50) and one clip (0, 0, 30, 40) give (0, 0, 20, 30).
  return Rect{visible.left - bounds.left, visible.top - bounds.top, visible.right - bounds.left,
              visible.bottom - bounds.top};
}

}  // namespace tessaroxa::ctlpaint
