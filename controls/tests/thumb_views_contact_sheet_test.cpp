// The directory and file views in their looks: tiles normal, hot and checked, a rename
// open, then scrolled; left as a picture in the build tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/gdi_holders_win.h"
#include "controls/tests/bars_fixture_win.h"
#include "controls/tests/temp_folder_win.h"
#include "controls/thumb_views_win.h"
#include "framework/messages_win.h"
#include "geometry/tests/contact_sheet_win.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempFolder;

// Three captures sit side by side on the sheet: the directory view at x 10, the file view 10
// pixels after it, and the scrolled file view after that.
constexpr int kSheetWidth = 900, kSheetHeight = 480;

class ThumbViewsSheetTest : public test_support::BarsTest {
 protected:
  // Repaints the whole form, frames included, and flushes GDI. It then copies the window's
  // on-screen rectangle, frame included, from the screen into the sheet at (x, y). The window must
  // therefore be unobscured on screen.
  void Capture(HWND window, int x, int y) {
    RedrawWindow(form.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    framework::Application().ProcessMessages();
    GdiFlush();
    RECT r{};
    GetWindowRect(window, &r);
    MemoryDC dc;
    HGDIOBJ old = SelectObject(dc.get(), sheet.bitmap());
    HDC screen = GetDC(nullptr);
    BitBlt(dc.get(), x, y, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // A bitmap can be selected into only one DC at a time, so the sheet's bitmap is released
    // before the DC goes.
    SelectObject(dc.get(), old);
  }

  geometry::Section sheet{24, kSheetWidth, kSheetHeight};
};

TEST_F(ThumbViewsSheetTest, BothViewsInTheirLooks) {
  ASSERT_TRUE(sheet.ok());
  {
    // White background, so the gaps between captures stay white.
    MemoryDC dc;
    HGDIOBJ old = SelectObject(dc.get(), sheet.bitmap());
    RECT all{0, 0, kSheetWidth, kSheetHeight};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc.get(), old);
  }
  TempFolder dir(L"tessaroxa_view_sheet");
  for (const wchar_t* name : {L"Stamps", L"Logos", L"Archive", L"2011.10", L"Drafts"})
    dir.Folder(name);
  const std::wstring pictures = dir.path() + L"Stamps\\";
  const COLORREF colours[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200),
                              RGB(220, 160, 0), RGB(120, 40, 160), RGB(0, 150, 150)};
  // Six pictures, from 120x90 up to 270x190 for i = 5. Each is a 10-pixel checkerboard of colour i
  // and white.
  for (int i = 0; i < 6; ++i)
    WriteBmp(pictures + L"seal" + std::to_wstring(i) + L".bmp", 120 + 30 * i, 90 + 20 * i,
             [&](int x, int y) { return (x / 10 + y / 10) % 2 ? colours[i] : RGB(255, 255, 255); });
  form.SetBorderStyle(framework::TFormBorderStyle::None);
  form.SetBounds(0, 0, 440, 440);
  ShowForm();
  auto* dirs = new TQelUnicodeDirview(&form);
  auto* files = new TQelUnicodeFileview(&form);
  for (TQelUnicodeCustomview* view : {static_cast<TQelUnicodeCustomview*>(dirs),
                                      static_cast<TQelUnicodeCustomview*>(files)}) {
    view->SetParent(&form);
    view->BeginLoading();
    view->EndLoading();
  }
  dirs->SetBounds(4, 4, dirs->Width(), 420);
  // The file view starts 8 pixels right of the directory view (4 + width + 8).
  files->SetBounds(dirs->Width() + 12, 4, files->Width(), 420);
  dirs->SetDirectory(dir.path());
  files->SetDirectory(pictures);
  ASSERT_TRUE(test_support::PumpUntil([&] {
    return !dirs->Busy() && !files->Busy() && dirs->TileCount() == 5 && files->TileCount() == 6;
  }));

  // Normal, hot and checked tiles, and a rename open in each view.
  const HWND fileWindow = files->Handle();
  auto clickTile = [](TQelUnicodeCustomview* view, int index) {
    const TQelView* t = view->Tile(index);
    test_support::ClickAt(view->Handle(), t->Left() + 4, t->Top() + 4);
  };
  clickTile(files, 0);
  // This click checks directory tile 1, so the caption click below is the second click, which
  // opens the rename editor.
  clickTile(dirs, 1);
  // Makes file tile 1 hot without moving the real pointer.
  files->Tile(1)->Perform(framework::CM_MOUSEENTER, 0, 0);
  const TQelView* renamed = dirs->Tile(1);
  const RECT caption = renamed->CaptionRect();
  test_support::ClickAt(dirs->Handle(), renamed->Left() + (caption.left + caption.right) / 2,
                        renamed->Top() + (caption.top + caption.bottom) / 2);
  ASSERT_NE(dirs->RenameEditor(), nullptr);
  // The checked tile reports state 2 and the hot tile state 1.
  EXPECT_EQ(files->Tile(0)->State(), 2);
  EXPECT_EQ(files->Tile(1)->State(), 1);
  Capture(dirs->Handle(), 10, 20);
  Capture(fileWindow, dirs->Width() + 20, 20);

  // Scrolled to the end.
  SendMessageW(dirs->Handle(), WM_VIEW_ENDRENAME, 0, 0);
  files->ScrollTileIntoView(files->Tile(5));
  // Tile 0 above the top edge shows that the view really scrolled.
  EXPECT_LT(files->Tile(0)->Top(), 0);
  Capture(fileWindow, dirs->Width() + files->Width() + 40, 20);

  EXPECT_TRUE(geometry::WriteSheetPng(sheet, TESSAROXA_VIEWS_CONTACT_SHEET));
}

}  // namespace
}  // namespace tessaroxa::controls
