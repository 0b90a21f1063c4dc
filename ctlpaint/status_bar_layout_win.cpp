// The status bar's layout exports: they measure texts in the bar's font and leave
// the arithmetic to the platform-free layout.
#include <vector>

#include "common/key_sender_win.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/status_bar_win.h"
#include "ctlpaint/status_layout.h"

namespace cp = tessaroxa::ctlpaint;
using tessaroxa::DcSelection;

namespace tessaroxa::ctlpaint {

int DcTextWidth(HDC dc, const wchar_t* text) {
  SIZE size{};
  // Returns 0 for a null text or a failed measurement. An empty string measures 0 wide.
  if (text == nullptr || !GetTextExtentPoint32W(dc, text, lstrlenW(text), &size)) return 0;
  return size.cx;
}

}  // namespace tessaroxa::ctlpaint

namespace {

void Store(RECT* out, const cp::Rect& r) {
  // Null outputs are skipped, so callers may ask for only some of the rectangles.
  if (out != nullptr) *out = cp::ToRECT(r);
}

// Lays out one row of panes for the texts and stores them in `outs`.
BOOL RowOfTexts(HDC dc, HFONT font, std::initializer_list<const wchar_t*> texts,
                std::initializer_list<RECT*> outs, int height) {
  // The font is selected only for measuring. Widths are taken in list order. The loop writes one
  // output per pane, so it relies on RowOfPanes returning no more panes than outputs were passed.
  if (dc == nullptr || font == nullptr) return FALSE;
  DcSelection selected(dc, font);
  std::vector<int> widths;
  for (const wchar_t* text : texts) widths.push_back(cp::DcTextWidth(dc, text));
  const std::vector<cp::Rect> panes = cp::RowOfPanes(widths, height);
  auto out = outs.begin();
  for (const cp::Rect& pane : panes) Store(*out++, pane);
  return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI StatusBarSetNormalInfo(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3,
                                              RECT* r4, const wchar_t* text1, const wchar_t* text2,
                                              const wchar_t* text3, const wchar_t* text4,
                                              int height) {
  return RowOfTexts(dc, font, {text1, text2, text3, text4}, {r1, r2, r3, r4}, height);
}

extern "C" BOOL WINAPI StatusBarSetPrintInfo(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3,
                                             const wchar_t* text1, const wchar_t* text2,
                                             const wchar_t* text3, int height) {
  return RowOfTexts(dc, font, {text1, text2, text3}, {r1, r2, r3}, height);
}

extern "C" BOOL WINAPI StatusBarSetDocumentBarRect(HDC dc, HFONT font, RECT* r1, RECT* r2, RECT* r3,
                                                   RECT* r4, RECT* r5, RECT* r6, RECT* r7,
                                                   RECT print_b, int /*width*/, int height,
                                                   const wchar_t* text) {
  if (dc == nullptr || font == nullptr) return FALSE;
  DcSelection selected(dc, font);
  cp::DocumentWidths widths;
  // Four pane widths come from fixed sample strings. Only the printer width is measured from the
  // caller's text.
  widths.position = cp::DcTextWidth(dc, L"9999.9mm");
  widths.size = cp::DcTextWidth(dc, L"999.99mm x 999.99mm");
  widths.saved = cp::DcTextWidth(dc, L"Modified");
  widths.paper = cp::DcTextWidth(dc, L"999.9mm x 999.9mm");
  widths.printer = cp::DcTextWidth(dc, text);
  // Only print_b.right reaches the layout; the width argument is ignored. Pane i goes to output i,
  // up to seven.
  const auto panes = cp::DocumentPanes(widths, print_b.right, height);
  RECT* outs[] = {r1, r2, r3, r4, r5, r6, r7};
  for (std::size_t i = 0; i < panes.size(); ++i) Store(outs[i], panes[i]);
  return TRUE;
}

extern "C" BOOL WINAPI StatusBarSetPrgBarInfo(HDC dc, HFONT font, RECT* text_rect, RECT* bar_rect,
                                              int bar_width, int width, int height,
                                              const wchar_t* text) {
  if (dc == nullptr || font == nullptr) return FALSE;
  DcSelection selected(dc, font);
  // Only the text is measured. bar_width, width and height pass to ProgressBarLayout unchanged.
  const cp::ProgressLayout layout =
      cp::ProgressBarLayout(cp::DcTextWidth(dc, text), bar_width, width, height);
  Store(text_rect, layout.text);
  Store(bar_rect, layout.bar);
  return TRUE;
}

extern "C" BOOL WINAPI StatusBarSetKeyboardStateLamp(HDC dc, HFONT font, RECT* scrl_lamp,
                                                     RECT* num_lamp, RECT* caps_lamp, int width,
                                                     int height) {
  if (dc == nullptr || font == nullptr) return FALSE;
  DcSelection selected(dc, font);
  // Only the scroll and num labels are measured and passed to KeyboardLamps.
  const cp::LampLayout lamps = cp::KeyboardLamps(cp::DcTextWidth(dc, cp::kScrollLabel),
                                                 cp::DcTextWidth(dc, cp::kNumLabel), width, height);
  Store(scrl_lamp, lamps.scroll);
  Store(num_lamp, lamps.num);
  Store(caps_lamp, lamps.caps);
  return TRUE;
}

extern "C" BOOL WINAPI PtInIcon(int bar_height, int l, int /*t*/, int /*r*/, int /*b*/,
                                HBITMAP icons, int x, int y) {
  BITMAP strip{};
  // The strip height is the bitmap's height, or 0 without a readable bitmap. Only bar_height, l
  // and that height decide the icon box the point is tested against.
  const int strip_height =
      icons != nullptr && GetObjectW(icons, sizeof(strip), &strip) != 0 ? strip.bmHeight : 0;
  return cp::Contains(cp::PaneIconBox(bar_height, l, strip_height), x, y);
}

extern "C" bool WINAPI VirtualKeybd_Event(BYTE vk) {
  if (vk == 0) return false;
  // The scan code is derived from the virtual key and narrowed to a byte. One key-down and then
  // one key-up are sent, and a zero key is rejected.
  const BYTE scan = static_cast<BYTE>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  tessaroxa::SendKeyEvent(vk, scan, 0);
  tessaroxa::SendKeyEvent(vk, scan, KEYEVENTF_KEYUP);
  return true;
}
