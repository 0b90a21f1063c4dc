// The minimise, restore and close buttons of a maximised document window, shown in
// the main window's menu line. Windowless: its parent paints it through the painting
// library, and a click sends the command to the frame's active document window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/controls_win.h"

namespace tessaroxa::controls {

class TQelSystemBar : public framework::TGraphicControl {
 public:
  explicit TQelSystemBar(framework::TComponent* owner);

  // Three buttons wide, whatever width is asked for.
  void SetBounds(int left, int top, int width, int height) override;
  // 0 none, 1 minimise, 2 restore, 3 close.
  std::uint8_t HotButton() const { return hot_; }
  std::uint8_t PressedButton() const { return pressed_; }

  framework::TNotifyEvent OnVisibleChanged;

 protected:
  void Paint(framework::TCanvas& canvas) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void Click() override;
  void VisibleChanged() override;
  void WndProc(framework::TMessage& message) override;

 private:
  void SetHot(std::uint8_t button);
  void SetPressed(std::uint8_t button);

  std::uint8_t hot_ = 0;
  std::uint8_t pressed_ = 0;
};

}  // namespace tessaroxa::controls
