/*
 * Builds and drives the engrave dialog over one settings record and the job compiler. The
 * constructor runs CreateControls, CreateSetPanel and FormCreate; the caller then hands over
 * bitmaps, applies the texts and calls LayoutControls, which ends by loading the record into the
 * controls. Nearly every change or click goes to Btn5Click, which dispatches on the sender's tag.
 * It ignores events while loading_ is above zero, handles tags that open something itself, and
 * otherwise copies every box into model_. ShowUpdates then refreshes only the parts of the form
 * flagged by the model's answer. Jog buttons and arrow keys move the origin boxes, and those
 * boxes' own change events then reach the model.
 */
#include "engraveplugin/engrave_form_win.h"

#include <cmath>
#include <utility>

#include "common/gdi_holders_win.h"
#include "common/module_names_win.h"
#include "common/path_parts.h"
#include "common/this_module_win.h"
#include "controls/foundations_win.h"
#include "engraveplugin/hardware_dialog_win.h"
#include "engraveplugin/rotary_dialog_win.h"
#include "framework/services_win.h"
#include "jobcompiler/cutting_order.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {
namespace {

using controls::TQelUnicodeButton;
using controls::TQelUnicodeCheckBox;
using controls::TQelUnicodeLabelComboBoxEx;
using controls::TQelUnicodeLabelSpinEdit;
using namespace jobcompiler;

// The initial upper bound of the origin boxes; UpdatePositionRanges later replaces it with a range
// that fits the job.
constexpr double kMaxPosition = 10000.0;  // mm
// Also serves as the upper bound of vEdt2 and vEdt8.
constexpr double kMaxIncrement = 25.4;    // mm: jog step, margin and join gap
constexpr wchar_t kDescription[] = L"Support engraving and cutting and marking.";
// Appended to the plug-in's file name in Lbl2.
constexpr wchar_t kBuildIn[] = L":Build-in sys.";

// Creates a control owned by `parent` and also places it inside `parent`. EnvPrev is made without
// this helper because it sits inside Panel.
template <class T>
T* Make(framework::TWinControl* parent) {
  auto* control = new T(parent);
  control->SetParent(parent);
  return control;
}

// The plug-in's own file name, without its folder.
std::wstring PluginFileName() {
  return std::wstring(PathFileName(ModuleFileName(ThisModule())));
}

}  // namespace

TfrmEngrave::TfrmEngrave(HWND owner, TEngraverSettings& record,
                         jobcompiler::ControlSurface& compiler, HWND host)
    : TPluginDialog(owner),
      record_(record),
      compiler_(compiler),
      host_(host),
      model_(record, compiler) {
  CreateControls();
  CreateSetPanel();
  FormCreate();
}

TfrmEngrave::~TfrmEngrave() { FormDestroy(); }

JobTargets TfrmEngrave::Targets() { return JobTargets{record_, compiler_, host_}; }

TJobFileKind TfrmEngrave::FileKind() const {
  return job_.JobFileName.empty() ? TJobFileKind::jfkPicture : JobFileKind(job_.JobFileName);
}

void TfrmEngrave::CreateControls() {
  Combo1 = Make<TQelUnicodeLabelComboBoxEx>(this);
  Combo2 = Make<TQelUnicodeLabelComboBoxEx>(this);
  Lbl1 = Make<controls::TQelUnicodeLabel>(this);
  Lbl2 = Make<controls::TQelUnicodeLabel>(this);
  Lbl3 = Make<controls::TQelUnicodeLabel>(this);
  Lbl4 = Make<controls::TQelUnicodeLabel>(this);
  Tile1 = Make<controls::TQelUnicodeTileLabel>(this);
  Tile2 = Make<controls::TQelUnicodeTileLabel>(this);
  Tile3 = Make<controls::TQelUnicodeTileLabel>(this);
  Tile4 = Make<controls::TQelUnicodeTileLabel>(this);
  Btn5 = Make<TQelUnicodeButton>(this);
  Combo3 = Make<TQelUnicodeLabelComboBoxEx>(this);
  ckBox2 = Make<TQelUnicodeCheckBox>(this);
  Combo4 = Make<TQelUnicodeLabelComboBoxEx>(this);
  ckBox3 = Make<TQelUnicodeCheckBox>(this);
  Combo8 = Make<TQelUnicodeLabelComboBoxEx>(this);
  ckBox1 = Make<TQelUnicodeCheckBox>(this);
  // The speed box's maximum comes from the record here; LoadSettings sets it again from the same
  // field.
  vEdt1 = AddSpinBox(this, controls::vtFloat, 0, record_.MaxWorkSpeed, 2);
  vEdt2 = AddSpinBox(this, controls::vtFloat, 0, kMaxIncrement, 4);
  Combo5 = Make<TQelUnicodeLabelComboBoxEx>(this);
  Combo5->SetStyle(bsFrame);
  Combo6 = Make<TQelUnicodeLabelComboBoxEx>(this);
  Combo6->SetStyle(bsLocMode);
  vEdt3 = AddSpinBox(this, controls::vtFloat, 0, kMaxPosition, 4);
  vEdt4 = AddSpinBox(this, controls::vtFloat, 0, kMaxPosition, 4);
  vEdt4->SetOrientation(framework::TUDOrientation::Vertical);
  vEdt3->SetOrientation(framework::TUDOrientation::Horizontal);
  ckBox4 = Make<TQelUnicodeCheckBox>(this);
  Btn0 = Make<TQelUnicodeButton>(this);
  Combo7 = Make<TQelUnicodeLabelComboBoxEx>(this);
  // Step ranges over 1–100 and count over 1–65535. Power ranges over 0–100 and starts disabled.
  vEdt5 = AddSpinBox(this, controls::vtInteger, 1, 100, 0);
  vEdt6 = AddSpinBox(this, controls::vtInteger, 1, 65535, 0);
  vEdt7 = AddSpinBox(this, controls::vtInteger, 0, 100, 0);
  vEdt7->SetEnabled(false);
  ckBox8 = Make<TQelUnicodeCheckBox>(this);
  Btn14 = Make<TQelUnicodeButton>(this);
  Btn14->SetEnabled(false);
  vEdt8 = AddSpinBox(this, controls::vtFloat, 0, kMaxIncrement, 4);
  Btn1 = Make<TQelUnicodeButton>(this);
  Btn2 = Make<TQelUnicodeButton>(this);
  Btn3 = Make<TQelUnicodeButton>(this);
  Btn4 = Make<TQelUnicodeButton>(this);
  ckBox6 = Make<TQelUnicodeCheckBox>(this);
  ckBox7 = Make<TQelUnicodeCheckBox>(this);
  Btn16 = Make<TQelUnicodeButton>(this);
  ckBox9 = Make<TQelUnicodeCheckBox>(this);
  Btn6 = Make<TQelUnicodeButton>(this);
  Btn7 = Make<TQelUnicodeButton>(this);
  Btn8 = Make<TQelUnicodeButton>(this);
  Btn9 = Make<TQelUnicodeButton>(this);
  Btn10 = Make<TQelUnicodeButton>(this);
  Btn11 = Make<TQelUnicodeButton>(this);
  Btn12 = Make<TQelUnicodeButton>(this);
  ckBox5 = Make<TQelUnicodeCheckBox>(this);
  Btn13 = Make<TQelUnicodeButton>(this);
  Btn15 = Make<TQelUnicodeButton>(this);
  Panel = Make<TEngravePanel>(this);
  // Owned by the form but placed inside Panel.
  EnvPrev = new TEngravePrev(this);
  EnvPrev->SetParent(Panel);

  // Btn6 is the default OK button and Btn7 cancels. Btn12 closes with kAddedResult after its click
  // has started the job through OpenDoor.
  Btn6->SetDefault(true);
  Btn6->SetModalResult(framework::mrOk);
  Btn7->SetCancel(true);
  Btn7->SetModalResult(framework::mrCancel);
  Btn12->SetModalResult(kAddedResult);
  // One empty item per cutting order, so the combo box has its full item count before the texts
  // arrive.
  for (int i = 0; i < kCuttingOrderCount; ++i) Combo8->AddItem(L"");
  // These three boxes start with no selection until LoadSettings picks one.
  for (auto* box : {Combo3, Combo4, Combo7}) box->SetItemIndex(-1);

  // Tags decide what Btn5Click does. vEdt3 and vEdt4 share etOrigin, and Btn15 and Panel share
  // etOpenFile, so a double-click on the panel also opens a job file. Btn1–Btn4 carry 0–3, which
  // only Btn1Click reads as a jog direction.
  const std::pair<framework::TControl*, int> tagged[] = {{ckBox1, etEngraveToFile},
                                                         {Btn5, etHardware},
                                                         {Combo3, etRotate},
                                                         {ckBox2, etMirror},
                                                         {Combo4, etStyle},
                                                         {ckBox3, etNegativeOrNearest},
                                                         {Combo8, etCuttingOrder},
                                                         {vEdt1, etSpeed},
                                                         {vEdt2, etMarginOrGap},
                                                         {Combo5, etLocateFrame},
                                                         {Combo6, etLocateMode},
                                                         {vEdt3, etOrigin},
                                                         {vEdt4, etOrigin},
                                                         {ckBox4, etHandLocate},
                                                         {Btn0, etUnlock},
                                                         {Combo7, etCompilerMode},
                                                         {vEdt5, etStep},
                                                         {vEdt6, etCount},
                                                         {vEdt7, etPower},
                                                         {ckBox8, etOutBoundsLine},
                                                         {vEdt8, etIncrement},
                                                         {Btn1, 0},
                                                         {Btn2, 1},
                                                         {Btn3, 2},
                                                         {Btn4, 3},
                                                         {ckBox6, etUnidirectional},
                                                         {ckBox7, etSwapAxis},
                                                         {Btn16, etRotary},
                                                         {ckBox9, etRotaryWork},
                                                         {Btn9, etSetList},
                                                         {Btn10, etSaveSet},
                                                         {Btn11, etLocate},
                                                         {Btn12, etAdd},
                                                         {Btn13, etStop},
                                                         {Btn15, etOpenFile},
                                                         {Panel, etOpenFile},
                                                         {EnvPrev, etThumbnail}};
  for (const auto& [control, tag] : tagged) control->SetTag(tag);

  // Every box and most buttons share this one handler, so a control's tag alone picks the action.
  const auto change = [this](framework::TControl* sender) { Btn5Click(sender); };
  for (auto* box : {Combo3, Combo4, Combo5, Combo6, Combo7, Combo8}) box->OnChange = change;
  for (auto* box : {vEdt1, vEdt2, vEdt3, vEdt4, vEdt5, vEdt6, vEdt7, vEdt8}) box->OnChange = change;
  for (framework::TControl* clicked : std::initializer_list<framework::TControl*>{
           ckBox1, ckBox2, ckBox3, ckBox4, ckBox6, ckBox7, ckBox8, ckBox9, Btn0, Btn5, Btn9, Btn10,
           Btn11, Btn12, Btn13, Btn15, Btn16}) {
    clicked->OnClick = change;
  }
  // Panel's etOpenFile tag makes a double-click open the job file dialog.
  Panel->OnDblClick = change;
  // EnvPrev's change arrives with etThumbnail, which copies the panel's origin into the origin
  // boxes.
  EnvPrev->OnChange = change;
  // The four jog buttons bypass Btn5Click, so their tags 0–3 are never dispatched there.
  const auto jog = [this](framework::TControl* sender) { Btn1Click(sender); };
  for (auto* button : {Btn1, Btn2, Btn3, Btn4}) button->OnClick = jog;
  // Btn8 has no tag and traces the locate frame directly.
  Btn8->OnClick = [this](framework::TControl*) { TraceLocateFrame(job_, Targets()); };
  Panel->OnKeyDown = [this](framework::TControl* sender, WORD& key, framework::TShiftState shift) {
    PanelKeyDown(sender, key, shift);
  };
  EnvPrev->OnMouseDown = [this](framework::TControl* sender, framework::TMouseButton button,
                                framework::TShiftState shift, int x,
                                int y) { EnvPrevMouseDown(sender, button, shift, x, y); };
  EnvPrev->OnMouseMove = [this](framework::TControl* sender, framework::TShiftState shift, int x,
                                int y) { EnvPrevMouseMove(sender, shift, x, y); };
  EnvPrev->OnMouseUp = [this](framework::TControl* sender, framework::TMouseButton button,
                              framework::TShiftState shift, int x,
                              int y) { EnvPrevMouseUp(sender, button, shift, x, y); };
  // Losing mouse capture ends a drag with `true`; FormDestroy ends one with `false`.
  Panel->OnCaptureLost = [this](framework::TControl*) { EndDrag(true); };

  // An owner-drawn popup with a single item, which the measure and draw handlers size and paint.
  Pop = new framework::TPopupMenu(this);
  Pop->SetOwnerDraw(true);
  LargeView = new framework::TMenuItem(this);
  LargeView->SetCaption(L" ");
  Pop->Items()->Add(LargeView);
  LargeView->OnMeasureItem = [this](framework::TMenuItem* item, framework::TCanvas& canvas,
                                    int& width, int& height) {
    LargeViewMeasureItem(item, canvas, width, height);
  };
  LargeView->OnDrawItem = [this](framework::TMenuItem* item, framework::TCanvas& canvas,
                                 const RECT& rect,
                                 UINT state) { LargeViewDrawItem(item, canvas, rect, state); };
  EnvPrev->SetPopupMenu(Pop);
}

// Runs in the constructor after the controls and the set panel exist.
void TfrmEngrave::FormCreate() {
  controls::ApplySegoeUIFont(this);
  framework::TFont name_font = vEdt1->Font();
  Edit1->SetFont(name_font);
  for (framework::TControl* c :
       std::initializer_list<framework::TControl*>{Tile1, Tile2, Tile3, Tile4, Lbl2, Lbl4, Panel}) {
    SetFontColor(c);
  }
  // Rows are at least 16 pixels high.
  LstBox->SetItemHeight(std::max(Btn20->Height(), 16));
  // Cursor slot 1 holds the size-all cursor that EnvPrev uses, and slot 2 holds the wait cursor.
  framework::Screen().SetCursorHandle(1, LoadCursorW(nullptr, IDC_SIZEALL));
  framework::Screen().SetCursorHandle(2, LoadCursorW(nullptr, IDC_WAIT));
  EnvPrev->SetCursor(1);
  job_.ReturnToOriginFirst = false;
  // The job starts out recorded as rendered at the record's current step and system resolution.
  job_.Rendered = {CurrentStep(record_), record_.SystemDPI};
  // Lets the job free this form's preview bitmaps.
  job_.FreePreviews = [this] { FreePreviewBitmaps(); };
}

// Any drag is ended before the bitmaps it may draw from are freed.
void TfrmEngrave::FormDestroy() {
  EndDrag(false);
  FreeJobBitmaps();
}

void TfrmEngrave::SetJobBitmaps(HBITMAP preview, HBITMAP work) {
  preview_source_.reset(preview);
  // The old work bitmap is deleted unless it is the handle being set again, so passing the same
  // handle twice keeps it alive.
  if (job_.WorkBitmap != nullptr && job_.WorkBitmap != work) DeleteObject(job_.WorkBitmap);
  job_.WorkBitmap = work;
}

void TfrmEngrave::ApplyEngraveTexts(const std::wstring& title, std::vector<std::wstring> t) {
  // A short language pack leaves the missing entries empty instead of letting the indexing below
  // run past the end. Copies go to texts_ for FormText and to the job.
  t.resize(kEngraveTextCount);
  texts_ = t;
  job_.FormTexts = t;
  SetText(title + L" " + t[0]);
  Tile1->SetText(t[1]);
  Tile2->SetText(t[2]);
  Tile3->SetText(t[3]);
  Tile4->SetText(t[4]);
  Combo1->ComboBoxLabel()->SetText(t[5]);
  Combo2->ComboBoxLabel()->SetText(t[6]);
  ckBox1->SetText(t[7]);
  Lbl1->SetText(t[8]);
  Lbl3->SetText(t[9]);
  Combo3->ComboBoxLabel()->SetText(t[10]);
  ckBox2->SetText(t[11]);
  // Each combo box takes its items from a run of texts, given as start index and count; Combo3's
  // run starts at 12 and holds four.
  SetComboItems(Combo3, t, 12, 4);
  Combo4->ComboBoxLabel()->SetText(t[16]);
  SetComboItems(Combo4, t, 17, 3);
  vEdt1->SpinEditLabel()->SetText(t[22]);
  vEdt1->SetMetricUnit(L"mm/s");
  Combo5->ComboBoxLabel()->SetText(t[24]);
  Combo6->ComboBoxLabel()->SetText(t[25]);
  vEdt3->SpinEditLabel()->SetText(t[26]);
  vEdt4->SpinEditLabel()->SetText(t[27]);
  for (auto* box : {vEdt2, vEdt3, vEdt4, vEdt8}) box->SetMetricUnit(L"mm");
  ckBox4->SetText(t[28]);
  Btn0->SetText(t[29]);
  Combo7->ComboBoxLabel()->SetText(t[30]);
  SetComboItems(Combo7, t, 31, 2);
  vEdt5->SpinEditLabel()->SetText(t[33]);
  vEdt5->SetMetricUnit(t[34]);
  vEdt6->SpinEditLabel()->SetText(t[35]);
  vEdt6->SetMetricUnit(t[36]);
  vEdt7->SpinEditLabel()->SetText(t[37]);
  vEdt7->SetMetricUnit(L"%");
  ckBox8->SetText(t[38]);
  Btn14->SetText(t[39]);
  vEdt8->SpinEditLabel()->SetText(t[40]);
  Btn1->SetText(t[41]);
  Btn2->SetText(t[42]);
  Btn3->SetText(t[43]);
  Btn4->SetText(t[44]);
  Btn5->SetText(t[45]);
  Btn6->SetText(t[46]);
  Btn7->SetText(t[47]);
  Btn8->SetText(t[48]);
  Btn9->SetText(t[49]);
  Btn10->SetText(t[50]);
  Btn11->SetText(t[51]);
  Btn12->SetText(t[52]);
  ckBox5->SetText(t[53]);
  Btn13->SetText(t[54]);
  Btn15->SetText(t[55]);
  ckBox6->SetText(t[56]);
  ckBox7->SetText(t[57]);
  // Panel shows a text only in file mode.
  if (job_.FileMode) Panel->SetText(t[58]);
  Edit1->SetText(t[etxSetName]);
  Combo8->SetHint(t[66]);
  Combo8->SetShowHint(true);
  SetComboItems(Combo8, t, etxCuttingOrders, kCuttingOrderCount);
  Btn16->SetText(t[77]);
  ckBox9->SetText(t[78]);
  Lbl2->SetText(PluginFileName() + kBuildIn);
  Btn15->SetVisible(job_.FileMode);
  // Must follow texts_, because the check box and margin labels it sets come from FormText.
  UpdateStyleControls();
}

void TfrmEngrave::LayoutControls() {
  // Sizes follow the screen resolution. At 96 ppi the column is 259, a button 60 and the panel
  // 432, so the controls start at x = 12 + 432 + 12 = 456. The extra spacing of 2 applies when the
  // Windows major version is 6 or higher.
  const int ppi = framework::Screen().PixelsPerInch();
  const int spacing = LOBYTE(LOWORD(GetVersion())) >= 6 ? 2 : 0;
  const int margin = 12;
  const int column = ppi * 27 / 10;
  const int button = ppi * 5 / 8;
  const int gap = DialogColumn::kGap + spacing;
  const int panel_width = ppi * 9 / 2;
  const int left = margin + panel_width + margin;

  Lbl1->MoveTo(left, margin);
  Lbl2->MoveTo(left + Lbl1->Width() + gap, margin);
  Lbl3->MoveTo(left, margin + Lbl1->Height() + 2);
  Lbl4->MoveTo(left + Lbl3->Width() + gap, Lbl3->Top());
  // The two columns start below the two label rows.
  const int top = Lbl3->Top() + Lbl3->Height() + gap;

  // Boxes with a shared label width line their edit parts up; column a then uses vEdt1's label
  // width.
  ShareLabelWidth(Combo1, Combo2, Combo3, Combo4, Combo8, vEdt1, vEdt2, vEdt5, vEdt6, vEdt7,
                  Combo7);
  DialogColumn a{left, top, column, vEdt1->LabelWidth()};
  a.Add(Combo1);
  a.Add(Combo2);
  a.Top += gap;
  a.Add(Tile1);
  a.Add(Combo3);
  a.Add(ckBox2);
  // Combo4 is narrowed so that ckBox3 fits at its right, where UpdateStyleControls places it.
  Combo4->ShowAt(a.Left, a.Top, a.Width - ckBox3->Width() - gap, Combo4->Height());
  a.Top += Combo4->Height() + gap;
  a.Add(Combo8);
  a.Add(vEdt1);
  a.Add(vEdt2);
  a.Add(vEdt5);
  a.Add(vEdt6);
  a.Add(vEdt7);
  a.Add(Combo7);
  a.Add(ckBox1);
  a.Add(Btn14);

  ShareLabelWidth(Combo5, Combo6, vEdt3, vEdt4, vEdt8);
  // Column b sits one column plus two margins to the right. It starts lower by the two combo rows
  // and the extra gap that column a places before Tile1.
  DialogColumn b{left + column + 2 * margin, top + 2 * (Combo1->Height() + gap) + gap, column,
                 vEdt3->LabelWidth()};
  b.Add(Tile2);
  b.Add(Combo5);
  b.Add(Combo6);
  b.Add(vEdt3);
  b.Add(vEdt4);
  b.Add(ckBox4);
  b.Add(ckBox8);
  b.Add(Tile3);
  b.Add(vEdt8);
  // The jog buttons form a cross: Btn3 on top, Btn1 left and Btn2 right in the middle, Btn4 below.
  // PanelKeyDown uses the same directions for the arrow keys.
  const int centre = b.BoxLeft() + (b.BoxWidth() - button) / 2;
  Btn3->ShowAt(centre, b.Top, button);
  b.Top += Btn3->Height() + 2;
  Btn1->ShowAt(centre - button - 2, b.Top, button);
  Btn2->ShowAt(centre + button + 2, b.Top, button);
  b.Top += Btn1->Height() + 2;
  Btn4->ShowAt(centre, b.Top, button);
  b.Top += Btn4->Height() + gap;
  b.AddSideBySide(Btn11, Btn0);
  b.AddSideBySide(Btn8, Btn13);
  b.Add(Tile4);
  b.Add(ckBox6);
  b.Add(ckBox7);
  b.AddSideBySide(Btn16, Btn5);
  b.Add(ckBox9);
  b.AddSideBySide(Btn9, Btn10);

  // The bottom row is right-aligned under column b: Cancel, then OK, then Add, then the check box
  // whose state StartJob receives for Add. Btn15 sits at the far left.
  const int right = b.Left + b.Width;
  int bottom = std::max(a.Top, b.Top) + gap;
  const int wide = button * 3 / 2;
  Btn7->ShowAt(right - wide, bottom, wide);
  Btn6->ShowAt(Btn7->Left() - gap - wide, bottom, wide);
  Btn12->ShowAt(Btn6->Left() - gap - wide, bottom, wide);
  ckBox5->ShowAt(Btn12->Left() - gap - ckBox5->Width(), bottom + 2);
  Btn15->ShowAt(left, bottom, wide);
  Btn15->SetVisible(job_.FileMode);
  bottom += Btn6->Height() + margin;

  // The panel runs from the top margin down to one margin above the form's bottom edge.
  Panel->SetBounds(margin, margin, panel_width, bottom - 2 * margin);
  PlaceWithClientSize(right + margin, bottom);
  // The settings are loaded only after layout, and RunEngraveDialog relies on this call to fill
  // the controls.
  LoadSettings();
}

void TfrmEngrave::UpdateStyleControls() {
  // Combo8 is enabled only for a cutting style. In that style ckBox3 and vEdt2 are labelled as
  // nearest and join gap instead of negative and margin.
  const bool cutting = model_.CuttingStyle();
  Combo8->SetEnabled(cutting);
  ckBox3->SetText(FormText(cutting ? etxNearest : etxNegative));
  vEdt2->SpinEditLabel()->SetText(FormText(cutting ? etxJoinGap : etxMargin));
  // Raised so that these programmatic changes are dropped by Btn5Click and never reach the model.
  ++loading_;
  ckBox3->SetChecked(model_.NegativeOrNearest());
  vEdt2->SetValue(model_.MarginOrGap());
  --loading_;
  // Placed after its text changes, to the right of Combo4.
  ckBox3->ShowAt(Combo4->Left() + Combo4->Width() + DialogColumn::kGap, Combo4->Top());
}

std::wstring TfrmEngrave::FormText(TEngraveText key) const {
  // A key outside texts_ gives an empty string, for example before ApplyEngraveTexts has run.
  return static_cast<std::size_t>(key) < texts_.size() ? texts_[static_cast<std::size_t>(key)]
                                                       : std::wstring();
}

void TfrmEngrave::LoadSettings() {
  // Held for the whole fill so that no box change reaches the model mid-load.
  ++loading_;
  model_.BeginLoad();

  Panel->SetOriginCorner(record_.OrgPosition);
  Panel->SetLocateMode(model_.PanelLocateMode());
  Panel->SetPageSize({record_.PageSizeX, record_.PageSizeY});
  Panel->SetThumbnail(EnvPrev);
  RenderThumbnails();

  Combo1->ClearItems();
  Combo1->AddItem(record_.Manufacturer);
  Combo1->SetItemIndex(0);
  Combo2->ClearItems();
  Combo2->AddItem(record_.DeviceModel);
  Combo2->SetItemIndex(0);
  Lbl4->SetText(kDescription);

  // Millimetres per device dot, with the resolution floored at 1 to avoid dividing by zero. At
  // 1000 dpi this gives 0.0254 mm, so the speed box steps by 0.254.
  const double dot = 25.4 / std::max(record_.SystemDPI, 1);
  Combo3->SetItemIndex(record_.Rotate);
  ckBox2->SetChecked(record_.Mirror);
  Combo4->SetItemIndex(record_.Style);
  Combo8->SetItemIndex(record_.CuttingOrder);
  ckBox1->SetChecked(record_.EngraveToFile);
  vEdt1->SetMaxValue(record_.MaxWorkSpeed);
  vEdt1->SetIncrement(10 * dot);
  vEdt1->SetValue(CurrentSpeed(record_));
  vEdt2->SetIncrement(dot);
  Combo5->SetItemIndex(record_.LocateFrame);
  Combo6->SetItemIndex(LocateModeToView(record_.OrgPosition, record_.LocateMode));
  // The range is set before the origin values so that they are checked against the job's current
  // limits.
  UpdatePositionRanges(CurrentViewRotation());
  vEdt3->SetValue(record_.LogicOrgX);
  vEdt4->SetValue(record_.LogicOrgY);
  ckBox4->SetChecked(record_.HandLocate);
  Combo7->SetItemIndex(record_.CompilerMode ? 1 : 0);
  vEdt5->SetValue(CurrentStep(record_));
  vEdt6->SetMaxValue(65535);
  vEdt6->SetValue(record_.EngraveCount);
  vEdt7->SetValue(record_.LaserPower);
  ckBox8->SetChecked(record_.OutBoundsLine);
  vEdt8->SetIncrement(dot);
  vEdt8->SetValue(record_.Increment);
  ckBox6->SetChecked(record_.Unidirectional);
  ckBox7->SetChecked(record_.SwapAxis);
  ckBox9->SetChecked(record_.RotaryWork);
  // Dropped before UpdateStyleControls, which raises it again for its own changes.
  --loading_;
  UpdateStyleControls();
  UpdateJogDirections();

  // The model is marked ready only after the controls are filled. The origin is then pushed once
  // with forced set.
  model_.SetReady(true);
  ApplyOrigin(true);
}

void TfrmEngrave::UpdateJogDirections() {
  const double dot = 25.4 / std::max(record_.SystemDPI, 1);
  // Each increment takes the sign for the record's origin corner. At 1000 dpi with a sign of −1,
  // one spin click moves the box by −0.0254 mm.
  const SpinSigns signs = PositionSpinSigns(record_.OrgPosition);
  vEdt3->SetIncrement(signs.X * dot);
  vEdt4->SetIncrement(signs.Y * dot);
}

void TfrmEngrave::UpdatePositionRanges(std::int32_t view) {
  // Limits come from the job's size in mm, the view rotation, the panel's locate mode and the page
  // size.
  const PositionRanges r =
      JobPositionRanges(job_.JobWidthMm, job_.JobHeightMm, view, Panel->LocateMode(),
                        {record_.PageSizeX, record_.PageSizeY});
  // Raised in case the new range moves a value and fires a change.
  ++loading_;
  vEdt3->SetRange(r.MinX, r.MaxX);
  vEdt4->SetRange(r.MinY, r.MaxY);
  --loading_;
}

void TfrmEngrave::ApplyOrigin(bool forced) {
  // The origin is read from the boxes before the model applies it; `forced` is passed on as given.
  model_.Values().Origin = {vEdt3->Value(), vEdt4->Value()};
  ShowUpdates(model_.ApplyOrigin(forced));
}

void TfrmEngrave::ShowOrigin(MmPoint origin) {
  // No loading guard here, so the boxes' change events carry the new origin to the model.
  vEdt3->SetValue(origin.X);
  vEdt4->SetValue(origin.Y);
}

void TfrmEngrave::Btn1Click(framework::TControl* sender) {
  // The step comes from the increment box and the resolution. The sender's tag (0–3) and the
  // origin corner give the signed move.
  const double step = JogStep(vEdt8->Value(), record_.SystemDPI);
  const MmPoint delta = JogDelta(record_.OrgPosition, static_cast<JogButton>(sender->Tag()), step);
  // Only a moved axis is set, so one jog fires at most one change per axis.
  if (delta.X != 0.0) vEdt3->SetValue(vEdt3->Value() + delta.X);
  if (delta.Y != 0.0) vEdt4->SetValue(vEdt4->Value() + delta.Y);
}

void TfrmEngrave::PanelKeyDown(framework::TControl*, WORD& key, framework::TShiftState) {
  TQelUnicodeButton* button = nullptr;
  switch (key) {
    case VK_LEFT:
    case VK_NUMPAD4:
      button = Btn1;
      break;
    case VK_UP:
    case VK_NUMPAD8:
      button = Btn3;
      break;
    case VK_RIGHT:
    case VK_NUMPAD6:
      button = Btn2;
      break;
    case VK_DOWN:
    case VK_NUMPAD2:
      button = Btn4;
      break;
    default:
      return;
  }
  Btn1Click(button);
  // Clearing the key keeps the panel from handling the arrow any further; every other key is left
  // as it was.
  key = 0;
}

void TfrmEngrave::Btn5Click(framework::TControl* sender) {
  // Changes made while loading are ignored.
  if (loading_ > 0) return;
  const int tag = static_cast<int>(sender->Tag());
  // Tags that open something or act directly skip reading the boxes.
  if (OpenDoor(tag)) return;
  // Every box is read, not just the sender, so model_.Change sees the whole form for this tag.
  ReadBoxes();
  ShowUpdates(model_.Change(tag));
}

bool TfrmEngrave::OpenDoor(int tag) {
  switch (tag) {
    case etHardware:
      ShowHardwareDialog(Handle(), language_file_);
      AfterHardwareDialog();
      return true;
    case etSetList:
      ShowSetList();
      return true;
    case etSaveSet:
      ShowSaveSetPanel();
      return true;
    case etAdd:
      // The job starts with ckBox5's state as its second argument.
      StartJob(job_, ckBox5->Checked(), Targets());
      return true;
    case etStop:
      AskToStop();
      return true;
    case etRotary:
      ShowRotaryDialog(Handle(), language_file_);
      return true;
    // In list mode the first button applies the chosen set and the second deletes it. Otherwise
    // the first saves and the second only closes the panel.
    case etSetFirst:
      if (SetListMode()) {
        ApplyParameterSet();
      } else {
        SaveParameterSet();
      }
      PanelWnd->Hide();
      return true;
    case etSetSecond:
      if (SetListMode()) {
        DeleteParameterSet();
      } else {
        PanelWnd->Hide();
      }
      return true;
    case etThumbnail:
      ShowOrigin(Panel->Origin());
      return true;
    case etOpenFile:
      OpenJobFileDialog();
      return true;
    default:
      return false;
  }
}

void TfrmEngrave::AskToStop() {
  // Asks only while a job runs. A yes stores what model_.Stop returns as the job's
  // return-to-origin-first flag.
  if (model_.JobRunning() && framework::ShowPrompt(Handle(), FormText(etxStopQuestion), Text(),
                                                   MB_ICONWARNING | MB_YESNO) == IDYES) {
    job_.ReturnToOriginFirst = model_.Stop();
  }
}

void TfrmEngrave::ReadBoxes() {
  EngraveBoxValues& v = model_.Values();
  v.EngraveToFile = ckBox1->Checked();
  v.RotateItem = Combo3->ItemIndex();
  v.Mirror = ckBox2->Checked();
  v.StyleItem = Combo4->ItemIndex();
  v.NegativeOrNearest = ckBox3->Checked();
  v.CuttingOrder = Combo8->ItemIndex();
  v.Speed = vEdt1->Value();
  v.MarginOrGap = vEdt2->Value();
  v.LocateFrame = Combo5->ItemIndex();
  v.LocateModeItem = Combo6->ItemIndex();
  v.Origin = {vEdt3->Value(), vEdt4->Value()};
  v.HandLocate = ckBox4->Checked();
  v.CompilerModeItem = Combo7->ItemIndex();
  v.Step = vEdt5->Value();
  v.Count = vEdt6->Value();
  v.Power = vEdt7->Value();
  v.Increment = vEdt8->Value();
  v.Unidirectional = ckBox6->Checked();
  v.SwapAxis = ckBox7->Checked();
  v.OutBoundsLine = ckBox8->Checked();
  v.RotaryWork = ckBox9->Checked();
}

void TfrmEngrave::ShowUpdates(EngraveUpdates updates) {
  // Each bit in the model's answer refreshes one part of the form.
  if (updates & euThumbnails) RenderThumbnails();
  if (updates & euStyle) {
    UpdateStyleControls();
    // Their own change then stores and sends the style's speed and step.
    vEdt1->SetValue(CurrentSpeed(record_));
    vEdt5->SetValue(CurrentStep(record_));
  }
  if (updates & euLocateMode) {
    // The panel's mode is set first, because UpdatePositionRanges reads it back from Panel.
    Panel->SetLocateMode(model_.PanelLocateMode());
    UpdatePositionRanges(CurrentViewRotation());
  }
  // The step change is redrawn only for a file job.
  if ((updates & euStepOfFileJob) && job_.FileMode) RedrawFileJob();
  if (updates & euOrigin) Panel->SetOrigin({record_.LogicOrgX, record_.LogicOrgY});
  if (updates & euNoReturnFirst) job_.ReturnToOriginFirst = false;
  if (updates & euRotaryDialog) ShowRotaryDialog(Handle(), language_file_);
}

// A page job is rendered at the new step only when it starts; a file job is drawn here.
void TfrmEngrave::RedrawFileJob() {
  Panel->Invalidate();
  const TJobFileKind kind = FileKind();
  // WMF and EMF jobs are measured again; any other file kind has its preview source rebuilt.
  if (kind == TJobFileKind::jfkWMF || kind == TJobFileKind::jfkEMF) {
    MeasureJob(job_, kind, Targets());
  } else {
    RebuildPreviewSource(kind);
  }
}

void TfrmEngrave::AfterHardwareDialog() {
  // The resolution or the step may have changed: the job is measured again, and
  // LoadSettings renders the thumbnails at the new size.
  if (job_.FileMode ? !job_.JobFileName.empty() || job_.WorkBitmap != nullptr
                    : job_.WorkBitmap != nullptr) {
    MeasureJob(job_, FileKind(), Targets());
  }
  LoadSettings();
}

void TfrmEngrave::PaintWindow(HDC dc) {
  TPluginDialog::PaintWindow(dc);
  // The check boxes beside the combo boxes stand on the combo boxes' window colour.
  for (auto* box : {ckBox1, ckBox2, ckBox3}) {
    if (!box->Visible()) continue;
    const RECT r = box->BoundsRect();
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  }
  const ScopedPen separator(dc, PS_SOLID, 1, 0xE8E0D8);
  // A separator line just below Combo2, from the right of the panel to one gap short of the right
  // edge.
  const int y = Combo2->Top() + Combo2->Height() + DialogColumn::kGap / 2;
  MoveToEx(dc, Panel->Left() + Panel->Width() + DialogColumn::kGap, y, nullptr);
  LineTo(dc, ClientWidth() - DialogColumn::kGap, y);
}

}  // namespace tessaroxa::engraveplugin
