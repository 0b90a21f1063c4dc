/*
 * Builds the floating drawing palette. It holds an eye picture that runs the home-page action,
 * four wrapping tool bars of 4, 6, 6 and 8 buttons, a colour bar with a colour box, and a
 * one-button switch bar. StackInPanel stacks the bars top to bottom in one panel, and FormShow
 * shrinks the panel and the form to fit them. The switch button's state decides, through
 * Btn24Click, whether the 24 buttons carry the first or the second 24 of the supplied tool actions
 * and which image lists they show. Shortcuts the palette does not handle go to the main window's
 * callback.
 */
#include "designer/draw_form_win.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/foundations_win.h"
#include "controls/paintvane_bitmap_win.h"
#include "framework/application_win.h"

namespace tessaroxa::designer {

namespace {

using framework::TControl;

constexpr int kToolButtonWidth = 26;
constexpr int kToolButtonHeight = 24;
constexpr int kSwitchButtonWidth = 52;
constexpr int kToolBarBorderWidth = 0;
constexpr int kPanelLeft = 4;
// Buttons per bar, 24 in all, matching kToolCount. Tags run through the bars in this order, so the
// second bar holds tags 4 to 9.
constexpr int kButtonsPerBar[] = {4, 6, 6, 8};
constexpr framework::TColor kFirstDrawingColor = 240;
// When a picture is missing, the parts it would size keep a usable size.
constexpr SIZE kEyeFallback{60, 24};
constexpr SIZE kColorBarFallback{24, 16};

// Returns the fallback when the handle is null or GetObjectW cannot describe it.
SIZE BitmapSize(HBITMAP bitmap, SIZE fallback) {
  BITMAP info{};
  if (bitmap == nullptr || !GetObjectW(bitmap, sizeof info, &info)) return fallback;
  return SIZE{info.bmWidth, info.bmHeight};
}

// Sets the client area's size from the difference the frame adds now.
void SetClientSize(framework::TControl& control, int width, int height) {
  // The frame's extra size is the outer size minus the client size, and adding it back keeps the
  // requested client size. With width 80 and a client width of 74, asking for 60 gives an outer
  // width of 66.
  const RECT client = control.ClientRect();
  control.SetBounds(control.Left(), control.Top(), width + control.Width() - client.right,
                    height + control.Height() - client.bottom);
}

}  // namespace

// ---- The wrapping tool bar ----

TPaletteToolBar::TPaletteToolBar(framework::TComponent* owner, int buttonWidth, int buttonHeight)
    : TQelUnicodeToolBar(owner), buttonWidth_(buttonWidth), buttonHeight_(buttonHeight) {}

// Wrapping lets the buttons fill rows as wide as the bar, which gives the two-column bars.
void TPaletteToolBar::CreateParams(framework::TCreateParams& params) {
  TQelUnicodeToolBar::CreateParams(params);
  params.style |= TBSTYLE_WRAPABLE;
}

// The button size is sent before the base restore and again after it, so the bar ends at the set
// button size whatever the base call does.
void TPaletteToolBar::RestoreWindowState() {
  SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
  TQelUnicodeToolBar::RestoreWindowState();
  SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
}

// ---- The palette ----

TfrmDraw::TfrmDraw(framework::TComponent* owner, PaletteSetup setup)
    : TCustomForm(owner), setup_(std::move(setup)) {
  SetFormStyle(framework::TFormStyle::StayOnTop);
  SetBorderStyle(framework::TFormBorderStyle::ToolWindow);
  // It opens at the end of the start-up too, when the user may already be typing into
  // the main window.
  SetActivatesWhenShown(false);
  SetBounds(0, 0, 80, 400);
  // Order matters: the tool-bar panel is placed below the eye's height, and the colour bar and
  // switch stack below the tool bars through stackTop_.
  CreateEye();
  CreateToolBars();
  CreateColorBar();
  CreateTemplateSwitch();
  // When no grey copy can be made, UpdateImages falls back to the colour tool pictures.
  if (setup_.tools) greyTools_ = setup_.tools->CreateGreyCopy(this);
  if (setup_.templateSwitch) {
    greySwitch_ = setup_.templateSwitch->CreateGreyCopy(this);
    toolBar6_->SetImages(greySwitch_ ? greySwitch_ : setup_.templateSwitch);
  }
  // Runs Btn24Click, which assigns the first 24 tool actions and the image lists before the
  // palette is first shown.
  SetTemplatesShown(false);
  OnShow = [this](TControl*) { FormShow(); };
  // Closing frees the form instead of hiding it.
  OnClose = [](framework::TCustomForm*, framework::TCloseAction& action) {
    action = framework::TCloseAction::Free;
  };
}

void TfrmDraw::CreateParams(framework::TCreateParams& params) {
  TCustomForm::CreateParams(params);
  params.style &= ~static_cast<DWORD>(WS_SYSMENU);  // no border icons
}

void TfrmDraw::CreateEye() {
  eyeNormal_.reset(controls::LoadPaintvaneBitmap(L"APPLICATION_EYE1"));
  eyeHot_.reset(controls::LoadPaintvaneBitmap(L"APPLICATION_EYE2"));
  appEye_ = new controls::TQelView(this);
  appEye_->SetParent(this);
  appEye_->SetDelBMPIfFree(false);
  const SIZE size = BitmapSize(eyeNormal_.get(), kEyeFallback);
  appEye_->SetBounds(0, 0, size.cx, size.cy);
  appEye_->SetAutoSize(true);
  appEye_->SetBitmap(eyeNormal_.get());
  appEye_->SetCursor(controls::curHand);
  appEye_->OnMouseEnter = [this](TControl*) {
    // Without a hot picture, the eye keeps its normal one.
    if (eyeHot_) appEye_->SetBitmap(eyeHot_.get());
  };
  appEye_->OnMouseLeave = [this](TControl*) { appEye_->SetBitmap(eyeNormal_.get()); };
  appEye_->OnClick = [this](TControl*) {
    if (setup_.homePage) setup_.homePage->Execute();
  };
  // The eye's enabled state follows the home-page action's.
  if (setup_.homePage)
    setup_.homePage->AddClient(appEye_,
                               [this] { appEye_->SetEnabled(setup_.homePage->Enabled()); });
}

void TfrmDraw::CreateToolBars() {
  panel1_ = new framework::TPanel(this);
  panel1_->SetParent(this);
  panel1_->SetBevelOuter(framework::TBevelCut::None);
  // With a zero border width the panel is 52 pixels, two buttons wide. The height of 300 is only a
  // start; FormShow replaces it.
  const int panelWidth = 4 * kToolBarBorderWidth + 2 * kToolButtonWidth;
  panel1_->SetBounds(kPanelLeft, appEye_->Height() + 2, panelWidth, 300);
  int tag = 0;
  for (int count : kButtonsPerBar) {
    auto* bar = new TPaletteToolBar(this, kToolButtonWidth, kToolButtonHeight);
    bar->SetParent(panel1_);
    // The bars are 2, 3, 3 and 4 rows tall, that is 48, 72, 72 and 96 pixels.
    StackInPanel(*bar, (count + 1) / 2 * kToolButtonHeight);
    for (int i = 0; i < count; ++i, ++tag) {
      framework::TToolButton button;
      // Tag and image index both keep counting across the bars, from 0 to 23.
      button.tag = tag;
      button.imageIndex = tag;
      bar->AddButton(button);
    }
    toolBars_.push_back(bar);
  }
}

void TfrmDraw::CreateColorBar() {
  HBITMAP colors = controls::LoadPaintvaneBitmap(L"COLOR_BAR");
  const SIZE size = BitmapSize(colors, kColorBarFallback);
  // The bar is the colour picture's height plus 6, which leaves room around the views placed 3
  // pixels down.
  toolBar5_ = new TPaletteToolBar(this, kToolButtonWidth, size.cy + 6);
  toolBar5_->SetParent(panel1_);
  StackInPanel(*toolBar5_, toolBar5_->ButtonHeight());
  panel2_ = new framework::TPanel(this);
  panel2_->SetParent(toolBar5_);
  panel2_->SetBevelOuter(framework::TBevelCut::None);
  panel2_->SetAlign(framework::TAlign::Client);
  clBar_ = new controls::TQelView(this);
  clBar_->SetParent(panel2_);
  clBar_->SetBounds(0, 3, size.cx, size.cy);
  clBar_->SetAutoSize(true);
  clBar_->SetBitmap(colors);
  clBar_->SetCursor(controls::curHand);
  clBox_ = new controls::TQelView(this);
  clBox_->SetParent(panel2_);
  clBox_->SetColorBox(true);
  clBox_->SetColor(kFirstDrawingColor);
  // The box fills what the colour picture leaves. With a 24-wide picture on a 52-wide panel it
  // starts at 28 and spans 24; std::max keeps it at least 1 pixel wide.
  const int boxLeft = size.cx + 4;
  clBox_->SetBounds(boxLeft, 3, std::max(1, panel1_->ClientWidth() - boxLeft), size.cy);
  clBox_->SetCursor(controls::curHand);
  // Both views run the same setColor callback, and only when one was supplied.
  for (controls::TQelView* view : {clBar_, clBox_}) {
    view->OnClick = [this](TControl*) {
      if (setup_.setColor) setup_.setColor();
    };
  }
}

void TfrmDraw::CreateTemplateSwitch() {
  toolBar6_ = new TPaletteToolBar(this, kSwitchButtonWidth, kToolButtonHeight);
  toolBar6_->SetParent(panel1_);
  StackInPanel(*toolBar6_, kToolButtonHeight);
  framework::TToolButton btn24;
  btn24.style = framework::TToolButtonStyle::Check;
  // Tag 24 follows the 24 tool tags 0 to 23.
  btn24.tag = kToolCount;
  btn24.imageIndex = 0;
  btn24.onClick = [this](int) { Btn24Click(); };
  toolBar6_->AddButton(btn24);
}

void TfrmDraw::FormShow() {
  // The panel first shrinks to end at the switch bar's bottom. The form's client area then fits
  // the panel with equal margins left and right, and the eye is centred.
  SetClientSize(*panel1_, panel1_->ClientWidth(), toolBar6_->Top() + toolBar6_->Height());
  SetClientSize(*this, panel1_->ClientWidth() + 2 * panel1_->Left(),
                panel1_->Top() + panel1_->Height());
  appEye_->SetLeft((ClientWidth() - appEye_->Width()) / 2);
  // Paints the caption as active at once. WndProc still replaces the flag with the application's
  // active state.
  SendMessageW(Handle(), WM_NCACTIVATE, 1, 0);
}

// Bars are placed by hand instead of aligned, each at the running stackTop_, which every call
// advances by the bar's height.
void TfrmDraw::StackInPanel(framework::TControl& bar, int height) {
  bar.SetAlign(framework::TAlign::None);
  bar.SetBounds(0, stackTop_, panel1_->ClientWidth(), height);
  stackTop_ += height;
}

// first accumulates the end of each bar's tag range, so tag 5 passes bar 0 (which ends at 4) and
// lands in bar 1. A negative or out-of-range tag gives nullptr.
TPaletteToolBar* TfrmDraw::ToolBarOf(int tag) const {
  for (size_t bar = 0, first = 0; bar < toolBars_.size(); ++bar) {
    first += static_cast<size_t>(kButtonsPerBar[bar]);
    if (tag >= 0 && static_cast<size_t>(tag) < first) return toolBars_[bar];
  }
  return nullptr;
}

// The index within the tag's bar: tag 5 gives 1, and a tag outside 0 to 23 gives -1.
int TfrmDraw::ButtonIndexOf(int tag) const {
  int first = 0;
  for (int count : kButtonsPerBar) {
    if (tag >= first && tag < first + count) return tag - first;
    first += count;
  }
  return -1;
}

// The switch button's pressed state, false while the switch bar does not exist.
bool TfrmDraw::TemplatesShown() const { return toolBar6_ && toolBar6_->Button(0).down; }

// Reapplies the images and button actions even when the state does not change.
void TfrmDraw::SetTemplatesShown(bool shown) {
  if (toolBar6_) toolBar6_->SetButtonDown(0, shown);
  Btn24Click();
}

// With templates shown, the buttons show the template pictures and no hot images. Otherwise they
// show the grey copy when there is one and the colour pictures on hover.
void TfrmDraw::UpdateImages() {
  const bool templates = TemplatesShown();
  framework::TImageList* images =
      templates ? setup_.templates : (greyTools_ ? greyTools_ : setup_.tools);
  framework::TImageList* hot = templates ? nullptr : setup_.tools;
  for (TPaletteToolBar* bar : toolBars_) {
    bar->SetImages(images);
    bar->SetHotImages(hot);
  }
}

// With templates shown, the buttons take actions 24 to 47. When fewer actions are supplied, the
// remaining buttons get none.
void TfrmDraw::Btn24Click() {
  UpdateImages();
  const size_t offset = TemplatesShown() ? kToolCount : 0;
  for (int tag = 0; tag < kToolCount; ++tag) {
    const size_t position = static_cast<size_t>(tag) + offset;
    framework::TAction* action =
        position < setup_.toolActions.size() ? setup_.toolActions[position] : nullptr;
    ToolBarOf(tag)->SetButtonAction(ButtonIndexOf(tag), action);
  }
}

// Lets the main window's shortcuts work while the palette has the focus.
bool TfrmDraw::IsShortCut(WORD key, framework::TShiftState shift) {
  if (TCustomForm::IsShortCut(key, shift)) return true;
  return setup_.mainShortCut && setup_.mainShortCut(key, shift);
}

void TfrmDraw::WndProc(framework::TMessage& message) {
  // The caption looks active exactly while the program is.
  if (message.msg == WM_NCACTIVATE) message.wParam = framework::Application().Active() ? 1 : 0;
  TCustomForm::WndProc(message);
}

}  // namespace tessaroxa::designer
