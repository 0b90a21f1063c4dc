#include "jobcompiler/cmdforge_library_win.h"

#include <windows.h>

#include <mutex>

#include "jobcompiler/file_store_win.h"
#include "jobcompiler/hpgl_rows_win.h"
#include "jobcompiler/job_bitmap_win.h"
#include "jobcompiler/library.h"
#include "jobcompiler/link_shell_win.h"

namespace tessaroxa::jobcompiler {
namespace {

// The engraver link as the parameter interface and the compile see it.
class LinkAdapter final : public CompileControl, public LinkQueries {
 public:
  explicit LinkAdapter(EngraverLink& link) : link_(link) {}
  bool StartCompile() override { return link_.StartCompile(); }
  bool CompileRunning() override { return link_.CompileRunning(); }
  const std::atomic<bool>& CancelFlag() override { return link_.CompileCancelFlag(); }
  void ApplyThreadPriority() override { link_.ApplyThreadPriority(); }
  void SetClosing(bool closing) override { link_.SetClosing(closing); }
  bool Transferring() override { return link_.Transferring(); }
  bool JobPaused() override { return link_.JobPaused(); }
  bool CommandBusy() override { return link_.CommandBusy(); }
  std::int32_t JobCount() override { return link_.JobCount(); }

 private:
  EngraverLink& link_;
};

class ShellHost final : public HostServices {
 public:
  explicit ShellHost(LinkShell& shell) : shell_(shell) {}
  // The interface reports the engraver's presence itself.
  void SetHostWindow(std::intptr_t window) override {
    shell_.Sink().SetHostWindow(reinterpret_cast<HWND>(window));
  }
  std::optional<JobPicture> ReadJobBitmap(std::intptr_t bitmap) override {
    return jobcompiler::ReadJobBitmap(reinterpret_cast<HBITMAP>(bitmap));
  }

 private:
  LinkShell& shell_;
};

// One per start. Never destroyed: it outlives every thread of its link, even one that
// stopped only at a later try.
struct RunningLibrary {
  explicit RunningLibrary(LinkShell& shell)
      : adapter(shell.Link()),
        host(shell),
        worker(GLibrary(), shell.Link().Queue(), shell.Link(), adapter, shell.Sink(),
               CompileWorkerServices{files, &CompileHpglRaster}),
        params(ParameterTargets{GLibrary(), shell.Link().Queue(), shell.Link(), adapter, adapter,
                                host, files, shell.Sink()}) {}

  Win32FileStore files;
  LinkAdapter adapter;
  ShellHost host;
  CompileWorker worker;
  ParameterInterface params;
};

std::mutex g_start_lock;
RunningLibrary* g_running = nullptr;

}  // namespace

ParameterInterface* StartedParameters() {
  std::lock_guard lock(g_start_lock);
  if (g_running != nullptr) return &g_running->params;
  LinkShell& shell = GLinkShell();
  // The compile thread can only be asked for a compile through the parameter interface,
  // which exists before the first request.
  if (!shell.Start(GLibrary(), [] {
        if (g_running != nullptr) g_running->worker.RunCompile();
      })) {
    return nullptr;
  }
  g_running = new RunningLibrary(shell);
  return &g_running->params;
}

bool StopLibrary() {
  std::lock_guard lock(g_start_lock);
  if (g_running == nullptr) return true;
  if (!GLinkShell().Stop()) return false;
  g_running->params.Bands().Release();
  g_running = nullptr;
  GLibrary() = TLibraryState{};
  return true;
}

}  // namespace tessaroxa::jobcompiler
