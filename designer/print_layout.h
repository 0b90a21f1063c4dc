// The print window's arithmetic: which seals fit the printable area, the zoom that fits
// the paper into the box and where the box scrolls to, the zoom tools' steps, the
// status texts, and the option word the print dialog starts from and what it chooses.
#pragma once

#include <cstdint>
#include <string>

#include "sealmodel/undo_targets.h"

namespace tessaroxa::designer {

// The print window's tool modes of its page.
inline constexpr int kPrintHandTool = 3;
inline constexpr int kPrintZoomInTool = 5;
inline constexpr int kPrintZoomOutTool = 6;
// Zoom values that fit the paper's width or height instead of a percentage.
inline constexpr int kFitPaperWidth = 1;
inline constexpr int kFitPaperHeight = 2;
inline constexpr int kLargestFitValue = 10;
// The scroll point of a fitted zoom: the box centres the page.
inline constexpr int kCentrePoint = 0xFFFF;
// The option word at start: positive, vector output, one copy.
inline constexpr std::uint32_t kInitialPrintOptions = 0x16000u;
// Without a printer the print dialog offers 600 dots per inch.
inline constexpr int kDefaultPrintDpi = 600;

// A seal's rectangle in page pixels: each edge in millimetres times the pixels per
// millimetre, rounded.
sealmodel::PixelRect SealPixelRect(double left, double top, double width, double height,
                                   double pixelsPerMm);
// A seal is printed only when it holds something and lies wholly inside the area.
bool SealFitsPrintable(bool empty, const sealmodel::PixelRect& seal,
                       const sealmodel::PixelRect& printable);

// The paper's size and the box it is shown in, for the zoom arithmetic.
struct PaperView {
  double paperWidthMm = 0;
  double paperHeightMm = 0;
  double pixelsPerMm = 0;  // at the current zoom
  int zoom = 100;
  int clientWidth = 0;
  int clientHeight = 0;
};
// The zoom that shows the whole paper; the current zoom when nothing can be measured.
int FitZoom(const PaperView& view);

struct PrintZoomPlan {
  int value = 0;
  int scrollX = 0;
  int scrollY = 0;
};
// Value 10 or less fits the paper's width (1) or height (any other); the box then
// centres the page. A larger value is a percentage about the mouse at (mouseX, mouseY)
// in page coordinates.
PrintZoomPlan PlanZoom(int value, const PaperView& view, int mouseX, int mouseY);

// What a left click with a zoom tool does: a new zoom, or the other zoom tool.
struct ZoomClick {
  int zoom = 0;  // 0: no zoom
  bool switchToZoomIn = false;
  bool switchToZoomOut = false;
};
ZoomClick PlanZoomClick(int toolMode, int zoom);
int PrintToolMode(bool zoomInChecked, bool zoomOutChecked);

// The printable size in whole millimetres: the printer's when one is installed, else
// the paper inside its margins.
struct SizeMm {
  int width = 0;
  int height = 0;
};
SizeMm PaperInsideMargins(double width, double height, const double margins[4]);
std::wstring PrintableSizeText(const std::wstring& label, SizeMm size);
std::wstring ZoomText(const std::wstring& label, int zoom);

// The word handed to the print dialog: the kept choices with the printer's resolution
// (600 without one, at most what the field holds) and whether a printer is installed.
std::uint32_t PrintDialogOptions(std::uint32_t kept, bool printerInstalled, int printerDpi);

// What the print dialog chose.
struct PrintChoice {
  bool toMetafile = false;  // asked for, or no printer to print on
  bool negative = false;
  bool mirrored = false;
  bool vector = false;
  int copies = 0;
};
PrintChoice PrintChoiceOf(std::uint32_t options, bool printerInstalled);
// The metafile's resolution: the printer's, else what the save dialog chose.
int MetafileDpi(bool printerInstalled, int printerDpi, int dialogDpi);

}  // namespace tessaroxa::designer
