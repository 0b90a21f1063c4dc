// A job link that records what the queue asks of the senders.
#pragma once

#include <string>
#include <vector>

#include "jobcompiler/job_queue.h"

namespace tessaroxa::jobcompiler::test_support {

// Each query returns its public field and each action only records or counts. A test sets the
// fields, drives the queue, then reads what it asked for.
class FakeJobLink : public JobLink {
 public:
  bool EngraverOpen() override { return open; }
  bool JobSenderBusy() override { return job_busy; }
  bool CommandSenderBusy() override { return command_busy; }
  bool CompileRunning() override { return compiling; }
  bool Terminating() override { return terminating; }
  // Text and settings are kept in two vectors with the same index. After a start, the sender
  // reports busy_after_start.
  void StartJob(std::string text, const TJobSettings& job) override {
    started.push_back(std::move(text));
    started_jobs.push_back(job);
    job_busy = busy_after_start;
  }
  // After a command, the command sender reports busy_after_command, so a test decides whether it
  // still looks busy.
  void SendCommand(std::string text) override {
    commands.push_back(std::move(text));
    command_busy = busy_after_command;
  }
  void TogglePause() override { ++pause_toggles; }
  void AbortTransfer() override { ++transfer_aborts; }
  void AbortCommand() override { ++command_aborts; }
  void CancelCompile() override { ++compile_cancels; }

  // By default the engraver is open and nothing is busy, compiling or terminating, so the queue
  // may send at once.
  bool open = true, job_busy = false, command_busy = false, compiling = false;
  bool terminating = false;
  bool busy_after_start = false, busy_after_command = false;
  std::vector<std::string> started, commands;
  std::vector<TJobSettings> started_jobs;
  int pause_toggles = 0, transfer_aborts = 0, command_aborts = 0, compile_cancels = 0;
};

}  // namespace tessaroxa::jobcompiler::test_support
