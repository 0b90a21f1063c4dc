// Layout and colours of one item of the drawn select boxes (line styles, edge
// patterns, triangles, arcs, frames and anchor positions), before any drawing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ctlpaint/page_control.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/select_box_texts.h"

namespace tessaroxa::ctlpaint {

// An item taller than 1.5 x the font height is in the dropped list; lower ones are
// the edit field.
bool IsListItem(int item_height, int font_height);

struct SelectItemLayout {
  bool list_item = false;
  Rect face;          // the item, inset by one pixel horizontally in the list
  Rect sample;        // where the drawn sample goes
  int text_left = 0;  // where the text after the sample starts
};
SelectItemLayout LayoutSelectItem(SelectBoxStyle style, const Rect& item, int font_height);

struct SelectItemColorInput {
  SelectBoxStyle style = SelectBoxStyle::kNormal;
  int index = 0;
  bool list_item = false;
  bool selected = false;
  int color_index = 0;
  bool enabled = true;
  std::uint32_t text_color = 0;    // the DC's
  std::uint32_t shadow_color = 0;  // the button-shadow colour
};
// The colour the sample and text are drawn in.
std::uint32_t SelectItemDrawColor(const SelectItemColorInput& in);

// The entry of a drawn style that `index` stands for: capped at the style's last
// entry (4 for the line box's pen styles), 0 for the styles without entries.
int CappedSelectIndex(SelectBoxStyle style, int index);

struct Segment {
  Point from;
  Point to;  // drawn up to and including this point
  friend bool operator==(const Segment&, const Segment&) = default;
};

// The edge pattern `index` over `box` (four units wide, two high).
std::vector<Segment> EdgePatternSegments(int index, const Rect& box);

// Triangle corners pointing down, up, left or right (0-3) inside `box`.
std::array<Point, 3> TriangleIn(int direction, const Rect& box);

// The lozenge's corners inside `box`: top, right, bottom, left.
std::array<Point, 4> LozengeIn(const Rect& box);

// The centre of the 3 x 3 anchor dot of entry `index` (TopLeft, Center, TopCenter,
// LeftCenter, BottomLeft, BottomCenter, BottomRight, RightCenter, TopRight) in a
// square outlined at `box`.
Point AnchorDotCentre(int index, const Rect& box);

// The anchor dot is blue on a red drawing colour, red otherwise.
std::uint32_t AnchorDotColor(std::uint32_t draw_color);

// The item height of a dropped select box: 2 x font height - 2.
inline int SelectBoxItemHeight(int font_height) { return 2 * font_height - 2; }

}  // namespace tessaroxa::ctlpaint
