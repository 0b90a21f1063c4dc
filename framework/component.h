// Components with owners: an owner frees what it owns, and components that asked for
// free notification learn when one of them goes away, in either direction, so that no
// reference to a freed component survives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::framework {

enum class TOperation { Insert, Remove };

// State flags of a component's life.
enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,     // properties are being set up; Loaded() follows
  csLoaded = 1u << 1,      // Loaded() has run
  csDestroying = 1u << 2,  // the destructor has started
};

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();

  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  // The owned component of that name, compared case-insensitively; nullptr when none.
  TComponent* FindComponent(const std::wstring& name) const;

  void InsertComponent(TComponent* component);  // takes ownership
  void RemoveComponent(TComponent* component);  // gives it up, the caller frees it

  const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  unsigned ComponentState() const { return state_; }
  bool IsLoading() const { return (state_ & csLoading) != 0; }
  bool IsDestroying() const { return (state_ & csDestroying) != 0; }

  // Loading brackets the setting of many properties; EndLoading calls Loaded() on this
  // component and then on the components it owns.
  void BeginLoading();
  void EndLoading();

  // Both components are told when either of them is freed.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

 protected:
  virtual void Loaded();
  // Told when a component it owns or that it watches is inserted or removed.
  virtual void Notification(TComponent* component, TOperation operation);
  // Marks the component as destroying, tells its watchers and frees what it owns.
  // Derived destructors whose parts owned components still reach call it first, since
  // C++ runs them before this class's destructor; calling it again does nothing.
  void BeginDestruction();

 private:
  void NotifyAllOfRemoval();
  void SetLoadingDeep();
  void DetachWatch(TComponent* other);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> watchers_;  // told of our removal, and we of theirs
  std::wstring name_;
  intptr_t tag_ = 0;
  unsigned state_ = 0;
};

}  // namespace tessaroxa::framework
