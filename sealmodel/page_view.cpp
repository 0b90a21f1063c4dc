#include "sealmodel/page_view.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "sealmodel/size_bounds.h"

namespace tessaroxa::sealmodel {

namespace {

// Pages of any size, at any zoom, give pixel values that fit a window's coordinates.
std::int32_t RoundPx(double value) { return RoundToInt32(value); }

int BevelledPx(double value) {
  return SaturateToInt32(std::int64_t{kPageBevelWidth} + RoundPx(value));
}

}  // namespace

int ClampZoom(int value) { return std::max(kMinZoom, value); }

double PixelsPerMmAt(double screenPixelsPerMm, int zoom) {
  return screenPixelsPerMm * zoom / 100.0;
}

double SealResolutionAt(int screenDpi, int zoom) { return zoom * static_cast<double>(screenDpi) / 100.0; }

ControlExtent PageControlSize(TViewMode mode, const PageMm& page, double pixelsPerMm) {
  if (mode == vmNormal) return {kNormalViewExtent, kNormalViewExtent};
  return {BevelledPx(page.width * pixelsPerMm), BevelledPx(page.height * pixelsPerMm)};
}

ControlExtent LayoutExtent(TViewMode mode, ControlExtent control) {
  if (mode == vmNormal) return control;
  return {control.width - kPageBevelWidth, control.height - kPageBevelWidth};
}

PixelRect PrintableRectOf(const PageMm& page, double pixelsPerMm) {
  return {RoundPx(page.margins[0] * pixelsPerMm), RoundPx(page.margins[1] * pixelsPerMm),
          RoundPx((page.width - page.margins[2]) * pixelsPerMm),
          RoundPx((page.height - page.margins[3]) * pixelsPerMm)};
}

double GridStepMm(int zoom) { return zoom < 51 ? 10.0 : 5.0; }

std::vector<std::int32_t> GridLines(bool grid, int zoom, double pixelsPerMm, int extent) {
  std::vector<std::int32_t> lines;
  const double step = GridStepMm(zoom) * pixelsPerMm;
  // A step that rounds to no pixel would never reach the extent.
  if (!grid || !(step >= 0.5)) return lines;
  for (std::int64_t k = 1; lines.size() < kMaxGridLines; ++k) {
    lines.push_back(RoundPx(static_cast<double>(k) * step));
    if (lines.back() >= extent) break;
  }
  return lines;
}

unsigned SmoothShowDelayMs(double paintMs) {
  // Not a number, or a clock that went back, counts as a cheap paint.
  if (!(paintMs > 0)) return kSmoothShowMinMs;
  const double wait = std::min(paintMs * kSmoothShowPaintShare, double{kSmoothShowMaxMs});
  return std::max(kSmoothShowMinMs, static_cast<unsigned>(wait));
}

std::optional<PageMm> PageFromPrinterMetrics(const PrinterMetrics& m) {
  if (m.dpiX <= 0 || m.dpiY <= 0) return std::nullopt;
  PageMm page;
  page.width = m.physicalWidth * 25.4 / m.dpiX;
  page.height = m.physicalHeight * 25.4 / m.dpiY;
  page.margins[0] = m.offsetX * 25.4 / m.dpiX;
  page.margins[1] = m.offsetY * 25.4 / m.dpiY;
  page.margins[2] = page.width - m.printableWidthMm - page.margins[0];
  page.margins[3] = page.height - m.printableHeightMm - page.margins[1];
  // A roll longer than any page is taken as the longest page; a sheet that no document
  // could hold leaves the page as it was.
  page.width = std::min(page.width, kMaxPageSideMm);
  page.height = std::min(page.height, kMaxPageSideMm);
  const PageGeometry geometry{page.width,      page.height,     page.margins[0],
                              page.margins[1], page.margins[2], page.margins[3]};
  if (!PagePossible(geometry)) return std::nullopt;
  return page;
}

}  // namespace tessaroxa::sealmodel
