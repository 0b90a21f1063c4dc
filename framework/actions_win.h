// Actions: one command with its caption, shortcuts, hint, image and state, shared by
// every menu item and tool button bound to it. Changing the action's state changes all
// of them; any of them (or one of its shortcuts) runs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/bitmap_win.h"
#include "framework/component.h"
#include "framework/shortcuts.h"

namespace tessaroxa::framework {

class TAction;
class TActionList;
using TActionEvent = std::function<void(TAction* sender)>;

class TAction : public TComponent {
 public:
  // The list owns the action.
  explicit TAction(TActionList* list);
  ~TAction() override;
  TActionList* ActionList() const { return list_; }

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& value);
  const std::wstring& Category() const { return category_; }
  void SetCategory(const std::wstring& value) { category_ = value; }
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Checking an action of a group (GroupIndex above 0) unchecks the others of its list
  // in that group.
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  // Executing toggles Checked (in a group: checks it).
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut value);
  const std::vector<TShortCut>& SecondaryShortCuts() const { return secondary_; }
  void SetSecondaryShortCuts(std::vector<TShortCut> value) { secondary_ = std::move(value); }
  bool HasShortCut(TShortCut shortCut) const;

  // Fires OnUpdate, which may change the state.
  void Update();
  // Runs OnExecute when the action is enabled; false when it did not run.
  bool Execute();

  // A menu item or tool button showing the action: `changed` runs after every change
  // of what it shows, until the client or the action is freed or RemoveClient.
  void AddClient(TComponent* client, std::function<void()> changed);
  void RemoveClient(TComponent* client);

  TActionEvent OnExecute, OnUpdate;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TActionList;
  void Changed();

  TActionList* list_;
  std::wstring caption_, category_, hint_;
  int imageIndex_ = -1;
  bool enabled_ = true, visible_ = true, checked_ = false, autoCheck_ = false;
  int groupIndex_ = 0;
  TShortCut shortCut_ = scNone;
  std::vector<TShortCut> secondary_;
  std::vector<std::pair<TComponent*, std::function<void()>>> clients_;
};

// Owns actions. A form runs the shortcuts of the lists it owns.
class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner);
  ~TActionList() override;
  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TAction* Actions(int index) const { return actions_.at(static_cast<size_t>(index)); }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // Updates, then executes the first visible action with that shortcut (main or
  // secondary); true when one ran.
  bool IsShortCut(TShortCut shortCut);
  void UpdateActions();

  TActionEvent OnUpdate;  // before each action's own OnUpdate

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TAction;
  std::vector<TAction*> actions_;
  TImageList* images_ = nullptr;
};

// The module's action lists whose owner is `owner`, and all of them.
std::vector<TActionList*> ActionListsOwnedBy(const TComponent* owner);
// Updates every action of the module (the application does it when idle).
void UpdateAllActions();

}  // namespace tessaroxa::framework
