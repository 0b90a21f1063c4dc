// Draws the bars, rulers, page control and scroll box as the screen shows them onto
// one contact sheet in the build tree: both rulers at three zooms with margins, marker
// and selection; the system bar hot and pressed; the page control with a tab checked
// and a button hot; the status bar in each layout, its progress empty, half and full,
// its lamps off and on; the scroll box with its band.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/gdi_holders_win.h"
#include "controls/page_control_win.h"
#include "controls/ruler_win.h"
#include "controls/scroll_box_win.h"
#include "controls/status_bar_win.h"
#include "controls/system_bar_win.h"
#include "controls/tests/bars_fixture_win.h"
#include "framework/std_controls_win.h"
#include "geometry/tests/contact_sheet_win.h"

namespace tessaroxa::controls {
namespace {

constexpr int kSheetWidth = 1000, kSheetHeight = 760;

class BarsContactSheetTest : public test_support::BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    form.SetBorderStyle(framework::TFormBorderStyle::None);
    form.SetBounds(0, 0, 960, 420);
    ASSERT_TRUE(sheet.ok());
    MemoryDC dc;
    HGDIOBJ old = SelectObject(dc.get(), sheet.bitmap());
    RECT all{0, 0, kSheetWidth, kSheetHeight};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc.get(), old);
  }

  // Copies what the screen shows of the control's window, or of `area` of the form,
  // to (x, y) of the sheet.
  void Capture(RECT screenArea, int x, int y) {
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    GdiFlush();
    MemoryDC dc;
    HGDIOBJ old = SelectObject(dc.get(), sheet.bitmap());
    HDC screen = GetDC(nullptr);
    BitBlt(dc.get(), x, y, screenArea.right - screenArea.left, screenArea.bottom - screenArea.top,
           screen, screenArea.left, screenArea.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    SelectObject(dc.get(), old);
  }
  void CaptureWindow(HWND window, int x, int y) {
    RECT r{};
    GetWindowRect(window, &r);
    Capture(r, x, y);
  }
  RECT FormArea(int left, int top, int width, int height) {
    RECT r{left, top, left + width, top + height};
    MapWindowPoints(form.Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  geometry::Section sheet{24, kSheetWidth, kSheetHeight};
};

TEST_F(BarsContactSheetTest, EveryBarInItsLooks) {
  // Rulers: horizontal at zoom 50, 100, 200, then vertical at the same zooms.
  const int zooms[] = {50, 100, 200};
  TQelRuler* rulers[6] = {};
  for (int i = 0; i < 6; ++i) {
    auto* ruler = new TQelRuler(&form);
    const bool vertical = i >= 3;
    ruler->BeginLoading();
    ruler->SetRulerType(vertical ? rtVertRuler : rtHorzRuler);
    ruler->SetParent(&form);
    if (vertical)
      ruler->SetBounds(10 + (i - 3) * 60, 110, 0, 300);
    else
      ruler->SetBounds(200, 10 + i * 32, 740, 0);
    ruler->EndLoading();
    ruler->SetZoom(zooms[i % 3]);
    ruler->SetValue(TRulerValue::MarginPosA, 25);
    ruler->SetValue(TRulerValue::MarginPosB, 90);
    ruler->SetSizeRange(40, 70);
    rulers[i] = ruler;
  }
  ShowForm();
  for (TQelRuler* ruler : rulers) ruler->SetPosition(55);  // the marker, drawn at once
  framework::Application().ProcessMessages();
  for (int i = 0; i < 3; ++i) CaptureWindow(rulers[i]->Handle(), 10, 10 + i * 32);
  for (int i = 3; i < 6; ++i) CaptureWindow(rulers[i]->Handle(), 10 + (i - 3) * 60, 110);
  for (TQelRuler* ruler : rulers) ruler->SetVisible(false);

  // System bar: a button hot, then one pressed.
  auto* system = new TQelSystemBar(&form);
  system->SetParent(&form);
  system->SetBounds(10, 10, 0, 18);
  system->SetVisible(true);
  auto buttonX = [&](int button) {
    for (int x = 0; x < system->Width(); ++x)
      if (GetSystemBarButtonIndex(x, 9, system->Width(), system->Height()) == button)
        return system->Left() + x + 3;
    return 0;
  };
  SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, test_support::At(buttonX(2), 19));
  Capture(FormArea(10, 10, system->Width(), 18), 200, 110);
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, test_support::At(buttonX(3), 19));
  SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, test_support::At(buttonX(3), 19));
  Capture(FormArea(10, 10, system->Width(), 18), 270, 110);
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, test_support::At(600, 300));
  system->SetVisible(false);

  // Page control: the first tab checked, an icon button hot.
  auto* pages = new TQelUnicodePageControl(&form);
  pages->SetParent(&form);
  pages->SetBounds(10, 40, 420, 26);
  pages->SetCaption0(L"Seals");
  pages->SetCaption1(L"Pictures");
  framework::Application().ProcessMessages();
  auto itemPoint = [&](int item) {
    for (int x = 0; x < pages->Width(); ++x)
      for (int y = 2; y < pages->Height(); y += 4)
        if (GetButtonOfUnicodePageControl(pages->Handle(), x, y, pages->Font().Handle(),
                                          pages->BandWidth(), pages->States(),
                                          pages->Caption0().c_str(),
                                          pages->Caption1().c_str()) == item)
          return POINT{x + 2, y};
    return POINT{};
  };
  const POINT tab = itemPoint(0);
  test_support::ClickAt(pages->Handle(), tab.x, tab.y);
  const POINT button = itemPoint(3);
  SendMessageW(pages->Handle(), WM_MOUSEMOVE, 0, test_support::At(button.x, button.y));
  CaptureWindow(pages->Handle(), 350, 110);
  pages->SetVisible(false);

  // Scroll box with its band and a page inside.
  auto* box = new TQelUnicodeScrollBox(&form);
  box->SetParent(&form);
  box->SetBounds(10, 80, 300, 200);
  box->SetBorderStyle(TBoxBorderStyle::Single);
  box->SetBorders(brLeft | brTop | brRight | brBottom);
  auto* page = new framework::TPanel(box);
  page->SetParent(box);
  page->SetColor(RGB(255, 255, 255));
  page->SetBounds(0, 0, 160, 120);
  box->SetBounds(10, 80, 300, 201);  // centres the page
  CaptureWindow(box->Handle(), 200, 150);
  box->SetVisible(false);

  // Status bar: each layout, then progress empty, half and full, lamps off and on.
  form.SetBounds(0, 0, 960, 300);
  auto* bar = new TQelUnicodeStatusBar(&form);
  bar->BeginLoading();
  bar->SetParent(&form);
  bar->EndLoading();
  bar->SetInfoText(TStatusText::DeveloperInfo, L"Tessaroxa team");
  bar->SetInfoText(TStatusText::Brandmint, L"Version 1.0");
  bar->SetInfoText(TStatusText::EmailAddr, L"mail@example.com");
  bar->SetInfoText(TStatusText::HomePage, L"www.example.com");
  bar->SetInfoText(TStatusText::PrintInfoA, L"A4 portrait");
  bar->SetInfoText(TStatusText::PrintInfoB, L"1 copy");
  bar->SetInfoText(TStatusText::PrgBarInfo, L"Loading");
  bar->SetSelectionSize(1250, 305);
  bar->SetPaperHSize(2100);
  bar->SetPaperVSize(2970);
  bar->SetFileModified(true);
  framework::Application().ProcessMessages();
  int row = 370;
  const TBarType layouts[] = {btNormal, btDocument, btPrint};
  for (TBarType layout : layouts) {
    bar->SetBarType(layout);
    if (layout == btDocument) {
      bar->SetXPosition(125);
      bar->SetYPosition(-5);
    }
    CaptureWindow(bar->Handle(), 10, row);
    row += bar->Height() + 6;
  }
  bar->SetBarType(btDocument);
  bar->SetProgressBar(true);
  for (int position : {0, 50, 100}) {
    bar->StartProgress(100);
    bar->StepProgress(position);
    CaptureWindow(bar->Handle(), 10, row);
    row += bar->Height() + 6;
  }
  bar->SetProgressBar(false);
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  for (bool on : {false, true}) {
    BYTE keys[256];
    std::copy(std::begin(saved), std::end(saved), keys);
    for (int vk : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
      keys[vk] = static_cast<BYTE>(on ? (keys[vk] | 1) : (keys[vk] & ~1));
    SetKeyboardState(keys);
    bar->UpdateKeyboardLamps();
    EXPECT_EQ(bar->LampOn(VK_CAPITAL), on);
    CaptureWindow(bar->Handle(), 10, row);
    row += bar->Height() + 6;
  }
  SetKeyboardState(saved);
  ASSERT_LE(row, kSheetHeight);

  EXPECT_TRUE(geometry::WriteSheetPng(sheet, TESSAROXA_BARS_CONTACT_SHEET));
}

}  // namespace
}  // namespace tessaroxa::controls
