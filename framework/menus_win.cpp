/*
 * Builds platform menu handles from a tree of TMenuItem objects and routes the window's menu
 * messages back to those items. Each item takes a command number when constructed and registers
 * itself in a module-wide table, and WM_COMMAND, WM_MENUSELECT, FindItem and the owner-draw
 * messages find items only through that table. TMenu::Handle builds its handle on first use, each
 * visible item appending itself and its children recursively. Item setters call Changed, which
 * climbs to the root's menu and either rebuilds the whole handle or updates that one item in
 * place. TMainMenu puts each new handle on its window; TPopupMenu tracks its handle and clicks the
 * chosen item.
 */
#include "framework/menus_win.h"

#include <algorithm>
#include <unordered_map>

#include "common/gdi_holders_win.h"
#include "framework/application_win.h"

namespace tessaroxa::framework {

namespace {

// Command numbers are handed out from this value upward and wrap back to it, so no item ever has
// command 0, which is what a cancelled popup returns.
constexpr UINT kFirstMenuCommand = 1000;
// The next candidate number, shared by every menu in the module.
UINT gNextCommand = kFirstMenuCommand;
// Empty by default, in which case Popup tracks the menu with TrackPopupMenu.
TPopupMenuService gPopupService;

// The live items by command; menu messages reach items only through it, so a stale
// command or item pointer from the platform finds nothing.
std::unordered_map<UINT, TMenuItem*>& ItemsByCommand() {
  // A function-local static, so it exists before the first item constructor registers in it,
  // whatever the order of static initialisation.
  static std::unordered_map<UINT, TMenuItem*> items;
  return items;
}

// Trace at the top of the range: 0xFFFF is taken, the counter passes 0xFFFF and resets to 1000,
// and 0xFFFF is returned if no live item holds it; a number still held is skipped and the next one
// tried.
UINT NewCommand() {
  // Commands travel in 16 bits; skip numbers still in use after wrapping.
  for (;;) {
    UINT command = gNextCommand++;
    if (gNextCommand > 0xFFFF) gNextCommand = kFirstMenuCommand;
    if (!ItemsByCommand().count(command)) return command;
  }
}

// The pointer is only compared against the table's values and never dereferenced, so a stale
// itemData yields null; the scan is linear in the number of live items.
TMenuItem* LiveItem(ULONG_PTR data) {
  auto* item = reinterpret_cast<TMenuItem*>(data);
  for (const auto& entry : ItemsByCommand()) {
    if (entry.second == item) return item;
  }
  return nullptr;
}

// Default painting for owner-drawn items without OnDrawItem: the whole rectangle is filled, a
// separator becomes a horizontal line through its middle, and any other item gets its caption
// left-aligned and its shortcut text right-aligned in the same inset rectangle.
void DrawDefaultItem(TMenuItem* item, TCanvas& canvas, const RECT& rect, UINT state) {
  bool selected = (state & ODS_SELECTED) != 0;
  canvas.Brush().color = selected ? clHighlight : clMenu;
  // The fill must be opaque; the text drawn later sets clear so the fill shows through behind the
  // glyphs.
  canvas.Brush().clear = false;
  canvas.FillRect(rect);
  if (item->IsLine()) {
    int y = (rect.top + rect.bottom) / 2;
    canvas.Pen().color = clBtnShadow;
    canvas.MoveTo(rect.left + 2, y);
    canvas.LineTo(rect.right - 2, y);
    return;
  }
  // Disabled takes precedence over selected, so a highlighted disabled item still shows gray text.
  canvas.Font().SetColor(!item->Enabled() ? clGrayText : selected ? clHighlightText : clMenuText);
  canvas.Brush().clear = true;
  RECT text = rect;
  text.left += 20;
  text.right -= 8;
  canvas.TextRect(text, item->Caption(), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (item->ShortCut() != scNone)
    canvas.TextRect(text, ShortCutToText(item->ShortCut()), DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

}  // namespace

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NewCommand()) {
  // Paired with the erase in the destructor; from here on, messages carrying this command reach
  // this item.
  ItemsByCommand()[command_] = this;
}

TMenuItem::~TMenuItem() {
  BeginDestruction();
  // Removed from the table first, so menu messages that arrive while the item is torn down no
  // longer reach it.
  ItemsByCommand().erase(command_);
  SetAction(nullptr);
  // Children are only detached, not destroyed, and parent_ is cleared directly, so no Changed call
  // is made for each child.
  for (TMenuItem* child : std::vector<TMenuItem*>(items_)) child->parent_ = nullptr;
  items_.clear();
  // The parent's Remove rebuilds its menu unless that parent is itself being destroyed.
  if (parent_) parent_->Remove(this);
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

void TMenuItem::Changed(bool structure) {
  if (TMenu* menu = Menu()) menu->ItemChanged(this, structure);
}

void TMenuItem::SetCaption(const std::wstring& value) {
  if (value == caption_) return;
  // Computed before caption_ is assigned: "Open" to "-" is structural because the new value is
  // "-", and "-" to "Open" because IsLine still sees the old caption. Either way the item's
  // platform type changes, which needs a rebuild.
  bool structure = IsLine() || value == L"-";
  caption_ = value;
  Changed(structure);
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (value == shortCut_) return;
  shortCut_ = value;
  Changed(false);
}

void TMenuItem::SetImageIndex(int value) {
  if (value == imageIndex_) return;
  imageIndex_ = value;
  Changed(false);
}

void TMenuItem::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Changed(false);
}

void TMenuItem::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  // Structural because AppendTo skips hidden items and their whole subtrees.
  Changed(true);
}

void TMenuItem::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Changed(false);
}

void TMenuItem::SetRadioItem(bool value) {
  if (value == radioItem_) return;
  radioItem_ = value;
  Changed(false);
}

void TMenuItem::SetAction(TAction* action) {
  if (action == action_) return;
  // The old action's client callback is removed before the pointer is replaced, so it no longer
  // drives this item.
  if (action_) {
    action_->RemoveClient(this);
    action_->RemoveFreeNotification(this);
  }
  action_ = action;
  if (action_) action_->AddClient(this, [this] { ActionChanged(); });
}

void TMenuItem::ActionChanged() {
  // Each setter returns early when nothing changed, so only real differences reach the menu; a
  // changed caption to or from "-" or a changed Visible can rebuild the handle more than once in
  // one pass.
  SetCaption(action_->Caption());
  SetShortCut(action_->ShortCut());
  SetHint(action_->Hint());
  SetImageIndex(action_->ImageIndex());
  SetEnabled(action_->Enabled());
  SetChecked(action_->Checked());
  SetRadioItem(action_->GroupIndex() > 0);
  SetVisible(action_->Visible());
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Clears the pointer when the bound action is removed, so later calls do not reach it.
  if (operation == TOperation::Remove && component == action_) action_ = nullptr;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // Null, the item itself, or an item that already has a parent are ignored; an item must be
  // removed from its old parent first.
  if (!item || item == this || item->parent_) return;
  // Out-of-range indexes are clamped: with 3 children, Insert(99, x) appends at 3 and Insert(-5,
  // x) inserts at the front.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return;
  items_.erase(found);
  item->parent_ = nullptr;
  // Skipped while this item is being destroyed, so tearing down a subtree does not rebuild the
  // menu for every child.
  if (!IsDestroying()) Changed(true);
}

void TMenuItem::Click() {
  if (action_) {
    // With an action bound, the action decides; enabled_, AutoCheck and OnClick are not consulted.
    action_->Execute();
    return;
  }
  if (!enabled_) return;
  // The check toggles before OnClick, so the handler sees the new state.
  if (autoCheck_) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

std::wstring TMenuItem::DisplayText() const {
  if (shortCut_ == scNone) return caption_;
  // The caption, a tab, then the shortcut text; the tab is where the platform splits a standard
  // menu item into left and right text.
  return caption_ + L"\t" + ShortCutToText(shortCut_);
}

void TMenuItem::AppendTo(HMENU menu, bool ownerDraw) {
  if (!visible_) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
  info.wID = command_;
  // The item pointer lets WM_MEASUREITEM and WM_DRAWITEM find the item again after LiveItem checks
  // it.
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  info.fState = (enabled_ ? MFS_ENABLED : MFS_DISABLED) | (checked_ ? MFS_CHECKED : 0);
  // Declared outside the branch so the buffer dwTypeData points into lives until InsertMenuItemW
  // has read it.
  std::wstring text = DisplayText();
  if (IsLine()) {
    info.fType = MFT_SEPARATOR;
  } else {
    info.fMask |= MIIM_STRING;
    info.dwTypeData = text.data();
  }
  if (radioItem_) info.fType |= MFT_RADIOCHECK;
  if (ownerDraw) info.fType |= MFT_OWNERDRAW;
  if (!items_.empty()) {
    // A new submenu on every build; its handle is what SubmenuOwner matches against
    // WM_INITMENUPOPUP.
    popup_ = CreatePopupMenu();
    for (TMenuItem* child : items_) child->AppendTo(popup_, ownerDraw);
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = popup_;
  } else {
    // Leaves get null, so a submenu handle from an earlier build never matches.
    popup_ = nullptr;
  }
  // Appended by position at the end, so items appear in tree order.
  InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
}

// ---- TMenu ----

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
  // Only the root gets menu_, which is how Menu() ends its climb.
  items_->menu_ = this;
}

TMenu::~TMenu() {
  // Marks the menu as being destroyed, so ItemChanged ignores changes during teardown.
  BeginDestruction();
  DestroyMenuHandle();
}

HMENU TMenu::Handle() {
  if (handle_) return handle_;
  handle_ = CreateMenuHandle();
  for (TMenuItem* item : items_->items_) item->AppendTo(handle_, ownerDraw_);
  // Giving the root the top-level handle lets WM_INITMENUPOPUP for a popup menu itself find the
  // root and update its direct children.
  items_->popup_ = handle_;
  return handle_;
}

void TMenu::DestroyMenuHandle() {
  if (handle_) DestroyMenu(handle_);
  handle_ = nullptr;
}

void TMenu::SetOwnerDraw(bool value) {
  if (value == ownerDraw_) return;
  ownerDraw_ = value;
  // Every item's type changes, so the whole handle is rebuilt.
  ItemChanged(items_, true);
}

void TMenu::SetImages(TImageList* images) {
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  // Registers for notification so Notification clears images_ when the image list goes away.
  if (images_) images_->FreeNotification(this);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::Remove && component == images_) images_ = nullptr;
}

void TMenu::ItemChanged(TMenuItem* item, bool structure) {
  // Without a handle nothing is needed, since the next Handle call builds from the current tree.
  if (!handle_ || IsDestroying()) return;
  if (structure) {
    // The window keeps showing the old menu until the new one is set on it.
    HMENU old = handle_;
    handle_ = nullptr;
    Handle();
    HandleRebuilt();
    // Destroyed only after HandleRebuilt has put the new handle in place; DestroyMenu also
    // destroys the old submenus.
    DestroyMenu(old);
    return;
  }
  std::wstring text = item->DisplayText();
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_FTYPE;
  info.fState =
      (item->enabled_ ? MFS_ENABLED : MFS_DISABLED) | (item->checked_ ? MFS_CHECKED : 0);
  info.fType = (item->IsLine() ? MFT_SEPARATOR : 0) | (item->radioItem_ ? MFT_RADIOCHECK : 0) |
               (ownerDraw_ ? MFT_OWNERDRAW : 0);
  if (!item->IsLine()) {
    info.fMask |= MIIM_STRING;
    info.dwTypeData = text.data();
  }
  // Looked up by command rather than by position, which also reaches items inside submenus.
  SetMenuItemInfoW(handle_, item->command_, FALSE, &info);
  // Lets a menu bar repaint after an in-place change.
  HandleRebuilt();
}

TMenuItem* TMenu::FindItem(UINT command) const {
  auto found = ItemsByCommand().find(command);
  // Restricted to items whose root is this menu; command 0 is never registered, so a cancelled
  // popup finds nothing.
  if (found == ItemsByCommand().end() || found->second->Menu() != this) return nullptr;
  return found->second;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  if (shortCut == scNone) return false;
  // Depth-first in menu order: children are pushed in reverse so the first child is popped first;
  // a hidden item skips its whole subtree, and the root itself is never a match.
  std::vector<TMenuItem*> pending{items_};
  while (!pending.empty()) {
    TMenuItem* item = pending.back();
    pending.pop_back();
    if (!item->visible_) continue;
    // The action is updated before enabled_ is tested; the first matching item is clicked and the
    // search stops.
    if (item->action_) item->action_->Update();
    if (item != items_ && item->shortCut_ == shortCut && item->enabled_) {
      item->Click();
      return true;
    }
    pending.insert(pending.end(), item->items_.rbegin(), item->items_.rend());
  }
  return false;
}

void TMainMenu::SetWindow(HWND window) {
  window_ = window;
  // Puts the current handle on the window at once; with a null window nothing more happens.
  HandleRebuilt();
}

void TMainMenu::HandleRebuilt() {
  if (!window_) return;
  ::SetMenu(window_, Handle());
  DrawMenuBar(window_);
}

// ---- TPopupMenu ----

void SetPopupMenuService(TPopupMenuService service) { gPopupService = std::move(service); }

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before the handle is built, so it can still change the items shown.
  if (OnPopup) OnPopup(this);
  for (int i = 0; i < Items()->Count(); ++i) {
    // Only top-level items are updated here; items in submenus are updated by WM_INITMENUPOPUP
    // when each submenu opens.
    if (TAction* action = Items()->Items(i)->Action()) action->Update();
  }
  HWND window = Application().Handle();
  HMENU menu = Handle();
  POINT at{x, y};
  UINT command = 0;
  if (gPopupService) {
    command = gPopupService(menu, at, window);
  } else {
    // The window must be in front for the menu to close when the user clicks elsewhere.
    SetForegroundWindow(window);
    // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND, and gives 0 when the
    // menu is dismissed.
    command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0,
                                               window, nullptr));
    PostMessageW(window, WM_NULL, 0, 0);
  }
  if (TMenuItem* item = FindItem(command)) item->Click();
}

// ---- Menu messages ----

namespace {

TMenuItem* SubmenuOwner(HMENU submenu) {
  for (const auto& entry : ItemsByCommand()) {
    // A null handle never matches; items whose tree has no menu are skipped.
    if (submenu && entry.second->SubmenuHandle() == submenu && entry.second->Menu())
      return entry.second;
  }
  return nullptr;
}

}  // namespace

bool HandleMenuMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      // Only menu commands pass: control notifications carry a window in lParam and accelerators a
      // nonzero high word.
      if (lParam != 0 || HIWORD(wParam) != 0) return false;
      auto found = ItemsByCommand().find(LOWORD(wParam));
      if (found == ItemsByCommand().end()) return false;
      found->second->Click();
      result = 0;
      return true;
    }
    case WM_INITMENUPOPUP: {
      TMenuItem* owner = SubmenuOwner(reinterpret_cast<HMENU>(wParam));
      if (!owner) return false;
      for (int i = 0; i < owner->Count(); ++i) {
        if (TAction* action = owner->Items(i)->Action()) action->Update();
      }
      result = 0;
      return true;
    }
    case WM_MENUSELECT: {
      // A high word of 0xFFFF with a null lParam means the menu closed, so the hint is cleared;
      // false is returned in every case so default handling continues.
      if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
        Application().SetHint(L"");
        return false;
      }
      auto found = ItemsByCommand().find(LOWORD(wParam));
      Application().SetHint(
          found != ItemsByCommand().end() && !(HIWORD(wParam) & MF_POPUP) ? found->second->Hint()
                                                                          : L"");
      return false;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // wParam 0 marks a message sent for a menu rather than for a control.
      if (wParam != 0 || measure->CtlType != ODT_MENU) return false;
      TMenuItem* item = LiveItem(measure->itemData);
      if (!item) return false;
      const tessaroxa::WindowDC dc;
      {
        TCanvas canvas(dc.get());
        // Default height is the system menu height; a separator gets 8. Width is the text extent
        // of the caption, some spaces and the shortcut, with the hotkey marker stripped, plus a
        // margin.
        int width = 0, height = GetSystemMetrics(SM_CYMENU);
        if (item->IsLine()) {
          height = 8;
        } else {
          std::wstring text = item->Caption();
          if (item->ShortCut() != scNone) text += L"     " + ShortCutToText(item->ShortCut());
          width = canvas.TextExtent(StripHotkey(text)).cx + 28;
        }
        if (item->OnMeasureItem) item->OnMeasureItem(item, canvas, width, height);
        // The OnMeasureItem handler may change both values; negatives are clamped, so a width set
        // to -5 becomes 0.
        measure->itemWidth = static_cast<UINT>(std::max(width, 0));
        measure->itemHeight = static_cast<UINT>(std::max(height, 0));
      }
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (wParam != 0 || draw->CtlType != ODT_MENU) return false;
      TMenuItem* item = LiveItem(draw->itemData);
      if (!item) return false;
      TCanvas canvas(draw->hDC);
      if (item->OnDrawItem) {
        // A handler replaces the default painting entirely.
        item->OnDrawItem(item, canvas, draw->rcItem, draw->itemState);
      } else {
        DrawDefaultItem(item, canvas, draw->rcItem, draw->itemState);
      }
      result = TRUE;
      return true;
    }
  }
  return false;
}

}  // namespace tessaroxa::framework
