/*
 * Wraps the platform combo box while keeping its list in items_ and its selection in itemIndex_,
 * so both survive the window's destruction and re-creation. SaveWindowState reads the selection
 * from the old window, and RestoreWindowState refills the new window from items_ and reselects it.
 * While no window exists, the item methods shift itemIndex_ themselves; once one exists, the
 * window tracks the selection. Every change the program makes holds a ComboProgramChange on
 * programChange_, and WndProc drops command notices while that counter is above zero, so only the
 * user's actions reach OnChange.
 */
#include "framework/std_controls_win.h"

#include <algorithm>

namespace tessaroxa::framework {

namespace {

// Marks the program's own change of a combo box for its scope: what the platform
// notifies meanwhile is not the user's.
class ComboProgramChange {
 public:
  // The depth is counted rather than flagged, so nested program changes keep the mark until the
  // outermost scope ends.
  explicit ComboProgramChange(int& depth) : depth_(depth) { ++depth_; }
  ~ComboProgramChange() { --depth_; }
  // Copying is deleted so that each increment is matched by exactly one decrement.
  ComboProgramChange(const ComboProgramChange&) = delete;
  ComboProgramChange& operator=(const ComboProgramChange&) = delete;

 private:
  int& depth_;
};

bool HasEditField(HWND box) {
  // The low two style bits hold the box kind. The mask separates CBS_SIMPLE and CBS_DROPDOWN,
  // which have an edit field, from CBS_DROPDOWNLIST, which has none.
  const LONG_PTR kind = GetWindowLongPtrW(box, GWL_STYLE) & 3;
  return kind == CBS_DROPDOWN || kind == CBS_SIMPLE;
}

}  // namespace

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  width_ = 145;
  height_ = 21;
}

void TComboBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"COMBOBOX";
  params.className = L"TxComboBox";
  params.style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  // Only DropDown gets an edit field; every other style is created as a pick-only list.
  params.style |= style_ == TComboBoxStyle::DropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
  // CBS_HASSTRINGS makes the window keep the item strings even though the program draws the rows
  // itself.
  if (ownerDraw_) params.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}

void TComboBox::ApplyBounds() {
  // The platform takes the window height of a combo box as that of its dropped list.
  if (HandleAllocated()) {
    // With height_ 21, an itemHeight_ of 16 and a dropDownCount_ of 8, the window is 21 + 128 + 2
    // = 151 pixels tall.
    SetWindowPos(Handle(), nullptr, left_, top_, width_, height_ + itemHeight_ * dropDownCount_ + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TComboBox::SaveWindowState() {
  TWinControl::SaveWindowState();
  // The selection is read before the window goes, so RestoreWindowState can reselect it in the new
  // one.
  itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::RestoreWindowState() {
  // The scope covers the refill, the selection and the text, so none of the notices they cause
  // fire OnChange.
  ComboProgramChange program(programChange_);
  HWND window = Handle();
  // Items are added in stored order, so each index in items_ matches the same index in the window.
  for (const std::wstring& item : items_)
    SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
  // Typed text that matches no item, shown with selection -1, is put back only where an edit field
  // exists.
  if (style_ == TComboBoxStyle::DropDown && itemIndex_ < 0) SetWindowTextW(window, text_.c_str());
  ApplyBounds();
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  // The style is read only by CreateParams, so a change takes effect through a new window.
  if (style == style_) return;
  style_ = style;
  RecreateWnd();
}

void TComboBox::SetOwnerDrawFixed(bool value) {
  if (value == ownerDraw_) return;
  ownerDraw_ = value;
  RecreateWnd();
}

void TComboBox::SetItemHeight(int value) {
  // Zero, negative and unchanged heights are ignored.
  if (value <= 0 || value == itemHeight_) return;
  itemHeight_ = value;
  // Without a window, the value is still used later by CN_MEASUREITEM and by ApplyBounds.
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, value);
}

int TComboBox::IndexOfItem(const std::wstring& text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // The first match wins, so among duplicates the lowest index is returned.
    if (SameText(items_[i], text)) return static_cast<int>(i);
  }
  return -1;
}

int TComboBox::AddItem(const std::wstring& text) {
  InsertItem(ItemCount(), text);
  return ItemCount() - 1;
}

void TComboBox::InsertItem(int index, const std::wstring& text) {
  // Out-of-range indexes are clamped: -5 inserts at the front, and any index above the count
  // appends.
  index = std::clamp(index, 0, ItemCount());
  items_.insert(items_.begin() + index, text);
  ComboProgramChange program(programChange_);
  if (HandleAllocated()) {
    SendMessageW(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.c_str()));
  } else if (itemIndex_ >= index) {
    ++itemIndex_;
  }
}

void TComboBox::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  ComboProgramChange program(programChange_);
  if (HandleAllocated()) {
    SendMessageW(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  } else if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    --itemIndex_;
  }
}

void TComboBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  ComboProgramChange program(programChange_);
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  // Any index outside -1 to count-1 clears the selection; for example, 5 with three items becomes
  // -1.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  ComboProgramChange program(programChange_);
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::DroppedDown() const {
  return HandleAllocated() &&
         SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool TComboBox::Focused() const {
  if (!HandleAllocated()) return false;
  const HWND box = const_cast<TComboBox*>(this)->Handle();
  const HWND focus = GetFocus();
  if (focus == nullptr) return false;
  if (focus == box) return true;
  // Focus may sit on the box's own edit field (hwndItem) or on its list rather than on the box
  // itself, so both child windows are checked.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(box, &info) && (focus == info.hwndItem || focus == info.hwndList);
}

void TComboBox::ApplyText(const std::wstring& text) {
  // The edit notice that setting the text raises is marked as the program's, so it does not fire
  // OnChange a second time.
  ComboProgramChange program(programChange_);
  TWinControl::ApplyText(text);
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::DrawItem(int index, const RECT& rect, UINT state, TCanvas& canvas) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state, canvas);
    return;
  }
  bool selected = (state & ODS_SELECTED) != 0;
  canvas.Brush().color = selected ? (kSystemColor | COLOR_HIGHLIGHT) : Color();
  canvas.Font().SetColor(selected ? (kSystemColor | COLOR_HIGHLIGHTTEXT) : Font().Color());
  canvas.FillRect(rect);
  // An index outside the list, such as -1 for an empty box, still gets its background and focus
  // rectangle drawn.
  if (index >= 0 && index < ItemCount()) {
    RECT textRect = rect;
    textRect.left += 2;
    canvas.TextRect(textRect, Item(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (state & ODS_FOCUS) canvas.DrawFocusRect(rect);
}

void TComboBox::WndProc(TMessage& message) {
  switch (message.msg) {
    case CN_COMMAND:
      // Notices raised by the program's own changes are dropped entirely, not passed on.
      if (programChange_ > 0) return;
      switch (HIWORD(message.wParam)) {
        case CBN_SELCHANGE:
          // The selection is read from the window, which has already moved it.
          itemIndex_ = ItemIndex();
          // The platform writes a picked item into the edit field only after this
          // notice: the change event reads the text the user picked.
          if (itemIndex_ >= 0 && HasEditField(Handle())) ApplyText(Item(itemIndex_));
          Change();
          return;
        case CBN_EDITCHANGE:
          Change();
          return;
      }
      // Other command notices are consumed here and do not reach TWinControl.
      return;
    case CN_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam);
      TCanvas canvas(draw->hDC);
      canvas.SetFont(Font());
      DrawItem(static_cast<int>(draw->itemID), draw->rcItem, draw->itemState, canvas);
      // TRUE tells the sender that the item was drawn.
      message.result = TRUE;
      return;
    }
    case CN_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      // Every row gets the same height, because the box is created with CBS_OWNERDRAWFIXED.
      measure->itemHeight = static_cast<UINT>(itemHeight_);
      message.result = TRUE;
      return;
    }
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework
