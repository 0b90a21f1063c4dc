/*
 * Runs the link to the engraver device. Start launches the monitor, command, job and compile
 * threads and then opens the device. Stop raises every termination flag and event, answers open
 * boxes and joins each thread with a bounded wait. OpenEngraver takes the first device index whose
 * input matches the engraver signature; if none matches, RenewWatchIndex registers plug
 * notification on the first index that does not open, and OnPlugEvent reopens or closes the device
 * on arrival and removal. device_lock_ guards device_index_, and queue_.Lock() guards the fields
 * shared through state_.
 */
#include "jobcompiler/engraver_link.h"

#include <exception>
#include <utility>

#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler {

EngraverLink::EngraverLink(TLibraryState& state, const LinkServices& services)
    : state_(state),
      services_(services),
      watch_(services.clock, services.boxes, state.Texts, closing_),
      packets_(services.device, services.clock, watch_, closing_),
      queue_(state, *this, services.boxes, services.sink) {}

EngraverLink::~EngraverLink() { Stop(); }

void EngraverLink::Launch(Worker& worker, void (EngraverLink::*body)()) {
  // ended is set however body ends, so Join's bounded wait sees a failed thread as ended.
  worker.thread = std::thread([this, &worker, body] {
    // A thread that fails ends, reported; Stop still finds it ended.
    try {
      (this->*body)();
    } catch (const std::exception& error) {
      ReportFault(error.what());
    } catch (...) {
      ReportFault("unknown exception");
    }
    worker.ended.Set();
  });
}

void EngraverLink::SetFaultReporter(std::function<void(const char* what)> reporter) {
  fault_reporter_ = std::move(reporter);
}

void EngraverLink::ReportFault(const char* what) {
  if (!fault_reporter_) return;
  // A reporter that throws is ignored, so no exception leaves the worker thread.
  try {
    fault_reporter_(what);
  } catch (...) {
  }
}

void EngraverLink::Start(std::function<void()> compile) {
  // A second Start does nothing until a Stop has completed.
  if (started_) return;
  started_ = true;
  compile_ = std::move(compile);
  services_.notifier.Register(0);
  watch_index_ = 0;
  Launch(monitor_thread_, &EngraverLink::RunMonitor);
  Launch(command_thread_, &EngraverLink::RunCommandSender);
  Launch(job_thread_, &EngraverLink::RunJobSender);
  Launch(compile_thread_, &EngraverLink::RunCompiler);
  OpenEngraver();
}

bool EngraverLink::Join(Worker& worker) {
  if (!worker.thread.joinable()) return true;
  // A thread that does not end in time stays unjoined. Stop then returns false with started_ still
  // true, so that it can be called again.
  if (!worker.ended.WaitFor(kThreadEndWaitMs)) return false;
  worker.thread.join();
  return true;
}

bool EngraverLink::Stop() {
  if (!started_) return true;
  // The flags are raised before the events are set, so each woken thread sees termination.
  terminating_ = true;
  closing_ = true;  // no box may open while the threads end
  job_.terminating = true;
  command_.terminating = true;
  cancel_compile_ = true;
  stop_.Set();
  // A box still open would hold its thread: answer it.
  services_.boxes.AnswerOpenRetryBox(false);
  services_.boxes.CancelOpenNextJobQuestion();
  pause_event_.Set();
  job_event_.Set();
  command_event_.Set();
  monitor_event_.Set();
  compile_event_.Set();
  bool ended = true;
  for (Worker* worker : {&job_thread_, &command_thread_, &monitor_thread_, &compile_thread_}) {
    // Join is called first so that every thread is waited for, even after one has failed.
    ended = Join(*worker) && ended;
  }
  if (!ended) return false;
  started_ = false;
  CloseEngraver(false);
  if (watch_index_ != kNoDevice) services_.notifier.Withdraw(watch_index_);
  watch_index_ = kNoDevice;
  return true;
}

void EngraverLink::SetClosing(bool closing) {
  std::lock_guard lock(queue_.Lock());
  closing_ = closing;
  state_.Closing = closing;
}

void EngraverLink::ApplyThreadPriority() {
  std::int32_t level = kPriorityNormal;
  {
    std::lock_guard lock(queue_.Lock());
    level = state_.ThreadPriority;
  }
  services_.priorities.SetCurrentThread(level);
}

bool EngraverLink::StartCompile() {
  // compile_event_ stays set until a compile has finished, so a second start while one runs is
  // refused.
  if (terminating_ || compile_event_.IsSet()) return false;
  // Cleared here rather than when the thread wakes: a stop that comes between the two
  // must reach the compile.
  cancel_compile_ = false;
  compile_event_.Set();
  return true;
}

void EngraverLink::RunCompiler() {
  while (!terminating_) {
    compile_event_.Wait();
    // Stop sets the event to wake this thread; the flag tells it to end.
    if (terminating_) return;
    // A compile that raised is over all the same, reported: the next one must be able
    // to start.
    try {
      if (compile_) compile_();
    } catch (const std::exception& error) {
      ReportFault(error.what());
    } catch (...) {
      ReportFault("unknown exception");
    }
    compile_event_.Reset();
  }
}

// Opening and closing.

void EngraverLink::OnPlugEvent(std::uint32_t event) {
  if (event == kPlugRemoved) CloseEngraver(true);
  if (event == kPlugArrived) OpenEngraver();
}

void EngraverLink::RenewWatchIndex() {
  Ch341Device& device = services_.device;
  std::int32_t watch = kNoDevice;
  for (std::int32_t i = 0; i < kDeviceIndexCount; ++i) {
    // The first index that fails to open is the one watched for an arriving device. When every
    // index opens, none is watched.
    if (!device.OpenDevice(i)) {
      watch = i;
      break;
    }
    device.CloseDevice(i);  // the scan only looks: it keeps nothing open
  }
  const std::int32_t registered = watch_index_;
  if (watch == registered) return;
  if (registered != kNoDevice) services_.notifier.Withdraw(registered);
  if (watch != kNoDevice) services_.notifier.Register(watch);
  watch_index_ = watch;
}

void EngraverLink::OpenEngraver() {
  std::unique_lock lock(device_lock_);
  if (device_index_ != kNoDevice) return;
  Ch341Device& device = services_.device;
  std::int32_t found = kNoDevice;
  std::uint32_t status = 0;
  for (std::int32_t i = 0; i < kDeviceIndexCount && found == kNoDevice; ++i) {
    if (!device.OpenDevice(i)) continue;
    device.ResetDevice(i);
    if (device.GetInput(i, status) && IsEngraverSignature(status)) {
      found = i;
    } else {
      device.CloseDevice(i);
    }
  }
  if (found == kNoDevice) {
    RenewWatchIndex();
    return;
  }
  device.InitParallel(found);
  const bool back_from_reset = IsBackFromReset(status);
  services_.boxes.AnswerOpenRetryBox(!back_from_reset);
  services_.boxes.CancelOpenNextJobQuestion();
  packets_.SetDeviceIndex(found);
  device_index_ = found;
  {
    std::lock_guard queue_lock(queue_.Lock());
    state_.DeviceIndex = found;
  }
  lock.unlock();
  // A device back from reset drops every queued item before returning to origin. Otherwise it
  // returns to origin only when no job is being sent.
  if (back_from_reset) {
    queue_.ClearAll();
    queue_.ReturnToOrigin();
  } else if (!JobSenderBusy()) {
    queue_.ReturnToOrigin();
  }
  ReportDevicePresence(services_.sink, true);
}

void EngraverLink::CloseEngraver(bool removal) {
  std::lock_guard lock(device_lock_);
  const std::int32_t index = device_index_;
  // The device is closed only once InitParallel fails on it, so an event for another device leaves
  // an answering engraver open.
  if (index != kNoDevice && !services_.device.InitParallel(index)) {
    services_.boxes.CancelOpenNextJobQuestion();
    services_.device.CloseDevice(index);
    device_index_ = kNoDevice;
    packets_.SetDeviceIndex(kNoDevice);
    {
      std::lock_guard queue_lock(queue_.Lock());
      state_.DeviceIndex = kNoDevice;
    }
    if (removal) services_.sink.PostStatus(eskDevice, 0);
  }
  if (device_index_ == kNoDevice && !terminating_) RenewWatchIndex();
}

// Queries.

bool EngraverLink::Transferring() { return streaming_ || CommandSenderBusy(); }

bool EngraverLink::CommandBusy() { return CommandSenderBusy() || queue_.AnyCommandQueued(); }

// The job being sent counts as one, added to the runs still queued.
std::int32_t EngraverLink::JobCount() { return (sending_ ? 1 : 0) + queue_.RemainingRuns(); }

}  // namespace tessaroxa::jobcompiler
