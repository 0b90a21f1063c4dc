/*
 * Runs the engrave dialog and the laser-path file question for the exports. RunEngraveDialog keeps
 * the caller's bitmaps in a guard until the new form takes them. It then reports progress to the
 * host, measures the job, sets the texts and lays the form out, and that layout also loads the
 * settings. The dialog is shown modally, and the job starts only after OK. RunLaserPathFile asks
 * for an .EGV file, waits until the compiler stops compiling, and passes it the file's path.
 */
#include "engraveplugin/engrave_dialog_win.h"

#include <memory>

#include "engraveplugin/engrave_form_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "jobcompiler/system_params.h"
#include "sealmodel/seal_messages.h"

namespace tessaroxa::engraveplugin {
namespace {

// Only sends when there is a host; the pairs of numbers are passed as the caller gives them.
void Progress(HWND host, std::intptr_t wparam, std::intptr_t lparam) {
  if (host != nullptr) {
    SendMessageW(host, sealmodel::WM_STATUS_PROGRESS, static_cast<WPARAM>(wparam), lparam);
  }
}

// The two bitmaps until the dialog holds them: deleted when anything fails first.
class HandedBitmaps {
 public:
  HandedBitmaps(HBITMAP preview, HBITMAP work) : preview_(preview), work_(work) {}
  // When both handles are the same bitmap, it is deleted once.
  ~HandedBitmaps() {
    if (preview_ != nullptr) DeleteObject(preview_);
    if (work_ != nullptr && work_ != preview_) DeleteObject(work_);
  }
  HandedBitmaps(const HandedBitmaps&) = delete;
  HandedBitmaps& operator=(const HandedBitmaps&) = delete;
  // After this the form owns both bitmaps, and the destructor deletes nothing.
  void HandTo(TfrmEngrave& form) {
    form.SetJobBitmaps(preview_, work_);
    preview_ = work_ = nullptr;
  }

 private:
  HBITMAP preview_;
  HBITMAP work_;
};

}  // namespace

int RunEngraveDialog(const EngraveDialogRequest& request, TEngraverSettings& record,
                     jobcompiler::ControlSurface& compiler,
                     const std::function<void(TfrmEngrave&)>& prepared) {
  // The guard is built first. A throw in the framework setup, the format registration or the
  // form's constructor therefore still frees both bitmaps.
  HandedBitmaps bitmaps(request.Preview, request.Work);
  framework::InitializeFramework();
  RegisterHpglPictureFormat();
  Progress(request.Host, -2, 12);
  auto form = std::make_unique<TfrmEngrave>(request.Host, record, compiler, request.Host);
  Progress(request.Host, 1, 2);
  SetEngraveHostWindow(request.Host);
  bitmaps.HandTo(*form);
  form->SetLanguageFile(request.LanguageFile);
  // `job` lives inside the form, so it is used only before form.reset().
  EngraveJob& job = form->Job();
  job.FileMode = request.FileMode;
  MeasureJob(job, TJobFileKind::jfkPicture, JobTargets{record, compiler, request.Host});
  form->ApplyEngraveTexts(request.Title, LoadPluginTexts(request.LanguageFile, L"ENGRAVE_FORM",
                                                         kStopQuestionKey, kEngraveTextCount));
  Progress(request.Host, 1, 3);
  form->LayoutControls();
  Progress(request.Host, -1, 0);
  if (prepared) prepared(*form);
  const int result = form->ShowModal();
  // Only mrOk starts the job; every other result returns 0.
  if (result == framework::mrOk) StartJob(job, true, JobTargets{record, compiler, request.Host});
  // The form is freed before the last progress message reaches the host.
  form.reset();
  Progress(request.Host, -1, 0);
  return result == framework::mrOk ? -1 : 0;
}

void RunLaserPathFile(HWND host, const std::wstring& dialog_title,
                      jobcompiler::ControlSurface& compiler) {
  framework::InitializeFramework();
  framework::TOpenDialog dialog;
  dialog.title = dialog_title;
  dialog.filter = L"Engrave Files(*.EGV)|*.EGV";
  dialog.options = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // A cancelled question or an empty name ends here without touching the compiler.
  if (!dialog.Execute(host) || dialog.fileName.empty()) return;
  // The compiler refuses a file while it compiles; one that is refused for what it holds
  // is reported by the compiler to the host, which says why.
  if (!WaitWhileCompiling(compiler,
                          JobTargets{Plugin().Settings(), compiler, host}.CompilingWaitMs)) {
    return;
  }
  // The path's buffer belongs to `dialog` and lasts until this returns; the compiler copies it
  // during the call.
  compiler.SetAddress(jobcompiler::spRunEgvFile, dialog.fileName.c_str());
}

}  // namespace tessaroxa::engraveplugin
