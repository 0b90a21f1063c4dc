// The five popup menus of the main window, built from the command table: on seals, on
// the page, on library folders, on library items, and on the notification icon.
#include "designer/main_form_win.h"

#include "designer/main_frame_bars_win.h"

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

void TfrmMain::CreatePopupMenus() {
  const auto specs = PopupMenus();
  for (size_t n = 0; n < specs.size(); ++n) {
    auto* popup = new framework::TPopupMenu(this);
    AddCommandItems(popup, popup->Items(), specs[n].items);
    bars_->popups[n] = popup;
  }
}

framework::TPopupMenu* TfrmMain::PopupMenu(std::string_view name) const {
  const auto specs = PopupMenus();
  for (size_t n = 0; n < specs.size(); ++n)
    if (specs[n].name == name) return bars_->popups[n];
  return nullptr;
}

}  // namespace tessaroxa::designer
