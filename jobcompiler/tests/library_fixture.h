// The library's parts wired together over fakes: live state, queue, compile worker and
// parameter interface, with a recording sink, files in memory and a fake host. The
// compile thread is not launched; tests run a compile with RunCompile.
#pragma once

#include <map>
#include <optional>

#include "jobcompiler/compile_worker.h"
#include "jobcompiler/parameter_interface.h"
#include "jobcompiler/tests/fake_job_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/memory_file_store.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler::testing {

// Compile state follows the worker, as in the library.
class WorkerJobLink : public FakeJobLink {
 public:
  bool CompileRunning() override { return worker != nullptr && worker->Running(); }
  void CancelCompile() override {
    FakeJobLink::CancelCompile();
    if (worker != nullptr) worker->Cancel();
  }
  CompileWorker* worker = nullptr;
};

class FakeHost : public HostServices, public TransferQueries {
 public:
  void SetHostWindow(std::intptr_t window) override { host_window = window; }
  std::optional<JobPicture> ReadJobBitmap(std::intptr_t bitmap) override {
    const auto found = bitmaps.find(bitmap);
    if (found == bitmaps.end()) return std::nullopt;
    return found->second;
  }
  bool JobBytesRemaining() override { return bytes_remaining; }
  bool JobPaused() override { return paused; }

  std::intptr_t host_window = 0;
  std::map<std::intptr_t, JobPicture> bitmaps;
  bool bytes_remaining = false, paused = false;
};

struct LibraryFixture {
  LibraryFixture() {
    link.worker = &worker;
    state.Live.Steps = 1;
    state.Live.Grave = true;  // black pixels burn
  }

  std::intptr_t Set(std::int32_t code, std::intptr_t value) { return params.Set(code, value); }
  template <typename T>
  std::intptr_t SetAddress(std::int32_t code, const T* value) {
    return params.Set(code, reinterpret_cast<std::intptr_t>(value));
  }

  TLibraryState state;
  WorkerJobLink link;
  ScriptedPrompt prompt;
  RecordingSink sink;
  MemoryFileStore files;
  FakeHost host;
  JobQueue queue{state, link, prompt, sink};
  CompileWorker worker{state, queue, link, sink, CompileWorkerServices{files, {}, {}}};
  ParameterInterface params{ParameterTargets{state, queue, link, host, worker, host, files, sink}};
};

}  // namespace tessaroxa::jobcompiler::testing
