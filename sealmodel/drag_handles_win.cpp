// The grip controls and their set: creation, layout, visibility, hints, hover and the
// mouse of one grip. What a drag step or a click changes is in drag_handle_steps_win.cpp.
#include "sealmodel/drag_handles_win.h"

#include <algorithm>
#include <string>

#include "ctlpaint/paintvane.h"
#include "framework/application_win.h"
#include "geometry/element_kind.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

// The pen colour of every grip, and the colours of the three path-grip pictures that SetPathPoints
// creates.
constexpr COLORREF kGripPenColor = 0x3996CE;
constexpr COLORREF kNormalMaskColor = 0x00DF40;
constexpr COLORREF kHoverMaskColor = 0xEF4040;
constexpr COLORREF kPressedMaskColor = 0xEFEF00;

// The grips whose drag frame is the element's rectangle; while one is dragged, Scene places the
// other grips around that frame.
bool ElementRectGrip(int kind) {
  return IsElementResizeGrip(kind) || IsTextGrip(kind) || kind == kElementMoveGrip;
}

}  // namespace

// ---- one grip ----

TDragHandle::TDragHandle(TQelDragHandles& set, int kind)
    : TGraphicControl(nullptr),
      set_(set),
      kind_(kind),
      penColor_(kGripPenColor),
      brushColor_(DragHandleGetColor(kind, 0)) {
  // Mouse capture keeps moves and the release coming to the grip once the mouse leaves it; double
  // clicks are flagged so that MouseDown can ignore them.
  SetControlStyle(ControlStyle() | framework::csCaptureMouse | framework::csDoubleClicks);
  SetVisible(false);
  // A square whose side depends on the kind and the screen DPI, at 0,0 until CentreAt places it.
  const int side = GripSide(kind, GScreenDpi);
  SetBounds(0, 0, side, side);
  SetCursor(DragHandleGetCursor(kind));
  SetShowHint(true);
}

// 0 selects the pen; any other value selects the brush.
void TDragHandle::SetColor(int which, COLORREF color) {
  AssignColor(which == 0 ? penColor_ : brushColor_, this, color);
}

// Keeps the size and centres with integer halves: a 9-pixel grip centred at x 50 gets left 46.
void TDragHandle::CentreAt(POINT point) {
  SetBounds(point.x - Width() / 2, point.y - Height() / 2, Width(), Height());
}

// The early return keeps each grow paired with one shrink. Without GDragDropDisplay only the flag
// changes: neither the size nor the picture does.
void TDragHandle::SetPressed(bool down) {
  if (pressed_ == down) return;
  pressed_ = down;
  if (!GDragDropDisplay) return;
  if (IsPathGrip(kind_)) SetMask(set_.PathMask(down ? 2 : 0));
  const int grow = down ? 1 : -1;
  // A 9-pixel grip at left 46 becomes 11 pixels at left 45, and back again on release.
  SetBounds(Left() - grow, Top() - grow, Width() + 2 * grow, Height() + 2 * grow);
}

// Repaints only when the picture actually changes.
void TDragHandle::SetMask(HBITMAP mask) {
  if (mask_ == mask) return;
  mask_ = mask;
  Invalidate();
}

void TDragHandle::Paint(framework::TCanvas& canvas) {
  DragHandlePaint(canvas.Handle(), Width(), Height(), mask_, penColor_, brushColor_);
}

void TDragHandle::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                            int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != framework::TMouseButton::Left || (shift & framework::ssDouble) != 0) return;
  // Only a single left press starts a drag, and only when the set allows it.
  if (set_.CanDrag()) StartDrag(x, y);
}

void TDragHandle::StartDrag(int x, int y) {
  startRect_ = set_.BeginDrag(*this);
  // For example, a press at (4,4) in a grip at left 46 that grows to left 45 keeps its grab at
  // (5,5).
  const POINT before{Left(), Top()};
  SetPressed(true);
  // The grab point stays where the mouse is although a pressed grip grows.
  grabPoint_ = POINT{x + before.x - Left(), y + before.y - Top()};
  // A path grip starts from its own grown bounds, not from the rectangle BeginDrag gave.
  if (IsPathGrip(kind_)) startRect_ = BoundsRect();
  dragRect_ = startRect_;
  dragging_ = true;
  changed_ = false;
  // With GDragDropDisplay the grips stay shown and each move changes the target; without it they
  // hide, only the frame follows, and the change comes with the release.
  set_.SetShown(GDragDropDisplay);
  // The frame is drawn by XOR: drawing the same rectangle again erases it, so each drawing is
  // later paired with one that erases it.
  DrawDragFrame(this, dragRect_);
  set_.ConfineCursor(*this, POINT{Left() + grabPoint_.x, Top() + grabPoint_.y});
  // Hints stay off while the drag lasts; EndDrag's LayoutAll turns them on again.
  set_.UpdateHints(false);
}

void TDragHandle::FollowMouse(int x, int y) {
  DrawDragFrame(this, dragRect_);
  RECT moved{};
  // The new frame is the start rectangle changed by the kind's rule, for the mouse's offset from
  // the grab point.
  DragHandleMoveDelta(&moved, startRect_.left, startRect_.top, startRect_.right, startRect_.bottom,
                      kind_, x - grabPoint_.x, y - grabPoint_.y);
  dragRect_ = moved;
  DrawDragFrame(this, dragRect_);
}

void TDragHandle::MouseMove(framework::TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  FollowMouse(x, y);
  // changed_ stays true once any step has changed something.
  if (GDragDropDisplay && set_.ApplyStep(*this)) changed_ = true;
}

void TDragHandle::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
                          int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != framework::TMouseButton::Left || !dragging_) return;
  // The release ends the drag where it happens: the platform may have folded the last
  // moves into it, so the last move seen need not be where the button came up.
  FollowMouse(x, y);
  // Erases the final frame so that none is left on screen.
  DrawDragFrame(this, dragRect_);
  dragging_ = false;
  SetPressed(false);
  // This step always runs, so a frame-only drag makes its whole change here.
  if (set_.ApplyStep(*this)) changed_ = true;
  // A release with a modifier key, or one that follows a drag that changed something, is not a
  // click.
  const bool keys = (shift & (framework::ssShift | framework::ssAlt | framework::ssCtrl)) != 0;
  const bool click = !changed_ && !keys;
  // EndDrag runs before the click's command, so the journal has resumed and the cursor is free
  // when the command runs.
  set_.EndDrag(*this, changed_);
  if (!click) return;
  // The command may free the set; the set then leaves this grip to be freed later.
  clicking_ = true;
  set_.GripClicked(*this);
  clicking_ = false;
}

void TDragHandle::MouseEnter() {
  TGraphicControl::MouseEnter();
  SetHovered(true);
}

void TDragHandle::MouseLeave() {
  TGraphicControl::MouseLeave();
  SetHovered(false);
}

void TDragHandle::SetHovered(bool hovered) {
  SetColor(1, DragHandleGetColor(kind_, hovered ? 1 : 0));
  // Every grip swaps its brush. A path grip also swaps its picture, except while it is pressed
  // during a live drag, where it keeps its pressed picture.
  if (!IsPathGrip(kind_) || (pressed_ && GDragDropDisplay)) return;
  SetMask(set_.PathMask(hovered ? 1 : 0));
  if (hovered) set_.PathGripHovered(*this);
}

// ---- the set ----

TQelDragHandles::TQelDragHandles(TQelDrawPanel& page, TQelSealObj& seal, TQelSeal32Basic* element)
    : page_(page), seal_(seal), element_(element) {
  // Fixed grips sit at the index equal to their kind.
  for (int kind = 0; kind < kFixedGripCount; ++kind) {
    grips_.push_back(std::make_unique<TDragHandle>(*this, kind));
    grips_.back()->SetParent(seal_.Parent());
  }
  // Starts with no path grips; Relayout then reads the current element and creates any it needs.
  SetPathPoints({});
  Relayout();
}

TQelDragHandles::~TQelDragHandles() {
  // A set freed during a drag still resumes the journal it paused.
  if (journalPaused_ && seal_.UndoManager() != nullptr) seal_.UndoManager()->SetRecording(true);
  for (auto& grip : grips_) {
    // A grip whose click is still running is hidden, unparented and handed to ReleaseLater, so its
    // MouseUp can return; clear() destroys the others.
    if (!grip->Clicking()) continue;
    grip->SetVisible(false);
    grip->SetParent(nullptr);
    framework::Application().ReleaseLater(grip.release());
  }
  grips_.clear();
}

std::vector<PixelPoint> TQelDragHandles::ElementPathPoints() const {
  std::vector<PixelPoint> points;
  // No element, or an element that is not a path, gives no points.
  if (element_ == nullptr || !geometry::IsPathKind(element_->Kind())) return points;
  const geometry::TPoints onPage = element_->GetPathPointsOnPage();
  // PathGripCount takes the point count and three of the element's booleans; only that many
  // leading points get grips.
  const int count =
      PathGripCount(static_cast<int>(onPage.size()), element_->GetBoolean(kKeepAspectCode),
                    element_->GetBoolean(54), element_->GetBoolean(55));
  for (int i = 0; i < count; ++i) {
    const geometry::TPoint& p = onPage[static_cast<std::size_t>(i)];
    points.push_back({static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)});
  }
  return points;
}

void TQelDragHandles::Relayout() {
  element_ = seal_.CurrentElement();
  const std::vector<PixelPoint> points = ElementPathPoints();
  const std::size_t before = pathPoints_.size();
  // The path grips are rebuilt only when the points differ in count or position; otherwise only
  // the layout runs.
  if (points.size() != before || points != pathPoints_)
    SetPathPoints(points);
  else
    LayoutAll();
  // The page hears -1 only when a non-empty point list changes to another non-empty count; grips
  // that appear or vanish send nothing.
  if (before != 0 && !points.empty() && before != points.size() && page_.HandleAllocated())
    SendMessageW(page_.Handle(), WM_PATHCHANGED, static_cast<WPARAM>(-1), 0);
}

// Only lays out; it keeps the path grips and points.
void TQelDragHandles::SetElement(TQelSeal32Basic* element) {
  element_ = element;
  LayoutAll();
}

void TQelDragHandles::RemovePathGrips() {
  // Destroys the path grips first, then frees the pictures they were painting with, since the
  // grips do not own them.
  grips_.resize(kFixedGripCount);
  normalMask_.reset();
  hoverMask_.reset();
  pressedMask_.reset();
}

void TQelDragHandles::SetPathPoints(const std::vector<PixelPoint>& points) {
  // Five moved points after five keep their grips, which LayoutAll simply moves; five to six
  // removes all five grips and creates six.
  if (points.empty() || points.size() != pathPoints_.size()) RemovePathGrips();
  if (grips_.size() == static_cast<std::size_t>(kFixedGripCount) && !points.empty()) {
    const PathMaskSides sides = PathMaskSidesAt(GScreenDpi);
    normalMask_.reset(CreateDragHandleImage(sides.normal, kNormalMaskColor));
    hoverMask_.reset(CreateDragHandleImage(sides.hover, kHoverMaskColor));
    pressedMask_.reset(CreateDragHandleImage(sides.pressed, kPressedMaskColor));
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto grip = std::make_unique<TDragHandle>(*this, kFirstPathGrip + static_cast<int>(i));
      grip->SetMask(normalMask_.get());
      // New grips take the set's current enabled and shown state.
      grip->SetEnabled(gripsEnabled_);
      grip->SetParent(seal_.Parent());
      grip->SetVisible(shown_);
      grips_.push_back(std::move(grip));
    }
  }
  pathPoints_ = points;
  LayoutAll();
}

GripScene TQelDragHandles::Scene() const {
  GripScene s;
  s.seal = ToPixelRect(seal_.BoundsRect());
  s.pressed = PressedGrip();
  s.pathPoints = pathPoints_;
  if (element_ == nullptr) return s;
  s.hasElement = true;
  s.elementKind = element_->Kind();
  // While an element grip is dragged, the element's rectangle is the drag frame, so the other
  // grips follow the frame.
  const bool dragged = s.pressed >= 0 && ElementRectGrip(s.pressed) && Grip(s.pressed).Dragging();
  s.element = ToPixelRect(dragged ? Grip(s.pressed).DragRect() : ElementBoxOnPage());
  if (IsTextElement(element_)) {
    s.charSelected = element_->SelCharIndex() >= 0;
    s.charCell = ToPixelRect(element_->GetSelCharRect());
  }
  int active = 0;
  bool picture = false;
  // picture reflects the last active element, so onlyActiveIsPicture is true only when exactly one
  // element is active and it is an image.
  for (const TQelSeal32Basic* e : seal_.Elements()) {
    if (!e->Active()) continue;
    ++active;
    picture = IsImageElement(e);
  }
  s.onlyActiveIsPicture = active == 1 && picture;
  return s;
}

RECT TQelDragHandles::ElementBoxOnPage() const {
  if (element_ == nullptr || !geometry::IsPathKind(element_->Kind()))
    return element_ != nullptr ? element_->GetBoundsOnPage() : RECT{};
  // A path's box is the box of its points: its outline is kept in other coordinates.
  const geometry::TPoints points = element_->GetPathPointsOnPage();
  if (points.empty()) return element_->GetBoundsOnPage();
  // The box reaches one pixel past each point: a single point (10,20) gives {10,20,11,21}.
  RECT box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
  for (const geometry::TPoint& p : points) {
    box.left = std::min<LONG>(box.left, p.x);
    box.top = std::min<LONG>(box.top, p.y);
    box.right = std::max<LONG>(box.right, p.x + 1);
    box.bottom = std::max<LONG>(box.bottom, p.y + 1);
  }
  return box;
}

void TQelDragHandles::LayoutAll() {
  const GripScene scene = Scene();
  const std::vector<GripPlacement> placements = LayoutGrips(scene);
  for (std::size_t i = 0; i < grips_.size() && i < placements.size(); ++i) {
    // A placement with no centre leaves the grip where it is.
    if (placements[i].centre)
      grips_[i]->CentreAt(POINT{placements[i].centre->x, placements[i].centre->y});
    // Grips stay above the seals, also above one added after them.
    grips_[i]->BringToFront();
  }
  UpdateVisibility();
  // Hints are shown only while no grip is dragged.
  UpdateHints(scene.pressed < 0);
}

void TQelDragHandles::UpdateVisibility() {
  const GripScene scene = Scene();
  for (std::size_t i = 0; i < grips_.size(); ++i)
    grips_[i]->SetVisible(shown_ && GripVisible(static_cast<int>(i), scene));
}

void TQelDragHandles::SetShown(bool value) {
  shown_ = value;
  if (value) {
    UpdateVisibility();
  } else {
    // Hiding needs no scene: every grip goes.
    for (auto& grip : grips_) grip->SetVisible(false);
  }
}

void TQelDragHandles::SetGripsEnabled(bool value) {
  gripsEnabled_ = value;
  for (auto& grip : grips_) grip->SetEnabled(value);
}

void TQelDragHandles::UpdateHints(bool value) {
  const GripScene scene = Scene();
  const int elementKind = element_ != nullptr ? element_->Kind() : -1;
  for (std::size_t i = 0; i < grips_.size(); ++i) {
    TDragHandle& grip = *grips_[i];
    // When value is false, every grip's hint is turned off.
    const bool on = value && GripShowsHint(grip.Kind(), scene);
    grip.SetShowHint(on);
    if (!on) continue;
    const GripHint hint = GripHintOf(grip.Kind(), elementKind);
    // The hint comes from the text table, with bars turned into line breaks where asked, and a
    // path point's number after it.
    std::wstring text = UnitText(kSystemGuiSection, hint.text);
    if (hint.barsToNewlines) text = BarToNewline(text);
    if (hint.pointNumber > 0) text += L" " + std::to_wstring(hint.pointNumber);
    grip.SetHint(text);
  }
}

int TQelDragHandles::PressedGrip() const {
  // The first grip that is dragging, by index.
  for (std::size_t i = 0; i < grips_.size(); ++i)
    if (grips_[i]->Dragging()) return static_cast<int>(i);
  return -1;
}

HBITMAP TQelDragHandles::PathMask(int which) const {
  switch (which) {
    case 1:
      return hoverMask_.get();
    case 2:
      return pressedMask_.get();
    default:
      // Any value other than 1 or 2 gives the normal picture.
      return normalMask_.get();
  }
}

void TQelDragHandles::PathGripHovered(const TDragHandle& grip) {
  if (page_.HandleAllocated())
    SendMessageW(page_.Handle(), WM_PATHCHANGED, static_cast<WPARAM>(grip.Kind() - kFirstPathGrip),
                 0);
}

}  // namespace tessaroxa::sealmodel
