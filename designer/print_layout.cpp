/*
 * Arithmetic behind the print window, with no window calls: seal rectangles in page pixels and
 * whether they fit the printable area, the fitted and the mouse-centred zoom, the zoom tools'
 * steps, the status texts, and the print dialog's option word in both directions. No function
 * keeps state between calls.
 */
#include "designer/print_layout.h"

#include <algorithm>

#include "common/numeric.h"
#include "dialogs/option_words.h"

namespace tessaroxa::designer {

namespace {

std::int32_t RoundedPixels(double mm, double pixelsPerMm) {
  return static_cast<std::int32_t>(Round(mm * pixelsPerMm));
}

// Trunc(zoom * available / paper pixels); nothing without a paper to measure.
int ZoomToFit(int zoom, int available, double paperPixels) {
  // The negated test means a NaN paper size, or one under a pixel, keeps the current zoom rather
  // than being divided by.
  if (!(paperPixels >= 1)) return zoom;
  // Example: zoom 100, 500 pixels available and a paper of 800 pixels give Trunc(62.5) = 62.
  return static_cast<int>(Trunc(zoom * static_cast<double>(available) / paperPixels));
}

}  // namespace

sealmodel::PixelRect SealPixelRect(double left, double top, double width, double height,
                                   double pixelsPerMm) {
  // Each far edge rounds left + width rather than adding a rounded width, so seals that touch
  // share an edge. For example, left 10.4 and width 10.4 at 1 pixel per mm give left 10 and right
  // Round(20.8) = 21.
  return {RoundedPixels(left, pixelsPerMm), RoundedPixels(top, pixelsPerMm),
          RoundedPixels(left + width, pixelsPerMm), RoundedPixels(top + height, pixelsPerMm)};
}

bool SealFitsPrintable(bool empty, const sealmodel::PixelRect& seal,
                       const sealmodel::PixelRect& printable) {
  return !empty && seal.left >= printable.left && seal.top >= printable.top &&
         seal.right <= printable.right && seal.bottom <= printable.bottom;
}

int FitZoom(const PaperView& view) {
  const int byWidth = ZoomToFit(view.zoom, view.clientWidth, view.paperWidthMm * view.pixelsPerMm);
  const int byHeight =
      ZoomToFit(view.zoom, view.clientHeight, view.paperHeightMm * view.pixelsPerMm);
  return std::min(byWidth, byHeight);
}

PrintZoomPlan PlanZoom(int value, const PaperView& view, int mouseX, int mouseY) {
  if (value <= kLargestFitValue) {
    // The paper in whole pixels, as the page sizes itself.
    const double width = static_cast<double>(Trunc(view.paperWidthMm * view.pixelsPerMm));
    const double height = static_cast<double>(Trunc(view.paperHeightMm * view.pixelsPerMm));
    const int fitted = value == kFitPaperWidth ? ZoomToFit(view.zoom, view.clientWidth, width)
                                               : ZoomToFit(view.zoom, view.clientHeight, height);
    return {fitted, kCentrePoint, kCentrePoint};
  }
  // c scales the mouse point so the spot under it stays put. From zoom 100 to 200 with the mouse
  // at (300, 100), c = -1 and the plan is (-300, -100). A current zoom of 0 gives no shift.
  const double c = view.zoom > 0 ? 1.0 - static_cast<double>(value) / view.zoom : 0.0;
  return {value, static_cast<int>(Round(mouseX * c)), static_cast<int>(Round(mouseY * c))};
}

ZoomClick PlanZoomClick(int toolMode, int zoom) {
  ZoomClick click;
  if (toolMode == kPrintZoomOutTool) {
    // At 50 or below, the tool flips to zoom in instead of stepping down by 25.
    if (zoom <= 50)
      click.switchToZoomIn = true;
    else
      click.zoom = zoom - 25;
  } else if (toolMode == kPrintZoomInTool) {
    // Above 974 the tool flips to zoom out: 974 steps to 999, while 975 switches.
    if (zoom > 974)
      click.switchToZoomOut = true;
    else
      click.zoom = zoom + 25;
  }
  return click;
}

int PrintToolMode(bool zoomInChecked, bool zoomOutChecked) {
  if (zoomOutChecked) return kPrintZoomOutTool;
  if (zoomInChecked) return kPrintZoomInTool;
  return kPrintHandTool;
}

SizeMm PaperInsideMargins(double width, double height, const double margins[4]) {
  // Entries 0 and 2 come off the width, and 1 and 3 off the height. For example, 210 wide with 10
  // and 10 gives 190.
  return {static_cast<int>(Round(width - margins[0] - margins[2])),
          static_cast<int>(Round(height - margins[1] - margins[3]))};
}

std::wstring PrintableSizeText(const std::wstring& label, SizeMm size) {
  return label + std::to_wstring(size.width) + L"mm x " + std::to_wstring(size.height) + L"mm";
}

std::wstring ZoomText(const std::wstring& label, int zoom) {
  return label + std::to_wstring(zoom) + L"%";
}

std::uint32_t PrintDialogOptions(std::uint32_t kept, bool printerInstalled, int printerDpi) {
  const int largest = static_cast<int>(dialogs::kResolutionMask);
  // A resolution beyond the field would spill into the choices above it.
  const int dpi = printerInstalled ? std::clamp(printerDpi, 0, largest) : kDefaultPrintDpi;
  // WithResolution puts dpi into the kept word's resolution field; WithBits then applies the
  // printer-installed bit according to printerInstalled.
  const std::uint32_t options = dialogs::WithResolution(kept, dpi);
  return dialogs::WithBits(printerInstalled, dialogs::kPrinterInstalled, options);
}

PrintChoice PrintChoiceOf(std::uint32_t options, bool printerInstalled) {
  PrintChoice choice;
  // Without a printer the choice is always a metafile, whatever the word says.
  choice.toMetafile = (options & dialogs::kPrintToEmf) != 0 || !printerInstalled;
  choice.negative = (options & dialogs::kPrintPositive) == 0;
  choice.mirrored = (options & dialogs::kPrintMirrored) != 0;
  choice.vector = (options & dialogs::kPrintVector) != 0;
  choice.copies = dialogs::ByteFieldOf(options);
  return choice;
}

int MetafileDpi(bool printerInstalled, int printerDpi, int dialogDpi) {
  return printerInstalled ? printerDpi : dialogDpi;
}

}  // namespace tessaroxa::designer
