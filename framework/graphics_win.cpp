/*
 * Converts framework colours, builds font handles when first needed, and draws through a canvas.
 * The canvas keeps the pen, brush and font it wants next to the ones last selected into the
 * context. Each drawing call first runs the Require steps it needs, which make and select a new
 * GDI object only when the wanted one differs, and record the context's original object the first
 * time. ReleaseObjects puts the originals back and drops the objects made; it runs when the canvas
 * changes context and when it is destroyed.
 */
#include "framework/graphics_win.h"

#include "framework/bitmap_win.h"

namespace tessaroxa::framework {

COLORREF ColorToRGB(TColor color) {
  // The top byte marks a system colour and the low byte is its COLOR_ index, so clWindow reads
  // GetSysColor(COLOR_WINDOW); otherwise the top byte is dropped, and 0x12345678 becomes 0x345678.
  if ((color & 0xFF000000u) == kSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFFu;
}

// A height of -11 asks for a character height of 11 pixels.
TFont::TFont() : name_(L"Tahoma"), height_(-11) {}

HFONT TFont::Handle() const {
  // Copies of a TFont share the handle; Change only resets this object's pointer, so a copy can
  // keep the old handle alive.
  if (!handle_) {
    LOGFONTW logFont{};
    logFont.lfHeight = height_;
    logFont.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
    logFont.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
    logFont.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
    logFont.lfCharSet = charset_;
    logFont.lfQuality = DEFAULT_QUALITY;
    // Names longer than the face field are cut to fit, with the terminator kept.
    lstrcpynW(logFont.lfFaceName, name_.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&logFont);
    // The deleter skips a null handle, left when CreateFontIndirectW fails.
    handle_.reset(font, [](HFONT f) {
      if (f) DeleteObject(f);
    });
  }
  return handle_.get();
}

TCanvas::~TCanvas() { ReleaseObjects(); }

void TCanvas::SetHandle(HDC dc) {
  // Passing the same context again keeps the selected objects as they are.
  if (dc == dc_) return;
  ReleaseObjects();
  dc_ = dc;
}

void TCanvas::ReleaseObjects() {
  if (dc_) {
    // The originals go back before the handles are reset, so no created object is still selected
    // when it is deleted.
    if (oldPen_) SelectObject(dc_, oldPen_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (oldFont_) SelectObject(dc_, oldFont_);
  }
  // Cleared so the next context's own objects are recorded afresh.
  oldPen_ = oldBrush_ = oldFont_ = nullptr;
  pen_handle_.reset();
  brush_handle_.reset();
  fontSelected_ = false;
}

void TCanvas::RequirePen() {
  // A new pen is made only when none exists or any field of pen_ changed since the last selection.
  if (pen_handle_ && selectedPen_ == pen_) return;
  HPEN pen = CreatePen(pen_.style, pen_.width, ColorToRGB(pen_.color));
  HGDIOBJ old = SelectObject(dc_, pen);
  // Only the first old object is kept, so oldPen_ holds the context's original and not an earlier
  // canvas pen.
  if (!oldPen_) oldPen_ = old;
  // The previous canvas pen was deselected by SelectObject just above, so resetting deletes it.
  pen_handle_.reset(pen);
  selectedPen_ = pen_;
  SetROP2(dc_, pen_.mode);
}

void TCanvas::RequireBrush() {
  if (!(brush_handle_ && selectedBrush_ == brush_)) {
    // A clear brush uses the stock hollow brush, so Rectangle and Ellipse draw only their outline.
    HBRUSH brush = brush_.clear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                : CreateSolidBrush(ColorToRGB(brush_.color));
    HGDIOBJ old = SelectObject(dc_, brush);
    if (!oldBrush_) oldBrush_ = old;
    brush_handle_.reset(brush);
    selectedBrush_ = brush_;
  }
  // Background colour and mode are set on every call, even when the brush object is reused.
  SetBkColor(dc_, ColorToRGB(brush_.color));
  SetBkMode(dc_, brush_.clear ? TRANSPARENT : OPAQUE);
}

void TCanvas::RequireFont() {
  if (!(fontSelected_ && selectedFont_ == font_)) {
    HGDIOBJ old = SelectObject(dc_, font_.Handle());
    if (!oldFont_) oldFont_ = old;
    selectedFont_ = font_;  // keeps the handle alive while it is selected
    fontSelected_ = true;
  }
  // Text colour is set on every call because it is context state and not part of the font handle.
  SetTextColor(dc_, ColorToRGB(font_.Color()));
}

void TCanvas::FillRect(const RECT& rect) {
  // With a clear brush, FillRect and FrameRect draw nothing.
  if (!dc_ || brush_.clear) return;
  RequireBrush();
  ::FillRect(dc_, &rect, brush_handle_.get());
}

void TCanvas::FrameRect(const RECT& rect) {
  if (!dc_ || brush_.clear) return;
  RequireBrush();
  ::FrameRect(dc_, &rect, brush_handle_.get());
}

void TCanvas::Rectangle(const RECT& rect) {
  if (!dc_) return;
  RequirePen();
  RequireBrush();
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::Ellipse(const RECT& rect) {
  if (!dc_) return;
  RequirePen();
  RequireBrush();
  ::Ellipse(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::MoveTo(int x, int y) {
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (!dc_) return;
  RequirePen();
  ::LineTo(dc_, x, y);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  if (!dc_) return;
  RequireFont();
  RequireBrush();
  ::TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TCanvas::TextRect(RECT& rect, const std::wstring& text, UINT flags) {
  if (!dc_) return 0;
  RequireFont();
  RequireBrush();
  return ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

SIZE TCanvas::TextExtent(const std::wstring& text) {
  SIZE size{};
  if (!dc_) return size;
  RequireFont();
  ::GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void TCanvas::DrawFocusRect(const RECT& rect) {
  if (!dc_) return;
  // The focus frame is an XOR of the text colours; give it the canvas's colours.
  RequireFont();
  RequireBrush();
  ::DrawFocusRect(dc_, &rect);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  // The graphic's own size is used: a 32 by 16 graphic at (10, 20) fills (10, 20, 42, 36).
  RECT rect{x, y, x + graphic.Width(), y + graphic.Height()};
  StretchDraw(rect, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, const TGraphic& graphic) {
  if (dc_ && !graphic.Empty()) graphic.Draw(dc_, rect);
}

// Without a device context the result is CLR_INVALID.
COLORREF TCanvas::Pixel(int x, int y) { return dc_ ? GetPixel(dc_, x, y) : CLR_INVALID; }

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (dc_) ::SetPixel(dc_, x, y, ColorToRGB(color));
}

}  // namespace tessaroxa::framework
