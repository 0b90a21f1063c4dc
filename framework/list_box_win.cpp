/*
 * Keeps a list box's items, and its selection while no window exists, in fields, and mirrors every
 * change to the platform list box once a handle is allocated. SaveWindowState records the
 * selection before a handle goes away, and RestoreWindowState refills a new handle from items_.
 * Rows are owner-drawn at a fixed height: CN_MEASUREITEM answers with itemHeight_, and CN_DRAWITEM
 * wraps the item's DC in a canvas and calls DrawItem.
 */
#include "framework/list_box_win.h"

#include <algorithm>

namespace tessaroxa::framework {

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  width_ = 120;
  height_ = 97;
}

void TCustomListBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"LISTBOX";
  params.className = L"TxListBox";
  params.style |=
      WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
}

void TCustomListBox::SaveWindowState() {
  TWinControl::SaveWindowState();
  // The handle still exists here, so ItemIndex reads the user's current selection.
  itemIndex_ = ItemIndex();
}

void TCustomListBox::RestoreWindowState() {
  HWND window = Handle();
  // The height is set before the strings are added, and the selection after, once its index exists
  // in the list.
  SendMessageW(window, LB_SETITEMHEIGHT, 0, itemHeight_);
  for (const std::wstring& item : items_)
    SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // An itemIndex_ of -1 clears the selection.
  SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TCustomListBox::SetItemHeight(int value) {
  // Zero or less is ignored, so itemHeight_ stays positive and ItemAtPos never divides by zero.
  if (value <= 0 || value == itemHeight_) return;
  itemHeight_ = value;
  if (HandleAllocated()) {
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, value);
    Invalidate();
  }
}

int TCustomListBox::AddItem(const std::wstring& text) {
  items_.push_back(text);
  if (HandleAllocated())
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return ItemCount() - 1;
}

void TCustomListBox::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  if (HandleAllocated()) {
    // With a window, the list box moves its own selection, and ItemIndex then reads it from there.
    SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  } else if (itemIndex_ == index) {
    itemIndex_ = -1;
  } else if (itemIndex_ > index) {
    // Without a window, the cached selection follows its item: with 3 selected, deleting 1 gives
    // 2; deleting the selected item leaves no selection.
    --itemIndex_;
  }
}

void TCustomListBox::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  if (HandleAllocated()) SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

int TCustomListBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  // LB_GETCURSEL answers -1 (LB_ERR) when nothing is selected.
  return static_cast<int>(
      SendMessageW(const_cast<TCustomListBox*>(this)->Handle(), LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int index) {
  // Any index out of range becomes -1, meaning no selection.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TCustomListBox::TopIndex() const {
  if (!HandleAllocated()) return 0;
  return static_cast<int>(
      SendMessageW(const_cast<TCustomListBox*>(this)->Handle(), LB_GETTOPINDEX, 0, 0));
}

RECT TCustomListBox::ItemRect(int index) const {
  RECT rect{};
  if (index < 0 || index >= ItemCount()) return rect;
  const int row = index - TopIndex();
  const int width = ClientWidth();
  // Rows above the first visible one get negative coordinates: with height 16 and top row 2, index
  // 5 gives row 3, spanning y 48 to 64.
  return RECT{0, row * itemHeight_, width, (row + 1) * itemHeight_};
}

int TCustomListBox::ItemAtPos(POINT point) const {
  if (point.y < 0 || point.x < 0 || point.x >= ClientWidth()) return -1;
  // With height 16 and top row 2, y 40 lands in item 4; an x outside the client width gives -1
  // before this point.
  const int index = TopIndex() + point.y / itemHeight_;
  return index < ItemCount() ? index : -1;
}

void TCustomListBox::DrawItem(int index, const RECT& rect, UINT state, TCanvas& canvas) {
  // A handler replaces the default painting entirely, the focus rectangle included.
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state, canvas);
    return;
  }
  const bool selected = (state & ODS_SELECTED) != 0;
  // kSystemColor ORed with a COLOR_ index names a system colour rather than a fixed one.
  canvas.Brush().color = selected ? (kSystemColor | COLOR_HIGHLIGHT) : Color();
  canvas.Font().SetColor(selected ? (kSystemColor | COLOR_HIGHLIGHTTEXT) : Font().Color());
  canvas.FillRect(rect);
  // An empty list box still sends a draw with itemID -1 to show the focus; only the fill and the
  // focus rectangle are drawn then.
  if (index >= 0 && index < ItemCount()) {
    RECT textRect = rect;
    textRect.left += 2;
    // DT_NOPREFIX shows an '&' in item text as written.
    canvas.TextRect(textRect, Item(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (state & ODS_FOCUS) canvas.DrawFocusRect(rect);
}

void TCustomListBox::WndProc(TMessage& message) {
  switch (message.msg) {
    case CN_COMMAND:
      // LBN_SELCHANGE comes from the user's choice and not from LB_SETCURSEL, which is why
      // SetItemIndex fires no OnClick; itemIndex_ is refreshed before Click so handlers see the
      // new row.
      if (HIWORD(message.wParam) == LBN_SELCHANGE) {
        itemIndex_ = ItemIndex();
        Click();
      }
      return;
    case CN_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam);
      TCanvas canvas(draw->hDC);
      canvas.SetFont(Font());
      DrawItem(static_cast<int>(draw->itemID), draw->rcItem, draw->itemState, canvas);
      // TRUE reports the item as drawn.
      message.result = TRUE;
      return;
    }
    case CN_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      measure->itemHeight = static_cast<UINT>(itemHeight_);
      message.result = TRUE;
      return;
    }
  }
  TWinControl::WndProc(message);
}

}  // namespace tessaroxa::framework
