// The page's mouse: the rubber band of the select tool, panning with the hand, the zoom
// tools and cancelling an insert.
#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr COLORREF kBandColor = 0x6BD3;
constexpr int kQuickShotText = 8;

// Both band tools share the drawing on mouse down and move; only mouse up tells them apart.
bool IsBandMode(int mode) { return mode == tmRubberBand || mode == tmQuickShot; }

}  // namespace

// The band's area of the page goes to the clipboard as a picture, without the grid.
void TQelDrawPanel::QuickShot() {
  {
    // Scoped so the window DC is released before the repaint and the capture below.
    const WindowDC dc(Handle());
    DrawFocus(dc.get(), rubberRect_.left, rubberRect_.top, rubberRect_.right, rubberRect_.bottom,
              kBandColor);
  }
  const bool grid = grid_;
  // The grid is switched off and the window repainted at once, so the capture holds no grid; the
  // earlier setting is put back afterwards.
  SetGrid(false);
  UpdateWindow(Handle());
  QuickShotWindowRect(Handle(), rubberRect_.left, rubberRect_.top, rubberRect_.right,
                      rubberRect_.bottom);
  SetGrid(grid);
  MsgBoxInfo(Handle(), UnitText(kMessageBoxSection, kQuickShotText));
  CallNotifyEvent(this, OnQuickShot);
  // The quick shot is a one-off: the tool returns to select.
  SetToolMode(tmSelect);
}

void TQelDrawPanel::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  framework::TCustomControl::MouseDown(button, shift, x, y);
  // Every tool but the hand draws double-buffered; panning switches it off in MouseMove and back
  // on at mouse up.
  if (toolMode_ != tmHand) SetDoubleBuffered(true);
  if (button != framework::TMouseButton::Left) return;
  // A left click in select mode clears the selection and starts a band, handled by the branch
  // below in this same call.
  if (toolMode_ == tmSelect) {
    DeselectAll();
    SetToolMode(tmRubberBand);
  }
  if (IsBandMode(toolMode_)) {
    // Pending paints finish first, and the cursor is clipped to the client area in screen
    // coordinates so the band stays on the page.
    UpdateWindow(Handle());
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT topLeft = ClientToScreen(POINT{client.left, client.top});
    const POINT bottomRight = ClientToScreen(POINT{client.right, client.bottom});
    const RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    framework::ClipCursorTo(&screen);
    const WindowDC dc(Handle());
    RECT band{};
    DrawFirstFocus(dc.get(), &band, &rubberAnchor_, x, y, kBandColor);
    rubberRect_ = {band.left, band.top, band.right, band.bottom};
    CallNotifyEvent(this, OnStartSelect);
  } else if (toolMode_ == tmHand) {
    // The anchor is kept in screen coordinates; each move reports the difference, e.g. anchor
    // (100, 200) and mouse at (112, 195) give OnDragTo (12, -5).
    rubberAnchor_ = ClientToScreen(POINT{x, y});
  } else if (toolMode_ == tmZoomIn) {
    CallNotifyEvent(this, OnHandZoomIn);
  } else if (toolMode_ == tmZoomOut) {
    CallNotifyEvent(this, OnHandZoomOut);
  }
}

void TQelDrawPanel::MouseMove(framework::TShiftState shift, int x, int y) {
  framework::TCustomControl::MouseMove(shift, x, y);
  if (toolMode_ == tmInsert) {
    InsertHover hover = InsertHover::Nothing;
    // The insert cursor follows what lies under the mouse whether or not a button is held.
    if (TQelSealObj* seal = SealAtCursor())
      hover = seal->ImageElementAtCursor() != nullptr ? InsertHover::PictureElement : InsertHover::Seal;
    SetCursor(InsertCursor(insertCode_, hover));
  }
  if ((shift & framework::ssLeft) == 0) return;
  if (IsBandMode(toolMode_)) {
    const WindowDC dc(Handle());
    RECT band{rubberRect_.left, rubberRect_.top, rubberRect_.right, rubberRect_.bottom};
    DrawNextFocus(dc.get(), &band, rubberAnchor_.x, rubberAnchor_.y, x, y, kBandColor);
    rubberRect_ = {band.left, band.top, band.right, band.bottom};
    CallNotifyEvent(this, OnSelectOver);
  } else if (toolMode_ == tmHand) {
    SetDoubleBuffered(false);
    const POINT now = ClientToScreen(POINT{x, y});
    if (OnDragTo) OnDragTo(this, POINT{now.x - rubberAnchor_.x, now.y - rubberAnchor_.y});
    // Moving the anchor makes each OnDragTo carry only the step since the previous event.
    rubberAnchor_ = now;
  }
}

void TQelDrawPanel::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  framework::TCustomControl::MouseUp(button, shift, x, y);
  const bool keys = (shift & (framework::ssShift | framework::ssAlt | framework::ssCtrl)) != 0;
  // A plain right click cancels an insert in any tool; with Shift, Alt or Ctrl held it is ignored
  // here.
  if (button == framework::TMouseButton::Right && !keys) {
    CancelInsert();
  } else if (button == framework::TMouseButton::Left) {
    if (toolMode_ == tmRubberBand) {
      {
        const WindowDC dc(Handle());
        DrawFocus(dc.get(), rubberRect_.left, rubberRect_.top, rubberRect_.right,
                  rubberRect_.bottom, kBandColor);
      }
      SelectInBand(rubberRect_);
      CallNotifyEvent(this, OnEndSelect);
    } else if (toolMode_ == tmQuickShot) {
      QuickShot();
      CallNotifyEvent(this, OnEndSelect);
    } else if (toolMode_ == tmInsert) {
      // InsertAtCursor itself clears the insert and returns to the select tool.
      InsertAtCursor();
    } else if (toolMode_ == tmHand) {
      const POINT now = ClientToScreen(POINT{x, y});
      if (OnDragTo) OnDragTo(this, POINT{now.x - rubberAnchor_.x, now.y - rubberAnchor_.y});
      SetDoubleBuffered(true);
    }
  }
  // Runs for every button and tool, lifting the clip set when a band starts.
  framework::ClipCursorTo(nullptr);
}

}  // namespace tessaroxa::sealmodel
