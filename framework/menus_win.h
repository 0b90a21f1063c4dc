// Menus: a tree of items over the platform's menu handles. An item bound to an action
// shows the action's caption, shortcut, hint, image and state and runs it when chosen.
// Owner-drawn menus hand the painting of each item to OnDrawItem (the control set's
// menu painter) with the menu's images.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/actions_win.h"
#include "framework/bitmap_win.h"
#include "framework/graphics_win.h"
#include "framework/shortcuts.h"

namespace tessaroxa::framework {

class TMenu;
class TMenuItem;
using TMenuEvent = std::function<void(TMenuItem* sender)>;
using TMenuDrawEvent =
    std::function<void(TMenuItem* sender, TCanvas& canvas, const RECT& rect, UINT state)>;
using TMenuMeasureEvent =
    std::function<void(TMenuItem* sender, TCanvas& canvas, int& width, int& height)>;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "-" makes a separator.
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& value);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut value);
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& value) { hint_ = value; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool value);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  bool IsLine() const { return caption_ == L"-"; }

  // Bound to an action, the item shows the action's caption, shortcut, hint, image and
  // state, and clicking it executes the action.
  TAction* Action() const { return action_; }
  void SetAction(TAction* action);

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  // The command number WM_COMMAND carries for this item.
  UINT Command() const { return command_; }
  // The handle of the item's submenu while its menu is built.
  HMENU SubmenuHandle() const { return popup_; }
  TMenu* Menu() const;

  // As if the user chose the item: the action runs, or AutoCheck and OnClick.
  void Click();

  TMenuEvent OnClick;
  TMenuDrawEvent OnDrawItem;
  TMenuMeasureEvent OnMeasureItem;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenu;
  void ActionChanged();
  void Changed(bool structure);
  void AppendTo(HMENU menu, bool ownerDraw);
  std::wstring DisplayText() const;

  std::wstring caption_, hint_;
  TShortCut shortCut_ = scNone;
  int imageIndex_ = -1;
  bool enabled_ = true, visible_ = true, checked_ = false, radioItem_ = false;
  bool autoCheck_ = false;
  TAction* action_ = nullptr;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item only
  UINT command_;
  HMENU popup_ = nullptr;  // the submenu handle while built
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  // The root item; its children are the menu's items.
  TMenuItem* Items() const { return items_; }
  // The menu handle, built on first use and after a change of its tree.
  HMENU Handle();
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool value);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  TMenuItem* FindItem(UINT command) const;
  // Clicks the enabled, visible item whose shortcut this is (after updating actions).
  bool IsShortCut(TShortCut shortCut);

 protected:
  friend class TMenuItem;
  virtual HMENU CreateMenuHandle() { return CreatePopupMenu(); }
  virtual void HandleRebuilt() {}
  void Notification(TComponent* component, TOperation operation) override;
  // Rebuilds on structure changes; on state changes updates the items in place.
  void ItemChanged(TMenuItem* item, bool structure);
  void DestroyMenuHandle();

 private:
  TMenuItem* items_;
  HMENU handle_ = nullptr;
  bool ownerDraw_ = false;
  TImageList* images_ = nullptr;
};

// The menu bar of a form (TCustomForm::SetMenu).
class TMainMenu : public TMenu {
 public:
  using TMenu::TMenu;
  // The window showing the bar; the form sets it.
  void SetWindow(HWND window);

 protected:
  HMENU CreateMenuHandle() override { return CreateMenu(); }
  void HandleRebuilt() override;

 private:
  HWND window_ = nullptr;
};

// Chooses a command from a menu at a screen point; 0 when none was chosen. The default
// tracks the menu with the platform; tests answer without a modal loop.
using TPopupMenuService = std::function<UINT(HMENU menu, POINT screenPoint, HWND window)>;
void SetPopupMenuService(TPopupMenuService service);

class TPopupMenu : public TMenu {
 public:
  using TMenu::TMenu;
  // Shows the menu at a screen point and runs the chosen item.
  void Popup(int x, int y);
  std::function<void(TPopupMenu* sender)> OnPopup;
};

// The menu messages of a window showing menus (a form, the application's window):
// opening a submenu updates its items, owner-drawn items are measured and painted,
// selection sets the application hint, commands click their item. True when handled.
bool HandleMenuMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace tessaroxa::framework
