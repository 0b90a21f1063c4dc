// The grips of the selected seal on a page on a form, dragged and clicked by real mouse
// messages sent to the page's window; the cursor and its clipping are replaced.
#include "sealmodel/drag_handles_win.h"

#include <gtest/gtest.h>

#include <vector>

#include "ctlpaint/paintvane.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "geometry/tests/section_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

// Each test gets a fresh 900 by 900 pixel form holding one page panel. The cursor and its clipping
// are routed to fields here, so drags need no real mouse.
class GripTest : public testing::Test {
 protected:
  void SetUp() override {
    InitializeSealModel();
    // GDragDropDisplay is global, and tests switch it between live and frame-only drags, so it is
    // saved here and restored in TearDown.
    savedDisplay = GDragDropDisplay;
    // The cursor service reads and writes `cursor`, so a drag sees the position last set.
    framework::SetCursorService({[this] { return cursor; }, [this](POINT p) { cursor = p; }});
    // `clipped` records whether the last clip call passed a rectangle; null releases the clip.
    framework::SetCursorClipService([this](const RECT* r) { clipped = r != nullptr; });
    // TearDown deletes only the form, which is passed as the page's owner.
    form = new framework::TCustomForm(nullptr);
    form->SetBounds(0, 0, 900, 900);
    page = new TQelDrawPanel(form);
    page->SetParent(form);
    page->Show();
    form->Show();
    // Records each path point index the page reports, for the hover and drag tests.
    page->OnPathChanged = [this](framework::TControl*, int index) { pathReports.push_back(index); };
  }
  void TearDown() override {
    // The form goes first, while the replaced services still point at this fixture. Then the
    // global flag, the services and the unit texts the tests set are reset before the model is
    // finalised.
    delete form;
    GDragDropDisplay = savedDisplay;
    framework::SetCursorService({});
    framework::SetCursorClipService({});
    ClearUnitTexts();
    FinalizeSealModel();
  }

  // A selected seal of `size` mm at (left, top) with one element per kind; the last
  // one is its current element.
  TQelSealObj& Seal(double left, double top, double size, std::initializer_list<int> kinds) {
    auto* seal = new TQelSealObj(page);
    TQelSeal32Basic* last = nullptr;
    for (int kind : kinds) last = seal->NewElement(kind);
    seal->SetBoundsMm(left, top, size, size);
    page->AddSeal(*seal);
    seal->SetCurrentElement(last);
    // Drawing once gives the elements their outline, and the grips are placed from it.
    Drawn(*seal);
    // Clears undo, so a test counts only the steps its own drag or click records.
    page->UndoManager().Clear();
    return *seal;
  }
  // Elements know their outline once drawn; the grips then follow it.
  void Drawn(TQelSealObj& seal) {
    // RDW_UPDATENOW paints synchronously, so the outlines exist before RefreshGrips runs.
    RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    seal.RefreshGrips();
  }
  static TQelDragHandles& GripsOf(const TQelSealObj& seal) {
    // Call it only while the seal is selected; after deselecting, Grips() is null.
    return *static_cast<TQelDragHandles*>(seal.Grips());
  }
  static POINT CentreOf(const TDragHandle& grip) {
    // Integer halves: a 7-pixel grip at left 10 has its centre at 13.
    return POINT{grip.Left() + grip.Width() / 2, grip.Top() + grip.Height() / 2};
  }
  void Send(UINT message, WPARAM keys, POINT at) {
    // SendMessageW runs the page's handler before it returns, so each step's effect can be checked
    // right after.
    SendMessageW(page->Handle(), message, keys, MAKELPARAM(at.x, at.y));
  }
  // Presses the grip at its centre, moves it by (dx, dy) in two steps and releases it.
  void DragGrip(const TDragHandle& grip, int dx, int dy) {
    const POINT at = CentreOf(grip);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The middle move halves the offset with integer division, e.g. -30 gives -15 and then -30.
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + dx / 2, at.y + dy / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + dx, at.y + dy});
    Send(WM_LBUTTONUP, 0, POINT{at.x + dx, at.y + dy});
  }
  void Click(const TDragHandle& grip) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(grip));
    Send(WM_LBUTTONUP, 0, CentreOf(grip));
  }
  int UndoSteps() {
    int steps = 0;
    // Undoes at most ten times, so a stack that never empties cannot hang the test; the count
    // shows how many steps one action recorded.
    while (page->CanUndoRedo(false) && steps < 10) {
      page->Undo();
      ++steps;
    }
    return steps;
  }
  double Ppm() const { return page->PixelsPerMm(); }
  // A square path of four points inside a seal of 40 mm or more.
  static void SquarePath(TQelSeal32Basic& path) {
    // Coordinates are in thousandths of a mm, so the square spans 5 to 25 mm.
    path.SetPathPoints({{5000, 5000}, {25000, 5000}, {25000, 25000}, {5000, 25000}});
  }
  TQelSealObj& PathSeal() {
    TQelSealObj& seal = Seal(10, 10, 40, {ekEllipse, ekPath});
    SquarePath(*seal.CurrentElement());
    // The path changes the outline, so the seal is drawn again; undo and path reports are then
    // cleared so the test starts clean.
    Drawn(seal);
    page->UndoManager().Clear();
    pathReports.clear();
    return seal;
  }

  // Where the replaced cursor service reports the mouse.
  POINT cursor{};
  bool clipped = false;
  bool savedDisplay = true;
  std::vector<int> pathReports;
  framework::TCustomForm* form = nullptr;
  TQelDrawPanel* page = nullptr;
};

TEST_F(GripTest, ASelectedArcTextShowsSealElementAndCharacterGrips) {
  // Unit text 12 becomes the hint of grip 8, with '|' turned into a carriage return; text 17
  // becomes the hint of grip 13.
  SetUnitText(kSystemGuiSection, 12, L"Move|the seal");
  SetUnitText(kSystemGuiSection, 17, L"Text on top");
  TQelSealObj& seal = Seal(10, 10, 40, {ekEllipse, ekArcText});
  // Text editing shows the character grips, so every fixed grip is visible.
  seal.SetTextEditing(true);
  TQelDragHandles& grips = GripsOf(seal);
  ASSERT_EQ(grips.GripCount(), kFixedGripCount);
  for (int kind = 0; kind < kFixedGripCount; ++kind)
    EXPECT_TRUE(grips.Grip(kind).Visible()) << kind;
  // Grip sizes scale with screen dpi, so pixel widths are checked only at 96.
  if (GScreenDpi == 96) {
    EXPECT_EQ(grips.Grip(0).Width(), 7);
    EXPECT_EQ(grips.Grip(20).Width(), 5);
  }
  // Seal grips centre on the seal's edges, the right and bottom ones on the last pixel inside.
  // Element grips centre on the element's box, and the character grip centres on the selected
  // character cell.
  EXPECT_EQ(CentreOf(grips.Grip(0)).x, seal.Left());
  EXPECT_EQ(CentreOf(grips.Grip(4)).y, seal.Top() + seal.Height() - 1);
  const RECT box = seal.CurrentElement()->GetBoundsOnPage();
  EXPECT_EQ(CentreOf(grips.Grip(12)).x, box.left);
  const RECT cell = seal.CurrentElement()->GetSelCharRect();
  EXPECT_EQ(CentreOf(grips.Grip(26)).x, (cell.left + cell.right) / 2);
  EXPECT_EQ(grips.Grip(8).Hint(), L"Move\rthe seal");
  EXPECT_EQ(grips.Grip(13).Hint(), L"Text on top");
  EXPECT_EQ(grips.Grip(3).Cursor(), DragHandleGetCursor(3));

  // Deselecting frees the grips with the set.
  const int controls = page->ControlCount();
  // Grips are child controls of the page, so deselecting removes all kFixedGripCount of them.
  page->DeselectAll();
  EXPECT_EQ(seal.Grips(), nullptr);
  EXPECT_EQ(page->ControlCount(), controls - kFixedGripCount);
}

TEST_F(GripTest, APathShowsItsPointGripsAndNoElementResizeGrips) {
  SetUnitText(kSystemGuiSection, 9, L"Point");
  TQelSealObj& seal = PathSeal();
  TQelSeal32Basic& path = *seal.CurrentElement();
  const int points = path.PathPointCount();
  ASSERT_EQ(points, 4);
  TQelDragHandles& grips = GripsOf(seal);
  ASSERT_EQ(grips.GripCount(), kFixedGripCount + points);
  // Grips 12 to 19 stay hidden for a path; its point grips follow the fixed ones, starting at
  // kFirstPathGrip.
  for (int kind = 12; kind < 20; ++kind) EXPECT_FALSE(grips.Grip(kind).Visible()) << kind;
  const TDragHandle& first = grips.Grip(kFirstPathGrip);
  EXPECT_TRUE(first.Visible());
  // Point grips are shaped by a mask, and at 96 dpi they are wider than the seal grips.
  EXPECT_NE(first.Mask(), nullptr);
  if (GScreenDpi == 96) {
    EXPECT_EQ(first.Width(), 9);
  }
  const POINT onPage{path.GetPathPointsOnPage()[0].x, path.GetPathPointsOnPage()[0].y};
  EXPECT_EQ(CentreOf(first).x, onPage.x);
  EXPECT_EQ(CentreOf(first).y, onPage.y);
  // Hints number the points from 1, so index 1 reads "Point 2".
  EXPECT_EQ(grips.Grip(kFirstPathGrip + 1).Hint(), L"Point 2");

  // A closed path whose last point repeats the first shows one grip fewer.
  path.SetBoolean(53, true);
  path.SetBoolean(54, true);
  path.SetBoolean(55, false);
  EXPECT_EQ(grips.GripCount(), kFixedGripCount + points - 1);
}

TEST_F(GripTest, HoveringAGripChangesItsColour) {
  TQelDragHandles& grips = GripsOf(PathSeal());
  TDragHandle& corner = grips.Grip(0);
  // Hovering sets colour state 1 on the grip under the mouse and 0 on the one it left. A point
  // grip also swaps to mask 1 and reports its index once.
  Send(WM_MOUSEMOVE, 0, CentreOf(corner));
  EXPECT_EQ(corner.BrushColor(), DragHandleGetColor(0, 1));
  TDragHandle& point = grips.Grip(kFirstPathGrip + 1);
  Send(WM_MOUSEMOVE, 0, CentreOf(point));
  EXPECT_EQ(corner.BrushColor(), DragHandleGetColor(0, 0));
  EXPECT_EQ(point.BrushColor(), DragHandleGetColor(kFirstPathGrip, 1));
  EXPECT_EQ(point.Mask(), grips.PathMask(1));
  EXPECT_EQ(pathReports, std::vector<int>{1});
  // (2, 2) is off every grip, so the point's mask goes back to 0.
  Send(WM_MOUSEMOVE, 0, POINT{2, 2});
  EXPECT_EQ(point.Mask(), grips.PathMask(0));
}

TEST_F(GripTest, ResizingTheSealByACornerIsOneUndoStep) {
  for (bool live : {true, false}) {
    // Live drags resize as the mouse moves; frame drags hide the grips and apply the new size only
    // at release.
    GDragDropDisplay = live;
    TQelSealObj& seal = Seal(10, 10, 30, {ekEllipse});
    const int width = seal.Width();
    TQelDragHandles& grips = GripsOf(seal);
    const TDragHandle& corner = grips.Grip(4);
    const POINT at = CentreOf(corner);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Pressing clips the cursor and releasing frees it.
    EXPECT_TRUE(clipped) << live;
    EXPECT_EQ(grips.PressedGrip(), 4) << live;
    EXPECT_EQ(grips.Grip(0).Visible(), live) << live;  // frame only: the grips hide
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 10, at.y + 5});
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 20, at.y + 10});
    if (!live) {
      EXPECT_DOUBLE_EQ(seal.SealWidth(), 30);
    }
    Send(WM_LBUTTONUP, 0, POINT{at.x + 20, at.y + 10});
    EXPECT_FALSE(clipped) << live;
    // Moving 20 pixels right widens the seal by 20 / Ppm mm, within a pixel and a half for
    // rounding.
    EXPECT_NEAR(seal.SealWidth(), (width + 20) / Ppm(), 1.5 / Ppm()) << live;
    EXPECT_NEAR(seal.SealLeft(), 10, 1 / Ppm()) << live;  // the left edge as the page shows it
    EXPECT_TRUE(grips.Grip(0).Visible()) << live;
    EXPECT_EQ(grips.PressedGrip(), -1) << live;
    EXPECT_EQ(CentreOf(grips.Grip(4)).x, seal.Left() + seal.Width() - 1) << live;
    EXPECT_TRUE(page->UndoManager().Recording()) << live;
    // The whole drag, however many moves it had, is one undo step, and undoing it brings back the
    // 30 mm width.
    EXPECT_EQ(UndoSteps(), 1) << live;
    EXPECT_DOUBLE_EQ(seal.SealWidth(), 30) << live;
    page->DeleteAll();
  }
}

TEST_F(GripTest, ClickingACornerFitsTheSealAroundItsElements) {
  TQelSealObj& seal = Seal(10, 10, 60, {ekEllipse});
  // A 20 by 10 mm element in a 60 mm seal: clicking a corner shrinks the seal to the element box
  // plus 2 mm.
  seal.Elements()[0]->SetSize(20, 10);
  page->UndoManager().Clear();
  const RECT box = seal.ElementsBox();
  Click(GripsOf(seal).Grip(0));
  EXPECT_NEAR(seal.SealWidth(), (box.right - box.left) / seal.PixelsPerMm() + 2, 1e-9);
  EXPECT_NEAR(seal.SealHeight(), (box.bottom - box.top) / seal.PixelsPerMm() + 2, 1e-9);
  EXPECT_FALSE(clipped);
}

TEST_F(GripTest, TheMoveGripMovesTheElementAndItsClickCentresIt) {
  TQelSealObj& seal = Seal(10, 10, 50, {ekEllipse, ekRectangle});
  TQelSeal32Basic& element = *seal.CurrentElement();
  element.SetSize(20, 20);
  page->UndoManager().Clear();
  // Resolution is in pixels per inch, so one pixel is 25.4 / resolution mm.
  const double mmPerPixel = 25.4 / element.GetDouble(acResolution);
  // A 12 by 8 pixel drag moves the element from the seal's centre by 12 and 8 pixels' worth of mm.
  DragGrip(GripsOf(seal).Grip(kElementMoveGrip), 12, 8);
  EXPECT_NEAR(element.GetDouble(acPosX), 12 * mmPerPixel, 1e-9);
  EXPECT_NEAR(element.GetDouble(acPosY), 8 * mmPerPixel, 1e-9);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_DOUBLE_EQ(element.GetDouble(acPosX), 0);

  // Clicking the move grip puts an offset element back at the seal's centre.
  element.SetPosition(5, 5);
  Click(GripsOf(seal).Grip(kElementMoveGrip));
  EXPECT_DOUBLE_EQ(element.GetDouble(acPosX), 0);
  EXPECT_DOUBLE_EQ(element.GetDouble(acPosY), 0);
}

TEST_F(GripTest, DraggingAPathGripMovesItsPoint) {
  TQelSealObj& seal = PathSeal();
  TQelSeal32Basic& path = *seal.CurrentElement();
  POINT before{};
  // Point coordinates are in thousandths of a mm; the 10 by -6 pixel move is checked to within one
  // pixel.
  ASSERT_TRUE(path.GetPathPoint(1, before));
  const double mmPerPixel = 25.4 / path.GetDouble(acResolution);
  DragGrip(GripsOf(seal).Grip(kFirstPathGrip + 1), 10, -6);
  POINT after{};
  path.GetPathPoint(1, after);
  EXPECT_NEAR(after.x - before.x, 10 * mmPerPixel * 1000, mmPerPixel * 1000);
  EXPECT_NEAR(after.y - before.y, -6 * mmPerPixel * 1000, mmPerPixel * 1000);
  ASSERT_FALSE(pathReports.empty());
  EXPECT_EQ(pathReports.back(), 1);
  // The grip follows the moved point, and one undo puts the point back.
  EXPECT_EQ(CentreOf(GripsOf(seal).Grip(kFirstPathGrip + 1)).x, path.GetPathPointsOnPage()[1].x);
  EXPECT_EQ(UndoSteps(), 1);
  path.GetPathPoint(1, after);
  EXPECT_EQ(after.x, before.x);
}

// An aspect-locked picture takes the height of its new width at the release and its
// offset moves; undoing the drag puts both back (the offset as its own step).
TEST_F(GripTest, UndoingAnAspectLockedPictureResizeRestoresItsPlace) {
  TQelSealObj& seal = Seal(10, 10, 60, {ekEllipse, ekImage});
  TQelSeal32Basic& picture = *seal.CurrentElement();
  Section section(24, 40, 20);
  picture.SetBitmap(acText, static_cast<HBITMAP>(CopyImage(section.bitmap(), IMAGE_BITMAP, 0, 0,
                                                           LR_CREATEDIBSECTION)));
  // The test needs the aspect lock to be on.
  ASSERT_TRUE(picture.GetBoolean(kKeepAspectCode));
  picture.SetSize(30, 15);
  picture.SetPosition(2, 3);
  page->UndoManager().Clear();
  const double mmPerPixel = 25.4 / picture.GetDouble(acResolution);
  DragGrip(GripsOf(seal).Grip(16), 10, 20);  // bottom-right, symmetric about the centre
  // Resizing about the centre doubles the pointer move: 10 pixels right widen the picture by 20
  // pixels, and the height follows the 2 to 1 ratio of 30 by 15.
  const double width = picture.GetDouble(acWidth);
  EXPECT_NEAR(width, 30 + 20 * mmPerPixel, 2 * mmPerPixel);
  EXPECT_NEAR(picture.GetDouble(acHeight), width / 2, 1e-9);
  // The drag left it 40 pixels higher; the top edge stays where the drag left it.
  const double dragged = 15 + 40 * mmPerPixel;
  // Half of the height change at release shifts the centre offset, which was 3 mm to start with.
  EXPECT_NEAR(picture.GetDouble(acPosY), 3 + (width / 2 - dragged) / 2, 2 * mmPerPixel);
  EXPECT_TRUE(page->UndoManager().Recording());
  // The size and the offset undo as two steps.
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_DOUBLE_EQ(picture.GetDouble(acWidth), 30);
  EXPECT_DOUBLE_EQ(picture.GetDouble(acHeight), 15);
  EXPECT_DOUBLE_EQ(picture.GetDouble(acPosX), 2);
  EXPECT_DOUBLE_EQ(picture.GetDouble(acPosY), 3);
}

TEST_F(GripTest, ClicksOnArcTextSideGripsTurnTheText) {
  TQelSealObj& seal = Seal(10, 10, 40, {ekEllipse, ekArcText});
  TQelSeal32Basic& text = *seal.CurrentElement();
  int selects = 0;
  page->OnSelect = [&](framework::TControl*) { ++selects; };
  // Grips 17 and 13 turn text property 65 off and on, and grips 15 and 19 set property 82 to 2 and
  // 1; each click also fires OnSelect.
  Click(GripsOf(seal).Grip(17));
  EXPECT_FALSE(text.GetBoolean(65));
  Click(GripsOf(seal).Grip(13));
  EXPECT_TRUE(text.GetBoolean(65));
  Click(GripsOf(seal).Grip(15));
  EXPECT_EQ(text.GetDWord(82), 2);
  Click(GripsOf(seal).Grip(19));
  EXPECT_EQ(text.GetDWord(82), 1);
  EXPECT_GE(selects, 4);
  int gripClicks = 0;
  // A report of 1 counts 10 and any other report counts 1, so 11 means one of the two clicks
  // reported 1 and the other did not.
  page->OnDragDblClk = [&](framework::TControl*, int which) { gripClicks += which == 1 ? 10 : 1; };
  Click(GripsOf(seal).Grip(9));
  Click(GripsOf(seal).Grip(12));
  EXPECT_EQ(gripClicks, 11);
}

// Where an element lies on the page, in mm: a path from the seal's top-left corner,
// every other element from the seal's centre.
struct PageSpot {
  double x = 0, y = 0;
};
PageSpot PageSpotOf(const TQelSealObj& seal, const TQelSeal32Basic& element) {
  // Paths are placed from the seal's top-left and other elements from its centre, so half the
  // seal's size counts only for those others.
  const bool fromCorner = IsPathKind(element.Kind());
  return {seal.SealLeft() + (fromCorner ? 0 : seal.SealWidth() / 2) + element.GetDouble(acPosX),
          seal.SealTop() + (fromCorner ? 0 : seal.SealHeight() / 2) + element.GetDouble(acPosY)};
}

// A seal lies where it was put, mostly between pixels; a grip drag puts its edges on the
// pixels the page shows, and every element stays where it was on the page.
TEST_F(GripTest, EverySealGripKeepsTheElementsWhereTheyAreOnThePage) {
  // Zoom 430 and the fractional placement put the seal's edges between pixels, so the drag has to
  // snap them.
  page->SetZoom(430);
  for (bool live : {true, false}) {
    GDragDropDisplay = live;
    // Grips 0 to 7, the seal's resize grips.
    for (int kind = 0; kind < 8; ++kind) {
      SCOPED_TRACE(testing::Message() << "live " << live << ", grip " << kind);
      TQelSealObj& seal = Seal(10.13, 9.94, 30, {ekEllipse, ekPath});
      SquarePath(*seal.CurrentElement());
      Drawn(seal);
      std::vector<PageSpot> before;
      for (const TQelSeal32Basic* e : seal.Elements()) before.push_back(PageSpotOf(seal, *e));
      const double width = seal.SealWidth(), height = seal.SealHeight();
      DragGrip(GripsOf(seal).Grip(kind), -30, -22);
      // Every grip changes at least one side, and every element's mm spot on the page must survive
      // the drag exactly, so the seal's change is made up in the elements' offsets.
      EXPECT_TRUE(seal.SealWidth() != width || seal.SealHeight() != height);
      for (std::size_t i = 0; i < before.size(); ++i) {
        const PageSpot after = PageSpotOf(seal, *seal.Elements()[i]);
        EXPECT_NEAR(after.x, before[i].x, 1e-9) << "element " << i;
        EXPECT_NEAR(after.y, before[i].y, 1e-9) << "element " << i;
      }
      page->DeleteAll();
    }
  }
}

// The platform may fold the last moves of a drag into its release: the release decides.
TEST_F(GripTest, AGripDragEndsWhereTheButtonComesUp) {
  for (bool live : {true, false}) {
    SCOPED_TRACE(live);
    GDragDropDisplay = live;
    TQelSealObj& seal = Seal(10, 10, 30, {ekEllipse});
    const RECT start = seal.BoundsRect();
    // One move goes part of the way before the release lands further on; the bounds must follow
    // the release, with the left edge 10 pixels in and the bottom 12 pixels up.
    const POINT at = CentreOf(GripsOf(seal).Grip(6));  // bottom-left
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 4, at.y - 5});
    Send(WM_LBUTTONUP, 0, POINT{at.x + 10, at.y - 12});
    const RECT end = seal.BoundsRect();
    EXPECT_EQ(end.left, start.left + 10);
    EXPECT_EQ(end.right, start.right);
    EXPECT_EQ(end.top, start.top);
    EXPECT_EQ(end.bottom, start.bottom - 12);
    EXPECT_EQ(UndoSteps(), 1);
    page->DeleteAll();
  }
}

TEST_F(GripTest, ALockedSealIsNotDragged) {
  TQelSealObj& seal = Seal(10, 10, 30, {ekEllipse});
  // A locked seal ignores the grip drag and records nothing to undo.
  seal.SetLocked(true);
  DragGrip(GripsOf(seal).Grip(4), 20, 20);
  EXPECT_DOUBLE_EQ(seal.SealWidth(), 30);
  EXPECT_FALSE(page->CanUndoRedo(false));
}

}  // namespace
}  // namespace tessaroxa::sealmodel
