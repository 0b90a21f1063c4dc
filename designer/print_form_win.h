// The print window of the active document: it borrows the document's seals that lie
// wholly on the printable area onto a page of its own, shows them with zoom and hand
// tools, and prints them or writes them to an enhanced metafile. It runs as a quick
// full-screen preview or as a window with menu, tool bar and status bar. Every
// borrowed seal goes back to the document, in its place, however the window ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "controls/scroll_box_win.h"
#include "controls/status_bar_win.h"
#include "designer/language_pack.h"
#include "framework/actions_win.h"
#include "framework/comctl_controls_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"
#include "sealmodel/draw_panel_win.h"

namespace tessaroxa::designer {

class TfrmChild;

// WParam 1: the quick preview; 0: the print window.
inline constexpr UINT WM_PRINTMODE = WM_USER + 29;

// The print option word kept while the program runs.
extern std::uint32_t GPrintOptions;

// What the print window needs of the main window.
class PrintHost {
 public:
  virtual ~PrintHost() = default;
  virtual const TextTables& PackTexts() const = 0;
  // The main window's status bar, lent to the print window; none without one.
  virtual controls::TQelUnicodeStatusBar* LendStatusBar() = 0;
  // The status bar goes back to the main window, visible as its View menu says.
  virtual void ReturnStatusBar(controls::TQelUnicodeStatusBar& bar) = 0;
  // The main window and its floating windows hidden (false) or shown again.
  virtual void ShowFrameWindows(bool show, bool alsoMainForm) = 0;
  virtual void ShowFrame() = 0;
  // SmartFloatWnd is checked.
  virtual bool SmartFloatingWindows() const = 0;
  virtual bool ZoomDocument(TfrmChild& child, int value, int flags) = 0;
  // -1 freezes the taskbar's drawing, 0 releases it.
  virtual void LockTaskbarDrawing(int lock) = 0;
  virtual void ShowAboutBox(HWND owner) = 0;
  virtual void ShowHelpPage(HWND owner, int topic) = 0;
  // The dialogs library's print dialog over `options`; true on OK.
  virtual bool PrintOptionsDialog(HWND owner, std::uint32_t& options) = 0;
};

class TfrmPrint : public framework::TCustomForm {
 public:
  TfrmPrint(framework::TCustomForm* owner, TfrmChild& document, PrintHost& host);
  ~TfrmPrint() override;

  sealmodel::TQelDrawPanel* VPage() const { return vPage_; }
  controls::TQelUnicodeScrollBox* VBox() const { return vBox_; }
  framework::TToolBar* Tools() const { return tools_; }
  framework::TAction* Action(const char* name) const;
  // The quick preview has no border.
  bool QuickPreview() const { return BorderStyle() == framework::TFormBorderStyle::None; }
  // The seals borrowed from the document, the last of its page first.
  const std::vector<sealmodel::TQelSealObj*>& Borrowed() const { return borrowed_; }

  void ApplyLanguage();
  void BorrowSeals();
  void ReturnSeals();
  bool SealFitsPaper(const sealmodel::TQelSealObj& seal) const;
  void ShowPrinterInfo();
  int FitZoom() const;
  void SetZoom(int value);
  void UpdateToolMode();
  void FileExitExecute(framework::TAction* action);
  void FilePrintExecute();

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateBoxAndPage();
  void PrintMode(bool quickPreview);
  void FormShow();
  // The quick preview's placement: the whole screen.
  void FillScreen();
  void FormActivate();
  void FormClose();
  void PageSetup();
  void PrintToMetafile(bool negative, bool mirrored, bool vector);
  void VPageMouseDown(framework::TMouseButton button);
  void VPageClick();
  const std::wstring& PrintText(int index) const;
  controls::TQelUnicodeStatusBar* LentBar() const { return lentBar_; }

  TfrmChild& document_;
  PrintHost& host_;
  framework::TActionList* actMgr_ = nullptr;
  std::vector<framework::TAction*> actions_;  // in list order
  framework::TMainMenu* menu_ = nullptr;
  framework::TToolBar* tools_ = nullptr;
  controls::TQelUnicodeScrollBox* vBox_ = nullptr;
  sealmodel::TQelDrawPanel* vPage_ = nullptr;
  controls::TQelUnicodeStatusBar* lentBar_ = nullptr;
  // The document page's seals in their order before any was borrowed.
  std::vector<sealmodel::TQelSealObj*> documentOrder_;
  std::vector<sealmodel::TQelSealObj*> borrowed_;
  bool borrowing_ = false;
  bool closed_ = false;
};

// The print window is open for this form.
bool IsPrintForm(const framework::TCustomForm* form);

// The print window over `document`: created, set to its mode, shown modally and freed,
// with the taskbar's drawing frozen meanwhile; the document has its seals back
// whatever ends the window. The modal result; 0, showing nothing, while one is open.
int ShowPrintWindow(framework::TCustomForm* owner, TfrmChild& document, bool quickPreview,
                    PrintHost& host);

}  // namespace tessaroxa::designer
