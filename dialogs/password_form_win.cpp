#include "dialogs/password_form_win.h"

#include <algorithm>

#include "ctlpaint/paintvane.h"
#include "dialogs/shim_win.h"
#include "dialogs/startup_store_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {

namespace {

using framework::TColor;

constexpr const wchar_t* kSection = L"PASSWORD_WND";
constexpr TColor kFirstLabelColor = 0x008000;  // green
constexpr TColor kNewLabelColor = 0x0060FF;
constexpr TColor kFirstTextColor = 0xFF0000;  // blue
constexpr TColor kNewTextColor = 0x8000FF;
constexpr TColor kHintColor = 0x4000D0;
constexpr TColor kInfoColor = 0xB89058;
constexpr COLORREF kFrameColor = 0xE8E0C8;
constexpr COLORREF kPictureTransparent = 0xFCFEFC;
constexpr int kMaxPasswordLength = 16;
constexpr DWORD kFadeMilliseconds = 1500;

int TextWidth(framework::TControl* control, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, control->Font().Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

}  // namespace

TfrmPassword::TfrmPassword(framework::TComponent* owner, PasswordCheck& check,
                           const std::wstring& pack)
    : framework::TCustomForm(owner), check_(check), pack_(pack) {
  const PasswordTextKeys keys = check_.TextKeys();
  SetText(TextOf(keys.caption));
  Edit1 = NewBox(keys.labels[0], kFirstLabelColor, kFirstTextColor);
  Edit2 = NewBox(keys.labels[1], kNewLabelColor, kNewTextColor);
  Edit3 = NewBox(keys.labels[2], kNewLabelColor, kNewTextColor);
  HintLbl = NewLabel(keys.hint, kHintColor);
  Info1 = NewLabel(keys.infos[0], kInfoColor);
  Info2 = NewLabel(keys.infos[1], kInfoColor);
  Info3 = NewLabel(keys.infos[2], kInfoColor);

  Button1 = new controls::TQelUnicodeButton(this);
  Button1->SetParent(this);
  Button1->SetText(TextOf(keys.okButton));
  Button1->SetDefault(true);
  Button1->OnClick = [this](framework::TControl*) { Button1Click(); };
  Button2 = new controls::TQelUnicodeButton(this);
  Button2->SetParent(this);
  Button2->SetText(TextOf(keys.cancelButton));
  Button2->SetCancel(true);
  Button2->SetModalResult(framework::mrCancel);

  Edit1->SetEnabled(check_.CurrentBoxEnabled());
  if (!check_.CurrentBoxEnabled()) {
    // The disabled box tells in plain characters that no password is set.
    Edit1->SetPasswordChar(0);
    Edit1->SetText(TextOf(kNoPasswordText));
  }
  Edit2->SetVisible(check_.NewBoxesVisible());
  Edit3->SetVisible(check_.NewBoxesVisible());
  picture_ = static_cast<HBITMAP>(GetBrandmint(kPasswordPicture));
  LayOut();
  SetActiveControl(check_.CurrentBoxEnabled() ? Edit1 : Edit2);
}

TfrmPassword::~TfrmPassword() {
  if (picture_ != nullptr) DeleteObject(picture_);
}

std::wstring TfrmPassword::TextOf(int key) const {
  if (key <= 0) return L"";
  return PackText(pack_, kSection, key);
}

controls::TQelUnicodeLabelEdit* TfrmPassword::NewBox(int labelKey, TColor labelColor,
                                                    TColor textColor) {
  auto* box = new controls::TQelUnicodeLabelEdit(this);
  box->SetParent(this);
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

controls::TQelUnicodeLabel* TfrmPassword::NewLabel(int key, TColor color) {
  auto* label = new controls::TQelUnicodeLabel(this);
  label->SetParent(this);
  framework::TFont font = label->Font();
  font.SetColor(color);
  label->SetFont(font);
  label->SetText(TextOf(key));
  return label;
}

void TfrmPassword::LayOut() {
  PasswordMeasures m;
  m.changeMode = check_.ChangeMode();
  m.newBoxesVisible = check_.NewBoxesVisible();
  m.windows6OrLater = GetWin32MajorVersion() >= 6;
  m.pixelsPerInch = framework::Screen().PixelsPerInch();
  controls::TQelUnicodeLabelEdit* boxes[] = {Edit1, Edit2, Edit3};
  controls::TQelUnicodeLabel* infos[] = {Info1, Info2, Info3};
  for (int i = 0; i < 3; ++i) {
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
    if (i == 0 || m.newBoxesVisible) boxes[i]->ShowAt(r.left, r.top, r.width);
    infos[i]->MoveTo(layout.infos[i].left, layout.infos[i].top);
  }
  Button1->ShowAt(layout.okButton.left, layout.okButton.top, layout.okButton.width);
  Button2->ShowAt(layout.cancelButton.left, layout.cancelButton.top, layout.cancelButton.width);
  HintLbl->MoveTo(layout.hintLeft, layout.hintTop);
  pictureAt_ = {layout.pictureLeft, layout.pictureTop};
  frame_ = {layout.frame.left, layout.frame.top, layout.frame.Right(), layout.frame.Bottom()};
  SetClientSize(*this, layout.clientWidth, layout.clientHeight);
}

void TfrmPassword::PaintWindow(HDC dc) {
  RECT client = ClientRect();
  GradientDrawBkgnd(dc, client.right, client.bottom);
  if (picture_ != nullptr) {
    BITMAP info{};
    GetObjectW(picture_, sizeof info, &info);
    StretchPrint(dc, picture_, pictureAt_.x, pictureAt_.y, info.bmWidth, info.bmHeight, true,
                 false, kPictureTransparent, COLORONCOLOR);
  }
  HBRUSH brush = CreateSolidBrush(kFrameColor);
  FrameRect(dc, &frame_, brush);
  DeleteObject(brush);
}

void TfrmPassword::Button1Click() {
  const OkOutcome outcome = check_.Ok(Edit1->Text(), Edit2->Text(), Edit3->Text());
  if (outcome.beep) MessageBeep(MB_OK);
  if (outcome.hintText != 0) HintLbl->SetText(TextOf(outcome.hintText));
  if (outcome.writeError != 0) {
    framework::ShowPrompt(Handle(), SystemErrorText(outcome.writeError), Text(),
                          MB_OK | MB_ICONERROR);
  }
  switch (outcome.result) {
    case OkOutcome::Result::kStay:
      break;
    case OkOutcome::Result::kCloseOk:
      // Entry mode fades out once the password was accepted.
      if (!check_.ChangeMode()) AnimateWindow(Handle(), kFadeMilliseconds, AW_BLEND | AW_HIDE);
      SetModalResult(framework::mrOk);
      break;
    case OkOutcome::Result::kCloseCancel:
      SetModalResult(framework::mrCancel);
      break;
  }
}

}  // namespace tessaroxa::dialogs
