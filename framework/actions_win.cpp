/*
 * Keeps actions and action lists linked through raw pointers, which free notifications keep valid.
 * An action registers in its list on construction and leaves it on destruction, freed clients are
 * dropped, and a freed list or image list is set to null. The visual setters go through
 * SetAndNotify, so bound clients are called back only on real changes. A module-wide registry of
 * lists lets UpdateAllActions and ActionListsOwnedBy reach every list. Loops that run handlers
 * walk copies of the vectors, because handlers may add or remove actions, clients or lists.
 */
#include "framework/actions_win.h"

#include <algorithm>

namespace tessaroxa::framework {

namespace {

// A function-local static is built on first use, so lists constructed during static initialisation
// still find it.
std::vector<TActionList*>& Lists() {
  static std::vector<TActionList*> lists;
  return lists;
}

// Assigns the value and calls the change handler only when the value differs, so repeated sets do
// not refresh the clients.
template <class T>
void SetAndNotify(TAction* action, T& field, const T& value, void (TAction::*changed)()) {
  if (field == value) return;
  field = value;
  (action->*changed)();
}

}  // namespace

// ---- TAction ----

TAction::TAction(TActionList* list) : TComponent(list), list_(list) {
  // An action without a list stays unregistered and gets no group behaviour and no list-wide
  // update.
  if (list_) list_->actions_.push_back(this);
}

TAction::~TAction() {
  BeginDestruction();
  if (list_) {
    auto& actions = list_->actions_;
    actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
  }
}

void TAction::SetCaption(const std::wstring& value) {
  SetAndNotify(this, caption_, value, &TAction::Changed);
}
void TAction::SetHint(const std::wstring& value) {
  SetAndNotify(this, hint_, value, &TAction::Changed);
}
void TAction::SetImageIndex(int value) {
  SetAndNotify(this, imageIndex_, value, &TAction::Changed);
}
void TAction::SetEnabled(bool value) { SetAndNotify(this, enabled_, value, &TAction::Changed); }
void TAction::SetVisible(bool value) { SetAndNotify(this, visible_, value, &TAction::Changed); }
void TAction::SetShortCut(TShortCut value) {
  SetAndNotify(this, shortCut_, value, &TAction::Changed);
}

void TAction::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  // Only checking clears the rest of the group, and only for group indexes above 0. The others'
  // SetChecked(false) never walks the group again, and each unchecked action notifies its clients
  // before this one does.
  if (value && groupIndex_ > 0 && list_) {
    for (TAction* other : list_->actions_) {
      if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
  }
  Changed();
}

bool TAction::HasShortCut(TShortCut shortCut) const {
  // scNone never matches; otherwise every action without a shortcut would answer it.
  if (shortCut == scNone) return false;
  return shortCut_ == shortCut ||
         std::find(secondary_.begin(), secondary_.end(), shortCut) != secondary_.end();
}

void TAction::Update() {
  // The list's handler runs first, so the action's own handler can override what the list set.
  if (list_ && list_->OnUpdate) list_->OnUpdate(this);
  if (OnUpdate) OnUpdate(this);
}

bool TAction::Execute() {
  // Refreshes the state first, so a stale Enabled cannot let the action run.
  Update();
  if (!enabled_) return false;
  // In a group, AutoCheck always checks, like a radio item; outside a group it toggles.
  if (autoCheck_) SetChecked(groupIndex_ > 0 ? true : !checked_);
  if (OnExecute) OnExecute(this);
  return true;
}

void TAction::AddClient(TComponent* client, std::function<void()> changed) {
  // Rebinding replaces the old callback, so a client appears at most once. The callback then runs
  // at once, so the client shows the current state.
  RemoveClient(client);
  clients_.emplace_back(client, std::move(changed));
  FreeNotification(client);
  clients_.back().second();
}

void TAction::RemoveClient(TComponent* client) {
  auto found = std::find_if(clients_.begin(), clients_.end(),
                            [client](const auto& entry) { return entry.first == client; });
  if (found == clients_.end()) return;
  clients_.erase(found);
  RemoveFreeNotification(client);
}

void TAction::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  // Drops a freed client so it is never called again; a freed list also clears list_, so the
  // destructor does not touch it.
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                [component](const auto& e) { return e.first == component; }),
                 clients_.end());
  if (component == list_) list_ = nullptr;
}

void TAction::Changed() {
  // A client's handler may bind or unbind clients; run over a copy.
  auto clients = clients_;
  for (auto& entry : clients) entry.second();
}

// ---- TActionList ----

TActionList::TActionList(TComponent* owner) : TComponent(owner) { Lists().push_back(this); }

TActionList::~TActionList() {
  auto& lists = Lists();
  // Leaves the registry first, so UpdateAllActions never reaches a list that is being destroyed.
  lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
  BeginDestruction();
}

void TActionList::SetImages(TImageList* images) {
  // Moves the free notification to the new image list, so freeing that list resets images_ to
  // null.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
}

bool TActionList::IsShortCut(TShortCut shortCut) {
  // Walks a copy because Update and Execute handlers may add or remove actions; a hidden or
  // disabled match does not stop the search.
  for (TAction* action : std::vector<TAction*>(actions_)) {
    if (!action->HasShortCut(shortCut)) continue;
    action->Update();
    if (action->Visible() && action->Execute()) return true;
  }
  return false;
}

void TActionList::UpdateActions() {
  for (TAction* action : std::vector<TAction*>(actions_)) action->Update();
}

void TActionList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::Remove && component == images_) images_ = nullptr;
}

std::vector<TActionList*> ActionListsOwnedBy(const TComponent* owner) {
  std::vector<TActionList*> found;
  for (TActionList* list : Lists()) {
    if (list->Owner() == owner) found.push_back(list);
  }
  return found;
}

void UpdateAllActions() {
  // Uses a copy of the registry, since an update handler may create or free lists.
  for (TActionList* list : std::vector<TActionList*>(Lists())) list->UpdateActions();
}

}  // namespace tessaroxa::framework
