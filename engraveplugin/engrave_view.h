// The engrave dialog's arithmetic: the reference points in the order the screen shows
// them for each origin corner, the quarter turns of the preview, the ranges of the
// position boxes, the jog directions and the sizes of the thumbnails and of the preview
// a file job is drawn into. Pure: the dialog's controls show what these give.
#pragma once

#include <cstdint>

#include "engraveplugin/job_geometry.h"
#include "engraveplugin/work_area.h"

namespace tessaroxa::engraveplugin {

inline constexpr std::int32_t kLocateModeCount = 9;

// The reference point (locate mode) listed at position `view` of the mode box for an
// origin corner; the table is its own inverse, so it also gives the position of a mode.
// Values outside 0-8 stay as they are.
std::int32_t LocateModeToView(std::int32_t corner, std::int32_t mode);
std::int32_t ViewToLocateMode(std::int32_t corner, std::int32_t view);

// The quarter turns (0-3, a turn code as Rotate is) the preview is shown with, from the
// rotation, the origin corner and the head's orientation.
std::int32_t ViewRotation(std::int32_t rotate, std::int32_t corner, bool vertical_head);
// A turn code of 1 or 2 exchanges width and height.
inline bool TurnExchangesSides(std::int32_t turn) { return turn == 1 || turn == 2; }

// The ranges of the two position boxes.
struct PositionRanges {
  double MinX = 0.0, MaxX = 0.0, MinY = 0.0, MaxY = 0.0;
  friend bool operator==(const PositionRanges&, const PositionRanges&) = default;
};
// For a job of w × h mm shown with turn `view`, on a page of page_x × page_y mm: the
// reference point may go wherever the job stays on the page; a job larger than the page
// along an axis may be placed anywhere on it.
PositionRanges JobPositionRanges(double w, double h, std::int32_t view, std::int32_t locate_mode,
                                 MmPoint page_size);

// The jog buttons: 0 left, 1 right, 2 up, 3 down.
enum class JogButton : std::int32_t { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
// What a jog adds to the X and Y boxes for an origin corner.
MmPoint JogDelta(std::int32_t corner, JogButton button, double step);
// The jog step: the increment, or one device dot when it is 0.
double JogStep(double increment, std::int32_t dpi);
// The signs of the two position boxes' spin steps: the arrows move the job the way the
// jog buttons do.
struct SpinSigns {
  std::int32_t X = 1, Y = 1;
  friend bool operator==(const SpinSigns&, const SpinSigns&) = default;
};
SpinSigns PositionSpinSigns(std::int32_t corner);

// The small thumbnail of a job of w × h mm at the panel's scale: odd sides, so that the
// reference point has a middle pixel.
IntSize SmallThumbnailSize(double pixels_per_mm, double w, double h);
// The large preview: the job at the screen's true size and the box it is fitted into
// (the desktop less 32 pixels each way, exchanged for a quarter turn).
struct FitRequest {
  IntSize Wanted;
  IntSize Box;
  friend bool operator==(const FitRequest&, const FitRequest&) = default;
};
FitRequest LargePreviewRequest(std::int32_t screen_ppi, double w, double h, IntSize desktop,
                               std::int32_t view);
// The colour preview a file job is drawn into: one and a half times the thumbnail,
// or 1.5 times the screen's resolution when that is larger, in at most one and a half
// desktops.
FitRequest PreviewSourceRequest(std::int32_t form_ppi, double pixels_per_mm, double w, double h,
                                IntSize desktop);

// The rotation and mirror code of a thumbnail: the turn in the low bits, mirror as 16.
std::int32_t ThumbnailTransform(std::int32_t view, bool mirror);

}  // namespace tessaroxa::engraveplugin
