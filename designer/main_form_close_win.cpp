// Closing while the engraver transmits: the question, the stop, the shared timer's
// box, and the status reports that end the wait.
#include "designer/main_form_close_win.h"

#include "controls/text_routines.h"
#include "ctlpaint/paintvane.h"
#include "designer/tray_notify_win.h"
#include "jobcompiler/system_params.h"
#include "sealmodel/message_boxes_win.h"

namespace tessaroxa::designer {

using namespace jobcompiler;

namespace {

// The one pause after the stop request, so the compiler's threads see it before the
// window decides whether it may close.
constexpr DWORD kPauseAfterStopMs = 1000;
// The shared timer's first interval; the close wait sets its own.
constexpr unsigned kIdleTimerInterval = 500000;

}  // namespace

std::intptr_t TfrmMain::Closing::Query(std::int32_t code) const {
  return form_.engraver_ ? form_.engraver_->Get(code) : 0;
}

bool TfrmMain::Closing::Transferring() const { return Query(gqTransferring) != 0; }

bool TfrmMain::Closing::DeviceOpen() const { return Query(gqDeviceOpen) != 0; }

bool TfrmMain::Closing::AskYesNo(const std::wstring& text) {
  return sealmodel::MsgBoxYesNo(form_.Handle(), text) == IDYES;
}

void TfrmMain::Closing::ShowError(const std::wstring& text) {
  sealmodel::MsgBoxError(nullptr, text);
}

// 1: the program is closing, so every wait and retry of the compiler ends at once.
void TfrmMain::Closing::StopJobForExit() {
  if (form_.engraver_) form_.engraver_->Set(spStop, 1);
}

// The floating windows leave the screen with the frame's routine for them; the main
// window hides here.
void TfrmMain::Closing::HideWindows() { form_.ShowFloatingWindows(false, true); }

void TfrmMain::Closing::SetTimer(unsigned interval_ms, bool enabled) {
  form_.sharedTimer_->SetEnabled(false);
  form_.sharedTimer_->SetInterval(interval_ms);
  form_.sharedTimer_->SetEnabled(enabled);
}

void TfrmMain::Closing::WaitAfterStop() { Sleep(kPauseAfterStopMs); }

void TfrmMain::Closing::CloseMessageBox() { ::CloseMessageBox(kApplicationTitle); }

void TfrmMain::CreateSharedTimer() {
  closing_ = std::make_unique<Closing>(*this);
  sharedTimer_ = new framework::TTimer(this);
  sharedTimer_->SetEnabled(false);
  sharedTimer_->SetInterval(kIdleTimerInterval);
  sharedTimer_->OnTimer = [this](framework::TTimer*) { SharedTimerTick(); };
  OnCloseQuery = [this](framework::TCustomForm*, bool& can_close) { FormCloseQuery(can_close); };
  // Every question answered: from here on a document handed over would never open.
  OnClose = [this](framework::TCustomForm*, framework::TCloseAction&) { closedForGood_ = true; };
}

namespace {

std::wstring BoxText(const TextTables& texts, int entry) {
  return controls::ExpandLineBreaks(texts.At(TextTable::kMessageBox, entry), 2);
}

}  // namespace

void TfrmMain::FormCloseQuery(bool& can_close) {
  closing_->Wait().SetTexts(BoxText(texts_, Entry(TextTable::kMessageBox, 20)),
                            BoxText(texts_, Entry(TextTable::kMessageBox, 22)));
  can_close = closing_->Wait().CloseQuery();
}

void TfrmMain::SharedTimerTick() {
  // The close wait may close the program; timers wait for the end of a long step.
  closing_->Wait().TimerTick();
}

void TfrmMain::FinishClosing() { closing_->Wait().FinishClosing(); }

bool TfrmMain::ClosingForJob() const { return closing_->Wait().Closing(); }

void TfrmMain::EngraverStatusReport(WPARAM kind, LPARAM value) {
  // Shown first: a report that ends the close wait closes the window.
  EngraverStatus(static_cast<std::int32_t>(kind), static_cast<std::intptr_t>(value));
  closing_->Wait().StatusReport(static_cast<std::int32_t>(kind), static_cast<std::intptr_t>(value));
}

}  // namespace tessaroxa::designer
