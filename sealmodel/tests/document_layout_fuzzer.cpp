// Whole files as the opener meets them, laid out as the page would lay them out: any
// page document the readers accept must give a page control, grid, printable area,
// seal bounds, picture caches and renders whose pixels stay within what its bounded
// sizes allow, at every zoom the designer offers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "geometry/element_geometry.h"
#include "sealmodel/document_format.h"
#include "sealmodel/page_render.h"
#include "sealmodel/page_view.h"
#include "sealmodel/picture_rules.h"
#include "sealmodel/seal_geometry.h"
#include "sealmodel/size_bounds.h"

namespace sm = tessaroxa::sealmodel;

namespace {

// All view and render checks assume a 96 dpi screen.
constexpr double kScreenDpi = 96;
// Bounds are checked at kMinZoom, at 100 and at 1000, so pixels per mm are tried both small and
// large.
constexpr int kZooms[] = {sm::kMinZoom, 100, 1000};

// Aborts, so the fuzzer reports the input that broke a bound.
void Require(bool condition) {
  if (!condition) std::abort();
}

// The largest pixel value a length of `mm` can give at `perMm`, a pixel of rounding
// and the page's bevel included.
double PixelsOf(double mm, double perMm) { return mm * perMm + sm::kPageBevelWidth + 1; }

// Lays out the page at one zoom and checks each derived pixel value against the bound its largest
// allowed size gives. The control and printable rectangle are checked against the longest page
// side, and the grid line count against that side over the step plus two. Seal bounds are checked
// against the largest placement plus the longest length, and each element's picture cache against
// the longest length at the seal resolution.
void CheckView(const sm::PageDocument& document, int zoom) {
  const double perMm = sm::PixelsPerMmAt(kScreenDpi / 25.4, zoom);
  sm::PageMm page;
  page.width = document.page.width;
  page.height = document.page.height;
  const double margins[4] = {document.page.left, document.page.top, document.page.right,
                             document.page.bottom};
  for (int i = 0; i < 4; ++i) page.margins[i] = margins[i];
  const sm::ControlExtent control = sm::PageControlSize(sm::vmPage, page, perMm);
  const double side = PixelsOf(sm::kMaxPageSideMm, perMm);
  Require(control.width >= sm::kPageBevelWidth && control.width <= side);
  Require(control.height >= sm::kPageBevelWidth && control.height <= side);
  const sm::ControlExtent extent = sm::LayoutExtent(sm::vmPage, control);
  const double step = sm::GridStepMm(zoom);
  Require(sm::GridLines(true, zoom, perMm, extent.width).size() <= sm::kMaxPageSideMm / step + 2);
  Require(sm::GridLines(true, zoom, perMm, extent.height).size() <= sm::kMaxPageSideMm / step + 2);
  const sm::PixelRect printable = sm::PrintableRectOf(page, perMm);
  Require(std::abs(printable.left) <= side && std::abs(printable.right) <= side);
  Require(std::abs(printable.top) <= side && std::abs(printable.bottom) <= side);

  const double dpi = sm::SealResolutionAt(static_cast<int>(kScreenDpi), zoom);
  const double reach = PixelsOf(sm::kMaxPlaceMm + sm::kMaxLengthMm, perMm);
  for (const sm::StoredSeal& stored : document.seals) {
    const sm::SealData& s = stored.seal;
    const sm::PixelRect bounds =
        sm::SealPixelBounds({s.leftMm, s.topMm, s.widthMm, s.heightMm}, perMm);
    for (std::int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom})
      Require(std::abs(static_cast<double>(v)) <= reach);
    for (const sm::StoredElement& element : stored.elements) {
      sm::ElementData at = element.data;
      // Caches are sized at the seal resolution for this zoom, so each element's resolution is
      // replaced before TargetPixelSize.
      at.geometry[tessaroxa::geometry::kGeoResolution] = dpi;
      const sm::PixelSize cache = sm::TargetPixelSize(at, {});
      // The extra pixel allows for rounding up.
      const double longest = sm::kMaxLengthMm * dpi / 25.4 + 1;
      Require(std::abs(static_cast<double>(cache.width)) <= longest);
      Require(std::abs(static_cast<double>(cache.height)) <= longest);
    }
  }
}

// Page renders are planned for the screen (dpi 0) and at 300 and 1200 dpi. The bound allows twice
// the dpi, and tooLarge must agree exactly with the pixel count measured against kMaxRenderPixels.
void CheckRenders(const sm::PageDocument& document) {
  for (int dpi : {0, 300, 1200}) {
    const sm::PageRenderPlan plan =
        sm::PlanPageRender(document.page.width, document.page.height, dpi, true, kScreenDpi);
    // Dpi 0 is measured at the screen's 96.
    const double side = PixelsOf(sm::kMaxPageSideMm, (dpi == 0 ? kScreenDpi : dpi) * 2 / 25.4);
    Require(plan.drawWidth >= 0 && plan.drawWidth <= side);
    Require(plan.drawHeight >= 0 && plan.drawHeight <= side);
    Require(plan.tooLarge ==
            (sm::PixelCount(plan.drawWidth, plan.drawHeight) > sm::kMaxRenderPixels));
  }
  // Grows one box around all seals; `first` is true only for the first seal.
  sm::BoxMm box;
  bool first = true;
  for (const sm::StoredSeal& stored : document.seals) {
    const sm::SealData& s = stored.seal;
    sm::IncludeInBox(box, first, s.leftMm, s.topMm, s.widthMm, s.heightMm);
    first = false;
  }
  // A document with no seals has no selection to render.
  if (first) return;
  const sm::SelectionRenderPlan plan = sm::PlanSelectionRender(box, {false, false, 0, 1200, 3});
  // The bound uses 3600 pixels per inch, three times the 1200 in the plan, over twice the largest
  // placement plus the longest length.
  const double side = PixelsOf(2 * sm::kMaxPlaceMm + sm::kMaxLengthMm, 3600 / 25.4);
  Require(plan.width >= 0 && plan.width <= side && plan.height >= 0 && plan.height <= side);
  Require(plan.tooLarge == (sm::PixelCount(plan.width, plan.height) > sm::kMaxRenderPixels));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const sm::ValidatedDocument opened = sm::ValidateDocument(file, sm::DocumentKind::kPageDocument);
  if (opened.code != 0) return 0;
  const auto document = sm::ReadPageDocument(file, opened);
  if (!document) return 0;
  // Any page the reader accepts must be one PagePossible allows.
  Require(sm::PagePossible(document->page));
  for (int zoom : kZooms) CheckView(*document, zoom);
  CheckRenders(*document);
  return 0;
}
