// The property window's values: filling the shown controls from the seal or element,
// writing changes back through the setters, and the undo batching of typed fields.
#include <windows.h>

#include "controls/picture_dialogs_win.h"
#include "designer/editor_form_win.h"
#include "designer/editor_targets_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/page_tools.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

using sealmodel::TQelSeal32Basic;

// Turn a control into its slot in the per-class arrays by its offset from the first of its kind:
// kEdt3 gives 2, and since kCk0 is the first check box, CkIndex(kCk4) gives 4.
int EdtIndex(Ctl c) { return static_cast<int>(c) - static_cast<int>(Ctl::kEdt1); }
int CkIndex(Ctl c) { return static_cast<int>(c) - static_cast<int>(Ctl::kCk0); }
int ClIndex(Ctl c) { return static_cast<int>(c) - static_cast<int>(Ctl::kCl1); }
int ComboIndex(Ctl c) { return static_cast<int>(c) - static_cast<int>(Ctl::kCombo1); }

// The layouts where the text-editing box acts: the ordinary seal (2), the three text elements'
// first pages (9 to 11) and the character layout (12); the film seal (1) is not among them.
bool IsTextLayout(int kind) {
  return kind == kLayoutSeal || IsTextElementLayout(kind) || kind == kLayoutCharacter;
}

}  // namespace

// ---- undo batching ----

void TfrmEditor::SuspendUndo() {
  // Called after a typed value has been stored while recording was still on, so only the first
  // change of a field's edit is recorded; later keystrokes in the same field go unrecorded until
  // FieldExit or a click resumes recording.
  if (seal_ && seal_->UndoManager()) seal_->UndoManager()->SetRecording(false);
}

void TfrmEditor::ResumeUndo() {
  if (seal_ && seal_->UndoManager()) seal_->UndoManager()->SetRecording(true);
}

// Clearing enteredField_ means SpinChange ignores this edit again unless it has focus.
void TfrmEditor::FieldExit() {
  enteredField_ = nullptr;
  ResumeUndo();
}

// ---- reading ----

ValueState TfrmEditor::CurrentState() const {
  // With no element every field keeps its default, e.g. rule layout 0 and no path points, which is
  // what the seal layouts' enables see.
  ValueState s;
  if (element_ == nullptr) return s;
  s.ruleLayout = element_->GetDWord(83);
  s.field80 = element_->GetDWord(80);
  s.field81 = element_->GetDWord(81);
  s.keepAspect = element_->GetBoolean(sealmodel::kKeepAspectCode);
  s.code64 = element_->GetBoolean(64);
  s.code69 = element_->GetBoolean(69);
  s.pathPoints = element_->PathPointCount();
  return s;
}

void TfrmEditor::ShowRowValue(const EditorRow& row, const ValueState& state) {
  // A value that applies under another rule layout is left as it was rather than read.
  if (row.applies != Enable::kAlways && !RowEnabled(row.applies, state)) return;
  std::unique_ptr<EditorTarget> target;
  // Seal-bound rows and the seal layouts read the seal; otherwise the element with the selected
  // character; with neither the target stays empty and most cases show nothing.
  if (seal_ && (row.onSeal || IsSealLayout(layoutKind_)))
    target = std::make_unique<SealTarget>(*seal_);
  else if (element_)
    target = std::make_unique<ElementTarget>(*element_, charIndex_);
  const Binding binding = RowBinding(row, layoutKind_, state);
  switch (ClassOf(row.control)) {
    case CtlClass::kSpin: {
      if (!target) return;
      // The selected path point from the first combo lets a path binding read that point.
      const int path = combos_[0]->ItemIndex();
      edits_[EdtIndex(row.control)]->SetValue(ShownValue(binding, *target, path));
      break;
    }
    case CtlClass::kCheck: {
      bool checked = false;
      // Lock and text editing are read from the seal directly, not through a binding.
      if (row.action == Act::kSealLocked)
        checked = seal_ && seal_->Locked();
      else if (row.action == Act::kTextEditing)
        checked = seal_ && seal_->TextEditing();
      else if (target)
        checked = ShownCheck(binding, *target);
      checks_[CkIndex(row.control)]->SetChecked(checked);
      break;
    }
    case CtlClass::kCombo:
      // The path list is filled by UpdatePathPoints, not from a binding.
      if (row.action == Act::kPathList) break;
      if (target)
        combos_[ComboIndex(row.control)]->SetItemIndex(
            static_cast<int>(ShownValue(binding, *target)));
      break;
    case CtlClass::kColor: {
      COLORREF color = 0;
      // A colour box with no matching action, or with no seal or element, shows 0.
      if (row.action == Act::kSealColor && seal_)
        color = seal_->SealColor();
      else if (element_ && (row.action == Act::kDrawingColor || row.action == Act::kPickColor))
        color = static_cast<COLORREF>(element_->GetInteger(binding.code));
      colors_[ClIndex(row.control)]->SetColor(color);
      break;
    }
    case CtlClass::kEdit: {
      if (!element_) break;
      // Shows the selected character; an index outside the text, such as -1, shows an empty box.
      const std::wstring text = element_->GetString(sealmodel::acText);
      const int index = element_->SelCharIndex();
      edit1_->SetText(index >= 0 && index < static_cast<int>(text.size()) ? text.substr(index, 1)
                                                                          : L"");
      break;
    }
    default:
      break;
  }
}

// Renews enables and moving captions only, never values; rows with kAlways enables and fixed
// captions are untouched.
void TfrmEditor::RenewDependents(const ValueState& state) {
  for (const EditorRow& row : rows_) {
    if (row.enable != Enable::kAlways)
      ControlOf(row.control)->SetEnabled(RowEnabled(row.enable, state));
    if (row.captionRule != CaptionRule::kFixed)
      edits_[EdtIndex(row.control)]->SpinEditLabel()->SetText(EditorText(RowCaption(row, state)));
  }
  // Layout 10's frame box enables the path box while it is checked.
  if (layoutKind_ == kLayoutLineText && RowOf(Ctl::kCk0) && RowOf(Ctl::kCk4))
    checks_[0]->SetEnabled(checks_[4]->Checked());
  // Btn5 (buttons_[4]) is shown on the first page of layouts 5 and 6 only when HasSecondPage
  // accepts the element's kind.
  if ((layoutKind_ == kLayoutPlainShape || layoutKind_ == kLayoutPatternedShape) && !secondPage_ &&
      element_) {
    if (HasSecondPage(layoutKind_, element_->Kind()))
      buttons_[4]->Show();
    else
      buttons_[4]->Hide();
  }
}

// The path list is renewed first so the spin rows read a valid point; values come before
// dependents because the frame-box rule reads the check state just shown.
void TfrmEditor::RefreshValues() {
  if (rows_.empty()) return;
  const ValueState state = CurrentState();
  const bool hasPathList = RowOf(Ctl::kCombo1) && RowOf(Ctl::kCombo1)->action == Act::kPathList;
  // A count that no longer matches the list, e.g. after a point is inserted on the page, rebuilds
  // the list.
  if (hasPathList && element_ && combos_[0]->ItemCount() != element_->PathPointCount())
    UpdatePathPoints(-1);
  for (const EditorRow& row : rows_) ShowRowValue(row, state);
  RenewDependents(state);
}

// ---- path points ----

void TfrmEditor::UpdatePathPoints(int index) {
  // With -1 the list is rebuilt and its first entry selected; with a valid index only that entry
  // is renamed and reselected. Either way Combo1Change then shows the point's coordinates.
  const EditorRow* row = RowOf(Ctl::kCombo1);
  if (!element_ || !row || row->action != Act::kPathList) return;
  auto* list = combos_[0];
  // Entries are caption 146 and a 1-based number: point 0 is listed as number 1.
  const auto entry = [this](int i) { return EditorText(146) + L" " + std::to_wstring(i + 1); };
  if (index < 0) {
    list->ClearItems();
    for (int i = 0; i < element_->PathPointCount(); ++i) list->AddItem(entry(i));
    list->SetItemIndex(list->ItemCount() > 0 ? 0 : -1);
  } else if (index < list->ItemCount()) {
    list->DeleteItem(index);
    list->InsertItem(index, entry(index));
    list->SetItemIndex(index);
  }
  Combo1Change();
}

void TfrmEditor::Combo1Change() {
  const int index = combos_[0]->ItemIndex();
  if (!element_ || index < 0) return;
  ElementTarget target(*element_, charIndex_);
  // The second and third spin edits show the selected point's X and Y.
  const Binding x{BindKind::kPathX, 0, 1000, false}, y{BindKind::kPathY, 0, 1000, false};
  edits_[2]->SetValue(ShownValue(x, target, index));
  edits_[3]->SetValue(ShownValue(y, target, index));
}

// ---- writing ----

void TfrmEditor::SpinChange(Ctl control) {
  auto* edit = edits_[EdtIndex(control)];
  const EditorRow* row = RowOf(control);
  // A change made by SetValue while filling the window has neither focus nor the entered field, so
  // it is not written back.
  if (!row || (!edit->Focused() && enteredField_ != edit)) return;
  const ValueState state = CurrentState();
  const Binding binding = RowBinding(*row, layoutKind_, state);
  const double value = edit->Value();
  if (seal_ && (row->onSeal || IsSealLayout(layoutKind_))) {
    // The flag is set before the store so that the page is not told of the move back.
    if (row->action == Act::kSealField) seal_->SetNoMoveNotify();
    SealTarget target(*seal_);
    StoreValue(binding, target, value);
  } else if (element_) {
    ElementTarget target(*element_, charIndex_);
    const int path = combos_[0]->ItemIndex();
    // With no point selected nothing is stored and recording stays on.
    if ((binding.kind == BindKind::kPathX || binding.kind == BindKind::kPathY) && path < 0) return;
    StoreValue(binding, target, value, path);
    // Renames the changed point's list entry.
    if (binding.kind == BindKind::kPathX || binding.kind == BindKind::kPathY)
      UpdatePathPoints(path);
    // With the aspect kept, the height follows the width.
    if (layoutKind_ == kLayoutPicture && control == Ctl::kEdt3 &&
        element_->GetBoolean(sealmodel::kKeepAspectCode))
      edits_[3]->SetValue(element_->GetDouble(8));
  } else {
    return;
  }
  // Reached only after a store, so the first change of the field is already recorded.
  SuspendUndo();
}

void TfrmEditor::ComboChange(Ctl control) {
  const EditorRow* row = RowOf(control);
  if (!row) return;
  auto* combo = combos_[ComboIndex(control)];
  // Choosing a path point only shows its coordinates; nothing is stored.
  if (row->action == Act::kPathList) {
    Combo1Change();
    return;
  }
  // The focus test skips changes made by SetItemIndex while filling.
  if (!combo->Focused() || !element_ || combo->ItemIndex() < 0) return;
  ElementTarget target(*element_, charIndex_);
  // Read before the store: an edge pattern going from 0 to non-zero or back switches between
  // layouts 5 and 6 and refreshes the window, while 2 to 3 keeps the layout and only renews the
  // dependents.
  const int before = element_->GetDWord(row->binding.code);
  StoreValue(row->binding, target, combo->ItemIndex());
  SuspendUndo();
  if (row->action == Act::kEdgePattern && (before == 0) != (combo->ItemIndex() == 0)) {
    Refresh(false);
  } else if (row->action == Act::kRuleLayout) {
    // The rule layout decides which rows layout 8 shows, so the rows are rebuilt and filled again.
    BuildLayout();
    RefreshValues();
    combos_[0]->SetFocus();
  } else {
    RenewDependents(CurrentState());
  }
}

void TfrmEditor::CheckClick(Ctl control) {
  const EditorRow* row = RowOf(control);
  if (!row) return;
  const bool checked = checks_[CkIndex(control)]->Checked();
  // A check box may take no focus, so a typed field's edit has not ended: recording
  // goes on first, so that this click is an undo step of its own.
  ResumeUndo();
  // Lock and text editing act on the seal directly and skip the binding and the dependents.
  switch (row->action) {
    case Act::kSealLocked:
      if (seal_) seal_->SetLocked(checked);
      return;
    case Act::kTextEditing:
      TextEditingClick(checked);
      return;
    default:
      break;
  }
  if (seal_ && (row->onSeal || IsSealLayout(layoutKind_))) {
    SealTarget target(*seal_);
    StoreCheck(row->binding, target, checked);
  } else if (element_) {
    ElementTarget target(*element_, charIndex_);
    StoreCheck(row->binding, target, checked);
  }
  // Checking keep-aspect shows the element's field 8 in the fourth spin edit.
  if (row->action == Act::kAspect && checked && element_)
    edits_[3]->SetValue(element_->GetDouble(8));
  RenewDependents(CurrentState());
}

// Only text layouts react; switching on from off runs MaxDispSel, and switching off sets the
// selected character to -1 so text offsets then read 0.
void TfrmEditor::TextEditingClick(bool checked) {
  if (!seal_ || !IsTextLayout(layoutKind_)) return;
  const bool wasEditing = seal_->TextEditing();
  seal_->SetTextEditing(checked);
  if (checked && !wasEditing)
    host_.RunCommand("MaxDispSel");
  else if (!checked)
    charIndex_ = -1;
}

// Ignored while the keyboard is open; recording resumes first so that the colour change is an undo
// step of its own.
void TfrmEditor::ColorClick(Ctl control) {
  const EditorRow* row = RowOf(control);
  if (!row || KeyboardOpen()) return;
  ResumeUndo();
  auto* box = colors_[ClIndex(control)];
  COLORREF chosen = 0;
  switch (row->action) {
    case Act::kSealColor:
      // A cancelled pick returns false and nothing changes; the box shows the colour read back
      // from the seal, not the picked one.
      if (seal_ && host_.PickColor(seal_->SealColor(), chosen)) {
        seal_->SetInteger(sealmodel::acSealColor, static_cast<std::int32_t>(chosen));
        box->SetColor(seal_->SealColor());
      }
      break;
    case Act::kDrawingColor:
      if (!element_) break;
      // The command does its own colour choice; the element is checked again afterwards before the
      // box reads acColor.
      host_.RunCommand("EditSetColor");
      if (element_) box->SetColor(static_cast<COLORREF>(element_->GetInteger(sealmodel::acColor)));
      break;
    case Act::kPickColor:
      if (element_ &&
          host_.PickColor(static_cast<COLORREF>(element_->GetInteger(row->binding.code)), chosen)) {
        element_->SetInteger(row->binding.code, static_cast<int>(chosen));
        box->SetColor(static_cast<COLORREF>(element_->GetInteger(row->binding.code)));
      }
      break;
    default:
      break;
  }
}

// Ignored while the keyboard is open; the seal and element are remembered so a selection that
// changed during the dialog can be detected.
void TfrmEditor::ChooseTextureOrPicture(Act action) {
  if (KeyboardOpen()) return;
  sealmodel::TQelSealObj* const seal = seal_;
  sealmodel::TQelSeal32Basic* const element = element_;
  std::wstring current;
  if (action == Act::kSealTextureFile) {
    if (!seal_) return;
    current = seal_->TextureFile();
  } else {
    if (!element_) return;
    current =
        element_->GetString(action == Act::kPictureFile ? sealmodel::acText : sealmodel::acTexture);
  }
  std::wstring name;
  bool chosen = false;
  // A set ChoosePictureFile hook replaces the open dialog.
  if (ChoosePictureFile) {
    chosen = ChoosePictureFile(name);
  } else {
    // With the main form on the task bar the application window takes the focus first.
    if (framework::Application().MainForm() != nullptr)
      ::SetFocus(framework::Application().Handle());
    controls::TQelOpenDialog dialog;
    dialog.filter = host_.ImageFilterText(kPictureFilterMask);
    chosen = dialog.Execute(Handle());
    if (chosen) name = dialog.fileName;
  }
  // The dialog leaves the documents usable: the selection may have changed or gone.
  if (seal_ != seal || element_ != element) return;
  // Cancelled: the current name goes back, which the setter ignores.
  if (!chosen) name = current;
  if (action == Act::kSealTextureFile)
    seal_->SetTextureFile(name);
  else
    element_->SetString(action == Act::kPictureFile ? sealmodel::acText : sealmodel::acTexture,
                        name);
}

void TfrmEditor::ButtonClick(Ctl control) {
  const EditorRow* row = RowOf(control);
  if (!row) return;
  ResumeUndo();
  switch (row->action) {
    case Act::kGroup:
      host_.RunCommand("EditGroup");
      return;
    case Act::kUngroup:
      host_.RunCommand("EditUngroup");
      return;
    case Act::kKeyboard:
      Btn6Click();
      return;
    // The other page is the first page (BuildLayout) or the second (ShowSecondPage), and either
    // way the new rows are filled.
    case Act::kOtherPage:
      if (secondPage_)
        BuildLayout();
      else
        ShowSecondPage();
      RefreshValues();
      return;
    case Act::kSealTextureFile:
    case Act::kTextureFile:
    case Act::kPictureFile:
      ChooseTextureOrPicture(row->action);
      RefreshValues();
      return;
    default:
      break;
  }
  // In seal layouts only the seal's actions run; element actions do nothing there.
  if (seal_ && IsSealLayout(layoutKind_)) {
    switch (row->action) {
      case Act::kSealRandom:
        seal_->RandomFingerprint(true);
        break;
      case Act::kSealClearTexture:
        seal_->ClearTexture();
        break;
      case Act::kSealNewFingerprint:
        // Ticking ckBox3 and running CheckClick stores its binding before the new fingerprint is
        // made; an already ticked box is left alone.
        if (!checks_[3]->Checked()) {
          checks_[3]->SetChecked(true);
          CheckClick(Ctl::kCk3);
        }
        seal_->RandomFingerprint(false);
        break;
      default:
        break;
    }
    return;
  }
  if (!element_) return;
  switch (row->action) {
    case Act::kRandomFingerprint:
      element_->RandomFingerprint(true);
      break;
    case Act::kClearTexture:
      element_->ClearTexture();
      break;
    case Act::kRefreshImage:
      element_->RefreshImage();
      break;
    // Needs a selected point, a seal and an active page; the index goes above the low 16 bits of
    // the drawing mode, so index 2 gives 2 * 65536 + 7 = 131079.
    case Act::kInsertPoint: {
      const int index = combos_[0]->ItemIndex();
      sealmodel::TQelDrawPanel* page = host_.ActivePage();
      if (index < 0 || !seal_ || !page) break;
      host_.ZoomActiveDocument(0, 2);
      page->SetDrawingMode(index * 65536 + 7);
      page->SetToolMode(sealmodel::tmDrawing);
      break;
    }
    case Act::kDeletePoint: {
      const int index = combos_[0]->ItemIndex();
      if (index < 0) break;
      // With two points or fewer this deletes the element, and the page reports the
      // new selection; the list is only refilled while the element is still shown.
      TQelSeal32Basic* element = element_;
      // Read before the delete, so a count of two or fewer marks a delete that removed the
      // element.
      const int count = element->PathPointCount();
      element->DeletePathPoint(index);
      if (element_ == element && count > 2 && element->Active()) UpdatePathPoints(-1);
      break;
    }
    default:
      break;
  }
}

// Only a focused edit holding exactly one character replaces the selected character; typing the
// character already there writes nothing.
void TfrmEditor::Edit1Change() {
  if (!edit1_->Focused() || !element_ || charIndex_ < 0) return;
  const std::wstring typed = edit1_->Text();
  if (typed.size() != 1) return;
  const std::wstring text = element_->GetString(sealmodel::acText);
  const int index = element_->SelCharIndex();
  if (index >= 0 && index < static_cast<int>(text.size()) && text[index] == typed[0]) return;
  element_->ReplaceSelChar(typed[0]);
  // Stored with recording on, so the first replacement is recorded and later ones are batched
  // until recording resumes.
  SuspendUndo();
}

}  // namespace tessaroxa::designer
