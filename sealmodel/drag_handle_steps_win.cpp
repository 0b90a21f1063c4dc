// What a grip drag changes at each step and at its release, where the mouse may go
// meanwhile, and what a click on a grip does.
#include <cmath>

#include "common/numeric.h"
#include "framework/services_win.h"
#include "geometry/element_geometry.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/drag_handles_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/picture_rules.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::sealmodel {

namespace {

// Turns a resolution in pixels per inch into millimetres per pixel: at 254 pixels per inch one
// pixel is 25.4 / 254 = 0.1 mm.
constexpr double kMmPerInch = 25.4;
// The codes given to GetTextDelta and SetTextDelta for a selected character: the first for a width
// grip, the second for the other text grips.
constexpr int kCellWidthDelta = 92;
constexpr int kCellHeightDelta = 93;

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }
bool SameBox(const SealDragBox& a, const SealDragBox& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
// Of the text grips only these two kinds change a width; every other text grip changes a height.
bool WidthGrip(int kind) { return kind == 22 || kind == 25; }

// True only for an image element whose keep-aspect boolean is set.
bool KeepsAspect(const TQelSeal32Basic* e) {
  return IsImageElement(e) && e->GetBoolean(kKeepAspectCode);
}

}  // namespace

// A locked seal lets no grip drag; MouseDown then leaves the press as it is.
bool TQelDragHandles::CanDrag() const { return !seal_.Locked(); }

// The start rectangle is the seal's bounds unless an element grip is pressed: resize and move
// grips start from the element's box, text grips from the selected character's cell. A path grip's
// start is replaced in StartDrag by the grip's own bounds. positionJournaled_ is cleared so that a
// picture's place is journaled at most once per drag.
RECT TQelDragHandles::BeginDrag(const TDragHandle& grip) {
  const int kind = grip.Kind();
  RECT start = seal_.BoundsRect();
  if (element_ != nullptr) {
    if (IsElementResizeGrip(kind) || kind == kElementMoveGrip) start = ElementBoxOnPage();
    if (IsTextGrip(kind)) start = element_->GetSelCharRect();
    element_->SetDragging(true);
  }
  positionJournaled_ = false;
  return start;
}

// The grab point arrives in the parent's coordinates and is made relative to the seal, which each
// seal-relative clip below expects.
void TQelDragHandles::ConfineCursor(const TDragHandle& grip, POINT grab) {
  const POINT inSeal{grab.x - seal_.Left(), grab.y - seal_.Top()};
  RECT screen{};
  switch (GripConfinementOf(grip.Kind())) {
    case GripConfinement::Page:
      ClipCursorToControl(&page_, screen);
      break;
    case GripConfinement::SealInsidePage:
      ClipCursorForSeal(&seal_, inSeal);
      break;
    // The element's box is moved into seal coordinates; with no element this case falls through
    // and confines the cursor to the seal.
    case GripConfinement::ElementInsideSeal:
      if (element_ != nullptr) {
        RECT box = ElementBoxOnPage();
        OffsetRect(&box, -seal_.Left(), -seal_.Top());
        ClipCursorForRect(&seal_, box, inSeal);
        break;
      }
      [[fallthrough]];
    case GripConfinement::Seal:
      ClipCursorToControl(&seal_, screen);
      break;
  }
}

// An unchanged frame returns false before anything is touched.
bool TQelDragHandles::ApplyStep(TDragHandle& grip) {
  const RECT drag = grip.DragRect();
  const RECT start = grip.StartRect();
  if (EqualRect(&drag, &start)) return false;
  const int kind = grip.Kind();
  bool changed = false;
  if (IsSealGrip(kind)) {
    const SealDragBox current{seal_.SealLeft(), seal_.SealTop(), seal_.SealWidth(),
                              seal_.SealHeight()};
    const SealDragBox box =
        SealBoxFromDrag(ToPixelRect(drag), ToPixelRect(start), current, seal_.PixelsPerMm());
    // Only a box that differs from the seal's current one counts. Resize grips set all four
    // values; the other seal grips only move the seal.
    changed = !SameBox(box, current);
    if (changed && IsSealResizeGrip(kind))
      seal_.SetBoundsMm(box.left, box.top, box.width, box.height);
    else if (changed)
      seal_.SetPosition(box.left, box.top);
  } else if (element_ != nullptr) {
    changed = ApplyElementStep(kind, drag, start);
  }
  // Recording is paused only on the first change, and only if it was running; journalPaused_ tells
  // EndDrag or the destructor to resume it, so a journal that was already off stays off.
  TUndoRedoManager* journal = seal_.UndoManager();
  if (changed && !journalPaused_ && journal != nullptr && journal->Recording()) {
    journal->SetRecording(false);
    journalPaused_ = true;
  }
  // The start moves to the frame even when nothing changed, so each step measures from the
  // previous one: a move from left 100 to 104 and then to 107 moves by 4 and then by 3 pixels.
  grip.SetStartRect(drag);
  return changed;
}

// Zero, negative and NaN resolutions all fail the test below and change nothing.
bool TQelDragHandles::ApplyElementStep(int kind, const RECT& drag, const RECT& start) {
  TQelSeal32Basic& e = *element_;
  const double resolution = e.GetDouble(geometry::kGeoResolution);
  if (!(resolution > 0)) return false;
  const double mmPerPixel = kMmPerInch / resolution;
  if (IsElementResizeGrip(kind)) {
    double width = e.GetDouble(geometry::kGeoWidth);
    double height = e.GetDouble(geometry::kGeoHeight);
    // Only a side whose pixel size changed is recomputed, so a width-only drag keeps the height's
    // exact millimetres; at 0.1 mm per pixel a 120-pixel width becomes 12 mm.
    if (WidthOf(drag) != WidthOf(start)) width = WidthOf(drag) * mmPerPixel;
    if (HeightOf(drag) != HeightOf(start)) height = HeightOf(drag) * mmPerPixel;
    if (width == e.GetDouble(geometry::kGeoWidth) && height == e.GetDouble(geometry::kGeoHeight))
      return false;
    // The release moves a picture that keeps its aspect: its place is journaled first,
    // so that undoing the drag puts it back.
    if (KeepsAspect(&e) && !positionJournaled_ && !journalPaused_) {
      e.Journal(acPosition, 0);
      positionJournaled_ = true;
    }
    return e.SetSize(width, height);
  }
  if (IsTextGrip(kind)) {
    // With no character selected the whole text's parameter takes the frame's size in mm; with one
    // selected, the move of the frame's right or bottom edge is added to that character's delta.
    const int index = e.SelCharIndex();
    if (index < 0) {
      return WidthGrip(kind) ? e.SetDouble(geometry::kGeoParam11, WidthOf(drag) * mmPerPixel)
                             : e.SetDouble(geometry::kGeoParam12, HeightOf(drag) * mmPerPixel);
    }
    const int code = WidthGrip(kind) ? kCellWidthDelta : kCellHeightDelta;
    const int change = WidthGrip(kind) ? drag.right - start.right : drag.bottom - start.bottom;
    // The delta counts 2000ths of a millimetre: 3 pixels at 0.1 mm per pixel add 600. A zero
    // result skips SetTextDelta.
    const auto grow = static_cast<int>(std::lround(2000 * mmPerPixel * change));
    return grow != 0 && e.SetTextDelta(index, code, e.GetTextDelta(index, code) + grow);
  }
  // The offset grows by the move of the frame's top-left corner, in mm.
  if (kind == kElementMoveGrip) {
    return e.SetPosition(e.GetDouble(geometry::kGeoOffsetX) + (drag.left - start.left) * mmPerPixel,
                         e.GetDouble(geometry::kGeoOffsetY) + (drag.top - start.top) * mmPerPixel);
  }
  // A path grip: its centre, in the seal, becomes the point (1/1000 mm from the
  // element's offset). The element tells the page about the moved point.
  const double x = ((drag.left + drag.right) / 2 - seal_.Left()) * mmPerPixel;
  const double y = ((drag.top + drag.bottom) / 2 - seal_.Top()) * mmPerPixel;
  // At 0.1 mm per pixel, a centre 123 pixels right of the seal gives x = 12.3 mm; with an offset
  // of 2 mm the point's x is 10300.
  const POINT point{
      static_cast<LONG>(std::lround((x - e.GetDouble(geometry::kGeoOffsetX)) * 1000)),
      static_cast<LONG>(std::lround((y - e.GetDouble(geometry::kGeoOffsetY)) * 1000))};
  // Path grip kFirstPathGrip + i moves point i.
  return e.SetPathPoint(kind - kFirstPathGrip, point);
}

// After a resize a picture that keeps its aspect takes the height of its new width;
// its top edge stays where the drag left it.
void TQelDragHandles::KeepPictureAspect() {
  TQelSeal32Basic& e = *element_;
  ElementData fitted = e.Data();
  // The fit is worked out on a copy of the element's data; when ApplyPictureAspect declines, the
  // element is left as it is.
  if (!ApplyPictureAspect(fitted, geometry::kGeoWidth, e.PictureSizeLoaded())) return;
  const double before = e.GetDouble(geometry::kGeoHeight);
  const double after = fitted.geometry[geometry::kGeoHeight];
  if (after == before) return;
  e.SetSize(e.GetDouble(geometry::kGeoWidth), after);
  // The offset moves by half the height change: from 20 mm to 26 mm adds 3 mm.
  e.SetPosition(e.GetDouble(geometry::kGeoOffsetX),
                e.GetDouble(geometry::kGeoOffsetY) + (after - before) / 2);
}

// The aspect fit runs after dragging is cleared and before LayoutAll, so the grips are placed
// around the fitted size; the journal resumes only after the fit, so the fit is part of the same
// undo step. The cursor clip is lifted last.
void TQelDragHandles::EndDrag(TDragHandle& grip, bool changed) {
  if (element_ != nullptr) element_->SetDragging(false);
  if (changed && IsElementResizeGrip(grip.Kind()) && KeepsAspect(element_)) KeepPictureAspect();
  // Re-shows grips that a frame-only drag hid through SetShown.
  shown_ = true;
  LayoutAll();
  if (journalPaused_ && seal_.UndoManager() != nullptr) seal_.UndoManager()->SetRecording(true);
  journalPaused_ = false;
  positionJournaled_ = false;
  framework::ClipCursorTo(nullptr);
}

void TQelDragHandles::GripClicked(const TDragHandle& grip) {
  const int kind = grip.Kind();
  TQelSeal32Basic* element = element_;
  TQelSealObj& seal = seal_;
  TQelDrawPanel& page = page_;
  // The window is read before the command, which may free the set.
  const HWND window = page.HandleAllocated() ? page.Handle() : nullptr;
  // The set may go with the command: nothing of it is used after one.
  switch (GripClickOf(kind, element != nullptr ? element->Kind() : -1)) {
    case GripClick::FitSeal:
      seal.FitToElements();
      break;
    case GripClick::SealGripClick:
      if (window != nullptr) SendMessageW(window, WM_GRIPCLICK, 1, 0);
      break;
    case GripClick::ArcTextOrientation: {
      const ArcOrientation orientation = ArcOrientationOf(kind);
      if (orientation.code == 65)  // a boolean; 82 is a number
        element->SetBoolean(orientation.code, orientation.value != 0);
      else
        element->SetDWord(orientation.code, orientation.value);
      if (window != nullptr)
        SendMessageW(window, WM_SELECTCHANGE, seal.SealParam(), reinterpret_cast<LPARAM>(element));
      break;
    }
    case GripClick::ElementGripClick:
      if (window != nullptr) SendMessageW(window, WM_GRIPCLICK, 0, 0);
      break;
    case GripClick::CentreElement:
      page.AlignCurrent(0);
      break;
    case GripClick::Nothing:
      break;
  }
}

}  // namespace tessaroxa::sealmodel
