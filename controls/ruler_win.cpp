/*
 * A ruler control that paints through QelRulerPaint and reports drags with the left button. Value
 * changes go through TRulerValues, which says whether to invalidate or only redraw the position
 * marker directly on the window's DC. A press confines the cursor to the control and starts
 * TRulerDrag. Moves fire OnDragTo with the last and the current points. The release or a lost
 * capture ends the drag once, freeing the cursor and firing OnEndDrag.
 */
#include "controls/ruler_win.h"

#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "framework/services_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::controls {

namespace {

constexpr COLORREF kMarkerColor = 0xBF6A10;
constexpr int kRulerPointSize = 6;
constexpr wchar_t kRulerFace[] = L"Small Fonts";
constexpr int kUpright = 900;  // tenths of a degree: the vertical ruler's text runs upward

}  // namespace

TQelRuler::TQelRuler(framework::TComponent* owner) : TCustomWinControl(owner) {
  SetControlStyle(ControlStyle() | framework::csCaptureMouse | framework::csClickEvents |
                  framework::csDoubleClicks | framework::csOpaque);
  SetDoubleBuffered(true);
  SetColor(RGB(255, 255, 255));
  framework::TFont font = Font();
  font.SetName(kRulerFace);
  // A negative height means character height: 6 points at 96 dpi gives -8 pixels.
  font.SetHeight(-MulDiv(kRulerPointSize, framework::Screen().PixelsPerInch(), 72));
  SetFont(font);
  insets_ = RulerInsets(sealmodel::GScreenPixelsPerMm);
  RecreateRulerFont();
}

TQelRuler::~TQelRuler() {
  // Frees the cursor from the confinement set when the drag began.
  if (drag_.Active()) framework::ClipCursorTo(nullptr);
}

void TQelRuler::RecreateRulerFont() {
  HFONT font = CreateFontFromHFONT(Font().Handle(), rulerType_ == rtVertRuler ? kUpright : 0,
                                   kRulerPointSize, kRulerFace);
  // If creation fails, the previous ruler font stays in use.
  if (font == nullptr) return;
  rulerFont_.reset(font);
}

void TQelRuler::Loaded() {
  TCustomWinControl::Loaded();
  const int thickness = RulerThickness(GetHeightOfFont(Font().Handle(), false), insets_);
  if (rulerType_ == rtVertRuler)
    SetWidth(thickness);
  else
    SetHeight(thickness);
  SetCursor(curHand1);
}

void TQelRuler::SetRulerType(TRulerType value) {
  if (value == rulerType_) return;
  rulerType_ = value;
  RecreateRulerFont();
  Invalidate();
}

void TQelRuler::SetValue(TRulerValue which, int value) {
  switch (values_.Set(which, value)) {
    case TRulerChange::None:
      return;
    case TRulerChange::Repaint:
      Invalidate();
      return;
    case TRulerChange::MoveMarker:
      break;
  }
  // position holds the old marker spot; the call erases the marker there and draws it at value.
  // value is then stored even when there is no handle.
  int position = values_.Get(TRulerValue::Position);
  if (HandleAllocated()) {
    const WindowDC dc(Handle());
    DrawRulerPositionFlag(dc.get(), rulerType_, insets_.m, insets_.n, Width(), Height(),
                          kMarkerColor, &position, value, true);
  }
  values_.StorePosition(value);
}

bool TQelRuler::SetSizeRange(int startPos, int endPos) {
  if (!values_.SetSizeRange(startPos, endPos)) return false;
  Invalidate();
  return true;
}

void TQelRuler::Paint() {
  int position = values_.Get(TRulerValue::Position);
  QelRulerPaint(CanvasDC(), Handle(), rulerFont_.get(), rulerType_, Value(TRulerValue::MarginPosA),
                Value(TRulerValue::MarginPosB), Value(TRulerValue::TickStartPos),
                Value(TRulerValue::TickEndPos), Value(TRulerValue::SizeStartPos),
                Value(TRulerValue::SizeEndPos), insets_.m, insets_.n, Zoom(), &position,
                PixelsPerMmAtZoom(Zoom(), sealmodel::GScreenPixelsPerMm), kMarkerColor);
  // QelRulerPaint gets the position by pointer and may write to it; storing it back lets the next
  // marker move erase the right spot.
  values_.StorePosition(position);
}

// ---- Drag ----

void TQelRuler::MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                          int y) {
  TCustomWinControl::MouseDown(button, shift, x, y);
  if (button != framework::TMouseButton::Left) return;
  sealmodel::CallNotifyEvent(this, OnStartDrag);
  RECT confined{};
  sealmodel::ClipCursorToControl(this, confined);
  framework::Screen().SetCursor(curHand2);
  const POINT at = ClientToScreen(POINT{x, y});
  // The drag starts at the press's screen point, so the first step is measured from there.
  drag_.Press(at.x, at.y);
}

void TQelRuler::DragStep(int x, int y) {
  const POINT last{drag_.LastX(), drag_.LastY()};
  POINT now = last;
  // The handler gets the last and the new point and may adjust now; the drag continues from
  // whatever it leaves there.
  sealmodel::FireDragEvent(this, last, POINT{x, y}, now, OnDragTo);
  drag_.StepTo(now.x, now.y);
  // Paints whatever the handler invalidated before the next move arrives.
  UpdateWindow(Handle());
}

void TQelRuler::MouseMove(framework::TShiftState shift, int x, int y) {
  TCustomWinControl::MouseMove(shift, x, y);
  if (drag_.Active() && (shift & framework::ssLeft) != 0) DragStep(x, y);
}

void TQelRuler::MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
                        int y) {
  TCustomWinControl::MouseUp(button, shift, x, y);
  if (button != framework::TMouseButton::Left || !drag_.Active()) return;
  // The release point counts as a last step before the drag ends.
  DragStep(x, y);
  EndDrag();
}

void TQelRuler::EndDrag() {
  if (!drag_.Finish()) return;
  framework::Screen().SetCursor(framework::crDefault);
  framework::ClipCursorTo(nullptr);
  sealmodel::CallNotifyEvent(this, OnEndDrag);
}

void TQelRuler::WndProc(framework::TMessage& message) {
  if (message.msg == WM_LBUTTONUP) {
    // The framework lets the capture go before the release reaches MouseUp.
    releasing_ = true;
    TCustomWinControl::WndProc(message);
    releasing_ = false;
    return;
  }
  // A capture lost any other way ends the drag. The flag stops this during WM_LBUTTONUP, so
  // MouseUp still makes the last step and ends the drag itself.
  if (message.msg == WM_CAPTURECHANGED && !releasing_) EndDrag();
  TCustomWinControl::WndProc(message);
}

}  // namespace tessaroxa::controls
