// The splash window shown while the program starts: one per process, stay-on-top, with a
// progress line the program updates, closed by the program or by a click once it has
// been up for a minute.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/unicode_labels_win.h"
#include "dialogs/dialog_frames_win.h"
#include "dialogs/splash_rules.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

// The clock the splash measures its age with; tests replace it (an empty function
// restores the steady clock).
using SplashClock = std::function<std::chrono::steady_clock::time_point()>;
void SetSplashClock(SplashClock clock);

class TfrmSplash : public framework::TCustomForm {
 public:
  TfrmSplash(framework::TComponent* owner, const std::wstring& pack);
  ~TfrmSplash() override;

  controls::TQelUnicodeLabel* Label3;

  // Shows the pack's text `index` followed by `text`, and repaints the line at once.
  void ShowProgress(int index, const wchar_t* text);
  // The program's window owns the library's windows while the splash lives.
  void BindOwner(HWND appWindow) { binding_ = std::make_unique<TDialogOwnerBinding>(appWindow); }

 protected:
  void PaintWindow(HDC dc) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;

 private:
  void BuildFace();
  void Clicked();

  SplashTexts texts_;
  std::chrono::steady_clock::time_point created_;
  OwnedGdi<HBITMAP> face_;
  std::unique_ptr<TDialogOwnerBinding> binding_;
};

// The splash of this process, or null.
TfrmSplash* CurrentSplash();
// Makes and shows the splash unless one exists.
void OpenSplash(HWND appWindow, const std::wstring& pack);
// What UpdateSplash does: nothing without a splash; −1 closes it after the update.
void UpdateCurrentSplash(const wchar_t* text, int index);

}  // namespace tessaroxa::dialogs
