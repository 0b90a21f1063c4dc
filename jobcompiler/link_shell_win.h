// The Win32 shell of the engraver link, one per library: the device library loaded from
// the program folder, the plug-event window, the message boxes, the status sink and the
// link with its four threads. Nothing here runs in DllMain: the library starts the shell
// on first use and stops it before it unloads.
//
// Entry points for the parameter interface:
//   Start / Stop              load and unload (Stop on the thread that called Start)
//   SetHostWindow             spHostWindow, with its device report
//   Link().Queue()            the job queue and command slots (QueueCompiledJob,
//                             StartNextJob, MoveToOrigin, ReturnToOrigin, ClearJobs,
//                             ClearAll, QueueCommand, TraceLocateFrame, RunInPattern)
//   Link().StartCompile()     sets the compile thread's event; CompileCancelFlag()
//   Link().SetClosing()       spStop's closing flag
//   Link().Transferring(), JobSenderBusy(), JobPaused(), CommandBusy(), JobCount(),
//   EngraverOpen()            the answers of the queries
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "jobcompiler/engraver_link.h"
#include "jobcompiler/library_state.h"
#include "jobcompiler/link_platform_win.h"
#include "jobcompiler/plug_window_win.h"
#include "jobcompiler/portwire_library_win.h"
#include "jobcompiler/window_status_sink_win.h"

namespace tessaroxa::jobcompiler {

inline constexpr wchar_t kDeviceLibraryName[] = L"Portwire.dll";

class LinkShell {
 public:
  LinkShell() = default;
  ~LinkShell() { Stop(); }
  LinkShell(const LinkShell&) = delete;
  LinkShell& operator=(const LinkShell&) = delete;

  // Loads the device library from the program folder, makes the plug-event window on the
  // calling thread (whose message loop then serves plug events), starts the link's
  // threads and looks for the engraver. compile: the compile thread's work. boxes: the
  // prompt service, null for the library's message boxes; tests answer with their own.
  // False when already started. Without a device library no engraver is ever found.
  bool Start(TLibraryState& state, std::function<void()> compile, LinkBoxes* boxes = nullptr);
  // Ends the threads with bounded waits, closes the engraver when it no longer answers,
  // withdraws the plug callback, destroys the window and unloads the device library.
  // False when a thread did not end: the link and the device library stay as they are
  // (it still uses them), the shell counts as started, so no second link starts over
  // it, and a later Stop tries again.
  bool Stop();
  bool Started() const { return link_ != nullptr; }
  bool DeviceLibraryLoaded() const { return device_.Loaded(); }

  // Sets the receiver of WM_ENGRAVER_STATUS and reports the engraver's presence to it.
  void SetHostWindow(HWND window);

  EngraverLink& Link() { return *link_; }
  WindowStatusSink& Sink() { return sink_; }

 private:
  WindowStatusSink sink_;
  PortwireLibrary device_;
  SystemLinkClock clock_;
  SystemThreadPriorities priorities_;
  MessageBoxes message_boxes_{sink_};
  PlugWindow window_;
  std::unique_ptr<EngraverLink> link_;
};

// The shell of the loaded library.
LinkShell& GLinkShell();

}  // namespace tessaroxa::jobcompiler
