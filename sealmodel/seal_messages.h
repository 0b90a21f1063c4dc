// Window messages exchanged between the seals, their page and the windows of the control
// set and the designer, and the progress message of the picture transforms. Header-only
// and free of Windows headers, so that the control set includes it without linking the
// seal model; the values are the platform's WM_USER (0x400) plus an offset.
#pragma once

namespace tessaroxa::sealmodel {

inline constexpr unsigned kWmUser = 0x0400;

inline constexpr unsigned WM_SEALMOVED = 0x409;
inline constexpr unsigned WM_DRAWINGKEY = 0x40B;
inline constexpr unsigned WM_SEALREFRESH = 0x40C;
inline constexpr unsigned WM_PATHCHANGED = 0x40D;
inline constexpr unsigned WM_NEWGRAPHIC = 0x40E;
inline constexpr unsigned WM_ELEMENTENTER = 0x43C;
inline constexpr unsigned WM_ELEMENTLEAVE = 0x43D;
inline constexpr unsigned WM_SEALSAVE = 0x43E;
inline constexpr unsigned WM_SELECTCHANGE = 0x43F;
inline constexpr unsigned WM_FILECHANGED = 0x440;
inline constexpr unsigned WM_GRIPCLICK = 0x441;

// Progress of a long picture step: WParam 1, LParam the percentage done by the step.
inline constexpr unsigned WM_STATUS_PROGRESS = kWmUser + 20;

}  // namespace tessaroxa::sealmodel
