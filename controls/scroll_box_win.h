// A scrolling container that hides the platform's scroll bars and paints, in its own
// non-client area, a flat border and a band of scroll buttons (drawn and hit-tested by
// the painting library). It scrolls by band buttons, the wheel and the arrow keys and
// reports every scroll. TQelUnicodeScrollBox keeps a single child centred.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ctlpaint/paintvane.h"
#include "framework/scrolling_win.h"

namespace tessaroxa::controls {

enum TBorderSide : std::uint8_t { brLeft = 1, brTop = 2, brRight = 4, brBottom = 8 };
enum class TBoxBorderStyle : std::uint8_t { None = 0, Single = 1 };

// ScrollMsg is WM_HSCROLL or WM_VSCROLL.
using TScrollEvent = std::function<void(framework::TControl* sender, UINT scrollMsg)>;
using TScrollBarClick = std::function<void(framework::TControl* sender, std::uint8_t btnIndex)>;

class TQelUnicodeCustomScrollBox : public framework::TScrollingWinControl {
 public:
  explicit TQelUnicodeCustomScrollBox(framework::TComponent* owner);

  // Scrolls the content by (dx, dy), clamped to what there is to show.
  void ScrollDelta(int dx, int dy);
  void SetScrollPositions(int horzPos, int vertPos);
  // A child smaller than the client area is centred, a larger one kept inside.
  void CenterChild(framework::TControl* control, RECT& rect);
  // Centres again keeping the scroll offset.
  void RecenterChild(framework::TControl* control, RECT& rect);
  void ScrollByKey(WORD key);
  // What a band part does: scroll a page (0-3) or the extra button (4); 255 nothing.
  virtual void DoScrollBarClick(std::uint8_t code);
  virtual void DoExtraButton() {}
  // Stacks the children top-down, `ItemSpacing` apart.
  virtual void ArrangeControls();

  COLORREF BorderColor() const { return borderColor_; }
  void SetBorderColor(COLORREF value);
  COLORREF BevelColor() const { return bevelColor_; }
  void SetBevelColor(COLORREF value);
  int WheelDelta() const { return wheelDelta_; }
  void SetWheelDelta(int value) { wheelDelta_ = value; }
  int ItemSpacing() const { return itemSpacing_; }
  void SetItemSpacing(int value);
  TBorders Borders() const { return borders_; }
  void SetBorders(TBorders value);
  TBoxBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBoxBorderStyle value);
  // The 3D look: a single border becomes the sunken client edge. Off for a new box.
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool value);
  // The sides with a bevel, the band's room; the band needs one.
  TBorders BevelEdges() const { return bevelEdges_; }
  void SetBevelEdges(TBorders value);
  // The band's look and state as the painting library keeps them.
  int BevelWidth() const { return bevelWidth_; }
  int ButtonSize() const { return buttonSize_; }
  TScrollBandState BandState() const { return bandState_; }
  TScrollBandPart PressedPart() const { return pressedPart_; }
  bool VerticalBand() const { return (bevelEdges_ & brLeft) != 0; }

  TScrollEvent OnScroll;
  TScrollBarClick OnScrollBarClick;

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  bool DoMouseWheel(framework::TShiftState shift, int delta, POINT mouse) override;

 private:
  bool HandleNonClient(framework::TMessage& message);
  void RepaintFrame();
  void FireScroll(UINT scrollMsg);
  bool HorzBarShown() { return HorzScrollBar().IsScrollBarVisible(); }
  bool VertBarShown() { return VertScrollBar().IsScrollBarVisible(); }
  // The bevel kind the painting library is given: without bevel edges no band has room.
  int BandKind() const { return bevelEdges_ != 0 ? bevelKind_ : 0; }

  COLORREF borderColor_ = 0xB99D7F;
  COLORREF bevelColor_ = 0x8090FF;
  int wheelDelta_ = 32;
  int itemSpacing_ = 0;
  TBorders borders_ = 0;
  TBoxBorderStyle borderStyle_ = TBoxBorderStyle::None;
  bool ctl3d_ = false;
  TBorders bevelEdges_ = brLeft;
  int bevelWidth_ = 0;
  int bevelKind_ = 0;
  int buttonSize_ = 0;
  TScrollBandState bandState_ = 0;
  TScrollBandPart pressedPart_ = 255;
};

// The page holder of a document window and of the print preview.
class TQelUnicodeScrollBox : public TQelUnicodeCustomScrollBox {
 public:
  explicit TQelUnicodeScrollBox(framework::TComponent* owner);

 protected:
  void Resize() override;
};

}  // namespace tessaroxa::controls
