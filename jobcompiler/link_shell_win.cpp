#include "jobcompiler/link_shell_win.h"

#include <utility>

#include "common/module_names_win.h"

namespace tessaroxa::jobcompiler {

bool LinkShell::Start(TLibraryState& state, std::function<void()> compile, LinkBoxes* boxes) {
  if (link_ != nullptr) return false;
  device_.SetPlugCallback(&PlugWindow::PostPlugEvent);
  device_.Load(ProgramFolder() + kDeviceLibraryName);
  LinkBoxes& used_boxes = boxes != nullptr ? *boxes : message_boxes_;
  link_ = std::make_unique<EngraverLink>(
      state, LinkServices{device_, device_, clock_, used_boxes, priorities_, sink_});
  window_.Create(*link_);
  link_->SetFaultReporter([](const char* what) {
    OutputDebugStringA("Cmdforge: a thread of the engraver link ended: ");
    OutputDebugStringA(what);
    OutputDebugStringA("\n");
  });
  link_->Start(std::move(compile));
  return true;
}

bool LinkShell::Stop() {
  if (link_ == nullptr) return true;
  if (!link_->Stop()) {
    // A thread is still inside the link or the device library: leave both to it rather
    // than pull them away under it. Plug events no longer reach the half-stopped link.
    window_.Destroy();
    return false;
  }
  window_.Destroy();
  link_.reset();
  device_.Unload();
  return true;
}

void LinkShell::SetHostWindow(HWND window) {
  sink_.SetHostWindow(window);
  if (link_ != nullptr) ReportDevicePresence(sink_, link_->EngraverOpen());
}

LinkShell& GLinkShell() {
  // Never destroyed: a destructor would run at unload, inside DllMain, where no thread
  // may be waited for. The library stops the shell before it unloads.
  static LinkShell* shell = new LinkShell;
  return *shell;
}

}  // namespace tessaroxa::jobcompiler
