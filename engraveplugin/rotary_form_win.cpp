/*
 * Builds the rotary attachment dialog, sets its texts and layout, and keeps its boxes in step with
 * a RotaryModel made from the settings record. Load moves the model's values into the controls
 * under the updating_ guard, then runs ComboChange once, so the value box and the resolution match
 * the kind. Every later edit goes through ComboChange, which reads the boxes back into the model.
 * OK writes the model's entries to the rotary section, and only after that write succeeds copies
 * the rotary fields into the caller's record.
 */
#include "engraveplugin/rotary_form_win.h"

#include "controls/foundations_win.h"

namespace tessaroxa::engraveplugin {
namespace {

// The tags let the shared change handler tell which control fired.
enum TRotaryTag : int { rtKind = 0, rtValue = 1, rtDiameter = 2, rtCircumference = 3, rtRound = 4 };

constexpr int kValueDecimals = 4, kCircumferenceDecimals = 8;

}  // namespace

TfrmRotary::TfrmRotary(HWND owner, TEngraverSettings& record)
    : TPluginDialog(owner), record_(record), model_(record) {
  CreateControls();
  controls::ApplySegoeUIFont(this);
  SetFontColor(Label2);
}

void TfrmRotary::CreateControls() {
  Combo = new controls::TQelUnicodeLabelComboBoxEx(this);
  Combo->SetParent(this);
  Combo->SetTag(rtKind);
  const auto spin = [this](int tag, controls::TValueType type, double min, double max,
                           int decimals, bool buttons = true) {
    auto* box = AddSpinBox(this, type, min, max, decimals, buttons);
    box->SetTag(tag);
    return box;
  };
  // The value box starts as an integer pulse count; ShowValueBox changes its type, minimum and
  // unit when the kind changes.
  vEdt1 = spin(rtValue, controls::vtInteger, kMinRotaryPPR, kMaxRotaryValue, kValueDecimals);
  vEdt2 = spin(rtDiameter, controls::vtFloat, kMinRotaryDiameter, kMaxRotaryDiameter,
               kValueDecimals);
  // Shown only: no buttons to step it.
  vEdt3 = spin(rtCircumference, controls::vtFloat, 0, kMaxCircumference, kCircumferenceDecimals,
               false);
  vEdt3->SetReadOnly(true);
  vEdt3->SetTabStop(false);
  ckBox1 = new controls::TQelUnicodeCheckBox(this);
  ckBox1->SetParent(this);
  ckBox1->SetTag(rtRound);
  Label1 = new controls::TQelUnicodeLabel(this);
  Label1->SetParent(this);
  Label2 = new controls::TQelUnicodeLabel(this);
  Label2->SetParent(this);
  Btn1 = new controls::TQelUnicodeButton(this);
  Btn1->SetParent(this);
  Btn1->SetDefault(true);
  Btn1->OnClick = [this](framework::TControl*) {
    // The dialog closes with OK only when the store succeeded; after a failed write it stays open.
    if (Store()) SetModalResult(framework::mrOk);
  };
  Btn2 = new controls::TQelUnicodeButton(this);
  Btn2->SetParent(this);
  Btn2->SetCancel(true);
  Btn2->SetModalResult(framework::mrCancel);

  const auto change = [this](framework::TControl* sender) { ComboChange(sender); };
  Combo->OnChange = change;
  vEdt1->OnChange = change;
  vEdt2->OnChange = change;
  ckBox1->OnClick = change;
}

void TfrmRotary::ApplyTexts(std::vector<std::wstring> t) {
  // Padding to kRotaryTextCount guarantees that every index used below exists, with missing texts
  // empty.
  t.resize(kRotaryTextCount);
  texts_ = t;
  SetText(t[0]);
  Combo->ComboBoxLabel()->SetText(t[1]);
  // Refilling the kind list clears the selection, so the chosen index is saved and restored.
  const int chosen = Combo->ItemIndex();
  Combo->ClearItems();
  Combo->AddItem(t[2]);
  Combo->AddItem(t[3]);
  Combo->SetItemIndex(chosen);
  // Key 5 labels a ratio and key 4 labels pulses per revolution, the same keys BoxOf reports as
  // LabelText.
  vEdt1->SpinEditLabel()->SetText(t[model_.Values().Kind == rkRatio ? 5 : 4]);
  vEdt2->SpinEditLabel()->SetText(t[6]);
  vEdt3->SpinEditLabel()->SetText(t[7]);
  Label1->SetText(t[8]);
  ckBox1->SetText(t[9]);
  Btn1->SetText(t[10]);
  Btn2->SetText(t[11]);
}

void TfrmRotary::LayOut() {
  constexpr int kMargin = 12;
  const int column = 2 * framework::Screen().PixelsPerInch();
  // The value's label changes with the kind: the column leaves room for both.
  const std::wstring shown = vEdt1->SpinEditLabel()->Text();
  // Each of the two value labels is set in turn and measured, then the label that was showing is
  // put back.
  int widest = 0;
  for (int key : {4, 5}) {
    // Before ApplyTexts, texts_ is empty and both labels are measured with empty text.
    vEdt1->SpinEditLabel()->SetText(texts_.size() > 5 ? texts_[static_cast<std::size_t>(key)] : L"");
    widest = std::max(widest, vEdt1->SpinEditLabel()->Width());
  }
  vEdt1->SpinEditLabel()->SetText(shown);
  ShareLabelWidth(Combo, vEdt2, vEdt3);
  widest = std::max(widest, Combo->LabelWidth());
  for (auto* box : {vEdt1, vEdt2, vEdt3}) box->SetLabelWidth(widest);
  Combo->SetLabelWidth(widest);

  // Two inches for the boxes, right of the labels.
  DialogColumn left{kMargin, kMargin, widest + DialogColumn::kLabelSpacing + column, widest};
  left.Add(Combo);
  left.Add(vEdt1);
  left.Add(vEdt2);
  left.Add(vEdt3);
  // The right column starts one margin past the left column's width.
  DialogColumn right{2 * kMargin + left.Width, kMargin, column, 0};
  right.Add(ckBox1);
  Label1->MoveTo(right.Left, right.Top);
  right.Top += Label1->Height() + DialogColumn::kGap;
  Label2->MoveTo(right.Left, right.Top);

  // The buttons are right-aligned: Cancel at the right edge and OK one gap to its left, both one
  // gap below the left column's end.
  const int width = right.Left + column + kMargin;
  const int top = left.Top + DialogColumn::kGap;
  constexpr int kButtonWidth = 90;
  Btn2->ShowAt(width - kMargin - kButtonWidth, top, kButtonWidth);
  Btn1->ShowAt(width - kMargin - 2 * kButtonWidth - DialogColumn::kGap, top, kButtonWidth);
  PlaceWithClientSize(width, top + Btn1->Height() + kMargin);
}

void TfrmRotary::Load() {
  model_.Load();
  const RotaryValues& v = model_.Values();
  // updating_ keeps the control changes below from re-entering ComboChange.
  updating_ = true;
  Combo->SetItemIndex(v.Kind);
  vEdt2->SetValue(v.Diameter);
  vEdt3->SetValue(v.Circumference);
  ckBox1->SetChecked(v.Round);
  updating_ = false;
  // The kind branch then sets the value box and the resolution text for the loaded kind.
  ComboChange(Combo);
}

void TfrmRotary::ShowValueBox(const RotaryValueBox& box) {
  vEdt1->SetValueType(box.Integer ? controls::vtInteger : controls::vtFloat);
  vEdt1->SetMinValue(box.Min);
  vEdt1->SetMetricUnit(box.Unit);
  // The label is replaced only when the language pack has that key.
  if (texts_.size() > static_cast<std::size_t>(box.LabelText)) {
    vEdt1->SpinEditLabel()->SetText(texts_[static_cast<std::size_t>(box.LabelText)]);
  }
  vEdt1->SetValue(box.Value);
}

void TfrmRotary::ReadBoxes() {
  RotaryValues& v = model_.Values();
  v.Value = vEdt1->Value();
  v.Diameter = vEdt2->Value();
  v.Round = ckBox1->Checked();
}

void TfrmRotary::ComboChange(framework::TControl* sender) {
  // Changes the dialog makes itself, and calls without a sender, are ignored.
  if (updating_ || sender == nullptr) return;
  updating_ = true;
  if (sender->Tag() == rtKind) {
    // Switching the kind reloads the value from the record, not from the box, so a value typed for
    // the other kind is dropped.
    ShowValueBox(model_.SwitchKind(Combo->ItemIndex()));
  }
  ReadBoxes();
  // Only a diameter change recomputes the read-only circumference.
  if (sender->Tag() == rtDiameter) {
    model_.DiameterChanged();
    vEdt3->SetValue(model_.Values().Circumference);
  }
  Label2->SetText(model_.ResolutionText());
  updating_ = false;
}

bool TfrmRotary::Store() {
  ReadBoxes();
  // After a failed write the record stays untouched.
  if (!WriteSectionOrReport(Handle(), kRotarySection, model_.Entries())) return false;
  const TEngraverSettings stored = model_.Stored();
  // Only the five rotary fields are copied; the rest of the record is not changed.
  record_.RotaryType = stored.RotaryType;
  record_.RotaryRatio = stored.RotaryRatio;
  record_.RotaryPPR = stored.RotaryPPR;
  record_.RotaryDIA = stored.RotaryDIA;
  record_.RotaryRound = stored.RotaryRound;
  return true;
}

}  // namespace tessaroxa::engraveplugin
