// The main window's two-tab strip with three icon buttons, painted and hit-tested by
// the painting library. A click counts only where the press began.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/gdi_holders_win.h"
#include "ctlpaint/paintvane.h"
#include "framework/controls_win.h"

namespace tessaroxa::controls {

// An item was clicked: 0 or 1 a tab, 2 to 4 an icon button; `checked` its state after.
using TButtonsClick =
    std::function<void(framework::TControl* sender, std::uint8_t btnIndex, bool checked)>;

inline constexpr std::uint8_t kNoPageItem = 255;

class TQelUnicodePageControl : public framework::TCustomControl {
 public:
  explicit TQelUnicodePageControl(framework::TComponent* owner);

  TPageBtnStates States() const { return states_; }
  std::uint8_t PressedItem() const { return pressed_; }
  // Keeps an icon button in step with its command.
  void SetButtonChecked(bool checked, std::uint8_t index);

  const std::wstring& Caption0() const { return captions_[0]; }
  void SetCaption0(const std::wstring& value) { SetCaption(0, value); }
  const std::wstring& Caption1() const { return captions_[1]; }
  void SetCaption1(const std::wstring& value) { SetCaption(1, value); }
  COLORREF InColor() const { return inColor_; }
  void SetInColor(COLORREF value);
  int BandWidth() const { return bandWidth_; }
  void SetBandWidth(int value);

  TButtonsClick OnBtnClick;

 protected:
  void Paint() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
               int y) override;
  void MouseLeave() override;
  void Click() override;
  void WndProc(framework::TMessage& message) override;

 private:
  std::uint8_t ItemAt(int x, int y);
  void SetStates(TPageBtnStates states);
  void SetCaption(int index, const std::wstring& value);

  TPageBtnStates states_ = 0;
  std::uint8_t pressed_ = kNoPageItem;
  POINT released_{};  // where the button went up, for the click that follows
  OwnedGdi<HBITMAP> icons_;
  std::wstring captions_[2];
  COLORREF inColor_ = 0xC0C0CB;
  int bandWidth_ = 11;
};

}  // namespace tessaroxa::controls
