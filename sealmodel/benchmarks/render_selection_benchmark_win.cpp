// Timings of the selection render for engraving under the platform's GDI: an A4 page of
// 20 seals rendered at 600 dpi to a 1-bit picture (negative, output kind 2), against
// references measured in the same run:
//   - the same elements drawn straight into a 1-bit DIB of that size, from rendering
//     copies made untimed beforehand (goal: at most 1.3 times);
//   - a 1-bit DIB of that size made, cleared and copied (reported).
// Run: build/win64/wine-run.sh build/win64/bin/sealmodel_benchmark.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/gdi_holders_win.h"
#include "framework/controls_win.h"
#include "geometry/element_kind.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/page_render.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr int kRuns = 5;
constexpr int kDpi = 600;

// The best of kRuns: `prepare` runs untimed before each timed `run`.
double Best(const std::function<void()>& prepare, const std::function<void()>& run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    const double start = Seconds();
    run();
    GdiFlush();
    best = std::min(best, Seconds() - start);
  }
  return best;
}

void Report(const char* what, double seconds, double reference, const char* goal) {
  std::printf("%-52s %9.2f ms  reference %8.2f ms  ratio %6.2f  %s\n", what, seconds * 1e3,
              reference * 1e3, seconds / reference, goal);
}

// Four columns of five seals over the page, each a round seal with an arc text, a
// star, a line text and a rectangle.
void FillPage(TQelDrawPanel& page) {
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 4; ++column) {
      auto* seal = new TQelSealObj(&page);
      for (int kind : {geometry::ekEllipse, geometry::ekArcText, geometry::ekStar, geometry::ekLineText})
        seal->NewElement(kind);
      seal->SetBoundsMm(8 + column * 50, 8 + row * 57, 44, 44);
      page.AddSeal(*seal);
    }
  }
  page.SelectAll();
}

void Run() {
  InitializeSealModel();
  SetUnitText(kSystemGuiSection, kDefaultTextNumber, L"SEAL TEXT");
  SetUnitText(kSystemGuiSection, kDefaultFontNumber, L"Serif Face");
  framework::TCustomForm form(nullptr);
  form.SetBounds(0, 0, 900, 1200);
  auto* page = new TQelDrawPanel(&form);
  page->SetParent(&form);
  page->Show();
  form.Handle();
  FillPage(*page);

  BoxMm box;
  for (std::size_t i = 0; i < page->Selection().size(); ++i) {
    const TQelSealObj& s = *page->Selection()[i];
    IncludeInBox(box, i == 0, s.SealLeft(), s.SealTop(), s.SealWidth(), s.SealHeight());
  }
  const SelectionRenderPlan plan = PlanSelectionRender(box, {true, false, 2, kDpi, 0, 0, 0});
  const int width = static_cast<int>(plan.width);
  const int height = static_cast<int>(plan.height);
  std::printf("selection of %d seals at %d dpi: %d x %d pixels, 1 bit\n", page->SelectedCount(), kDpi,
              width, height);

  const double render = Best([] {}, [&] {
    OwnedGdi<HBITMAP> picture(page->RenderSelection(true, true, false, 2, kDpi, 0, 0, 0));
  });

  std::vector<std::unique_ptr<TQelSealObj>> copies;
  std::optional<OwnedGdi<HBITMAP>> drawn;  // the last direct drawing, kept for the crop below
  const double direct = Best(
      [&] {
        copies.clear();
        for (TQelSealObj* seal : page->Selection()) {
          auto copy = std::make_unique<TQelSealObj>(nullptr);
          copy->Assign(*seal);
          copy->LayOutAt(plan.dpi);
          copy->SetBoolean(acSealNegative, true);
          copies.push_back(std::move(copy));
        }
      },
      [&] {
        drawn.emplace(Create1BitDIBitmap(width, height));  // the one before goes first
        MemoryDC dc;
        DcSelection in(dc.get(), drawn->get());
        PatBlt(dc.get(), 0, 0, width, height, WHITENESS);
        for (std::size_t i = 0; i < copies.size(); ++i) {
          const TQelSealObj& seal = *page->Selection()[i];
          const DevicePoint at = SealOriginInSelection(box, seal.SealLeft(), seal.SealTop(), plan.pixelsPerMm);
          SetViewportOrgEx(dc.get(), static_cast<int>(at.x), static_cast<int>(at.y), nullptr);
          copies[i]->DrawElements(dc.get());
        }
      });
  for (auto& copy : copies) copy->ForgetSharedHandles();
  copies.clear();

  OwnedGdi<HBITMAP> white(Create1BitDIBitmap(width, height));
  MemoryDC white_dc, to_dc;
  DcSelection white_in(white_dc.get(), white.get());
  PatBlt(white_dc.get(), 0, 0, width, height, WHITENESS);
  const double clear_copy = Best([] {}, [&] {
    OwnedGdi<HBITMAP> to(Create1BitDIBitmap(width, height));
    DcSelection to_in(to_dc.get(), to.get());
    PatBlt(to_dc.get(), 0, 0, width, height, BLACKNESS);
    BitBlt(to_dc.get(), 0, 0, width, height, white_dc.get(), 0, 0, SRCCOPY);
  });

  // Where the difference goes: making the copies, and the crop to the ink.
  const double copying = Best([] {}, [&] {
    for (TQelSealObj* seal : page->Selection()) {
      auto copy = std::make_unique<TQelSealObj>(nullptr);
      copy->Assign(*seal);
      copy->LayOutAt(plan.dpi);
      copy->SetBoolean(acSealNegative, true);
      copy->ForgetSharedHandles();
    }
  });
  // The crop of the picture the direct drawing made; the crop is that picture itself when
  // there is nothing to cut away.
  const double crop = Best([] {}, [&] {
    HBITMAP cropped = ClipMonochrome(drawn->get(), nullptr);
    if (cropped != drawn->get()) DeleteObject(cropped);
  });

  Report("selection render vs the elements drawn directly", render, direct, "goal <= 1.3");
  Report("  making the 20 rendering copies", copying, direct, "reported");
  Report("  the crop to the ink (ClipMonochrome)", crop, direct, "reported");
  Report("selection render vs clearing and copying", render, clear_copy, "reported");
  ClearUnitTexts();
}

}  // namespace
}  // namespace tessaroxa::sealmodel

int main() {
  tessaroxa::sealmodel::Run();
  return 0;
}
