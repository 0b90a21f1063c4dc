/*
 * TLabel is a windowless control that paints its text with the DrawText flags from TextFlags and
 * measures itself with the same flags for auto size. TPanel is a windowed control painted as a
 * filled area with an optional outer bevel and a centred caption. For auto size, a TPanel takes
 * the size that holds its visible children.
 */
#include "framework/std_controls_win.h"

#include <algorithm>

#include "common/gdi_holders_win.h"

namespace tessaroxa::framework {

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  width_ = 65;
  height_ = 17;
  SetAutoSize(true);
}

UINT TLabel::TextFlags() const {
  // alignment_ is ORed in as a DrawText alignment flag; wrapping breaks lines at the width, and
  // otherwise the text stays on one line.
  return alignment_ | (wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS;
}

void TLabel::SetAlignment(UINT value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Wrapping changes the height the text needs, so the size is recalculated.
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

bool TLabel::CanAutoSize(int& width, int& height) {
  const tessaroxa::WindowDC screen;
  {
    TCanvas canvas(screen.get());
    canvas.SetFont(Font());
    std::wstring text = Text();
    // With wrapping, the given width is kept (at least 1) for DT_CALCRECT to break lines in;
    // without it, the rectangle starts empty and DrawText widens it to fit the text.
    RECT rect{0, 0, wordWrap_ ? std::max(width, 1) : 0, 0};
    // An empty text is measured as "Wg" so the height still holds one line with ascenders and
    // descenders, while the width below becomes 0.
    canvas.TextRect(rect, text.empty() ? L"Wg" : text, TextFlags() | DT_CALCRECT);
    if (!wordWrap_) width = text.empty() ? 0 : rect.right;
    height = rect.bottom;
  }
  return true;
}

void TLabel::Paint(TCanvas& canvas) {
  RECT rect = ClientRect();
  // A transparent label leaves the parent's painting visible behind its text.
  if (!transparent_) {
    canvas.Brush().color = Color();
    canvas.FillRect(rect);
  }
  // The clear brush stops the text from drawing its own background.
  canvas.Brush().clear = true;
  canvas.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  canvas.TextRect(rect, Text(), TextFlags());
}

// ---- TPanel ----

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  width_ = 185;
  height_ = 41;
}

void TPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.className = L"TxPanel";
}

void TPanel::SetBevelOuter(TBevelCut value) {
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  Invalidate();
}

void TPanel::Paint() {
  RECT rect = ClientRect();
  TCanvas& canvas = Canvas();
  canvas.Brush().color = Color();
  canvas.FillRect(rect);
  if (bevelOuter_ != TBevelCut::None) {
    DrawEdge(canvas.Handle(), &rect,
             bevelOuter_ == TBevelCut::Raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
  }
  std::wstring text = Text();
  if (!text.empty()) {
    canvas.Brush().clear = true;
    canvas.TextRect(rect, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The panel paints on its own canvas, so the brush is set back for later fills.
    canvas.Brush().clear = false;
  }
}

bool TPanel::CanAutoSize(int& width, int& height) {
  // Without children, the panel keeps its size.
  if (ControlCount() == 0) return false;
  int right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    // A child at left 10 with width 50 needs a width of 60; hidden children are not counted.
    right = std::max(right, child->Left() + child->Width());
    bottom = std::max(bottom, child->Top() + child->Height());
  }
  width = right;
  height = bottom;
  return true;
}

}  // namespace tessaroxa::framework
