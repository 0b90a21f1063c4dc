// The main window's status bar: one of three pane layouts, the progress bar that any
// part of the program drives with WM_STATUS_PROGRESS, the Caps, Num and Scroll lamps
// (click to toggle the key) and pane icons that fire the bar's events. The painting
// library lays the panes out and paints them; the bar keeps their rectangles.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/bar_rules.h"
#include "controls/custom_win_control_win.h"
#include "controls/progress_protocol.h"
#include "ctlpaint/paintvane.h"

namespace tessaroxa::controls {

// The bar's texts, indexed as they are published.
enum class TStatusText {
  PrinterInfo = 0,
  DeveloperInfo,
  Brandmint,
  EmailAddr,
  HomePage,
  PrintInfoA,
  PrintInfoB,
  PrgBarInfo,
};
inline constexpr int kStatusTextCount = 8;

class TQelUnicodeStatusBar : public TCustomWinControl {
 public:
  explicit TQelUnicodeStatusBar(framework::TComponent* owner);

  // Tenths of a millimetre; each write redraws the pane's text at once.
  int XPosition() const { return xPosition_; }
  void SetXPosition(int value);
  int YPosition() const { return yPosition_; }
  void SetYPosition(int value);
  // Hundredths of a millimetre.
  int HorzSize() const { return horzSize_; }
  void SetHorzSize(int value) { SetSelectionSize(value, vertSize_); }
  int VertSize() const { return vertSize_; }
  void SetVertSize(int value) { SetSelectionSize(horzSize_, value); }
  void SetSelectionSize(int width, int height);
  // Tenths of a millimetre.
  int PaperHSize() const { return paperHSize_; }
  void SetPaperHSize(int value) { SetPaperSize(value, paperVSize_); }
  int PaperVSize() const { return paperVSize_; }
  void SetPaperVSize(int value) { SetPaperSize(paperHSize_, value); }

  bool FileModified() const { return fileModified_; }
  void SetFileModified(bool value);
  TBarType BarType() const { return barType_; }
  void SetBarType(TBarType value);

  bool ProgressBar() const { return progress_.Shown(); }
  void SetProgressBar(bool value) { Carry(progress_.SetShown(value)); }
  int PrgBarWidth() const { return prgBarWidth_; }
  void SetPrgBarWidth(int value);
  int PrgBarPosition() const { return progress_.Position(); }
  void SetPrgBarPosition(int value) { Carry(progress_.SetPosition(value)); }
  int PrgBarMax() const { return progress_.Max(); }
  void SetPrgBarMax(int value) { Carry(progress_.SetMax(value)); }
  bool AutoShowPrgBar() const { return progress_.AutoShow(); }
  void SetAutoShowPrgBar(bool value) { Carry(progress_.SetAutoShow(value)); }
  void StartProgress(int max) { Carry(progress_.Start(max)); }
  void StepProgress(int n) { Carry(progress_.Step(n)); }
  void CompleteProgress() { Carry(progress_.Complete()); }

  const std::wstring& InfoText(TStatusText which) const {
    return texts_[static_cast<int>(which)];
  }
  // Compared ignoring case; a change lays its layout out again.
  void SetInfoText(TStatusText which, const std::wstring& value);

  // Reads the toggle state of the three keys and repaints each lamp that changed.
  void UpdateKeyboardLamps();
  bool LampOn(int vk) const;
  // The printer's name, a blank, its horizontal dots per inch and "dpi"; "None!"
  // without a printer.
  static std::wstring GetPrinterText();
  const std::wstring& NativeLanguageName() const { return languageName_; }
  // Where a pane or a lamp (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) lies.
  RECT PaneRect(TStatusPane pane) const;
  RECT LampRect(int vk) const;

  framework::TNotifyEvent OnEmail, OnHomePage, OnSaveFile, OnBrandmint, OnPageSetup, OnPrint,
      OnPrintNow;

 protected:
  void Loaded() override;
  void Paint() override;
  void Resize() override;
  void MouseUp(framework::TMouseButton button, framework::TShiftState shift, int x,
               int y) override;
  void Click() override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void SetPaperSize(int width, int height);
  // Carries out what a progress change asks for.
  void Carry(TProgressRedraw redraw);
  void DrawProgressNow();
  void DrawPositionNow(int value, const RECT& pane);
  void InvalidatePane(const RECT& pane);
  // The painting library's layout routines on a measuring DC with the bar's font.
  template <typename Layout>
  void Measure(Layout layout);
  void LayoutLamps();
  void LayoutProgress();
  void LayoutDocument();
  void LayoutNormal();
  void LayoutPrint();
  // What a click at (x, y) reaches; fires it.
  void ClickAt(int x, int y);
  bool OverClickable(int x, int y) const;
  // The event of the clickable icon of the shown layout under (x, y).
  std::optional<TStatusEvent> IconEventAt(int x, int y) const;
  void FireEvent(TStatusEvent event);
  int LampAt(int x, int y) const;

  int xPosition_ = 0, yPosition_ = 0;
  int horzSize_ = 0, vertSize_ = 0;
  int paperHSize_ = 0, paperVSize_ = 0;
  bool fileModified_ = false;
  TBarType barType_ = btNormal;
  int prgBarWidth_ = 0;
  TProgressState progress_;
  // Where the blocks drawn at once last reached; nothing after a layout or a full paint.
  std::optional<int> drawnFillEnd_;
  std::array<std::wstring, kStatusTextCount> texts_;
  std::wstring languageName_;
  OwnedGdi<HBITMAP> icons_;
  POINT released_{};  // where the button went up, for the click that follows
  bool capsOn_ = false, numOn_ = false, scrollOn_ = false;

  RECT scrollLamp_{}, numLamp_{}, capsLamp_{};
  RECT progressText_{}, progressBar_{};
  std::array<RECT, 4> normalPanes_{};    // developer, version, e-mail, home page
  std::array<RECT, 6> documentPanes_{};  // X, Y, size, modified lamp, paper, printer
  std::array<RECT, 3> printPanes_{};     // print A, print B, printer
};

}  // namespace tessaroxa::controls
