/*
 * Paints the engrave dialog's controls and routes their mouse and keyboard messages. The work-area
 * panel recomputes its page rectangle from its client size and page size in millimetres, then
 * places the thumbnail through the work_area functions whenever the size, origin, corner or locate
 * mode changes. The thumbnail owns its bitmap, takes the bitmap's size and asks its parent panel
 * to reposition it. The floating panel paints off screen and uses hit testing to turn its top
 * strip into a caption and a close box. The list box paints its own rows and opens its popup only
 * over a hovered row.
 */
#include "engraveplugin/preview_controls_win.h"

#include <windowsx.h>

#include <optional>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::engraveplugin {
namespace {

using framework::TCanvas;
using framework::TColor;

constexpr TColor kPanelFrame = 0xE8E0D8;
constexpr TColor kPageFrame = 0xD8D0C8;
constexpr TColor kMarker = 0xF0E7C8;
constexpr COLORREF kContinuedLine = 0xFFFF00;
constexpr TColor kSelectedText = 0x0000A0;
constexpr TColor kSelectedPen = 0xD8D0B8;

RECT ToRect(const PixelRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null bitmap, or one GetObjectW cannot describe, gives 0×0, so a cleared thumbnail shrinks to
  // nothing.
  if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

// ---- TEngravePanel ----

TEngravePanel::TEngravePanel(framework::TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(framework::csAcceptsControls | framework::csCaptureMouse |
                  framework::csClickEvents | framework::csDoubleClicks | framework::csOpaque);
  SetDoubleBuffered(true);
  SetTabStop(true);
  SetBounds(0, 0, 100, 100);
}

void TEngravePanel::SetPageSize(MmPoint size) {
  // An unchanged size returns early, so the page is laid out and repainted only on a real change.
  if (size == page_size_) return;
  page_size_ = size;
  LayOutPage();
  Invalidate();
}

void TEngravePanel::SetOrigin(MmPoint origin) {
  if (origin == origin_) return;
  std::optional<WindowDC> window;
  // The origin lines are XOR focus rectangles, so the old lines are erased by drawing them again
  // before origin_ changes, and the new lines are then drawn in place without a full repaint. This
  // is done only while the window exists and is showing; otherwise Paint draws them.
  if (HandleAllocated() && Showing()) window.emplace(Handle());
  HDC dc = window ? window->get() : nullptr;
  if (dc) DrawOriginLines(dc);
  origin_ = origin;
  if (dc) DrawOriginLines(dc);
  window.reset();
  PlaceThumbnail();
}

void TEngravePanel::SetOriginCorner(std::int32_t corner) {
  if (corner == corner_) return;
  corner_ = corner;
  PlaceThumbnail();
  Invalidate();
}

void TEngravePanel::SetLocateMode(std::int32_t mode) {
  if (mode == locate_mode_) return;
  locate_mode_ = mode;
  PlaceThumbnail();
  Invalidate();
}

// The panel keeps a plain pointer to the thumbnail and places it at once.
void TEngravePanel::SetThumbnail(TEngravePrev* thumbnail) {
  if (thumbnail == thumbnail_) return;
  thumbnail_ = thumbnail;
  PlaceThumbnail();
}

void TEngravePanel::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  Invalidate();
}

// Derived from the laid-out page rectangle and the page width in millimetres, so it follows the
// last LayOutPage.
double TEngravePanel::PixelsPerMm() const { return WorkAreaPixelsPerMm(page_rect_, page_size_.X); }

// Collects the panel's current geometry so the work_area functions can compute the origin lines
// and the thumbnail's place without the control.
WorkAreaView TEngravePanel::View() const {
  WorkAreaView view;
  view.Width = Width();
  view.Height = Height();
  view.Page = page_rect_;
  view.PixelsPerMm = PixelsPerMm();
  view.Corner = corner_;
  view.LocateMode = locate_mode_;
  view.Origin = origin_;
  return view;
}

std::pair<PixelRect, PixelRect> TEngravePanel::OriginLineRects() const {
  return engraveplugin::OriginLineRects(View());
}

void TEngravePanel::PlaceThumbnail() {
  if (!thumbnail_) return;
  // The thumbnail keeps its own size; only its top-left corner is taken from the view.
  const PixelPoint at = ThumbnailTopLeft(View(), thumbnail_->Width(), thumbnail_->Height());
  thumbnail_->SetBounds(at.X, at.Y, thumbnail_->Width(), thumbnail_->Height());
}

void TEngravePanel::LayOutPage() {
  // The thumbnail is placed after the page rectangle is recomputed, because its place depends on
  // the page.
  page_rect_ = WorkAreaPageRect(Width(), Height(), page_size_, page_rect_);
  PlaceThumbnail();
}

void TEngravePanel::Resize() {
  LayOutPage();
  TCustomControl::Resize();
}

void TEngravePanel::DrawOriginLines(HDC dc) {
  const auto [vertical, horizontal] = OriginLineRects();
  const RECT v = ToRect(vertical);
  const RECT h = ToRect(horizontal);
  DrawFocusRect(dc, &v);
  DrawFocusRect(dc, &h);
}

// Painting order matters: background, dotted page frame, busy text and corner marker come first,
// and the XOR origin lines come last, so that a later SetOrigin erases exactly what was drawn.
void TEngravePanel::Paint() {
  TCanvas& canvas = Canvas();
  const RECT client = ClientRect();
  canvas.Pen() = framework::TPen{kPanelFrame};
  canvas.Brush() = framework::TBrush{framework::clWhite};
  canvas.Rectangle(client);
  canvas.Pen() = framework::TPen{kPageFrame, 1, PS_DOT};
  // A clear brush keeps the page frame hollow, so only its dotted outline is drawn.
  canvas.Brush().clear = true;
  canvas.Rectangle(ToRect(page_rect_));
  // While busy, the control's text is centred on a single line in the page.
  if (busy_) {
    RECT page = ToRect(page_rect_);
    canvas.SetFont(Font());
    canvas.TextRect(page, Text(), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  const auto marker = OriginMarker(page_rect_, corner_);
  POINT points[kOriginMarkerPoints];
  // The marker is copied into a fixed array of kOriginMarkerPoints, and Polygon draws that many
  // points.
  for (std::size_t i = 0; i < marker.size(); ++i) points[i] = POINT{marker[i].X, marker[i].Y};
  HDC dc = canvas.Handle();
  const PenAndBrush ink(dc, 1, kMarker, kMarker);
  Polygon(dc, points, static_cast<int>(kOriginMarkerPoints));
  DrawOriginLines(dc);
}

void TEngravePanel::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                              int y) {
  // A click first takes focus, so that the arrow keys requested in WM_GETDLGCODE reach the panel.
  if (CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TEngravePanel::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_ERASEBKGND:
      // Background erasing is skipped because Paint fills the whole client area itself.
      message.result = 1;
      return;
    case WM_GETDLGCODE:
      // Claiming the arrow keys keeps the dialog from using them to move focus between controls.
      message.result = DLGC_WANTARROWS;
      return;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // Right and middle clicks also take focus, then go on to the default handling.
      if (CanFocus() && !Focused()) SetFocus();
      break;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture. When that window is not the panel, the
      // capture ended without a button release, and OnCaptureLost lets the owner end its drag.
      if (reinterpret_cast<HWND>(message.lParam) != Handle() && OnCaptureLost) {
        OnCaptureLost(this);
      }
      break;
  }
  TCustomControl::WndProc(message);
}

// ---- TEngravePrev ----

TEngravePrev::TEngravePrev(framework::TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(framework::csCaptureMouse);
  SetShowHint(true);
  width_ = 0;
  height_ = 0;
}

void TEngravePrev::SetBitmap(HBITMAP bitmap) {
  // reset deletes the previous bitmap, and the new one is owned from here on.
  bitmap_.reset(bitmap);
  const SIZE size = BitmapSize(bitmap_.get());
  auto* panel = dynamic_cast<TEngravePanel*>(Parent());
  HWND parent_window = panel && panel->HandleAllocated() ? panel->Handle() : nullptr;
  // Redrawing of the parent panel is switched off while the thumbnail resizes, moves and notifies.
  // It is then switched on again with one redraw that includes the children, so the in-between
  // positions are never shown.
  if (parent_window) SendMessageW(parent_window, WM_SETREDRAW, FALSE, 0);
  SetBounds(Left(), Top(), size.cx, size.cy);
  // Only the panel's current thumbnail is moved, because a new size changes where ThumbnailTopLeft
  // puts it.
  if (panel && panel->Thumbnail() == this) panel->PlaceThumbnail();
  if (OnChange) OnChange(this);
  if (parent_window) {
    SendMessageW(parent_window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(parent_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  } else {
    // Without a parent window, only this control is invalidated.
    Invalidate();
  }
}

void TEngravePrev::Paint(TCanvas& canvas) {
  if (!bitmap_) return;
  HDC dc = canvas.Handle();
  // With SRCAND, white pixels leave the page below unchanged and dark pixels darken it.
  DrawBitmapEx(dc, bitmap_.get(), SRCAND);
  auto* panel = dynamic_cast<TEngravePanel*>(Parent());
  if (!panel || panel->Thumbnail() != this) return;
  // The origin lines that the locate mode continues across the thumbnail are drawn here again,
  // moved from panel to thumbnail coordinates by subtracting Left and Top. For example, a vertical
  // line at panel x 120 over a thumbnail at Left 100 is drawn at x 20.
  const ContinuedLines lines = ThumbnailContinuedLines(panel->LocateMode());
  const auto [vertical, horizontal] = panel->OriginLineRects();
  const auto draw = [&](const PixelRect& r) {
    DrawFocus(dc, r.Left - Left(), r.Top - Top(), r.Right - Left(), r.Bottom - Top(),
              kContinuedLine);
  };
  if (lines.Vertical) draw(vertical);
  if (lines.Horizontal) draw(horizontal);
}

void TEngravePrev::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
                           int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  // A right-button release opens the popup at the pointer, converted to screen coordinates.
  if (button == framework::TMouseButton::Right && popup_) {
    const POINT at = ClientToScreen(POINT{x, y});
    popup_->Popup(at.x, at.y);
  }
}

// ---- TQelPanelWnd ----

TQelPanelWnd::TQelPanelWnd(framework::TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(framework::csAcceptsControls | framework::csCaptureMouse |
                  framework::csClickEvents | framework::csOpaque);
  SetDoubleBuffered(true);
}

void TQelPanelWnd::SetCloseHot(bool hot) {
  if (hot == close_hot_) return;
  close_hot_ = hot;
  // Without a window handle only the flag changes, and Paint uses it later.
  if (!HandleAllocated()) return;
  // The close box is redrawn at once on a DC for the whole window, without a full repaint.
  const WindowDC dc(Handle(), DcArea::kWholeWindow);
  DrawCloseButton(dc.get(), Width(), close_hot_ ? 1 : 0);
}

void TQelPanelWnd::Paint() {
  HDC target = Canvas().Handle();
  const int w = Width();
  const int h = Height();
  // The background, frame and close box are drawn into a memory bitmap of the control's size and
  // copied in one BitBlt.
  const MemoryDC memory(target);
  const OwnedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(target, w, h));
  const DcSelection drawn_into(memory.get(), bitmap.get());
  HDC dc = memory.get();
  GradientDrawBkgnd(dc, w, h);
  DrawFormNClient(dc, w, h);
  DrawCloseButton(dc, w, close_hot_ ? 1 : 0);
  BitBlt(target, 0, 0, w, h, dc, 0, 0, SRCCOPY);
}

void TQelPanelWnd::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_NCHITTEST: {
      // Default hit testing runs first, and only points it reports as client area are refined.
      TCustomControl::WndProc(message);
      if (message.result != HTCLIENT) return;
      const POINT at =
          ScreenToClient(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
      // The close box is the top-right kCloseBox square; at width 300 it spans x 280–300 and y
      // 0–20.
      const RECT close{Width() - kCloseBox, 0, Width(), kCloseBox};
      SetCloseHot(PtInRect(&close, at) != 0);
      const RECT strip{0, 0, Width() - kCloseBox, kCloseBox};
      // The rest of the top strip acts as a caption for dragging, but only while the panel is
      // narrower than its parent's client area.
      if (Parent() && Width() < Parent()->ClientWidth() && PtInRect(&strip, at)) {
        message.result = HTCAPTION;
      }
      return;
    }
    case WM_NCLBUTTONUP:
      // A non-client button release makes the panel visible exactly when the close box is not hot.
      SetVisible(!close_hot_);
      break;
    case WM_LBUTTONUP:
      TCustomControl::WndProc(message);
      // After the default handling, a release over the hot close box hides the panel.
      if (close_hot_) SetVisible(false);
      return;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
      // Leaving the window in either area clears the close box's hot state.
      SetCloseHot(false);
      break;
  }
  TCustomControl::WndProc(message);
}

// ---- TQelListBox ----

TQelListBox::TQelListBox(framework::TComponent* owner) : TCustomListBox(owner) {
  SetDoubleBuffered(true);
}

// Rows are coloured by index parity, so index 3 takes the odd colour in both the selected and the
// plain state.
TColor TQelListBox::SelectedRowColor(int index) { return index % 2 == 0 ? 0x90F0FF : 0x98FFAF; }
TColor TQelListBox::RowColor(int index) { return index % 2 == 0 ? 0xD8F8F8 : 0xD8FFEF; }

void TQelListBox::DrawItem(int index, const RECT& rect, UINT state, TCanvas& canvas) {
  // Negative indices are ignored.
  if (index < 0) return;
  if (index == ItemIndex() && OnItemRectChange) OnItemRectChange(this);
  const bool selected = (state & ODS_SELECTED) != 0;
  if (selected) {
    canvas.Font().SetColor(kSelectedText);
    canvas.Pen() = framework::TPen{kSelectedPen};
    canvas.Brush() = framework::TBrush{SelectedRowColor(index)};
  } else {
    canvas.Font().SetColor(Font().Color());
    canvas.Pen() = framework::TPen{RowColor(index)};
    canvas.Brush() = framework::TBrush{RowColor(index)};
  }
  // The fill is widened one pixel to the left, and for row 0 also one pixel upward.
  canvas.Rectangle(
      RECT{rect.left - 1, index == 0 ? rect.top - 1 : rect.top, rect.right, rect.bottom});
  // A row at or beyond ItemCount gets only its fill, without text.
  if (index < ItemCount()) {
    RECT text{rect.left + 4, rect.top + 1, rect.right - 4, rect.bottom - 1};
    canvas.Brush().clear = true;
    canvas.TextRect(text, Item(index), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (state & ODS_FOCUS) canvas.DrawFocusRect(rect);
}

void TQelListBox::MouseMove(framework::TShiftState shift, int x, int y) {
  // The row under the pointer is remembered for the context-menu check.
  hover_index_ = ItemAtPos(POINT{x, y});
  TCustomListBox::MouseMove(shift, x, y);
}

void TQelListBox::MouseLeave() {
  if (ItemIndex() >= 0 && OnItemRectChange) OnItemRectChange(this);
  TCustomListBox::MouseLeave();
}

void TQelListBox::WndProc(framework::TMessage& message) {
  if (message.msg == WM_CONTEXTMENU) {
    // The popup opens only when a row was last hovered. The message is never passed to the base
    // class.
    if (popup_ && hover_index_ >= 0) {
      POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
      // An lParam of -1 marks a menu invoked from the keyboard, which opens at the list's top-left
      // corner.
      if (message.lParam == -1) at = ClientToScreen(POINT{0, 0});
      popup_->Popup(at.x, at.y);
    }
    message.result = 0;
    return;
  }
  TCustomListBox::WndProc(message);
}

}  // namespace tessaroxa::engraveplugin
