/*
 * Draws and drives a status bar with three layouts, keyboard-state lamps, a progress bar and
 * clickable icons. The Layout routines measure texts with the bar's font and store pane
 * rectangles. Paint hands all of them, with the current values, to one paint routine. Setters for
 * single values redraw or invalidate only their pane. Progress arrives as a private window message
 * that progress_ turns into a redraw request. A mouse click is resolved against lamps, the corner
 * square and the icons, in that order.
 */
#include "controls/status_bar_win.h"

#include <algorithm>
#include <optional>

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "controls/paintvane_bitmap_win.h"
#include "controls/status_texts.h"
#include "controls/text_routines.h"
#include "ctlpaint/status_layout.h"
#include "framework/printer_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

namespace {

using framework::TMessage;

constexpr int kLanguageNameLength = 256;

// An empty name is returned when the system gives none.
std::wstring NativeLanguageOfSystem() {
  wchar_t name[kLanguageNameLength] = {};
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SNATIVELANGNAME, name, kLanguageNameLength) ==
      0) {
    return {};
  }
  return name;
}

// The low bit of GetKeyState is the toggle state of a lock key.
bool ToggledOn(int vk) { return (GetKeyState(vk) & 1) != 0; }

bool InRect(const RECT& r, int x, int y) {
  POINT p{x, y};
  return PtInRect(&r, p) != FALSE;
}

}  // namespace

TQelUnicodeStatusBar::TQelUnicodeStatusBar(framework::TComponent* owner)
    : TCustomWinControl(owner) {
  SetControlStyle(ControlStyle() | framework::csCaptureMouse | framework::csClickEvents |
                  framework::csOpaque);
  SetDoubleBuffered(true);
  SetColor(framework::clBtnFace);
  SetAlign(framework::TAlign::Bottom);
}

// The order matters: the layouts measure with Font() and Height(), and LayoutDocument measures the
// printer text, so all three are set before any layout runs.
void TQelUnicodeStatusBar::Loaded() {
  TCustomWinControl::Loaded();
  SetFont(framework::Screen().IconFont());
  prgBarWidth_ = 2 * sealmodel::GScreenDpi;
  languageName_ = NativeLanguageOfSystem();
  texts_[static_cast<int>(TStatusText::PrinterInfo)] = GetPrinterText();
  SetHeight(GetSystemMetrics(SM_CYHSCROLL) + 5);
  LayoutLamps();
  LayoutDocument();
  // The icon bitmap is loaded once and kept across later loads.
  if (!icons_) icons_.reset(LoadPaintvaneBitmap(L"STATUSBAR_ICONS"));
}

// Without a printer the text is "None!". Otherwise it is the printer name, a space, the horizontal
// resolution and "dpi", as in "Name 600dpi".
std::wstring TQelUnicodeStatusBar::GetPrinterText() {
  if (!sealmodel::PrinterInstalled()) return L"None!";
  framework::TPrinter& printer = framework::Printer();
  return printer.PrinterName() + L" " + std::to_wstring(printer.Resolution().cx) + L"dpi";
}

// ---- Layout ----

// The layout routines measure with the bar's font on a DC of the screen.
template <typename Layout>
void TQelUnicodeStatusBar::Measure(Layout layout) {
  // When no memory DC can be made, the layout is skipped and the rectangles keep their previous
  // values.
  MemoryDC measuring;
  if (measuring) layout(measuring.get(), Font().Handle());
}

void TQelUnicodeStatusBar::LayoutLamps() {
  Measure([&](HDC dc, HFONT font) {
    StatusBarSetKeyboardStateLamp(dc, font, &scrollLamp_, &numLamp_, &capsLamp_, Width(), Height());
  });
  // The progress rectangles depend on the same width and height, so they are laid out again with
  // the lamps.
  LayoutProgress();
}

void TQelUnicodeStatusBar::LayoutProgress() {
  // The cached fill end belongs to the old progress rectangle, so it is dropped to make the next
  // progress draw happen.
  drawnFillEnd_.reset();
  Measure([&](HDC dc, HFONT font) {
    StatusBarSetPrgBarInfo(dc, font, &progressText_, &progressBar_, prgBarWidth_, Width(), Height(),
                           InfoText(TStatusText::PrgBarInfo).c_str());
  });
}

void TQelUnicodeStatusBar::LayoutDocument() {
  Measure([&](HDC dc, HFONT font) {
    // Besides the six document panes, this routine receives the print layout's printer pane
    // printPanes_[2] and is given printPanes_[1].
    StatusBarSetDocumentBarRect(dc, font, &documentPanes_[0], &documentPanes_[1], &documentPanes_[2],
                                &documentPanes_[3], &documentPanes_[4], &documentPanes_[5],
                                &printPanes_[2], printPanes_[1], Width(), Height(),
                                InfoText(TStatusText::PrinterInfo).c_str());
  });
}

void TQelUnicodeStatusBar::LayoutNormal() {
  Measure([&](HDC dc, HFONT font) {
    StatusBarSetNormalInfo(dc, font, &normalPanes_[0], &normalPanes_[1], &normalPanes_[2],
                           &normalPanes_[3], InfoText(TStatusText::DeveloperInfo).c_str(),
                           InfoText(TStatusText::Brandmint).c_str(),
                           InfoText(TStatusText::EmailAddr).c_str(),
                           InfoText(TStatusText::HomePage).c_str(), Height());
  });
}

void TQelUnicodeStatusBar::LayoutPrint() {
  Measure([&](HDC dc, HFONT font) {
    StatusBarSetPrintInfo(dc, font, &printPanes_[0], &printPanes_[1], &printPanes_[2],
                          InfoText(TStatusText::PrintInfoA).c_str(),
                          InfoText(TStatusText::PrintInfoB).c_str(),
                          InfoText(TStatusText::PrinterInfo).c_str(), Height());
  });
}

void TQelUnicodeStatusBar::Resize() {
  TCustomWinControl::Resize();
  // Only the lamps and the progress area are laid out again on resize.
  LayoutLamps();
}

// ---- Values ----

void TQelUnicodeStatusBar::SetXPosition(int value) {
  xPosition_ = value;
  // Position panes are painted straight to the window at once rather than invalidated.
  DrawPositionNow(value, documentPanes_[0]);
}

void TQelUnicodeStatusBar::SetYPosition(int value) {
  yPosition_ = value;
  DrawPositionNow(value, documentPanes_[1]);
}

// Only the document layout shows the position panes; in the others their rectangles
// lie under other panes, which must not be drawn over.
void TQelUnicodeStatusBar::DrawPositionNow(int value, const RECT& pane) {
  // The routine does nothing before the window exists, because Handle() is needed for drawing.
  if (!HandleAllocated() || barType_ != btDocument) return;
  const std::wstring text = PositionText(value);
  StatusBarDrawPositionStr(Handle(), Font().Handle(), text.c_str(), pane.left, pane.top,
                           pane.right, pane.bottom, framework::ColorToRGB(Color()));
}

void TQelUnicodeStatusBar::InvalidatePane(const RECT& pane) {
  // FALSE keeps the background from being erased; the paint of the bar covers the whole pane.
  if (HandleAllocated()) InvalidateRect(Handle(), &pane, FALSE);
}

void TQelUnicodeStatusBar::SetSelectionSize(int width, int height) {
  // Equal values return early, so repeated calls cause no repaint.
  if (width == horzSize_ && height == vertSize_) return;
  horzSize_ = width;
  vertSize_ = height;
  InvalidatePane(documentPanes_[2]);
}

void TQelUnicodeStatusBar::SetPaperSize(int width, int height) {
  if (width == paperHSize_ && height == paperVSize_) return;
  paperHSize_ = width;
  paperVSize_ = height;
  InvalidatePane(documentPanes_[4]);
}

void TQelUnicodeStatusBar::SetFileModified(bool value) {
  if (value == fileModified_) return;
  fileModified_ = value;
  InvalidatePane(documentPanes_[3]);
}

void TQelUnicodeStatusBar::SetBarType(TBarType value) {
  if (value == barType_) return;
  barType_ = value;
  Invalidate();
}

void TQelUnicodeStatusBar::SetPrgBarWidth(int value) {
  if (value == prgBarWidth_) return;
  prgBarWidth_ = value;
  LayoutProgress();
}

void TQelUnicodeStatusBar::SetInfoText(TStatusText which, const std::wstring& value) {
  std::wstring& text = texts_[static_cast<int>(which)];
  // A text that SameText finds equal changes nothing, including the layout.
  if (SameText(text, value)) return;
  text = value;
  switch (which) {
    // The printer text is shown in both the document and print layouts, so the whole bar is
    // invalidated whatever the bar type.
    case TStatusText::PrinterInfo:
      LayoutDocument();
      Invalidate();
      break;
    case TStatusText::DeveloperInfo:
    case TStatusText::Brandmint:
    case TStatusText::EmailAddr:
    case TStatusText::HomePage:
      LayoutNormal();
      if (barType_ == btNormal) Invalidate();
      break;
    case TStatusText::PrintInfoA:
    case TStatusText::PrintInfoB:
      LayoutPrint();
      if (barType_ == btPrint) Invalidate();
      break;
    // The progress text is laid out again but not invalidated; it shows at the next progress draw
    // or paint.
    case TStatusText::PrgBarInfo:
      LayoutProgress();
      break;
  }
}

// ---- Progress ----

void TQelUnicodeStatusBar::Carry(TProgressRedraw redraw) {
  switch (redraw) {
    case TProgressRedraw::None:
      break;
    case TProgressRedraw::Progress:
      DrawProgressNow();
      break;
    case TProgressRedraw::WholeBar:
      Invalidate();
      break;
  }
}

void TQelUnicodeStatusBar::DrawProgressNow() {
  // Progress is drawn through a window DC outside painting, so a hidden or windowless bar is
  // skipped.
  if (!HandleAllocated() || !Showing()) return;
  // A long step advances by many small steps; the blocks change far more rarely, and a
  // step that leaves them where they are has nothing new to draw.
  const std::optional<int> fillEnd = ctlpaint::ProgressFillEnd(
      progress_.Position(), prgBarWidth_, progress_.Max(),
      {progressBar_.left, progressBar_.top, progressBar_.right, progressBar_.bottom});
  // A missing fill end never matches, so in that case the bar is always drawn.
  if (fillEnd && fillEnd == drawnFillEnd_) return;
  drawnFillEnd_ = fillEnd;
  const WindowDC dc(Handle());
  if (!dc) return;
  {
    DcSelection font(dc.get(), Font().Handle());
    StatusBarDrawProgressBar(dc.get(), InfoText(TStatusText::PrgBarInfo).c_str(),
                             progressText_.left, progressText_.top, progressText_.right,
                             progressText_.bottom, progressBar_.left, progressBar_.top,
                             progressBar_.right, progressBar_.bottom, progress_.Position(),
                             prgBarWidth_, progress_.Max(), true);
  }
}

// ---- Lamps ----

bool TQelUnicodeStatusBar::LampOn(int vk) const {
  switch (vk) {
    case VK_CAPITAL:
      return capsOn_;
    case VK_NUMLOCK:
      return numOn_;
    case VK_SCROLL:
      return scrollOn_;
    default:
      return false;
  }
}

// Only lamps whose toggle state changed are invalidated, and the stored flags are updated through
// the references in this table.
void TQelUnicodeStatusBar::UpdateKeyboardLamps() {
  const struct {
    bool& state;
    int vk;
    const RECT& lamp;
  } lamps[] = {{capsOn_, VK_CAPITAL, capsLamp_},
               {numOn_, VK_NUMLOCK, numLamp_},
               {scrollOn_, VK_SCROLL, scrollLamp_}};
  for (const auto& lamp : lamps) {
    const bool on = ToggledOn(lamp.vk);
    if (on == lamp.state) continue;
    lamp.state = on;
    InvalidatePane(lamp.lamp);
  }
}

RECT TQelUnicodeStatusBar::LampRect(int vk) const {
  switch (vk) {
    case VK_CAPITAL:
      return capsLamp_;
    case VK_NUMLOCK:
      return numLamp_;
    case VK_SCROLL:
      return scrollLamp_;
    default:
      return RECT{};
  }
}

// Lamps are tested caps, num, scroll. 0 means the point is on none of them.
int TQelUnicodeStatusBar::LampAt(int x, int y) const {
  if (InRect(capsLamp_, x, y)) return VK_CAPITAL;
  if (InRect(numLamp_, x, y)) return VK_NUMLOCK;
  if (InRect(scrollLamp_, x, y)) return VK_SCROLL;
  return 0;
}

// ---- Painting ----

void TQelUnicodeStatusBar::Paint() {
  // A full paint draws the progress bar too, so the cache is cleared so that the next progress
  // message draws again.
  drawnFillEnd_.reset();
  auto* form = dynamic_cast<framework::TCustomForm*>(TopLevel());
  const bool maximised =
      form != nullptr && form->WindowState() == framework::TWindowState::Maximized;
  // These strings must outlive the paint call, because the record holds only their c_str pointers.
  const std::wstring x = PositionText(xPosition_);
  const std::wstring y = PositionText(yPosition_);
  const std::wstring size = SelectionSizeText(horzSize_, vertSize_);
  const std::wstring paper = PaperSizeText(paperHSize_, paperVSize_);

  TStatusBarPaintRecord r{};
  r.Wnd = Handle();
  r.DC = CanvasDC();
  r.Icons = icons_.get();
  r.Font = Font().Handle();
  r.Background = ControlBrush();
  r.ProgressShown = progress_.PaintShown();
  r.CapsLock = capsOn_;
  r.NumLock = numOn_;
  r.ScrollLock = scrollOn_;
  r.Modified = fileModified_;
  // The corner arrows point inward while the top-level form is maximised.
  r.ArrowsInward = maximised;
  r.BarType = barType_;
  r.Position = progress_.Position();
  r.BarWidth = prgBarWidth_;
  r.Max = progress_.Max();
  r.Unused[0] = xPosition_;
  r.Unused[1] = yPosition_;
  r.Unused[2] = paperHSize_;
  r.Unused[3] = paperVSize_;
  r.ProgressText = progressText_;
  r.ProgressBar = progressBar_;
  r.ScrollLamp = scrollLamp_;
  r.NumLamp = numLamp_;
  r.CapsLamp = capsLamp_;
  std::copy(normalPanes_.begin(), normalPanes_.end(), r.NormalPanes);
  std::copy(documentPanes_.begin(), documentPanes_.end(), r.DocumentPanes);
  std::copy(printPanes_.begin(), printPanes_.end(), r.PrintPanes);
  r.ProgressTextString = InfoText(TStatusText::PrgBarInfo).c_str();
  r.LampText = languageName_.c_str();
  r.NormalTexts[0] = InfoText(TStatusText::DeveloperInfo).c_str();
  r.NormalTexts[1] = InfoText(TStatusText::Brandmint).c_str();
  r.NormalTexts[2] = InfoText(TStatusText::EmailAddr).c_str();
  r.NormalTexts[3] = InfoText(TStatusText::HomePage).c_str();
  r.DocumentTexts[0] = x.c_str();
  r.DocumentTexts[1] = y.c_str();
  r.DocumentTexts[2] = size.c_str();
  r.DocumentTexts[3] = paper.c_str();
  r.DocumentTexts[4] = InfoText(TStatusText::PrinterInfo).c_str();
  r.PrintTexts[0] = InfoText(TStatusText::PrintInfoA).c_str();
  r.PrintTexts[1] = InfoText(TStatusText::PrintInfoB).c_str();
  QelUnicodeStatusBarPaint(r);
}

// ---- Mouse ----

RECT TQelUnicodeStatusBar::PaneRect(TStatusPane pane) const {
  switch (pane) {
    case TStatusPane::Version:
      return normalPanes_[1];
    case TStatusPane::Email:
      return normalPanes_[2];
    case TStatusPane::HomePage:
      return normalPanes_[3];
    case TStatusPane::ModifiedLamp:
      return documentPanes_[3];
    case TStatusPane::Paper:
      return documentPanes_[4];
    case TStatusPane::Printer:
      return documentPanes_[5];
    case TStatusPane::PrintA:
      return printPanes_[0];
    case TStatusPane::PrintPrinter:
      return printPanes_[2];
  }
  // A pane not listed above gives an empty rectangle, which no point is inside.
  return RECT{};
}

void TQelUnicodeStatusBar::FireEvent(TStatusEvent event) {
  // The array is indexed by the event's value, so its order must match TStatusEvent.
  const framework::TNotifyEvent* handlers[] = {&OnEmail,     &OnHomePage,  &OnSaveFile,
                                               &OnBrandmint, &OnPageSetup, &OnPrint,
                                               &OnPrintNow};
  sealmodel::CallNotifyEvent(this, *handlers[static_cast<int>(event)]);
}

std::optional<TStatusEvent> TQelUnicodeStatusBar::IconEventAt(int x, int y) const {
  // The icons listed for the current layout are tested in turn. The first icon under the point
  // wins, and barType_ is read as a TStatusLayout.
  for (const TPaneIcon& icon : ClickableIcons(static_cast<TStatusLayout>(barType_))) {
    const RECT pane = PaneRect(icon.pane);
    if (PtInIcon(Height(), pane.left, pane.top, pane.right, pane.bottom, icons_.get(), x, y)) {
      return icon.event;
    }
  }
  return std::nullopt;
}

void TQelUnicodeStatusBar::ClickAt(int x, int y) {
  // A click on a lamp passes its virtual-key code to VirtualKeybd_Event and goes no further.
  if (const int vk = LampAt(x, y); vk != 0) {
    VirtualKeybd_Event(static_cast<BYTE>(vk));
    return;
  }
  if (InEndSquare(x, y, Width(), Height())) {
    auto* form = dynamic_cast<framework::TCustomForm*>(TopLevel());
    if (form == nullptr) return;
    // A normal form is maximised, and a form in any other state is restored.
    const WPARAM command =
        form->WindowState() == framework::TWindowState::Normal ? SC_MAXIMIZE : SC_RESTORE;
    SendMessageW(form->Handle(), WM_SYSCOMMAND, command, 0);
    return;
  }
  if (const auto event = IconEventAt(x, y)) FireEvent(*event);
}

// The same three tests as ClickAt, so the hand cursor shows exactly where a click does something.
bool TQelUnicodeStatusBar::OverClickable(int x, int y) const {
  return LampAt(x, y) != 0 || InEndSquare(x, y, Width(), Height()) ||
         IconEventAt(x, y).has_value();
}

void TQelUnicodeStatusBar::MouseUp(framework::TMouseButton button, framework::TShiftState shift,
                                   int x, int y) {
  // Click carries no coordinates, so the point of the last mouse-up is kept for it.
  released_ = POINT{x, y};
  TCustomWinControl::MouseUp(button, shift, x, y);
}

void TQelUnicodeStatusBar::Click() {
  TCustomWinControl::Click();
  ClickAt(released_.x, released_.y);
}

void TQelUnicodeStatusBar::MouseMove(framework::TShiftState shift, int x, int y) {
  TCustomWinControl::MouseMove(shift, x, y);
  SetCursor(OverClickable(x, y) ? curHand : framework::crDefault);
}

void TQelUnicodeStatusBar::WndProc(TMessage& message) {
  // Progress messages are answered here with result 0 and never reach the base window procedure.
  if (message.msg == sealmodel::WM_STATUS_PROGRESS) {
    Carry(progress_.HandleMessage(static_cast<std::intptr_t>(message.wParam),
                                  static_cast<std::intptr_t>(message.lParam)));
    message.result = 0;
    return;
  }
  TCustomWinControl::WndProc(message);
}

}  // namespace tessaroxa::controls
