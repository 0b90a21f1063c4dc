// The engrave dialog's saved parameter sets: the floating panel that names a new set or
// lists the saved ones, applying and deleting a set, the row buttons and the tips popup.
#include <algorithm>
#include <cmath>

#include "engraveplugin/engrave_form_win.h"
#include "engraveplugin/saved_set_store_win.h"
#include "framework/services_win.h"

namespace tessaroxa::engraveplugin {
namespace {

// Text colour of the first line of the tips popup.
constexpr framework::TColor kTipsHeadColor = 0x0000B0;
constexpr int kStripHeight = 20;  // the panel's caption strip

// The spin edit's label text and its metric unit, used to name a number field of a saved set.
BoxLabel LabelOf(const controls::TQelUnicodeLabelSpinEdit* box) {
  return BoxLabel{box->SpinEditLabel()->Text(), box->MetricUnit()};
}

// The combo box's item texts, in item order.
std::vector<std::wstring> ItemsOf(const controls::TQelUnicodeLabelComboBoxEx* box) {
  std::vector<std::wstring> items;
  for (int i = 0; i < box->ItemCount(); ++i) items.push_back(box->Item(i));
  return items;
}

// The value together with its decimal count.
SetNumber NumberOf(const controls::TQelUnicodeLabelSpinEdit* box) {
  return SetNumber{box->Value(), box->Decimal()};
}

}  // namespace

// The panel is a child of the form and starts hidden; the list, Edit1, Btn20 and Btn21 sit inside
// it. Both buttons report to Btn5Click by tag, and Btn5Click chooses the action from the mode the
// panel is in.
void TfrmEngrave::CreateSetPanel() {
  PanelWnd = new TQelPanelWnd(this);
  PanelWnd->SetParent(this);
  PanelWnd->Hide();
  LstBox = new TQelListBox(this);
  LstBox->SetParent(PanelWnd);
  Edit1 = new controls::TQelUnicodeEdit(this);
  Edit1->SetParent(PanelWnd);
  Btn20 = new controls::TQelUnicodeButton(this);
  Btn20->SetParent(PanelWnd);
  Btn21 = new controls::TQelUnicodeButton(this);
  Btn21->SetParent(PanelWnd);
  Btn20->SetTag(etSetFirst);
  Btn21->SetTag(etSetSecond);
  const auto change = [this](framework::TControl* sender) { Btn5Click(sender); };
  Btn20->OnClick = change;
  Btn21->OnClick = change;
  // "%" ends a field and "}" the name: a name holding either could not be read back.
  Edit1->OnKeyPress = [](framework::TControl*, wchar_t& key) {
    if (key == L'%' || key == L'}') key = 0;
  };
  LstBox->OnMouseMove = [this](framework::TControl* sender, framework::TShiftState shift, int x,
                               int y) { LstBoxMouseMove(sender, shift, x, y); };
  LstBox->OnItemRectChange = [this](framework::TControl* sender) { LstBoxItemRectChange(sender); };

  LstPop = new framework::TPopupMenu(this);
  LstPop->SetOwnerDraw(true);
  LstTips = new framework::TMenuItem(this);
  LstTips->SetCaption(L" ");
  LstPop->Items()->Add(LstTips);
  // The hovered row is captured when the popup opens, so the measure and draw handlers describe
  // the same set even if the hover changes.
  LstPop->OnPopup = [this](framework::TPopupMenu*) { tips_index_ = LstBox->HoverIndex(); };
  LstTips->OnMeasureItem = [this](framework::TMenuItem* item, framework::TCanvas& canvas,
                                  int& width,
                                  int& height) { LstTipsMeasureItem(item, canvas, width, height); };
  LstTips->OnDrawItem = [this](framework::TMenuItem* item, framework::TCanvas& canvas,
                               const RECT& rect,
                               UINT state) { LstTipsDrawItem(item, canvas, rect, state); };
  LstBox->SetPopupMenu(LstPop);
}

// The six flag labels must stay in the same order as CurrentSet's flags and ApplyParameterSet's
// flags array: ckBox2, 3, 6, 7, 4, 8.
SetLabels TfrmEngrave::CurrentSetLabels() const {
  SetLabels labels;
  labels.Frame = Combo5->ComboBoxLabel()->Text();
  labels.Mode = Combo6->ComboBoxLabel()->Text();
  labels.OriginX = LabelOf(vEdt3);
  labels.OriginY = LabelOf(vEdt4);
  labels.Speed = LabelOf(vEdt1);
  labels.Margin = LabelOf(vEdt2);
  labels.Step = LabelOf(vEdt5);
  labels.Power = LabelOf(vEdt7);
  labels.Rotation = Combo3->ComboBoxLabel()->Text();
  labels.Style = Combo4->ComboBoxLabel()->Text();
  labels.Rotations = ItemsOf(Combo3);
  labels.Styles = ItemsOf(Combo4);
  labels.Flags = {ckBox2->Text(), ckBox3->Text(), ckBox6->Text(),
                  ckBox7->Text(), ckBox4->Text(), ckBox8->Text()};
  return labels;
}

SavedSet TfrmEngrave::CurrentSet() const {
  SavedSet set;
  set.Name = Edit1->Text();
  set.Frame = Combo5->ItemIndex();
  // Stored as record_.LocateMode rather than Combo6's index, because Combo6 lists the modes in
  // view order; ApplyParameterSet converts back with LocateModeToView.
  set.Mode = record_.LocateMode;
  set.OriginX = NumberOf(vEdt3);
  set.OriginY = NumberOf(vEdt4);
  set.Speed = NumberOf(vEdt1);
  set.Margin = NumberOf(vEdt2);
  set.Rotation = Combo3->ItemIndex();
  set.Style = Combo4->ItemIndex();
  set.Step = NumberOf(vEdt5);
  set.Power = NumberOf(vEdt7);
  set.Flags = {ckBox2->Checked(), ckBox3->Checked(), ckBox6->Checked(),
               ckBox7->Checked(), ckBox4->Checked(), ckBox8->Checked()};
  return set;
}

// For a 500-pixel panel, the strip is inset by 100 on each side and is 300 wide. At 96 dpi the
// buttons are 60 wide, with Btn21 8 pixels from the right edge and Btn20 8 pixels to its left.
void TfrmEngrave::ShowSaveSetPanel() {
  LstBox->Hide();
  Edit1->SetText(FormText(etxSetName));
  Btn20->SetText(FormText(etxSaveSet));
  Btn21->SetText(FormText(etxCloseSetPanel));
  const int w = Panel->Width();
  const int h = Panel->Height();
  const int height = Edit1->Height() + Btn20->Height() + 40;
  const int width = w - 2 * (w / 5);
  PanelWnd->SetBounds(Panel->Left() + w / 5, Panel->Top() + (h - height) / 2, width, height);
  Edit1->SetBounds(8, 28, width - 16, Edit1->Height());
  Edit1->Show();
  const int button_width = framework::Screen().PixelsPerInch() * 5 / 8;
  const int top = 28 + Edit1->Height() + 4;
  Btn21->ShowAt(width - 8 - button_width, top, button_width);
  Btn20->ShowAt(width - 16 - 2 * button_width, top, button_width);
  PanelWnd->Show();
  PanelWnd->BringToFront();
  Edit1->SetFocus();
}

void TfrmEngrave::ShowSetList() {
  Edit1->Hide();
  LstBox->Show();
  Btn20->SetText(FormText(etxApplySet));
  Btn21->SetText(FormText(etxDeleteSet));
  // The row buttons are half an inch wide and stay hidden until the selected row is hovered.
  const int half_inch = framework::Screen().PixelsPerInch() / 2;
  Btn20->SetWidth(half_inch);
  Btn21->SetWidth(half_inch);
  Btn20->Hide();
  Btn21->Hide();
  PanelWnd->SetBounds(Panel->Left(), Panel->Top(), Panel->Width(), Panel->Height());
  // The list sits below the caption strip inside a 1-pixel border, so its height is the panel
  // height less 20 for the strip and 2 for the border.
  LstBox->SetBounds(1, kStripHeight + 1, Panel->Width() - 2, Panel->Height() - 22);
  // Sets are read from the file only while the list is empty; after that, SaveParameterSet and
  // DeleteParameterSet keep the list up to date.
  if (LstBox->ItemCount() == 0) LoadParameterSets();
  PanelWnd->Show();
  PanelWnd->BringToFront();
}

void TfrmEngrave::LoadParameterSets() {
  const SetLabels labels = CurrentSetLabels();
  // Entries that give no list item are skipped. The list items, SubItems, set_keys_ and
  // set_entries_ grow together, so one index addresses the same set in all four.
  for (auto& [key, value] : ReadSavedSetEntries()) {
    std::optional<SavedSetItem> item = SavedSetListItem(key, value, labels);
    if (!item) continue;
    LstBox->AddItem(item->Display);
    LstBox->SubItems.push_back(item->Fields);
    set_keys_.push_back(key);
    set_entries_.push_back(value);
  }
}

void TfrmEngrave::SaveParameterSet() {
  const SavedSet set = CurrentSet();
  // An empty or unstorable name is ignored without a message; a failed write is reported with its
  // error code.
  if (set.Name.empty() || !StorableSetName(set.Name)) return;
  unsigned long error = 0;
  const std::optional<std::wstring> key = WriteSavedSet(set, &error);
  if (!key) {
    ReportWriteFailure(Handle(), error);
    return;
  }
  // Listed only once it is in the file, so the list never shows a set that is not.
  if (LstBox->ItemCount() == 0) return;
  const std::optional<std::wstring> entry = BuildSavedSetEntry(set);
  // If the entry cannot be built or listed, the set is still saved in the file, but it is not
  // added to the list.
  const std::optional<SavedSetItem> item =
      entry ? SavedSetListItem(*key, *entry, CurrentSetLabels()) : std::nullopt;
  if (!item) return;
  LstBox->AddItem(item->Display);
  LstBox->SubItems.push_back(item->Fields);
  set_keys_.push_back(*key);
  set_entries_.push_back(*entry);
}

void TfrmEngrave::ApplyParameterSet() {
  const int index = LstBox->ItemIndex();
  if (index < 0 || index >= static_cast<int>(set_entries_.size())) return;
  // The stored entry is parsed again, not the displayed text, so every field comes back at full
  // precision.
  const std::optional<SavedSet> set = ParseSavedSetEntry(set_entries_[static_cast<size_t>(index)]);
  if (!set) return;
  MmPoint origin{vEdt3->Value(), vEdt4->Value()};
  controls::TQelUnicodeCheckBox* const flags[] = {ckBox2, ckBox3, ckBox6, ckBox7, ckBox4, ckBox8};
  // The steps run in the plan's order; the ones that call Btn5Click let the model react as it
  // would to the operator changing that control.
  for (const SetApplyStep& step : SavedSetApplyPlan(*set)) {
    switch (step.Target) {
      case SetTarget::kStyle:
        Combo4->SetItemIndex(step.Index);
        Btn5Click(Combo4);
        break;
      case SetTarget::kFrame:
        Combo5->SetItemIndex(step.Index);
        break;
      case SetTarget::kLocateMode:
        record_.LocateMode = step.Index;
        break;
      case SetTarget::kOriginX:
        origin.X = step.Number.Value;
        break;
      case SetTarget::kOriginY:
        origin.Y = step.Number.Value;
        break;
      case SetTarget::kSpeed:
        vEdt1->SetValue(step.Number.Value);
        break;
      case SetTarget::kMargin:
        vEdt2->SetValue(step.Number.Value);
        break;
      case SetTarget::kRotation:
        Combo3->SetItemIndex(step.Index);
        break;
      case SetTarget::kStep:
        vEdt5->SetValue(step.Number.Value);
        break;
      case SetTarget::kPower:
        vEdt7->SetValue(step.Number.Value);
        break;
      case SetTarget::kFlag: {
        // step.Index picks from the six boxes in the order CurrentSet stored them.
        controls::TQelUnicodeCheckBox* box = flags[static_cast<std::size_t>(step.Index)];
        box->SetChecked(step.Checked);
        Btn5Click(box);
        break;
      }
      case SetTarget::kFrameChanged:
        Btn5Click(Combo5);
        break;
      case SetTarget::kModeChanged:
        // The saved mode is in record order, and Combo6 needs view order, which depends on
        // OrgPosition.
        Combo6->SetItemIndex(LocateModeToView(record_.OrgPosition, record_.LocateMode));
        Btn5Click(Combo6);
        break;
      case SetTarget::kRotationChanged:
        Btn5Click(Combo3);
        break;
    }
  }
  // The origin is gathered from the steps and applied once at the end; while the model is not
  // ready, the two box updates made by ShowOrigin are not handled as edits.
  model_.SetReady(false);
  Panel->SetOrigin(origin);
  ShowOrigin(origin);
  model_.SetReady(true);
  ApplyOrigin(false);
}

void TfrmEngrave::DeleteParameterSet() {
  const int index = LstBox->ItemIndex();
  // The row buttons are hidden first, because the row they sit on is about to go. The set is
  // deleted from the file by key, then removed at the same index from all four parallel lists.
  if (index < 0 || index >= static_cast<int>(set_keys_.size())) return;
  Btn20->Hide();
  Btn21->Hide();
  const auto at = static_cast<std::ptrdiff_t>(index);
  DeleteSavedSet(set_keys_[static_cast<size_t>(index)]);
  set_keys_.erase(set_keys_.begin() + at);
  set_entries_.erase(set_entries_.begin() + at);
  LstBox->SubItems.erase(LstBox->SubItems.begin() + at);
  LstBox->DeleteItem(index);
}

// Places the buttons at the right end of the selected row, in panel coordinates, with Btn20
// overlapping Btn21 by 1 pixel: for a width of 48 and a right edge of 400, Btn20 covers 305-353
// and Btn21 covers 352-400.
void TfrmEngrave::PlaceRowButtons(bool show) {
  const int index = LstBox->ItemIndex();
  if (!show || index < 0) {
    Btn20->Hide();
    Btn21->Hide();
    return;
  }
  const RECT row = LstBox->ItemRect(index);
  const int width = Btn20->Width();
  const int right = LstBox->Left() + row.right;
  const int top = LstBox->Top() + row.top;
  Btn20->SetBounds(right - 2 * width + 1, top, width, Btn20->Height());
  Btn21->SetBounds(right - width, top, width, Btn21->Height());
  for (auto* button : {Btn20, Btn21}) {
    button->Show();
    button->BringToFront();
  }
}

void TfrmEngrave::LstBoxMouseMove(framework::TControl*, framework::TShiftState, int x, int y) {
  // ItemIndex is the selected row, so the buttons show only while the pointer is over that row.
  const int index = LstBox->ItemIndex();
  const RECT row = LstBox->ItemRect(index);
  const POINT at{x, y};
  PlaceRowButtons(index >= 0 && PtInRect(&row, at));
}

void TfrmEngrave::LstBoxItemRectChange(framework::TControl*) {
  const int index = LstBox->ItemIndex();
  const RECT row = LstBox->ItemRect(index);
  // This event carries no mouse position, so the cursor is read and converted to list coordinates.
  const POINT at = LstBox->ScreenToClient(framework::CursorPos());
  PlaceRowButtons(index >= 0 && PtInRect(&row, at));
}

std::vector<std::wstring> TfrmEngrave::GetParameterSetTips() const {
  // An index outside the listed sets, such as -1 when nothing is hovered, gives no lines.
  if (tips_index_ < 0 || tips_index_ >= static_cast<int>(set_entries_.size())) return {};
  return SavedSetTips(set_entries_[static_cast<size_t>(tips_index_)], CurrentSetLabels());
}

void TfrmEngrave::LstTipsMeasureItem(framework::TMenuItem*, framework::TCanvas& canvas, int& width,
                                     int& height) {
  const std::vector<std::wstring> lines = GetParameterSetTips();
  // One line per field, each as tall as Btn15. The width is the widest line plus half an inch, but
  // never less than 0.618 × the height: for 5 lines of 24 pixels and a widest line of 200 at 96
  // dpi, that gives max(248, 74) = 248.
  height = static_cast<int>(lines.size()) * Btn15->Height();
  canvas.SetFont(Font());
  int widest = 0;
  for (const std::wstring& line : lines) widest = std::max<int>(widest, canvas.TextExtent(line).cx);
  width = std::max(widest + framework::Screen().PixelsPerInch() / 2,
                   static_cast<int>(std::trunc(height * 0.618)));
}

void TfrmEngrave::LstTipsDrawItem(framework::TMenuItem*, framework::TCanvas& canvas,
                                  const RECT& rect, UINT) {
  const std::vector<std::wstring> lines = GetParameterSetTips();
  if (lines.empty()) return;
  // Every line gets an equal slice of the item's height.
  const int line_height = (rect.bottom - rect.top) / static_cast<int>(lines.size());
  canvas.SetFont(Font());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = rect.top + static_cast<int>(i) * line_height;
    RECT row{rect.left, top, rect.right, top + line_height};
    const bool head = i == 0;
    // The first line is drawn in the list's selected colour for that set; the other lines take the
    // list's row colours by their line number.
    canvas.Brush() = framework::TBrush{head ? TQelListBox::SelectedRowColor(tips_index_)
                                            : TQelListBox::RowColor(static_cast<int>(i))};
    canvas.FillRect(row);
    canvas.Font().SetColor(head ? kTipsHeadColor : PanelWnd->Font().Color());
    // A clear brush draws the text straight onto the filled row. DT_NOPREFIX shows "&" as typed,
    // and DT_END_ELLIPSIS cuts a line that is too long.
    canvas.Brush().clear = true;
    RECT text = row;
    text.left += head ? 2 : 8;
    canvas.TextRect(text, lines[i], DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

}  // namespace tessaroxa::engraveplugin
