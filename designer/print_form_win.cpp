/*
 * Builds the print preview window for one child document: actions, menus, a vertical tool bar, and
 * a scroll box holding a preview page that copies the document's page settings. ShowPrintWindow
 * allows one such window at a time, sends WM_PRINTMODE to choose between a borderless full-screen
 * quick preview and a maximised window with menus, the host's status bar and printer details, then
 * shows it modally. While it is open, the document's visible seals that fit the printable area are
 * lent to the preview page and the document's undo journal is suspended. FormClose gives back the
 * status bar and the seals, restores their order and shows the main frame; it acts once, whether
 * reached from closing or from the destructor.
 */
#include "designer/print_form_win.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "controls/picture_dialogs_win.h"
#include "designer/child_form_win.h"
#include "designer/print_layout.h"
#include "designer/write_failure_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "framework/shortcuts.h"
#include "imaging/pixvane.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/page_tools.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {

// Kept across print commands: each one adjusts it for the current printer, lets the host's dialog
// change it, and reads the choice from it.
std::uint32_t GPrintOptions = kInitialPrintOptions;

namespace {

using framework::TAction;
using framework::TMenuItem;
using sealmodel::TQelSealObj;

constexpr int kPrintFormWidth = 640;
constexpr int kPrintFormHeight = 517;
constexpr COLORREF kPrintBackground = 6776679;
constexpr COLORREF kPreviewBackground = 13397301;
constexpr int kZoomGroup = 30;
constexpr int kNoPrinterText = 9;
constexpr int kMetafileFilter = 4;
constexpr int kToolBarWidth = 132;
// The user's documents folder.
constexpr wchar_t kDocumentsFolder[] = L"::{450D8FBA-AD25-11D0-98A8-0800361B1103}";
// The menu captions are entries 1-4, the actions' 5-18, in list order.
constexpr int kFirstMenuText = 1;
constexpr int kFirstActionText = 5;
// Entry 0 is the window's title; these three follow the fourteen action captions at 5-18.
constexpr int kPrintableSizeText = 19;
constexpr int kZoomLabelText = 20;
constexpr int kMetafileTitleText = 21;
constexpr int kAboutTag = 11;

struct PrintActionSpec {
  const char* name;
  int tag;
  framework::TShortCut shortCut;
};

constexpr framework::TShortCut Ctrl(char key) {
  return framework::MakeShortCut(key, false, true, false);
}
constexpr framework::TShortCut Key(unsigned key) {
  return framework::MakeShortCut(key, false, false, false);
}

// In list order: the order of their captions in the language pack.
constexpr PrintActionSpec kPrintActions[] = {
    {"FileSetup", 0, Ctrl('S')},
    {"FilePrint", 1, Ctrl('P')},
    {"FileExit", 2, Key(VK_ESCAPE)},
    {"ZoomIn", 3, Key(VK_PRIOR)},
    {"ZoomOut", 4, Key(VK_NEXT)},
    {"ZoomNormal", 5, Key(VK_END)},
    {"PhyZoom", 6, Key(VK_HOME)},
    {"ZoomPageWidth", 7, Key(VK_RETURN)},
    {"ZoomPageHeight", 8, Key(VK_SPACE)},
    {"VToolBar", 9, Key(VK_F6)},
    {"VStatusBar", 10, Key(VK_F7)},
    {"HAbout", kAboutTag, Ctrl('A')},
    {"HHelp", 12, Key(VK_F1)},
    {"HProblem", 13, Key(VK_F2)},
};
// Each tag equals its index in kPrintActions, so index i takes caption entry 5+i and its tag picks
// the case in FileExitExecute.
constexpr int kPrintActionCount = static_cast<int>(std::size(kPrintActions));

// The menus and their items; "-" is a line.
struct PrintMenuSpec {
  std::vector<const char*> items;
};
// Four menus, captioned from entries 1-4 in this order; each name must be one of kPrintActions,
// since Action finds items by name.
const PrintMenuSpec kPrintMenus[] = {
    {{"FileSetup", "FilePrint", "-", "FileExit"}},
    {{"ZoomIn", "ZoomOut", "ZoomNormal", "PhyZoom", "-", "ZoomPageWidth", "ZoomPageHeight"}},
    {{"VToolBar", "VStatusBar"}},
    {{"HAbout", "-", "HHelp", "HProblem"}},
};
constexpr const char* kToolButtons[] = {"ZoomIn",    "ZoomOut",       "ZoomNormal",
                                        "PhyZoom",   "ZoomPageWidth", "ZoomPageHeight",
                                        "FileSetup", "FilePrint",     "FileExit"};

int ActionIndex(const char* name) {
  for (int i = 0; i < kPrintActionCount; ++i)
    if (std::string_view(kPrintActions[i].name) == name) return i;
  return -1;
}

// The tool bar stands at the window's right edge, its buttons one under the other.
class TPrintToolBar : public framework::TToolBar {
 public:
  using TToolBar::TToolBar;

 protected:
  void CreateParams(framework::TCreateParams& params) override {
    TToolBar::CreateParams(params);
    params.style |= CCS_VERT | TBSTYLE_WRAPABLE | TBSTYLE_LIST;
  }
};

// The seals of a page in their order, hidden ones included.
std::vector<TQelSealObj*> OrderedSealsOf(const sealmodel::TQelDrawPanel& page) {
  // Seals without a place in the page's order (index below 0) are left out; the rest are sorted by
  // index, so seals with indices 2, 0 and 5 come out as 0, 2, 5.
  std::vector<TQelSealObj*> seals;
  for (TQelSealObj* seal : page.Seals())
    if (page.SealIndex(seal) >= 0) seals.push_back(seal);
  std::sort(seals.begin(), seals.end(), [&page](TQelSealObj* a, TQelSealObj* b) {
    return page.SealIndex(a) < page.SealIndex(b);
  });
  return seals;
}

}  // namespace

TfrmPrint::TfrmPrint(framework::TCustomForm* owner, TfrmChild& document, PrintHost& host)
    : framework::TCustomForm(owner), document_(document), host_(host) {
  SetBounds(0, 0, kPrintFormWidth, kPrintFormHeight);
  SetColor(kPrintBackground);
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateBoxAndPage();
  OnShow = [this](framework::TControl*) { FormShow(); };
  OnActivate = [this](framework::TControl*) { FormActivate(); };
  OnClose = [this](framework::TCustomForm*, framework::TCloseAction&) { FormClose(); };

  // The preview page copies the document page's settings and zoom before BorrowSeals, which judges
  // fit with its pixels per millimetre and printable area.
  sealmodel::TQelDrawPanel& page = *document_.Page();
  vPage_->AssignPage(page);
  vPage_->SetZoom(page.Zoom());
  vPage_->SetToolMode(kPrintHandTool);
  BorrowSeals();
}

TfrmPrint::~TfrmPrint() {
  // A window that ended without closing (an error) still gives everything back.
  FormClose();
}

void TfrmPrint::CreateParams(framework::TCreateParams& params) {
  framework::TCustomForm::CreateParams(params);
  // The window has its own taskbar button: the main window hides while it shows.
  params.exStyle |= WS_EX_APPWINDOW;
}

TAction* TfrmPrint::Action(const char* name) const {
  const int index = ActionIndex(name);
  return index < 0 ? nullptr : actions_[static_cast<size_t>(index)];
}

const std::wstring& TfrmPrint::PrintText(int index) const {
  return host_.PackTexts().At(TextTable::kPrintForm, index);
}

void TfrmPrint::CreateActions() {
  actMgr_ = new framework::TActionList(this);
  for (const PrintActionSpec& spec : kPrintActions) {
    auto* action = new TAction(actMgr_);
    action->SetCaption(WideAscii(spec.name));
    action->SetTag(spec.tag);
    action->SetShortCut(spec.shortCut);
    // Every action first dispatches by tag through FileExitExecute; FilePrint alone is then given
    // its own handler, so tag 1 never reaches that switch.
    action->OnExecute = [this](TAction* sender) { FileExitExecute(sender); };
    actions_.push_back(action);
  }
  Action("FilePrint")->OnExecute = [this](TAction*) { FilePrintExecute(); };
  for (const char* name : {"ZoomIn", "ZoomOut"}) Action(name)->SetGroupIndex(kZoomGroup);
  // Both view actions start checked: the status bar is shown by this state, and the tool bar's
  // visibility follows it when toggled.
  for (const char* name : {"VToolBar", "VStatusBar"}) {
    Action(name)->SetAutoCheck(true);
    Action(name)->SetChecked(true);
  }
}

void TfrmPrint::CreateMenus() {
  menu_ = new framework::TMainMenu(this);
  for (const PrintMenuSpec& spec : kPrintMenus) {
    auto* head = new TMenuItem(menu_);
    menu_->Items()->Add(head);
    for (const char* name : spec.items) {
      auto* item = new TMenuItem(menu_);
      if (std::string_view(name) == "-")
        item->SetCaption(L"-");
      else
        item->SetAction(Action(name));
      head->Add(item);
    }
  }
}

void TfrmPrint::CreateToolBar() {
  tools_ = new TPrintToolBar(this);
  tools_->SetParent(this);
  tools_->SetAlign(framework::TAlign::Right);
  tools_->SetWidth(kToolBarWidth);
  // Hidden until PrintMode: the quick preview keeps it hidden, the full window shows it.
  tools_->SetVisible(false);
}

void TfrmPrint::CreateBoxAndPage() {
  vBox_ = new controls::TQelUnicodeScrollBox(this);
  vBox_->SetParent(this);
  vBox_->SetAlign(framework::TAlign::Client);
  vBox_->SetColor(kPrintBackground);
  vBox_->SetTabStop(true);
  // Key scrolling runs with the page's double buffering off; key-up turns it back on.
  vBox_->OnKeyDown = [this](framework::TControl*, WORD& key, framework::TShiftState) {
    vPage_->SetDoubleBuffered(false);
    vBox_->ScrollByKey(key);
  };
  vBox_->OnKeyUp = [this](framework::TControl*, WORD&, framework::TShiftState) {
    vPage_->SetDoubleBuffered(true);
  };
  vBox_->OnMouseWheel = [this](framework::TControl*, framework::TShiftState, int, POINT, bool&) {
    vPage_->SetDoubleBuffered(false);
  };
  SetActiveControl(vBox_);

  vPage_ = new sealmodel::TQelDrawPanel(this);
  vPage_->SetParent(vBox_);
  vPage_->SetPrintPreview(true);
  vPage_->OnDragTo = [this](framework::TControl*, POINT delta) {
    vBox_->ScrollDelta(delta.x, delta.y);
  };
  vPage_->OnClick = [this](framework::TControl*) { VPageClick(); };
  vPage_->OnMouseDown = [this](framework::TControl*, framework::TMouseButton button,
                               framework::TShiftState, int, int) { VPageMouseDown(button); };
}

void TfrmPrint::ApplyLanguage() {
  SetText(PrintText(0));
  for (int i = 0; i < menu_->Items()->Count(); ++i)
    menu_->Items()->Items(i)->SetCaption(PrintText(kFirstMenuText + i));
  for (int i = 0; i < kPrintActionCount; ++i)
    actions_[static_cast<size_t>(i)]->SetCaption(PrintText(kFirstActionText + i));
  // The buttons carry their captions, one blank either side.
  if (tools_->ButtonCount() > 0) return;
  // Buttons are added only on the first call, after the action captions above are set, since each
  // takes its action's caption when added.
  for (const char* name : kToolButtons) {
    framework::TToolButton button;
    button.caption = L" " + Action(name)->Caption() + L" ";
    button.action = Action(name);
    tools_->AddButton(button);
  }
}

// ---- the seals ----

bool TfrmPrint::SealFitsPaper(const TQelSealObj& seal) const {
  // The seal's millimetre rectangle becomes pixels at the preview page's scale and is checked
  // against its printable area, with the seal's empty flag passed along.
  const sealmodel::PixelRect rect = SealPixelRect(seal.SealLeft(), seal.SealTop(), seal.SealWidth(),
                                                  seal.SealHeight(), vPage_->PixelsPerMm());
  return SealFitsPrintable(seal.IsEmpty(), rect, vPage_->PrintableRect());
}

void TfrmPrint::BorrowSeals() {
  sealmodel::TQelDrawPanel& page = *document_.Page();
  // On the first call the undo journal is suspended, the order of all seals is saved, and the
  // visible ones are listed last to first: order A, B, C gives C, B, A.
  if (!borrowing_) {
    borrowing_ = true;
    page.SuspendUndo();
    documentOrder_ = OrderedSealsOf(page);
    for (auto it = documentOrder_.rbegin(); it != documentOrder_.rend(); ++it)
      if ((*it)->Visible()) borrowed_.push_back(*it);
  }
  // The preview shows the fitting seals in the document's order; the others stay home.
  for (TQelSealObj* seal : borrowed_) {
    // A later call, after the paper changed, first sends every lent seal home so the fit is judged
    // afresh.
    if (seal->Parent() != vPage_) continue;
    vPage_->ForgetLentSeal(*seal);
    page.PlaceLentSeal(*seal);
    seal->SetPrintMode(false);
  }
  // Reversing C, B, A again places A, B, C, each switched to print mode and disabled.
  for (auto it = borrowed_.rbegin(); it != borrowed_.rend(); ++it) {
    TQelSealObj& seal = **it;
    if (!SealFitsPaper(seal)) continue;
    seal.SetPrintMode(true);
    seal.SetEnabled(false);
    vPage_->PlaceLentSeal(seal);
  }
}

void TfrmPrint::ReturnSeals() {
  if (!borrowing_) return;
  borrowing_ = false;
  sealmodel::TQelDrawPanel& page = *document_.Page();
  // Returned seals are enabled only when the document's tool is the select tool.
  const bool enabled = page.ToolMode() == sealmodel::tmSelect;
  for (TQelSealObj* seal : borrowed_) {
    if (seal->Parent() == vPage_) vPage_->ForgetLentSeal(*seal);
    page.PlaceLentSeal(*seal);
    seal->SetPrintMode(false);
    seal->SetEnabled(enabled);
  }
  // Each seal at its old place, so the document reads and saves as before; nothing of
  // the loan reaches the journal, which records again only now.
  for (size_t i = 0; i < documentOrder_.size(); ++i)
    page.MoveSealTo(*documentOrder_[i], static_cast<int>(i));
  borrowed_.clear();
  documentOrder_.clear();
  page.ResumeUndo();
}

// ---- modes and showing ----

void TfrmPrint::WndProc(framework::TMessage& message) {
  // A private message, sent before showing: wParam 1 chooses the quick preview, anything else the
  // full window.
  if (message.msg == WM_PRINTMODE) {
    PrintMode(message.wParam == 1);
    message.result = 0;
    return;
  }
  framework::TCustomForm::WndProc(message);
}

void TfrmPrint::PrintMode(bool quickPreview) {
  tools_->SetVisible(!quickPreview);
  // The quick preview has no tool bar, menu or status bar: a borderless, stay-on-top window
  // covering the screen with the application's title.
  if (quickPreview) {
    SetFormStyle(framework::TFormStyle::StayOnTop);
    SetBorderStyle(framework::TFormBorderStyle::None);
    vBox_->SetColor(kPreviewBackground);
    SetText(framework::Application().Title());
    // Whole before it shows, so no step between showing and fitting sees it smaller.
    FillScreen();
    return;
  }
  // The full window takes the icon font, is maximised, gets its captions and menu, and uses the
  // host's status bar when the host lends one; without it no printer or zoom text is shown.
  SetFont(framework::Screen().IconFont());
  SetWindowState(framework::TWindowState::Maximized);
  ApplyLanguage();
  SetMenu(menu_);
  if (controls::TQelUnicodeStatusBar* bar = host_.LendStatusBar()) {
    lentBar_ = bar;
    bar->SetParent(this);
    bar->SetAlign(framework::TAlign::Bottom);
    bar->SetBarType(btPrint);
    vPage_->SetStatusBar(bar);
    bar->SetVisible(Action("VStatusBar")->Checked());
  }
  ShowPrinterInfo();
  vBox_->SetColor(kPrintBackground);
}

void TfrmPrint::FormShow() {
  if (QuickPreview()) FillScreen();
  // The window was activated, and the paper fitted, before it was maximised; the
  // paper is fitted again to the window as it now shows.
  SetZoom(FitZoom());
}

void TfrmPrint::FillScreen() {
  SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Each activation repaints all children, fits the zoom again and asks the host to hide its frame
// windows.
void TfrmPrint::FormActivate() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  SetZoom(FitZoom());
  host_.ShowFrameWindows(false, true);
  host_.LockTaskbarDrawing(0);
}

void TfrmPrint::FormClose() {
  if (closed_) return;
  closed_ = true;
  // The print texts are cleared and the page lets go of the bar before the host takes it back, so
  // nothing here writes to it afterwards.
  if (lentBar_) {
    lentBar_->SetInfoText(controls::TStatusText::PrintInfoA, L"");
    lentBar_->SetInfoText(controls::TStatusText::PrintInfoB, L"");
    controls::TQelUnicodeStatusBar* bar = lentBar_;
    lentBar_ = nullptr;
    vPage_->SetStatusBar(nullptr);
    host_.ReturnStatusBar(*bar);
  }
  ReturnSeals();
  if (!QuickPreview()) host_.LockTaskbarDrawing(-1);
  sealmodel::TQelDrawPanel& page = *document_.Page();
  page.SetDoubleBuffered(true);
  // The frame's windows reappear unless SmartFloatingWindows is on and the document's tool is not
  // the select tool.
  const bool show = !(host_.SmartFloatingWindows() && page.ToolMode() != sealmodel::tmSelect);
  host_.ShowFrameWindows(show, true);
  host_.ShowFrame();
}

void TfrmPrint::ShowPrinterInfo() {
  if (!lentBar_) return;
  lentBar_->SetInfoText(controls::TStatusText::PrinterInfo,
                        controls::TQelUnicodeStatusBar::GetPrinterText());
  // Without a printer, or when it gives no capabilities, the size is the paper inside the page
  // margins; otherwise the printer's printable size.
  SizeMm size =
      PaperInsideMargins(vPage_->Page().width, vPage_->Page().height, vPage_->Page().margins);
  if (sealmodel::PrinterInstalled()) {
    if (const auto caps = framework::Printer().Caps())
      size = {caps->printableWidthMm, caps->printableHeightMm};
  }
  lentBar_->SetInfoText(controls::TStatusText::PrintInfoA,
                        PrintableSizeText(PrintText(kPrintableSizeText), size));
}

// ---- zoom ----

namespace {

PaperView ViewOf(const sealmodel::TQelDrawPanel& page, const controls::TQelUnicodeScrollBox& box) {
  return {page.Page().width, page.Page().height, page.PixelsPerMm(),
          page.Zoom(),       box.ClientWidth(),  box.ClientHeight()};
}

}  // namespace

int TfrmPrint::FitZoom() const { return designer::FitZoom(ViewOf(*vPage_, *vBox_)); }

void TfrmPrint::SetZoom(int value) {
  const bool drawn = vBox_->HandleAllocated();
  // Drawing is off while the zoom, scroll and centring change, then the box and all children are
  // redrawn once; before the box has a window none of this is sent.
  if (drawn) SendMessageW(vBox_->Handle(), WM_SETREDRAW, FALSE, 0);
  POINT mouse = framework::CursorPos();
  // The cursor reaches PlanZoom in the page's client coordinates when the page has a window, in
  // screen coordinates otherwise.
  if (vPage_->HandleAllocated()) mouse = vPage_->ScreenToClient(mouse);
  const PrintZoomPlan plan = PlanZoom(value, ViewOf(*vPage_, *vBox_), mouse.x, mouse.y);
  vPage_->SetZoom(plan.value);
  vBox_->ScrollDelta(plan.scrollX, plan.scrollY);
  RECT placed{};
  vBox_->CenterChild(vPage_, placed);
  vPage_->SetVisible(true);
  if (lentBar_)
    lentBar_->SetInfoText(controls::TStatusText::PrintInfoB,
                          ZoomText(PrintText(kZoomLabelText), vPage_->Zoom()));
  if (!drawn) return;
  SendMessageW(vBox_->Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(vBox_->Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TfrmPrint::UpdateToolMode() {
  vPage_->SetToolMode(PrintToolMode(Action("ZoomIn")->Checked(), Action("ZoomOut")->Checked()));
}

void TfrmPrint::VPageMouseDown(framework::TMouseButton button) {
  // Any other button unchecks both zoom tools; a left click lets PlanZoomClick switch to a zoom
  // tool or give a new zoom, and UpdateToolMode then follows the checks.
  if (button != framework::TMouseButton::Left) {
    Action("ZoomIn")->SetChecked(false);
    Action("ZoomOut")->SetChecked(false);
  } else {
    const ZoomClick click = PlanZoomClick(vPage_->ToolMode(), vPage_->Zoom());
    if (click.switchToZoomIn)
      Action("ZoomIn")->SetChecked(true);
    else if (click.switchToZoomOut)
      Action("ZoomOut")->SetChecked(true);
    else if (click.zoom > 0)
      SetZoom(click.zoom);
  }
  UpdateToolMode();
}

void TfrmPrint::VPageClick() {
  // In the full window the tool bar's visibility follows its checked action, so this holds only in
  // the quick preview, where a click on the page closes the window.
  if (!tools_->Visible() && Action("VToolBar")->Checked()) Close();
}

// ---- commands ----

void TfrmPrint::FileExitExecute(TAction* action) {
  switch (action->Tag()) {
    case 0:
      PageSetup();
      break;
    case 2:
      Close();
      break;
    case 3:
    case 4:
      action->SetChecked(!action->Checked());
      UpdateToolMode();
      break;
    case 5:
      SetZoom(FitZoom());
      break;
    case 6:
      SetZoom(100);
      break;
    case 7:
      SetZoom(kFitPaperWidth);
      break;
    case 8:
      SetZoom(kFitPaperHeight);
      break;
    case 9:
      tools_->SetVisible(Action("VToolBar")->Checked());
      break;
    case 10:
      if (lentBar_) lentBar_->SetVisible(Action("VStatusBar")->Checked());
      break;
    case kAboutTag:
      host_.ShowAboutBox(Handle());
      break;
    case 12:
      host_.ShowHelpPage(Handle(), 10);
      break;
    case 13:
      host_.ShowHelpPage(Handle(), 11);
      break;
    default:
      break;
  }
}

void TfrmPrint::PageSetup() {
  // Without a printer a warning from the message box texts is shown and nothing changes.
  if (!sealmodel::PrinterInstalled()) {
    sealmodel::MsgBoxWarning(Handle(),
                             sealmodel::UnitText(sealmodel::kMessageBoxSection, kNoPrinterText));
    return;
  }
  framework::TPrinterSetupDialog dialog;
  if (!dialog.Execute(Handle())) return;
  if (vBox_->HandleAllocated()) SendMessageW(vBox_->Handle(), WM_SETREDRAW, FALSE, 0);
  vPage_->PageFromPrinter(false);
  ShowPrinterInfo();
  // Seals are lent again because the new paper can change which of them fit; redraw, turned off
  // above, comes back on in SetZoom.
  BorrowSeals();
  SetZoom(FitZoom());
  sealmodel::TQelDrawPanel& page = *document_.Page();
  // The document page then takes the preview's settings and the host zooms the document to that
  // page's zoom.
  page.AssignPage(*vPage_);
  host_.ZoomDocument(document_, page.Zoom(), 0);
}

void TfrmPrint::FilePrintExecute() {
  const bool printer = sealmodel::PrinterInstalled();
  const int printerDpi = printer ? framework::Printer().Resolution().cx : 0;
  // The options are first adjusted for whether there is a printer and its horizontal resolution (0
  // without one); a cancelled dialog ends the command.
  GPrintOptions = PrintDialogOptions(GPrintOptions, printer, printerDpi);
  if (!host_.PrintOptionsDialog(Handle(), GPrintOptions)) return;
  const PrintChoice choice = PrintChoiceOf(GPrintOptions, printer);
  // A failing print or write ends the command; the window stays open.
  try {
    if (!choice.toMetafile) {
      // Printing goes straight to the printer with the chosen negative, mirror, vector and copy
      // settings.
      vPage_->PrintPage(true, choice.negative, choice.mirrored, choice.vector, choice.copies);
      return;
    }
    controls::TQelSaveDialog dialog;
    // The dialog's extras are enabled only without a printer; MetafileDpi then gets the printer
    // flag, its resolution and the resolution read from the dialog.
    dialog.SetExtrasEnabled(!printer);
    dialog.initialDir = kDocumentsFolder;
    dialog.title = PrintText(kMetafileTitleText);
    wchar_t filter[1024] = {};
    GetImageFileFilter(kMetafileFilter, filter);
    dialog.filter = filter;
    dialog.defaultExt = L"EMF";
    const bool chosen = dialog.Execute(Handle());
    const int dpi = MetafileDpi(printer, printerDpi, dialog.GetResolution());
    // The page is repainted before writing, so the area the dialog covered is drawn again.
    vPage_->Invalidate();
    if (vPage_->HandleAllocated()) UpdateWindow(vPage_->Handle());
    // Nothing is written without a name or a resolution; a failed write says why.
    if (!chosen || dialog.fileName.empty() || dpi <= 0) return;
    if (!vPage_->SaveToMetafile(dialog.fileName, choice.negative, choice.mirrored, choice.vector,
                                dpi))
      ShowWriteFailure(Handle(), dialog.fileName, GetLastError());
  } catch (const std::exception& error) {
    sealmodel::MsgBoxError(Handle(), WideAscii(error.what()));
  }
}

// ---- the entry ----

bool IsPrintForm(const framework::TCustomForm* form) {
  return dynamic_cast<const TfrmPrint*>(form) != nullptr;
}

int ShowPrintWindow(framework::TCustomForm* owner, TfrmChild& document, bool quickPreview,
                    PrintHost& host) {
  // A second call while a window shows returns 0 without showing one.
  static bool open = false;
  if (open) return 0;
  // Showing sets the open mark and calls the host's LockTaskbarDrawing with -1; its destructor
  // calls it with 0 and clears the mark on any exit, an exception included, and, being declared
  // first, runs after the form is destroyed.
  struct Showing {
    PrintHost& host;
    explicit Showing(PrintHost& h) : host(h) {
      open = true;
      host.LockTaskbarDrawing(-1);
    }
    ~Showing() {
      host.LockTaskbarDrawing(0);
      open = false;
    }
  } showing(host);
  auto form = std::make_unique<TfrmPrint>(owner, document, host);
  // Sent synchronously, so the chosen mode is laid out before ShowModal shows the window.
  SendMessageW(form->Handle(), WM_PRINTMODE, quickPreview ? 1 : 0, 0);
  // The form's destructor runs after ShowModal returns; if FormClose ran on closing, the call
  // there does nothing.
  return form->ShowModal();
}

}  // namespace tessaroxa::designer
