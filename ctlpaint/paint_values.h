// Platform-free arithmetic behind the painting library's value, scroll and metric
// exports. The Win32 glue reads metrics and window rectangles and passes them here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessaroxa::ctlpaint {

// A colour as the painting's pixel buffers and COLORREF hold it: red in the low byte.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Orders left <= right and top <= bottom; true when something was swapped.
bool OrderRect(Rect& rect);

// Index of the first entry equal to `text` ignoring case, -1 when none.
int FindIgnoringCase(std::u16string_view text, std::span<const std::u16string_view> list);

// The offset of content `content` wide in a client `client` wide along one axis:
// centred when it fits, otherwise `offset` kept within [client - content, 0].
int ClampedContentOffset(int client, int content, int offset);

// One axis of a scroll request: the client spans [client_low, client_high], the
// content [content_low, content_high]. With the axis's bar visible the request goes
// to `scroll_pos` and the delta is 0; otherwise the delta keeps the content inside
// the client (0 when it fits).
int ScrollAxisDelta(int client_low, int client_high, int content_low, int content_high,
                    bool bar_visible, int& scroll_pos, int request);

// The spin button width: the scroll-bar width rounded up to an even number.
int EvenButtonWidth(int scroll_bar_width);

// 4 * border + h + min(h, screen_font_height) div 4 + 1.
int SpinEditHeight(int border_height, int font_height, int screen_font_height);

// 2 * border + text height - internal leading + 2.
int ComboItemHeight(int border_height, int text_height, int internal_leading);

// The check box's square side along one axis: the menu-check metric, replaced by
// max(13, metric - 4) above operating system major version 5.
int CheckBoxSide(int menu_check_metric, int os_major_version);

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// (text width + box width + 5, max(box height, text height) + 2).
Size CheckBoxExtent(Size box, Size text);

// The formatting rectangle of an edit whose client rectangle is (0, 0, width, height).
Rect EditTextBox(int client_width, int client_height, int font_height, bool ctl3d,
                 int right_reserve);

// The index in a list of `count` entries given as the highest index of a Delphi
// open array: count = high + 1, and a negative high is an empty list.
inline int OpenArrayCount(int high_index) { return high_index < 0 ? 0 : high_index + 1; }

}  // namespace tessaroxa::ctlpaint
