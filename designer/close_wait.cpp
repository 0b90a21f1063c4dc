#include "designer/close_wait.h"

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

}  // namespace tessaroxa::designer
