/*
 * Builds and runs the floating property window that edits the selected seal, element or character.
 * Only one instance is reachable at a time, through gPropertyWindow, which is cleared on close and
 * on destruction. Refresh sorts the selection into a layout kind. BuildLayout hides every control
 * and places the rows that LayoutRows returns, and RefreshValues fills them in. Controls are
 * created once in CreateControls and afterwards only labelled, moved, shown or hidden. Window
 * messages make empty client areas drag the window and paint a gradient background.
 */
#include "designer/editor_form_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/application_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

using framework::TControl;

// The single live window. CreatePropertyWindow reuses it, and the close handler and destructor
// reset it to null.
TfrmEditor* gPropertyWindow = nullptr;

constexpr framework::TColor kHeadingColor = 0xFF8000;
constexpr int kMemoFontSize = 24;
// The client height at creation, given in inches so it scales with DPI: at 96 DPI this gives 403
// pixels.
constexpr double kCreationHeightInches = 4.2;
// The group layout's buttons.
constexpr int kGroupMargin = 8;

// A negative GDI font height asks for that character height in pixels: at 96 DPI, 24 points gives
// -32.
int FontHeightForPoints(int points) {
  return -static_cast<int>(std::lround(points * framework::Screen().PixelsPerInch() / 72.0));
}

}  // namespace

TfrmEditor* CreatePropertyWindow(framework::TComponent* owner, EditorHost& host) {
  // Only the first call creates the window; later calls ignore owner and host and return the
  // existing one.
  if (gPropertyWindow == nullptr) gPropertyWindow = new TfrmEditor(owner, host);
  return gPropertyWindow;
}

TfrmEditor* PropertyWindowInstance() { return gPropertyWindow; }

TfrmEditor::TfrmEditor(framework::TComponent* owner, EditorHost& host)
    : TCustomForm(owner), host_(host) {
  SetFormStyle(framework::TFormStyle::StayOnTop);
  SetBorderStyle(framework::TFormBorderStyle::ToolWindow);
  SetColor(framework::clWhite);
  SetDoubleBuffered(true);
  CreateControls();
  // Closing always frees the form, after first resuming undo.
  OnClose = [this](framework::TCustomForm*, framework::TCloseAction& action) {
    ResumeUndo();
    action = framework::TCloseAction::Free;
    // Freed later: from now on the frame opens a new window rather than this one.
    if (gPropertyWindow == this) gPropertyWindow = nullptr;
  };
  OnDeactivate = [this](TControl*) { FormDeactivate(); };
  // Finds the shell's task bar window by its window class name.
  FindTaskBar = [] { return FindWindowW(L"Shell_TrayWnd", nullptr); };
  ChoosePictureFile = nullptr;
  FormCreate();
}

TfrmEditor::~TfrmEditor() {
  // Set before teardown, so that FormDeactivate, if it fires while controls are being destroyed,
  // returns at once.
  destroying_ = true;
  if (gPropertyWindow == this) gPropertyWindow = nullptr;
  BeginDestruction();
}

// ---- creation ----

void TfrmEditor::CreateControls() {
  // Each control is parented to the form and hidden; every layout later shows only the ones it
  // uses.
  const auto place = [this](auto* control) {
    control->SetParent(this);
    control->Hide();
    return control;
  };
  for (int i = 0; i < 6; ++i) tiles_[i] = place(new controls::TQelUnicodeTileLabel(this));
  // Edits, colour boxes, buttons and combos are numbered from 1 and checks from 0. ControlOf
  // subtracts kEdt1, kCk0 and the others to get back the array index.
  for (int i = 0; i < 12; ++i) {
    auto* edit = place(new controls::TQelUnicodeLabelSpinEdit(this));
    edit->CreateButton();
    const Ctl c = EdtCtl(i + 1);
    // Each handler captures its own Ctl, so one method serves all twelve edits.
    edit->OnChange = [this, c](TControl*) { SpinChange(c); };
    edit->OnEnter = [this, edit](TControl*) { enteredField_ = edit; };
    edit->OnExit = [this](TControl*) { FieldExit(); };
    edit->OnKeyPress = [this](TControl* s, wchar_t& key) { FormKeyPress(s, key); };
    edits_[i] = edit;
  }
  for (int i = 0; i < 10; ++i) {
    auto* box = place(new controls::TQelUnicodeCheckBox(this));
    const Ctl c = CkCtl(i);
    box->OnClick = [this, c](TControl*) { CheckClick(c); };
    checks_[i] = box;
  }
  for (int i = 0; i < 3; ++i) {
    auto* box = place(new controls::TQelLabelColorBox(this));
    const Ctl c = ClCtl(i + 1);
    box->OnClick = [this, c](TControl*) { ColorClick(c); };
    colors_[i] = box;
  }
  for (int i = 0; i < 8; ++i) {
    auto* button = place(new controls::TQelUnicodeButton(this));
    button->SetSmall(true);
    const Ctl c = BtnCtl(i + 1);
    button->OnClick = [this, c](TControl*) { ButtonClick(c); };
    buttons_[i] = button;
  }
  for (int i = 0; i < 3; ++i) {
    auto* combo = place(new controls::TQelUnicodeLabelComboBoxEx(this));
    const Ctl c = ComboCtl(i + 1);
    combo->OnChange = [this, c](TControl*) { ComboChange(c); };
    combo->OnExit = [this](TControl*) { FieldExit(); };
    combo->OnKeyPress = [this](TControl* s, wchar_t& key) { FormKeyPress(s, key); };
    combos_[i] = combo;
  }
  edit1_ = place(new controls::TQelUnicodeLabelEdit(this));
  edit1_->SetMaxLength(1);
  edit1_->OnChange = [this](TControl*) { Edit1Change(); };
  edit1_->OnExit = [this](TControl*) { FieldExit(); };
  edit1_->OnKeyPress = [this](TControl* s, wchar_t& key) { FormKeyPress(s, key); };
  keybrd_ = place(new controls::TQelUnicodeKeybrd(this));
  keybrd_->OnClose = [this](TControl*) { KeybrdClose(); };
  memo_ = place(new controls::TQelUnicodeMemo(this));
  memo_->SetScrollBars(framework::TScrollStyle::Vertical);
  memo_->OnChange = [this](TControl*) { KeybrdMemoChange(); };
  memo_->OnExit = [this](TControl*) { FieldExit(); };
  memo_->OnKeyPress = [this](TControl* s, wchar_t& key) { FormKeyPress(s, key); };
}

void TfrmEditor::FormCreate() {
  SetFont(framework::Screen().IconFont());
  controls::ApplySegoeUIFont(this);
  // Copied after the Segoe UI font is applied, so the single-character edit matches the spin
  // edits.
  edit1_->SetFont(edits_[0]->Font());
  SetText(EditorText(0));
  framework::TFont memoFont = memo_->Font();
  memoFont.SetHeight(FontHeightForPoints(kMemoFontSize));
  memo_->SetFont(memoFont);
  for (auto* tile : tiles_) {
    framework::TFont font = tile->Font();
    font.SetColor(kHeadingColor);
    tile->SetFont(font);
  }
  // The low byte of GetVersion is the major Windows version. Labels get no padding before version
  // 6 and 2 pixels from version 6 on; ApplyCommonLabelWidth passes this to CommonLabelWidth.
  labelPad_ = LOBYTE(LOWORD(GetVersion())) < 6 ? 0 : 2;
  const int width = host_.LibraryPanelWidth();
  // A non-positive library panel width keeps the form's own width.
  if (width > 0) SetBounds(Left(), Top(), width, Height());
  // The frame is known only once the window exists; before, the client is the whole.
  Handle();
  // The client width that SetLayoutKind restores before each new layout.
  baseWidth_ = ClientWidth();
  SetClientHeight(static_cast<int>(
      std::nearbyint(framework::Screen().PixelsPerInch() * kCreationHeightInches)));
  HideAll();
  charIndex_ = -1;
  SetTag(Left());
  // With no active page the selection stays empty and nothing is laid out yet.
  if (sealmodel::TQelDrawPanel* page = host_.ActivePage()) {
    SetSelection(page->CurrentSeal(), page->CurrentElement(), page->CurrentChar());
    Refresh(false);
  }
}

void TfrmEditor::SetSelection(sealmodel::TQelSealObj* seal, sealmodel::TQelSeal32Basic* element,
                              int charIndex) {
  seal_ = seal;
  element_ = element;
  charIndex_ = charIndex;
}

bool TfrmEditor::FollowPage(const sealmodel::TQelDrawPanel& page) {
  // Returns false and does nothing when seal, element and character index are all unchanged, so
  // repeated page notifications cause no relayout.
  if (page.CurrentSeal() == seal_ && page.CurrentElement() == element_ &&
      page.CurrentChar() == charIndex_)
    return false;
  SetSelection(page.CurrentSeal(), page.CurrentElement(), page.CurrentChar());
  Refresh(false);
  return true;
}

void TfrmEditor::LanguageChanged() {
  SetText(EditorText(0));
  Refresh(true);
}

const std::wstring& TfrmEditor::EditorText(int index) const {
  static const std::wstring kEmpty;
  const auto& texts = host_.EditorTexts();
  // An index out of range returns a static empty string, so the returned reference stays valid and
  // a missing text shows as blank.
  return index >= 0 && index < static_cast<int>(texts.size()) ? texts[index] : kEmpty;
}

// ---- layouts ----

void TfrmEditor::Refresh(bool rebuild) {
  SelectionFacts facts;
  facts.hasSeal = seal_ != nullptr;
  if (seal_) facts.filmSeal = seal_->GetBoolean(sealmodel::acSealFilm);
  facts.hasElement = element_ != nullptr;
  if (element_) {
    facts.elementKind = element_->Kind();
    // The element's DWord under code 84 feeds LayoutKindOf as the edge pattern.
    facts.edgePattern = element_->GetDWord(84);
    facts.selChar = element_->SelCharIndex();
  }
  const int kind = LayoutKindOf(facts);
  // Taken before SetLayoutKind, which already builds when the kind changes. BuildLayout below then
  // runs only for an unchanged kind that needs rebuilding or is on its second page, so a layout is
  // never built twice in one call.
  const bool built = built_ && kind == layoutKind_;
  SetLayoutKind(kind);
  if ((rebuild || secondPage_) && built) BuildLayout();
  RefreshValues();
}

void TfrmEditor::SetLayoutKind(int kind) {
  // For the same kind as the built layout the controls stay. Otherwise the width returns to
  // baseWidth_ before the layout is rebuilt.
  if (built_ && kind == layoutKind_) return;
  SetClientWidth(baseWidth_);
  layoutKind_ = static_cast<std::uint8_t>(kind);
  BuildLayout();
}

void TfrmEditor::SetRedraw(bool on) {
  // Before the window handle exists there is nothing to suspend.
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
  // Turning redraw back on invalidates frame, background and every child at once, since
  // WM_SETREDRAW alone repaints nothing.
  if (on)
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TfrmEditor::BuildLayout() {
  built_ = true;
  SetRedraw(false);
  HideAll();
  // An empty selection, or a kind above kLayoutPath, shows only the group buttons. A character
  // layout is skipped while no character is selected, and element layouts need an element.
  if (layoutKind_ == kLayoutNothing || layoutKind_ > kLayoutPath) {
    BuildGroupLayout();
  } else if (layoutKind_ != kLayoutCharacter || charIndex_ >= 0) {
    if (IsSealLayout(layoutKind_) || element_ != nullptr) {
      LayoutQuery q;
      q.kind = layoutKind_;
      q.elementKind = element_ ? element_->Kind() : 0;
      BuildRows(LayoutRows(q));
    }
  }
  SetRedraw(true);
}

void TfrmEditor::HideAll() {
  // Each layout starts here: every control is enabled and hidden, the row list is dropped and the
  // second page is left. The on-screen keyboard and memo stay while open.
  secondPage_ = false;
  rows_.clear();
  for (int i = 0; i < kCtlCount; ++i) {
    TControl* c = ControlOf(static_cast<Ctl>(i));
    c->SetEnabled(true);
    c->Hide();
  }
  if (!KeyboardOpen()) {
    keybrd_->Hide();
    memo_->Hide();
  }
}

void TfrmEditor::BuildGroupLayout() {
  // Each button takes half the client width minus both margins: a client 300 wide gives 134.
  const int width = ClientWidth() / 2 - 2 * kGroupMargin;
  auto* group = buttons_[0];
  auto* ungroup = buttons_[1];
  if (host_.CommandEnabled("EditGroup")) {
    group->SetText(host_.CommandCaption("EditGroup"));
    group->ShowAt(kGroupMargin, kGroupMargin, width);
    rows_.push_back(EditorRow{Ctl::kBtn1, -1, RowRule::kHalfLeft});
    rows_.back().action = Act::kGroup;
  }
  if (host_.CommandEnabled("EditUngroup")) {
    // Ungroup sits below Group when Group is shown, otherwise at the top margin.
    const int top = group->Visible() ? group->Top() + group->Height() + kGroupMargin : kGroupMargin;
    ungroup->SetText(host_.CommandCaption("EditUngroup"));
    ungroup->ShowAt(kGroupMargin, top, width);
    rows_.push_back(EditorRow{Ctl::kBtn2, -1, RowRule::kHalfLeft});
    rows_.back().action = Act::kUngroup;
  }
}

void TfrmEditor::PrepareControl(const EditorRow& row) {
  const ValueState state = CurrentState();
  // The caption can change with the current value state, through RowCaption.
  const std::wstring& caption = EditorText(RowCaption(row, state));
  switch (ClassOf(row.control)) {
    case CtlClass::kSpin: {
      auto* edit = static_cast<controls::TQelUnicodeLabelSpinEdit*>(ControlOf(row.control));
      edit->SpinEditLabel()->SetText(caption);
      const bool integer = row.edit == EditKind::kInteger;
      edit->SetValueType(integer ? controls::vtInteger : controls::vtFloat);
      edit->SetIncrement(integer ? 1.0 : 0.1);
      double lo = row.minValue;
      // With minusGeometry9 the lower bound follows the selected element, becoming minus its
      // double under code 9.
      if (row.minusGeometry9 && element_) lo = -element_->GetDouble(9);
      edit->SetRange(lo, row.maxValue);
      switch (RowUnit(row)) {
        case UnitKind::kMillimetre:
          edit->SetMetricUnit(EditorText(151));
          break;
        case UnitKind::kDegree:
          edit->SetMetricUnit(EditorText(152));
          break;
        case UnitKind::kIntegerRange:
          // Example: a maximum of 255 shows the unit text 0-255.
          edit->SetMetricUnit(L"0-" + std::to_wstring(static_cast<int>(row.maxValue)));
          break;
        case UnitKind::kNone:
          edit->SetMetricUnit(L"");
          break;
      }
      break;
    }
    case CtlClass::kCombo: {
      auto* combo = static_cast<controls::TQelUnicodeLabelComboBoxEx*>(ControlOf(row.control));
      combo->ComboBoxLabel()->SetText(caption);
      combo->SetStyle(static_cast<TSelectBoxStyle>(row.comboStyle));
      // Only style-0 combos other than the path list get their items refilled, from the texts
      // after row.caption: caption 40 with 3 items adds texts 41 to 43.
      if (row.comboStyle == 0 && row.action != Act::kPathList) {
        combo->ClearItems();
        for (int i = 1; i <= row.comboItems; ++i) combo->AddItem(EditorText(row.caption + i));
      }
      break;
    }
    case CtlClass::kColor:
      static_cast<controls::TQelLabelColorBox*>(ControlOf(row.control))
          ->ColorBoxLabel()
          ->SetText(caption);
      break;
    case CtlClass::kEdit:
      edit1_->EditLabel()->SetText(caption);
      break;
    default:
      ControlOf(row.control)->SetText(caption);
      break;
  }
}

void TfrmEditor::BuildRows(const std::vector<EditorRow>& rows) {
  rows_ = rows;
  // Captions and label widths are set first, because PlaceRows uses each control's width and
  // height as they are afterwards.
  for (const EditorRow& row : rows_) PrepareControl(row);
  ApplyCommonLabelWidth();
  RowMetrics metrics{baseWidth_, tiles_[0]->Height(), checks_[1]->Height()};
  std::vector<RowItem> items;
  items.reserve(rows_.size());
  for (const EditorRow& row : rows_) {
    TControl* c = ControlOf(row.control);
    items.push_back(RowItem{row.rule, c->Width(), c->Height(), row.extraTop});
  }
  const std::vector<RowRect> rects = PlaceRows(metrics, items);
  // Tab order follows row order, and only windowed controls take part.
  int tabOrder = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const RowRect& r = rects[i];
    TControl* c = ControlOf(rows_[i].control);
    switch (ClassOf(rows_[i].control)) {
      case CtlClass::kTile:
        tiles_[static_cast<int>(rows_[i].control)]->ShowAt(r.left, r.top, r.width);
        break;
      case CtlClass::kSpin:
        static_cast<controls::TQelUnicodeLabelSpinEdit*>(c)->ShowAt(r.left, r.top, r.width);
        break;
      case CtlClass::kCheck:
        static_cast<controls::TQelUnicodeCheckBox*>(c)->ShowAt(r.left, r.top);
        break;
      case CtlClass::kColor:
        static_cast<controls::TQelLabelColorBox*>(c)->ShowAt(r.left, r.top, r.width, r.height);
        break;
      case CtlClass::kButton:
        static_cast<controls::TQelUnicodeButton*>(c)->ShowAt(r.left, r.top, r.width);
        break;
      case CtlClass::kCombo:
        static_cast<controls::TQelUnicodeLabelComboBoxEx*>(c)->ShowAt(r.left, r.top, r.width,
                                                                      r.height);
        break;
      case CtlClass::kEdit:
        edit1_->ShowAt(r.left, r.top, r.width);
        break;
    }
    if (c->IsWindowed()) static_cast<framework::TWinControl*>(c)->SetTabOrder(tabOrder++);
  }
  SetClientHeight(ClientHeightAfter(rects, ClientHeight()));
  // An open keyboard and memo, left alone by HideAll, are shown again on top of the new rows.
  if (KeyboardOpen()) {
    keybrd_->Show();
    memo_->Show();
  }
}

controls::TQelUnicodeBoundLabel* TfrmEditor::LabelOf(Ctl control) const {
  const int n = static_cast<int>(control);
  switch (ClassOf(control)) {
    case CtlClass::kSpin:
      return edits_[n - static_cast<int>(Ctl::kEdt1)]->SpinEditLabel();
    case CtlClass::kCombo:
      return combos_[n - static_cast<int>(Ctl::kCombo1)]->ComboBoxLabel();
    case CtlClass::kColor:
      return colors_[n - static_cast<int>(Ctl::kCl1)]->ColorBoxLabel();
    case CtlClass::kEdit:
      return edit1_->EditLabel();
    default:
      return nullptr;
  }
}

void TfrmEditor::SetLabelWidthOf(Ctl control, int width) {
  const int n = static_cast<int>(control);
  switch (ClassOf(control)) {
    case CtlClass::kSpin:
      edits_[n - static_cast<int>(Ctl::kEdt1)]->SetLabelWidth(width);
      break;
    case CtlClass::kCombo:
      combos_[n - static_cast<int>(Ctl::kCombo1)]->SetLabelWidth(width);
      break;
    case CtlClass::kColor:
      colors_[n - static_cast<int>(Ctl::kCl1)]->SetLabelWidth(width);
      break;
    case CtlClass::kEdit:
      edit1_->SetLabelWidth(width);
      break;
    default:
      break;
  }
}

// The boxes of the full rows line up behind one label width; a value beside another
// control keeps a label of its own size.
void TfrmEditor::ApplyCommonLabelWidth() {
  std::vector<int> widths;
  // One screen DC measures every caption. Each label's font is selected only for its own
  // measurement and deselected when the DcSelection goes out of scope.
  const WindowDC dc;
  for (const EditorRow& row : rows_) {
    controls::TQelUnicodeBoundLabel* label = LabelOf(row.control);
    if (label == nullptr) continue;
    if (row.rule != RowRule::kFullRow && row.rule != RowRule::kFullColor) {
      SetLabelWidthOf(row.control, 0);
      continue;
    }
    SIZE size{};
    const std::wstring caption = label->Text();
    {
      const DcSelection font(dc.get(), label->Font().Handle());
      GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    }
    widths.push_back(size.cx);
  }
  const int common = CommonLabelWidth(widths, labelPad_);
  for (const EditorRow& row : rows_)
    if (row.rule == RowRule::kFullRow || row.rule == RowRule::kFullColor)
      SetLabelWidthOf(row.control, common);
}

void TfrmEditor::ShowSecondPage() {
  SetRedraw(false);
  HideAll();
  LayoutQuery q;
  q.kind = layoutKind_;
  q.secondPage = true;
  q.elementKind = element_ ? element_->Kind() : 0;
  BuildRows(LayoutRows(q));
  // Set after BuildRows, because HideAll clears it.
  secondPage_ = true;
  SetRedraw(true);
  if (layoutKind_ == kLayoutPathText) UpdatePathPoints(-1);
}

const EditorRow* TfrmEditor::RowOf(Ctl control) const {
  // A linear search; it returns null for a control that the current layout does not use.
  for (const EditorRow& row : rows_)
    if (row.control == control) return &row;
  return nullptr;
}

framework::TControl* TfrmEditor::ControlOf(Ctl control) const {
  const int n = static_cast<int>(control);
  switch (ClassOf(control)) {
    case CtlClass::kTile:
      // Tiles come first among the Ctl values, so the raw value is already the tiles_ index.
      return tiles_[n];
    case CtlClass::kSpin:
      return edits_[n - static_cast<int>(Ctl::kEdt1)];
    case CtlClass::kCheck:
      return checks_[n - static_cast<int>(Ctl::kCk0)];
    case CtlClass::kColor:
      return colors_[n - static_cast<int>(Ctl::kCl1)];
    case CtlClass::kButton:
      return buttons_[n - static_cast<int>(Ctl::kBtn1)];
    case CtlClass::kCombo:
      return combos_[n - static_cast<int>(Ctl::kCombo1)];
    case CtlClass::kEdit:
      return edit1_;
  }
  return nullptr;
}

std::wstring TfrmEditor::CaptionOf(Ctl control) const {
  // Labelled controls report their label's text, other controls their own.
  if (controls::TQelUnicodeBoundLabel* label = LabelOf(control)) return label->Text();
  return ControlOf(control)->Text();
}

void TfrmEditor::SetClientWidth(int width) {
  // Adds the frame width (Width minus ClientWidth) so the client area ends up exactly width pixels
  // wide.
  SetBounds(Left(), Top(), width + Width() - ClientWidth(), Height());
}

void TfrmEditor::SetClientHeight(int height) {
  SetBounds(Left(), Top(), Width(), height + Height() - ClientHeight());
}

// ---- form events and messages ----

void TfrmEditor::FormDeactivate() {
  // Deactivation during destruction does nothing.
  if (destroying_ || IsDestroying()) return;
  if (KeyboardOpen()) KeybrdClose();
  // With SmartFloatWnd checked, the host docks this window whenever it loses focus.
  if (host_.CommandChecked("SmartFloatWnd")) host_.DockFloatingWindow(this, 3);
  ResumeUndo();
}

void TfrmEditor::FormKeyPress(TControl* sender, wchar_t& key) {
  // Enter moves focus to the next control everywhere except the memo, where it stays a line break.
  // Setting key to 0 swallows it.
  if (key == VK_RETURN && sender != memo_) {
    if (TWinControl* next = SelectNext(static_cast<TWinControl*>(sender), true)) next->SetFocus();
    key = 0;
  } else if (key == VK_ESCAPE && KeyboardOpen()) {
    // Escape with the keyboard open writes the form's Hint back into the element's text before
    // closing the keyboard.
    if (element_) element_->SetString(sealmodel::acText, Hint());
    KeybrdClose();
    key = 0;
  }
}

void TfrmEditor::WndProc(framework::TMessage& m) {
  switch (m.msg) {
    case WM_NCHITTEST: {
      TCustomForm::WndProc(m);
      // Only client hits are changed. A point outside every visible colour box reports caption, so
      // dragging there moves the window, while the colour boxes still get their clicks.
      if (m.result != HTCLIENT) return;
      POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      ::ScreenToClient(Handle(), &p);
      for (auto* box : colors_) {
        if (!box->Visible()) continue;
        const RECT r{box->Left(), box->Top(), box->Left() + box->Width(),
                     box->Top() + box->Height()};
        if (PtInRect(&r, p)) return;
      }
      m.result = HTCAPTION;
      return;
    }
    case WM_NCACTIVATE:
      // The caption looks active whenever the application is active, not only while this window
      // has focus.
      m.wParam = framework::Application().Active() ? TRUE : FALSE;
      TCustomForm::WndProc(m);
      return;
    case WM_ERASEBKGND: {
      const RECT client = ClientRect();
      // The gradient covers the whole client area, and its return value becomes the message
      // result.
      m.result = GradientDrawBkgnd(reinterpret_cast<HDC>(m.wParam), client.right, client.bottom);
      return;
    }
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam, so they are masked off before the comparison.
      // With the keyboard open, the close button closes only the keyboard.
      if ((m.wParam & 0xFFF0) == SC_CLOSE && KeyboardOpen()) {
        KeybrdClose();
        m.result = 0;
        return;
      }
      break;
    default:
      break;
  }
  TCustomForm::WndProc(m);
}

}  // namespace tessaroxa::designer
