/*
 * Implements the theme-following edit, memo and tool bar. The edit and memo keep a window frame in
 * frame_, which CreateParams applies when the window is built. FollowThemes computes the themed
 * frame on load and on WM_THEMECHANGED, and recreates the window only when the frame differs and a
 * handle exists. The memo also adds its bevel to the non-client size and paints it after the
 * inherited handlers. The tool bar switches between native drawing and its own gradient, painted
 * at the custom-draw prepaint stage.
 */
#include "controls/unicode_edits_win.h"

#include <commctrl.h>

#include "common/gdi_holders_win.h"
#include "controls/theme_follow_win.h"
#include "framework/messages_win.h"

namespace tessaroxa::controls {

// ---- TQelUnicodeEdit ----

void TQelUnicodeEdit::SetCharCase(TEditCharCase value) {
  if (value == charCase_) return;
  charCase_ = value;
  // Case styles are set only at window creation through CreateParams, so an existing window must
  // be rebuilt to take the change.
  if (HandleAllocated()) RecreateWnd();
}

void TQelUnicodeEdit::CreateParams(framework::TCreateParams& params) {
  framework::TCustomEdit::CreateParams(params);
  if (charCase_ == TEditCharCase::UpperCase) params.style |= ES_UPPERCASE;
  if (charCase_ == TEditCharCase::LowerCase) params.style |= ES_LOWERCASE;
  framework::ApplyWindowFrame(frame_, params);
}

void TQelUnicodeEdit::FollowThemes() {
  const framework::TWindowFrame frame = ThemedFrame(frame_, false);
  // Equal frames skip the rebuild, so repeated theme messages do not recreate the window.
  if (frame == frame_) return;
  frame_ = frame;
  if (HandleAllocated()) RecreateWnd();
}

void TQelUnicodeEdit::WndProc(framework::TMessage& message) {
  if (message.msg == WM_THEMECHANGED) {
    FollowThemes();
    message.result = 0;
    return;
  }
  framework::TCustomEdit::WndProc(message);
}

void TQelUnicodeEdit::Loaded() {
  framework::TCustomEdit::Loaded();
  FollowThemes();
}

// ---- TQelUnicodeMemo ----

void TQelUnicodeMemo::ShowAt(int left, int top, int width, int height) {
  SetBounds(left, top, width, height);
  Show();
}

void TQelUnicodeMemo::CreateParams(framework::TCreateParams& params) {
  framework::TMemo::CreateParams(params);
  framework::ApplyWindowFrame(frame_, params);
}

void TQelUnicodeMemo::FollowThemes() {
  framework::TWindowFrame frame = ThemedFrame(frame_, true);
  // The border is derived before the comparison, so a change of border alone also triggers a
  // rebuild.
  frame.borderStyle = frame.ctl3d ? framework::TBorderStyle::Single : framework::TBorderStyle::None;
  if (frame == frame_) return;
  frame_ = frame;
  if (HandleAllocated()) RecreateWnd();
}

void TQelUnicodeMemo::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_THEMECHANGED:
      FollowThemes();
      message.result = 0;
      return;
    case WM_NCCALCSIZE:
      // Inherited sizing runs first, and the bevel is then taken out of the area it leaves.
      framework::TMemo::WndProc(message);
      framework::BevelCalcSize(frame_.bevelKind, message.lParam);
      return;
    case WM_NCPAINT:
      framework::TMemo::WndProc(message);
      // Painted after the base frame, so the bevel lies on top of it.
      framework::BevelPaint(frame_.bevelKind, Handle());
      return;
  }
  framework::TMemo::WndProc(message);
}

void TQelUnicodeMemo::Loaded() {
  framework::TMemo::Loaded();
  FollowThemes();
}

// ---- TQelUnicodeToolBar ----

void TQelUnicodeToolBar::SetDrawingStyle(TToolBarDrawingStyle value) {
  if (value == drawingStyle_) return;
  drawingStyle_ = value;
  Invalidate();
}

void TQelUnicodeToolBar::SetGradientColors(framework::TColor start, framework::TColor end) {
  gradientStart_ = start;
  gradientEnd_ = end;
  Invalidate();
}

void TQelUnicodeToolBar::FollowThemes() {
  SetDrawingStyle(framework::ThemesActive() ? TToolBarDrawingStyle::Normal
                                            : TToolBarDrawingStyle::Gradient);
}

void TQelUnicodeToolBar::Loaded() {
  framework::TToolBar::Loaded();
  // Both ends are reset to the button face on every load, replacing whatever colours were set
  // before.
  SetGradientColors(framework::clBtnFace, framework::clBtnFace);
  FollowThemes();
}

void TQelUnicodeToolBar::PaintGradient(HDC dc, const RECT& rect) const {
  const COLORREF a = framework::ColorToRGB(gradientStart_);
  const COLORREF b = framework::ColorToRGB(gradientEnd_);
  const int height = rect.bottom - rect.top;
  for (int y = 0; y < height; ++y) {
    // Blends linearly across rows, with row 0 at from and the last row at to. With height 5, from
    // 0 and to 200 the rows get 0, 50, 100, 150 and 200. For height 1 the divisor is 1 instead of
    // 0.
    auto mix = [&](int from, int to) { return from + (to - from) * y / (height > 1 ? height - 1 : 1); };
    const COLORREF c = RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                           mix(GetBValue(a), GetBValue(b)));
    // A fresh brush for each row, held in OwnedGdi for that row only.
    const OwnedGdi<HBRUSH> brush(CreateSolidBrush(c));
    RECT line{rect.left, rect.top + y, rect.right, rect.top + y + 1};
    FillRect(dc, &line, brush.get());
  }
}

void TQelUnicodeToolBar::WndProc(framework::TMessage& message) {
  if (message.msg == WM_THEMECHANGED) {
    // The base handles the theme change first, then the style is chosen from the new theme state.
    framework::TToolBar::WndProc(message);
    FollowThemes();
    return;
  }
  // Custom draw is intercepted only in gradient style; in Normal style the platform handles it.
  if (message.msg == framework::CN_NOTIFY && drawingStyle_ == TToolBarDrawingStyle::Gradient) {
    auto* header = reinterpret_cast<NMHDR*>(message.lParam);
    if (header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
      auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(message.lParam);
      if (draw->dwDrawStage == CDDS_PREPAINT) PaintGradient(draw->hdc, draw->rc);
      // Every custom-draw stage answers CDRF_DODEFAULT, so the platform still draws the buttons
      // over the gradient painted at prepaint.
      message.result = CDRF_DODEFAULT;
      return;
    }
  }
  framework::TToolBar::WndProc(message);
}

}  // namespace tessaroxa::controls
