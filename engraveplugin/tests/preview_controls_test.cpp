// The work-area preview controls on a form of their own, driven through window
// messages: page layout, thumbnail placement, the list's hovered row and its popup, the
// floating panel's caption strip and close box.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "engraveplugin/preview_controls_win.h"
#include "engraveplugin/tests/dialog_fixture_win.h"
#include "framework/menus_win.h"
#include "framework/module_win.h"

namespace tessaroxa::engraveplugin {
namespace {

// Paints the whole bitmap white, then black inside a two-pixel border; the old object is selected
// back before the memory DC is deleted, and the bitmap goes to the caller.
HBITMAP WhiteBitmap(int width, int height) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  PatBlt(dc, 2, 2, width - 4, height - 4, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

class PreviewControlsTest : public testing::Test {
 protected:
  // Gives the 408 × 400 panel a 400 × 400 page and the thumbnail as its child, counts each
  // OnChange, and processes pending messages so the windows exist before a test sends them
  // anything.
  void SetUp() override {
    framework::InitializeFramework();
    form = std::make_unique<framework::TCustomForm>(nullptr);
    form->SetBounds(40, 40, 700, 480);
    panel = new TEngravePanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 408, 400);
    thumbnail = new TEngravePrev(form.get());
    thumbnail->SetParent(panel);
    panel->SetThumbnail(thumbnail);
    thumbnail->OnChange = [this](framework::TControl*) { ++changes; };
    panel->SetPageSize({400.0, 400.0});
    form->Show();
    framework::Application().ProcessMessages();
  }
  void TearDown() override {
    // Reset first, since the list test's stub captures its locals by reference; destroying the
    // form then takes the controls it owns with it.
    framework::SetPopupMenuService({});
    form.reset();
  }

  std::unique_ptr<framework::TCustomForm> form;
  TEngravePanel* panel = nullptr;
  TEngravePrev* thumbnail = nullptr;
  int changes = 0;
};

TEST_F(PreviewControlsTest, ThePageAndTheThumbnailFollowTheOriginCorner) {
  // The page keeps 8-pixel margins left and right and 4-pixel ones above and below, 392 pixels for
  // 400 units, so one unit is 0.98 pixels.
  EXPECT_EQ(panel->PageRect(), (PixelRect{8, 4, 400, 396}));
  thumbnail->SetBitmap(WhiteBitmap(41, 21));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(thumbnail->Width(), 41);
  EXPECT_EQ(thumbnail->Height(), 21);
  // The thumbnail sits one pixel inside the page's left and top edges.
  EXPECT_EQ(thumbnail->Left(), 9);
  EXPECT_EQ(thumbnail->Top(), 5);

  // Corner 3 puts the thumbnail against the page's right and bottom edges, again one pixel in.
  panel->SetOriginCorner(3);
  EXPECT_EQ(thumbnail->Left(), 400 - 41 - 1);
  EXPECT_EQ(thumbnail->Top(), 396 - 21 - 1);
  panel->SetLocateMode(6);
  EXPECT_GE(thumbnail->Left(), 399);  // right of and below the origin
  EXPECT_GE(thumbnail->Top(), 395);

  panel->SetOrigin({100.0, 50.0});
  // The origin (100, 50) is 98 by 49 pixels at 0.98 pixels per unit, counted in from the right and
  // bottom for corner 3: 400 − 98 − 1 = 301 and 396 − 49 − 1 = 346.
  EXPECT_EQ(thumbnail->Left(), 400 - 98 + 41 - 41 - 1);
  EXPECT_EQ(thumbnail->Top(), 396 - 49 + 21 - 21 - 1);

  // A resize lays the page out again and moves the thumbnail with it.
  panel->SetBounds(0, 0, 208, 200);
  // The margins stay the same after the resize: 208 × 200 gives a page from (8, 4) to (200, 196).
  EXPECT_EQ(panel->PageRect(), (PixelRect{8, 4, 200, 196}));
}

TEST_F(PreviewControlsTest, NoBitmapHidesTheThumbnailAndStillReportsTheChange) {
  thumbnail->SetBitmap(WhiteBitmap(41, 21));
  // A null bitmap still raises OnChange, making two changes, and shrinks the thumbnail to nothing.
  thumbnail->SetBitmap(nullptr);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(thumbnail->Width(), 0);
  EXPECT_EQ(thumbnail->Height(), 0);
  EXPECT_EQ(thumbnail->Bitmap(), nullptr);
}

TEST_F(PreviewControlsTest, ThePanelTakesArrowKeysAndNeverErasesItsBackground) {
  const HWND window = panel->Handle();
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
  HDC dc = GetDC(window);
  // Returning 1 reports the background as already erased, so the system paints none of its own.
  EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  ReleaseDC(window, dc);
  WORD seen = 0;
  panel->OnKeyDown = [&](framework::TControl*, WORD& key, framework::TShiftState) { seen = key; };
  // The click gives the panel focus; the arrow key then reaches OnKeyDown with its code unchanged.
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
  EXPECT_TRUE(panel->Focused());
  SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(seen, VK_RIGHT);
}

TEST_F(PreviewControlsTest, TheListOpensItsPopupOnlyOverARow) {
  auto* list = new TQelListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(420, 10, 200, 200);
  list->SetItemHeight(20);
  for (const wchar_t* text : {L"{a} one", L"{b} two", L"{c} three"}) list->AddItem(text);
  auto* popup = new framework::TPopupMenu(form.get());
  auto* item = new framework::TMenuItem(form.get());
  item->SetCaption(L"tips");
  popup->Items()->Add(item);
  list->SetPopupMenu(popup);
  int popups = 0;
  framework::SetPopupMenuService([&](HMENU, POINT, HWND) {
    ++popups;
    return 0u;
  });
  int notices = 0;
  list->OnItemRectChange = [&](framework::TControl*) { ++notices; };
  EXPECT_EQ(list->HoverIndex(), -1);

  const HWND window = list->Handle();
  // With rows 20 pixels high, y = 30 falls in row 1 (20 to 39), while y = 65 lies past the third
  // row, which ends at 59.
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 30));
  EXPECT_EQ(list->HoverIndex(), 1);
  // WM_CONTEXTMENU carries screen coordinates; the popup opens only while a row is hovered, and
  // the stub counts it rather than showing a menu.
  SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(500, 90));
  EXPECT_EQ(popups, 1);

  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 65));  // below the last row
  EXPECT_EQ(list->HoverIndex(), -1);
  SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(500, 90));
  EXPECT_EQ(popups, 1);

  // Drawing the selected row tells where it is.
  list->SetItemIndex(2);
  // Invalidating and updating together paints at once, so the selected row is drawn and reported
  // before the check.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(notices, 1);
  EXPECT_EQ(TQelListBox::SelectedRowColor(0), 0x90F0FFu);
  EXPECT_EQ(TQelListBox::RowColor(1), 0xD8FFEFu);
}

TEST_F(PreviewControlsTest, TheFloatingPanelIsDraggedByItsStripAndClosedByItsBox) {
  auto* floating = new TQelPanelWnd(form.get());
  floating->SetParent(form.get());
  floating->SetBounds(100, 100, 200, 120);
  framework::Application().ProcessMessages();
  const HWND window = floating->Handle();
  const auto hit = [&](int x, int y) {
    const POINT at = floating->ClientToScreen(POINT{x, y});
    // WM_NCHITTEST takes screen coordinates, hence the conversion from client ones.
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  };
  // The top strip answers HTCAPTION so the system drags the panel by it; the box near the right
  // end answers HTCLIENT, and that hit test alone marks it hot.
  EXPECT_EQ(hit(50, 10), HTCAPTION);
  EXPECT_FALSE(floating->CloseHot());
  EXPECT_EQ(hit(50, 60), HTCLIENT);
  EXPECT_EQ(hit(190, 10), HTCLIENT);
  EXPECT_TRUE(floating->CloseHot());
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 10));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(190, 10));
  EXPECT_FALSE(floating->Visible());

  // As wide as its parent it is no longer dragged.
  floating->SetBounds(0, 0, form->ClientWidth(), 120);
  floating->Show();
  // At the parent's full width the strip answers HTCLIENT, so the panel can no longer be dragged.
  EXPECT_EQ(hit(50, 10), HTCLIENT);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
