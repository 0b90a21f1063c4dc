// Helpers that keep the combo boxes flat and their lists sized to their items.
#include <algorithm>
#include <array>

#include "ctlpaint/font_metrics_win.h"
#include "ctlpaint/gdi_scope_win.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"
#include "imaging/pixvane.h"

namespace cp = tessaroxa::ctlpaint;

namespace {

// The text colours of a selected item by colour index.
constexpr std::array<COLORREF, 6> kSelectedTextColours = {RGB(255, 0, 0),     RGB(0, 0, 255),
                                                          RGB(0, 64, 255),    RGB(255, 255, 255),
                                                          RGB(127, 176, 255), RGB(255, 128, 192)};

// A selected item is drawn as a rectangle outlined in kSelectionFrame and filled with
// kSelectionFill.
constexpr COLORREF kSelectionFrame = RGB(49, 105, 198);
constexpr COLORREF kSelectionFill = RGB(198, 211, 239);
// The item height returned when the font's metrics cannot be read.
constexpr int kDefaultComboItemHeight = 16;

}  // namespace

// Derives the item height from the font's text height and internal leading plus the system's
// border height, through ComboItemHeight.
extern "C" int WINAPI ComboBoxFixItemHeight(HFONT font) {
  TEXTMETRICW metrics{};
  if (!cp::FontMetrics(font, &metrics)) return kDefaultComboItemHeight;
  return cp::ComboItemHeight(GetSystemMetrics(SM_CYBORDER), metrics.tmHeight,
                             metrics.tmInternalLeading);
}

// Resizes the drop-down list to show between 1 and drop_down_count rows. For example, 20 items
// with a count of 8 give 8 rows, and with height 4 and items 16 high the list is 4 + 128 + 2 = 134
// pixels; 0 items still give one row.
extern "C" BOOL WINAPI ComboBoxAdjustDropDown(HWND combo, HWND drop_list, int item_count, int width,
                                              int height, int drop_down_count,
                                              bool* dropping_down) {
  if (combo == nullptr || drop_list == nullptr) return FALSE;
  const LRESULT item_height = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  if (item_height == CB_ERR) return FALSE;
  const int rows = std::max(1, std::min(item_count, drop_down_count));
  const int list_height = height + rows * static_cast<int>(item_height) + 2;
  // *dropping_down is true only while the list is hidden, resized and shown again, and is false
  // once this returns normally.
  if (dropping_down != nullptr) *dropping_down = true;
  // Hiding first and sizing with SWP_NOREDRAW keep the list from drawing at its old size;
  // SW_SHOWNA then shows it again without activating it.
  ShowWindow(drop_list, SW_HIDE);
  const BOOL sized = SetWindowPos(drop_list, nullptr, 0, 0, width, list_height,
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  ShowWindow(drop_list, SW_SHOWNA);
  if (dropping_down != nullptr) *dropping_down = false;
  return sized;
}

// An item counts as selected when the canvas brush colour differs from the control colour. A
// selected item gets the framed fill and, for colour indexes 0 to 5, a text colour from the table;
// higher indexes keep the DC's text colour. Disabled text is drawn in the button shadow colour
// whatever the selection.
extern "C" BOOL WINAPI DrawUnicodeComboBoxItems(HDC dc, int index, int l, int t, int r, int b,
                                                const wchar_t* text, HBRUSH bk_brush,
                                                COLORREF canvas_brush_color, COLORREF control_color,
                                                BYTE color_index, bool enabled) {
  if (dc == nullptr) return FALSE;
  RECT item{l, t, r, b};
  // The fill or frame stays one pixel inside the item's cell on every side.
  InflateRect(&item, -1, -1);
  const bool selected = canvas_brush_color != control_color;
  COLORREF text_colour = GetTextColor(dc);
  if (!selected) {
    if (bk_brush != nullptr) FillRect(dc, &item, bk_brush);
  } else {
    {
      // The pen and brush live in their own block, so they end before the text is drawn.
      const cp::PenAndBrush ink(dc, 1, kSelectionFrame, kSelectionFill);
      Rectangle(dc, item.left, item.top, item.right, item.bottom);
    }
    if (color_index < kSelectedTextColours.size()) text_colour = kSelectedTextColours[color_index];
  }
  // With no index or no text, the background or selection is still painted and the call still
  // succeeds.
  if (index < 0 || text == nullptr) return TRUE;
  RECT text_box = item;
  // The text is inset 3 pixels from the left and right of the filled area.
  InflateRect(&text_box, -3, 0);
  const COLORREF old_colour =
      SetTextColor(dc, enabled ? text_colour : GetSysColor(COLOR_BTNSHADOW));
  // Transparent mode keeps the text from painting over the fill; this mode and the text colour are
  // both put back, so the DC leaves as it came.
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &text_box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  return TRUE;
}

// Sets the item height to twice the font height less 2 (font 8 gives 14), then measures each
// non-null item, counting items with OpenArrayCount(high_index). The drop list is widened only
// when the widest item does not fit.
extern "C" BOOL WINAPI UnicodeComboLBoxWidth(HWND combo, HFONT font, int font_height,
                                             const wchar_t* const* items, int high_index) {
  if (combo == nullptr) return FALSE;
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, 2 * font_height - 2);
  int widest = 0;
  if (items != nullptr) {
    for (int i = 0; i < cp::OpenArrayCount(high_index); ++i) {
      if (items[i] != nullptr)
        widest = std::max<int>(widest, cp::TextExtentLessLeading(font, items[i]).cx);
    }
  }
  RECT bounds{};
  GetWindowRect(combo, &bounds);
  // For example, a combo 200 wide with a 17-pixel scroll bar leaves room for 175; a widest item of
  // 190 then sets the dropped width to 190 + 85 = 275.
  const int room = (bounds.right - bounds.left) - GetSystemMetrics(SM_CXVSCROLL) - 8;
  if (widest > room) {
    SendMessageW(combo, CB_SETDROPPEDWIDTH, widest + 5 * GetSystemMetrics(SM_CXVSCROLL), 0);
  }
  return TRUE;
}

// Centres the combo's edit child vertically at the font's text height, keeping its left edge and
// width. Returns FALSE when there is no separate edit child, the metrics fail, or the combo is too
// tall.
extern "C" BOOL WINAPI UnicodeComboBoxAdjustEdit(HWND combo, HFONT font) {
  if (combo == nullptr) return FALSE;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(combo, &info) || info.hwndItem == nullptr || info.hwndItem == combo) {
    return FALSE;
  }
  RECT client{};
  GetClientRect(combo, &client);
  TEXTMETRICW metrics{};
  if (!cp::FontMetrics(font, &metrics)) return FALSE;
  const int text_height = metrics.tmHeight;
  const int client_height = client.bottom - client.top;
  // For example, with text 13 high a client 21 high gives top (21 - 13) / 2 = 4; a client 40 high
  // exceeds 39 and is left alone.
  if (client_height > 3 * text_height) return FALSE;
  RECT edit{};
  GetWindowRect(info.hwndItem, &edit);
  // The edit's screen rectangle is put into the combo's client coordinates so its left edge and
  // width can be reused as they are.
  MapWindowPoints(HWND_DESKTOP, combo, reinterpret_cast<POINT*>(&edit), 2);
  int top = (client_height - text_height) / 2;
  // Before the version 6 controls the edit sat one pixel higher than its text.
  if (GetWin32MajorVersion() < 6) ++top;
  return SetWindowPos(info.hwndItem, nullptr, edit.left, top, edit.right - edit.left, text_height,
                      SWP_NOZORDER | SWP_NOACTIVATE);
}
