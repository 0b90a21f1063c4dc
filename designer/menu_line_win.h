// The main window's menu line: the ten menus of the frame as a bar of captions inside
// the tool bar band (not the platform's menu bar), so that the zoom and font boxes
// stand beside it and the items can be spread to the width of the tool bar below.
// A caption opens its menu as a popup owned by the frame, which handles its commands.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/controls_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::designer {

class TMenuLine : public framework::TCustomControl {
 public:
  explicit TMenuLine(framework::TComponent* owner);

  // The menu whose top-level items the line shows; its popups go to `owner`'s window.
  void SetMenu(framework::TMenu* menu, framework::TWinControl* popupOwner);
  int ItemCount() const;
  // The width of an item's caption with its margins, without spacing.
  int ItemWidth(int index) const;
  int ItemSpacing() const { return spacing_; }
  void SetItemSpacing(int value);
  // The height one item needs with the line's font.
  int ItemHeight() const;
  // Where an item lies in the line's client area.
  RECT ItemRect(int index) const;
  int ItemAt(int x, int y) const;

  // Opens a menu as a click on its caption does; -1 opens none. Returns once the menu
  // (and any menu the user moved on to) has closed.
  void OpenMenu(int index);
  // Alt + a letter: the menu whose caption marks that letter; 0 the first menu.
  bool OpenMenuByKey(wchar_t key);

  std::function<void(TMenuLine* sender)> OnEnterMenuLoop;

 protected:
  void Paint() override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  std::wstring Caption(int index) const;
  framework::TMenuItem* Head(int index) const;
  void SetHot(int index);
  static LRESULT CALLBACK MenuFilter(int code, WPARAM wParam, LPARAM lParam);

  framework::TMenu* menu_ = nullptr;
  framework::TWinControl* popupOwner_ = nullptr;
  int spacing_ = 0;
  int hot_ = -1;
  int open_ = -1;
  int next_ = -1;  // the menu the user moved on to while one was open
};

}  // namespace tessaroxa::designer
