/*
 * Pure sizing arithmetic for rendering a page or a selection of seals to a bitmap or a device.
 * PlanPageRender and PlanSelectionRender turn millimetres and dpi into pixel sizes and decide
 * whether the result is too large. IncludeInBox grows the millimetre box of a selection one seal
 * at a time, and SealOriginInSelection places each seal within it. MarginFrameOf, DeviceOffsetsOf
 * and SealOriginOnDevice convert margins and positions into device pixels.
 */
#include "sealmodel/page_render.h"

#include <algorithm>
#include <cstdint>

#include "common/dib_stride.h"
#include "common/numeric.h"

namespace tessaroxa::sealmodel {

// Converts millimetres to pixels as mm × dpi / kMmPerInch, rounded; negative results clamp to 0.
std::int64_t PixelsAt(double mm, double dpi) { return std::max<std::int64_t>(Round(mm * dpi / kMmPerInch), 0); }

std::uint64_t PixelCount(std::int64_t width, std::int64_t height) {
  // A width or height of zero or less gives 0, so the limit checks treat it as nothing to draw.
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

bool FitsPlatformPicture(std::int64_t width, std::int64_t height, bool mono) {
  // An empty picture always fits; otherwise both sides must fit in int32 and the padded rows, at 1
  // or 24 bits a pixel, must total at most INT32_MAX bytes.
  if (width <= 0 || height <= 0) return true;
  if (width > INT32_MAX || height > INT32_MAX) return false;
  const std::uint64_t rowBytes = DibRowStride(static_cast<std::uint64_t>(width), mono ? 1 : 24);
  return rowBytes * static_cast<std::uint64_t>(height) <= INT32_MAX;
}

PageRenderPlan PlanPageRender(double pageWidthMm, double pageHeightMm, int dpi, bool antiAliased,
                              double screenDpi) {
  PageRenderPlan plan;
  const double asked = dpi != 0 ? static_cast<double>(dpi) : screenDpi;
  // A dpi of 0 means screen dpi; anti-aliasing draws at twice the asked dpi and outputs at the
  // asked dpi, and only the drawn size is checked against kMaxRenderPixels.
  plan.drawDpi = antiAliased ? asked * 2 : asked;
  plan.drawWidth = PixelsAt(pageWidthMm, plan.drawDpi);
  plan.drawHeight = PixelsAt(pageHeightMm, plan.drawDpi);
  plan.outWidth = antiAliased ? PixelsAt(pageWidthMm, plan.drawDpi / 2) : plan.drawWidth;
  plan.outHeight = antiAliased ? PixelsAt(pageHeightMm, plan.drawDpi / 2) : plan.drawHeight;
  plan.tooLarge = PixelCount(plan.drawWidth, plan.drawHeight) > kMaxRenderPixels;
  return plan;
}

MarginFrame MarginFrameOf(const double margins[4], std::int64_t width, std::int64_t height,
                          double pixelsPerMm) {
  // Margins are in order left, top, right, bottom; right and bottom are measured inward from the
  // width and height.
  return {Round(margins[0] * pixelsPerMm), Round(margins[1] * pixelsPerMm),
          width - Round(margins[2] * pixelsPerMm), height - Round(margins[3] * pixelsPerMm)};
}

DeviceOffsets DeviceOffsetsOf(double leftMarginMm, double topMarginMm, double pageWidthMm,
                              double dpi) {
  return {Round(leftMarginMm * dpi / kMmPerInch), Round(topMarginMm * dpi / kMmPerInch),
          Round(pageWidthMm * dpi / kMmPerInch)};
}

DevicePoint SealOriginOnDevice(const DeviceOffsets& offsets, std::int64_t copyLeft,
                               std::int64_t copyTop, std::int64_t copyWidth, bool mirrored) {
  // When mirrored, x is measured from the page's right edge, so the copy's left edge maps to
  // pageWidth - copyWidth - copyLeft.
  const std::int64_t x = mirrored ? offsets.pageWidth - copyWidth - copyLeft - offsets.left
                                  : copyLeft - offsets.left;
  return {x, copyTop - offsets.top};
}

bool DrawsAsVectors(bool filmSeal, bool vector, bool mirrored) {
  return filmSeal || (vector && !mirrored);
}

void IncludeInBox(BoxMm& box, bool first, double left, double top, double width, double height) {
  // The first seal sets the box outright, whatever `box` held before; later seals only widen it.
  if (first) {
    box = {left, top, left + width, top + height};
    return;
  }
  box.left = std::min(box.left, left);
  box.top = std::min(box.top, top);
  box.right = std::max(box.right, left + width);
  box.bottom = std::max(box.bottom, top + height);
}

SelectionRenderPlan PlanSelectionRender(const BoxMm& box, const SelectionRenderAsk& ask) {
  SelectionRenderPlan plan;
  plan.dpi = ask.oversample > 1 ? static_cast<double>(ask.oversample) * ask.dpi : ask.dpi;
  plan.pixelsPerMm = plan.dpi / kMmPerInch;
  plan.width = std::max<std::int64_t>(Round((box.right - box.left) * plan.pixelsPerMm), 0);
  plan.height = std::max<std::int64_t>(Round((box.bottom - box.top) * plan.pixelsPerMm), 0);
  // The output is monochrome when kind 2 is asked for, or for a plain negative with no mirroring,
  // oversampling, rotation or noise.
  plan.mono = ask.outputKind == 2 || (ask.negative && !ask.mirror && ask.oversample == 0 &&
                                      ask.angleTenths == 0 && ask.noise == 0);
  plan.outputKind = plan.mono ? 2 : ask.outputKind;
  if (plan.mono) {
    // Monochrome output is checked against the platform picture limit, and colour output against
    // kMaxRenderPixels.
    plan.tooLarge = !FitsPlatformPicture(plan.width, plan.height, true);
  } else {
    plan.tooLarge = PixelCount(plan.width, plan.height) > kMaxRenderPixels;
  }
  return plan;
}

DevicePoint SealOriginInSelection(const BoxMm& box, double left, double top, double pixelsPerMm) {
  // The seal's offset from the box's top-left corner, in output pixels.
  return {Round((left - box.left) * pixelsPerMm), Round((top - box.top) * pixelsPerMm)};
}

}  // namespace tessaroxa::sealmodel
