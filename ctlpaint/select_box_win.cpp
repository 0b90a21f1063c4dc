// The items of the drawn select boxes: line styles, edge patterns, triangles, arcs,
// frames and anchor positions, each followed by its text.
#include <string>

#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/select_box_item.h"
#include "ctlpaint/select_box_texts.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

// Outline and fill of the rectangle that marks a selected list item.
constexpr COLORREF kSelectedPen = RGB(49, 105, 198);
constexpr COLORREF kSelectedFace = RGB(198, 211, 239);

POINT ToPOINT(const cp::Point& p) { return POINT{p.x, p.y}; }

void DrawLineSample(HDC dc, const cp::Rect& sample, int index, COLORREF colour) {
  static constexpr int kPenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  // The index is capped to 0-4 here, so any index of 4 or more uses PS_DASHDOTDOT. GDI draws the
  // dashed styles only with pens one pixel wide or thinner.
  const int style = kPenStyles[cp::CappedSelectIndex(cp::SelectBoxStyle::kLineBox, index)];
  cp::ScopedPen pen(dc, style, 1, colour);
  const int y = (sample.top + sample.bottom) / 2;
  MoveToEx(dc, sample.left, y, nullptr);
  LineTo(dc, sample.right, y);
}

void DrawEdgePattern(HDC dc, const cp::Rect& sample, int index, COLORREF colour) {
  cp::ScopedPen pen(dc, PS_SOLID, 1, colour);
  // Segment end points are inclusive, while a bare LineTo stops one pixel short of its end.
  for (const cp::Segment& s : cp::EdgePatternSegments(index, sample)) {
    cp::LineIncluding(dc, s.from.x, s.from.y, s.to.x, s.to.y);
  }
}

void DrawShape(HDC dc, cp::SelectBoxStyle style, const cp::Rect& box, int index, COLORREF colour) {
  cp::ScopedPen pen(dc, PS_SOLID, 1, colour);
  cp::ScopedBrush hollow(dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // Arc, Pie, Chord, Rectangle and Ellipse take the exclusive right and bottom edges. The polygon
  // corners come inclusive from TriangleIn and LozengeIn.
  const int l = box.left;
  const int t = box.top;
  const int r = box.right;
  const int b = box.bottom;
  if (style == cp::SelectBoxStyle::kTriangle) {
    const auto corners = cp::TriangleIn(index, box);
    const POINT points[3] = {ToPOINT(corners[0]), ToPOINT(corners[1]), ToPOINT(corners[2])};
    Polygon(dc, points, 3);
    return;
  }
  if (style == cp::SelectBoxStyle::kArc) {
    const int cx = (l + r) / 2;
    // From the right-hand point round to the top: a quarter left open.
    if (index == 0) Arc(dc, l, t, r, b, r, (t + b) / 2, cx, t);
    if (index == 1) Pie(dc, l, t, r, b, r, (t + b) / 2, cx, t);
    if (index == 2) Chord(dc, l, t, r, b, r, (t + b) / 2, cx, t);
    return;
  }
  // The frames: nothing, square, circle, lozenge, then triangles down, up, left, right.
  if (index == 1) Rectangle(dc, l, t, r, b);
  if (index == 2) Ellipse(dc, l, t, r, b);
  if (index == 3) {
    const auto corners = cp::LozengeIn(box);
    POINT points[4];
    for (int i = 0; i < 4; ++i) points[i] = ToPOINT(corners[i]);
    Polygon(dc, points, 4);
  }
  // Frame entries 4-7 reuse triangle directions 0-3. The caller caps the entry at 7, so index - 4
  // stays in range.
  if (index >= 4) {
    const auto corners = cp::TriangleIn(index - 4, box);
    const POINT points[3] = {ToPOINT(corners[0]), ToPOINT(corners[1]), ToPOINT(corners[2])};
    Polygon(dc, points, 3);
  }
}

void DrawAnchorSample(HDC dc, const cp::Rect& box, int index, COLORREF colour) {
  {
    cp::ScopedPen pen(dc, PS_SOLID, 1, colour);
    cp::ScopedBrush hollow(dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  const cp::Point centre = cp::AnchorDotCentre(index, box);
  // A 3 x 3 square from centre - 1 up to, but not including, centre + 2.
  cp::FillSolid(dc, RECT{centre.x - 1, centre.y - 1, centre.x + 2, centre.y + 2},
                cp::AnchorDotColor(colour));
}

void DrawItemText(HDC dc, const wchar_t* text, const cp::SelectItemLayout& layout, bool ellipsis) {
  // Nothing is drawn for a null or empty text. Otherwise the text goes on one line, vertically
  // centred, from text_left to one pixel short of the face's right edge.
  if (text == nullptr || text[0] == L'\0') return;
  RECT rect{layout.text_left, layout.face.top, layout.face.right - 1, layout.face.bottom};
  UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (ellipsis) format |= DT_END_ELLIPSIS;
  DrawTextW(dc, text, -1, &rect, format);
}

std::wstring TableText(cp::SelectBoxStyle style, int index) {
  // The group follows the system default language id. On Windows wchar_t is 16 bits wide, so the
  // char16_t units copy one for one.
  const cp::TextGroup group = cp::TextGroupOfLanguage(GetSystemDefaultLangID());
  const std::u16string_view text = cp::SelectBoxText(style, index, group);
  return std::wstring(text.begin(), text.end());
}

}  // namespace

extern "C" BOOL WINAPI QelLineSelectBoxDrawItems(HDC dc, const wchar_t* text, TSelectBoxStyle style,
                                                 int index, int font_height, int l, int t, int r,
                                                 int b, HBRUSH bk_brush, BYTE color_index,
                                                 bool selected, bool focused, bool enabled) {
  (void)focused;  // the list draws the focus itself
  // The cast keeps the numeric value, so bsNormal..bsLocMode must line up with kNormal..kLocMode.
  if (dc == nullptr || index < 0 || style < bsNormal || style > bsLocMode) return FALSE;
  const auto box_style = static_cast<cp::SelectBoxStyle>(style);
  const cp::SelectItemLayout layout =
      cp::LayoutSelectItem(box_style, cp::Rect{l, t, r, b}, font_height);
  const RECT face = cp::ToRECT(layout.face);
  // Only a selected item in the dropped list gets the marking rectangle. The edit field and
  // unselected items are filled with bk_brush when one is given.
  if (selected && layout.list_item) {
    cp::PenAndBrush marked(dc, 1, kSelectedPen, kSelectedFace);
    Rectangle(dc, face.left, face.top, face.right, face.bottom);
  } else if (bk_brush != nullptr) {
    FillRect(dc, &face, bk_brush);
  }
  cp::SelectItemColorInput in;
  in.style = box_style;
  in.index = index;
  in.list_item = layout.list_item;
  in.selected = selected;
  in.color_index = color_index;
  in.enabled = enabled;
  in.text_color = GetTextColor(dc);
  in.shadow_color = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF colour = cp::SelectItemDrawColor(in);

  // RestoreDC undoes the transparent mode, the text colour and any selections made below.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // kLineBox gets its raw index below because DrawLineSample caps it itself. kNormal draws the
  // caller's text, the table styles ignore it and draw their own caption, and the line and edge
  // samples draw no text.
  const int entry = cp::CappedSelectIndex(box_style, index);
  switch (box_style) {
    case cp::SelectBoxStyle::kNormal:
      DrawItemText(dc, text, layout, false);
      break;
    case cp::SelectBoxStyle::kLineBox:
      DrawLineSample(dc, layout.sample, index, colour);
      break;
    case cp::SelectBoxStyle::kZhuanLun:
      DrawEdgePattern(dc, layout.sample, entry, colour);
      break;
    case cp::SelectBoxStyle::kLocMode:
      DrawAnchorSample(dc, layout.sample, entry, colour);
      DrawItemText(dc, TableText(box_style, entry).c_str(), layout, false);
      break;
    case cp::SelectBoxStyle::kTriangle:
    case cp::SelectBoxStyle::kArc:
    case cp::SelectBoxStyle::kFrame:
      DrawShape(dc, box_style, layout.sample, entry, colour);
      DrawItemText(dc, TableText(box_style, entry).c_str(), layout,
                   box_style == cp::SelectBoxStyle::kFrame);
      break;
  }
  RestoreDC(dc, saved);
  return TRUE;
}

extern "C" bool WINAPI QelLineSelectBoxDropDown(HWND combo, TSelectBoxStyle style,
                                                int font_height) {
  // With font 16 the item height is 30. A font height of 1 or less gives 0 or below and is
  // rejected. wParam 0 addresses the list items, not the selection field.
  const int item_height = cp::SelectBoxItemHeight(font_height);
  if (combo == nullptr || item_height <= 0) return false;
  if (SendMessageW(combo, CB_SETITEMHEIGHT, 0, item_height) == CB_ERR) return false;
  if (style == bsLineBox) {
    // The dashes need room: at least two inches.
    const tessaroxa::WindowDC screen;
    // At 96 pixels per inch this is 192. The dropped width is only ever widened, and it is left
    // alone when the query fails.
    const int two_inches = 2 * GetDeviceCaps(screen.get(), LOGPIXELSX);
    const LRESULT width = SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0);
    if (width != CB_ERR && width < two_inches) {
      SendMessageW(combo, CB_SETDROPPEDWIDTH, two_inches, 0);
    }
  }
  return true;
}
