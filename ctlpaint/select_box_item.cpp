/*
 * Computes, before any drawing, where a select box item's face, sample and text go, which colour
 * it is drawn in, and the corner points of each sample shape. LayoutSelectItem comes first: its
 * list_item flag feeds SelectItemDrawColor, and its sample rectangle is the box that the shape
 * functions work in. CappedSelectIndex limits an entry index to the range of its style.
 */
#include "ctlpaint/select_box_item.h"

#include <algorithm>

namespace tessaroxa::ctlpaint {

namespace {

constexpr std::uint32_t kSelectedRed = Rgb(255, 0, 0);
constexpr std::uint32_t kSelectedBlue = Rgb(32, 32, 208);
constexpr std::uint32_t kOddListItem = Rgb(80, 111, 240);
constexpr std::uint32_t kAnchorRed = Rgb(224, 32, 32);
constexpr int kEditFieldIndent = 2;
constexpr int kTextGap = 4;

// Highest entry index per style. kNormal, and any value outside the enumeration, give 0, so
// CappedSelectIndex maps every index to 0 for them.
int LastEntry(SelectBoxStyle style) {
  switch (style) {
    case SelectBoxStyle::kLineBox:
      return 4;
    case SelectBoxStyle::kTriangle:
      return 3;
    case SelectBoxStyle::kArc:
      return 2;
    case SelectBoxStyle::kFrame:
      return 7;
    case SelectBoxStyle::kLocMode:
      return 8;
    case SelectBoxStyle::kZhuanLun:
      return 6;  // 6 and above draw the diagonal
    case SelectBoxStyle::kNormal:
      break;
  }
  return 0;
}

}  // namespace

// Integer form of height > 1.5 x font height. With font 16, a dropped item of 30 gives 60 > 48 and
// counts as a list item; a 20-pixel field gives 40 and does not.
bool IsListItem(int item_height, int font_height) { return 2 * item_height > 3 * font_height; }

SelectItemLayout LayoutSelectItem(SelectBoxStyle style, const Rect& item, int font_height) {
  SelectItemLayout layout;
  layout.list_item = IsListItem(item.bottom - item.top, font_height);
  layout.face = item;
  int left = item.left + kEditFieldIndent;
  // Example: item {0,0,200,30} with font 16 gives face {1,0,199,30} and left 1 + 24 = 25.
  if (layout.list_item) {
    layout.face.left += 1;
    layout.face.right -= 1;
    left = layout.face.left + 3 * font_height / 2;
  }
  // The samples are squares of the item's height less a margin of three pixels
  // above and below; the edge patterns are twice as wide, the line box spans the
  // item.
  const int side = std::max(4, item.bottom - item.top - 6);
  // Centres the sample vertically: an item height of 30 gives side 24 and top 3.
  const int top = (item.top + item.bottom - side) / 2;
  int sample_width = side;
  if (style == SelectBoxStyle::kZhuanLun) sample_width = 2 * side;
  // In the example the line sample is 199 - 2 - 25 = 172 wide; it is clamped at 0 for narrow
  // items.
  if (style == SelectBoxStyle::kLineBox) sample_width = std::max(0, layout.face.right - 2 - left);
  if (style == SelectBoxStyle::kNormal) sample_width = 0;
  layout.sample = Rect{left, top, left + sample_width, top + side};
  // In the example an edge pattern's text starts at 25 + 48 + 4 = 77.
  layout.text_left = style == SelectBoxStyle::kNormal ? left : left + sample_width + kTextGap;
  return layout;
}

// Order decides. A disabled item is shadow coloured even when selected. Only unselected odd rows
// of the list, in styles other than kNormal, get kOddListItem.
std::uint32_t SelectItemDrawColor(const SelectItemColorInput& in) {
  if (!in.enabled) return in.shadow_color;
  if (in.selected) return in.color_index == 0 ? kSelectedRed : kSelectedBlue;
  if (in.list_item && in.style != SelectBoxStyle::kNormal && in.index % 2 == 1) {
    return kOddListItem;
  }
  return in.text_color;
}

int CappedSelectIndex(SelectBoxStyle style, int index) {
  return std::clamp(index, 0, LastEntry(style));
}

// Right and bottom are made inclusive. Box {0,0,48,24} gives r 47, b 23, third1 15, third2 31 and
// mid 11, so the gapped lines leave 16..30 open. Negative indices and indices of 6 and above take
// the default case.
std::vector<Segment> EdgePatternSegments(int index, const Rect& box) {
  const int l = box.left;
  const int t = box.top;
  const int r = box.right - 1;
  const int b = box.bottom - 1;
  const int w = r - l;
  const int third1 = l + w / 3;
  const int third2 = l + 2 * w / 3;
  const int mid = (t + b) / 2;
  auto line = [](int x1, int y1, int x2, int y2) { return Segment{{x1, y1}, {x2, y2}}; };
  auto gapped = [&](int y) {
    return std::vector<Segment>{line(l, y, third1, y), line(third2, y, r, y)};
  };
  switch (index) {
    case 0:
      return {line(l, t, r, t), line(r, t, r, b), line(r, b, l, b), line(l, b, l, t)};
    case 1:
      return {line(l, mid, r, mid)};
    case 2:
      return gapped(mid);
    case 3:
      return {line(l, t, r, t), line(l, b, r, b)};
    case 4: {
      std::vector<Segment> lines = gapped(t);
      for (const Segment& s : gapped(b)) lines.push_back(s);
      return lines;
    }
    case 5:
      return {line(l, t, r, t), line(l, b, r, b), line(third1, t, third1, b),
              line(third2, t, third2, b)};
    default:
      return {line(l, b, r, t)};
  }
}

// Corners are inclusive, as in EdgePatternSegments. Any direction other than 0-2 gives the
// right-pointing triangle.
std::array<Point, 3> TriangleIn(int direction, const Rect& box) {
  const int l = box.left;
  const int t = box.top;
  const int r = box.right - 1;
  const int b = box.bottom - 1;
  const int cx = (l + r) / 2;
  const int cy = (t + b) / 2;
  switch (direction) {
    case 0:
      return {Point{l, t}, Point{r, t}, Point{cx, b}};
    case 1:
      return {Point{cx, t}, Point{r, b}, Point{l, b}};
    case 2:
      return {Point{r, t}, Point{r, b}, Point{l, cy}};
    default:
      return {Point{l, t}, Point{r, cy}, Point{l, b}};
  }
}

std::array<Point, 4> LozengeIn(const Rect& box) {
  const int r = box.right - 1;
  const int b = box.bottom - 1;
  const int cx = (box.left + r) / 2;
  const int cy = (box.top + b) / 2;
  return {Point{cx, box.top}, Point{r, cy}, Point{cx, b}, Point{box.left, cy}};
}

Point AnchorDotCentre(int index, const Rect& box) {
  // Columns and rows: 0 left/top, 1 centre, 2 right/bottom; the dot stays one
  // pixel inside the outline.
  static constexpr int kColumn[9] = {0, 1, 1, 0, 0, 1, 2, 2, 2};
  static constexpr int kRow[9] = {0, 1, 0, 1, 2, 2, 2, 1, 0};
  // For box {10,10,34,34} the columns and rows fall at 12, 21 and 31, so entry 6 sits at (31,31)
  // and entry 2 at (21,12).
  const int i = std::clamp(index, 0, 8);
  const int xs[3] = {box.left + 2, (box.left + box.right - 1) / 2, box.right - 3};
  const int ys[3] = {box.top + 2, (box.top + box.bottom - 1) / 2, box.bottom - 3};
  return Point{xs[kColumn[i]], ys[kRow[i]]};
}

std::uint32_t AnchorDotColor(std::uint32_t draw_color) {
  // Only the low byte is compared. A value above 239 picks kSelectedBlue.
  return (draw_color & 0xFF) > 239 ? kSelectedBlue : kAnchorRed;
}

}  // namespace tessaroxa::ctlpaint
