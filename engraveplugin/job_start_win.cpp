/*
 * Starts a job on the compiler and traces its locate frame. StartJob needs an existing file in
 * file mode or a work picture, may send the head home, frees previews, asks for a laser-path file
 * when engraving to file, sets send-after-compile, then picks a path by file kind. The raster path
 * renders a stale page again, frames it or erases its border, stretches it for the rotary
 * attachment, waits for an idle compiler and hands the picture over; the job's picture is deleted
 * whatever the outcome.
 */
#include <optional>

#include "common/file_exists_win.h"
#include "common/gdi_holders_win.h"
#include "engraveplugin/burnplug.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/plugin_state_win.h"
#include "framework/dialogs_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

namespace {

using namespace jobcompiler;

// Indices into the job's form texts for the dialog title, one for a new file and one for
// appending; a missing text gives an empty title.
constexpr int kSaveTitleText = 7;
constexpr int kAppendTitleText = 59;

std::wstring FormText(const EngraveJob& job, int index) {
  return index < static_cast<int>(job.FormTexts.size()) ? job.FormTexts[index] : L"";
}

// The laser-path file to write; nothing when the question was cancelled.
std::optional<std::wstring> AskLaserPathFile(const EngraveJob& job, const TEngraverSettings& s,
                                             HWND owner) {
  framework::TSaveDialog dialog;
  dialog.defaultExt = L"EGV";
  dialog.filter = L"Engrave Files(*.EGV)|*.EGV";
  dialog.title = FormText(job, s.CompilerMode ? kAppendTitleText : kSaveTitleText);
  // Appending to a file is what the joined mode does, so only a new job asks before
  // overwriting.
  dialog.options = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT |
                   (s.CompilerMode ? 0 : OFN_OVERWRITEPROMPT);
  // A cancelled dialog or an empty name makes StartJob stop before anything is sent.
  if (!dialog.Execute(owner) || dialog.fileName.empty()) return std::nullopt;
  return dialog.fileName;
}

void DeleteWorkBitmap(EngraveJob& job) {
  if (job.WorkBitmap != nullptr) DeleteObject(job.WorkBitmap);
  job.WorkBitmap = nullptr;
}

std::optional<SIZE> BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) != sizeof(info) ||
      info.bmWidth <= 0 || info.bmHeight <= 0) {
    return std::nullopt;
  }
  return SIZE{info.bmWidth, info.bmHeight};
}

// The page picture rendered again by the host at the current step and resolution.
void RenderPageAgain(EngraveJob& job, const JobTargets& targets) {
  // When the old picture cannot be deleted it is kept and Rendered is not updated, so the page
  // still counts as stale.
  if (job.WorkBitmap != nullptr && !DeleteObject(job.WorkBitmap)) return;
  job.WorkBitmap = nullptr;
  if (targets.Host == nullptr) return;
  // Stamped before the request, so MeasureJob and PageRenderStale compare against the step and
  // resolution asked for.
  job.Rendered = {CurrentStep(targets.Settings), targets.Settings.SystemDPI};
  SendMessageW(targets.Host, WM_RENDER_FOR_ENGRAVE, reinterpret_cast<WPARAM>(&job.WorkBitmap),
               WorkDpi(targets.Settings));
}

// The picture inside its locate frame: black outside the shape, the picture inside.
HBITMAP FramedPicture(HBITMAP picture, SIZE size, const JobTargets& targets) {
  // Also sends the rotary scale and the scaled offset, even when building the framed picture then
  // fails.
  const TLocateFrameGeometry g = SendLocateFrame(size.cx, size.cy, targets);
  OwnedGdi<HBITMAP> framed(Create1BitDIBitmap(g.Width, g.Height));
  MemoryDC frame_dc, picture_dc;
  if (!framed || !frame_dc || !picture_dc) return nullptr;
  DcSelection frame_in(frame_dc.get(), framed.get());
  DcSelection picture_in(picture_dc.get(), picture);
  DrawLocateFrame(frame_dc.get(), g, 0, targets.Settings.LocateFrame);
  // The picture lands m pixels in from each edge, and SRCAND keeps black wherever the frame or the
  // picture is black.
  BitBlt(frame_dc.get(), -g.OffsetX, -g.OffsetY, size.cx, size.cy, picture_dc.get(), 0, 0, SRCAND);
  return framed.release();
}

void ErasePictureBorder(HBITMAP picture, SIZE size) {
  MemoryDC dc;
  if (!dc) return;
  DcSelection in(dc.get(), picture);
  const std::int32_t n = BorderLineWidth(dc.get(), size.cx, size.cy);
  if (n > 0) EraseBorderLine(dc.get(), RECT{0, 0, size.cx, size.cy}, n);
}

HBITMAP StretchedPicture(HBITMAP picture, SIZE size, RotaryScale scale) {
  const std::int32_t w = ScaledLength(size.cx, scale.X), h = ScaledLength(size.cy, scale.Y);
  // A scale that truncates a side to 0 pixels gives no picture, and the raster start fails.
  if (w <= 0 || h <= 0) return nullptr;
  OwnedGdi<HBITMAP> stretched(Create1BitDIBitmap(w, h));
  MemoryDC to_dc, from_dc;
  if (!stretched || !to_dc || !from_dc) return nullptr;
  DcSelection to_in(to_dc.get(), stretched.get());
  DcSelection from_in(from_dc.get(), picture);
  // BLACKONWHITE keeps black pixels when shrinking drops rows or columns.
  SetStretchBltMode(to_dc.get(), BLACKONWHITE);
  StretchBlt(to_dc.get(), 0, 0, w, h, from_dc.get(), 0, 0, size.cx, size.cy, SRCCOPY);
  return stretched.release();
}

// Replaces the job's picture; false (and no picture) when there is no replacement.
bool ReplaceWorkBitmap(EngraveJob& job, HBITMAP replacement) {
  // The old picture goes even without a replacement, so a failed step leaves the job with no
  // picture.
  DeleteWorkBitmap(job);
  job.WorkBitmap = replacement;
  return replacement != nullptr;
}

bool StartRasterJob(EngraveJob& job, const JobTargets& targets) {
  const TEngraverSettings& s = targets.Settings;
  if (!job.FileMode && PageRenderStale(s, job.Rendered)) RenderPageAgain(job, targets);
  std::optional<SIZE> size = BitmapSize(job.WorkBitmap);
  if (!size) {
    DeleteWorkBitmap(job);
    return false;
  }
  if (FramesPicture(s)) {
    if (!ReplaceWorkBitmap(job, FramedPicture(job.WorkBitmap, *size, targets))) return false;
    // The framed picture is larger by the margin on every side, so its size is read again before
    // the stretch.
    size = BitmapSize(job.WorkBitmap);
  } else if (!s.OutBoundsLine) {
    ErasePictureBorder(job.WorkBitmap, *size);
  }
  const RotaryScale scale = SendRotaryScale(size->cx, size->cy, targets);
  if (!scale.Unit() && !ReplaceWorkBitmap(job, StretchedPicture(job.WorkBitmap, *size, scale))) {
    return false;
  }
  // Handed over only once the compiler is idle; a timeout, a quit or Set returning 0 fails the
  // start.
  const bool taken =
      WaitWhileCompiling(targets.Compiler, targets.CompilingWaitMs) &&
      targets.Compiler.Set(spJobBitmap, reinterpret_cast<std::intptr_t>(job.WorkBitmap)) != 0;
  DeleteWorkBitmap(job);
  return taken;
}

bool StartHpglJob(EngraveJob& job, const JobTargets& targets) {
  if (job.JobWidth <= 0 || job.JobHeight <= 0) return false;  // nothing measured to engrave
  const RotaryScale scale = SendRotaryScale(job.JobWidth, job.JobHeight, targets);
  const double step = CurrentStep(targets.Settings);
  const double size[2] = {job.JobWidthMm * scale.X / step, job.JobHeightMm * scale.Y / step};
  // Size and scale go out at once; only the file name that starts the job waits for an idle
  // compiler.
  targets.Compiler.SetAddress(spHPGLSize, size);
  return WaitWhileCompiling(targets.Compiler, targets.CompilingWaitMs) &&
         targets.Compiler.SetAddress(spHPGLFile, job.JobFileName.c_str()) != 0;
}

}  // namespace

JobTargets PluginTargets() { return {Plugin().Settings(), Compiler(), EngraveHostWindow()}; }

bool WaitWhileCompiling(jobcompiler::ControlSurface& compiler, DWORD wait_ms) {
  const ULONGLONG end = GetTickCount64() + wait_ms;
  // Messages are pumped while polling so the host's windows keep responding; still compiling after
  // wait_ms gives false.
  while (compiler.Get(gqCompiling) != 0) {
    if (GetTickCount64() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Posted again so the host's own message loop still sees the quit.
        PostQuitMessage(static_cast<int>(message.wParam));  // left for the host's loop
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

RotaryScale SendRotaryScale(std::int32_t w, std::int32_t h, const JobTargets& targets) {
  const RotaryScale scale = ComputeRotaryScale(targets.Settings, w, h);
  const double pair[2] = {scale.X, scale.Y};
  targets.Compiler.SetAddress(spJobScale, pair);
  return scale;
}

TLocateFrameGeometry SendLocateFrame(std::int32_t w, std::int32_t h, const JobTargets& targets) {
  const TLocateFrameGeometry g = ComputeLocateFrame(targets.Settings, w, h);
  const RotaryScale scale = SendRotaryScale(w, h, targets);
  // Offsets are scaled like the picture and cut toward zero: −20 at an X scale of 1.5 becomes −30.
  const std::int32_t offset[2] = {ScaledLength(g.OffsetX, scale.X),
                                  ScaledLength(g.OffsetY, scale.Y)};
  targets.Compiler.SetAddress(spJobOffset, offset);
  return g;
}

bool StartJob(EngraveJob& job, bool start_now, const JobTargets& targets) {
  const TEngraverSettings& s = targets.Settings;
  jobcompiler::ControlSurface& compiler = targets.Compiler;
  const bool file_exists = !job.JobFileName.empty() && FileExists(job.JobFileName);
  // A file that exists outside file mode still takes the file paths below, but only when a work
  // picture is there too.
  if (!(job.FileMode && file_exists) && job.WorkBitmap == nullptr) return false;
  // The head is sent home only for a job going to the machine now, with hand locating on and no
  // job running.
  if (job.ReturnToOriginFirst && !s.EngraveToFile && start_now && s.HandLocate &&
      compiler.Get(gqJobRunning) == 0) {
    compiler.Set(spReturnToOrigin, 0);
  }
  if (job.FreePreviews) job.FreePreviews();
  if (s.EngraveToFile) {
    const std::optional<std::wstring> egv = AskLaserPathFile(job, s, targets.Host);
    if (!egv) return false;
    compiler.SetAddress(spEgvOutputFile, egv->c_str());
  }
  compiler.Set(spSendAfterCompile, start_now ? 1 : 0);
  if (!file_exists) return StartRasterJob(job, targets);
  const TJobFileKind kind = JobFileKind(job.JobFileName);
  if (kind == TJobFileKind::jfkHPGL) return StartHpglJob(job, targets);
  if (kind == TJobFileKind::jfkWMF || kind == TJobFileKind::jfkEMF) {
    return StartMetafileJob(job, kind, targets);
  }
  // Picture files take the raster path and engrave WorkBitmap.
  return StartRasterJob(job, targets);
}

void TraceLocateFrame(const EngraveJob& job, const JobTargets& targets) {
  const TEngraverSettings& s = targets.Settings;
  if (s.LocateFrame <= 0 || s.LocateFrame > 7 || job.JobWidth <= 0 || job.JobHeight <= 0) return;
  const RotaryScale scale = SendRotaryScale(job.JobWidth, job.JobHeight, targets);
  const IntSize size =
      FrameTraceSize(s, job.JobWidth, job.JobHeight, scale, job.FileMode ? nullptr : &job.Rendered);
  const std::int32_t pair[2] = {size.X, size.Y};
  // Each shape has its own key: frame code 3 uses spLocateFrame + 3.
  targets.Compiler.SetAddress(spLocateFrame + s.LocateFrame, pair);
}

}  // namespace tessaroxa::engraveplugin
