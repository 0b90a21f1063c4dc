// The sizes of the page's renders, decided before any picture is allocated: the whole
// page as a picture, the page drawn on a device, and the joint box of the selected
// seals, with the pixel limit that keeps a render from exhausting memory.
#pragma once

#include <cstdint>

#include "imaging/picture_limit.h"

namespace tessaroxa::sealmodel {

// Renders with more pixels than this are refused (1-bit selection renders excepted).
// A render is a picture the 32-bit program draws and saves like one loaded from a
// file, so it is held to the same limit.
inline constexpr std::uint64_t kMaxRenderPixels = imaging::kMaxPicturePixels;

// Pixels of a side of `mm` at `dpi`: round(mm x dpi / 25.4), never below 0.
std::int64_t PixelsAt(double mm, double dpi);
std::uint64_t PixelCount(std::int64_t width, std::int64_t height);
// Whether a 1-bit or 24-bit picture of `width` x `height` (rows padded to 4 bytes) fits
// in a bitmap of the platform (under 2 GB). Renders without a pixel limit are refused
// beyond it before anything is allocated, as a failed allocation would be.
bool FitsPlatformPicture(std::int64_t width, std::int64_t height, bool mono);

// The whole page: drawn at `drawDpi` (doubled when anti-aliased), then shrunk to the
// output size when anti-aliased.
struct PageRenderPlan {
  double drawDpi = 0;
  std::int64_t drawWidth = 0, drawHeight = 0;
  std::int64_t outWidth = 0, outHeight = 0;
  bool tooLarge = false;
};
// `dpi` 0 takes the screen's resolution.
PageRenderPlan PlanPageRender(double pageWidthMm, double pageHeightMm, int dpi, bool antiAliased,
                              double screenDpi);

// The rectangle inside the margins on an output of `width` x `height` pixels.
struct MarginFrame {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const MarginFrame&, const MarginFrame&) = default;
};
MarginFrame MarginFrameOf(const double margins[4], std::int64_t width, std::int64_t height,
                          double pixelsPerMm);

// Where a rendering copy goes on a device whose origin is the top-left corner of the
// printable area: the copy's pixel place less the margins, or, mirrored, its place seen
// from the right edge of the page.
struct DeviceOffsets {
  std::int64_t left = 0, top = 0, pageWidth = 0;
};
DeviceOffsets DeviceOffsetsOf(double leftMarginMm, double topMarginMm, double pageWidthMm,
                              double dpi);
struct DevicePoint {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};
DevicePoint SealOriginOnDevice(const DeviceOffsets& offsets, std::int64_t copyLeft,
                               std::int64_t copyTop, std::int64_t copyWidth, bool mirrored);
// Film seals, and every seal when vectors are asked for without mirroring, are drawn
// as vectors; the rest as pictures.
bool DrawsAsVectors(bool filmSeal, bool vector, bool mirrored);

// The joint box of the selected seals, in millimetres.
struct BoxMm {
  double left = 0, top = 0, right = 0, bottom = 0;
};
void IncludeInBox(BoxMm& box, bool first, double left, double top, double width, double height);

// The selection render: its resolution, size, depth and the output kind it ends with.
struct SelectionRenderPlan {
  double dpi = 0;             // oversample x dpi when oversampling
  double pixelsPerMm = 0;
  std::int64_t width = 0, height = 0;
  bool mono = false;          // 1-bit, which always ends as output kind 2
  int outputKind = 0;
  // A 1-bit render has no pixel limit; it is refused only when no picture of the
  // platform can hold it (rows x height beyond 2 GB), as a failed allocation would be.
  bool tooLarge = false;
};
struct SelectionRenderAsk {
  bool negative = false, mirror = false;
  int outputKind = 0, dpi = 0, oversample = 0, angleTenths = 0, noise = 0;
};
SelectionRenderPlan PlanSelectionRender(const BoxMm& box, const SelectionRenderAsk& ask);
// The seal's pixel origin inside the selection render.
DevicePoint SealOriginInSelection(const BoxMm& box, double left, double top, double pixelsPerMm);

}  // namespace tessaroxa::sealmodel
