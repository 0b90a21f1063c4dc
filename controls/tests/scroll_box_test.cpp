// The flat scroll box on a form: scrolling by delta, band clicks through non-client
// messages, the wheel and the centred page.
#include "controls/scroll_box_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "controls/tests/bars_fixture_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::controls {
namespace {

class ScrollBoxTest : public test_support::BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    // The form owns the box it was constructed with, so the test never deletes it.
    box = new TQelUnicodeScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 300, 200);
    // Each scroll records its message, WM_HSCROLL or WM_VSCROLL, so tests can compare the axes in
    // order.
    box->OnScroll = [this](framework::TControl*, UINT msg) { scrolls.push_back(msg); };
    box->OnScrollBarClick = [this](framework::TControl*, std::uint8_t part) {
      clicks.push_back(part);
    };
    ShowForm();
  }

  framework::TPanel* AddPage(int width, int height) {
    // Each page is owned and parented by the box, which makes it the content the box scrolls.
    auto* page = new framework::TPanel(box);
    page->SetParent(box);
    page->SetBounds(0, 0, width, height);
    return page;
  }

  // A screen point on band part `part` (0-4) as the painting library hit-tests it.
  POINT BandPoint(int part) {
    RECT window{};
    GetWindowRect(box->Handle(), &window);
    // Scans a strip BevelWidth() + 1 pixels wide from the window's left edge, top to bottom. It
    // asks ScrollBoxNCDblClk which part each screen point hits and returns the first match.
    for (int y = window.top; y < window.bottom; ++y) {
      for (int x = window.left; x < window.left + box->BevelWidth() + 1; ++x) {
        if (ScrollBoxNCDblClk(box->Handle(), HTSCROLLBAND, MAKELPARAM(x, y), box->BevelWidth(), 3,
                              box->ButtonSize(), true) == part) {
          return POINT{x, y};
        }
      }
    }
    // When no point hits the part, the test records a failure and gets (0, 0).
    ADD_FAILURE() << "no band part " << part;
    return POINT{};
  }

  void ClickBand(POINT down, POINT up) {
    HWND window = box->Handle();
    // Both messages are sent, so the box handles the press and release before the call returns.
    // Different points model a press on one part released on another.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTSCROLLBAND, MAKELPARAM(down.x, down.y));
    SendMessageW(window, WM_NCLBUTTONUP, HTSCROLLBAND, MAKELPARAM(up.x, up.y));
  }

  TQelUnicodeScrollBox* box = nullptr;
  std::vector<UINT> scrolls;
  std::vector<int> clicks;
};

TEST_F(ScrollBoxTest, ANewBoxHidesThePlatformBarsAndKeepsRoomForItsBand) {
  EXPECT_FALSE(box->HorzScrollBar().Visible());
  EXPECT_FALSE(box->VertScrollBar().Visible());
  EXPECT_TRUE(box->VerticalBand());
  // The band is as wide as the platform's vertical scroll bar.
  EXPECT_EQ(box->BevelWidth(), GetSystemMetrics(SM_CXVSCROLL));
  RECT client{};
  GetClientRect(box->Handle(), &client);
  // The client loses exactly one bevel width on the band's side.
  EXPECT_EQ(client.right, 300 - box->BevelWidth());
  // The box asks the dialog manager only for arrow keys.
  EXPECT_EQ(SendMessageW(box->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

// New-style controls always: with the 3D look a single border is the sunken client
// edge, without it a plain line; no border is neither.
TEST_F(ScrollBoxTest, TheBorderIsTheClientEdgeWithTheThreeDLookAndALineWithout) {
  EXPECT_FALSE(box->Ctl3D());
  const struct {
    TBoxBorderStyle style;
    bool ctl3d;
    bool line, edge;
  } cases[] = {
      {TBoxBorderStyle::Single, false, true, false},
      {TBoxBorderStyle::Single, true, false, true},
      {TBoxBorderStyle::None, true, false, false},
      {TBoxBorderStyle::None, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " " << c.ctl3d);
    // The style is set before the 3D look, and both are then read back from the window's own style
    // bits.
    box->SetBorderStyle(c.style);
    box->SetCtl3D(c.ctl3d);
    EXPECT_EQ(box->Ctl3D(), c.ctl3d);
    const LONG_PTR style = GetWindowLongPtrW(box->Handle(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE);
    EXPECT_EQ((style & WS_BORDER) != 0, c.line);
    EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, c.edge);
  }
}

// The bevel is the band's room: set through its property, it takes the client area's
// width on that side at once.
TEST_F(ScrollBoxTest, BevelEdgesSetThroughTheirPropertyMakeRoomForTheBand) {
  const struct {
    TBorders edges;
    int width;
  } cases[] = {
      {0, 300}, {brLeft | brRight, 300 - 2 * box->BevelWidth()}, {brLeft, 300 - box->BevelWidth()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edges));
    box->SetBevelEdges(c.edges);
    EXPECT_EQ(box->BevelEdges(), c.edges);
    // The vertical band follows the left edge only.
    EXPECT_EQ(box->VerticalBand(), (c.edges & brLeft) != 0);
    RECT client{};
    GetClientRect(box->Handle(), &client);
    EXPECT_EQ(client.right, c.width);
  }
}

TEST_F(ScrollBoxTest, ZeroDeltaAndEmptyBoxFireNothing) {
  // With no children there is nothing to scroll, so no event fires.
  box->ScrollDelta(0, -50);  // no children
  AddPage(600, 600);
  box->ScrollDelta(0, 0);
  EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBoxTest, DeltaIsClampedToTheContentAndFiresPerAxis) {
  // 600 is wider than the client, and 150 is shorter than the box's 200.
  framework::TPanel* page = AddPage(600, 150);  // wider than the client, not taller
  page->SetBounds(0, 0, 600, 150);
  // The vertical part is clamped to 0 because the page is not taller than the client, so only
  // WM_HSCROLL fires.
  box->ScrollDelta(-100, -100);
  EXPECT_EQ(page->Left(), -100);
  EXPECT_EQ(page->Top(), 0);
  EXPECT_EQ(scrolls, (std::vector<UINT>{WM_HSCROLL}));
  scrolls.clear();
  // -5000 is clamped so that the page's right edge meets the client's right edge.
  box->ScrollDelta(-5000, 0);  // stops at the far edge
  const RECT client = box->ClientRect();
  EXPECT_EQ(page->Left() + page->Width(), client.right);
  box->ScrollDelta(-10, 0);  // nothing left to scroll: nothing fired
  // Still one entry: the extra -10 at the edge moves nothing and fires nothing.
  EXPECT_EQ(scrolls.size(), 1u);
}

TEST_F(ScrollBoxTest, BandClicksScrollAPageAndFireExceptPart255) {
  framework::TPanel* page = AddPage(200, 1000);
  page->SetBounds(0, 0, 200, 1000);
  // One band click moves the page by this client height.
  const int clientHeight = box->ClientRect().bottom;

  const POINT down = BandPoint(3);
  ClickBand(down, down);
  // Part 3 scrolls down one page and fires once for the click and once for the scroll.
  EXPECT_EQ(page->Top(), -clientHeight);
  EXPECT_EQ(clicks, (std::vector<int>{3}));
  EXPECT_EQ(scrolls, (std::vector<UINT>{WM_VSCROLL}));

  const POINT up = BandPoint(2);
  // Part 2 scrolls back up a page to 0.
  ClickBand(up, up);
  EXPECT_EQ(page->Top(), 0);
  EXPECT_EQ(clicks, (std::vector<int>{3, 2}));

  // Pressed on one part, released on another: part 255, nothing fires or scrolls.
  ClickBand(down, up);
  // A press and release on different parts neither scrolls nor fires.
  EXPECT_EQ(page->Top(), 0);
  EXPECT_EQ(clicks, (std::vector<int>{3, 2}));

  // The middle button is the extra one: it fires without scrolling.
  const POINT middle = BandPoint(4);
  // Part 4 is recorded as a click, but the page stays where it is.
  ClickBand(middle, middle);
  EXPECT_EQ(clicks, (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(page->Top(), 0);
}

TEST_F(ScrollBoxTest, ArrowKeysScrollByTheWheelDelta) {
  framework::TPanel* page = AddPage(200, 1000);
  page->SetBounds(0, 0, 200, 1000);
  box->ScrollByKey(VK_DOWN);
  // One arrow key moves 32 pixels, the same as one wheel notch.
  EXPECT_EQ(page->Top(), -32);
  // VK_NUMPAD8 counts as up. A key that is not an arrow, such as 'X', changes nothing.
  box->ScrollByKey(VK_NUMPAD8);
  EXPECT_EQ(page->Top(), 0);
  box->ScrollByKey('X');
  EXPECT_EQ(page->Top(), 0);
}

TEST_F(ScrollBoxTest, WheelOverAnUnfocusedBoxGoesToTheParent) {
  framework::TPanel* page = AddPage(200, 1000);
  page->SetBounds(0, 0, 200, 1000);
  int parentWheels = 0;
  form.OnMouseWheel = [&](framework::TControl*, framework::TShiftState, int, POINT,
                          bool& handled) {
    ++parentWheels;
    handled = true;
  };
  ASSERT_FALSE(box->Focused());
  // The negative delta is one notch down. The unfocused box passes the wheel to the form, whose
  // handler marks it handled.
  SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
               MAKELPARAM(50, 50));
  EXPECT_EQ(parentWheels, 1);
  EXPECT_EQ(page->Top(), 0);

  box->SetFocus();
  ASSERT_TRUE(box->Focused());
  SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
               MAKELPARAM(50, 50));
  EXPECT_EQ(parentWheels, 1);
  // Once focused, the box takes the notch itself and moves the taller page 32 pixels.
  EXPECT_EQ(page->Top(), -32);  // taller than the box: vertical
}

TEST_F(ScrollBoxTest, ASmallPageStaysCentredALargeOneKeepsItsOffset) {
  framework::TPanel* page = AddPage(100, 60);
  box->SetBounds(10, 10, 300, 200);
  RECT client = box->ClientRect();
  // Resizing re-centres a page smaller than the client, using integer halves of the spare width
  // and height.
  box->SetBounds(10, 10, 320, 240);
  client = box->ClientRect();
  EXPECT_EQ(page->Left(), (client.right - 100) / 2);
  EXPECT_EQ(page->Top(), (client.bottom - 60) / 2);

  page->SetBounds(0, 0, 800, 700);
  // A page larger than the client keeps its scrolled offset through the next resize.
  box->ScrollDelta(-120, -90);
  ASSERT_EQ(page->Left(), -120);
  ASSERT_EQ(page->Top(), -90);
  box->SetBounds(10, 10, 330, 250);
  EXPECT_EQ(page->Left(), -120);
  EXPECT_EQ(page->Top(), -90);
}

TEST_F(ScrollBoxTest, ArrangeStacksTheChildrenBySpacing) {
  framework::TPanel* a = AddPage(50, 30);
  framework::TPanel* b = AddPage(70, 20);
  // Setting the spacing re-arranges the children. b's top is a's top 5, plus a's height 30, plus
  // the spacing 6, which gives 41, and b keeps its width.
  box->SetItemSpacing(6);
  EXPECT_EQ(a->Left(), 6);
  EXPECT_EQ(a->Top(), 5);
  EXPECT_EQ(b->Left(), 6);
  EXPECT_EQ(b->Top(), 41);
  EXPECT_EQ(b->Width(), 70);
}

}  // namespace
}  // namespace tessaroxa::controls
