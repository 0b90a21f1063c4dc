// The seals' mouse handling driven by real mouse messages to the page's window under
// Wine, with the cursor and its clip replaced: freehand drawing in every mode, drags
// with and without live display, grouped seals, double clicks and path points.
#include <gtest/gtest.h>

#include "common/tests/message_pump_win.h"
#include "sealmodel/freehand_drawing.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/tests/page_fixture_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using test_support::PageFixture;

// Sends messages synchronously to the page's window, so each handler has finished when Send
// returns; the two drag globals that tests change are saved here and restored in teardown, so no
// setting leaks into the next test.
class SealMouseTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    savedDisplay = GDragDropDisplay;
    savedInternal = GInternalDrag;
    // The form is shown so the page window exists on screen and can be painted, which Inside
    // relies on.
    form->Show();
  }
  void TearDown() override {
    GDragDropDisplay = savedDisplay;
    GInternalDrag = savedInternal;
    PageFixture::TearDown();
  }

  HWND Window() const { return page->Handle(); }
  void Send(UINT message, WPARAM keys, POINT at) {
    // The replaced cursor is moved to the screen point first, so anything a handler asks of the
    // cursor agrees with the message's coordinates.
    cursor = page->ClientToScreen(at);
    // MAKELPARAM keeps 16 bits per coordinate; the points used here are small and positive.
    SendMessageW(Window(), message, keys, MAKELPARAM(at.x, at.y));
  }
  // Keys such as MK_SHIFT are held through all three messages; MK_LBUTTON is added on the press
  // only.
  void Click(POINT at, WPARAM keys = 0) {
    Send(WM_MOUSEMOVE, keys, at);
    Send(WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    Send(WM_LBUTTONUP, keys, at);
  }
  // Press at `from`, two moves, release at `to`; `keysAtRelease` are held at the end.
  void Drag(POINT from, POINT to, WPARAM keysAtRelease = 0, std::function<void()> midway = {}) {
    // The midpoint move comes before the target, so the handler sees a move in progress; the
    // midway callback runs after the last move while the button is still down, to inspect the drag
    // before it ends.
    Send(WM_MOUSEMOVE, 0, from);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON, to);
    if (midway) midway();
    // The release carries keysAtRelease without MK_LBUTTON, as a button-up does.
    Send(WM_LBUTTONUP, keysAtRelease, to);
  }
  // Runs messages that were posted rather than sent, whose effects the tests check afterwards.
  void Pump() { test_support::DispatchWaitingMessages(); }
  POINT Centre(const TQelSealObj& seal) const {
    // Integer halving: a seal 41 pixels wide whose Left is 20 gives x = 40.
    return POINT{seal.Left() + seal.Width() / 2, seal.Top() + seal.Height() / 2};
  }
  // A page point inside the element's outline, once the page has drawn it.
  POINT Inside(const TQelSealObj& seal, const TQelSeal32Basic& element) const {
    // The page is painted synchronously first, then the element's bounds are scanned row by row
    // for the first pixel inside its region; adding the seal's Left and Top turns that pixel into
    // page coordinates.
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT box = element.GetBounds();
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (element.Region() != nullptr && PtInRegion(element.Region(), x, y))
          return POINT{seal.Left() + x, seal.Top() + y};
    // With no region or no pixel inside it, the test fails but (0, 0) is returned so the caller
    // can go on.
    ADD_FAILURE() << "no point inside the element";
    return POINT{};
  }
  // Only active path and path-text elements count, so an element made inactive drops out of the
  // count.
  int PathElements(const TQelSealObj& seal) const {
    int count = 0;
    for (const TQelSeal32Basic* e : seal.Elements())
      if (e->Active() && (e->Kind() == ekPath || e->Kind() == ekPathText)) ++count;
    return count;
  }
  // Scans from the back so the most recently added active path element is found; null when there
  // is none.
  const TQelSeal32Basic* LastPath(const TQelSealObj& seal) const {
    for (auto it = seal.Elements().rbegin(); it != seal.Elements().rend(); ++it)
      if ((*it)->Active() && ((*it)->Kind() == ekPath || (*it)->Kind() == ekPathText)) return *it;
    return nullptr;
  }
  // Clicks `count` points along a line inside the seal.
  void ClickPoints(const TQelSealObj& seal, int count) {
    // Points step 15 pixels right from 20 and alternate 30 and 55 down: the fourth is (Left + 65,
    // Top + 55).
    for (int i = 0; i < count; ++i)
      Click(POINT{seal.Left() + 20 + 15 * i, seal.Top() + 30 + (i % 2) * 25});
  }
  void Key(TQelSealObj& seal, WPARAM key) {
    // The drawing key goes to the seal directly through Perform; Pump then runs whatever it
    // posted.
    seal.Perform(WM_DRAWINGKEY, key, 0);
    Pump();
  }

  // The globals' values before the test, restored in TearDown.
  bool savedDisplay = false, savedInternal = false;
};

TEST_F(SealMouseTest, BezierDrawingsKeepThreeKPlusOnePoints) {
  TQelSealObj& seal = Seal(20, 20, 80, 60, {});
  struct Case {
    int clicked, kept;  // 0: nothing made
  };
  // Expected points kept: the largest 3k + 1 not above the clicks, and nothing below four; 5 or 6
  // clicks keep 4, 9 keep 7.
  const Case cases[] = {{2, 0}, {3, 0}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {8, 7}, {9, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    ASSERT_EQ(page->CurrentSeal(), &seal);
    // The mode is set again each round because finishing is expected to end it, with DrawingMode
    // back at 0.
    page->SetDrawingMode(3);
    ASSERT_EQ(seal.DrawingMode(), 3);
    const int before = PathElements(seal);
    ClickPoints(seal, c.clicked);
    // Key 32 finishes the drawing; 27, below, discards it.
    Key(seal, 32);
    EXPECT_EQ(seal.DrawingMode(), 0);
    EXPECT_EQ(page->ToolMode(), tmSelect);
    if (c.kept == 0) {
      EXPECT_EQ(PathElements(seal), before);
    } else {
      ASSERT_EQ(PathElements(seal), before + 1);
      EXPECT_EQ(LastPath(seal)->PathPointCount(), c.kept);
    }
  }
}

TEST_F(SealMouseTest, APolylineGoesOnUntilFinishedWithNothingAndEscapeDiscards) {
  TQelSealObj& seal = Seal(20, 20, 80, 60, {});
  page->SetDrawingMode(1);
  ClickPoints(seal, 3);
  Key(seal, 32);
  ASSERT_EQ(PathElements(seal), 1);
  EXPECT_EQ(LastPath(seal)->PathPointCount(), 3);
  // The seal stays in mode 1 after a finished polyline, unlike the Bezier case.
  EXPECT_EQ(seal.DrawingMode(), 1);  // ready for the next polyline
  ClickPoints(seal, 2);
  Key(seal, 32);
  EXPECT_EQ(PathElements(seal), 2);
  Key(seal, 32);  // finished with no new point: the drawing ends
  EXPECT_EQ(seal.DrawingMode(), 0);
  EXPECT_EQ(page->ToolMode(), tmSelect);

  page->SetDrawingMode(1);
  ClickPoints(seal, 4);
  Key(seal, 27);
  // The four discarded points leave the count at two.
  EXPECT_EQ(PathElements(seal), 2);
  EXPECT_EQ(seal.DrawingMode(), 0);

  // A drawing is one undo step.
  page->Undo();
  // One undo removes the whole second polyline, points and all, leaving the first.
  EXPECT_EQ(PathElements(seal), 1);
}

TEST_F(SealMouseTest, EveryModeMakesItsElementAndADoubleClickFinishes) {
  TQelSealObj& seal = Seal(20, 20, 80, 60, {});
  // For each of these modes, DrawnElementOf(mode).kind gives the element kind it is expected to
  // make.
  for (int mode : {2, 4, 5, 6}) {
    SCOPED_TRACE(mode);
    page->SetDrawingMode(mode);
    ClickPoints(seal, 4);
    // The same point as the fourth click of ClickPoints (i = 3), so the double click lands on the
    // last point.
    const POINT last{seal.Left() + 20 + 15 * 3, seal.Top() + 30 + 25};
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, last);
    // A double click is followed by a button-up, as in a real click sequence.
    Send(WM_LBUTTONUP, 0, last);
    Pump();
    const TQelSeal32Basic* made = LastPath(seal);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), DrawnElementOf(mode).kind);
    EXPECT_EQ(seal.DrawingMode(), 0);
  }
  // Each of the four modes adds one path-type element.
  EXPECT_EQ(PathElements(seal), 4);
}

TEST_F(SealMouseTest, APathPointIsInsertedWhereTheMouseClicks) {
  TQelSealObj& seal = Seal(20, 20, 80, 60, {ekPath});
  TQelSeal32Basic* path = seal.Elements().front();
  // Three points in the element's micron units; the click is expected to insert a new point at
  // index 1, between the first and second.
  path->SetPathPoints({{2000, 2000}, {30000, 4000}, {50000, 30000}});
  seal.SetCurrentElement(path);
  const int before = path->PathPointCount();
  ASSERT_GE(before, 2);
  page->SetDrawingMode(1 * 65536 + 7);
  const POINT at{seal.Left() + 40, seal.Top() + 50};
  Click(at);
  Pump();
  ASSERT_EQ(path->PathPointCount(), before + 1);
  POINT inserted{};
  ASSERT_TRUE(path->GetPathPoint(1, inserted));
  // Expected: the click's seal-relative pixels converted to microns, minus the element's position
  // in millimetres times 1000; a position of 2.5 mm subtracts 2500.
  EXPECT_EQ(inserted.x, PixelToMicrons(40, seal.PixelsPerMm()) - std::lround(path->GetDouble(acPosX) * 1000));
  EXPECT_EQ(inserted.y, PixelToMicrons(50, seal.PixelsPerMm()) - std::lround(path->GetDouble(acPosY) * 1000));
  EXPECT_EQ(seal.DrawingMode(), 0);
  page->Undo();
  EXPECT_EQ(path->PathPointCount(), before);
}

TEST_F(SealMouseTest, DragsAreOneUndoStepWithAndWithoutLiveDisplay) {
  // Runs once with live display and once without, each with a new seal.
  for (bool live : {false, true}) {
    SCOPED_TRACE(live);
    GDragDropDisplay = live;
    TQelSealObj& seal = Seal(20, 20, 40, 40, {ekEllipse});
    const double left = seal.SealLeft(), top = seal.SealTop();
    const POINT from = Centre(seal);
    const POINT to{from.x + 40, from.y + 20};
    double midwayLeft = 0;
    bool gripsMidway = false;
    Drag(from, to, 0, [&] {
      midwayLeft = seal.SealLeft();
      gripsMidway = seal.Grips() != nullptr && seal.Grips()->Shown();
    });
    // The grips stay out of the way of a drag that shows only its frame.
    EXPECT_EQ(gripsMidway, live);
    // After the release, the grips are expected to be shown in both modes.
    ASSERT_NE(seal.Grips(), nullptr);
    EXPECT_TRUE(seal.Grips()->Shown());
    // Without live display nothing moves before the release.
    if (live)
      EXPECT_GT(midwayLeft, left);
    else
      EXPECT_DOUBLE_EQ(midwayLeft, left);
    // A tolerance of 0.3 mm allows for rounding in the pixel-to-millimetre conversion.
    EXPECT_NEAR(seal.SealLeft(), left + 40 / seal.PixelsPerMm(), 0.3);
    EXPECT_NEAR(seal.SealTop(), top + 20 / seal.PixelsPerMm(), 0.3);
    // Recording must be on again after the drag, so later changes are journaled.
    EXPECT_TRUE(page->UndoManager().Recording());
    // The drag must have released the cursor clip by the time the button comes up.
    EXPECT_FALSE(clipped);
    // A single undo restores both coordinates, so the drag is one step.
    page->Undo();
    EXPECT_DOUBLE_EQ(seal.SealLeft(), left);
    EXPECT_DOUBLE_EQ(seal.SealTop(), top);
  }
}

// The platform may fold the last moves of a drag into its release: the release decides.
TEST_F(SealMouseTest, ASealDragEndsWhereTheButtonComesUp) {
  for (bool live : {false, true}) {
    SCOPED_TRACE(live);
    GDragDropDisplay = live;
    TQelSealObj& seal = Seal(20, 20, 40, 40, {ekEllipse});
    const RECT start = seal.BoundsRect();
    const POINT from = Centre(seal);
    Send(WM_MOUSEMOVE, 0, from);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 10, from.y + 4});
    // The release point is 30 and 16 pixels past the last move; the bounds must follow the release
    // and end 40 and 20 from the start.
    Send(WM_LBUTTONUP, 0, POINT{from.x + 40, from.y + 20});
    const RECT end = seal.BoundsRect();
    EXPECT_EQ(end.left, start.left + 40);
    EXPECT_EQ(end.top, start.top + 20);
    EXPECT_TRUE(page->UndoManager().Recording());
    // Empties the page before the next round adds its seal.
    page->DeleteAll();
  }
}

TEST_F(SealMouseTest, ADragReleasedWithShiftStillEndsAndRecords) {
  GDragDropDisplay = true;
  TQelSealObj& seal = Seal(20, 20, 40, 40, {ekEllipse});
  const double left = seal.SealLeft();
  const POINT from = Centre(seal);
  // Shift is held only at the release, not during the moves.
  Drag(from, POINT{from.x + 30, from.y}, MK_SHIFT);
  EXPECT_TRUE(page->UndoManager().Recording());
  // The cursor is expected back at the default shape after the drag.
  EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
  const double moved = seal.SealLeft();
  EXPECT_GT(moved, left);
  // A later change is journaled on its own.
  seal.SetBoundsMm(100, 100, 40, 40);
  // Two undos: the first reverts SetBoundsMm, the second the drag, so each is its own step.
  page->Undo();
  EXPECT_DOUBLE_EQ(seal.SealLeft(), moved);
  page->Undo();
  EXPECT_DOUBLE_EQ(seal.SealLeft(), left);
}

TEST_F(SealMouseTest, AnElementDragMovesTheCurrentElementOnly) {
  GDragDropDisplay = true;
  // With internal drag on, the test expects the drag to move the current element rather than the
  // seal.
  GInternalDrag = true;
  TQelSealObj& seal = Seal(20, 20, 60, 60, {ekEllipse});
  TQelSeal32Basic* ellipse = seal.Elements().front();
  const POINT at = Inside(seal, *ellipse);
  // This click makes the ellipse current before the drag.
  Click(at);
  ASSERT_EQ(seal.CurrentElement(), ellipse);
  const double sealLeft = seal.SealLeft();
  const double x = ellipse->GetDouble(acPosX);
  Drag(at, POINT{at.x + 20, at.y});
  EXPECT_DOUBLE_EQ(seal.SealLeft(), sealLeft);
  // 20 pixels become millimetres at the seal's scale: at 4 pixels per mm that is 5 mm.
  EXPECT_NEAR(ellipse->GetDouble(acPosX), x + 20 / seal.PixelsPerMm(), 1e-6);
  page->Undo();
  EXPECT_DOUBLE_EQ(ellipse->GetDouble(acPosX), x);
}

TEST_F(SealMouseTest, AGroupedSealShowsNoHoverSelectsItsGroupAndMovesByTheFrame) {
  GDragDropDisplay = true;
  TQelSealObj& alone = Seal(150, 20, 30, 30, {ekEllipse});
  TQelSealObj& a = Seal(20, 20, 30, 30, {ekEllipse});
  TQelSealObj& b = Seal(70, 20, 30, 30, {ekEllipse});
  page->DeselectAll();
  page->AddToSelection(a);
  page->AddToSelection(b);
  page->GroupSelection();
  // Nothing is selected after grouping, so the selection checked below must come from the press on
  // a.
  page->DeselectAll();

  Send(WM_MOUSEMOVE, 0, Centre(alone));
  EXPECT_TRUE(alone.HoverFrameDrawn());
  Send(WM_MOUSEMOVE, 0, Centre(a));
  // Hovering a grouped seal removes the lone seal's frame and draws none of its own.
  EXPECT_FALSE(alone.HoverFrameDrawn());
  EXPECT_FALSE(a.HoverFrameDrawn());
  EXPECT_EQ(a.HoveredElement(), nullptr);

  const double aLeft = a.SealLeft(), bLeft = b.SealLeft();
  const POINT from = Centre(a);
  Drag(from, POINT{from.x + 30, from.y + 10});
  // Pressing one member selects the whole group, two seals.
  EXPECT_EQ(page->SelectedCount(), 2);
  EXPECT_NEAR(a.SealLeft() - aLeft, 30 / a.PixelsPerMm(), 0.3);
  EXPECT_NEAR(b.SealLeft() - bLeft, 30 / b.PixelsPerMm(), 0.3);
  page->Undo();
  EXPECT_DOUBLE_EQ(a.SealLeft(), aLeft);
  EXPECT_DOUBLE_EQ(b.SealLeft(), bLeft);
}

TEST_F(SealMouseTest, ADoubleClickOnATextEditsItUnlessTheSealIsLocked) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    // The locked seal starts 90 pixels further right, at 110, clear of the first seal, which ends
    // at 100.
    TQelSealObj& seal = Seal(20 + (locked ? 90 : 0), 20, 80, 40, {ekLineText});
    seal.SetLocked(locked);
    TQelSeal32Basic* text = seal.Elements().front();
    const POINT at = Inside(seal, *text);
    Click(at);
    ASSERT_EQ(seal.CurrentElement(), text);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(seal.TextEditing(), !locked);
  }
}

}  // namespace
}  // namespace tessaroxa::sealmodel
