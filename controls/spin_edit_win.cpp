/*
 * Implements the spin edit window and its up-down button. TQelUnicodeSpinEdit passes its text,
 * key, paste and focus events to SpinEditModel and fires Change only when the model answers true.
 * Value reads through the model, and writes are clamped, formatted and recorded as the last good
 * value. CreateButton makes a TQelUpDown child, which keeps the painter's width and is placed by
 * Layout over the edit's right edge; the text rectangle is narrowed for the button and the metric
 * unit. Each button press reaches UpClick or DownClick once, through the scroll report the button
 * sends.
 */
#include "controls/spin_edit_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/gdi_holders_win.h"
#include "common/numeric.h"
#include "controls/foundations_win.h"
#include "controls/theme_follow_win.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::controls {

using framework::TMessage;

namespace {

constexpr framework::TColor kSpinDefaultFontColor = 0x8000FF;

// Only the first character of the locale's decimal separator is used, with '.' as the fallback.
wchar_t LocaleDecimalSeparator() {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0] != 0)
    return buffer[0];
  return L'.';
}

}  // namespace

// ---- TQelUpDown ----

TQelUpDown::TQelUpDown(TQelUnicodeSpinEdit* spinEdit, framework::TUDOrientation orientation)
    : framework::TUpDown(spinEdit) {
  SetOrientation(orientation);
  // A range of -1..1 around position 0: each press moves to +1 or -1, and ThumbPosition reads the
  // sign and resets to 0.
  SetRange(-1, 1);
  SetPosition(0);
  SetColor(framework::clBtnFace);
}

TQelUpDown::~TQelUpDown() { OnClickButton = nullptr; }

void TQelUpDown::SetBounds(int left, int top, int width, int height) {
  (void)width;
  // The requested width is ignored; the button always takes SpinEditDefButtonWidth().
  framework::TUpDown::SetBounds(left, top, SpinEditDefButtonWidth(), height);
}

void TQelUpDown::Resize() {
  // The platform's control may size itself; the pair keeps the painter's width.
  if (Width() != SpinEditDefButtonWidth()) SetBounds(Left(), Top(), Width(), Height());
  framework::TUpDown::Resize();
}

void TQelUpDown::ThumbPosition(int position) {
  // A report that arrives while another is being handled is ignored.
  if (inReport_) return;
  inReport_ = true;
  if (position > 0)
    ClickButton(framework::TUDBtnType::Next);
  else if (position < 0)
    ClickButton(framework::TUDBtnType::Prev);
  // Resets to 0 so the next press again reports +1 or -1.
  SendMessageW(Handle(), UDM_SETPOS, 0, 0);
  inReport_ = false;
}

void TQelUpDown::WndProc(TMessage& message) {
  switch (message.msg) {
    case framework::CN_NOTIFY:
      // The step is taken from the scroll report that follows, once per press.
      message.result = 0;
      return;
    case framework::CN_VSCROLL:
    case framework::CN_HSCROLL:
      if (LOWORD(message.wParam) == SB_THUMBPOSITION)
        ThumbPosition(static_cast<short>(HIWORD(message.wParam)));
      message.result = 0;
      return;
    case WM_PAINT:
      // Without visual styles the painting library paints the button flat; with themes the
      // platform paints it.
      if (!framework::ThemesActive()) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        PaintFlatSpinButton(Handle(), dc, Orientation() == framework::TUDOrientation::Horizontal);
        EndPaint(Handle(), &paint);
        message.result = 0;
        return;
      }
      break;
  }
  framework::TUpDown::WndProc(message);
}

// ---- TQelUnicodeSpinEdit ----

TQelUnicodeSpinEdit::TQelUnicodeSpinEdit(framework::TComponent* owner)
    : framework::TCustomEdit(owner) {
  model_.separator = LocaleDecimalSeparator();
  SetText(L"0");
}

TQelUnicodeSpinEdit::~TQelUnicodeSpinEdit() { BeginDestruction(); }

double TQelUnicodeSpinEdit::Value() const { return model_.ValueOf(Text()); }

int TQelUnicodeSpinEdit::AsInteger() const {
  // Truncates toward zero and then saturates: 3.9 gives 3, and 5e9 gives INT32_MAX.
  return static_cast<int>(std::clamp<std::int64_t>(Trunc(Value()), INT32_MIN, INT32_MAX));
}

void TQelUnicodeSpinEdit::ShowValue(double value) {
  // Unlike SetValue, this writes even while typing or focused, and records as last good the value
  // read back from the new text.
  SetText(model_.TextFor(value));
  model_.SetLastGood(Value());
}

void TQelUnicodeSpinEdit::SetValue(double value) {
  // Ignored while a typing key is held, and for NaN or infinite values.
  if (model_.Typing() || !std::isfinite(value)) return;
  // While focused, text that already has this value is left as typed; unfocused, it is always
  // reformatted.
  if (Value() != value || !Focused()) SetText(model_.TextFor(value));
  // The last good value is what the shown text reads as after clamping, so later changes are
  // compared against it.
  model_.SetLastGood(Value());
}

void TQelUnicodeSpinEdit::SetRange(double minValue, double maxValue) {
  SetMinValue(minValue);
  SetMaxValue(maxValue);
}

void TQelUnicodeSpinEdit::SetMinValue(double value) {
  if (value == model_.minValue) return;
  model_.minValue = value;
  // When the new bound equals the other bound nothing is re-clamped; otherwise the current value
  // is written back through SetValue.
  if (value != model_.maxValue) SetValue(Value());
}

void TQelUnicodeSpinEdit::SetMaxValue(double value) {
  if (value == model_.maxValue) return;
  model_.maxValue = value;
  if (value != model_.minValue) SetValue(Value());
}

void TQelUnicodeSpinEdit::SetDecimal(int value) {
  if (value == model_.decimal) return;
  model_.decimal = value;
  SetValue(Value());
}

void TQelUnicodeSpinEdit::SetValueType(TValueType value) {
  if (value == model_.valueType) return;
  model_.valueType = value;
  SetValue(Value());
  if (value == vtInteger || value == vtHex) {
    // Integer and hex types round the step, and a step that rounds to 0 becomes 1: 0.4 becomes 1
    // and 2.6 becomes 3.
    increment_ = static_cast<double>(Round(increment_));
    if (increment_ == 0) increment_ = 1;
  }
}

void TQelUnicodeSpinEdit::SetMetricUnit(const std::wstring& value) {
  if (SameText(value, metricUnit_)) return;
  metricUnit_ = value;
  Invalidate();
  Layout();
}

void TQelUnicodeSpinEdit::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  if (HandleAllocated()) RecreateWnd();
}

void TQelUnicodeSpinEdit::SetOrientation(framework::TUDOrientation value) {
  if (value == orientation_) return;
  orientation_ = value;
  // A new orientation replaces the button with a new one.
  CreateButton();
}

void TQelUnicodeSpinEdit::SetDefColorOfFont(bool value) {
  if (value == defColorOfFont_) return;
  defColorOfFont_ = value;
  Invalidate();
  Layout();
}

void TQelUnicodeSpinEdit::SetCtl3D(bool value) {
  if (value == frame_.ctl3d) return;
  frame_.ctl3d = value;
  if (HandleAllocated()) RecreateWnd();
  Layout();
}

void TQelUnicodeSpinEdit::FollowThemes() { SetCtl3D(ThemedFrame(frame_, false).ctl3d); }

void TQelUnicodeSpinEdit::CreateButton() {
  delete upDown_;  // its free notification clears upDown_
  upDown_ = new TQelUpDown(this, orientation_);
  upDown_->SetEnabled(Enabled());
  // Registers for the button's free notification, so Notification clears upDown_ if the button is
  // freed elsewhere.
  upDown_->FreeNotification(this);
  upDown_->OnClickButton = [this](framework::TUpDown*, framework::TUDBtnType button) {
    ButtonClick(button);
  };
  upDown_->SetParent(this);
  Layout();
}

void TQelUnicodeSpinEdit::ButtonClick(framework::TUDBtnType button) {
  // The edit takes the focus first, but only when it is a tab stop and can be focused.
  if (TabStop() && CanFocus()) SetFocus();
  if (button == framework::TUDBtnType::Next)
    UpClick();
  else
    DownClick();
}

void TQelUnicodeSpinEdit::Step(double delta, const framework::TNotifyEvent& event) {
  // A read-only edit beeps and fires no click event.
  if (ReadOnly()) {
    MessageBeep(MB_OK);
    return;
  }
  const std::wstring before = Text();
  SetValue(Value() + delta);
  // Modified is set only when the step changed the text. At a bound, the clamp leaves the text
  // unchanged, but the click event still fires.
  if (!SameText(before, Text())) SetModified(true);
  if (event) event(this);
}

void TQelUnicodeSpinEdit::UpClick() { Step(increment_, OnTopClick); }
void TQelUnicodeSpinEdit::DownClick() { Step(-increment_, OnBottomClick); }

bool TQelUnicodeSpinEdit::IsValidValue() const { return model_.IsValidValue(Text()); }

bool TQelUnicodeSpinEdit::IsValidChar(wchar_t key) {
  const TSpinKeyContext context{Text(),           SelStart(),       SelLength(),
                                model_.valueType, model_.separator, editorEnabled_};
  const TSpinKeyVerdict verdict = FilterSpinKey(context, key);
  // Tells the model this key replaces a selection, so the text change it causes is held until
  // key-up.
  if (verdict.replacesSelection) model_.KeyReplacesSelection();
  return verdict.accepted;
}

void TQelUnicodeSpinEdit::FireChange(bool due) {
  if (due) framework::TCustomEdit::Change();
}

void TQelUnicodeSpinEdit::Change() { FireChange(model_.TextChanged(Text())); }

bool TQelUnicodeSpinEdit::DoKeyDown(WORD& key, framework::TShiftState shift) {
  const bool upOrDown = key == VK_UP || key == VK_DOWN;
  // Any key other than Up or Down counts as typing, which blocks SetValue until key-up.
  model_.KeyDown(upOrDown);
  if (arrowKeys_ && upOrDown) {
    if (key == VK_UP)
      UpClick();
    else
      DownClick();
    // With arrowKeys_ set, the key is consumed here and the edit never sees it.
    key = 0;
    return true;
  }
  return framework::TCustomEdit::DoKeyDown(key, shift);
}

bool TQelUnicodeSpinEdit::DoKeyPress(wchar_t& key) {
  key = NormaliseSpinKey(key, model_.separator);
  if (!IsValidChar(key)) {
    key = 0;
    MessageBeep(MB_OK);
    return true;
  }
  if (framework::TCustomEdit::DoKeyPress(key)) return true;
  // Enter and Escape go to the top-level form as dialog keys. Enter is then consumed so the
  // multi-line edit does not take it, while Escape continues to the edit.
  if (key == 13 || key == 27) {
    if (framework::TWinControl* form = TopLevel()) {
      form->Perform(framework::CM_DIALOGKEY, key == 13 ? VK_RETURN : VK_ESCAPE,
                    static_cast<LPARAM>(framework::CurrentShiftState()));
    }
    if (key == 13) {
      key = 0;
      return true;
    }
  }
  return false;
}

void TQelUnicodeSpinEdit::DoEnter() {
  // Selects all on entry unless the left button is down, so that a click keeps its caret position.
  if (GetKeyState(VK_LBUTTON) >= 0) SelectAll();
  framework::TCustomEdit::DoEnter();
}

void TQelUnicodeSpinEdit::DoExit() {
  // The held change is evaluated before the reformat, so the reformat, which reads the same value
  // as lastGood_, fires nothing more when formatting keeps the value.
  FireChange(model_.Exit(Text()));
  ShowValue(Value());  // re-format what was typed
  framework::TCustomEdit::DoExit();
}

void TQelUnicodeSpinEdit::Paste(TMessage& message) {
  const std::wstring before = Text();
  // A paste over a selection holds its change like a typed key; without a selection, Change
  // evaluates the paste at once.
  model_.BeforePaste(SelLength() > 0);
  framework::TCustomEdit::WndProc(message);
  if (Text() != before) SetModified(true);
  FireChange(model_.AfterPaste(Text()));
}

void TQelUnicodeSpinEdit::WndProc(TMessage& message) {
  switch (message.msg) {
    case WM_CUT:
    case WM_PASTE:
      // Cut and paste are refused while the editor is disabled or read-only; otherwise cut goes to
      // the base class unchanged.
      if (!editorEnabled_ || ReadOnly()) {
        message.result = 0;
        return;
      }
      if (message.msg == WM_PASTE) {
        Paste(message);
        return;
      }
      break;
    case WM_KEYUP: {
      // The held change is evaluated before the base class handles the key-up, and fired after it.
      const bool due = model_.KeyUp(Text());
      framework::TCustomEdit::WndProc(message);
      FireChange(due);
      return;
    }
    case WM_PAINT: {
      framework::TCustomEdit::WndProc(message);
      // Drawn once the edit has painted: the platform's edit may fill its whole client
      // area while painting, which would cover a unit drawn with the background.
      const WindowDC dc(Handle());
      // Passes the button's width so the unit is placed clear of it, or 0 before the button
      // exists.
      const int buttonWidth = upDown_ != nullptr ? upDown_->Width() : 0;
      DrawSpinEditMetricUnit(dc.get(), Handle(), Font().Handle(), metricUnit_.c_str(), buttonWidth);
      return;
    }
    case WM_SIZE:
    case WM_SETFONT:
      // The platform's edit resets its text rectangle when it is sized or given a font.
      framework::TCustomEdit::WndProc(message);
      Layout();
      return;
    case WM_THEMECHANGED:
      FollowThemes();
      message.result = 0;
      return;
    case framework::CN_CTLCOLOREDIT:
    case framework::CN_CTLCOLORSTATIC:
      framework::TCustomEdit::WndProc(message);
      // The base class chooses the colours; only the text colour is replaced when defColorOfFont_
      // is set.
      if (defColorOfFont_)
        SetTextColor(reinterpret_cast<HDC>(message.wParam), kSpinDefaultFontColor);
      return;
  }
  framework::TCustomEdit::WndProc(message);
}

void TQelUnicodeSpinEdit::Loaded() {
  framework::TCustomEdit::Loaded();
  FollowThemes();
  // The button is created after the themed frame is applied, so the frame setting is known when
  // Layout places it.
  CreateButton();
}

void TQelUnicodeSpinEdit::Notification(framework::TComponent* component,
                                       framework::TOperation operation) {
  framework::TCustomEdit::Notification(component, operation);
  if (operation == framework::TOperation::Remove && component == upDown_) upDown_ = nullptr;
}

void TQelUnicodeSpinEdit::CreateParams(framework::TCreateParams& params) {
  framework::TCustomEdit::CreateParams(params);
  // The edit is multi-line, which is why DoKeyPress consumes Enter itself.
  params.style |= ES_MULTILINE | WS_CLIPCHILDREN;
  if (alignment_ == TAlignment::RightJustify) params.style |= ES_RIGHT;
  if (alignment_ == TAlignment::Center) params.style |= ES_CENTER;
  framework::ApplyWindowFrame(frame_, params);
}

void TQelUnicodeSpinEdit::CreateWnd() {
  framework::TCustomEdit::CreateWnd();
  Layout();
}

void TQelUnicodeSpinEdit::Resize() {
  // fixingHeight_ stops the SetHeight below from applying the fix again through the resize it
  // triggers. A font height of 0 or less is ignored.
  if (!fixingHeight_) {
    const int height = SpinEditFixHeight(Font().Handle());
    if (height > 0 && height != Height()) {
      fixingHeight_ = true;
      SetHeight(height);
      fixingHeight_ = false;
    }
  }
  framework::TCustomEdit::Resize();
  Layout();
}

void TQelUnicodeSpinEdit::FontChanged() {
  framework::TCustomEdit::FontChanged();
  Layout();
}

void TQelUnicodeSpinEdit::Layout() {
  // Waits until the button exists and the parent has a window; CreateWnd, Resize, font changes and
  // size messages call it again.
  if (upDown_ == nullptr || Parent() == nullptr || !Parent()->HandleAllocated()) return;
  const int width = SpinEditDefButtonWidth();
  const int d = frame_.ctl3d ? 1 : -1;
  // With the 3D frame, the button sticks out one pixel past the top and right and is two pixels
  // taller; without it, the button is one pixel inside. With an 80x20 client and width 16, this
  // gives (65,-1,16,22) or (63,1,16,18).
  upDown_->SetBounds(ClientWidth() - width + d, -d, width, ClientHeight() + 2 * d);
  RECT formatting;
  AdjustTextBoxOfEdit(&formatting, Handle(), Font().Handle(), frame_.ctl3d,
                      width + GetTextWidth(Font().Handle(), metricUnit_.c_str()) + 2);
  Invalidate();
}

}  // namespace tessaroxa::controls
