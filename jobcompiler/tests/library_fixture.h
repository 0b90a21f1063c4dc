// The library's parts wired together over fakes: live state, queue, compile worker and
// parameter interface, with a recording sink, files in memory and a fake host. There is
// no compile thread: tests run the compile that StartCompile asked for with RunCompile.
#pragma once

#include <map>
#include <optional>

#include "jobcompiler/compile_worker.h"
#include "jobcompiler/parameter_interface.h"
#include "jobcompiler/tests/fake_job_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/memory_file_store.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler::test_support {

// The compile thread's event and cancel flag, shared with the job link as in the library.
class FakeCompileLink : public FakeJobLink, public CompileControl {
 public:
  bool CompileRunning() override { return compiling; }
  void CancelCompile() override {
    FakeJobLink::CancelCompile();
    cancel = true;
  }
  bool StartCompile() override {
    if (compiling) return false;
    compiling = true;
    return true;
  }
  const std::atomic<bool>& CancelFlag() override { return cancel; }
  void ApplyThreadPriority() override { ++priority_calls; }

  std::atomic<bool> cancel{false};
  int priority_calls = 0;
};

class FakeHost : public HostServices, public LinkQueries {
 public:
  void SetHostWindow(std::intptr_t window) override { host_window = window; }
  std::optional<JobPicture> ReadJobBitmap(std::intptr_t bitmap) override {
    const auto found = bitmaps.find(bitmap);
    if (found == bitmaps.end()) return std::nullopt;
    return found->second;
  }
  void SetClosing(bool closing) override { state->Closing = closing; }
  bool Transferring() override { return transferring; }
  bool JobPaused() override { return paused; }
  bool CommandBusy() override { return command_busy; }
  std::int32_t JobCount() override { return job_count; }

  TLibraryState* state = nullptr;
  std::intptr_t host_window = 0;
  std::map<std::intptr_t, JobPicture> bitmaps;
  bool transferring = false, paused = false, command_busy = false;
  std::int32_t job_count = 0;
};

struct LibraryFixture {
  LibraryFixture() {
    host.state = &state;
    state.Live.Steps = 1;
    state.Live.Grave = true;  // black pixels burn
  }

  // The compile the thread would run now, as it runs it.
  void RunCompile() {
    link.cancel = false;
    worker.RunCompile();
    link.compiling = false;
  }

  std::intptr_t Set(std::int32_t code, std::intptr_t value) { return params.Set(code, value); }
  template <typename T>
  std::intptr_t SetAddress(std::int32_t code, const T* value) {
    return params.Set(code, reinterpret_cast<std::intptr_t>(value));
  }

  TLibraryState state;
  FakeCompileLink link;
  ScriptedPrompt prompt;
  RecordingSink sink;
  MemoryFileStore files;
  FakeHost host;
  JobQueue queue{state, link, prompt, sink};
  CompileWorker worker{state, queue, link, link, sink, CompileWorkerServices{files, {}}};
  ParameterInterface params{ParameterTargets{state, queue, link, host, link, host, files, sink}};
};

}  // namespace tessaroxa::jobcompiler::test_support
