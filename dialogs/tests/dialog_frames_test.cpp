// The two dialog frames through window messages: what a hit answers, the close box's
// light and its redraw, closing as Cancel, the fonts and the owner binding.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_frames_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "framework/application_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::ModalDriver;

// The form's screen position and size; since the own-frame form has no platform border, window
// coordinates and form coordinates are the same, which lets the tests place the close box at a
// fixed spot.
constexpr int kLeft = 60, kTop = 70, kWidth = 300, kHeight = 200;

// Turns a form-relative point into the screen position WM_NCHITTEST expects, for example (290, 10)
// becomes (350, 80); each part is cast to WORD so MAKELPARAM packs it into one half of the value.
LPARAM ScreenAt(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(kLeft + x), static_cast<WORD>(kTop + y));
}

// Besides returning the hit code, a hit test is also what lights or darkens the own frame's close
// box, so the tests call it to move the mouse.
LRESULT HitAt(HWND window, int x, int y) {
  return SendMessageW(window, WM_NCHITTEST, 0, ScreenAt(x, y));
}

class FramesTest : public testing::Test {
 protected:
  // Each test needs the dialog library set up before any form is built.
  void SetUp() override { InitializeDialogs(); }
  template <class Form>
  void Place(Form& form) {
    form.SetBounds(kLeft, kTop, kWidth, kHeight);
  }
  // UpdateWindow and ProcessMessages finish all pending painting, so pixels read afterwards show
  // the settled window; a null handle means there is no display, and the test stops there.
  void ShowAndPaint(framework::TCustomForm& form) {
    form.Show();
    ASSERT_NE(form.Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    UpdateWindow(form.Handle());
    framework::Application().ProcessMessages();
  }
};

// The colours of the form's top right corner as the screen shows them.
std::vector<COLORREF> Corner(HWND window, RECT area) {
  // Pixels are read row by row through the window DC, so window coordinates include any frame, and
  // two reads of the same rectangle can be compared index by index.
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(window);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(window, dc);
  return pixels;
}

// Counts positions whose colours differ, over the shorter of the two lists.
int Differences(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count;
}

TEST_F(FramesTest, OwnFrameAnswersTheBoxAsSystemMenuAndElsewhereAsCaption) {
  TOwnFrameForm form(nullptr);
  Place(form);
  ShowAndPaint(form);
  HWND window = form.Handle();
  // Without caption, sizing frame or border, the form draws its whole surface itself, close box
  // included.
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);

  // The close box is the top right 20 by 20 square, x 280 to 300; `beside` is the 40 pixels just
  // left of it.
  const RECT box{kWidth - 20, 0, kWidth, 20};
  const RECT beside{kWidth - 60, 0, kWidth - 20, 20};
  const std::vector<COLORREF> dark = Corner(window, box);
  const std::vector<COLORREF> besideBefore = Corner(window, beside);

  // A hit in the box answers HTSYSMENU and lights the box as a side effect.
  EXPECT_EQ(HitAt(window, kWidth - 10, 10), HTSYSMENU);
  EXPECT_TRUE(form.CloseBoxLit());
  // The box alone is drawn at once: nothing of the window waits to be painted.
  RECT pending{};
  // No update region is left, so the lit cross was drawn directly rather than invalidated; the
  // unchanged `beside` strip shows that only the box was redrawn.
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
  const std::vector<COLORREF> lit = Corner(window, box);
  EXPECT_GT(Differences(dark, lit), 10) << "the lit cross was not drawn";
  EXPECT_EQ(Differences(besideBefore, Corner(window, beside)), 0);

  // x 279 is one pixel left of the box: it answers as caption and darkens the box again, restoring
  // its first pixels exactly.
  EXPECT_EQ(HitAt(window, kWidth - 21, 10), HTCAPTION);
  EXPECT_FALSE(form.CloseBoxLit());
  EXPECT_EQ(Differences(dark, Corner(window, box)), 0) << "the plain box was not restored";
  EXPECT_EQ(HitAt(window, 100, 100), HTCAPTION);
  EXPECT_EQ(HitAt(window, 5, 5), HTCAPTION);

  EXPECT_EQ(HitAt(window, kWidth - 10, 10), HTSYSMENU);
  // Leaving the non-client area must also put the light out, even with no hit test elsewhere.
  SendMessageW(window, WM_NCMOUSELEAVE, 0, 0);
  EXPECT_FALSE(form.CloseBoxLit());
}

TEST_F(FramesTest, ReleasingOnTheLitBoxClosesAsCancel) {
  TOwnFrameForm form(nullptr);
  Place(form);
  bool systemMenuOpened = false;
  ModalDriver driver([&](HWND window) {
    // The hit test lights the box first; the release only closes on a lit box.
    HitAt(window, kWidth - 10, 10);
    const LPARAM at = ScreenAt(kWidth - 10, 10);
    // The platform would open the system menu here; the dialog keeps it shut.
    EXPECT_EQ(SendMessageW(window, WM_NCLBUTTONDOWN, HTSYSMENU, at), 0);
    // A menu handle on the window would show the system menu had been opened.
    systemMenuOpened = GetMenu(window) != nullptr;
    SendMessageW(window, WM_NCLBUTTONUP, HTSYSMENU, at);
  });
  EXPECT_EQ(form.ShowModal(), framework::mrCancel);
  EXPECT_TRUE(driver.acted());
  // `leftOpen` is false, so the release closed the dialog and the driver's fallback WM_CLOSE never
  // ran.
  EXPECT_FALSE(driver.leftOpen());
  EXPECT_FALSE(systemMenuOpened);
}

TEST_F(FramesTest, AReleaseOnTheBoxThatIsNotLitDoesNotClose) {
  TOwnFrameForm form(nullptr);
  Place(form);
  bool stillOpen = false;
  ModalDriver driver([&](HWND window) {
    // Pumping messages gives any close the release might have queued a chance to run before
    // visibility is checked; mrOk then ends the loop, telling this ending apart from a Cancel.
    HitAt(window, 50, 50);  // the mouse moved off the box before the release
    SendMessageW(window, WM_NCLBUTTONUP, HTSYSMENU, ScreenAt(kWidth - 10, 10));
    framework::Application().ProcessMessages();
    stillOpen = IsWindowVisible(window) != FALSE;
    form.SetModalResult(framework::mrOk);
  });
  EXPECT_EQ(form.ShowModal(), framework::mrOk);
  EXPECT_TRUE(stillOpen);
}

TEST_F(FramesTest, FixedFrameHasTheDialogBorderAndDragsByItsFreeSpots) {
  TFixedFrameForm form(nullptr);
  Place(form);
  auto* button = new framework::TButton(&form);
  button->SetParent(&form);
  button->SetBounds(10, 10, 80, 24);
  ShowAndPaint(form);
  HWND window = form.Handle();
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  // Client point (200, 150) lies away from the button at 10..90, 10..34, so it answers as caption
  // and dragging there moves the dialog.
  POINT free{200, 150};
  ClientToScreen(window, &free);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(free.x, free.y)), HTCAPTION);
  POINT onButton{20, 20};
  ClientToScreen(window, &onButton);
  // ChildWindowFromPoint takes client coordinates, while the button's own hit test gets the screen
  // point; HTCLIENT means clicks on the button reach the button rather than dragging the dialog.
  EXPECT_EQ(ChildWindowFromPoint(window, POINT{20, 20}), button->Handle());
  EXPECT_EQ(SendMessageW(button->Handle(), WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)),
            HTCLIENT);
}

TEST_F(FramesTest, DialogsTakeTheIconFont) {
  TFixedFrameForm fixed(nullptr);
  TOwnFrameForm own(nullptr);
  const framework::TFont icon = framework::Screen().IconFont();
  EXPECT_EQ(fixed.Font().Name(), icon.Name());
  EXPECT_EQ(own.Font().Name(), icon.Name());
  // A form of no dialog class gets the same icon font, name and height, through ApplyDialogFonts.
  framework::TCustomForm plain(nullptr);
  ApplyDialogFonts(&plain);
  EXPECT_EQ(plain.Font().Name(), icon.Name());
  EXPECT_EQ(plain.Font().Height(), icon.Height());
}

TEST_F(FramesTest, TheApplicationWindowIsOwnedByTheCallerWhileADialogRuns) {
  test_support::HostWindow owner;
  ASSERT_NE(owner.handle(), nullptr);
  HWND application = framework::Application().Handle();
  HWND before = GetWindow(application, GW_OWNER);
  {
    // While the binding lives, the application window is owned by the host window, and a dialog is
    // owned by the application window without WS_EX_APPWINDOW; when the binding ends, the old
    // owner comes back.
    TDialogOwnerBinding binding(owner.handle());
    EXPECT_EQ(GetWindow(application, GW_OWNER), owner.handle());
    TFixedFrameForm dialog(nullptr);
    Place(dialog);
    dialog.Show();
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), application);
    EXPECT_EQ(GetWindowLongW(dialog.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  }
  EXPECT_EQ(GetWindow(application, GW_OWNER), before);
  {
    TDialogOwnerBinding none(nullptr);  // no owner: nothing changes
    EXPECT_EQ(GetWindow(application, GW_OWNER), before);
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs
