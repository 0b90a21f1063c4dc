// A seal's own mouse handling: selecting itself and the element under the mouse, the
// hover frame and element highlight, dragging the seal, its element or a character in
// one undo step, text editing by a double click, and freehand drawings that become
// path elements. Grouped seals hand their mouse to the page's selection frame.
#include <windowsx.h>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/hints_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/freehand_drawing.h"
#include "sealmodel/pending_changes.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr COLORREF kDrawingLineColor = 0x20EFDF;
constexpr int kDragCursor = 7;
constexpr int kSealCursor = 6;
constexpr int kElementCursor = 18;
constexpr int kLockedCursor = 19;
constexpr int kDrawingCursor = 21;
constexpr WPARAM kEscape = 27;
constexpr WPARAM kSpace = 32;
// This mask holds every mouse button and modifier key. MouseMove treats any of them held while the
// drag cursor shows as a drag step, and none held as plain hovering.
constexpr framework::TShiftState kButtonsAndKeys = framework::ssShift | framework::ssAlt | framework::ssCtrl |
                                                   framework::ssLeft | framework::ssRight | framework::ssMiddle;

// The freehand drawing in progress, in seal pixels, shared by every seal of the
// module; its last point is the moving end.
geometry::TPoints& DrawingPoints() {
  static geometry::TPoints points;
  return points;
}

bool IsText(const TQelSeal32Basic* e) { return e != nullptr && geometry::IsTextKind(e->Kind()); }
bool IsPath(const TQelSeal32Basic* e) {
  return e != nullptr && (e->Kind() == geometry::ekPath || e->Kind() == geometry::ekPathText);
}

// A drag is recognised by the screen cursor that StartDrag sets, not by a field of the seal.
// MouseMove and MouseUp both rely on this test.
bool DragShown() { return framework::Screen().Cursor() == kDragCursor; }

// The seal's area of the page window, origin at its corner and clipped to it.
class SealAreaDC {
 public:
  // dc_ stays null when the seal has no page or is not showing, so every user checks dc() before
  // drawing.
  explicit SealAreaDC(const TQelSealObj& seal) {
    if (seal.Page() == nullptr || !seal.Showing()) return;
    window_ = seal.Page()->PageWindow();
    dc_ = GetDC(window_);
    if (dc_ == nullptr) return;
    // The origin is moved to the seal's top-left corner, so drawing uses seal pixel coordinates.
    // The clip keeps strokes inside the seal.
    SetViewportOrgEx(dc_, seal.Left(), seal.Top(), nullptr);
    IntersectClipRect(dc_, 0, 0, seal.Width(), seal.Height());
  }
  ~SealAreaDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  SealAreaDC(const SealAreaDC&) = delete;
  SealAreaDC& operator=(const SealAreaDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// Translates the framework's shift state into the key flags of a platform mouse message. Alt and
// the double-click flag have no MK_ bit and are dropped.
WPARAM MouseKeys(framework::TShiftState shift) {
  WPARAM keys = 0;
  if (shift & framework::ssLeft) keys |= MK_LBUTTON;
  if (shift & framework::ssRight) keys |= MK_RBUTTON;
  if (shift & framework::ssMiddle) keys |= MK_MBUTTON;
  if (shift & framework::ssShift) keys |= MK_SHIFT;
  if (shift & framework::ssCtrl) keys |= MK_CONTROL;
  return keys;
}

}  // namespace

// ---- decisions ----

bool TQelSealObj::DragWholeSeal(framework::TShiftState shift) const {
  // The rule itself lives in DragsWholeSeal. This passes it the seal's element-drag flag, whether
  // Ctrl is held, the two drag settings and whether an element is current.
  return DragsWholeSeal((flags_ & kSealElementDrag) != 0, (shift & framework::ssCtrl) != 0, GInternalDrag,
                        GDragDropDisplay, current_ != nullptr);
}

bool TQelSealObj::CharDragApplies() const {
  // A character moves only when four things hold: text is being edited, character dragging is
  // allowed, the current element is text, and it has a selected character (index 0 or more).
  return textEditing_ && (flags_ & kSealCharDrag) != 0 && IsText(current_) && current_->SelCharIndex() >= 0;
}

// ---- hover ----

void TQelSealObj::ToggleHoverFrame() {
  // Grouped or disabled seals get no hover frame. The page's pending painting is flushed first, so
  // it is not laid over the frame afterwards.
  if (!Enabled() || GroupId() != 0) return;
  if (page_ != nullptr && page_->PageWindow() != nullptr) UpdateWindow(page_->PageWindow());
  SealAreaDC dc(*this);
  if (dc.dc() == nullptr) return;
  DrawFocus(dc.dc(), 0, 0, Width(), Height(), kHoverFrameColor);
  DrawCenterLines(dc.dc(), 0, 0, Width(), Height());
  // The flag flips on each draw, so calls come in pairs: MouseEnter with MouseLeave, and MouseDown
  // with MouseUp through pressToggledFrame_.
  hoverFrameDrawn_ = !hoverFrameDrawn_;
}

void TQelSealObj::MouseEnter() {
  TGraphicControl::MouseEnter();
  ToggleHoverFrame();
}

void TQelSealObj::MouseLeave() {
  // The hot element is left through the seal's own WM_ELEMENTLEAVE, the same path HitTestElements
  // uses, before the frame is toggled.
  if (GroupId() == 0 && hot_ != nullptr) Perform(WM_ELEMENTLEAVE, 0, reinterpret_cast<LPARAM>(hot_));
  ToggleHoverFrame();
  TGraphicControl::MouseLeave();
}

void TQelSealObj::EnabledChanged() {
  TGraphicControl::EnabledChanged();
  if (Parent() != nullptr && MouseInside() && page_ != nullptr && page_->PageWindow() != nullptr)
    UpdateWindow(page_->PageWindow());
}

bool TQelSealObj::HitTestElements(int x, int y) {
  // Walks from the back of the list, so the last element that is active and under the point wins.
  // Hitting the element that is already hot sends no message.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    TQelSeal32Basic* e = *it;
    if (!e->Active() || !e->HitAt(x, y)) continue;
    if (e != hot_) {
      if (hot_ != nullptr) Perform(WM_ELEMENTLEAVE, 0, reinterpret_cast<LPARAM>(hot_));
      Perform(WM_ELEMENTENTER, 0, reinterpret_cast<LPARAM>(e));
    }
    return true;
  }
  // When nothing is hit, a hot element gets its leave message, and LeaveElement clears hot_.
  if (hot_ != nullptr) Perform(WM_ELEMENTLEAVE, 0, reinterpret_cast<LPARAM>(hot_));
  return false;
}

void TQelSealObj::EnterElement(TQelSeal32Basic* element) {
  // Grouped seals keep no hot element and no highlight, but the element cursor is set either way.
  if (GroupId() == 0 && element != nullptr) {
    hot_ = element;
    HighlightElement(element);
    if (IsText(element) && ShowHint()) framework::Hints().ShowNow();
  }
  SetCursor(kElementCursor);
}

void TQelSealObj::LeaveElement(TQelSeal32Basic* element) {
  if (GroupId() == 0) ElementLeave(element);
  framework::Hints().Cancel();
  hot_ = nullptr;
  // The cursor returns to the seal's own, or to the locked one.
  SetCursor(locked_ ? kLockedCursor : kSealCursor);
  RefreshCursor();
}

bool TQelSealObj::HandleMouseMessage(framework::TMessage& message) {
  // For the two element messages, lParam carries the element pointer. For WM_DRAWINGKEY, wParam is
  // the key: Escape cancels the drawing, Space finishes it, and other keys are swallowed.
  auto* element = reinterpret_cast<TQelSeal32Basic*>(message.lParam);
  switch (message.msg) {
    case WM_ELEMENTENTER:
      EnterElement(element);
      return true;
    case WM_ELEMENTLEAVE:
      LeaveElement(element);
      return true;
    case WM_DRAWINGKEY:
      if (message.wParam == kEscape) {
        CancelDrawing();
      } else if (message.wParam == kSpace) {
        FinishDrawing();
      }
      return true;
    default:
      return false;
  }
}

// ---- the mouse ----

bool TQelSealObj::PassToSelectionFrame(UINT message, framework::TShiftState shift, int x, int y) {
  // Only seals with a positive group id forward their mouse. The point goes from seal to frame
  // coordinates by way of the page: x 5 in a seal at left 100, with the frame at left 80, becomes
  // 25.
  if (GroupId() <= 0 || page_ == nullptr) return false;
  framework::TControl* frame = page_->SelectionFrameControl();
  if (frame == nullptr) return false;
  const int fx = x + Left() - frame->Left();
  const int fy = y + Top() - frame->Top();
  frame->Perform(message, MouseKeys(shift), MAKELPARAM(fx, fy));
  return true;
}

void TQelSealObj::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  pressToggledFrame_ = false;
  // While drawing, only the left button counts. A double click ends the drawing, any other press
  // adds a point, and insert-point modes end right after that single point.
  if (drawingMode_ != 0) {
    if (button != framework::TMouseButton::Left) return;
    if (shift & framework::ssDouble) {
      FinishDrawing();
      return;
    }
    AddDrawingPoint(x, y);
    if (IsInsertPointMode(drawingMode_)) FinishDrawing();
    return;
  }
  framework::Hints().Cancel();
  // A Shift press or a grouped seal joins the page's selection instead and lets the selection
  // frame handle the press.
  if (page_ != nullptr && ((shift & framework::ssShift) != 0 || GroupId() > 0)) {
    page_->AddSealToSelection(*this);
    PassToSelectionFrame(button == framework::TMouseButton::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                         shift, x, y);
    return;
  }
  // The press picks what lies under it: the platform may deliver the move onto the
  // point after the press, or fold it into the press.
  HitTestElements(x, y);
  const bool hitsHovered = hot_ != nullptr && hot_->HitAt(x, y);
  // The pending-change count is derived from the state before Select and SetCurrentElement change
  // it.
  GPendingChanges += PendingForSelfSelect({current_ != nullptr, hot_ != nullptr, current_ == hot_, textEditing_,
                                           IsText(hot_), IsText(current_) && current_->SelCharIndex() >= 0,
                                           selected_});
  Select(true);
  // A press on no element clears the current element. A press on the hovered element makes it
  // current and picks the character under it. Otherwise the current element stays as it was.
  if (hot_ == nullptr) {
    SetCurrentElement(nullptr);
  } else if (hitsHovered) {
    SetCurrentElement(hot_);
    SelectCharAt(x, y);
  }
  // Only a plain left press on a selected, unlocked seal starts a drag; a double click never does.
  const bool drags = button == framework::TMouseButton::Left && (shift & framework::ssDouble) == 0 &&
                     selected_ && !locked_;
  ToggleHoverFrame();
  pressToggledFrame_ = true;
  if (grips_ != nullptr) {
    // Without live drag display, the grips are hidden for the drag and MouseUp shows them again.
    // In every other case they are only laid out anew.
    if (drags && !GDragDropDisplay) {
      if (grips_->Shown()) grips_->SetShown(false);
    } else {
      grips_->Relayout();
    }
  }
  if (drags) StartDrag(POINT{x, y}, DragWholeSeal(shift));
}

void TQelSealObj::StartDrag(POINT point, bool wholeSeal) {
  if (current_ != nullptr) current_->SetDragging(true);
  // The last mouse point is kept in screen coordinates, so steps stay right even when a live drag
  // moves the seal under the mouse.
  lastMouse_ = ClientToScreen(point);
  framework::Screen().SetCursor(kDragCursor);
  dragRect_ = BoundsRect();
  // dragRect_ starts at the seal's bounds. A whole-seal drag confines the cursor for the seal and
  // draws its frame. An element or character drag confines it by the box of that element or
  // character.
  if (wholeSeal) {
    ClipCursorForSeal(this, point);
    DrawDragFrame(this, dragRect_);
  } else if (current_ != nullptr) {
    const RECT box = CharDragApplies() ? current_->GetSelCharBounds() : current_->GetBounds();
    ClipCursorForRect(this, box, point);
  }
}

void TQelSealObj::MouseMove(framework::TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (drawingMode_ != 0) {
    geometry::TPoints& points = DrawingPoints();
    // Nothing is drawn until the drawing has two points. Its last point is the rubber-band end.
    if (points.size() < 2) return;
    // The last segment is drawn once at the old end and once at the new end. This relies on the
    // XOR pen of DrawDrawingLines erasing what it drew.
    DrawDrawingLines(nullptr, true);
    points.back() = {x, y};
    DrawDrawingLines(nullptr, true);
    return;
  }
  if (PassToSelectionFrame(WM_MOUSEMOVE, shift, x, y)) return;
  if ((shift & kButtonsAndKeys) != 0 && DragShown()) {
    DragStep(shift, x, y);
    return;
  }
  if ((shift & kButtonsAndKeys) == 0 && !HitTestElements(x, y)) SetCursor(locked_ ? kLockedCursor : kSealCursor);
}

void TQelSealObj::DragStep(framework::TShiftState shift, int x, int y) {
  // Each step works on the screen-space difference from the previous step. For example, from
  // (300,200) to (305,198) gives dx 5 and dy -2. A whole-seal drag moves its frame by that much,
  // and with live display an element moves 5 / pixelsPerMm_ mm across.
  const bool wholeSeal = DragWholeSeal(shift);
  const POINT screen = ClientToScreen(POINT{x, y});
  const int dx = screen.x - lastMouse_.x;
  const int dy = screen.y - lastMouse_.y;
  if (wholeSeal) {
    // The frame is drawn at its old place, moved, and drawn again, so the earlier frame
    // disappears.
    DrawDragFrame(this, dragRect_);
    OffsetRect(&dragRect_, dx, dy);
    DrawDragFrame(this, dragRect_);
  }
  // The model changes during the drag only with live display. Otherwise DragEnd moves the seal
  // once.
  if (GDragDropDisplay && (dx != 0 || dy != 0)) {
    bool changed = false;
    if (!wholeSeal && CharDragApplies()) {
      const int index = current_->SelCharIndex();
      changed = current_->SetCharOffset(index, current_->DragCharOffset(index, dx, dy));
    } else if (!wholeSeal && current_ != nullptr) {
      changed = current_->SetPosition(current_->GetDouble(acPosX) + dx / pixelsPerMm_,
                                      current_->GetDouble(acPosY) + dy / pixelsPerMm_);
    } else {
      // The seal's move is judged by comparing boxes, since SetPosition returns early when the
      // position is unchanged.
      const SealBoxMm before = box_;
      SetPosition(dragRect_.left / pixelsPerMm_, dragRect_.top / pixelsPerMm_);
      changed = !(before == box_);
    }
    // The first step is journaled; the rest of the drag belongs to it.
    if (changed && journal_ != nullptr && journal_->Recording()) {
      journal_->SetRecording(false);
      dragPausedJournal_ = true;
    }
  }
  lastMouse_ = screen;
}

void TQelSealObj::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (drawingMode_ != 0) {
    if (button == framework::TMouseButton::Right) FinishDrawing();
    return;
  }
  if (!PassToSelectionFrame(button == framework::TMouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP, shift, x, y)) {
    // A drag ends whatever keys are held at the release: otherwise the journal would
    // stay paused and later changes would escape it. It ends where the button came up,
    // which the platform may have folded the last moves into.
    if (DragShown()) {
      // One last step covers a release point that no move message reached.
      DragStep(shift, x, y);
      DragEnd(POINT{x, y}, DragWholeSeal(shift));
    }
    if (grips_ != nullptr) {
      if (!grips_->Shown()) grips_->SetShown(true);
      grips_->Relayout();
    }
    // The hover frame toggled by the press is toggled back only if that press drew it.
    if (pressToggledFrame_) ToggleHoverFrame();
    pressToggledFrame_ = false;
  }
  // Every release outside drawing mode, forwarded or not, releases the cursor clip and restores
  // the default cursor.
  framework::ClipCursorTo(nullptr);
  framework::Screen().SetCursor(framework::crDefault);
  if (IsText(hot_) && ShowHint()) framework::Hints().ShowNow();
}

void TQelSealObj::DragEnd(POINT, bool wholeSeal) {
  if (current_ != nullptr) current_->SetDragging(false);
  if (wholeSeal) DrawDragFrame(this, dragRect_);
  const RECT bounds = BoundsRect();
  // Without live display the drag moved only its frame: the seal follows once.
  if (!GDragDropDisplay && !EqualRect(&dragRect_, &bounds))
    SetPosition(dragRect_.left / pixelsPerMm_, dragRect_.top / pixelsPerMm_);
  if (page_ != nullptr && page_->PageWindow() != nullptr) UpdateWindow(page_->PageWindow());
  // Recording resumes only if DragStep paused it, so a drag that changed nothing leaves the
  // journal as it was.
  if (dragPausedJournal_ && journal_ != nullptr) journal_->SetRecording(true);
  dragPausedJournal_ = false;
}

void TQelSealObj::DblClick() {
  TGraphicControl::DblClick();
  if (drawingMode_ != 0) return;
  // Set directly: unlike SetTextEditing it selects no character.
  if (ActiveCount() > 0 && IsText(current_) && !locked_) textEditing_ = true;
}

// ---- freehand drawing ----

void TQelSealObj::SetDrawingMode(int mode) {
  // A positive mode centres the cursor in the seal and confines it there. Zero or less restores
  // the cursor, releases the clip and posts WM_DRAWINGKEY to the page. The grips work only in mode
  // 0.
  if (mode == drawingMode_) return;
  drawingMode_ = mode;
  if (mode > 0) {
    SetCursor(kDrawingCursor);
    framework::SetCursorPos(ClientToScreen(POINT{Width() / 2, Height() / 2}));
    RECT clip{};
    ClipCursorToControl(this, clip);
  } else {
    SetCursor(hot_ != nullptr ? kElementCursor : kSealCursor);
    RefreshCursor();
    framework::ClipCursorTo(nullptr);
    if (page_ != nullptr && page_->PageWindow() != nullptr) PostMessageW(page_->PageWindow(), WM_DRAWINGKEY, 0, 0);
  }
  if (grips_ != nullptr) grips_->SetGripsEnabled(mode == 0);
}

void TQelSealObj::AddDrawingPoint(int x, int y) {
  geometry::TPoints& points = DrawingPoints();
  points.push_back({x, y});
  // The first point is stored twice, giving a fixed start and a moving end from the first click.
  // For example, a click at (10,4) gives [(10,4),(10,4)], and MouseMove then moves the second
  // point.
  if (points.size() < 2) points.push_back({x, y});
  DrawDrawingLines(nullptr, true);
}

void TQelSealObj::DrawDrawingLines(HDC dc, bool lastOnly) {
  const geometry::TPoints& points = DrawingPoints();
  if (points.size() < 2) return;
  SealAreaDC area(*this);
  // Draws on the given context when there is one, else on the seal's area of the page window.
  HDC target = dc != nullptr ? dc : area.dc();
  if (target == nullptr) return;
  const int oldMode = SetBkMode(target, TRANSPARENT);
  // With XOR, drawing the same segments twice restores the pixels beneath, which is how the lines
  // are erased.
  const int oldRop = SetROP2(target, R2_XORPEN);
  OwnedGdi<HPEN> pen(CreatePen(PS_DOT, 1, kDrawingLineColor));
  DcSelection selection(target, pen.get());
  // lastOnly draws only the segment from the last point to the one before it. Otherwise every
  // segment is drawn from the end down. With 4 points, lastOnly draws 3→2; otherwise it draws 3→2,
  // 2→1 and 1→0. The break at first keeps the unsigned index from passing below it.
  const std::size_t first = lastOnly ? points.size() - 1 : 1;
  for (std::size_t i = points.size() - 1; i >= first; --i) {
    MoveToEx(target, points[i].x, points[i].y, nullptr);
    LineTo(target, points[i - 1].x, points[i - 1].y);
    if (i == first) break;
  }
  SetROP2(target, oldRop);
  SetBkMode(target, oldMode);
}

void TQelSealObj::FinishDrawing() {
  // Insert-point modes add one point to the current path instead of making an element, then leave
  // drawing mode.
  if (IsInsertPointMode(drawingMode_)) {
    InsertDrawnPoint();
    SetDrawingMode(0);
    DrawingPoints().clear();
    return;
  }
  // The XOR lines are erased before the points are trimmed or turned into an element.
  DrawDrawingLines(nullptr, false);
  geometry::TPoints& points = DrawingPoints();
  // PlanFinish decides, from the mode and the point count, how many points make the element and
  // whether drawing goes on. With none to keep, the seal only repaints.
  const FinishPlan plan = PlanFinish(drawingMode_, static_cast<int>(points.size()));
  if (plan.keep > 0) {
    points.resize(static_cast<std::size_t>(plan.keep));
    MakeDrawnElement();
  } else {
    Invalidate();
  }
  points.clear();
  if (!plan.keepDrawing) SetDrawingMode(0);
}

void TQelSealObj::CancelDrawing() {
  // The lines are erased and the points dropped, so FinishDrawing runs its plan for zero points
  // and decides whether drawing mode ends.
  DrawDrawingLines(nullptr, false);
  DrawingPoints().clear();
  FinishDrawing();
}

void TQelSealObj::MakeDrawnElement() {
  // Works on a copy, turned from seal pixels into microns. The shared points are cleared by
  // FinishDrawing afterwards.
  geometry::TPoints points = DrawingPoints();
  for (geometry::TPoint& p : points)
    p = {PixelToMicrons(p.x, pixelsPerMm_), PixelToMicrons(p.y, pixelsPerMm_)};
  const DrawnElement made = DrawnElementOf(drawingMode_);
  // NewElement appends the element before the page hears of it by a synchronous WM_NEWGRAPHIC. The
  // points are set only after that.
  TQelSeal32Basic* element = NewElement(made.kind);
  element->DataForEngine().styleWord |= made.styleMask;
  if (made.textPath) {
    element->SetDouble(11, kTextPathValue11);
    element->SetDouble(12, kTextPathValue12);
  }
  SendToPage(WM_NEWGRAPHIC, reinterpret_cast<WPARAM>(element), 0);
  element->SetPathPoints(points);
  // Its journal record makes the drawing one undo step.
  element->SetUndoManager(journal_);
}

void TQelSealObj::InsertDrawnPoint() {
  const geometry::TPoints& points = DrawingPoints();
  if (points.empty() || !IsPath(current_)) return;
  // The point is stored relative to the path's position, both in microns. The position's
  // millimetres are multiplied by 1000 and rounded, so 12.3456 mm becomes 12346.
  const POINT point{
      PixelToMicrons(points.front().x, pixelsPerMm_) - static_cast<LONG>(Round(current_->GetDouble(acPosX) * 1000)),
      PixelToMicrons(points.front().y, pixelsPerMm_) - static_cast<LONG>(Round(current_->GetDouble(acPosY) * 1000))};
  current_->InsertPathPoint(InsertPointIndex(drawingMode_), point);
}

}  // namespace tessaroxa::sealmodel
