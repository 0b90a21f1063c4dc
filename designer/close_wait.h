// Closing while the engraver is transmitting: the user confirms, the job is stopped,
// the windows hide, and the program ends when the device reports the stop, the job
// end or its removal, or when a timer tick finds the device closed.
#pragma once

#include <cstdint>
#include <string>

namespace tessaroxa::designer {

class CloseHost {
 public:
  virtual ~CloseHost() = default;
  virtual bool Transferring() const = 0;
  virtual bool DeviceOpen() const = 0;
  virtual bool AskYesNo(const std::wstring& text) = 0;
  // Modal; status reports (and so FinishClosing) may run while it is open.
  virtual void ShowError(const std::wstring& text) = 0;
  virtual void StopJobForExit() = 0;
  virtual void HideTrayIcon() = 0;
  virtual void HideWindows() = 0;
  virtual void SetTimer(unsigned interval_ms, bool enabled) = 0;
  virtual void WaitAfterStop() = 0;  // the one bounded pause after the stop request
  virtual void CloseMessageBox() = 0;
  virtual void CloseMainWindow() = 0;
};

inline constexpr unsigned kCloseWaitFirstTick = 5000;
inline constexpr unsigned kCloseWaitTick = 1000;

class CloseWait {
 public:
  // confirm_text and waiting_text are the two message-box entries with their "|"
  // already turned into line breaks.
  CloseWait(CloseHost& host, std::wstring confirm_text, std::wstring waiting_text)
      : host_(host), confirm_(std::move(confirm_text)), waiting_(std::move(waiting_text)) {}

  bool Closing() const { return closing_; }
  bool Finished() const { return finished_; }
  // The texts follow the language in use when the question and the box are shown.
  void SetTexts(std::wstring confirm_text, std::wstring waiting_text) {
    confirm_ = std::move(confirm_text);
    waiting_ = std::move(waiting_text);
  }

  bool CloseQuery();  // may the main window close now?
  void TimerTick();
  void FinishClosing();  // a status report ended the job while closing
  // A device status report (kind and value as the job compiler posts them): while
  // closing, the device gone, the stop sent or the job's end finishes the close.
  void StatusReport(std::int32_t kind, std::intptr_t value);

 private:
  CloseHost& host_;
  std::wstring confirm_;
  std::wstring waiting_;
  bool closing_ = false;
  bool finished_ = false;
};

}  // namespace tessaroxa::designer
