/*
 * Wraps the platform's edit, combo box and button windows, and draws a label and a panel itself.
 * Each windowed control keeps its properties in fields while it has no window. Setters write the
 * field and, when a window exists, send the matching message; getters ask the window when there is
 * one. SaveWindowState copies window state back into the fields, and RestoreWindowState pushes it
 * into a new window. Properties that only a window style can express call RecreateWnd.
 * Notifications arrive as CN_COMMAND, CN_DRAWITEM and CN_MEASUREITEM messages, handled in each
 * WndProc.
 */
#include "framework/std_controls_win.h"

#include <algorithm>

namespace framework {

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  width_ = 121;
  height_ = 21;
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"EDIT";
  params.className = L"TxEdit";
  // ES_AUTOHSCROLL lets a single line scroll sideways past the edge instead of refusing
  // characters; TMemo clears it again when it wraps words.
  params.style |= ES_AUTOHSCROLL | ES_LEFT;
  if (readOnly_) params.style |= ES_READONLY;
  if (passwordChar_) params.style |= ES_PASSWORD;
  params.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  // The text given at creation is no change.
  ++settingText_;
  TWinControl::CreateWnd();
  --settingText_;
}

void TCustomEdit::RestoreWindowState() {
  HWND window = Handle();
  // A zero length sends nothing here, which leaves the new window at the platform's default limit.
  if (maxLength_) SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  if (passwordChar_) SendMessageW(window, EM_SETPASSWORDCHAR, passwordChar_, 0);
  // The modified flag saved from the old window carries over to the new one.
  SendMessageW(window, EM_SETMODIFY, modified_, 0);
}

void TCustomEdit::SaveWindowState() {
  TWinControl::SaveWindowState();
  modified_ = SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::ApplyText(const std::wstring& text) {
  // Text set by code raises EN_CHANGE just as typing does; the counter keeps that from reaching
  // OnChange.
  ++settingText_;
  TWinControl::ApplyText(text);
  --settingText_;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& message) {
  // EN_CHANGE reaches the control as a reflected CN_COMMAND; other messages go on to the base
  // class.
  if (message.msg == CN_COMMAND && HIWORD(message.wParam) == EN_CHANGE) {
    if (settingText_ == 0) Change();
    return;
  }
  TWinControl::WndProc(message);
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == readOnly_) return;
  readOnly_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetMaxLength(int value) {
  // Negative lengths become 0, and sending 0 resets the window to the platform's default limit.
  maxLength_ = std::max(value, 0);
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetPasswordChar(wchar_t value) {
  if (value == passwordChar_) return;
  passwordChar_ = value;
  if (HandleAllocated()) {
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, value, 0);
    // The repaint makes text already shown take the new mask character.
    Invalidate();
  }
}

bool TCustomEdit::Modified() const {
  // Without a window the stored flag is the answer; with one, the platform's own flag, which
  // typing sets, is.
  if (!HandleAllocated()) return modified_;
  return SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value) {
  modified_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMODIFY, value, 0);
}

int TCustomEdit::SelStart() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // EM_GETSEL gives start and end offsets; the length is their difference, 0 when only a caret is
  // placed.
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSel(int start, int length) {
  // A negative length passes -1 as the end; SetSel(0, -1) selects all the text.
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
               length < 0 ? static_cast<LPARAM>(-1) : static_cast<LPARAM>(start + length));
}

void TCustomEdit::SetSelText(const std::wstring& text) {
  // The replacement's own EN_CHANGE is suppressed and the texts are compared instead, so OnChange
  // fires once and only when the text really changed.
  std::wstring before = Text();
  ++settingText_;
  // TRUE makes the replacement undoable.
  SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  --settingText_;
  if (Text() != before) Change();
}

// ---- TMemo ----

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  width_ = 185;
  height_ = 89;
}

void TMemo::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.className = L"TxMemo";
  // ES_AUTOVSCROLL scrolls to the caret's line as the text grows past the bottom.
  params.style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (wantReturns_) params.style |= ES_WANTRETURN;
  // Without ES_AUTOHSCROLL a multiline edit wraps lines at the client edge, so the style inherited
  // from TCustomEdit is removed when wrapping.
  if (!wordWrap_) params.style |= ES_AUTOHSCROLL;
  else params.style &= ~ES_AUTOHSCROLL;
  if (scrollBars_ == TScrollStyle::Vertical || scrollBars_ == TScrollStyle::Both) params.style |= WS_VSCROLL;
  if (scrollBars_ == TScrollStyle::Horizontal || scrollBars_ == TScrollStyle::Both) params.style |= WS_HSCROLL;
}

void TMemo::WndProc(TMessage& message) {
  if (message.msg == WM_GETDLGCODE) {
    // The edit answers first; then Tab and Enter are withheld unless wanted, leaving them to the
    // dialog for focus moves and the default button.
    TCustomEdit::WndProc(message);
    if (!wantTabs_) message.result &= ~DLGC_WANTTAB;
    if (!wantReturns_) message.result &= ~DLGC_WANTALLKEYS;
    return;
  }
  TCustomEdit::WndProc(message);
}

TStringList TMemo::Lines() const {
  TStringList lines;
  // The result is a copy split from the current text, so changing it leaves the memo unchanged.
  lines.SetText(Text());
  return lines;
}

void TMemo::SetLines(const TStringList& lines) {
  std::wstring text = lines.Text();
  if (text.size() >= 2) text.resize(text.size() - 2);  // no line break after the last line
  SetText(text);
}

void TMemo::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Wrapping is chosen by a creation style, so the window is rebuilt; the same holds for scroll
  // bars below.
  RecreateWnd();
}

void TMemo::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  RecreateWnd();
}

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
  // DropDown gives an editable field; any other style gives a list-only field.
  params.style |= style_ == TComboBoxStyle::DropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
  // CBS_HASSTRINGS keeps item text in the window, so owner-drawn items still hold strings the
  // platform can search.
  if (ownerDraw_) params.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}

void TComboBox::ApplyBounds() {
  // The platform takes the window height of a combo box as that of its dropped list.
  if (HandleAllocated()) {
    // Example: a height of 21, items 16 high and 8 of them dropped make a window 21 + 128 + 2 =
    // 151 pixels tall.
    SetWindowPos(Handle(), nullptr, left_, top_, width_, height_ + itemHeight_ * dropDownCount_ + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TComboBox::SaveWindowState() {
  TWinControl::SaveWindowState();
  // CB_GETCURSEL answers -1 when nothing is selected, which itemIndex_ keeps as no selection.
  itemIndex_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::RestoreWindowState() {
  HWND window = Handle();
  // The new window starts empty, so every stored item is added in order before the selection is
  // set.
  for (const std::wstring& item : items_) SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
  // An editable field with no selected item shows the typed text instead.
  if (style_ == TComboBoxStyle::DropDown && itemIndex_ < 0) SetWindowTextW(window, text_.c_str());
  ApplyBounds();
}

void TComboBox::SetStyle(TComboBoxStyle style) {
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
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, value);
}

int TComboBox::IndexOfItem(const std::wstring& text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (SameText(items_[i], text)) return static_cast<int>(i);
  }
  return -1;
}

int TComboBox::AddItem(const std::wstring& text) {
  InsertItem(ItemCount(), text);
  // InsertItem clamps its index to the end, so the new item is always last.
  return ItemCount() - 1;
}

void TComboBox::InsertItem(int index, const std::wstring& text) {
  // Out-of-range indexes are clamped: -5 inserts first, and 100 in a list of 3 appends.
  index = std::clamp(index, 0, ItemCount());
  items_.insert(items_.begin() + index, text);
  if (HandleAllocated()) {
    SendMessageW(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  } else if (itemIndex_ >= index) {
    ++itemIndex_;
  }
}

void TComboBox::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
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
  if (HandleAllocated()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  // Any index outside -1 .. count-1 becomes -1, no selection.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::DroppedDown() const {
  return HandleAllocated() &&
         SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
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
  // Selected items use the system highlight colours, the others the control's own colour and font
  // colour.
  canvas.Brush().color = selected ? (kSystemColor | COLOR_HIGHLIGHT) : Color();
  canvas.Font().SetColor(selected ? (kSystemColor | COLOR_HIGHLIGHTTEXT) : Font().Color());
  canvas.FillRect(rect);
  // The platform passes -1 for an empty list; then only the background and focus are drawn.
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
      switch (HIWORD(message.wParam)) {
        case CBN_SELCHANGE:
          // itemIndex_ is refreshed so the field matches the window before handlers run.
          itemIndex_ = ItemIndex();
          Change();
          return;
        case CBN_EDITCHANGE:
          Change();
          return;
      }
      // Other command notifications are consumed without reaching the base class.
      return;
    case CN_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam);
      // The canvas draws on the platform's item DC with the control's font, and TRUE tells the
      // platform the item was drawn.
      TCanvas canvas(draw->hDC);
      canvas.SetFont(Font());
      DrawItem(static_cast<int>(draw->itemID), draw->rcItem, draw->itemState, canvas);
      message.result = TRUE;
      return;
    }
    case CN_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      // Every item gets the same height, as CBS_OWNERDRAWFIXED expects.
      measure->itemHeight = static_cast<UINT>(itemHeight_);
      message.result = TRUE;
      return;
    }
  }
  TWinControl::WndProc(message);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetParentColor(true);
  width_ = 97;
  height_ = 17;
}

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"BUTTON";
  params.className = L"TxCheckBox";
  // BS_AUTOCHECKBOX makes the platform toggle the check on each click; the handler below only
  // reads the result.
  params.style |= BS_AUTOCHECKBOX;
}

bool TCheckBox::Checked() const {
  if (!HandleAllocated()) return checked_;
  return SendMessageW(const_cast<TCheckBox*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool value) {
  checked_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SaveWindowState() {
  TWinControl::SaveWindowState();
  checked_ = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::RestoreWindowState() { SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

void TCheckBox::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND) {
    if (HIWORD(message.wParam) == BN_CLICKED) {
      // The platform has already toggled the box; the new state is copied before Click so handlers
      // find it in the field too.
      checked_ = Checked();
      Click();
    }
    // Other button notifications are consumed.
    return;
  }
  TWinControl::WndProc(message);
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  width_ = 75;
  height_ = 25;
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = L"BUTTON";
  params.className = L"TxButton";
  params.style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  // BM_SETSTYLE with TRUE redraws the button with or without the default frame.
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // The modal result goes to the top-level form before the base Click runs; a button with no
  // top-level form only gets the base Click.
  if (TWinControl* form = TopLevel()) form->Perform(CM_MODALRESULT, static_cast<WPARAM>(modalResult_), 0);
  TWinControl::Click();
}

LRESULT TButton::DialogKey(WORD key, TShiftState shift) {
  // Enter belongs to the default button and Escape to the cancel button. Shift, Ctrl or Alt held,
  // or a button that cannot take focus, leaves the key to others. Returning 1 marks the key
  // handled.
  bool mine = (key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_);
  if (mine && !(shift & (ssShift | ssCtrl | ssAlt)) && CanFocus()) {
    Click();
    return 1;
  }
  return 0;
}

void TButton::WndProc(TMessage& message) {
  if (message.msg == CN_COMMAND) {
    if (HIWORD(message.wParam) == BN_CLICKED) Click();
    return;
  }
  TWinControl::WndProc(message);
}

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  width_ = 65;
  height_ = 17;
  SetAutoSize(true);
}

// Word wrap and single line exclude each other; tabs are expanded in both cases.
UINT TLabel::TextFlags() const { return alignment_ | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS; }

void TLabel::SetAlignment(UINT value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

bool TLabel::CanAutoSize(int& width, int& height) {
  HDC screen = GetDC(nullptr);
  {
    TCanvas canvas(screen);
    canvas.SetFont(Font());
    std::wstring text = Text();
    // With word wrap the current width, at least 1, bounds the measuring rectangle and only the
    // height is computed; otherwise the text's own width is taken.
    RECT rect{0, 0, wordWrap_ ? std::max(width, 1) : 0, 0};
    // Empty text is measured as "Wg" so the height is still one line of the font; its width is set
    // to 0 below.
    canvas.TextRect(rect, text.empty() ? L"Wg" : text, TextFlags() | DT_CALCRECT);
    if (!wordWrap_) width = text.empty() ? 0 : rect.right;
    height = rect.bottom;
  }
  ReleaseDC(nullptr, screen);
  return true;
}

void TLabel::Paint(TCanvas& canvas) {
  RECT rect = ClientRect();
  // A transparent label leaves whatever the parent painted beneath it.
  if (!transparent_) {
    canvas.Brush().color = Color();
    canvas.FillRect(rect);
  }
  // The clear brush keeps the text from painting a background box behind each line.
  canvas.Brush().clear = true;
  // A disabled label's text is drawn in the system grey.
  canvas.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  canvas.TextRect(rect, Text(), TextFlags());
}

// ---- TPanel ----

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  width_ = 185;
  height_ = 41;
}

void TPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.className = L"TxPanel";
}

void TPanel::SetBevelOuter(TBevelCut value) {
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  Invalidate();
}

void TPanel::Paint() {
  RECT rect = ClientRect();
  TCanvas& canvas = Canvas();
  canvas.Brush().color = Color();
  canvas.FillRect(rect);
  if (bevelOuter_ != TBevelCut::None) {
    // The bevel is drawn after the fill so the fill does not cover it.
    DrawEdge(canvas.Handle(), &rect, bevelOuter_ == TBevelCut::Raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
  }
  std::wstring text = Text();
  if (!text.empty()) {
    canvas.Brush().clear = true;
    canvas.TextRect(rect, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The brush is made solid again so later fills on this canvas paint.
    canvas.Brush().clear = false;
  }
}

bool TPanel::CanAutoSize(int& width, int& height) {
  // Returns false without children; with only hidden children the proposal is 0 by 0.
  if (ControlCount() == 0) return false;
  int right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    // The extent runs from the client origin to the farthest child edge, so a child at (10, 10)
    // sized 50 by 20 asks for 60 by 30.
    right = std::max(right, child->Left() + child->Width());
    bottom = std::max(bottom, child->Top() + child->Height());
  }
  width = right;
  height = bottom;
  return true;
}

}  // namespace framework
