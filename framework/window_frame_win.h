// The frame a windowed control draws around itself (the 3D look, a flat bevel, a
// border or none) and whether the platform's visual themes are active, which
// controls follow by switching their frame.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/controls_win.h"

namespace tessaroxa::framework {

// Whether visual themes are active. Replaceable, so that tests choose either look;
// an empty function restores the platform's answer.
bool ThemesActive();
void SetThemesActiveService(std::function<bool()> service);

enum class TBevelKind { None, Flat };
enum class TBorderStyle { None, Single };

struct TWindowFrame {
  bool ctl3d = true;  // a single border is sunken (3D) or a plain line
  TBevelKind bevelKind = TBevelKind::None;
  TBorderStyle borderStyle = TBorderStyle::Single;
  bool operator==(const TWindowFrame&) const = default;
};

// Replaces the border styles of `params` by those of the frame.
void ApplyWindowFrame(const TWindowFrame& frame, TCreateParams& params);

// A flat bevel is one pixel in the shadow colour outside the border. Call after the
// platform handled WM_NCCALCSIZE (to take the pixel from the client area) and
// WM_NCPAINT (to paint it).
void BevelCalcSize(TBevelKind kind, LPARAM lParam);
void BevelPaint(TBevelKind kind, HWND window);

}  // namespace tessaroxa::framework
