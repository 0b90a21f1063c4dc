/*
 * Implements the single-line edit and the multi-line memo over the platform's EDIT window class.
 * Read-only, maximum length, password character and the modified flag live in fields and are sent
 * to the window whenever a handle exists. RestoreWindowState pushes the limit, password character
 * and modified flag to a window, and SaveWindowState reads the modified flag back into its field.
 * The settingText_ counter keeps OnChange quiet while the framework sets the text itself, so
 * Change fires for user edits and for replacements made through SetSelText. The memo adds
 * multi-line, scroll-bar and wrap styles, and filters the dialog code so Tab and Enter can be left
 * to the dialog.
 */
#include "framework/std_controls_win.h"

#include <algorithm>

namespace tessaroxa::framework {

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
  params.style |= ES_AUTOHSCROLL | ES_LEFT;
  if (readOnly_) params.style |= ES_READONLY;
  if (passwordChar_) params.style |= ES_PASSWORD;
  params.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  // The text given at creation is no change.
  ++settingText_;
  // The counter is a count and not a flag, so any nested ApplyText during creation still leaves it
  // above zero until this outer decrement.
  TWinControl::CreateWnd();
  --settingText_;
}

void TCustomEdit::RestoreWindowState() {
  HWND window = Handle();
  // A zero limit is not sent, so a window made without a limit keeps the control's own default.
  if (maxLength_) SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  if (passwordChar_) SendMessageW(window, EM_SETPASSWORDCHAR, passwordChar_, 0);
  // Sent even when false, so a fresh window does not report the creation text as a user
  // modification.
  SendMessageW(window, EM_SETMODIFY, modified_, 0);
}

void TCustomEdit::SaveWindowState() {
  TWinControl::SaveWindowState();
  // Read before the window goes, so Modified() can still answer from modified_ while there is no
  // handle.
  modified_ = SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::ApplyText(const std::wstring& text) {
  ++settingText_;
  TWinControl::ApplyText(text);
  --settingText_;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& message) {
  // EN_CHANGE comes back to the edit as CN_COMMAND and is consumed here even while settingText_ is
  // raised, so it never reaches TWinControl.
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
  // Negative values are stored as 0, for example SetMaxLength(-5) stores and sends 0.
  maxLength_ = std::max(value, 0);
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetPasswordChar(wchar_t value) {
  if (value == passwordChar_) return;
  passwordChar_ = value;
  if (HandleAllocated()) {
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, value, 0);
    // Repaints so text already in the box is drawn with the new mask character.
    Invalidate();
  }
}

bool TCustomEdit::Modified() const {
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
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL,
               reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
  SendMessageW(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL,
               reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Length is end minus start, for example a selection from 3 to 7 gives 4; with no handle both
  // getters give 0.
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSel(int start, int length) {
  // A negative length sends -1 as the end, so SetSel(0, -1) selects the whole text.
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
               length < 0 ? static_cast<LPARAM>(-1) : static_cast<LPARAM>(start + length));
}

// The text is compared before and after, so Change fires once, and only when the replacement
// altered something; replacing "ab" with "ab" fires nothing.
void TCustomEdit::SetSelText(const std::wstring& text) {
  std::wstring before = Text();
  ++settingText_;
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
  params.style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (wantReturns_) params.style |= ES_WANTRETURN;
  // Wrapping removes the ES_AUTOHSCROLL that TCustomEdit::CreateParams added, so long lines break
  // at the right edge.
  if (!wordWrap_)
    params.style |= ES_AUTOHSCROLL;
  else
    params.style &= ~ES_AUTOHSCROLL;
  if (scrollBars_ == TScrollStyle::Vertical || scrollBars_ == TScrollStyle::Both)
    params.style |= WS_VSCROLL;
  if (scrollBars_ == TScrollStyle::Horizontal || scrollBars_ == TScrollStyle::Both)
    params.style |= WS_HSCROLL;
}

void TMemo::WndProc(TMessage& message) {
  if (message.msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(message);
    // The default code is computed first, then the bits are stripped, so without wantTabs_ Tab
    // moves focus and without wantReturns_ Enter goes to the dialog.
    if (!wantTabs_) message.result &= ~DLGC_WANTTAB;
    if (!wantReturns_) message.result &= ~DLGC_WANTALLKEYS;
    return;
  }
  TCustomEdit::WndProc(message);
}

TStringList TMemo::Lines() const {
  TStringList lines;
  lines.SetText(Text());
  return lines;
}

void TMemo::SetLines(const TStringList& lines) {
  std::wstring text = lines.Text();
  // The two characters removed are taken to be the break that Text() writes after the last line.
  if (text.size() >= 2) text.resize(text.size() - 2);  // no line break after the last line
  SetText(text);
}

void TMemo::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Wrap and scroll-bar styles are read only in CreateParams, so the window must be rebuilt for
  // them to take effect.
  RecreateWnd();
}

void TMemo::SetScrollBars(TScrollStyle value) {
  if (value == scrollBars_) return;
  scrollBars_ = value;
  RecreateWnd();
}

}  // namespace tessaroxa::framework
