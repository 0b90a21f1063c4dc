// Private to the main window: the host of its close wait, over the job compiler, the
// boxes and the shared timer.
#pragma once

#include "designer/close_wait.h"
#include "designer/main_form_win.h"

namespace tessaroxa::designer {

class TfrmMain::Closing final : public CloseHost {
 public:
  explicit Closing(TfrmMain& form) : form_(form) {}
  CloseWait& Wait() { return wait_; }

  bool Transferring() const override;
  bool DeviceOpen() const override;
  bool AskYesNo(const std::wstring& text) override;
  void ShowError(const std::wstring& text) override;
  void StopJobForExit() override;
  void HideTrayIcon() override { form_.HideTrayIcon(); }
  void HideWindows() override;
  void SetTimer(unsigned interval_ms, bool enabled) override;
  void WaitAfterStop() override;
  void CloseMessageBox() override;
  void CloseMainWindow() override { form_.Close(); }

 private:
  std::intptr_t Query(std::int32_t code) const;

  TfrmMain& form_;
  CloseWait wait_{*this, L"", L""};
};

}  // namespace tessaroxa::designer
