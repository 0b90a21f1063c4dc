#include "designer/close_wait.h"

#include "jobcompiler/status_report.h"

namespace tessaroxa::designer {

bool CloseWait::CloseQuery() {
  if (closing_ || !host_.Transferring()) return true;
  closing_ = host_.AskYesNo(confirm_);
  if (!closing_) return false;
  host_.StopJobForExit();
  host_.HideTrayIcon();
  host_.HideWindows();
  const bool can_close = !host_.Transferring();
  host_.SetTimer(kCloseWaitFirstTick, !can_close);
  host_.WaitAfterStop();
  // Closing now: the reports the stop still brings must not close the window again.
  if (can_close) finished_ = true;
  return can_close;
}

void CloseWait::TimerTick() {
  if (!closing_ || finished_) return;
  host_.SetTimer(kCloseWaitTick, false);
  host_.ShowError(waiting_);
  // The device may have ended the job while the box was open: the window is then
  // closing already and must not be closed or waited for again.
  if (finished_) return;
  if (host_.DeviceOpen())
    host_.SetTimer(kCloseWaitTick, true);
  else
    host_.CloseMainWindow();
}

void CloseWait::FinishClosing() {
  if (finished_) return;
  finished_ = true;
  host_.SetTimer(kCloseWaitTick, false);
  host_.CloseMessageBox();
  host_.CloseMainWindow();
}

void CloseWait::StatusReport(std::int32_t kind, std::intptr_t value) {
  if (!closing_) return;
  using namespace jobcompiler;
  const bool ends =
      (kind == eskDevice && value == 0) || kind == eskStopped || kind == eskJobFinished;
  if (ends) FinishClosing();
}

}  // namespace tessaroxa::designer
