// The five popup menus of the main window, built from the command table: on seals, on
// the page, on library folders, on library items, and on the notification icon.
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

void TfrmMain::AddCommandItems(framework::TMenu* owner, framework::TMenuItem* parent,
                               std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    auto* item = new framework::TMenuItem(owner);
    if (name == kSeparator)
      item->SetCaption(L"-");
    else
      item->SetAction(ActionByName(name));
    parent->Add(item);
  }
}

void TfrmMain::CreatePopups() {
  for (const PopupSpec& spec : PopupMenus()) {
    auto* popup = new framework::TPopupMenu(this);
    AddCommandItems(popup, popup->Items(), spec.items);
    popups_[spec.name] = popup;
  }
}

framework::TPopupMenu* TfrmMain::PopupMenu(std::string_view name) const {
  auto found = popups_.find(name);
  return found == popups_.end() ? nullptr : found->second;
}

}  // namespace tessaroxa::designer
