/*
 * Holds the page of a seal editor as a window control: its scale, grid, view mode and page size in
 * millimetres, which can come from the installed printer. Layout values are recomputed on each
 * size or grid change and handed to the shared painting routines, which draw the background, grid
 * and bevel shadow. A zoom change passes the new resolution to the visible seals and asks
 * smoothing for those in the shown part; finished smoothing areas gather in a region that a timer
 * shows, with its delay based on the measured cost of painting. The journal records while the page
 * is visible and marks it modified, and Notification keeps seals_, selection_, frame_ and the
 * current pointers in step with components that go away.
 */
#include "sealmodel/draw_panel_win.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/application_win.h"
#include "framework/graphics_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/pending_changes.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::sealmodel {

namespace {

// Point size of the tick texts, made pixels at screen dpi in the constructor.
constexpr int kTickFontPoints = 6;
// The page's timer that shows the smoothing's finished pictures.
constexpr UINT_PTR kSmoothShowTimer = 0x534D;

// Smoothing waits while the page changes its scale, also when the change fails.
class SmoothingPause {
 public:
  // Pauses on construction and resumes on destruction, so a throw inside SetZoom still resumes
  // smoothing.
  SmoothingPause() { PauseSmoothing(); }
  ~SmoothingPause() { ResumeSmoothing(); }
  SmoothingPause(const SmoothingPause&) = delete;
  SmoothingPause& operator=(const SmoothingPause&) = delete;
};

}  // namespace

TQelDrawPanel::TQelDrawPanel(framework::TComponent* owner)
    : framework::TCustomControl(owner), journal_(*this) {
  // Scale and seal resolution start from the screen's metrics at the initial zoom.
  pixelsPerMm_ = PixelsPerMmAt(GScreenPixelsPerMm, zoom_);
  sealResolution_ = SealResolutionAt(GScreenDpi, zoom_);
  SetColor(RGB(255, 255, 255));
  // The grid's tick texts.
  framework::TFont tickFont;
  tickFont.SetName(L"Small Fonts");
  // Negative height asks GDI for character height: 6 points at 96 dpi gives MulDiv(6, 96, 72) = 8,
  // so -8.
  tickFont.SetHeight(-MulDiv(kTickFontPoints, GScreenDpi, 72));
  tickFont.SetColor(0);
  SetFont(tickFont);
  SetDoubleBuffered(true);
  // Every journal change marks the page modified and tells OnUndoRedoChg.
  journal_.OnChange = [this] {
    SetModified(true);
    CallNotifyEvent(this, OnUndoRedoChg);
  };
  SetVisible(false);
  Resize();
}

TQelDrawPanel::~TQelDrawPanel() {
  // Recording goes off first, so journal calls that check Recording add nothing while the page is
  // torn down.
  journal_.SetRecording(false);
  BeginDestruction();
}

// ---- view ----

void TQelDrawPanel::SetZoom(int value) {
  // The zoom is clamped first, and an unchanged value does nothing. Hidden seals keep their old
  // resolution, and the frame is refitted because the seals' pixel rectangles change with the
  // scale.
  value = ClampZoom(value);
  if (value == zoom_) return;
  SmoothingPause pause;
  zoom_ = value;
  pixelsPerMm_ = PixelsPerMmAt(GScreenPixelsPerMm, zoom_);
  sealResolution_ = SealResolutionAt(GScreenDpi, zoom_);
  for (TQelSealObj* seal : seals_)
    if (seal->Visible()) seal->SetResolution(sealResolution_);
  Resize();
  // Only the seals that show are smoothed ahead; the others ask when they are painted.
  const RECT shown = HandleAllocated() ? ShownPart(Handle()) : RECT{};
  for (TQelSealObj* seal : seals_)
    if (seal->Visible() && SealInRect(*seal, shown) && CanSmooth(*seal)) RequestSmoothing(*seal);
  if (frame_ != nullptr) frame_->Fit();
}

void TQelDrawPanel::SetGrid(bool value) {
  // The grid changes the layout's line lists, so they are recomputed before repainting.
  if (grid_ == value) return;
  grid_ = value;
  RecomputeLayout();
  Invalidate();
}

void TQelDrawPanel::SetTickText(bool value) {
  // Tick texts change only what is painted.
  if (tickText_ == value) return;
  tickText_ = value;
  Invalidate();
}

void TQelDrawPanel::SetViewMode(TViewMode mode) {
  // Resizes even when the mode is unchanged, which PageFromPrinter uses to apply the view again;
  // SWP_FRAMECHANGED makes Windows ask WM_NCCALCSIZE anew, so TakeBevel applies or drops the
  // bevel.
  viewMode_ = mode;
  Resize();
  // The bevel (the page's shadow) comes and goes with the page view.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// In the page view the right and bottom edges hold the page's shadow.
void TQelDrawPanel::TakeBevel(WPARAM calcValidRects, LPARAM lParam) const {
  // With a non-zero wParam Windows passes NCCALCSIZE_PARAMS and rgrc[0] is the client area;
  // otherwise a plain RECT. The client never gets a negative width or height.
  if (viewMode_ != vmPage) return;
  RECT& client = calcValidRects != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                     : *reinterpret_cast<RECT*>(lParam);
  client.right = std::max(client.left, client.right - kPageBevelWidth);
  client.bottom = std::max(client.top, client.bottom - kPageBevelWidth);
}

void TQelDrawPanel::PaintShadow() {
  // The shadow is painted with the parent's colour, or the page's own without a parent.
  if (!HandleAllocated()) return;
  const framework::TColor parentColor = Parent() != nullptr ? Parent()->Color() : Color();
  const OwnedGdi<HBRUSH> brush(CreateSolidBrush(framework::ColorToRGB(parentColor)));
  QelDrawPanelPaintShadow(Handle(), brush.get(), viewMode_);
}

void TQelDrawPanel::Resize() {
  // The control's size follows the view mode, page size and scale; the layout is recomputed at the
  // new size.
  const ControlExtent size = PageControlSize(viewMode_, page_, pixelsPerMm_);
  SetBounds(Left(), Top(), size.width, size.height);
  RecomputeLayout();
  Invalidate();
}

void TQelDrawPanel::RecomputeLayout() {
  // Grid lines for both axes depend on grid_, zoom and scale; the printable rectangle comes from
  // the page's margins.
  const ControlExtent extent = LayoutExtent(viewMode_, {Width(), Height()});
  printableRect_ = PrintableRectOf(page_, pixelsPerMm_);
  gridX_ = GridLines(grid_, zoom_, pixelsPerMm_, extent.width);
  gridY_ = GridLines(grid_, zoom_, pixelsPerMm_, extent.height);
}

void TQelDrawPanel::Paint() {
  const OwnedGdi<HBRUSH> background(CreateSolidBrush(static_cast<COLORREF>(Color())));
  const int none = 0;
  // Counts are passed as size minus one; an empty list passes a single 0 and -1, and the grid is
  // drawn only when it is on and has lines.
  const int* gridX = gridX_.empty() ? &none : gridX_.data();
  const int* gridY = gridY_.empty() ? &none : gridY_.data();
  QelDrawPanelPaint(Canvas().Handle(), Handle(), background.get(), viewMode_, gridX,
                    static_cast<int>(gridX_.size()) - 1, gridY, static_cast<int>(gridY_.size()) - 1,
                    zoom_, grid_ && !gridX_.empty(), tickText_, printableRect_.left,
                    printableRect_.top, printableRect_.right, printableRect_.bottom, pixelsPerMm_,
                    page_.width, page_.height);
}

// ---- page ----

void TQelDrawPanel::SetPageValue(int index, double value) {
  // Indexes 0 to 3 are the margins, 4 the width and 5 the height; any other index or an unchanged
  // value does nothing. Margins change only the layout, while width and height resize the control.
  double* field = nullptr;
  if (index >= 0 && index < 4) field = &page_.margins[index];
  if (index == 4) field = &page_.width;
  if (index == 5) field = &page_.height;
  if (field == nullptr || *field == value) return;
  *field = value;
  SetModified(true);
  if (index < 4) {
    RecomputeLayout();
    Invalidate();
  } else {
    Resize();
  }
}

void TQelDrawPanel::AssignPage(const TQelDrawPanel& other) {
  // Copies only the page's size and margins, and always marks the page modified.
  page_ = other.page_;
  SetModified(true);
  Resize();
}

bool TQelDrawPanel::PageFromPrinter(bool applyView) {
  // False when no printer is installed, it gives no caps, or its metrics give no page; width and
  // height are set before the margins.
  if (!PrinterInstalled()) return false;
  const std::optional<framework::TPrinterCaps> caps = framework::Printer().Caps();
  if (!caps) return false;
  const PrinterMetrics metrics{
      caps->paperWidth,       caps->paperHeight,       caps->offsetX, caps->offsetY,
      caps->printableWidthMm, caps->printableHeightMm, caps->dpiX,    caps->dpiY};
  const std::optional<PageMm> page = PageFromPrinterMetrics(metrics);
  if (!page) return false;
  SetPageValue(4, page->width);
  SetPageValue(5, page->height);
  for (int i = 0; i < 4; ++i) SetPageValue(i, page->margins[i]);
  if (applyView) SetViewMode(viewMode_);
  return true;
}

void TQelDrawPanel::SetModified(bool value) {
  // WM_FILECHANGED reaches WndProc, which fires OnFileChanged; without a window only the flag
  // changes.
  if (modified_ == value) return;
  modified_ = value;
  if (HandleAllocated()) SendMessageW(Handle(), WM_FILECHANGED, 0, 0);
}

void TQelDrawPanel::CreateWnd() {
  framework::TCustomControl::CreateWnd();
  // A window made anew has no timer of the old one.
  smoothTimerSet_ = false;
  DragAcceptFiles(Handle(), TRUE);
}

void TQelDrawPanel::VisibleChanged() {
  framework::TCustomControl::VisibleChanged();
  // The journal records only while the page is visible.
  journal_.SetRecording(Visible());
}

void TQelDrawPanel::Loaded() {
  framework::TCustomControl::Loaded();
  PageFromPrinter(true);
  // Set directly, so the page starts unmodified and no WM_FILECHANGED is sent for the printer's
  // page.
  modified_ = false;
  if (HandleAllocated()) DragAcceptFiles(Handle(), TRUE);
}

void TQelDrawPanel::EnabledChanged() {
  framework::TCustomControl::EnabledChanged();
  SetDoubleBuffered(true);
  // Any change of enabling brings back the select tool.
  SetToolMode(tmSelect);
}

void TQelDrawPanel::MouseEnter() {
  framework::TCustomControl::MouseEnter();
  // The page counts as under the mouse from entry until MouseLeave rechecks.
  mouseInPage_ = true;
}

void TQelDrawPanel::MouseLeave() {
  framework::TCustomControl::MouseLeave();
  // A child control under the mouse still counts as the page.
  mouseInPage_ = false;
  if (!HandleAllocated()) return;
  const POINT screen = framework::CursorPos();
  RECT client{};
  GetClientRect(Handle(), &client);
  const POINT point = ScreenToClient(screen);
  // Still true when the cursor is over the page's own window inside its client area.
  mouseInPage_ = WindowFromPoint(screen) == Handle() && PtInRect(&client, point);
}

// ---- the seals' drawing ----

void TQelDrawPanel::RefreshSeals() {
  if (!HandleAllocated()) return;
  // Every child gets the message, the frame and grips included.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(WM_SEALREFRESH, 0, 0);
}

// ---- tools ----

void TQelDrawPanel::SetToolMode(int mode) {
  // Leaving drawing cancels it first. Children take the mouse only with the select tool. Tools up
  // to the rubber band refresh the cursor; others centre it, except the hand in print preview.
  // Drawing with a current seal enables that seal with the drawing mode.
  if (mode == toolMode_) return;
  if (toolMode_ == tmDrawing) CancelSealDrawing();
  toolMode_ = static_cast<std::uint8_t>(mode);
  SetDoubleBuffered(true);
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(mode == tmSelect);
  SetCursor(ToolModeCursor(mode));
  if (mode <= tmRubberBand) {
    RefreshCursor();
  } else if (!(mode == tmHand && printPreview_) && HandleAllocated()) {
    CursorToCenter();
  }
  if (mode == tmDrawing && currentSeal_ != nullptr) {
    currentSeal_->SetEnabled(true);
    currentSeal_->SetDrawingMode(drawingMode_);
  }
  CallNotifyEvent(this, OnWorkChange);
}

void TQelDrawPanel::CancelInsert() {
  // The insertion is forgotten and the tool goes to whatever ToolAfterCancel picks for the preview
  // state.
  insertCode_ = 0;
  insertFile_.clear();
  SetToolMode(ToolAfterCancel(printPreview_));
}

HWND TQelDrawPanel::StatusBarHandle() const {
  // No bar, or one without a window, gives nullptr.
  if (statusBar_ == nullptr || !statusBar_->HandleAllocated()) return nullptr;
  return statusBar_->Handle();
}

// A step of the page's long work is also where a long step keeps the window answering.
void TQelDrawPanel::Progress(int position, int range) const {
  // The bar is told only when there is one; the application is kept responsive either way.
  if (HWND bar = StatusBarHandle()) SendMessageW(bar, WM_STATUS_PROGRESS, static_cast<WPARAM>(position), range);
  framework::Application().KeepResponsive();
}

// ---- the smoothing's pictures ----

void TQelDrawPanel::ShowSmoothPicture(const RECT& area) {
  // Areas gather into one region and a single timer shows them all. When no region can be made the
  // area is invalidated at once; when no timer can be set everything waiting is shown at once.
  if (!HandleAllocated()) return;
  OwnedGdi<HRGN> piece(CreateRectRgnIndirect(&area));
  if (!piece) {
    InvalidateRect(Handle(), &area, TRUE);
    return;
  }
  if (!smoothUnshown_)
    smoothUnshown_.reset(piece.release());
  else
    CombineRgn(smoothUnshown_.get(), smoothUnshown_.get(), piece.get(), RGN_OR);
  if (smoothTimerSet_) return;
  smoothTimerSet_ =
      SetTimer(Handle(), kSmoothShowTimer, SmoothShowDelayMs(paintCostMs_), nullptr) != 0;
  if (!smoothTimerSet_) ShowSmoothPicturesNow();
}

void TQelDrawPanel::ShowSmoothPicturesNow() {
  // The timer is killed before the waiting region is invalidated, so the same areas are not shown
  // twice.
  if (smoothTimerSet_ && HandleAllocated()) KillTimer(Handle(), kSmoothShowTimer);
  smoothTimerSet_ = false;
  if (smoothUnshown_ && HandleAllocated()) {
    InvalidateRgn(Handle(), smoothUnshown_.get(), TRUE);
    // The repaint that follows tells what showing them costs now.
    paintAfterShowing_ = true;
  }
  smoothUnshown_.reset();
}

void TQelDrawPanel::PaintTimed(framework::TMessage& message) {
  // The difference is stored back, so what this paint covers leaves the waiting region; when
  // nothing is left it is shown now, not on the timer.
  if (smoothUnshown_) {
    const OwnedGdi<HRGN> update(CreateRectRgn(0, 0, 0, 0));
    if (update && GetUpdateRgn(Handle(), update.get(), FALSE) != ERROR &&
        CombineRgn(smoothUnshown_.get(), smoothUnshown_.get(), update.get(), RGN_DIFF) ==
            NULLREGION)
      ShowSmoothPicturesNow();
  }
  const auto start = std::chrono::steady_clock::now();
  framework::TCustomControl::WndProc(message);
  const double cost =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // A paint right after showing sets the cost; others only raise it: an estimate of 40 ms with a
  // 15 ms paint stays 40, but a 15 ms paint after a showing makes it 15.
  paintCostMs_ = std::exchange(paintAfterShowing_, false) ? cost : std::max(paintCostMs_, cost);
}

// ---- messages ----

void TQelDrawPanel::WndProc(framework::TMessage& message) {
  // The background is never erased separately; Paint fills it.
  switch (message.msg) {
    case WM_ERASEBKGND:
      message.result = 1;
      return;
    case WM_PAINT:
      PaintTimed(message);
      return;
    case WM_TIMER:
      if (message.wParam != kSmoothShowTimer) break;
      ShowSmoothPicturesNow();
      return;
    case WM_NCCALCSIZE:
      framework::TCustomControl::WndProc(message);
      TakeBevel(message.wParam, message.lParam);
      return;
    case WM_NCPAINT:
      PaintShadow();
      message.result = 0;
      return;
    case WM_SELECTCHANGE:
      OnSelectChange(message.wParam, message.lParam);
      return;
    case WM_FILECHANGED:
      CallNotifyEvent(this, OnFileChanged);
      return;
    case WM_SEALMOVED:
      CallNotifyEvent(this, OnEndSelect);
      return;
    case WM_DRAWINGKEY:
      drawingMode_ = 0;
      // Posted by a seal whose drawing ended; a page that has left drawing since (another
      // tool chosen) keeps its new tool.
      if (toolMode_ == tmDrawing) SetToolMode(tmSelect);
      return;
    case WM_PATHCHANGED:
      if (OnPathChanged) OnPathChanged(this, static_cast<int>(message.wParam));
      return;
    case WM_NEWGRAPHIC:
      if (OnNewGraphic) OnNewGraphic(reinterpret_cast<TQelSeal32Basic*>(message.wParam));
      return;
    case WM_DROPFILES:
      DropFiles(reinterpret_cast<HDROP>(message.wParam));
      return;
    case WM_GRIPCLICK:
      if (OnDragDblClk) OnDragDblClk(this, static_cast<int>(message.wParam));
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      // Presses pass on to default handling after the box takes the focus.
      FocusBox();
      break;
    default:
      break;
  }
  framework::TCustomControl::WndProc(message);
}

// The page takes no focus of its own: its box does, on any press on the page or on a
// seal of it, so an editor elsewhere (a library rename, a value being typed) ends as
// the user turns to the page.
void TQelDrawPanel::FocusBox() {
  framework::TWinControl* box = Parent();
  // Only a parent that isn't focused and can take the focus is given it.
  if (box && !box->Focused() && box->CanFocus()) box->SetFocus();
}

void TQelDrawPanel::Notification(framework::TComponent* component, framework::TOperation operation) {
  framework::TCustomControl::Notification(component, operation);
  // Skipped while the page itself is being destroyed. A removed frame empties the selection; a
  // removed seal leaves every list and current pointer, and a visible page is marked modified.
  if (operation != framework::TOperation::Remove || IsDestroying()) return;
  if (component == frame_) {
    frame_ = nullptr;
    selection_.clear();
    return;
  }
  auto* seal = static_cast<TQelSealObj*>(nullptr);
  for (TQelSealObj* s : seals_)
    if (static_cast<framework::TComponent*>(s) == component) seal = s;
  if (seal == nullptr) return;
  std::erase(seals_, seal);
  std::erase(selection_, seal);
  if (currentSeal_ == seal) {
    currentSeal_ = nullptr;
    currentElement_ = nullptr;
    currentChar_ = -1;
  }
  if (Visible()) SetModified(true);
}

}  // namespace tessaroxa::sealmodel
