/*
 * Builds the main window's frame: a menu band, a tool band, a status bar, a hidden library panel
 * and a tray icon, all kept in the FrameBars held by bars_. CreateFrameBars loads the picture
 * lists, creates and wires every control, then makes the popup menus and the tray icon, whose menu
 * is one of them. LayoutBars measures and places the controls and sets barsLaidOut_. tlPnlResize
 * and SysBarVisibleChanged do nothing until barsLaidOut_ is set; after that they re-fit the tool
 * bars and hide buttons that no longer fit whole. ApplyFrameTexts sets captions and hints, and
 * lays the bars out again if they were already laid out.
 */
#include "designer/main_frame_bars_win.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "common/gdi_holders_win.h"
#include "controls/text_routines.h"
#include "ctlpaint/paintvane.h"
#include "designer/command_images.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/tray_notify_win.h"
#include "framework/application_win.h"
#include "imaging/pixvane.h"

namespace tessaroxa::designer {

using framework::TAlign;
using framework::TToolBar;

namespace {

// Text colour given to the zoom, font and line boxes during the first layout.
constexpr framework::TColor kBoxTextColor = 0xE06200;
constexpr framework::TColor kPictureKey = 0xFF00FF;  // the strips' transparent colour
// Also sets the page bar's width in the first layout, which adds the bar's band width less 2 to
// it.
constexpr int kLibraryPanelWidth = 240;
// Entry in the main form's text table that holds the check box's caption.
constexpr int kMenuEntryCkAllFont = 134;
// The icon's hint (two parts around "|") and its balloon title.
constexpr int kTrayHintEntry = 17;
constexpr int kTrayTitleEntry = 18;

using namespace std::string_view_literals;

// Marks a separator in the name lists below; any other name must be an action's name, since
// CreateFrameBars dereferences ActionByName's result for it.
constexpr std::string_view S = "-";
// Each list gives one tool bar's buttons in order. In kTlBar6 the separator is index 3 (btn45) and
// sits before "AtnPause" at index 4.
constexpr std::array kTlBar1{"FitPageWidth"sv};
constexpr std::array kTlBar2{"InstallFont"sv};
constexpr std::array kTlBar6{"HelpHomePage"sv, "HelpCourse"sv, "HelpAbout"sv, S,
                             "AtnPause"sv,     "AtnReset"sv,   "AtnStop"sv};
// 23 names, so btn22 is 22, the "MaxDispSel" button, whose right edge anchors the menu line's
// width.
constexpr std::array kTlBar3{"FileNew"sv,    "FileOpen"sv,   "FileSave"sv,   "FilePreview"sv,
                             "FilePrint"sv,  S,              "EditUndo"sv,   "EditRedo"sv,
                             "EditCut"sv,    "EditCopy"sv,   "EditPaste"sv,  "EditDelete"sv,
                             S,              "al_Center"sv,  "al_Left"sv,    "al_Right"sv,
                             "al_Top"sv,     "al_Bottom"sv,  S,              "AtnEngrave"sv,
                             "ExportImage"sv, "QuickShot"sv, "MaxDispSel"sv};
constexpr std::array kTlBar4{"SelLine"sv};
// Separators at 3 (btn33) and 7 (btn41); the buttons after them are "SendWPSWord" at 4 and
// "EditGroup" at 8.
constexpr std::array kTlBar5{"SendWord"sv,        "SendExcel"sv,      "SendPowerPoint"sv, S,
                             "SendWPSWord"sv,     "SendWPSExcel"sv,   "SendWPSPPT"sv,     S,
                             "EditGroup"sv,       "EditUngroup"sv,    "EditTopLayer"sv,
                             "EditBottomLayer"sv, "EditUpLayer"sv,    "EditDownLayer"sv,
                             "EditUndo"sv,        "EditRedo"sv};

// Returns the index of the nth match, counting from 0, or -1 if there are fewer. nth only counts
// down on a match, because && skips the decrement otherwise; IndexOf(kTlBar5, S, 1) skips the
// separator at 3 and returns 7.
int IndexOf(std::span<const std::string_view> names, std::string_view name, int nth = 0) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name && nth-- == 0) return static_cast<int>(i);
  return -1;
}

// The right edge of a bar's last button, in the bar's client area.
int ButtonsRight(TToolBar* bar) {
  // 0 for a bar with no buttons. It is also 0 before the bar has a window, because ToolButtonRect
  // then returns an empty rectangle.
  return bar->ButtonCount() ? ToolButtonRect(bar, bar->ButtonCount() - 1).right : 0;
}

int ButtonWidth(TToolBar* bar) {
  // The low word of TB_GETBUTTONSIZE's result is the width; the high word is the height.
  return LOWORD(SendMessageW(bar->Handle(), TB_GETBUTTONSIZE, 0, 0));
}

void SetButtonSize(TToolBar* bar, int width, int height) {
  SendMessageW(bar->Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
  // TB_AUTOSIZE makes the bar re-place its buttons at the new size, so rectangles read afterwards
  // match it.
  SendMessageW(bar->Handle(), TB_AUTOSIZE, 0, 0);
}

// The platform's own size of a button for our pictures.
constexpr int kNaturalButtonWidth = kPictureSide + 7;
// One pixel less high than wide; with a picture side of 16 a button is 23 by 22.
constexpr int kNaturalButtonHeight = kPictureSide + 6;

// Shows the buttons of a bar that lie wholly inside it, laid out with all shown.
std::vector<bool> ShowButtonsThatFit(TToolBar* bar) {
  // All buttons are shown first so each one's rectangle, and so its width, can be measured.
  // ItemsInside then decides against the client width. The result has one flag per button, in
  // button order; callers read the flag of the button after a separator, so that index must exist.
  std::vector<int> widths;
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    SetToolButtonVisible(bar, i, true);
    const RECT r = ToolButtonRect(bar, i);
    widths.push_back(static_cast<int>(r.right - r.left));
  }
  const std::vector<bool> inside = ItemsInside(widths, bar->ClientWidth());
  for (int i = 0; i < bar->ButtonCount(); ++i)
    SetToolButtonVisible(bar, i, inside[static_cast<size_t>(i)]);
  return inside;
}

void CentreVertically(framework::TControl* control, int parentHeight) {
  // Clamped at 0, so a control taller than its parent sits at the top: a 20-high box in a 24-high
  // panel gets top 2, a 30-high one gets 0.
  control->SetTop(std::max(0, (parentHeight - control->Height()) / 2));
}

}  // namespace

RECT ToolButtonRect(TToolBar* bar, int index) {
  // Stays zeroed when the bar has no window yet or the message fails.
  RECT rect{};
  if (bar->HandleAllocated())
    SendMessageW(bar->Handle(), TB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
  return rect;
}

namespace {
// TB_HIDEBUTTON and TB_ISBUTTONHIDDEN take a command id, not a position, so this maps a position
// to its id; -1 when TB_GETBUTTON fails.
int CommandOf(TToolBar* bar, int index) {
  TBBUTTON button{};
  if (!SendMessageW(bar->Handle(), TB_GETBUTTON, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&button)))
    return -1;
  return button.idCommand;
}
}  // namespace

void SetToolButtonVisible(TToolBar* bar, int index, bool visible) {
  const int command = CommandOf(bar, index);
  // The low word is TRUE to hide, hence the negation. An unreadable button is left alone.
  if (command >= 0) SendMessageW(bar->Handle(), TB_HIDEBUTTON, command, MAKELONG(!visible, 0));
}

bool ToolButtonVisible(TToolBar* bar, int index) {
  const int command = CommandOf(bar, index);
  // A button whose id can't be read counts as hidden.
  return command >= 0 && !SendMessageW(bar->Handle(), TB_ISBUTTONHIDDEN, command, 0);
}

void TfrmMain::LoadPictureLists() {
  FrameBars& b = *bars_;
  // list is a reference to a FrameBars field, so assigning strip.list below fills that field.
  struct Strip {
    const wchar_t* name;
    framework::TImageList*& list;
    int width;
  };
  const Strip strips[] = {{L"DESIGNER_IMAGELIST1", b.imageList1, kPictureSide},
                          {L"DESIGNER_IMAGELIST2", b.imageList2, kPictureSide},
                          {L"DESIGNER_IMAGELIST3", b.imageList3, kPictureSide},
                          {L"DESIGNER_IMAGELIST4", b.imageList4, kSwitchPictureWidth}};
  for (const Strip& strip : strips) {
    // The list is created before the bitmap is looked up, so each field is non-null even when its
    // resource is missing; the list then stays empty.
    strip.list = new framework::TImageList(this, strip.width, kPictureSide);
    const OwnedGdi<HBITMAP> picture(LoadBitmapFromResource(GetModuleHandleW(nullptr), strip.name));
    if (!picture) continue;
    framework::TBitmap bitmap;
    // AddMasked treats pixels of kPictureKey as transparent; a bitmap that fails to convert adds
    // nothing.
    if (bitmap.Assign(picture.get(), framework::TPixelFormat::pf24bit))
      strip.list->AddMasked(bitmap, kPictureKey);
  }
  // Greyed copy of the first list, used for disabled buttons on every tool bar.
  b.disabledImages = b.imageList1->CreateGreyCopy(this);
}

void TfrmMain::CreateFrameBars() {
  // Created first: LoadPictureLists, the lambdas and the action client below all reach the bars
  // through bars_.
  bars_ = std::make_unique<FrameBars>();
  FrameBars& b = *bars_;
  LoadPictureLists();
  // Makes an unaligned bar under parent with one button per name. Separators get no action; other
  // buttons take their picture and hint from the named action.
  auto toolBar = [this, &b](framework::TWinControl* parent, std::span<const std::string_view> names) {
    auto* bar = new TToolBar(this);
    bar->SetAlign(TAlign::None);
    bar->SetParent(parent);
    bar->SetImages(b.imageList1);
    if (b.disabledImages) bar->SetDisabledImages(b.disabledImages);
    for (std::string_view name : names) {
      framework::TToolButton button;
      if (name == S) {
        button.style = framework::TToolButtonStyle::Separator;
      } else {
        button.action = ActionByName(name);
        button.imageIndex = button.action->ImageIndex();
        button.hint = button.action->Hint();
      }
      bar->AddButton(button);
    }
    return bar;
  };
  auto panel = [this](framework::TWinControl* parent, TAlign align) {
    auto* p = new framework::TPanel(this);
    p->SetParent(parent);
    p->SetAlign(align);
    p->SetBevelOuter(framework::TBevelCut::None);
    return p;
  };

  // The status bar and the library panel first, so the bands above take the rest.
  b.sBar = new controls::TQelUnicodeStatusBar(this);
  b.sBar->SetParent(this);
  b.sBar->SetAlign(TAlign::Bottom);
  // Whatever reports progress (opening, saving, engraving, the library) shows its bar
  // while it runs, and the lamps come back once it is complete.
  b.sBar->SetAutoShowPrgBar(true);
  // Status bar links go through RunNamed, so a command name that isn't found does nothing.
  b.sBar->OnEmail = [this](framework::TControl*) { RunNamed("HelpMailTo"); };
  b.sBar->OnHomePage = [this](framework::TControl*) { RunNamed("HelpHomePage"); };
  b.sBar->OnBrandmint = [this](framework::TControl*) { RunNamed("HelpAbout"); };
  b.sBar->OnSaveFile = [this](framework::TControl*) { RunNamed("FileSave"); };
  b.sBar->OnPageSetup = [this](framework::TControl*) { RunNamed("FilePageSetup"); };
  // The document layout's printer pane opens the print window; the print layout's, shown
  // while the print window has the bar, prints from it.
  b.sBar->OnPrint = [this](framework::TControl*) { ShowPrintWindow(false); };
  b.sBar->OnPrintNow = [this](framework::TControl*) { StatusBarPrintNow(); };

  // Menu band. bkMBar on the left holds the menu line; menuPnl fills the rest with tlBar1,
  // dispBox, tlBar2, fontBox, ckAllFont, tlBar6 and sysBar, which LayoutBars places left to right.
  b.menuBar = new controls::TQelControlBar(this);
  b.menuBar->SetParent(this);
  b.menuBar->SetAlign(TAlign::Top);
  b.menuBar->SetHeight(28);
  b.bkMBar = panel(b.menuBar, TAlign::Left);
  b.mBar = new TMenuLine(this);
  b.mBar->SetParent(b.bkMBar);
  b.mBar->SetAlign(TAlign::Client);
  b.mBar->SetMenu(menu_, this);
  b.mBar->OnEnterMenuLoop = [this](TMenuLine*) { MBarEnterMenuLoop(); };
  b.menuPnl = panel(b.menuBar, TAlign::Client);
  b.tlBar1 = toolBar(b.menuPnl, kTlBar1);
  b.dispBox = new controls::TQelUnicodeComboBox(this);
  b.dispBox->SetParent(b.menuPnl);
  b.dispBox->OnChange = [this](framework::TControl*) { DispBoxChange(); };
  b.tlBar2 = toolBar(b.menuPnl, kTlBar2);
  b.fontBox = new controls::TQelUnicodeComboBox(this);
  b.fontBox->SetParent(b.menuPnl);
  b.fontBox->OnChange = [this](framework::TControl* box) { FontBoxChange(box); };
  b.ckAllFont = new controls::TQelUnicodeCheckBox(this);
  b.ckAllFont->SetParent(b.menuPnl);
  // The check box and the Settings menu's command are one setting; either refills the box.
  b.ckAllFont->OnClick = [this](framework::TControl*) {
    framework::TAction* only = ActionByName("OnlySpecialFont");
    // Executes only when the two disagree, so the client callback below, which returns when they
    // agree, can't loop back here.
    if (only->Checked() != bars_->ckAllFont->Checked()) only->Execute();
  };
  // Runs when the action changes from the menu; it copies the state into the check box and refills
  // the font box. bars_ is checked before use.
  ActionByName("OnlySpecialFont")->AddClient(this, [this] {
    const bool only = ActionByName("OnlySpecialFont")->Checked();
    if (!bars_ || bars_->ckAllFont->Checked() == only) return;
    bars_->ckAllFont->SetChecked(only);
    RefillFontBox();
  });
  b.tlBar6 = toolBar(b.menuPnl, kTlBar6);
  // 3, the one separator in kTlBar6.
  b.btn45 = IndexOf(kTlBar6, S);
  b.sysBar = new controls::TQelSystemBar(this);
  b.sysBar->SetParent(b.menuPnl);
  // Starts hidden; each change of its visibility re-fits tlBar6 through SysBarVisibleChanged.
  b.sysBar->SetVisible(false);
  b.sysBar->OnVisibleChanged = [this](framework::TControl*) { SysBarVisibleChanged(); };

  b.toolBar = new controls::TQelControlBar(this);
  b.toolBar->SetParent(this);
  b.toolBar->SetAlign(TAlign::Top);
  // Placed below the menu band so that, of the two top-aligned bands, this one stays second.
  b.toolBar->SetTop(b.menuBar->Height());
  b.toolBar->SetHeight(30);
  // tlBar3 is aligned left; tlPnl fills the rest with tlBar4, lineBox, tlBar5 and the
  // right-aligned pageBar.
  b.tlBar3 = toolBar(b.toolBar, kTlBar3);
  b.tlBar3->SetAlign(TAlign::Left);
  b.btn22 = static_cast<int>(kTlBar3.size()) - 1;
  b.tlPnl = panel(b.toolBar, TAlign::Client);
  b.tlPnl->OnResize = [this](framework::TControl*) { tlPnlResize(); };
  b.tlBar4 = toolBar(b.tlPnl, kTlBar4);
  b.lineBox = new controls::TQelLineSelectBox(this);
  b.lineBox->SetParent(b.tlPnl);
  b.lineBox->SetStyle(bsLineBox);
  b.lineBox->SetItemIndex(0);
  // Shares the font box's handler; the sender tells the two apart.
  b.lineBox->OnChange = [this](framework::TControl* box) { FontBoxChange(box); };
  b.tlBar5 = toolBar(b.tlPnl, kTlBar5);
  // 3 and 7, the first and second separators in kTlBar5.
  b.btn33 = IndexOf(kTlBar5, S, 0);
  b.btn41 = IndexOf(kTlBar5, S, 1);
  b.pageBar = new controls::TQelUnicodePageControl(this);
  b.pageBar->SetParent(b.tlPnl);
  b.pageBar->SetAlign(TAlign::Right);
  b.pageBar->OnBtnClick = [this](framework::TControl*, std::uint8_t item, bool) {
    static constexpr std::string_view kItemCommands[] = {"ImageLib", "SealLib", "HandDrag",
                                                         "PropertyWnd", "ViewFullScreen"};
    // Page bar buttons 0 to 4 map to these commands; any other index is ignored.
    if (item < std::size(kItemCommands)) RunNamed(kItemCommands[item]);
  };

  // The libraries' panel: its views and their commands come with the library part.
  b.panel = panel(this, TAlign::Right);
  b.panel->SetWidth(kLibraryPanelWidth);
  b.panel->SetVisible(false);
  b.dirview = new controls::TQelUnicodeDirview(this);
  b.dirview->SetParent(b.panel);
  b.dirview->SetAlign(TAlign::Top);
  b.fileview = new controls::TQelUnicodeFileview(this);
  b.fileview->SetParent(b.panel);
  b.fileview->SetAlign(TAlign::Client);
  WireLibraryPanel();

  // The control set's classes finish their set-up when loaded.
  for (framework::TComponent* control : std::initializer_list<framework::TComponent*>{
           b.sBar, b.menuBar, b.dispBox, b.fontBox, b.ckAllFont, b.sysBar, b.toolBar, b.lineBox,
           b.pageBar, b.dirview, b.fileview}) {
    // Each control gets a loading pass of its own, in this order.
    control->BeginLoading();
    control->EndLoading();
  }
  b.lineBox->SetItemIndex(0);
  // The popup menus must exist before the tray icon, which takes "Pop5" as its menu.
  CreatePopupMenus();
  DrawMenuItems();
  CreateTrayIcon();
}

void TfrmMain::CreateTrayIcon() {
  trayNotify_ = new TTrayNotify(this);
  trayNotify_->SetPopupMenu(PopupMenu("Pop5"));
  trayNotify_->OnDblClick = [this](TTrayNotify*) { TrayNotifyDblClick(); };
}

// Both need the tray icon, so they are valid only after CreateFrameBars.
bool TfrmMain::TrayAllowsPopup() const { return trayNotify_->AllowPopup(); }
bool TfrmMain::PointerOnTrayIcon() const { return trayNotify_->Hovering(); }

void TfrmMain::RunNamed(std::string_view name) {
  // A name with no command is ignored.
  if (const CommandSpec* command = FindCommand(name)) RunCommand(command->id);
}

// Does nothing before the bars exist. New captions change the widths of the menu items and the
// check box, so bars already laid out are laid out again with first false.
void TfrmMain::ApplyFrameTexts(const TextTables& texts) {
  if (!bars_) return;
  FrameBars& b = *bars_;
  b.ckAllFont->SetText(texts.At(TextTable::kMainForm, kMenuEntryCkAllFont));
  b.pageBar->SetCaption0(controls::CleanCaption(ActionByName("ImageLib")->Caption()));
  b.pageBar->SetCaption1(controls::CleanCaption(ActionByName("SealLib")->Caption()));
  // Tool buttons show the hint form of their action's caption, which the actions hold.
  for (TToolBar* bar : {b.tlBar1, b.tlBar2, b.tlBar3, b.tlBar4, b.tlBar5, b.tlBar6})
    for (int i = 0; i < bar->ButtonCount(); ++i)
      if (framework::TAction* action = bar->Button(i).action)
        bar->SetButtonHint(i, controls::CleanCaption(action->Caption()));
  // The hint goes through TrayHintText; the table entry has two parts around "|".
  trayNotify_->SetHint(TrayHintText(texts.At(TextTable::kEngraverStatus, kTrayHintEntry)));
  trayNotify_->SetInfoTitle(texts.At(TextTable::kEngraverStatus, kTrayTitleEntry));
  b.mBar->Invalidate();
  if (barsLaidOut_) LayoutBars(false);
}

// Handle() makes sure the form has a window first, since every toolbar measurement is a window
// message and ToolButtonRect returns zeros without one. first true also fills the boxes, sets
// fonts and colours, and links the views to the status bar.
void TfrmMain::LayoutBars(bool first) {
  FrameBars& b = *bars_;
  Handle();
  // Measured at the buttons' natural width, so a later layout may narrow them again.
  SetButtonSize(b.tlBar3, kNaturalButtonWidth, kNaturalButtonHeight);
  // 2 pixels wider than the last button's right edge.
  b.tlBar3->SetWidth(ButtonsRight(b.tlBar3) + 2);
  // 1. The menu line reaches the right edge of the tool bar's last button.
  b.mBar->SetItemSpacing(0);
  std::vector<int> widths;
  for (int i = 0; i < b.mBar->ItemCount(); ++i) widths.push_back(b.mBar->ItemWidth(i));
  // The x at which the menu line must end: tlBar3's left plus the right edge of its last button.
  const int edge = b.tlBar3->Left() + static_cast<int>(ToolButtonRect(b.tlBar3, b.btn22).right);
  const MenuSpread spread = SpreadMenu(widths, edge);
  b.mBar->SetItemSpacing(spread.spacing);
  // The same width goes to the menu line's panel and to tlBar3, so the panels to their right start
  // at the same x in both bands.
  b.bkMBar->SetWidth(spread.barWidth);
  b.tlBar3->SetWidth(spread.barWidth);
  // 2. Once: the boxes' entries and colours, the views' progress, the version texts
  // and the program's own fonts.
  if (first) {
    b.pageBar->SetWidth(b.panel->Width() + b.pageBar->BandWidth() - 2);
    b.dispBox->ClearItems();
    for (const std::wstring& entry : ZoomEntries()) b.dispBox->AddItem(entry);
    b.dispBox->SetItemIndex(kNormalZoomEntry);
    for (framework::TControl* box :
         std::initializer_list<framework::TControl*>{b.dispBox, b.fontBox, b.lineBox}) {
      framework::TFont font = box->Font();
      font.SetColor(kBoxTextColor);
      box->SetFont(font);
    }
    b.dirview->LinkedStatusBar = b.sBar;
    b.fileview->LinkedStatusBar = b.sBar;
    // Index 0 asks for the brand text, index 1 for the developer text; each is set only when the
    // call returns a positive length.
    wchar_t text[1024] = {};
    if (GetBrandmintW(nullptr, text, 0) > 0)
      b.sBar->SetInfoText(controls::TStatusText::Brandmint, text);
    if (GetBrandmintW(nullptr, text, 1) > 0)
      b.sBar->SetInfoText(controls::TStatusText::DeveloperInfo, text);
    LoadPrivateFonts(true);
  }
  // 3. Heights and places.
  const int lineHeight = std::max(b.dispBox->Height(), b.mBar->ItemHeight()) + 2;
  const int menuFrame = b.menuBar->Height() - b.menuBar->ClientHeight();
  b.menuBar->SetHeight(lineHeight + menuFrame);
  const int menuHeight = b.menuPnl->ClientHeight();
  SetButtonSize(b.tlBar1, kNaturalButtonWidth, menuHeight);
  SetButtonSize(b.tlBar2, kNaturalButtonWidth, menuHeight);
  SetButtonSize(b.tlBar6, kNaturalButtonWidth, menuHeight);
  // Box widths follow the screen's dpi: at 96 dpi the zoom box is 72 and the font box 141 pixels
  // wide.
  const int dpi = framework::Screen().PixelsPerInch();
  b.tlBar1->SetBounds(0, 0, ButtonsRight(b.tlBar1), menuHeight);
  // Each control starts just right of the one before it, with gaps of 1, 4, 1, 2 and 0 pixels.
  b.dispBox->SetBounds(b.tlBar1->Left() + b.tlBar1->Width() + 1, 0, dpi * 3 / 4,
                       b.dispBox->Height());
  CentreVertically(b.dispBox, menuHeight);
  b.tlBar2->SetBounds(b.dispBox->Left() + b.dispBox->Width() + 4, 0, ButtonsRight(b.tlBar2),
                      menuHeight);
  b.fontBox->SetBounds(b.tlBar2->Left() + b.tlBar2->Width() + 1, 0, dpi * 3 / 2 - 3,
                       b.fontBox->Height());
  CentreVertically(b.fontBox, menuHeight);
  b.ckAllFont->ShowAt(b.fontBox->Left() + b.fontBox->Width() + 2, 0);
  CentreVertically(b.ckAllFont, menuHeight);
  b.tlBar6->SetBounds(b.ckAllFont->Left() + b.ckAllFont->Width(), 0, ButtonsRight(b.tlBar6),
                      menuHeight);
  b.sysBar->SetBounds(b.menuPnl->ClientWidth() - b.sysBar->Width(), 0, 0, menuHeight);
  // The tool band: buttons as high as the page bar, widened to the menu line's width.
  const int buttonHeight = b.pageBar->Height() > 0 ? b.pageBar->Height() : kNaturalButtonHeight;
  const int spare = b.tlBar3->ClientWidth() - static_cast<int>(ToolButtonRect(b.tlBar3, b.btn22).right);
  const int grow = std::max(0, spare / 20);
  // Spare room after tlBar3's last button is shared out, one twentieth per button: with 80 spare
  // pixels each button grows by 4. ButtonWidth reads the natural width set at the start of this
  // method, so repeated layouts don't add up the growth.
  const int buttonWidth = ButtonWidth(b.tlBar3) + grow;
  SetButtonSize(b.tlBar3, buttonWidth, buttonHeight);
  SetButtonSize(b.tlBar4, kNaturalButtonWidth, buttonHeight);
  // tlBar5 matches tlBar3's widened buttons; tlBar4 keeps the natural width.
  SetButtonSize(b.tlBar5, buttonWidth, buttonHeight);
  const int toolFrame = b.toolBar->Height() - b.toolBar->ClientHeight();
  b.toolBar->SetHeight(buttonHeight + toolFrame);
  b.tlBar3->SetHeight(buttonHeight);
  b.tlBar4->SetBounds(0, 0, ButtonsRight(b.tlBar4), buttonHeight);
  // The two bands' panels start at the same x, so the boxes stand one above the other.
  b.lineBox->SetBounds(b.dispBox->Left(), 0, b.dispBox->Width(), b.lineBox->Height());
  CentreVertically(b.lineBox, b.tlPnl->ClientHeight());
  // Set before the two calls below, which return early while it is false.
  barsLaidOut_ = true;
  tlPnlResize();
  SysBarVisibleChanged();
}

// A button shows only when it fits wholly; the separators follow the buttons after them.
void TfrmMain::tlPnlResize() {
  if (!bars_ || !barsLaidOut_) return;
  FrameBars& b = *bars_;
  // tlBar5 fills the space from 4 pixels past the line box to 4 pixels short of the page bar, or
  // of the panel's edge when the page bar is hidden.
  const int left = b.lineBox->Left() + b.lineBox->Width() + 4;
  const int right = b.pageBar->Visible() ? b.pageBar->Left() - 4 : b.tlPnl->ClientWidth() - 4;
  b.tlBar5->SetBounds(left, 0, std::max(0, right - left), b.tlPnl->ClientHeight());
  const std::vector<bool> inside = ShowButtonsThatFit(b.tlBar5);
  // Indices after the separators: with the lists above, group is 8 ("EditGroup") and wpsWord is 4
  // ("SendWPSWord").
  const int group = b.btn41 + 1, wpsWord = b.btn33 + 1;
  SetToolButtonVisible(b.tlBar5, b.btn41, inside[static_cast<size_t>(group)]);
  // When the group buttons don't fit, the first separator takes the visibility of "SendWPSWord";
  // otherwise it keeps the visibility ShowButtonsThatFit gave it.
  if (!inside[static_cast<size_t>(group)])
    SetToolButtonVisible(b.tlBar5, b.btn33, inside[static_cast<size_t>(wpsWord)]);
}

void TfrmMain::SysBarVisibleChanged() {
  if (!bars_ || !barsLaidOut_) return;
  FrameBars& b = *bars_;
  // tlBar6 gets the menu panel's width right of the check box, less the system bar and a 3-pixel
  // gap when that is shown, less 1 more, never below 0.
  int width = b.menuPnl->ClientWidth() - (b.ckAllFont->Left() + b.ckAllFont->Width());
  if (b.sysBar->Visible()) width -= b.sysBar->Width() + 3;
  b.tlBar6->SetWidth(std::max(0, width - 1));
  b.sysBar->SetLeft(b.menuPnl->ClientWidth() - b.sysBar->Width());
  const std::vector<bool> inside = ShowButtonsThatFit(b.tlBar6);
  // Separator 3 shows only when "AtnPause" at 4 fits.
  SetToolButtonVisible(b.tlBar6, b.btn45, inside[static_cast<size_t>(b.btn45 + 1)]);
}

void TfrmMain::MBarEnterMenuLoop() {
  DrawMenuItems();
  // WM_EDITSHORTCUTS goes to the form only when Undo has no shortcut.
  if (ActionByName("EditUndo")->ShortCut() == framework::scNone)
    SendMessageW(Handle(), WM_EDITSHORTCUTS, 1, 0);
  const ActiveDocumentView document = ActiveDocumentParts();
  // With a document window open and its box not focused, focus moves to the menu line's panel.
  if (document.window && document.box && !document.box->Focused()) bars_->bkMBar->SetFocus();
}

void TfrmMain::FormShow() {
  // Runs only while steps_ reports starting. CB_LIMITTEXT with 0 lifts each box's edit limit to
  // the largest the platform allows.
  if (steps_.Starting() && bars_) {
    FrameBars& b = *bars_;
    for (framework::TWinControl* box :
         std::initializer_list<framework::TWinControl*>{b.fontBox, b.dispBox, b.lineBox})
      SendMessageW(box->Handle(), CB_LIMITTEXT, 0, 0);
    tlPnlResize();
    b.sysBar->SetVisible(false);
  }
  // Called on every show, whether or not the bars were adjusted.
  steps_.FormShown();
}

}  // namespace tessaroxa::designer
