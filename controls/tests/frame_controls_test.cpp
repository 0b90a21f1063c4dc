// The ruler, the system bar and the page control on framework forms, through real
// window messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls/page_control_win.h"
#include "controls/ruler_win.h"
#include "controls/system_bar_win.h"
#include "controls/tests/bars_fixture_win.h"
#include "framework/services_win.h"

namespace tessaroxa::controls {
namespace {

// GetUpdateRect with no rectangle returns nonzero only while part of the window has been
// invalidated and not yet painted.
bool HasUpdateRegion(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

// ---- Ruler ----

class RulerTest : public test_support::BarsTest {
 protected:
  // The cursor clip service is replaced to record each call: a rectangle when the cursor is
  // confined, nullopt when it is freed. The height is given as 0 because the ruler takes its
  // thickness from its font.
  void SetUp() override {
    BarsTest::SetUp();
    framework::SetCursorClipService([this](const RECT* rect) {
      clips.push_back(rect != nullptr ? std::optional<RECT>(*rect) : std::nullopt);
    });
    ruler = new TQelRuler(&form);
    ruler->BeginLoading();
    ruler->SetParent(&form);
    ruler->SetBounds(10, 10, 300, 0);
    ruler->EndLoading();
    ruler->OnStartDrag = [this](framework::TControl*) { events.push_back(L"start"); };
    ruler->OnEndDrag = [this](framework::TControl*) { events.push_back(L"end"); };
    ruler->OnDragTo = [this](framework::TControl*, POINT delta) { deltas.push_back(delta); };
    ShowForm();
  }
  // The recording service is removed again, so it does not outlive the ruler and the lists it
  // writes to.
  void TearDown() override {
    framework::SetCursorClipService(nullptr);
    BarsTest::TearDown();
  }
  // Pending messages are handled first, and then the whole client area is marked valid, so the
  // next HasUpdateRegion check sees only new invalidations.
  void Settle() {
    framework::Application().ProcessMessages();
    ValidateRect(ruler->Handle(), nullptr);
  }

  TQelRuler* ruler = nullptr;
  std::vector<std::optional<RECT>> clips;
  std::vector<const wchar_t*> events;
  std::vector<POINT> deltas;
};

TEST_F(RulerTest, ThicknessComesFromTheFontAndTheScreen) {
  const TRulerInsets insets = RulerInsets(sealmodel::GScreenPixelsPerMm);
  EXPECT_EQ(ruler->Height(),
            RulerThickness(GetHeightOfFont(ruler->Font().Handle(), false), insets));
  EXPECT_EQ(ruler->Cursor(), curHand1);
}

// Setters that receive the current value must not invalidate. SetSizeRange returns whether the
// range changed: (0, 0) gives false, which shows it is the starting range. SetZoom(100) likewise
// leaves nothing to paint, while 200 does.
TEST_F(RulerTest, CurrentValuesRepaintNothing) {
  Settle();
  ruler->SetPosition(ruler->Position());
  EXPECT_FALSE(HasUpdateRegion(ruler->Handle()));
  ruler->SetPosition(40);  // only the marker moves: no repaint either
  EXPECT_EQ(ruler->Position(), 40);
  EXPECT_FALSE(HasUpdateRegion(ruler->Handle()));

  EXPECT_FALSE(ruler->SetSizeRange(0, 0));
  EXPECT_FALSE(HasUpdateRegion(ruler->Handle()));
  EXPECT_TRUE(ruler->SetSizeRange(30, 80));
  EXPECT_TRUE(HasUpdateRegion(ruler->Handle()));
  Settle();
  EXPECT_FALSE(ruler->SetSizeRange(30, 80));
  ruler->SetZoom(100);
  EXPECT_FALSE(HasUpdateRegion(ruler->Handle()));
  ruler->SetZoom(200);
  EXPECT_TRUE(HasUpdateRegion(ruler->Handle()));
}

// Each delta is measured from the previous mouse point, not from the press. 20 to 35 gives 15,
// then 35 to 30 and 5 to 7 give (-5, 2), and the release at 31 still reports (1, 0). So three
// deltas come from two moves and one release.
TEST_F(RulerTest, DragReportsDeltasConfinedToTheRulerAndIsFreeAfterRelease) {
  HWND window = ruler->Handle();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, test_support::At(20, 5));
  ASSERT_EQ(clips.size(), 1u);
  ASSERT_TRUE(clips[0].has_value());
  RECT screen{};
  GetClientRect(window, &screen);
  // The RECT is handled as its two corner POINTs, so both corners are mapped into screen
  // coordinates for the comparison with the clip.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&screen), 2);
  EXPECT_TRUE(EqualRect(&*clips[0], &screen));
  EXPECT_EQ(framework::Screen().Cursor(), curHand2);

  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, test_support::At(35, 5));
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, test_support::At(30, 7));
  SendMessageW(window, WM_LBUTTONUP, 0, test_support::At(31, 7));
  ASSERT_EQ(deltas.size(), 3u);
  EXPECT_EQ(deltas[0].x, 15);
  EXPECT_EQ(deltas[0].y, 0);
  EXPECT_EQ(deltas[1].x, -5);
  EXPECT_EQ(deltas[1].y, 2);
  EXPECT_EQ(deltas[2].x, 1);
  EXPECT_EQ(deltas[2].y, 0);
  EXPECT_EQ(events, (std::vector<const wchar_t*>{L"start", L"end"}));
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_FALSE(clips[1].has_value());  // free again
  EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
  EXPECT_FALSE(ruler->Dragging());

  SendMessageW(window, WM_MOUSEMOVE, 0, test_support::At(50, 5));  // no button: no drag
  EXPECT_EQ(deltas.size(), 3u);
}

// Another window taking the mouse (a message box, an activated window) ends the drag
// and frees the cursor instead of leaving it confined to the ruler.
TEST_F(RulerTest, LosingTheCaptureEndsTheDragAndFreesTheCursor) {
  // Giving the capture to another window is expected to end the drag through message handling
  // alone, with no button release.
  HWND window = ruler->Handle();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, test_support::At(20, 5));
  ASSERT_TRUE(ruler->Dragging());
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  SetCapture(other);
  framework::Application().ProcessMessages();
  EXPECT_FALSE(ruler->Dragging());
  EXPECT_EQ(events, (std::vector<const wchar_t*>{L"start", L"end"}));
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_FALSE(clips[1].has_value());
  EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
  ReleaseCapture();
  DestroyWindow(other);
  // After the drag has ended, a release adds no end event and no delta.
  SendMessageW(window, WM_LBUTTONUP, 0, test_support::At(25, 5));  // the late release: nothing
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(deltas.empty());
}

// Only the left button drags: a right press must not confine the cursor at all.
TEST_F(RulerTest, ARightPressStartsNoDrag) {
  SendMessageW(ruler->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, test_support::At(20, 5));
  EXPECT_FALSE(ruler->Dragging());
  EXPECT_TRUE(clips.empty());
  SendMessageW(ruler->Handle(), WM_RBUTTONUP, 0, test_support::At(20, 5));
}

// ---- System bar ----

class SystemBarTest : public test_support::BarsTest {
 protected:
  // The bar is given width 10, but it sizes itself to three buttons. It is shown only after the
  // MDI child is maximised, and the initial messages are then handled so the tests start from a
  // settled state.
  void SetUp() override {
    BarsTest::SetUp();
    form.SetFormStyle(framework::TFormStyle::MDIForm);
    form.SetBounds(40, 40, 500, 360);
    bar = new TQelSystemBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(300, 0, 10, 18);
    bar->OnVisibleChanged = [this](framework::TControl*) { ++visibleChanges; };
    ShowForm();
    child = new framework::TCustomForm(&form);
    child->SetMDIParent(&form);
    child->SetFormStyle(framework::TFormStyle::MDIChild);
    child->SetBounds(0, 0, 200, 150);
    child->Show();
    child->SetWindowState(framework::TWindowState::Maximized);
    bar->SetVisible(true);
    framework::Application().ProcessMessages();
  }

  // A point on button 1, 2 or 3, in the form's client coordinates.
  POINT ButtonPoint(int button) {
    // The mouse messages in these tests go to the form, so the point is returned in the form's
    // client coordinates. The scan runs along the bar's middle row to the first x that belongs to
    // the button, then steps 2 pixels in past its edge.
    for (int x = 0; x < bar->Width(); ++x) {
      if (GetSystemBarButtonIndex(x, bar->Height() / 2, bar->Width(), bar->Height()) == button) {
        return POINT{bar->Left() + x + 2, bar->Top() + bar->Height() / 2};
      }
    }
    ADD_FAILURE() << "no button " << button;
    return POINT{};
  }

  TQelSystemBar* bar = nullptr;
  framework::TCustomForm* child = nullptr;
  int visibleChanges = 0;
};

TEST_F(SystemBarTest, IsThreeButtonsWideAndHiddenWhenMade) {
  // For a height of 18, three buttons give 3 * 18 - 2 = 52 pixels.
  EXPECT_EQ(bar->Width(), 3 * 18 - 2);
  TQelSystemBar fresh(nullptr);
  EXPECT_FALSE(fresh.Visible());
}

TEST_F(SystemBarTest, RestoreHidesTheBarAndRestoresTheMaximisedChild) {
  ASSERT_EQ(child->WindowState(), framework::TWindowState::Maximized);
  visibleChanges = 0;
  // Button 2 is the one that restores the child: one visibility change, and no pressed button left
  // behind.
  const POINT p = ButtonPoint(2);
  test_support::ClickAt(form.Handle(), p.x, p.y);
  framework::Application().ProcessMessages();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(visibleChanges, 1);
  EXPECT_EQ(child->WindowState(), framework::TWindowState::Normal);
  EXPECT_EQ(bar->PressedButton(), 0);
}

TEST_F(SystemBarTest, CloseLeavesTheBarShownAndClosesTheChild) {
  // Button 3 closes the maximised child, and the bar itself stays visible.
  const POINT p = ButtonPoint(3);
  test_support::ClickAt(form.Handle(), p.x, p.y);
  framework::Application().ProcessMessages();
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(form.MDIChildCount(), 0);
}

// While button 1 is held, moving over button 3 leaves no hot button. Releasing 40 pixels past the
// bar clears the press and performs no action.
TEST_F(SystemBarTest, HotFollowsTheMouseUnlessAnotherButtonIsHeld) {
  const POINT minimise = ButtonPoint(1), close = ButtonPoint(3);
  SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, test_support::At(minimise.x, minimise.y));
  EXPECT_EQ(bar->HotButton(), 1);
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, test_support::At(minimise.x, minimise.y));
  EXPECT_EQ(bar->PressedButton(), 1);
  SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, test_support::At(close.x, close.y));
  EXPECT_EQ(bar->HotButton(), 0);
  // Released off the bar: no click.
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, test_support::At(close.x + 40, close.y));
  EXPECT_EQ(bar->PressedButton(), 0);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(child->WindowState(), framework::TWindowState::Maximized);
}

// ---- Page control ----

class PageControlTest : public test_support::BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    pages = new TQelUnicodePageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(0, 0, 400, 26);
    pages->SetCaption0(L"Seals");
    pages->SetCaption1(L"Pictures");
    pages->OnBtnClick = [this](framework::TControl*, std::uint8_t item, bool checked) {
      clicks.emplace_back(item, checked);
    };
    ShowForm();
  }

  // Rows are scanned every 2 pixels and columns every pixel, using the control's own font, band
  // width, states and captions, so the point matches what the control hit-tests. x + 1 steps
  // inside the item's first column.
  POINT ItemPoint(int item) {
    for (int y = 0; y < pages->Height(); y += 2) {
      for (int x = 0; x < pages->Width(); ++x) {
        if (GetButtonOfUnicodePageControl(pages->Handle(), x, y, pages->Font().Handle(),
                                          pages->BandWidth(), pages->States(),
                                          pages->Caption0().c_str(),
                                          pages->Caption1().c_str()) == item) {
          return POINT{x + 1, y};
        }
      }
    }
    ADD_FAILURE() << "no item " << item;
    return POINT{};
  }

  TQelUnicodePageControl* pages = nullptr;
  std::vector<std::pair<int, bool>> clicks;
};

TEST_F(PageControlTest, PressOnOneItemReleaseOnAnotherChangesNothing) {
  const POINT tab0 = ItemPoint(0), tab1 = ItemPoint(1);
  // The same bits of States are compared before and after, so any change to them means the press
  // acted.
  const TPageBtnStates before = pages->States() & 0x2AA;
  HWND window = pages->Handle();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, test_support::At(tab0.x, tab0.y));
  SendMessageW(window, WM_LBUTTONUP, 0, test_support::At(tab1.x, tab1.y));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(pages->States() & 0x2AA, before);
  EXPECT_EQ(pages->PressedItem(), kNoPageItem);
}

// The reported checked flag must equal the one States holds after the click. Item 3 is reported
// the same way as a tab.
TEST_F(PageControlTest, AClickOnAnItemChecksItAndReportsIt) {
  const POINT tab1 = ItemPoint(1);
  test_support::ClickAt(pages->Handle(), tab1.x, tab1.y);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].first, 1);
  EXPECT_EQ(clicks[0].second, GetBtnChecked(1, pages->States()));
  EXPECT_EQ(pages->PressedItem(), kNoPageItem);

  const POINT button = ItemPoint(3);
  test_support::ClickAt(pages->Handle(), button.x, button.y);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1].first, 3);
}

TEST_F(PageControlTest, LeavingClearsTheHotMarksAndKeepsTheChecked) {
  pages->SetButtonChecked(true, 2);
  EXPECT_TRUE(GetBtnChecked(2, pages->States()));
  const POINT button = ItemPoint(4);
  // A plain mouse move only marks an item hot. CM_MOUSELEAVE must then clear those marks without
  // unchecking item 2.
  SendMessageW(pages->Handle(), WM_MOUSEMOVE, 0, test_support::At(button.x, button.y));
  EXPECT_NE(pages->States() & 0x155, 0);  // something is hot
  SendMessageW(pages->Handle(), framework::CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(pages->States() & 0x155, 0);
  EXPECT_TRUE(GetBtnChecked(2, pages->States()));
}

}  // namespace
}  // namespace tessaroxa::controls
