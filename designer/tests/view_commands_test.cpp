// The settings and view commands run by id in the main window: drawing quality, zoom,
// the menu bar's Esc keys, full screen and the scroll bars.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ctlpaint/paintvane.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tests/command_fixture_win.h"
#include "framework/messages_win.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/tests/smoothing_waits_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::CommandTest;

using sealmodel::test_support::kBoundMs;
using sealmodel::test_support::PumpUntil;
using sealmodel::test_support::Smooth;

using ViewCommandTest = CommandTest;

// Real seals on two pages: a quality chosen marks every seal's smooth picture stale and
// asks for it again (the workers are held meanwhile, so nothing arrives in between), and
// the new pictures arrive; the same quality chosen again refreshes nothing.
TEST_F(ViewCommandTest, EachQualityRefreshesTheSealsOnce) {
  TfrmChild& first = NewChild();
  sealmodel::TQelSealObj& behind = AddSeal(first, 60, 60, geometry::ekStar);
  TfrmChild& second = NewChild();
  sealmodel::TQelSealObj& seal = AddSeal(second, 60, 60, geometry::ekStar);
  const std::vector<sealmodel::TQelSealObj*> seals{&behind, &seal};
  sealmodel::GDrawQuality = 3;
  sealmodel::GAntiAliased = true;
  ASSERT_NE(sealmodel::AntiAliasedManager(), nullptr);
  const struct {
    const char* command;
    std::uint32_t quality;
    bool refreshes;
  } steps[] = {{"HighQuality", 6, true},
               {"HighQuality", 6, false},
               {"ClassicQuality", 0, true},
               {"LowQuality", 3, true},
               {"NormalQuality", 4, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    HANDLE renderers = sealmodel::AntiAliasedManager()->Mutex();
    ASSERT_EQ(WaitForSingleObject(renderers, kBoundMs), WAIT_OBJECT_0);
    const bool ran = Run(step.command);
    for (const sealmodel::TQelSealObj* s : seals) EXPECT_NE(Smooth(*s), step.refreshes);
    ReleaseMutex(renderers);
    ASSERT_TRUE(ran);
    EXPECT_EQ(sealmodel::GDrawQuality, step.quality);
    EXPECT_EQ(sealmodel::GAntiAliased, step.quality > 0);
    EXPECT_TRUE(IsChecked(step.command));
    if (sealmodel::GAntiAliased) {
      ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(seals.begin(), seals.end(), [](auto* s) { return Smooth(*s); });
      }));
    }
  }
  EXPECT_FALSE(IsChecked("HighQuality"));
}

TEST_F(ViewCommandTest, OptionsSetTheModelFromTheirCheckMarks) {
  const struct {
    const char* command;
    bool* variable;
  } cases[] = {{"DragMode", &sealmodel::GDragDropDisplay},
               {"InterDrag", &sealmodel::GInternalDrag},
               {"FileThumbnail", &sealmodel::GSaveWithThumbnail}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Run(c.command));
      EXPECT_EQ(*c.variable, IsChecked(c.command));
    }
  }
}

// The floating windows step aside at once while a page is worked on with a tool, and
// come back when the option is switched off.
TEST_F(ViewCommandTest, TheSmartFloatingOptionMovesThePaletteAsideAtOnce) {
  TfrmChild& child = NewChild();
  form->ToggleDrawTools();
  framework::TCustomForm* palette = form->DrawToolsForm();
  ASSERT_NE(palette, nullptr);
  const int home = palette->Left();
  child.Page()->SetToolMode(sealmodel::tmRubberBand);
  ASSERT_TRUE(IsChecked("SmartFloatWnd"));
  ASSERT_TRUE(Run("SmartFloatWnd"));  // off: shown
  EXPECT_EQ(palette->Left(), home);
  ASSERT_TRUE(Run("SmartFloatWnd"));  // on while a tool works: aside
  EXPECT_LT(palette->Left(), -palette->Width());
  ASSERT_TRUE(Run("SmartFloatWnd"));  // off again: back
  EXPECT_EQ(palette->Left(), home);
}

TEST_F(ViewCommandTest, ZoomCommandsStepWithinTheRangeAndShowTheZoom) {
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  const struct {
    const char* command;
    int from, to;
  } cases[] = {{"ViewZoomIn", 980, 1000}, {"ViewZoomIn", 1000, 1000}, {"ViewZoomIn", 100, 150},
               {"ViewZoomOut", 60, 25},   {"ViewZoomOut", 25, 25},    {"ViewZoomNormal", 430, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " at " << c.from);
    page.SetZoom(c.from);
    ASSERT_TRUE(Run(c.command));
    EXPECT_EQ(page.Zoom(), c.to);
    EXPECT_EQ(child.HRuler()->Zoom(), c.to);
    EXPECT_EQ(child.VRuler()->Zoom(), c.to);
    EXPECT_EQ(form->Bars().dispBox->Text(), std::to_wstring(c.to) + L"%");
  }
  // In the page view the paper's width fills the view (the control adds its shadow).
  ASSERT_TRUE(Run("ViewPage"));
  page.SetZoom(400);
  ASSERT_TRUE(Run("FitPageWidth"));
  const int paperWidth = page.Width() - sealmodel::kPageBevelWidth;
  EXPECT_LE(paperWidth, child.Box()->ClientWidth());
  EXPECT_GT(paperWidth, child.Box()->ClientWidth() * 9 / 10);
  ASSERT_TRUE(Run("FitPageHeight"));
  const int paperHeight = page.Height() - sealmodel::kPageBevelWidth;
  EXPECT_LE(paperHeight, child.Box()->ClientHeight());
  EXPECT_GT(paperHeight, child.Box()->ClientHeight() * 9 / 10);
}

TEST_F(ViewCommandTest, ZoomingWithoutADocumentDoesNothing) {
  const std::wstring shown = form->Bars().dispBox->Text();
  for (const char* command : {"ViewZoomIn", "ViewZoomOut", "FitPageWidth", "MaxDispSel"}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(Run(command));
    EXPECT_EQ(form->MDIChildCount(), 0);
    EXPECT_EQ(form->Bars().dispBox->Text(), shown);
  }
}

TEST_F(ViewCommandTest, ZoomToTheSelectionCentresItAndRefusesWithoutOne) {
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  const int before = page.Zoom();
  EXPECT_FALSE(form->ZoomDocument(child, 0, 2));
  EXPECT_FALSE(form->ZoomDocument(child, 24, 2));
  EXPECT_FALSE(form->ZoomDocument(child, 1001, 2));
  EXPECT_EQ(page.Zoom(), before);
  sealmodel::TQelSealObj& seal = AddSeal(child, 150, 200);
  page.AddToSelection(seal);
  ASSERT_TRUE(Run("MaxDispSel"));
  EXPECT_GT(page.Zoom(), before);
  // The seal's centre lies in the middle of the view.
  const RECT bounds = seal.BoundsRect();
  const POINT centre = page.ClientToScreen(
      POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
  const POINT view = child.Box()->ClientToScreen(
      POINT{child.Box()->ClientWidth() / 2, child.Box()->ClientHeight() / 2});
  EXPECT_NEAR(centre.x, view.x, 3);
  EXPECT_NEAR(centre.y, view.y, 3);
}

// The hand tool zooms about the mouse: the point of the page under it stays there.
TEST_F(ViewCommandTest, ZoomingAboutTheMouseKeepsThePointUnderIt) {
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  ASSERT_TRUE(form->ZoomDocument(child, 300, 2));
  child.Box()->ScrollDelta(-600, -900);
  framework::Application().ProcessMessages();
  cursor = child.Box()->ClientToScreen(POINT{300, 200});
  const POINT under = page.ScreenToClient(cursor);
  ASSERT_TRUE(form->ZoomDocument(child, 350, 3));
  const POINT now = page.ClientToScreen(POINT{under.x * 350 / 300, under.y * 350 / 300});
  EXPECT_NEAR(now.x, cursor.x, 2);
  EXPECT_NEAR(now.y, cursor.y, 2);
  // Without bit 0 the view's centre stays instead.
  const POINT centre = child.Box()->ClientToScreen(
      POINT{child.Box()->ClientWidth() / 2, child.Box()->ClientHeight() / 2});
  const POINT atCentre = page.ScreenToClient(centre);
  ASSERT_TRUE(form->ZoomDocument(child, 300, 2));
  const POINT back = page.ClientToScreen(POINT{atCentre.x * 300 / 350, atCentre.y * 300 / 350});
  EXPECT_NEAR(back.x, centre.x, 2);
  EXPECT_NEAR(back.y, centre.y, 2);
}

TEST_F(ViewCommandTest, EscBringsTheMenuBackAndLeavesFullScreen) {
  NewChild();
  controls::TQelControlBar* menuBar = form->Bars().menuBar;
  auto esc = [this] {
    SendMessageW(form->Handle(), framework::CM_SHORTCUT, VK_ESCAPE, 0);
    framework::Application().ProcessMessages();
  };
  ASSERT_TRUE(Run("ViewMenu"));
  EXPECT_FALSE(menuBar->Visible());
  esc();
  EXPECT_TRUE(menuBar->Visible());
  EXPECT_TRUE(IsChecked("ViewMenu"));
  // Full screen with the menu shown: Esc leaves it.
  ASSERT_TRUE(Run("ViewFullScreen"));
  EXPECT_TRUE(IsChecked("ViewFullScreen"));
  esc();
  EXPECT_FALSE(IsChecked("ViewFullScreen"));
  EXPECT_TRUE(menuBar->Visible());
  // Full screen without the menu: the first Esc brings the menu, the second leaves.
  ASSERT_TRUE(Run("ViewFullScreen"));
  ASSERT_TRUE(Run("ViewMenu"));
  EXPECT_FALSE(menuBar->Visible());
  esc();
  EXPECT_TRUE(menuBar->Visible());
  EXPECT_TRUE(IsChecked("ViewFullScreen"));
  esc();
  EXPECT_FALSE(IsChecked("ViewFullScreen"));
  // Outside full screen with the menu shown Esc belongs to the page again.
  EXPECT_TRUE(form->ActionByName("ViewMenu")->SecondaryShortCuts().empty());
  EXPECT_TRUE(form->ActionByName("ViewFullScreen")->SecondaryShortCuts().empty());
}

TEST_F(ViewCommandTest, TheBarsFollowTheirCheckMarks) {
  const struct {
    const char* command;
    framework::TControl* bar;
  } cases[] = {{"ViewToolBar", form->Bars().toolBar}, {"ViewStatusBar", form->Bars().sBar}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Run(c.command));
    EXPECT_FALSE(c.bar->Visible());
    ASSERT_TRUE(Run(c.command));
    EXPECT_TRUE(c.bar->Visible());
  }
  // Shown again, the tool bar stands below the menu bar.
  EXPECT_GE(form->Bars().toolBar->Top(),
            form->Bars().menuBar->Top() + form->Bars().menuBar->Height());
}

TEST_F(ViewCommandTest, PageOptionsReachEveryDocument) {
  TfrmChild& first = NewChild();
  TfrmChild& second = NewChild();
  ASSERT_TRUE(IsChecked("ViewGrid"));
  ASSERT_TRUE(Run("ViewGrid"));
  ASSERT_TRUE(Run("ViewRuler"));
  ASSERT_TRUE(Run("ViewPage"));
  for (TfrmChild* child : {&first, &second}) {
    EXPECT_FALSE(child->Page()->Grid());
    EXPECT_FALSE(child->HRuler()->Visible());
    EXPECT_FALSE(child->VRuler()->Visible());
    EXPECT_TRUE(child->Page()->TickText());
    EXPECT_EQ(child->Page()->ViewMode(),
              IsChecked("ViewPage") ? sealmodel::vmPage : sealmodel::vmNormal);
  }
  // The client draws again afterwards.
  EXPECT_NE(GetWindowLongPtrW(form->ClientHandle(), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(ViewCommandTest, TheScrollBarTogglesKeepThePageWhereItIs) {
  TfrmChild& child = NewChild();
  sealmodel::TQelDrawPanel& page = *child.Page();
  form->ZoomDocument(child, 400, 2);
  child.Box()->ScrollDelta(-300, -200);
  framework::Application().ProcessMessages();
  const POINT start = page.ClientToScreen(POINT{0, 0});
  for (const char* command :
       {"ViewHorzScrollBar", "ViewVertScrollBar", "ViewHorzScrollBar", "ViewVertScrollBar"}) {
    SCOPED_TRACE(command);
    const bool was = IsChecked(command);
    ASSERT_TRUE(Run(command));
    EXPECT_NE(IsChecked(command), was);
    const bool horizontal = command[4] == 'H';
    controls::TQelUnicodeScrollBox& box = *child.Box();
    EXPECT_EQ((horizontal ? box.HorzScrollBar() : box.VertScrollBar()).Visible(), !was);
    const POINT now = page.ClientToScreen(POINT{0, 0});
    EXPECT_EQ(now.x, start.x);
    EXPECT_EQ(now.y, start.y);
  }
}

}  // namespace
}  // namespace tessaroxa::designer
