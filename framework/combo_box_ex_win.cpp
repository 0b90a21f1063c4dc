/*
 * TComboBoxEx wraps the extended combo box of the common controls, whose class needs
 * ICC_USEREX_CLASSES registered before its window is made. Rows live in items_ as text and image
 * index, and each goes into the window when added or when RestoreWindowState fills a new window,
 * together with the image list and the selection SaveWindowState kept. The image list is watched
 * through FreeNotification, so its freeing detaches it from the control.
 */
#include "framework/comctl_controls_win.h"

#include <commctrl.h>

namespace tessaroxa::framework {

namespace {

void InitComboBoxExClass() {
  // The static is set once, on the first CreateParams, so the class is registered only one time.
  static bool done = [] {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_USEREX_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)done;
}

}  // namespace

TComboBoxEx::TComboBoxEx(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  width_ = 145;
  height_ = 120;
}

void TComboBoxEx::CreateParams(TCreateParams& params) {
  InitComboBoxExClass();
  TWinControl::CreateParams(params);
  params.baseClass = WC_COMBOBOXEXW;
  params.className = L"TxComboBoxEx";
  params.style |= CBS_SIMPLE | WS_VSCROLL;
}

void TComboBoxEx::InsertInWindow(int index) {
  // The row goes to the same index in the window as in items_, with one image for both its normal
  // and selected look.
  const Row& item = items_[static_cast<size_t>(index)];
  COMBOBOXEXITEMW row{};
  row.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  row.iItem = index;
  row.pszText = const_cast<wchar_t*>(item.text.c_str());
  row.iImage = item.image;
  row.iSelectedImage = item.image;
  SendMessageW(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
}

void TComboBoxEx::SaveWindowState() {
  TWinControl::SaveWindowState();
  // Read from the window before it goes, for RestoreWindowState.
  itemIndex_ = ItemIndex();
}

void TComboBoxEx::RestoreWindowState() {
  if (images_)
    SendMessageW(Handle(), CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_->Handle()));
  for (int i = 0; i < ItemCount(); ++i) InsertInWindow(i);
  // An itemIndex_ of -1 leaves nothing selected.
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

int TComboBoxEx::AddItem(const std::wstring& text, int imageIndex) {
  items_.push_back(Row{text, imageIndex});
  if (HandleAllocated()) InsertInWindow(ItemCount() - 1);
  return ItemCount() - 1;
}

void TComboBoxEx::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBoxEx::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(
      SendMessageW(const_cast<TComboBoxEx*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBoxEx::SetItemIndex(int index) {
  // Out-of-range indexes clear the selection: with 3 rows, 5 becomes -1; the index is kept even
  // while there is no window.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TComboBoxEx::ItemHeight() const {
  // Without a window, or when the control reports no height, 16 is assumed.
  if (!HandleAllocated()) return 16;
  // Row 0: the list's rows, not the edit field (-1).
  const LRESULT height =
      SendMessageW(const_cast<TComboBoxEx*>(this)->Handle(), CB_GETITEMHEIGHT, 0, 0);
  return height > 0 ? static_cast<int>(height) : 16;
}

void TComboBoxEx::SetImages(TImageList* images) {
  // Notifications move with the list, so only the list in use can reach Notification.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
  if (HandleAllocated()) {
    SendMessageW(Handle(), CBEM_SETIMAGELIST, 0,
                 images ? reinterpret_cast<LPARAM>(images->Handle()) : 0);
  }
}

void TComboBoxEx::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // A freed list is detached at once, so the window holds no handle of it.
  if (operation == TOperation::Remove && component == images_) SetImages(nullptr);
}

void TComboBoxEx::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND && HIWORD(message.wParam) == CBN_SELCHANGE) {
    // itemIndex_ is updated before OnChange, so the handler and a later window rebuild see the new
    // selection.
    itemIndex_ = ItemIndex();
    if (OnChange) OnChange(this);
    message.result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework
