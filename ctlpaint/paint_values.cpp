/*
 * Holds the plain integer and lookup helpers behind the painting exports: rectangle ordering,
 * case-insensitive list search, per-axis content clamping and scroll deltas, and the formulas for
 * spin edit, combo item, check box and edit text sizes. None of them calls Windows;
 * ScrollAxisDelta and OrderRect also update their reference argument.
 */
#include "ctlpaint/paint_values.h"

#include <algorithm>
#include <utility>

#include "common/text_case.h"

namespace tessaroxa::ctlpaint {

bool OrderRect(Rect& rect) {
  bool swapped = false;
  if (rect.left > rect.right) {
    std::swap(rect.left, rect.right);
    swapped = true;
  }
  if (rect.top > rect.bottom) {
    std::swap(rect.top, rect.bottom);
    swapped = true;
  }
  return swapped;
}

int FindIgnoringCase(std::u16string_view text, std::span<const std::u16string_view> list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // With duplicates, the first match wins.
    if (SameText(text, list[i])) return static_cast<int>(i);
  }
  return -1;
}

int ClampedContentOffset(int client, int content, int offset) {
  // For example, client 100 and content 60 give 20. Content 150 turns offset 10 into 0 and offset
  // -70 into -50.
  if (content < client) return (client - content) / 2;
  if (offset > 0) return 0;
  if (offset < client - content) return client - content;
  return offset;
}

int ScrollAxisDelta(int client_low, int client_high, int content_low, int content_high,
                    bool bar_visible, int& scroll_pos, int request) {
  // A zero request leaves scroll_pos unchanged even when the bar is visible.
  if (request == 0) return 0;
  if (bar_visible) {
    // The position moves against the request.
    scroll_pos -= request;
    return 0;
  }
  if (content_high - content_low <= client_high - client_low) return 0;
  // A negative request moves the content towards the low side, so its high edge
  // may not pass the client's; a positive one the other way round.
  if (request < 0) return std::max(request, client_high - content_high);
  return std::min(request, client_low - content_low);
}

// For example, 17 becomes 18 and 16 stays 16.
int EvenButtonWidth(int scroll_bar_width) { return scroll_bar_width + (scroll_bar_width & 1); }

int SpinEditHeight(int border_height, int font_height, int screen_font_height) {
  // For example, border 2, font 13 and screen font 16 give 8 + 13 + 3 + 1 = 25.
  return 4 * border_height + font_height + std::min(font_height, screen_font_height) / 4 + 1;
}

int ComboItemHeight(int border_height, int text_height, int internal_leading) {
  return 2 * border_height + text_height - internal_leading + 2;
}

int CheckBoxSide(int menu_check_metric, int os_major_version) {
  // For example, above version 5, metric 15 gives 13 and metric 20 gives 16.
  if (os_major_version > 5) return std::max(13, menu_check_metric - 4);
  return menu_check_metric;
}

Size CheckBoxExtent(Size box, Size text) {
  return {text.cx + box.cx + 5, std::max(box.cy, text.cy) + 2};
}

Rect EditTextBox(int client_width, int client_height, int font_height, bool ctl3d,
                 int right_reserve) {
  // The right edge leaves right_reserve plus 8 pixels free.
  const int right = client_width - right_reserve - 8;
  if (ctl3d) return {1, 1, right, client_height + 1};
  // Without ctl3d, the box is a band of font height centred vertically. For example, height 20 and
  // font 13 give top 3 and bottom 18.
  return {3, (client_height - font_height) / 2, right, (font_height + client_height + 1) / 2 + 1};
}

}  // namespace tessaroxa::ctlpaint
