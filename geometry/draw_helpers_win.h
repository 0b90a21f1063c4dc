// Pens, brushes and origin alignment shared by the shape and text drawing routines.
//
// Every pen and brush made here belongs to the caller, who deletes it with DeleteObject
// (or hands it to OwnedGdi); a stock null pen or brush may come back, whose deletion the
// platform ignores.
#pragma once

#include <windows.h>

#include "common/gdi_holders_win.h"
#include "geometry/draw_helpers.h"

namespace tessaroxa::geometry {

// End and join styles of the element pens.
inline constexpr DWORD kPenRoundEnds = 0;                               // round caps and joins
inline constexpr DWORD kPenFlatMiter = PS_ENDCAP_FLAT | PS_JOIN_MITER;  // 0x2200
inline constexpr DWORD kPenFlatBevel = PS_ENDCAP_FLAT | PS_JOIN_BEVEL;  // 0x1200

// Outlines thinner than this many pixels get a region this wide, so they can be hit.
inline constexpr DWORD kMinRegionWidth = kMinPickWidth;

// A geometric pen of pen style 0-7 (ElementColors[0]), `width` device pixels, the end and
// join style, `color`, and `pattern` as its brush when one is given. Width 0 or style
// PS_NULL gives the stock null pen. The dash entries are used by style 7 (PS_USERSTYLE)
// only, and only with more than one of them; style 7 without them draws solid. Null
// when the platform refuses the pen.
HPEN CreateElementPen(DWORD pen_style, DWORD width, DWORD end_join, COLORREF color, HBITMAP pattern,
                      const DWORD* dashes, int dash_count);

// A brush of brush style `style`: a pattern brush when a pattern is given, else a hatched
// brush (hatch style - 2) for styles 2-7, the stock null brush for BS_NULL (1), and a
// solid brush for 0 and for styles beyond the hatches.
HBRUSH CreateElementBrush(DWORD style, COLORREF color, HBITMAP pattern);

// The DC's logical origin: its window origin minus its viewport origin.
POINT LogicalOrigin(HDC dc);

// Offsets `rgn` in place by the DC's logical origin. False without a DC or region.
bool AlignRegionToDC(HDC dc, HRGN rgn);

// Offsets `rgn`, in the DC's logical units, in place to its device units, which a clip
// region is given in. False without a DC or region.
bool RegionToDevice(HDC dc, HRGN rgn);

// Deletes an element's hit region, which its caller keeps between drawings, once it no
// longer fits the device points; no pointer or no region is left alone.
inline void DropRegion(HRGN* rgn) {
  if (rgn == nullptr) return;
  if (*rgn != nullptr) DeleteObject(*rgn);
  *rgn = nullptr;
}

// Anchors brushes at a device point of the element: the DC's brush origin becomes the
// point minus the DC's logical origin.
bool SetBrushOriginAt(HDC dc, POINT device_point);

// Makes the DC's current path a region and fills it with a pattern brush of `pattern`;
// both are freed. False when there is no path or no brush.
bool FillPathWithPattern(HDC dc, HBITMAP pattern);

}  // namespace tessaroxa::geometry
