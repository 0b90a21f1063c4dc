/*
 * Keeps the ownership tree and the two-way free-notification links between components. An owner
 * lists what it owns in components_, and destroying it deletes them last-created first. Watchers
 * are held in watchers_ on both sides, and when a component is destroyed, each linked component is
 * detached and then told through Notification(Remove). Loading marks the whole owned subtree, and
 * EndLoading clears it top-down, calling Loaded on each component.
 */
#include "framework/component.h"

#include <algorithm>

#include "framework/string_list.h"

namespace tessaroxa::framework {

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  // Removes every occurrence of the item, not just the first.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  // The component is registered through the owner's InsertComponent, so the owner's
  // Notification(Insert) runs.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  BeginDestruction();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::BeginDestruction() {
  if (state_ & csDestroying) return;
  state_ |= csDestroying;
  NotifyAllOfRemoval();
  // Owned components go last-created first; each removes itself from our list.
  while (!components_.empty()) {
    TComponent* child = components_.back();
    // Each child's destructor calls RemoveComponent, which takes it out of components_ and ends
    // the loop once the list is empty. Because csDestroying is set, this owner is not notified of
    // each removal.
    delete child;
  }
}

void TComponent::NotifyAllOfRemoval() {
  // A watcher may drop its watch while being told, so work on a copy.
  std::vector<TComponent*> watchers = watchers_;
  for (TComponent* watcher : watchers) {
    // Watchers removed from watchers_ since the copy was taken are skipped.
    if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end()) continue;
    // The link is dropped before the watcher is told, so it holds no entry for this dying
    // component.
    watcher->DetachWatch(this);
    watcher->Notification(this, TOperation::Remove);
  }
  watchers_.clear();
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameText(component->name_, name)) return component;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component == this) return;
  // A component that already has an owner is first moved out of that owner's list.
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
  Notification(component, TOperation::Insert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  Erase(components_, component);
  component->owner_ = nullptr;
  if (!(state_ & csDestroying)) Notification(component, TOperation::Remove);
}

void TComponent::BeginLoading() { SetLoadingDeep(); }

void TComponent::SetLoadingDeep() {
  state_ |= csLoading;
  for (TComponent* child : components_) child->SetLoadingDeep();
}

void TComponent::EndLoading() {
  if (!(state_ & csLoading)) return;
  state_ &= ~csLoading;
  Loaded();
  // The list is copied because a Loaded override may add or remove components.
  for (TComponent* child : std::vector<TComponent*>(components_)) child->EndLoading();
}

void TComponent::Loaded() { state_ |= csLoaded; }

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  if (std::find(watchers_.begin(), watchers_.end(), other) == watchers_.end()) {
    watchers_.push_back(other);
    // The link goes both ways, so the destruction of either component reaches the other.
    other->watchers_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  Erase(watchers_, other);
  Erase(other->watchers_, this);
}

void TComponent::DetachWatch(TComponent* other) { Erase(watchers_, other); }

}  // namespace tessaroxa::framework
