// The controls of the main window's frame, from top to bottom: the menu band (menu line,
// zoom box, font box, help and engraving buttons, system bar), the tool band (command
// buttons, line-style box, office and layer buttons, page bar), the library panel at
// the right, the status bar, the five popup menus and the picture lists. The form owns
// them all; this record only names them.
#pragma once

#include <array>

#include "controls/combo_box_win.h"
#include "controls/control_bar_win.h"
#include "controls/page_control_win.h"
#include "controls/spin_edit_win.h"
#include "controls/status_bar_win.h"
#include "controls/system_bar_win.h"
#include "controls/thumb_views_win.h"
#include "designer/menu_line_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/menus_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::designer {

struct FrameBars {
  controls::TQelControlBar* menuBar = nullptr;
  framework::TPanel* bkMBar = nullptr;
  TMenuLine* mBar = nullptr;
  framework::TPanel* menuPnl = nullptr;
  framework::TToolBar* tlBar1 = nullptr;
  controls::TQelUnicodeComboBox* dispBox = nullptr;
  framework::TToolBar* tlBar2 = nullptr;
  controls::TQelUnicodeComboBox* fontBox = nullptr;
  controls::TQelUnicodeCheckBox* ckAllFont = nullptr;
  framework::TToolBar* tlBar6 = nullptr;
  controls::TQelSystemBar* sysBar = nullptr;

  controls::TQelControlBar* toolBar = nullptr;
  framework::TToolBar* tlBar3 = nullptr;
  framework::TPanel* tlPnl = nullptr;
  framework::TToolBar* tlBar4 = nullptr;
  controls::TQelLineSelectBox* lineBox = nullptr;
  framework::TToolBar* tlBar5 = nullptr;
  controls::TQelUnicodePageControl* pageBar = nullptr;

  framework::TPanel* panel = nullptr;
  controls::TQelUnicodeDirview* dirview = nullptr;
  controls::TQelUnicodeFileview* fileview = nullptr;
  controls::TQelUnicodeStatusBar* sBar = nullptr;

  std::array<framework::TPopupMenu*, 5> popups{};  // Pop1 .. Pop5

  // Commands, template pictures, drawing tools, the template switch; and the commands
  // in grey for disabled items.
  framework::TImageList* imageList1 = nullptr;
  framework::TImageList* imageList2 = nullptr;
  framework::TImageList* imageList3 = nullptr;
  framework::TImageList* imageList4 = nullptr;
  framework::TImageList* disabledImages = nullptr;

  // Buttons named by the layout, as positions in their bars.
  int btn22 = -1;  // tlBar3's last button
  int btn45 = -1;  // tlBar6's separator before the engraving buttons
  int btn33 = -1;  // tlBar5's separator before the second office suite
  int btn41 = -1;  // tlBar5's separator before the layer buttons
};

// Where a button of a tool bar lies in the bar's client area; empty without a window.
RECT ToolButtonRect(framework::TToolBar* bar, int index);
void SetToolButtonVisible(framework::TToolBar* bar, int index, bool visible);
bool ToolButtonVisible(framework::TToolBar* bar, int index);

}  // namespace tessaroxa::designer
