// The thumbnail views under the pointer, through real window messages: tiles dragged
// onto other windows, the right button's popup tile and the path under a point.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundations_win.h"
#include "controls/tests/thumb_views_fixture_win.h"
#include "controls/thumb_views_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::controls {
namespace {

using test_support::TempFolder;

using test_support::At;
using test_support::ThumbViewsTest;
using test_support::TileMiddle;

// Records the last call of OnObjDrag or OnObjDrop. The count keeps running across calls, so the
// test can tell no call from one call from several.
struct DragCall {
  framework::TControl* sender = nullptr;
  HWND target = nullptr;
  POINT point{};
  int count = 0;
};

// Where the button is released: over the target panel, over tile 2 of the same view, or one pixel
// off the pressed tile.
enum class Over { OtherWindow, TheViewItself, TheSameTile };

// One drag scenario. cursorWhileMoving is the screen cursor expected after the move with the
// button held; dragged and dropped say whether OnObjDrag and OnObjDrop must fire.
struct DragCase {
  const char* name;
  bool doubleClick;  // the press is the second of a double click
  Over over;
  bool handlers;
  int cursorWhileMoving;
  bool dragged;
  bool dropped;
};

TEST_F(ThumbViewsTest, ATileDraggedOntoAnotherWindowReachesItsHandlers) {
  TempFolder dir(L"tessaroxa_view_drag");
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) WriteBmp(dir.path() + name, 8, 8, 0);
  ShowForm();
  auto* target = new framework::TPanel(&form);
  target->SetParent(&form);
  target->SetBounds(380, 40, 120, 120);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp", L"c.bmp"}));
  SetForegroundWindow(form.Handle());
  framework::Application().ProcessMessages();

  // Only the drop onto the panel reaches the handlers, and there the cursor stays default. Inside
  // the view, or with no handlers, the cursor shows curDraging but nothing fires. After a double
  // click, only OnObjDblClk fires.
  const DragCase cases[] = {
      {"onto another window", false, Over::OtherWindow, true, framework::crDefault, true, true},
      {"within the view", false, Over::TheViewItself, true, curDraging, false, false},
      {"without handlers", false, Over::OtherWindow, false, curDraging, false, false},
      {"after a double click", true, Over::TheSameTile, true, framework::crDefault, false, false},
  };
  // In the target panel's client coordinates; the handlers must report the point in these same
  // coordinates.
  const POINT inTarget{60, 60};
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    DragCall drag, drop;
    framework::TControl* doubleClicked = nullptr;
    // Cleared each round because the lambdas capture this round's locals by reference; the
    // "without handlers" case would otherwise keep the previous round's handlers.
    view->OnObjDrag = nullptr;
    view->OnObjDrop = nullptr;
    if (c.handlers) {
      view->OnObjDrag = [&](framework::TControl* sender, HWND hwnd, POINT pos) {
        // drag.count is read before the whole struct is replaced, so the count survives the
        // assignment.
        drag = DragCall{sender, hwnd, pos, drag.count + 1};
      };
      view->OnObjDrop = [&](framework::TControl* sender, HWND hwnd, POINT pos) {
        drop = DragCall{sender, hwnd, pos, drop.count + 1};
      };
    }
    view->OnObjDblClk = [&](framework::TControl* sender) { doubleClicked = sender; };
    // Each case's cursor checks start from the default cursor.
    framework::Screen().SetCursor(framework::crDefault);

    TQelView* tile = view->Tile(0);
    const POINT from = TileMiddle(*tile);
    // The default end point is one pixel off the pressed tile's middle, so TheSameTile releases on
    // the pressed tile.
    POINT to{from.x + 1, from.y + 1};
    if (c.over == Over::TheViewItself) to = TileMiddle(*view->Tile(2));
    if (c.over == Over::OtherWindow) {
      // Target client to screen, then to view client, because the mouse messages carry view
      // coordinates; the result lies outside the view.
      to = target->ClientToScreen(inTarget);
      ScreenToClient(view->Handle(), &to);
    }
    // A plain move first, so the view has the pointer over the tile before the press.
    SendMessageW(view->Handle(), WM_MOUSEMOVE, 0, At(from.x, from.y));
    SendMessageW(view->Handle(), c.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON,
                 At(from.x, from.y));
    SendMessageW(view->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(to.x, to.y));
    EXPECT_EQ(framework::Screen().Cursor(), c.cursorWhileMoving);
    SendMessageW(view->Handle(), WM_LBUTTONUP, 0, At(to.x, to.y));
    // Whatever happened during the move, the release brings the cursor back to default.
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);

    // Drag calls may repeat, so only "any" is checked; the drop must come exactly once.
    EXPECT_EQ(drag.count > 0, c.dragged);
    EXPECT_EQ(drop.count, c.dropped ? 1 : 0);
    if (c.dragged) {
      EXPECT_EQ(drag.sender, tile);
      EXPECT_EQ(drag.target, target->Handle());
      EXPECT_EQ(drag.point.x, inTarget.x);
      EXPECT_EQ(drag.point.y, inTarget.y);
    }
    if (c.dropped) {
      EXPECT_EQ(drop.sender, tile);
      EXPECT_EQ(drop.target, target->Handle());
      EXPECT_EQ(drop.point.x, inTarget.x);
      EXPECT_EQ(drop.point.y, inTarget.y);
    }
    EXPECT_EQ(doubleClicked, c.doubleClick ? tile : nullptr);
  }
}

TEST_F(ThumbViewsTest, TheRightButtonPicksThePopupTileAndAPointNamesItsFile) {
  TempFolder dir(L"tessaroxa_view_popup");
  dir.Folder(L"Sub");
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) WriteBmp(dir.path() + name, 8, 8, 0);
  ShowForm();
  auto* dirs = MakeView<TQelUnicodeDirview>(4);
  auto* view = MakeView<TQelUnicodeFileview>(200);
  dirs->SetDirectory(dir.path());
  view->SetDirectory(dir.path());
  ASSERT_TRUE(Shows(*dirs, {L"Sub"}));
  ASSERT_TRUE(Shows(*view, {L"a.bmp", L"b.bmp", L"c.bmp"}));
  // The deletion at the end expects the view to drop the tile with no new SetDirectory call.
  ASSERT_TRUE(test_support::PumpUntil([&] { return view->WatchArmed(); }));
  const HWND window = view->Handle();
  // One character per tile in tile order, 'x' for checked and '.' for unchecked; "x.." means only
  // tile 0 is checked.
  auto pattern = [&] {
    std::string result;
    for (int i = 0; i < view->TileCount(); ++i) result += view->Tile(i)->Checked() ? 'x' : '.';
    return result;
  };
  auto rightPress = [&](int tile) {
    const POINT p = TileMiddle(*view->Tile(tile));
    SendMessageW(window, WM_MOUSEMOVE, 0, At(p.x, p.y));
    SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, At(p.x, p.y));
    SendMessageW(window, WM_RBUTTONUP, 0, At(p.x, p.y));
  };
  EXPECT_EQ(view->GetPopupItem(), nullptr);
  // Clicks 4 pixels inside tile 0's top-left corner.
  test_support::ClickAt(window, view->Tile(0)->Left() + 4, view->Tile(0)->Top() + 4);
  ASSERT_EQ(pattern(), "x..");

  // An unchecked tile pressed with the right button is selected as by a plain click.
  rightPress(2);
  EXPECT_EQ(view->GetPopupItem(), view->Tile(2));
  EXPECT_EQ(pattern(), "..x");
  EXPECT_EQ(view->AnchorIndex(), 2);
  // A checked one keeps the selection.
  SendMessageW(window, WM_MOUSEMOVE, MK_CONTROL,
               At(view->Tile(0)->Left() + 4, view->Tile(0)->Top() + 4));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL,
               At(view->Tile(0)->Left() + 4, view->Tile(0)->Top() + 4));
  SendMessageW(window, WM_LBUTTONUP, MK_CONTROL,
               At(view->Tile(0)->Left() + 4, view->Tile(0)->Top() + 4));
  ASSERT_EQ(pattern(), "x.x");
  rightPress(0);
  EXPECT_EQ(view->GetPopupItem(), view->Tile(0));
  EXPECT_EQ(pattern(), "x.x");

  // Folder + caption of the tile under a point; nothing on the background; a folder
  // tile's path ends with a backslash.
  EXPECT_EQ(view->GetItemPath(TileMiddle(*view->Tile(1))), dir.path() + view->Tile(1)->Caption());
  // Two pixels from the bottom-left corner, below three tiles, is background.
  EXPECT_EQ(view->GetItemPath(POINT{2, view->ClientHeight() - 2}), L"");
  EXPECT_EQ(dirs->GetItemPath(TileMiddle(*dirs->Tile(0))), dir.path() + L"Sub\\");
  EXPECT_EQ(dirs->GetItemPath(POINT{2, dirs->ClientHeight() - 2}), L"");

  // The popup tile's file goes: the tile goes and there is no popup tile any more.
  const std::wstring popupName = view->GetPopupItem()->Caption();
  ASSERT_TRUE(DeleteFileW((dir.path() + popupName).c_str()));
  std::vector<std::wstring> rest;
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"})
    if (name != popupName) rest.push_back(name);
  ASSERT_TRUE(Shows(*view, rest));
  // Losing its tile also clears the popup tile.
  EXPECT_EQ(view->GetPopupItem(), nullptr);
}

}  // namespace
}  // namespace tessaroxa::controls
