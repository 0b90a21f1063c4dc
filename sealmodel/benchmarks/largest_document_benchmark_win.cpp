// Time and memory of a document at the largest sizes the readers accept, under the
// platform's GDI: the largest page holding a seal of the largest size whose ring, line
// width and line text's character cell are of the largest length too. It is written,
// opened into a new page, painted at 100 % and at the largest zoom, exported as a
// picture and rendered for engraving; each step prints its time and the process's peak
// memory. Renders beyond the picture limit must be refused before they allocate.
// Run: build/win64/wine-run.sh build/win64/bin/sealmodel_largest_benchmark.exe
#include <windows.h>

#include <psapi.h>  // needs windows.h first

#include <cstdio>
#include <functional>

#include "common/gdi_holders_win.h"
#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "framework/stream.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

void Step(const char* what, const std::function<const char*()>& run) {
  const double start = Seconds();
  const char* outcome = run();
  GdiFlush();
  std::printf("%-44s %9.1f ms  peak %7.1f MB  %s\n", what, (Seconds() - start) * 1e3,
              PeakMegabytes(), outcome);
  std::fflush(stdout);
}

void FillLargest(TQelDrawPanel& page) {
  page.SetPageValue(4, kMaxPageSideMm);
  page.SetPageValue(5, kMaxPageSideMm);
  auto* seal = new TQelSealObj(&page);
  TQelSeal32Basic* ring = seal->NewElement(geometry::ekEllipse);
  TQelSeal32Basic* text = seal->NewElement(geometry::ekLineText);
  seal->SetBoundsMm(0, 0, kMaxLengthMm, kMaxLengthMm);
  page.AddSeal(*seal);
  ring->SetSize(kMaxLengthMm, kMaxLengthMm);
  ring->SetDouble(geometry::kGeoLineWidth, kMaxLengthMm);
  text->SetSize(kMaxLengthMm, kMaxLengthMm);
  text->SetDouble(geometry::kGeoParam11, kMaxLengthMm);
  text->SetDouble(geometry::kGeoParam12, kMaxLengthMm);
}

void Paint(TQelDrawPanel& page) {
  RedrawWindow(page.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Run() {
  InitializeSealModel();
  SetUnitText(kSystemGuiSection, kDefaultTextNumber, L"SEAL TEXT");
  SetUnitText(kSystemGuiSection, kDefaultFontNumber, L"Serif Face");
  int boxes = 0;
  framework::SetPromptService([&boxes](HWND, const std::wstring&, const std::wstring&, UINT) {
    ++boxes;
    return IDOK;
  });
  framework::TCustomForm form(nullptr);
  form.SetBounds(0, 0, 900, 1200);
  auto* source = new TQelDrawPanel(&form);
  source->SetParent(&form);
  FillLargest(*source);
  framework::TMemoryStream document;
  Step("write the document", [&] { return source->SaveToStream(document) ? "written" : "FAILED"; });
  delete source;

  auto* page = new TQelDrawPanel(&form);
  page->SetParent(&form);
  page->Show();
  form.Show();
  Step("open it into a new page", [&] {
    document.SetPosition(0);
    return page->LoadFromStream(document) ? "opened" : "REFUSED";
  });
  Step("paint at 100 %", [&] {
    Paint(*page);
    return "painted";
  });
  Step("paint at the largest zoom (1000 %)", [&] {
    page->SetZoom(1000);
    Paint(*page);
    return "painted";
  });
  page->SetZoom(100);
  page->SelectAll();
  Step("export the page as a picture (screen dpi)", [&] {
    boxes = 0;
    const bool saved = page->SaveAsImage(L"largest.png", 0, false, false).written;
    DeleteFileW(L"largest.png");
    return saved ? "saved" : (boxes == 1 ? "refused, one box" : "refused");
  });
  Step("render the selection as a picture (300 dpi)", [&] {
    boxes = 0;
    OwnedGdi<HBITMAP> picture(page->RenderSelection(true, false, false, 0, 300, 0, 0, 0));
    return picture ? "rendered" : (boxes == 1 ? "refused, one box" : "refused");
  });
  Step("render for engraving (1 bit, 1000 dpi)", [&] {
    OwnedGdi<HBITMAP> picture(page->RenderSelection(true, true, false, 2, 1000, 0, 0, 0));
    return picture ? "rendered" : "refused";
  });
  framework::SetPromptService({});
}

}  // namespace
}  // namespace tessaroxa::sealmodel

int main() {
  tessaroxa::sealmodel::Run();
  return 0;
}
