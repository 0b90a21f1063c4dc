// The page's arithmetic: zoom, the control's size in each view mode, the printable
// area inside the margins, the grid lines and the page taken from a printer's metrics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sealmodel/undo_targets.h"

namespace tessaroxa::sealmodel {

enum TViewMode : int { vmNormal = 0, vmPage = 1 };

inline constexpr int kMinZoom = 25;
inline constexpr int kPageBevelWidth = 3;
// In the normal view the page is a canvas as large as a window may usefully be.
inline constexpr int kNormalViewExtent = 16383;

// Paper and margins in millimetres; margins left, top, right, bottom.
struct PageMm {
  double width = 210.0;
  double height = 297.0;
  double margins[4] = {6.0, 6.0, 6.0, 6.0};
};

int ClampZoom(int value);
double PixelsPerMmAt(double screenPixelsPerMm, int zoom);
double SealResolutionAt(int screenDpi, int zoom);

struct ControlExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const ControlExtent&, const ControlExtent&) = default;
};
ControlExtent PageControlSize(TViewMode mode, const PageMm& page, double pixelsPerMm);
// The part of the control the grid and the printable area are laid out in.
ControlExtent LayoutExtent(TViewMode mode, ControlExtent control);

PixelRect PrintableRectOf(const PageMm& page, double pixelsPerMm);

// 10 mm while zoomed out to 50 % or less, 5 mm above.
double GridStepMm(int zoom);
// The most grid lines of one direction: the largest page has 2001 at a 5 mm step, and
// the normal view's canvas cannot show more than one line per two pixels apart.
inline constexpr std::size_t kMaxGridLines = 2 * kNormalViewExtent + 2;
// Pixel positions k x step (k = 1, 2, ...) up to and including the first one not
// below the extent, at most kMaxGridLines of them; empty while the grid is off.
std::vector<std::int32_t> GridLines(bool grid, int zoom, double pixelsPerMm, int extent);

// How long the smoothing's finished pictures wait before the page repaints their areas,
// all together: a repaint of one seal's area draws every seal that lies there, so with
// seals laid over each other (as pastes lay them) one repaint per picture would cost
// the whole stack's paint per picture. The wait is kSmoothShowPaintShare times what the
// page's costliest recent paint cost, so that these repaints take a small share of the
// window's time however many seals the page holds, and at least kSmoothShowMinMs.
inline constexpr unsigned kSmoothShowMinMs = 100;
inline constexpr unsigned kSmoothShowMaxMs = 60000;
inline constexpr double kSmoothShowPaintShare = 5;
unsigned SmoothShowDelayMs(double paintMs);

// What a printer reports of its sheet (device units and millimetres).
struct PrinterMetrics {
  int physicalWidth = 0;
  int physicalHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int printableWidthMm = 0;
  int printableHeightMm = 0;
  int dpiX = 0;
  int dpiY = 0;
};
// Nothing when the printer reports no resolution or a sheet that no page can have
// (PagePossible); a sheet longer than the longest page is cut to it.
std::optional<PageMm> PageFromPrinterMetrics(const PrinterMetrics& metrics);

}  // namespace tessaroxa::sealmodel
