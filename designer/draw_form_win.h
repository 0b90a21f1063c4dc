// The drawing-tool palette: a small floating window whose buttons run the main
// window's drawing tools, or, with the template switch down, its 24 preset templates;
// it also holds the colour new elements take.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "common/gdi_holders_win.h"
#include "controls/thumb_views_win.h"
#include "controls/unicode_edits_win.h"
#include "designer/command_images.h"
#include "framework/actions_win.h"
#include "framework/bitmap_win.h"
#include "framework/controls_win.h"
#include "framework/std_controls_win.h"

namespace tessaroxa::designer {

// What the palette takes from the main window. The image lists stay the main window's;
// any of them may be missing (the buttons then show no pictures).
struct PaletteSetup {
  // The 48 actions of the drawing-tool list: 24 tools, then 24 templates.
  std::vector<framework::TAction*> toolActions;
  framework::TImageList* templates = nullptr;       // the template pictures
  framework::TImageList* tools = nullptr;           // the tool pictures
  framework::TImageList* templateSwitch = nullptr;  // the switch's picture
  std::function<void()> setColor;                   // EditSetColor
  // HelpHomePage: the eye runs it, and is enabled while it is (a home page is given).
  framework::TAction* homePage = nullptr;
  // The main window's shortcuts, run for a key the palette itself does not take; true
  // when one ran.
  std::function<bool(WORD key, framework::TShiftState shift)> mainShortCut;
};

// A tool bar whose buttons wrap to the bar's width, at a fixed button size.
class TPaletteToolBar : public controls::TQelUnicodeToolBar {
 public:
  TPaletteToolBar(framework::TComponent* owner, int buttonWidth, int buttonHeight);
  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void RestoreWindowState() override;

 private:
  int buttonWidth_, buttonHeight_;
};

class TfrmDraw : public framework::TCustomForm {
 public:
  TfrmDraw(framework::TComponent* owner, PaletteSetup setup);

  // The tool button of Tag 0-23 (Btn0-Btn23) and where it stands.
  TPaletteToolBar* ToolBarOf(int tag) const;
  int ButtonIndexOf(int tag) const;
  TPaletteToolBar* TemplateSwitchBar() const { return toolBar6_; }
  bool TemplatesShown() const;
  // Btn24: the tool buttons become the templates, or the tools again.
  void SetTemplatesShown(bool shown);
  controls::TQelView* ColorBox() const { return clBox_; }
  // The eye above the tools, which opens the maker's home page.
  controls::TQelView* Eye() const { return appEye_; }

  void UpdateImages();
  // Its own shortcuts first (it has none today), then the main window's: a user who
  // last clicked a tool still reaches every command by its keys.
  bool IsShortCut(WORD key, framework::TShiftState shift) override;

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void CreateEye();
  void CreateToolBars();
  void CreateColorBar();
  void CreateTemplateSwitch();
  // Puts a bar of Panel1 below the ones before it, across the panel.
  void StackInPanel(framework::TControl& bar, int height);
  void Btn24Click();
  void FormShow();

  PaletteSetup setup_;
  controls::TQelView* appEye_ = nullptr;
  OwnedGdi<HBITMAP> eyeNormal_;
  OwnedGdi<HBITMAP> eyeHot_;
  framework::TPanel* panel1_ = nullptr;
  std::vector<TPaletteToolBar*> toolBars_;  // ToolBar1-ToolBar4
  TPaletteToolBar* toolBar5_ = nullptr;
  framework::TPanel* panel2_ = nullptr;
  controls::TQelView* clBar_ = nullptr;
  controls::TQelView* clBox_ = nullptr;
  TPaletteToolBar* toolBar6_ = nullptr;
  framework::TImageList* greyTools_ = nullptr;
  framework::TImageList* greySwitch_ = nullptr;
  int stackTop_ = 0;
};

}  // namespace tessaroxa::designer
