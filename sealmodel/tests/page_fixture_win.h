// A drawing page on a form with the cursor, clip, prompt and printer services replaced,
// for the tests of rendering, the clipboard and the seals' mouse handling.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel::test_support {

// The common test helpers, which this folder's own namespace would otherwise hide.
using namespace tessaroxa::test_support;

class PageFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitializeSealModel());
    FillDefaultTexts();
    for (int number : {6, 9}) SetUnitText(kMessageBoxSection, number, L"box " + std::to_wstring(number));
    framework::SetCursorService({[this] { return cursor; }, [this](POINT p) { cursor = p; }});
    framework::SetCursorClipService([this](const RECT* r) { clipped = r != nullptr; });
    framework::SetPrinterListService({[] { return std::vector<std::wstring>{}; }, [] { return std::wstring{}; }});
    form = new framework::TCustomForm(nullptr);
    form->SetBounds(0, 0, 900, 1200);
    page = new TQelDrawPanel(form);
    page->SetParent(form);
    page->Show();
    form->Handle();
  }
  void TearDown() override {
    delete form;
    framework::SetCursorService({});
    framework::SetCursorClipService({});
    framework::SetPrinterListService({});
    ClearUnitTexts();
    FinalizeSealModel();
  }

  // A seal of the given size (mm) at (left, top) with one element per kind, on the page.
  TQelSealObj& Seal(double left, double top, double width, double height,
                    std::initializer_list<int> kinds = {geometry::ekEllipse}) {
    auto* seal = new TQelSealObj(page);
    for (int kind : kinds) seal->NewElement(kind);
    seal->SetBoundsMm(left, top, width, height);
    page->AddSeal(*seal);
    return *seal;
  }
  TQelSealObj& FilmSeal(double left, double top, double width, double height) {
    auto* seal = new TQelSealObj(page);
    seal->SetBoolean(acSealFilm, true);
    seal->SetBoundsMm(left, top, width, height);
    page->AddSeal(*seal);
    return *seal;
  }
  std::vector<TQelSealObj*> VisibleSeals() const {
    std::vector<TQelSealObj*> seals;
    for (TQelSealObj* s : page->Seals())
      if (s->Visible()) seals.push_back(s);
    return seals;
  }
  bool BoxShown(int number) const {
    const std::wstring text = L"box " + std::to_wstring(number);
    for (const std::wstring& b : boxes)
      if (b == text) return true;
    return false;
  }

  POINT cursor{};
  bool clipped = false;
  std::vector<std::wstring> boxes;
  framework::test_support::PromptAnswers answers{boxes};
  framework::TCustomForm* form = nullptr;
  TQelDrawPanel* page = nullptr;
};

inline SIZE SizeOf(HBITMAP bitmap) {
  BITMAP b{};
  GetObjectW(bitmap, sizeof(b), &b);
  return SIZE{b.bmWidth, b.bmHeight};
}
inline int BitsOf(HBITMAP bitmap) {
  BITMAP b{};
  GetObjectW(bitmap, sizeof(b), &b);
  return b.bmBitsPixel;
}

}  // namespace tessaroxa::sealmodel::test_support
