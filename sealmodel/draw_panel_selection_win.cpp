// The page's selection: the selection messages, groups, delete, nudges, alignment and
// the stacking order of its seals.
#include <algorithm>
#include <utility>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/drag_handles_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/page_selection.h"
#include "sealmodel/pending_changes.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::sealmodel {

namespace {

// Cursor the frame sets on the press and again on every move of a drag, so that nothing else
// changes it while the seals are carried.
constexpr int kFrameDragCursor = 7;

PixelRect ControlRect(const framework::TControl& control) {
  // Copies the control's bounds into a PixelRect with the same left, top, right and bottom.
  const RECT r = control.BoundsRect();
  return {r.left, r.top, r.right, r.bottom};
}

PixelRect UnionOf(const PixelRect& a, const PixelRect& b) {
  // An empty side is skipped, so it never pulls the union toward its corner; for example
  // {0,0,10,10} with {5,5,20,8} gives {0,0,20,10}.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

PixelRect UnionOfSeals(const std::vector<TQelSealObj*>& seals) {
  // Starts from a default PixelRect and widens it seal by seal; an empty list returns that default
  // unchanged.
  PixelRect all;
  for (const TQelSealObj* seal : seals) all = UnionOf(all, ControlRect(*seal));
  return all;
}

std::vector<ObjectRef> RefsOf(const std::vector<TQelSealObj*>& seals) {
  // Keeps the list's order, so journal records list the seals as the caller passed them.
  std::vector<ObjectRef> refs;
  for (TQelSealObj* seal : seals) refs.push_back(seal->Ref());
  return refs;
}

bool Listed(const std::vector<TQelSealObj*>& list, const TQelSealObj* seal) {
  // Linear pointer search; seals_ and selection_ use it to stay free of duplicates.
  return std::find(list.begin(), list.end(), seal) != list.end();
}

}  // namespace

// ---- the seals in their drawing order ----

std::vector<TQelSealObj*> TQelDrawPanel::OrderedSeals() const {
  // Walks the page's children in their drawing order and keeps those found in seals_. Children
  // that are not seals (the frame, grips) drop out, and seals not parented here are absent. The
  // index in this list is the seal index used by SealIndex, ChangeOrder and MoveSealTo.
  std::vector<TQelSealObj*> ordered;
  for (int i = 0; i < ControlCount(); ++i)
    for (TQelSealObj* seal : seals_)
      if (static_cast<framework::TControl*>(seal) == Controls(i)) ordered.push_back(seal);
  return ordered;
}

std::vector<TQelSealObj*> TQelDrawPanel::VisibleSeals() const {
  // The visible subset, still in drawing order.
  std::vector<TQelSealObj*> visible;
  for (TQelSealObj* seal : OrderedSeals())
    if (seal->Visible()) visible.push_back(seal);
  return visible;
}

int TQelDrawPanel::SealIndex(const TQelSealObj* seal) const {
  // Gives -1 for a seal that is not a child of the page.
  const std::vector<TQelSealObj*> ordered = OrderedSeals();
  const auto it = std::find(ordered.begin(), ordered.end(), seal);
  return it == ordered.end() ? -1 : static_cast<int>(it - ordered.begin());
}

int TQelDrawPanel::SealIndex(ObjectRef ref) const {
  // Resolves the ref through seals_ and then takes that seal's drawing position; an unknown ref or
  // a seal off the page gives -1.
  for (TQelSealObj* seal : seals_)
    if (seal->Ref() == ref) return SealIndex(seal);
  return -1;
}

int TQelDrawPanel::SealCount() const {
  // Counts every seal in seals_ whose IsEmpty is false, hidden ones included, so it can disagree
  // with IsEmpty below, which looks only at visible seals.
  return static_cast<int>(std::count_if(seals_.begin(), seals_.end(), [](TQelSealObj* s) { return !s->IsEmpty(); }));
}

bool TQelDrawPanel::IsEmpty() const { return VisibleSeals().empty(); }

int TQelDrawPanel::NextGroupId() const {
  // Largest id over all seals, hidden ones too, plus one: ids 0, 2 and 5 give 6, and no seals give
  // 1. The result is never 0, so a new group always passes the GroupId() > 0 tests.
  int largest = 0;
  for (const TQelSealObj* seal : seals_) largest = std::max(largest, static_cast<int>(seal->GroupId()));
  return largest + 1;
}

void TQelDrawPanel::AdoptSeal(TQelSealObj& seal) {
  // Listed once only; the page's journal becomes the seal's undo manager, so its changes join the
  // page's undo steps.
  if (!Listed(seals_, &seal)) seals_.push_back(&seal);
  seal.SetUndoManager(&journal_);
  seal.PlaceOn(this);
}

void TQelDrawPanel::PlaceLentSeal(TQelSealObj& seal) {
  // Same as AdoptSeal except that the seal's undo manager is left alone.
  if (!Listed(seals_, &seal)) seals_.push_back(&seal);
  seal.PlaceOn(this);
}

void TQelDrawPanel::ForgetLentSeal(TQelSealObj& seal) {
  // The seal leaves both lists, and the current pointers are reset if it was current, so none of
  // them still points at it.
  std::erase(seals_, &seal);
  std::erase(selection_, &seal);
  if (currentSeal_ != &seal) return;
  currentSeal_ = nullptr;
  currentElement_ = nullptr;
  currentChar_ = -1;
}

// ---- the selection message ----

TQelSealObj* TQelDrawPanel::SealOfParam(WPARAM param) const {
  // Matches the selection message's wParam against each seal's SealParam; nullptr when no seal
  // claims it.
  for (TQelSealObj* seal : seals_)
    if (seal->SealParam() == param) return seal;
  return nullptr;
}

TQelSealObj* TQelDrawPanel::SealOfElement(const TQelSeal32Basic* element) const {
  // The first seal in seals_ that holds the element, or nullptr.
  for (TQelSealObj* seal : seals_)
    if (seal->IndexOf(element) >= 0) return seal;
  return nullptr;
}

void TQelDrawPanel::OnSelectChange(WPARAM wParam, LPARAM lParam) {
  // wParam names the sender: the frame, a seal (by SealParam), an element pointer, or 0.
  // TakePendingChange decides whether this message is the last of a batch; earlier ones only
  // adjust selection_, and only the final one sets the current seal, element and character and
  // refreshes the group flags.
  const bool final = TakePendingChange(GPendingChanges);
  const bool fromFrame = frame_ != nullptr && wParam == reinterpret_cast<WPARAM>(frame_);
  TQelSealObj* seal = SealOfParam(wParam);
  auto* element = reinterpret_cast<TQelSeal32Basic*>(wParam);
  // wParam is read as an element only when it is neither a seal's param nor the frame and is not
  // 0.
  TQelSealObj* elementSeal = (seal == nullptr && !fromFrame && wParam != 0) ? SealOfElement(element) : nullptr;
  // The selection is kept for the frame's own message, for an element of a known seal, and for a 0
  // message while two or more seals are selected: with three selected a 0 keeps them, while with
  // one selected a 0 clears it.
  if (!fromFrame && elementSeal == nullptr && (selection_.size() < 2 || wParam != 0)) ClearSelection();
  if (seal != nullptr && seal->Visible() && !Listed(selection_, seal)) selection_.push_back(seal);
  if (!final) return;
  currentSeal_ = nullptr;
  currentElement_ = nullptr;
  currentChar_ = -1;
  if (seal != nullptr) {
    currentSeal_ = seal;
    // For a seal sender lParam carries its current element, taken only when the seal really holds
    // it.
    auto* current = reinterpret_cast<TQelSeal32Basic*>(lParam);
    if (lParam != 0 && seal->IndexOf(current) >= 0) currentElement_ = current;
  } else if (elementSeal != nullptr) {
    currentSeal_ = elementSeal;
    currentElement_ = element;
    // For an element sender lParam carries the character index.
    currentChar_ = static_cast<int>(lParam);
  }
  UpdateGroupFlags();
  // A path element as current makes WndProc pass -1 to OnPathChanged.
  if (currentElement_ != nullptr && geometry::IsPathKind(currentElement_->Kind()))
    SendMessageW(Handle(), WM_PATHCHANGED, static_cast<WPARAM>(-1), 0);
}

void TQelDrawPanel::UpdateGroupFlags() {
  // GroupFlagsOf sees the group ids in selection order; OnSelect fires after the flags change, so
  // listeners read the new values.
  std::vector<int> ids;
  for (const TQelSealObj* seal : selection_) ids.push_back(static_cast<int>(seal->GroupId()));
  const GroupFlags flags = GroupFlagsOf(ids);
  canGroup_ = flags.canGroup;
  canUngroup_ = flags.canUngroup;
  CallNotifyEvent(this, OnSelect);
}

// ---- selecting ----

void TQelDrawPanel::DeselectOtherSeals(TQelSealObj& keep) {
  for (TQelSealObj* seal : seals_) {
    // Each other seal that is selected is told to deselect, and the messages that deselection will
    // send are first added to GPendingChanges, so OnSelectChange does not treat the first of them
    // as final.
    if (seal == &keep || !seal->IsSelected()) continue;
    // The seal's own deselection counts the report of its current element.
    TQelSeal32Basic* current = seal->CurrentElement();
    const bool textWithChar = seal->TextEditing() && current != nullptr && current->SelCharIndex() >= 0;
    GPendingChanges += PendingForDeselectOther(false, textWithChar);
    seal->Select(false);
  }
}

void TQelDrawPanel::ClearSelection() {
  // Neither tells any seal to deselect nor updates the group flags; DeselectAll does both.
  selection_.clear();
  FreeFrame();
}

void TQelDrawPanel::FreeFrame() {
  // frame_ is cleared before the delete, so while the frame's destructor hides it and draws on the
  // page, frame_ no longer points at it.
  TMultiSelect* frame = frame_;
  frame_ = nullptr;
  delete frame;
}

void TQelDrawPanel::DeselectAll() {
  // Only the current seal is told to deselect, with the pending count set for the messages that
  // follows.
  if (currentSeal_ != nullptr) {
    GPendingChanges = kPendingAfterDeselectAll;
    currentSeal_->Select(false);
  }
  ClearSelection();
  UpdateGroupFlags();
}

void TQelDrawPanel::AddToSelection(TQelSealObj& seal) {
  // A seal of a group (id above 0) replaces the whole selection with its group: everything is
  // deselected, then the other visible members are added in drawing order.
  if (Listed(selection_, &seal)) return;
  if (seal.GroupId() > 0) DeselectAll();
  selection_.push_back(&seal);
  if (seal.GroupId() > 0) {
    bool found = false;
    for (TQelSealObj* other : OrderedSeals()) {
      if (other == &seal || !other->Visible() || other->GroupId() != seal.GroupId()) continue;
      selection_.push_back(other);
      found = true;
    }
    // A group whose other members are gone dissolves.
    if (!found) seal.SetGroupId(0);
  }
  RebuildSelection();
}

void TQelDrawPanel::AddSeal(TQelSealObj& seal) {
  // A newly added seal becomes the only selection.
  DeselectAll();
  AdoptSeal(seal);
  AddToSelection(seal);
}

bool TQelDrawPanel::SelectAll() {
  // Returns false, with nothing selected, when no seal is visible.
  DeselectAll();
  for (TQelSealObj* seal : VisibleSeals()) selection_.push_back(seal);
  if (selection_.empty()) return false;
  RebuildSelection();
  return true;
}

void TQelDrawPanel::RebuildSelection() {
  // One seal selects itself and shows its grips. Two or more get the frame, created on first need,
  // fitted to them and announced with the frame as wParam, which OnSelectChange accepts without
  // clearing the list. An empty list only reaches the settling step at the end.
  if (selection_.size() == 1) {
    GPendingChanges = 0;
    TQelSealObj* seal = selection_.front();
    seal->Select(true);
    seal->RefreshGrips();
  } else if (selection_.size() >= 2) {
    GPendingChanges = 0;
    // The first seal may still show its own one-seal selection; it is turned off so only the frame
    // shows.
    if (selection_.front()->IsSelected()) selection_.front()->Select(false);
    if (frame_ == nullptr) frame_ = new TMultiSelect(*this);
    // The frame takes the mouse only with the select tool, like the other children of the page.
    frame_->SetEnabled(toolMode_ == tmSelect);
    frame_->SetSeals(selection_);
    frame_->Fit();
    CallNotifyEvent(frame_, OnMultiSelect);
    SendMessageW(Handle(), WM_SELECTCHANGE, reinterpret_cast<WPARAM>(frame_), 0);
  }
  // SettleAfterRebuild decides from what is still pending whether a closing 0 message is needed.
  if (SettleAfterRebuild(GPendingChanges)) SendMessageW(Handle(), WM_SELECTCHANGE, 0, 0);
}

void TQelDrawPanel::SelectInBand(const PixelRect& band) {
  // Rubber-band selection switches to the select tool first.
  SetToolMode(tmSelect);
  const std::vector<TQelSealObj*> ordered = OrderedSeals();
  std::vector<SealFacts> facts;
  // facts[i] describes ordered[i], so the indexes SealsInBand returns map straight back to seals;
  // the hits are added to the existing selection without duplicates.
  for (const TQelSealObj* seal : ordered)
    facts.push_back({static_cast<int>(seal->GroupId()), seal->Visible(), seal->Locked(), ControlRect(*seal)});
  for (std::size_t i : SealsInBand(band, facts))
    if (!Listed(selection_, ordered[i])) selection_.push_back(ordered[i]);
  RebuildSelection();
}

void TQelDrawPanel::SelectionOrigin(double& left, double& top) const {
  std::vector<OffsetMm> corners;
  // Each selected seal's top-left corner goes in, in selection order, for SelectionOriginOf to
  // combine.
  for (const TQelSealObj* seal : selection_) corners.push_back({seal->SealLeft(), seal->SealTop()});
  const OffsetMm origin = SelectionOriginOf(corners);
  left = origin.x;
  top = origin.y;
}

PixelRect TQelDrawPanel::SelectionRect() const {
  // During a rubber band or a quick shot the band is the selection; otherwise the current seal's
  // bounds, else the frame's while it shows, else an all-zero rectangle.
  if (toolMode_ == tmRubberBand || toolMode_ == tmQuickShot) return rubberRect_;
  RECT r{};
  if (currentSeal_ != nullptr)
    r = currentSeal_->BoundsRect();
  else if (SelectionFrameShown())
    r = frame_->BoundsRect();
  return PixelRect{r.left, r.top, r.right, r.bottom};
}

// ---- the multi-selection frame ----

bool TQelDrawPanel::InMultiSelection(const TQelSealObj& seal) const {
  // A lone selected seal is not in a multi-selection: this needs the frame to exist.
  return frame_ != nullptr && Listed(selection_, &seal);
}

bool TQelDrawPanel::SelectionFrameShown() const { return frame_ != nullptr && frame_->Visible(); }

RECT TQelDrawPanel::SelectionFrameRect() const { return frame_ != nullptr ? frame_->BoundsRect() : RECT{}; }

bool TQelDrawPanel::DragInProgress() const {
  // True while MoveSeals moves its seals or while the frame is being dragged.
  return movingSeals_ || (frame_ != nullptr && frame_->Dragging());
}

void TQelDrawPanel::FitSelectionFrame() {
  if (frame_ != nullptr) frame_->Fit();
}

void TQelDrawPanel::LeaveMultiSelection(TQelSealObj& seal) {
  // While the frame is held, only a stale mark is left and the refit waits for the last release.
  std::erase(selection_, &seal);
  if (selectionFrameHolds_ > 0) {
    selectionFrameStale_ = true;
    return;
  }
  if (frame_ != nullptr) frame_->SetSeals(selection_);
}

// Fitting the frame paints what waits and draws the frame twice, and posts its move: done
// seal by seal, hiding a thousand selected seals cost a thousand of each.
void TQelDrawPanel::HoldSelectionFrame(bool hold) {
  // Holds nest: each true needs a matching false, and only the last release refits the frame,
  // once, and only if a seal left meanwhile. Two holds and one leave give 2→1 (return) and then
  // 1→0 (one SetSeals). A release at count 0 still applies a stale mark.
  if (hold) {
    ++selectionFrameHolds_;
    return;
  }
  if (selectionFrameHolds_ > 0 && --selectionFrameHolds_ > 0) return;
  if (std::exchange(selectionFrameStale_, false) && frame_ != nullptr) frame_->SetSeals(selection_);
}

void TQelDrawPanel::SetRedrawing(bool on) {
  // Callers pair false with true; without a window nothing is sent.
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

void TQelDrawPanel::BringControlsToFront() {
  // Keeps the frame above the seals.
  if (frame_ != nullptr) frame_->BringToFront();
}

std::unique_ptr<ISealGrips> TQelDrawPanel::CreateGrips(TQelSealObj& seal,
                                                       TQelSeal32Basic* element) {
  auto grips = std::make_unique<TQelDragHandles>(*this, seal, element);
  // Like every child of the page, grips take the mouse only with the select tool.
  if (toolMode_ != tmSelect) grips->SetGripsEnabled(false);
  return grips;
}

void TQelDrawPanel::Repaint(const PixelRect& area) {
  if (!HandleAllocated()) return;
  // Invalidated without erasing; WndProc swallows WM_ERASEBKGND anyway.
  const RECT r{area.left, area.top, area.right, area.bottom};
  InvalidateRect(Handle(), &r, FALSE);
}

// ---- grouping ----

void TQelDrawPanel::PageJournal(int code, const std::vector<ObjectRef>& list) {
  // Nothing is journaled while recording is off.
  if (journal_.Recording()) journal_.RecordList(static_cast<AttributeCode>(code), list);
}

void TQelDrawPanel::GroupSelection() {
  // Fewer than two seals form no group. The refs are journaled before the ids change, and the new
  // id is one no seal has.
  if (selection_.size() < 2) return;
  PageJournal(acGroupList, RefsOf(selection_));
  const int id = NextGroupId();
  for (TQelSealObj* seal : selection_) seal->SetGroupId(id);
  UpdateGroupFlags();
}

void TQelDrawPanel::UngroupSelection() {
  // Only seals with a group id are journaled and reset; members of that group outside the
  // selection keep their id. Everything is then deselected.
  if (selection_.size() < 2) return;
  std::vector<TQelSealObj*> grouped;
  for (TQelSealObj* seal : selection_)
    if (seal->GroupId() > 0) grouped.push_back(seal);
  PageJournal(acGroupList, RefsOf(grouped));
  for (TQelSealObj* seal : grouped) seal->SetGroupId(0);
  DeselectAll();
}

// ---- deleting ----

void TQelDrawPanel::HideSeals(const std::vector<TQelSealObj*>& seals) {
  // An empty list writes no journal record.
  if (seals.empty()) return;
  if (journal_.Recording()) {
    // Writing the record hides them.
    journal_.RecordList(acVisibleList, RefsOf(seals));
  } else {
    // Nothing is journaled while recording is off; the seals go all the same.
    HoldSelectionFrame(true);
    for (TQelSealObj* seal : seals) seal->SetVisible(false);
    HoldSelectionFrame(false);
  }
}

int TQelDrawPanel::DeleteSelection() {
  // DeleteTargetOf chooses between removing the current element and hiding seals; the count
  // returned is of seals hidden, 0 for an element.
  TQelSealObj* seal = currentSeal_;
  const DeleteTarget target =
      DeleteTargetOf(selection_.size(), seal != nullptr, seal != nullptr && seal->CurrentElement() != nullptr,
                     seal != nullptr ? seal->ActiveCount() : 0);
  if (target == DeleteTarget::CurrentElement) {
    DeleteCurrentElement();
    return 0;
  }
  std::vector<TQelSealObj*> doomed;
  for (TQelSealObj* s : selection_)
    if (s->Visible()) doomed.push_back(s);
  // A selection with no visible seal falls back to the visible current seal alone when the target
  // is seals.
  if (doomed.empty() && target == DeleteTarget::Seals && seal != nullptr && seal->Visible()) doomed.push_back(seal);
  HideSeals(doomed);
  ClearSelection();
  return static_cast<int>(doomed.size());
}

void TQelDrawPanel::DeleteCurrentElement() {
  // Works on currentSeal_ and its current element, which DeleteTargetOf's choice implies exist.
  // The element is deactivated, not removed, and the last element still active in the seal's list
  // becomes current.
  SetDoubleBuffered(true);
  TQelSealObj& seal = *currentSeal_;
  TQelSeal32Basic* element = seal.CurrentElement();
  // ActiveCount is read before the deactivation, so this counts the element being removed.
  if (seal.ActiveCount() > 1) GPendingChanges = kPendingBlockAll;
  element->SetBoolean(acActive, false);
  const std::vector<TQelSeal32Basic*>& elements = seal.Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // With no active element left, none is activated and GPendingChanges keeps its earlier value.
    if (!(*it)->Active()) continue;
    GPendingChanges = 1;
    seal.ActivateElement(*it);
    break;
  }
}

int TQelDrawPanel::DeleteAll() {
  // Returns how many visible seals were hidden.
  ClearSelection();
  const std::vector<TQelSealObj*> visible = VisibleSeals();
  HideSeals(visible);
  return static_cast<int>(visible.size());
}

// ---- moving ----

void TQelDrawPanel::MoveSelection(double dx, double dy) {
  // Distances are in millimetres, as MoveSealsWithFrame shows when it converts pixels. Two or more
  // seals move together; otherwise the current seal, or else the only selected one, moves its
  // current element inside the seal, or the whole seal when it has no current element.
  SetDoubleBuffered(true);
  if (selection_.size() > 1) {
    MoveSeals(dx, dy);
  } else if (TQelSealObj* seal = currentSeal_ != nullptr ? currentSeal_ : (selection_.empty() ? nullptr : selection_[0])) {
    if (TQelSeal32Basic* element = seal->CurrentElement()) {
      element->SetPosition(element->GetDouble(acPosX) + dx, element->GetDouble(acPosY) + dy);
      if (OnSeal32Move) OnSeal32Move(element);
    } else {
      seal->SetPosition(seal->SealLeft() + dx, seal->SealTop() + dy);
    }
  }
  // Repeated nudges form one undo step; the document window records again on key up.
  journal_.SetRecording(false);
}

void TQelDrawPanel::MoveSeals(double dx, double dy) {
  // One record holds the page first and then every selected seal, and recording goes off so the
  // single moves below add no records of their own; the frame's MouseUp calls ResumeUndo after a
  // drag.
  if (journal_.Recording()) {
    std::vector<ObjectRef> refs{reinterpret_cast<ObjectRef>(static_cast<UndoPage*>(this))};
    for (TQelSealObj* seal : selection_) refs.push_back(seal->Ref());
    journal_.RecordList(acMoveList, refs);
    journal_.SetRecording(false);
  }
  const PixelRect before = UnionOfSeals(selection_);
  SetRedrawing(false);
  {
    // movingSeals_ marks the loop for DragInProgress and is restored afterwards, so a move inside
    // another move keeps the outer mark.
    const bool wasMoving = std::exchange(movingSeals_, true);
    for (TQelSealObj* seal : selection_)
      seal->SetPosition(seal->SealLeft() + dx, seal->SealTop() + dy);
    movingSeals_ = wasMoving;
  }
  const PixelRect after = UnionOfSeals(selection_);
  // The frame takes the union of the moved seals; its SetBounds posts WM_SEALMOVED, which the page
  // turns into OnEndSelect.
  if (frame_ != nullptr)
    frame_->SetBounds(after.left, after.top, after.right - after.left, after.bottom - after.top);
  SetRedrawing(true);
  // Both the old and the new union are repainted, so no trace is left where the seals were.
  Repaint(before);
  Repaint(after);
}

void TQelDrawPanel::AlignCurrent(int kind) {
  // Kinds 7 to 10 move the seal on the page, setting its left or its top as AlignedSealEdge
  // decides. Kinds 0 to 6 move the current element inside the seal. Any other kind, or no current
  // element, changes nothing.
  if (currentSeal_ == nullptr) return;
  SetDoubleBuffered(true);
  TQelSealObj& seal = *currentSeal_;
  if (kind >= 7 && kind <= 10) {
    const SealAlignment a = AlignedSealEdge(kind, page_, seal.SealWidth(), seal.SealHeight());
    seal.SetDouble(a.left ? acSealLeft : acSealTop, a.value);
    return;
  }
  TQelSeal32Basic* element = seal.CurrentElement();
  if (element == nullptr || kind < 0 || kind > 6) return;
  const OffsetMm at{element->GetDouble(acPosX), element->GetDouble(acPosY)};
  const OffsetMm to = AlignedElementOffset(kind, seal.SealWidth(), seal.SealHeight(),
                                           element->GetDouble(acWidth), element->GetDouble(acHeight), at);
  element->SetPosition(to.x, to.y);
  if (OnSeal32Move) OnSeal32Move(element);
}

void TQelDrawPanel::ChangeOrder(int kind) {
  // With a current element the order changes inside the seal; kinds 0 and 2 move it forward and 1
  // and 3 back, with the second argument true for 2 and 3. Without one the seal moves among the
  // page's seals to the index OrderTargetIndex gives.
  if (currentSeal_ == nullptr) return;
  if (TQelSeal32Basic* element = currentSeal_->CurrentElement()) {
    if (kind == 0 || kind == 2) currentSeal_->MoveElementForward(element, kind == 2);
    if (kind == 1 || kind == 3) currentSeal_->MoveElementBack(element, kind == 3);
    return;
  }
  MoveSealTo(*currentSeal_, OrderTargetIndex(kind, SealIndex(currentSeal_), ControlCount()));
}

void TQelDrawPanel::MoveSealTo(ObjectRef ref, int index) {
  // An unknown ref is ignored.
  for (TQelSealObj* seal : seals_)
    if (seal->Ref() == ref) return MoveSealTo(*seal, index);
}

void TQelDrawPanel::MoveSealTo(TQelSealObj& seal, int index) {
  // index counts seals in drawing order, not children; a negative index or the seal's present
  // place changes nothing.
  if (index < 0 || SealIndex(&seal) == index) return;
  std::vector<bool> isSeal;
  for (int i = 0; i < ControlCount(); ++i) {
    const framework::TControl* child = Controls(i);
    // isSeal flags each child, so ChildPositionOfSealIndex can turn a seal index into a child
    // position past the frame and grips.
    isSeal.push_back(std::any_of(seals_.begin(), seals_.end(),
                                 [child](TQelSealObj* s) { return static_cast<framework::TControl*>(s) == child; }));
  }
  const std::size_t position = ChildPositionOfSealIndex(isSeal, index);
  // Journaled before the order changes.
  journal_.RecordSealChange(acSealOrder, seal);
  SetRedrawing(false);
  seal.framework::TControl::SetParent(nullptr);
  std::vector<framework::TControl*> moved;
  // The seal is taken off first; then the children from position on are taken off from the last.
  // The seal is parented again before them, and they return in their former order, so the seal
  // comes right before them.
  while (static_cast<std::size_t>(ControlCount()) > position && ControlCount() > 0) {
    framework::TControl* child = Controls(ControlCount() - 1);
    moved.push_back(child);
    child->SetParent(nullptr);
  }
  seal.framework::TControl::SetParent(this);
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) (*it)->SetParent(this);
  SetRedrawing(true);
  Invalidate();
}

// ---- the frame ----

TMultiSelect::TMultiSelect(TQelDrawPanel& page) : TGraphicControl(&page), page_(page) {
  // Created hidden and parented to the page; Fit shows it.
  SetCursor(6);
  SetControlStyle(ControlStyle() | framework::csCaptureMouse);
  SetVisible(false);
  SetParent(&page);
}

// Hiding first draws the frame off the page's window.
TMultiSelect::~TMultiSelect() { Hide(); }

void TMultiSelect::Hide() {
  // Already hidden means nothing is drawn on the page.
  if (!Visible()) return;
  // A page that is going has already let go of its children.
  if (Parent() == nullptr || !page_.HandleAllocated()) {
    SetVisible(false);
    return;
  }
  HWND window = page_.Handle();
  // Waiting paints are done before redrawing goes off, so the window shows the frame where the XOR
  // below expects it.
  UpdateWindow(window);
  page_.SetRedrawing(false);
  SetVisible(false);
  page_.SetRedrawing(true);
  // The frame was drawn in XOR: drawing it again removes it.
  const RECT r = BoundsRect();
  DragMultiSelPaintParentDC(window, r.left, r.top, r.right, r.bottom);
}

void TMultiSelect::SetBounds(int left, int top, int width, int height) {
  // The move is posted, so the page's OnEndSelect runs once the message loop reaches it.
  TGraphicControl::SetBounds(left, top, width, height);
  if (Parent() != nullptr && page_.HandleAllocated())
    PostMessageW(page_.Handle(), WM_SEALMOVED, reinterpret_cast<WPARAM>(this), 0);
}

void TMultiSelect::SetSeals(const std::vector<TQelSealObj*>& seals) {
  // An unchanged list costs no refit.
  if (seals == seals_) return;
  seals_ = seals;
  Fit();
}

void TMultiSelect::Fit() {
  const PixelRect all = UnionOfSeals(seals_);
  // Off the page, or without the page's window, only the bounds and visibility change and nothing
  // is drawn.
  const bool onPage = Parent() != nullptr && page_.HandleAllocated();
  // Turning redrawing off drops what waits to be painted, and the XOR below needs the
  // window to show the frame where it stands.
  if (onPage) UpdateWindow(page_.Handle());
  const bool wasShown = Visible();
  const RECT before = BoundsRect();
  page_.SetRedrawing(false);
  SetBounds(all.left, all.top, all.right - all.left, all.bottom - all.top);
  SetVisible(true);
  BringToFront();
  page_.SetRedrawing(true);
  if (!onPage) return;
  const RECT after = BoundsRect();
  // A frame already shown at the same place needs no drawing.
  if (wasShown && EqualRect(&before, &after)) return;
  HWND window = page_.Handle();
  // A window that doesn't show gets the area invalidated instead of XOR drawing.
  if (!IsWindowVisible(window)) {
    InvalidateRect(window, &after, FALSE);
    return;
  }
  // The frame is an XOR tint: drawing it over what the window shows costs nothing per
  // seal, where repainting its rectangle would paint every seal under it again.
  if (wasShown)
    DragMultiSelPaintParentDC(window, before.left, before.top, before.right, before.bottom);
  DragMultiSelPaintParentDC(window, after.left, after.top, after.right, after.bottom);
}

void TMultiSelect::Paint(framework::TCanvas& canvas) {
  // Draws the tint at the frame's own size onto the canvas it is given.
  DragMultiSelPaint(canvas.Handle(), Width(), Height());
}

void TMultiSelect::DrawDragFrame() {
  // Called before and after each change of dragRect_ and once more on release, so each outline
  // drawn is drawn again at the same place.
  if (!page_.HandleAllocated()) return;
  HWND window = page_.Handle();
  const WindowDC dc(window);
  DrawFocus(dc.get(), dragRect_.left, dragRect_.top, dragRect_.right, dragRect_.bottom, 0);
}

void TMultiSelect::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  // Only the left button starts a drag. The cursor is kept inside the page's client area in screen
  // coordinates, and lastPoint_ is in page coordinates (x plus Left).
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != framework::TMouseButton::Left) return;
  RECT client{};
  GetClientRect(page_.Handle(), &client);
  const POINT topLeft = page_.ClientToScreen(POINT{client.left, client.top});
  const POINT bottomRight = page_.ClientToScreen(POINT{client.right, client.bottom});
  const RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  framework::ClipCursorTo(&screen);
  framework::Screen().SetCursor(kFrameDragCursor);
  startRect_ = dragRect_ = BoundsRect();
  lastPoint_ = POINT{x + Left(), y + Top()};
  dragging_ = true;
  DrawDragFrame();
}

void TMultiSelect::MouseMove(framework::TShiftState shift, int x, int y) {
  // The outline moves by the mouse's step since the last move; with GDragDropDisplay set the seals
  // follow at once, otherwise only on release.
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  framework::Screen().SetCursor(kFrameDragCursor);
  const POINT point{x + Left(), y + Top()};
  DrawDragFrame();
  OffsetRect(&dragRect_, point.x - lastPoint_.x, point.y - lastPoint_.y);
  lastPoint_ = point;
  DrawDragFrame();
  if (GDragDropDisplay) MoveSealsWithFrame();
}

void TMultiSelect::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x, int y) {
  // Ending the drag draws the last outline again, applies the rest of the move, frees the cursor
  // and lets the page record again.
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!dragging_ || button != framework::TMouseButton::Left) return;
  dragging_ = false;
  DrawDragFrame();
  MoveSealsWithFrame();
  framework::ClipCursorTo(nullptr);
  framework::Screen().SetCursor(framework::crDefault);
  page_.ResumeUndo();
}

void TMultiSelect::MoveSealsWithFrame() {
  // Pixels become millimetres: 38 pixels at 3.8 pixels per mm is 10 mm. startRect_ then advances,
  // so the next call moves only what has been added since.
  const double pixelsPerMm = page_.PixelsPerMm();
  const double dx = (dragRect_.left - startRect_.left) / pixelsPerMm;
  const double dy = (dragRect_.top - startRect_.top) / pixelsPerMm;
  if (dx == 0 && dy == 0) return;
  page_.MoveSeals(dx, dy);
  startRect_ = dragRect_;
}

}  // namespace tessaroxa::sealmodel
