// The millimetre ruler above and left of a document page: ticks, margins, the
// selection's extent and the cursor's position marker, painted by the painting
// library; a drag with the left button reports its steps while the cursor stays on
// the ruler.
#pragma once

#include <windows.h>

#include "common/gdi_holders_win.h"
#include "controls/custom_win_control_win.h"
#include "controls/ruler_state.h"
#include "ctlpaint/paintvane.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::controls {

class TQelRuler : public TCustomWinControl {
 public:
  explicit TQelRuler(framework::TComponent* owner);
  ~TQelRuler() override;

  // The eight integers behind one setter, indexed as TRulerValue.
  int Value(TRulerValue which) const { return values_.Get(which); }
  void SetValue(TRulerValue which, int value);
  int Zoom() const { return Value(TRulerValue::Zoom); }
  void SetZoom(int value) { SetValue(TRulerValue::Zoom, value); }
  int Position() const { return Value(TRulerValue::Position); }
  // Moves only the marker; nothing is drawn for the current value.
  void SetPosition(int value) { SetValue(TRulerValue::Position, value); }
  // Both selection ends at once; false (and no repaint) when neither changed.
  bool SetSizeRange(int startPos, int endPos);

  TRulerType RulerType() const { return rulerType_; }
  void SetRulerType(TRulerType value);
  bool Dragging() const { return drag_.Active(); }

  framework::TNotifyEvent OnStartDrag, OnEndDrag;
  sealmodel::TDragEvent OnDragTo;

 protected:
  void Loaded() override;
  void Paint() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
               int y) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void RecreateRulerFont();
  void DragStep(int x, int y);
  // Frees the cursor and reports the end, once.
  void EndDrag();

  TRulerValues values_;
  TRulerType rulerType_ = rtHorzRuler;
  TRulerInsets insets_;
  OwnedGdi<HFONT> rulerFont_;
  TRulerDrag drag_;
  bool releasing_ = false;  // our own release of the capture is no loss of it
};

}  // namespace tessaroxa::controls
