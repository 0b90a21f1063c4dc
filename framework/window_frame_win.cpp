/*
 * Chooses between themed and plain drawing, sets a control's border styles from its frame, and
 * draws the one-pixel flat bevel in the non-client area. BevelCalcSize and BevelPaint do nothing
 * unless the bevel is Flat, and each belongs to one of the two non-client messages.
 */
#include "framework/window_frame_win.h"

#include <uxtheme.h>

#include "common/gdi_holders_win.h"

namespace tessaroxa::framework {

namespace {

std::function<bool()> gThemesActive;

}  // namespace

bool ThemesActive() {
  if (gThemesActive) return gThemesActive();
  return IsThemeActive() && IsAppThemed();
}

void SetThemesActiveService(std::function<bool()> service) { gThemesActive = std::move(service); }

void ApplyWindowFrame(const TWindowFrame& frame, TCreateParams& params) {
  // Both border styles are cleared first, so a frame without a border keeps neither and a frame
  // with a border gets exactly one.
  params.style &= ~static_cast<DWORD>(WS_BORDER);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  if (frame.borderStyle == TBorderStyle::None) return;
  if (frame.ctl3d)
    params.exStyle |= WS_EX_CLIENTEDGE;
  else
    params.style |= WS_BORDER;
}

void BevelCalcSize(TBevelKind kind, LPARAM lParam) {
  if (kind != TBevelKind::Flat || lParam == 0) return;
  // The first rectangle of either form of the message is the client area to shrink.
  RECT* client = reinterpret_cast<RECT*>(lParam);
  InflateRect(client, -1, -1);
}

void BevelPaint(TBevelKind kind, HWND window) {
  if (kind != TBevelKind::Flat || window == nullptr) return;
  const tessaroxa::WindowDC dc(window, tessaroxa::DcArea::kWholeWindow);
  if (!dc) return;
  RECT bounds;
  GetWindowRect(window, &bounds);
  OffsetRect(&bounds, -bounds.left, -bounds.top);
  FrameRect(dc.get(), &bounds, GetSysColorBrush(COLOR_BTNSHADOW));
}

}  // namespace tessaroxa::framework
