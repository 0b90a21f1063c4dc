/*
 * Builds the hardware settings dialog in code and routes every edit or click through one handler
 * to HardwareSettingsModel, which keeps the values and drives the compiler. The constructor puts
 * the compiler into adjust-test mode, and Load fills the model and then the boxes. Each change
 * reads all boxes into the model, acts on the sender's tag, and shows what the model derived. OK
 * and Apply write section HardSetting and mark it stored; the destructor hands the compiler back
 * its job settings. While updating_ is set, boxes the dialog fills itself do not report back.
 */
#include "engraveplugin/hardware_form_win.h"

#include <utility>

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "jobcompiler/system_params.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::engraveplugin {
namespace {

using controls::TQelUnicodeButton;
using controls::TQelUnicodeCheckBox;
using controls::TQelUnicodeLabelComboBoxEx;
using controls::TQelUnicodeLabelSpinEdit;
using controls::TQelUnicodeTileLabel;

// The item index is what is stored as MainboardModel, so this order fixes what each saved number
// means.
const wchar_t* const kMainboardModels[kMainboardModelCount] = {
    L"7F3A52-LASER-P",  L"7F3A52-LASER-R",  L"7F3A52-LASER-T",  L"7F3A52-LASER-R1",
    L"7F3A52-LASER-T1", L"7F3A52-LASER-T2", L"7F3A52-LASER-R2"};

// Used as ±limit for the page origin and as 0..limit for page sizes and rail lengths.
constexpr double kMaxLength = 10000;  // mm: page corners, sizes and rails

TQelUnicodeLabelSpinEdit* SpinBox(framework::TCustomForm* form, controls::TValueType type,
                                  double min, double max, int decimals = 2) {
  return AddSpinBox(form, type, min, max, decimals);
}

// These helpers pass the form to each control's constructor and make the form its parent, so the
// control appears on it.
TQelUnicodeLabelComboBoxEx* ComboBox(framework::TCustomForm* form) {
  auto* box = new TQelUnicodeLabelComboBoxEx(form);
  box->SetParent(form);
  return box;
}

TQelUnicodeCheckBox* CheckBox(framework::TCustomForm* form) {
  auto* box = new TQelUnicodeCheckBox(form);
  box->SetParent(form);
  return box;
}

TQelUnicodeButton* Button(framework::TCustomForm* form) {
  auto* button = new TQelUnicodeButton(form);
  button->SetParent(form);
  return button;
}

TQelUnicodeTileLabel* Title(framework::TCustomForm* form) {
  auto* title = new TQelUnicodeTileLabel(form);
  title->SetParent(form);
  return title;
}

}  // namespace

bool HandOverAdjustmentPattern(jobcompiler::ControlSurface& compiler, HBITMAP picture,
                               DWORD compiling_wait_ms) {
  // Ours to delete: the compiler copies the pixels during the call.
  const OwnedGdi<HBITMAP> pattern(picture);
  // A null picture sends nothing to the compiler.
  if (!pattern) return false;
  // This flag is set before the wait, so it stays set even when the wait or the hand-over fails.
  compiler.Set(jobcompiler::spSendAfterCompile, 1);
  const auto handle = reinterpret_cast<std::intptr_t>(pattern.get());
  // If the wait fails, the bitmap is never offered. A Set that returns 0 also counts as a refusal.
  // In both cases the holder deletes the picture on return.
  return WaitWhileCompiling(compiler, compiling_wait_ms) &&
         compiler.Set(jobcompiler::spJobBitmap, handle) != 0;
}

TfrmHardSetting::TfrmHardSetting(HWND owner, TEngraverSettings& record,
                                 jobcompiler::ControlSurface& compiler)
    : TPluginDialog(owner), model_(record, compiler), compiler_(compiler) {
  // The controls must exist first, because FormCreate styles the titles.
  CreateControls();
  FormCreate();
}

// Runs whether or not anything was saved: the compiler receives the record's job values and the
// last stored hardware values.
TfrmHardSetting::~TfrmHardSetting() { model_.LeaveAdjustTest(); }

void TfrmHardSetting::CreateControls() {
  Combo = ComboBox(this);
  for (const wchar_t* model : kMainboardModels) Combo->AddItem(model);
  // The ratio box shows a fraction with three decimals, while the model sends and stores
  // thousandths; for example, 0.125 becomes 125.
  vEdt1 = SpinBox(this, controls::vtFloat, 0, kMaxCornerSpeedRatio, 3);
  vEdt2 = SpinBox(this, controls::vtInteger, kMinSystemDpi, kMaxSystemDpi);
  vEdt3 = SpinBox(this, controls::vtFloat, kMinWorkSpeed, kMaxWorkSpeed);
  Combo1 = ComboBox(this);
  ckBox1 = CheckBox(this);
  vEdt4 = SpinBox(this, controls::vtFloat, -kMaxLength, kMaxLength);
  vEdt5 = SpinBox(this, controls::vtFloat, -kMaxLength, kMaxLength);
  vEdt6 = SpinBox(this, controls::vtFloat, 0, kMaxLength);
  vEdt7 = SpinBox(this, controls::vtFloat, 0, kMaxLength);
  Combo2 = ComboBox(this);
  ckBox2 = CheckBox(this);
  vEdt8 = SpinBox(this, controls::vtInteger, kMinBacklash, kMaxBacklash);
  Btn1 = Button(this);
  vEdt9 = SpinBox(this, controls::vtFloat, 0, kMaxLength);
  vEdt10 = SpinBox(this, controls::vtFloat, 0, kMaxLength);
  vEdt11 = SpinBox(this, controls::vtInteger, 0, kMaxRunInCount);
  Btn2 = Button(this);
  vEdt12 = SpinBox(this, controls::vtFloat, kMinRunInSpeed, kMaxWorkSpeed);
  ckBox3 = CheckBox(this);
  Btn3 = Button(this);
  Btn4 = Button(this);
  Btn5 = Button(this);
  Btn6 = Button(this);
  Tile1 = Title(this);
  Tile2 = Title(this);
  Tile4 = Title(this);
  Tile5 = Title(this);
  Tile6 = Title(this);
  Tile7 = Title(this);

  // Enter triggers OK, which closes with mrOk only when Save wrote the section. Btn5 has no tag
  // and does not go through ComboChange.
  Btn5->SetDefault(true);
  Btn6->SetCancel(true);
  Btn6->SetModalResult(framework::mrCancel);
  Btn5->OnClick = [this](framework::TControl*) {
    if (Save()) SetModalResult(framework::mrOk);
  };

  const auto change = [this](framework::TControl* sender) { ComboChange(sender); };
  // The tag is the model's change code; ckBox1, vEdt4 and vEdt5 share htPageOrigin. Combo1, vEdt6,
  // vEdt7 and vEdt9 to vEdt11 get no handler, so their values reach the model at the next change
  // or save.
  const std::pair<framework::TControl*, int> tagged[] = {
      {Combo, htMainboardModel}, {vEdt1, htCornerSpeedRatio}, {vEdt2, htSystemDpi},
      {vEdt3, htMaxWorkSpeed},   {ckBox1, htPageOrigin},      {vEdt4, htPageOrigin},
      {vEdt5, htPageOrigin},     {Combo2, htTaskPriority},    {ckBox2, htAntiDisturb},
      {vEdt8, htBacklash},       {Btn1, htPattern},           {Btn2, htRunIn},
      {vEdt12, htRunInSpeed},    {ckBox3, htRunInYRail},      {Btn3, htStop},
      {Btn4, htApply}};
  for (const auto& [control, tag] : tagged) control->SetTag(tag);
  for (auto* box : {Combo, Combo2}) box->OnChange = change;
  for (auto* box : {vEdt1, vEdt2, vEdt3, vEdt4, vEdt5, vEdt8, vEdt12}) box->OnChange = change;
  // Check boxes and buttons report through OnClick, not OnChange.
  for (framework::TControl* clicked : std::initializer_list<framework::TControl*>{
           ckBox1, ckBox2, ckBox3, Btn1, Btn2, Btn3, Btn4}) {
    clicked->OnClick = change;
  }
  // The handlers are already attached, so the guard keeps these initial values from being treated
  // as edits.
  updating_ = true;
  vEdt11->SetValue(HardSettingValues{}.RunInCount);
  vEdt12->SetValue(HardSettingValues{}.RunInSpeed);
  updating_ = false;
}

void TfrmHardSetting::FormCreate() {
  controls::ApplySegoeUIFont(this);
  for (auto* title : {Tile1, Tile2, Tile4, Tile5, Tile6, Tile7}) SetFontColor(title);
  // Adjust-test mode starts here, before Load, so even a dialog that never loads a file leaves it
  // through the destructor.
  model_.EnterAdjustTest();
}

void TfrmHardSetting::ApplyTexts(std::vector<std::wstring> t) {
  // Resizing gives a short language pack empty texts instead of out-of-range indexes. Indexes 3,
  // 22 and 45 are not read here.
  t.resize(kHardSettingTextCount);
  SetText(t[0]);
  const std::pair<TQelUnicodeTileLabel*, int> titles[] = {{Tile1, 1}, {Tile2, 2}, {Tile4, 4},
                                                          {Tile5, 5}, {Tile6, 6}, {Tile7, 7}};
  for (const auto& [title, key] : titles) title->SetText(t[key]);
  Combo->ComboBoxLabel()->SetText(t[8]);
  vEdt1->SpinEditLabel()->SetText(t[9]);
  vEdt2->SpinEditLabel()->SetText(t[10]);
  vEdt3->SpinEditLabel()->SetText(t[11]);
  Combo1->ComboBoxLabel()->SetText(t[12]);
  // Items 13 to 16 fill the origin list and items 24 to 29 the priority list, in index order.
  SetComboItems(Combo1, t, 13, 4);
  ckBox1->SetText(t[17]);
  vEdt4->SpinEditLabel()->SetText(t[18]);
  vEdt5->SpinEditLabel()->SetText(t[19]);
  vEdt6->SpinEditLabel()->SetText(t[20]);
  vEdt7->SpinEditLabel()->SetText(t[21]);
  Combo2->ComboBoxLabel()->SetText(t[23]);
  SetComboItems(Combo2, t, 24, 6);
  vEdt8->SpinEditLabel()->SetText(t[30]);
  vEdt8->SetMetricUnit(t[31]);
  vEdt9->SpinEditLabel()->SetText(t[32]);
  vEdt10->SpinEditLabel()->SetText(t[33]);
  vEdt11->SpinEditLabel()->SetText(t[34]);
  vEdt11->SetMetricUnit(t[35]);
  vEdt12->SpinEditLabel()->SetText(t[36]);
  ckBox3->SetText(t[37]);
  TQelUnicodeButton* const buttons[] = {Btn1, Btn2, Btn3, Btn4, Btn5, Btn6};
  // Texts 38 to 43 go to Btn1 (pattern), Btn2 (run-in), Btn3 (stop), Btn4 (apply), Btn5 (OK) and
  // Btn6 (cancel).
  for (int i = 0; i < 6; ++i) buttons[i]->SetText(t[38 + static_cast<std::size_t>(i)]);
  ckBox2->SetText(t[44]);
}

void TfrmHardSetting::LayOut() {
  constexpr int kMargin = 12, kColumnWidth = 300;
  // Each column's boxes share one label width, so their edit fields line up.
  ShareLabelWidth(Combo, vEdt1, vEdt2, vEdt3, Combo1, vEdt4, vEdt5, vEdt6, vEdt7);
  ShareLabelWidth(Combo2, vEdt8, vEdt9, vEdt10, vEdt11, vEdt12);
  DialogColumn left{kMargin, kMargin, kColumnWidth, vEdt1->LabelWidth()};
  left.Add(Tile1);
  left.Add(Combo);
  left.Add(vEdt1);
  left.Add(Tile2);
  left.Add(vEdt2);
  left.Add(vEdt3);
  left.Add(Tile4);
  left.Add(Combo1);
  left.Add(ckBox1);
  left.Add(vEdt4);
  left.Add(vEdt5);
  left.Add(vEdt6);
  left.Add(vEdt7);
  DialogColumn right{2 * kMargin + kColumnWidth, kMargin, kColumnWidth, vEdt8->LabelWidth()};
  right.Add(Tile5);
  right.Add(Combo2);
  right.Add(ckBox2);
  right.Add(Tile6);
  right.Add(vEdt8);
  right.Add(Btn1);
  right.Add(Tile7);
  right.Add(vEdt9);
  right.Add(vEdt10);
  right.Add(vEdt11);
  right.Add(vEdt12);
  right.Add(ckBox3);
  right.AddSideBySide(Btn2, Btn3);

  // The bottom row sits one gap below whichever column reaches lower.
  const int top = std::max(left.Top, right.Top) + DialogColumn::kGap;
  const int width = right.Left + right.Width + kMargin;
  constexpr int kButtonWidth = 90;
  int x = width - kMargin;
  // Buttons are placed right to left: Cancel ends at the right margin, and OK and then Apply
  // follow, each 90 pixels wide with a gap between them.
  for (TQelUnicodeButton* button : {Btn6, Btn5, Btn4}) {
    x -= kButtonWidth;
    button->ShowAt(x, top, kButtonWidth);
    x -= DialogColumn::kGap;
  }
  PlaceWithClientSize(width, top + Btn5->Height() + kMargin);
}

void TfrmHardSetting::Load(const SettingsSource& file) {
  // The model reads the file and already sends its values to the compiler; the boxes only show the
  // result.
  model_.Load(file);
  ShowValues();
}

void TfrmHardSetting::ShowValues() {
  const HardSettingValues& v = model_.Values();
  // Without the guard, every SetValue would run ComboChange and read half-filled boxes back into
  // the model.
  updating_ = true;
  Combo->SetItemIndex(v.MainboardModel);
  vEdt1->SetValue(v.CornerSpeedRatio);
  vEdt2->SetValue(v.SystemDPI);
  vEdt3->SetValue(v.MaxWorkSpeed);
  Combo1->SetItemIndex(v.OrgPosition);
  ckBox1->SetChecked(v.VertLaserHead);
  vEdt4->SetValue(v.PageOrginX);
  vEdt5->SetValue(v.PageOrginY);
  vEdt6->SetValue(v.PageSizeX);
  vEdt7->SetValue(v.PageSizeY);
  Combo2->SetItemIndex(v.TaskPriority);
  ckBox2->SetChecked(v.AntiDisturb);
  vEdt8->SetValue(v.BacklashAmend);
  vEdt9->SetValue(v.XRailLength);
  vEdt10->SetValue(v.YRailLength);
  vEdt11->SetValue(v.RunInCount);
  ckBox3->SetChecked(v.RunInYRail);
  updating_ = false;
  ShowDerived();
}

void TfrmHardSetting::ShowDerived() {
  const HardSettingValues& v = model_.Values();
  updating_ = true;
  vEdt1->SetEnabled(model_.CornerSpeedRatioEnabled());
  vEdt1->SetMetricUnit(model_.CornerSpeedRatioUnit());
  // The limit is set before the value, so the value the model clamped always fits the box.
  vEdt12->SetMaxValue(v.RunInSpeedMax);
  // Only a value the model changed is written back: a box being typed in keeps its text.
  if (vEdt12->Value() != v.RunInSpeed) vEdt12->SetValue(v.RunInSpeed);
  updating_ = false;
}

void TfrmHardSetting::ReadBoxes() {
  HardSettingValues& v = model_.Values();
  // A combo with no selection (-1) keeps the model's value instead of storing -1.
  if (Combo->ItemIndex() >= 0) v.MainboardModel = Combo->ItemIndex();
  v.CornerSpeedRatio = vEdt1->Value();
  v.SystemDPI = vEdt2->Value();
  v.MaxWorkSpeed = vEdt3->Value();
  if (Combo1->ItemIndex() >= 0) v.OrgPosition = Combo1->ItemIndex();
  v.VertLaserHead = ckBox1->Checked();
  v.PageOrginX = vEdt4->Value();
  v.PageOrginY = vEdt5->Value();
  v.PageSizeX = vEdt6->Value();
  v.PageSizeY = vEdt7->Value();
  if (Combo2->ItemIndex() >= 0) v.TaskPriority = Combo2->ItemIndex();
  v.AntiDisturb = ckBox2->Checked();
  v.BacklashAmend = vEdt8->Value();
  v.XRailLength = vEdt9->Value();
  v.YRailLength = vEdt10->Value();
  v.RunInCount = vEdt11->Value();
  v.RunInSpeed = vEdt12->Value();
  v.RunInYRail = ckBox3->Checked();
}

void TfrmHardSetting::ComboChange(framework::TControl* sender) {
  if (updating_ || sender == nullptr) return;
  // All boxes are read first, so the model acts on the whole form and not only the sender's value.
  ReadBoxes();
  switch (sender->Tag()) {
    case htPattern:
      EngravePattern();
      break;
    case htApply:
      // Apply writes but does not close; OK calls Save directly from its own click.
      Save();
      break;
    default:
      // Tags the model has no case for do nothing there.
      model_.Change(static_cast<int>(sender->Tag()));
      break;
  }
  // This runs after every action, so a changed speed limit or ratio unit shows at once.
  ShowDerived();
}

bool TfrmHardSetting::Save() {
  ReadBoxes();
  // On a failed write, the model's stored state and the shared record stay as they were, and OK
  // keeps the dialog open.
  if (!WriteSectionOrReport(Handle(), kHardSection, model_.Entries())) return false;
  model_.Stored();
  return true;
}

void TfrmHardSetting::EngravePattern() {
  // A null resource is handled inside HandOverAdjustmentPattern, which then returns false.
  const auto picture = static_cast<HBITMAP>(GetBrandmint(kEngraverAdjustment));
  if (!HandOverAdjustmentPattern(compiler_, picture, compiling_wait_ms_)) {
    MessageBeep(MB_ICONWARNING);  // busy or no picture: the button may be pressed again
  }
}

}  // namespace tessaroxa::engraveplugin
