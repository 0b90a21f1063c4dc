/*
 * Pure geometry for the engrave dialog, with no shared state. A self-inverse table per origin
 * corner maps between locate modes and the order the mode box lists them in. Small tables turn
 * rotation, corner and head orientation into a preview turn. The remaining functions compute
 * position box ranges, jog deltas and steps, spin signs, and thumbnail and preview sizes in
 * pixels.
 */
#include "engraveplugin/engrave_view.h"

#include <array>
#include <cmath>
#include <utility>

namespace tessaroxa::engraveplugin {
namespace {

// Entry i is the mode listed at position i (and the position of mode i).
constexpr std::array<std::array<std::int32_t, kLocateModeCount>, 4> kViewOrder = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {8, 1, 2, 7, 6, 5, 4, 3, 0},
    {4, 1, 5, 3, 0, 2, 8, 7, 6},
    {6, 1, 5, 7, 8, 2, 0, 3, 4},
}};

std::int32_t ViewOrder(std::int32_t corner, std::int32_t index) {
  // A corner outside 0-3 or an index outside 0-8 passes through unchanged.
  if (corner < 0 || corner > 3 || index < 0 || index >= kLocateModeCount) return index;
  return kViewOrder[static_cast<std::size_t>(corner)][static_cast<std::size_t>(index)];
}

std::int32_t RoundInt(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }
std::int32_t TruncInt(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

// When the job fits, the anchor can move from its offset to page minus side plus offset: page 300,
// side 100, anchor 50 gives 50 to 250. Otherwise the whole page is allowed.
void Range(double page, double side, double anchor, double& low, double& high) {
  if (page > side) {
    low = anchor;
    high = page - side + anchor;
  } else {
    low = 0.0;
    high = page;
  }
}

}  // namespace

std::int32_t LocateModeToView(std::int32_t corner, std::int32_t mode) {
  return ViewOrder(corner, mode);
}

std::int32_t ViewToLocateMode(std::int32_t corner, std::int32_t view) {
  return ViewOrder(corner, view);
}

std::int32_t ViewRotation(std::int32_t rotate, std::int32_t corner, bool vertical_head) {
  constexpr std::array<std::int32_t, 4> a = {1, 3, 0, 2};
  constexpr std::array<std::int32_t, 4> b = {2, 0, 3, 1};
  constexpr std::array<std::int32_t, 4> c = {3, 2, 1, 0};
  // A rotation outside 0-3 is treated as 0.
  const std::size_t r = rotate >= 0 && rotate <= 3 ? static_cast<std::size_t>(rotate) : 0;
  switch (corner) {
    case 1:
      // Corner 1 with a horizontal head keeps the rotation; corner 2 with a horizontal head maps
      // rotation 1 through c to 2.
      return vertical_head ? b[r] : static_cast<std::int32_t>(r);
    case 2:
      return vertical_head ? a[r] : c[r];
    case 3:
      return vertical_head ? b[r] : c[r];
    default:
      return vertical_head ? a[r] : static_cast<std::int32_t>(r);
  }
}

PositionRanges JobPositionRanges(double w, double h, std::int32_t view, std::int32_t locate_mode,
                                 MmPoint page_size) {
  // Sides are swapped first, so the anchor offsets follow the turned job.
  if (TurnExchangesSides(view)) std::swap(w, h);
  double ax = 0.0;
  double ay = 0.0;
  switch (locate_mode) {
    case 1:
      // Mode 0 anchors at the job's own corner (0, 0); the other modes put the anchor at half or
      // full width and height.
      ax = w / 2, ay = h / 2;
      break;
    case 2:
      ax = w / 2;
      break;
    case 3:
      ay = h / 2;
      break;
    case 4:
      ay = h;
      break;
    case 5:
      ax = w / 2, ay = h;
      break;
    case 6:
      ax = w, ay = h;
      break;
    case 7:
      ax = w, ay = h / 2;
      break;
    case 8:
      ax = w;
      break;
    default:
      break;
  }
  PositionRanges ranges;
  Range(page_size.X, w, ax, ranges.MinX, ranges.MaxX);
  Range(page_size.Y, h, ay, ranges.MinY, ranges.MaxY);
  return ranges;
}

MmPoint JogDelta(std::int32_t corner, JogButton button, double step) {
  // An origin on the right or at the bottom flips that axis, so a button moves the head the same
  // way on screen from any corner.
  const double x_sign = OriginOnRight(corner) ? -1.0 : 1.0;
  const double y_sign = OriginAtBottom(corner) ? -1.0 : 1.0;
  switch (button) {
    case JogButton::kLeft:
      return {-step * x_sign, 0.0};
    case JogButton::kRight:
      return {step * x_sign, 0.0};
    case JogButton::kUp:
      return {0.0, -step * y_sign};
    case JogButton::kDown:
      return {0.0, step * y_sign};
  }
  // Reached only for values outside the four enumerators; no move.
  return {};
}

double JogStep(double increment, std::int32_t dpi) {
  if (increment != 0.0) return increment;
  // With increment 0 and 1000 dpi, one dot is 0.0254 mm; a dpi of 0 or less gives a step of 0.
  return dpi > 0 ? 25.4 / dpi : 0.0;
}

SpinSigns PositionSpinSigns(std::int32_t corner) {
  return SpinSigns{OriginOnRight(corner) ? -1 : 1, OriginAtBottom(corner) ? 1 : -1};
}

IntSize SmallThumbnailSize(double pixels_per_mm, double w, double h) {
  IntSize size{TruncInt(pixels_per_mm * w), TruncInt(pixels_per_mm * h)};
  // Even sides are rounded up: 2 px/mm times 50 mm gives 100, shown as 101.
  if (size.X % 2 == 0) ++size.X;
  if (size.Y % 2 == 0) ++size.Y;
  return size;
}

FitRequest LargePreviewRequest(std::int32_t screen_ppi, double w, double h, IntSize desktop,
                               std::int32_t view) {
  FitRequest request;
  // Size in millimetres times pixels per inch, divided by 25.4: 254 mm at 96 ppi is 960 pixels.
  request.Wanted = IntSize{TruncInt(screen_ppi * w / 25.4), TruncInt(screen_ppi * h / 25.4)};
  request.Box = IntSize{desktop.X - 32, desktop.Y - 32};
  if (TurnExchangesSides(view)) std::swap(request.Box.X, request.Box.Y);
  return request;
}

FitRequest PreviewSourceRequest(std::int32_t form_ppi, double pixels_per_mm, double w, double h,
                                IntSize desktop) {
  // Pixels per millimetre at 1.5 times the form's resolution: 96 ppi gives about 5.67.
  const double a = form_ppi * 1.5 / 25.4;
  const IntSize thumb{RoundInt(pixels_per_mm * w) * 3 / 2, RoundInt(pixels_per_mm * h) * 3 / 2};
  FitRequest request;
  request.Box = IntSize{desktop.X * 3 / 2, desktop.Y * 3 / 2};
  // A thumbnail bigger than 1.5 desktops on either side becomes the box itself.
  if (thumb.X > request.Box.X || thumb.Y > request.Box.Y) request.Box = thumb;
  request.Wanted = thumb;
  const IntSize screen{RoundInt(w * a), RoundInt(h * a)};
  // The screen-based size is used only when it is at least the thumbnail size on both sides: 100
  // mm at 2 px/mm gives 300 for the thumbnail and about 567 for the screen.
  if (screen.X >= thumb.X && screen.Y >= thumb.Y) request.Wanted = screen;
  return request;
}

// View 2 with mirror gives 18.
std::int32_t ThumbnailTransform(std::int32_t view, bool mirror) { return view | (mirror ? 16 : 0); }

}  // namespace tessaroxa::engraveplugin
