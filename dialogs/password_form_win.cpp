/*
 * Builds the password dialog's controls on a given form, places them through LayOutPasswordDialog,
 * paints its picture and frame, and hands each OK press to PasswordCheck. The constructor makes
 * every control and sets its text from the language pack. LayOut must follow once fonts are
 * applied, because it measures labels and control heights. NewPasswordForm chooses the form class
 * by the check's mode; both classes hold the same TPasswordControls, which keeps a reference to
 * the check, so the check must outlive it.
 */
#include "dialogs/password_form_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/form_size_win.h"
#include "dialogs/password_layout.h"
#include "dialogs/startup_store_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {

namespace {

using framework::TColor;

constexpr const wchar_t* kPasswordSection = L"PASSWORD_WND";
constexpr TColor kFirstLabelColor = 0x008000;  // green
constexpr TColor kNewLabelColor = 0x0060FF;
constexpr TColor kFirstTextColor = 0xFF0000;  // blue
constexpr TColor kNewTextColor = 0x8000FF;
constexpr TColor kHintColor = 0x4000D0;
constexpr TColor kInfoColor = 0xB89058;
constexpr COLORREF kFrameColor = 0xE8E0C8;
constexpr COLORREF kPictureTransparent = 0xFCFEFC;
// Limit on typed characters in each of the three boxes, set in NewBox.
constexpr int kMaxPasswordLength = 16;
constexpr DWORD kFadeMilliseconds = 1500;

// Measures the text in the control's font on a screen DC, independent of the control's own size.
int TextWidth(framework::TControl* control, const std::wstring& text) {
  const WindowDC dc;
  const DcSelection font(dc.get(), control->Font().Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

TPasswordControls::TPasswordControls(framework::TCustomForm& form, PasswordCheck& check,
                                     const std::wstring& pack)
    : form_(form), check_(check), texts_(pack, kPasswordSection) {
  const PasswordTextKeys keys = check_.TextKeys();
  form_.SetText(TextOf(keys.caption));
  Edit1 = NewBox(keys.labels[0], kFirstLabelColor, kFirstTextColor);
  Edit2 = NewBox(keys.labels[1], kNewLabelColor, kNewTextColor);
  Edit3 = NewBox(keys.labels[2], kNewLabelColor, kNewTextColor);
  HintLbl = NewLabel(keys.hint, kHintColor);
  Info1 = NewLabel(keys.infos[0], kInfoColor);
  Info2 = NewLabel(keys.infos[1], kInfoColor);
  Info3 = NewLabel(keys.infos[2], kInfoColor);

  // OK runs Button1Click, which sets the modal result itself; Cancel closes with mrCancel without
  // consulting the check, so it counts no try.
  Button1 = new controls::TQelUnicodeButton(&form_);
  Button1->SetParent(&form_);
  Button1->SetText(TextOf(keys.okButton));
  Button1->SetDefault(true);
  Button1->OnClick = [this](framework::TControl*) { Button1Click(); };
  Button2 = new controls::TQelUnicodeButton(&form_);
  Button2->SetParent(&form_);
  Button2->SetText(TextOf(keys.cancelButton));
  Button2->SetCancel(true);
  Button2->SetModalResult(framework::mrCancel);

  // The enabled state follows PasswordSet, so a damaged store also enables the box.
  Edit1->SetEnabled(check_.CurrentBoxEnabled());
  if (!check_.CurrentBoxEnabled()) {
    // The disabled box tells in plain characters that no password is set.
    Edit1->SetPasswordChar(0);
    Edit1->SetText(TextOf(kNoPasswordText));
  }
  Edit2->SetVisible(check_.NewBoxesVisible());
  Edit3->SetVisible(check_.NewBoxesVisible());
  // The picture is held by picture_; PaintFace draws nothing when it is null.
  picture_.reset(static_cast<HBITMAP>(GetBrandmint(kPasswordPicture)));
  // Focus goes to the first usable box: Edit1 when a password exists, else the first new box.
  form_.SetActiveControl(check_.CurrentBoxEnabled() ? Edit1 : Edit2);
}

// Key 0 or below means no text and the pack is not looked up; TextKeys uses 0 for an absent
// caption or label.
std::wstring TPasswordControls::TextOf(int key) const {
  if (key <= 0) return L"";
  return texts_[key];
}

// Each box masks input with asterisks and takes separate colours for its typed text and for its
// label.
controls::TQelUnicodeLabelEdit* TPasswordControls::NewBox(int labelKey, TColor labelColor,
                                                         TColor textColor) {
  auto* box = new controls::TQelUnicodeLabelEdit(&form_);
  box->SetParent(&form_);
  box->SetMaxLength(kMaxPasswordLength);
  box->SetPasswordChar(L'*');
  framework::TFont font = box->Font();
  font.SetColor(textColor);
  box->SetFont(font);
  framework::TFont labelFont = box->EditLabel()->Font();
  labelFont.SetColor(labelColor);
  box->EditLabel()->SetFont(labelFont);
  box->EditLabel()->SetText(TextOf(labelKey));
  return box;
}

controls::TQelUnicodeLabel* TPasswordControls::NewLabel(int key, TColor color) {
  auto* label = new controls::TQelUnicodeLabel(&form_);
  label->SetParent(&form_);
  framework::TFont font = label->Font();
  font.SetColor(color);
  label->SetFont(font);
  label->SetText(TextOf(key));
  return label;
}

// Gathers the mode and measured sizes into PasswordMeasures, then applies the computed rectangles,
// sizes the client area and centres the form.
void TPasswordControls::LayOut() {
  PasswordMeasures m;
  m.changeMode = check_.ChangeMode();
  m.newBoxesVisible = check_.NewBoxesVisible();
  m.windows6OrLater = GetWin32MajorVersion() >= 6;
  m.pixelsPerInch = framework::Screen().PixelsPerInch();
  controls::TQelUnicodeLabelEdit* boxes[] = {Edit1, Edit2, Edit3};
  controls::TQelUnicodeLabel* infos[] = {Info1, Info2, Info3};
  for (int i = 0; i < 3; ++i) {
    // The label width comes from the label's text, so the shared labelWidth fits the longest
    // label.
    m.labelWidths[i] = TextWidth(boxes[i]->EditLabel(), boxes[i]->EditLabel()->Text());
    m.infoWidths[i] = infos[i]->Width();
  }
  m.labelSpacing = Edit1->LabelSpacing();
  m.infoHeight = Info1->Height();
  m.editHeight = Edit1->Height();
  m.buttonHeight = Button1->Height();
  m.hintHeight = HintLbl->Height();
  const PasswordLayout layout = LayOutPasswordDialog(m);

  for (int i = 0; i < 3; ++i) {
    boxes[i]->SetLabelWidth(layout.labelWidth);
    const PasswordRect& r = layout.boxes[i];
    // Hidden new boxes are never shown, though their label width is still set.
    if (i == 0 || m.newBoxesVisible) boxes[i]->ShowAt(r.left, r.top, r.width);
    infos[i]->MoveTo(layout.infos[i].left, layout.infos[i].top);
  }
  Button1->ShowAt(layout.okButton.left, layout.okButton.top, layout.okButton.width);
  Button2->ShowAt(layout.cancelButton.left, layout.cancelButton.top, layout.cancelButton.width);
  HintLbl->MoveTo(layout.hintLeft, layout.hintTop);
  pictureAt_ = {layout.pictureLeft, layout.pictureTop};
  // The frame is kept as a RECT for FrameRect in PaintFace.
  frame_ = {layout.frame.left, layout.frame.top, layout.frame.Right(), layout.frame.Bottom()};
  SetClientSize(form_, layout.clientWidth, layout.clientHeight);
  CentreOnScreen(form_);
}

// Draws the picture at its natural bitmap size at pictureAt_, then a frame in kFrameColor around
// the boxes.
void TPasswordControls::PaintFace(HDC dc) const {
  if (picture_) {
    BITMAP info{};
    GetObjectW(picture_.get(), sizeof info, &info);
    StretchPrint(dc, picture_.get(), pictureAt_.x, pictureAt_.y, info.bmWidth, info.bmHeight, true,
                 false, kPictureTransparent, COLORONCOLOR);
  }
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(kFrameColor));
  FrameRect(dc, &frame_, brush.get());
}

// Reads the three boxes and lets the check decide. It then gives the beep, the hint and any
// storing error before acting on the result; a third failed try closes with mrCancel.
void TPasswordControls::Button1Click() {
  const OkOutcome outcome = check_.Ok(Edit1->Text(), Edit2->Text(), Edit3->Text());
  if (outcome.beep) MessageBeep(MB_OK);
  if (outcome.hintText != 0) HintLbl->SetText(TextOf(outcome.hintText));
  if (outcome.writeError != 0) {
    framework::ShowPrompt(form_.Handle(), SystemErrorText(outcome.writeError), form_.Text(),
                          MB_OK | MB_ICONERROR);
  }
  switch (outcome.result) {
    case OkOutcome::Result::kStay:
      break;
    case OkOutcome::Result::kCloseOk:
      // Entry mode fades out once the password was accepted.
      if (!check_.ChangeMode()) AnimateWindow(form_.Handle(), kFadeMilliseconds, AW_BLEND | AW_HIDE);
      // The exports caller compares ShowModal's result with mrOk.
      form_.SetModalResult(framework::mrOk);
      break;
    case OkOutcome::Result::kCloseCancel:
      form_.SetModalResult(framework::mrCancel);
      break;
  }
}

namespace {

// Entry mode: no border, the face with its caption strip and close box.
class TfrmPasswordEntry : public TOwnFrameForm {
 public:
  // The controls are built in the initialiser after the base form exists, so they can take it as
  // their owner and parent.
  TfrmPasswordEntry(PasswordCheck& check, const std::wstring& pack)
      : TOwnFrameForm(nullptr), controls_(*this, check, pack) {}
  TPasswordControls& Controls() { return controls_; }

 protected:
  void PaintFace(HDC dc) override { controls_.PaintFace(dc); }

 private:
  TPasswordControls controls_;
};

// Change mode: the dialog border; any free spot drags it.
class TfrmPasswordChange : public TFixedFrameForm {
 public:
  TfrmPasswordChange(PasswordCheck& check, const std::wstring& pack)
      : TFixedFrameForm(nullptr), controls_(*this, check, pack) {
    SetDoubleBuffered(true);
  }
  TPasswordControls& Controls() { return controls_; }

 protected:
  // Paints the gradient first so that the picture and frame lie over it.
  void PaintWindow(HDC dc) override {
    GradientDrawBkgnd(dc, ClientWidth(), ClientHeight());
    controls_.PaintFace(dc);
  }

 private:
  TPasswordControls controls_;
};

// Fonts are applied before LayOut because the layout measures text and control heights with them.
template <class Form>
std::unique_ptr<framework::TCustomForm> MakeForm(PasswordCheck& check, const std::wstring& pack) {
  auto form = std::make_unique<Form>(check, pack);
  ApplyDialogFonts(form.get());
  form->Controls().LayOut();
  return form;
}

}  // namespace

// Change mode gets the bordered form; any other mode gets the borderless entry form.
std::unique_ptr<framework::TCustomForm> NewPasswordForm(PasswordCheck& check,
                                                        const std::wstring& pack) {
  if (check.ChangeMode()) return MakeForm<TfrmPasswordChange>(check, pack);
  return MakeForm<TfrmPasswordEntry>(check, pack);
}

}  // namespace tessaroxa::dialogs
