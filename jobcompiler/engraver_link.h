// The engraver link with its threads: the job sender, the command sender (highest
// priority), the stall monitor and the compile thread, each waiting on its own
// manual-reset event, over the packet exchange, the stall watch and the job queue. It
// also opens and closes the engraver and keeps the plug callback at the watch index.
//
// Locks, outermost first: the queue lock and the packet lock are never held together;
// the monitor lock (inside StallWatch) is innermost. Commands are only handed over under
// the queue lock, never sent.
//
// Platform-free: the device library, clock, boxes, priorities and status sink come in
// LinkServices. The Win32 shell (link_shell_win.h) loads the device library, makes the
// hidden plug-event window and owns one EngraverLink for the library.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "jobcompiler/job_queue.h"
#include "jobcompiler/library_state.h"
#include "jobcompiler/link_services.h"
#include "jobcompiler/manual_event.h"
#include "jobcompiler/packet_link.h"
#include "jobcompiler/stall_watch.h"

namespace tessaroxa::jobcompiler {

// Plug events of the device library.
inline constexpr std::uint32_t kPlugRemoved = 0;
inline constexpr std::uint32_t kPlugRemovalPending = 1;
inline constexpr std::uint32_t kPlugArrived = 3;

inline constexpr std::int32_t kDeviceIndexCount = 8;
inline constexpr std::uint32_t kMonitorIntervalMs = 500;
inline constexpr std::uint32_t kCommandPollMs = 20;
inline constexpr std::int64_t kMaxCommandPolls = 15001;
inline constexpr std::uint32_t kPauseReachedPollMs = 10;
inline constexpr std::int32_t kMaxPauseReachedPolls = 500;
inline constexpr std::uint32_t kStopWhileClosingMs = 100;
// How long Stop waits for each thread before leaving it behind.
inline constexpr std::uint32_t kThreadEndWaitMs = 5000;

class EngraverLink final : public JobLink {
 public:
  EngraverLink(TLibraryState& state, const LinkServices& services);
  ~EngraverLink() override;
  EngraverLink(const EngraverLink&) = delete;
  EngraverLink& operator=(const EngraverLink&) = delete;

  // Registers the plug callback at index 0, starts the four threads and looks for the
  // engraver. compile is the compile thread's work: it runs each time StartCompile sets
  // the thread's event, with the cancel flag cleared; the event is reset after it.
  void Start(std::function<void()> compile);
  // Where a thread of the link that ended by an exception is reported (and a job sender
  // whose clean-up failed); set before Start. The link's threads call it.
  void SetFaultReporter(std::function<void(const char* what)> reporter);
  // Ends the threads (their waits end at once), runs the closing step and withdraws the
  // plug callback. False when a thread did not end within kThreadEndWaitMs each: the
  // link must then be left alive (never destroyed), as that thread still uses it.
  bool Stop();

  JobQueue& Queue() { return queue_; }
  StatusSink& Sink() { return services_.sink; }

  // The compile thread: false when a compile is already running.
  bool StartCompile();
  // Sets the calling thread's priority to the priority setting (spTaskPriority); the
  // compile thread calls it as a compile begins, the job sender as a job starts.
  void ApplyThreadPriority();
  // Set by ClearJobs while a compile runs; the compile polls it.
  const std::atomic<bool>& CompileCancelFlag() const { return cancel_compile_; }

  // The closing flag (spStop): every wait and retry ends at once and no box is shown.
  void SetClosing(bool closing);
  bool Closing() const { return closing_; }

  // A plug event, on the thread of the hidden window: removed closes the engraver when
  // it no longer answers, arrived opens one when none is open.
  void OnPlugEvent(std::uint32_t event);
  void OpenEngraver();
  void CloseEngraver(bool removal);
  std::int32_t DeviceIndex() const { return device_index_; }
  std::int32_t WatchIndex() const { return watch_index_; }

  // What the parameter interface answers.
  bool Transferring();  // bytes of a job remain to be sent, or a command is being sent
  bool JobPaused() const { return paused_; }
  bool HeldAtPause() const { return pause_in_effect_; }
  bool CommandBusy();  // a command is being sent or waits in a slot
  std::int32_t JobCount();
  std::int64_t ResentPackets() const { return packets_.ResentPackets(); }

  // JobLink
  bool EngraverOpen() override { return device_index_ != kNoDevice; }
  bool JobSenderBusy() override { return job_event_.IsSet(); }
  bool CommandSenderBusy() override { return command_event_.IsSet(); }
  bool CompileRunning() override { return compile_event_.IsSet(); }
  bool Terminating() override { return terminating_; }
  void StartJob(std::string text, const TJobSettings& job) override;
  void SendCommand(std::string text) override;
  void TogglePause() override;
  void AbortTransfer() override;
  void AbortCommand() override;
  void CancelCompile() override { cancel_compile_ = true; }

 private:
  void RenewWatchIndex();

  void RunJobSender();
  void SendOneJob();
  void EndFailedJob();
  void ReportFault(const char* what);
  void PassPausePoint();
  void RunCommandSender();
  void SendOneCommand();
  bool CommandMayGo(const std::string& text, bool stopped_job);
  void WaitForCommandEnd();
  void RunMonitor();
  void RunCompiler();

  TLibraryState& state_;
  LinkServices services_;
  std::atomic<bool> closing_{false};
  std::atomic<bool> terminating_{false};
  StallWatch watch_;
  PacketLink packets_;
  JobQueue queue_;

  std::atomic<std::int32_t> device_index_{kNoDevice};
  std::atomic<std::int32_t> watch_index_{kNoDevice};
  std::mutex device_lock_;  // opening and closing, one at a time

  ManualEvent stop_;
  ManualEvent job_event_, command_event_, monitor_event_, compile_event_;

  // The job sender.
  TransferState job_;
  TJobSettings job_settings_;
  ManualEvent pause_event_{true};
  std::atomic<bool> paused_{false};
  std::atomic<bool> pause_in_effect_{false};
  std::atomic<bool> sending_{false};    // from the first packet to the job's end
  std::atomic<bool> streaming_{false};  // while bytes of the job remain
  std::atomic<bool> failed_{false};
  // A job was aborted while it was sent or paused: the bare stop that follows goes out
  // even when the sender has already ended it.
  std::atomic<bool> stopped_job_{false};

  // The command sender.
  TransferState command_;

  std::function<void()> compile_;
  std::function<void(const char*)> fault_reporter_;
  std::atomic<bool> cancel_compile_{false};

  struct Worker {
    std::thread thread;
    ManualEvent ended;
  };
  Worker job_thread_, command_thread_, monitor_thread_, compile_thread_;
  bool started_ = false;
  void Launch(Worker& worker, void (EngraverLink::*body)());
  bool Join(Worker& worker);
};

}  // namespace tessaroxa::jobcompiler
