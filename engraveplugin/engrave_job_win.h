// A job on its way from the engrave dialog to the job compiler: its state (a plain
// object the dialog fills), measuring it, drawing its locate frame, starting it, and
// tracing its frame on the machine.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engraveplugin/band_layout.h"
#include "engraveplugin/job_geometry.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

struct EngraveJob {
  // Opened for a file rather than for the page selection.
  bool FileMode = false;
  // The HPGL or metafile job; empty for the page selection and for pictures.
  std::wstring JobFileName;
  // The job picture of raster jobs, owned by the job.
  HBITMAP WorkBitmap = nullptr;
  // The step and resolution the page picture was rendered at; it is rendered again when
  // either differs at the start.
  RenderedAt Rendered;
  std::int32_t JobWidth = 0;
  std::int32_t JobHeight = 0;
  double JobWidthMm = 0.0;
  double JobHeightMm = 0.0;
  // Where an enhanced metafile is drawn so that its ink fills the job size.
  RECT EmfDrawRect{};
  // A stop may have left the head away from the origin.
  bool ReturnToOriginFirst = false;
  // The job thumbnail's hint.
  std::wstring Hint;
  // The engrave dialog's texts: 7 and 59 title the laser-path file question.
  std::vector<std::wstring> FormTexts;
  // Frees the dialog's preview pictures (thumbnails and preview source), so that a large
  // job is compiled without them; the job's own picture and file stay.
  std::function<void()> FreePreviews;
};

// What a job is prepared with and sent to.
struct JobTargets {
  const TEngraverSettings& Settings;
  jobcompiler::ControlSurface& Compiler;
  HWND Host = nullptr;
  std::int64_t BandBytes = kBandBytes;
  // A compile in progress ends within seconds; a compiler that stays busy longer
  // refuses the job rather than hanging the dialog.
  DWORD CompilingWaitMs = 60000;
};
// The plug-in's settings, the job compiler and the engrave dialog's host.
JobTargets PluginTargets();

// Fills the size in units and mm, the hint and (for an enhanced metafile) the drawing
// rectangle; false when the file or bitmap is missing or describes no job the compiler
// accepts.
bool MeasureJob(EngraveJob& job, TJobFileKind kind, const JobTargets& targets);

// Starts the job; true when the compiler took it. The job's bitmap is gone afterwards.
bool StartJob(EngraveJob& job, bool start_now, const JobTargets& targets);

// StartJob's branch for a placeable or enhanced metafile: drawn band by band straight
// into the compiler's buffer.
bool StartMetafileJob(EngraveJob& job, TJobFileKind kind, const JobTargets& targets);

// Has the compiler trace the locate frame around the job on the machine.
void TraceLocateFrame(const EngraveJob& job, const JobTargets& targets);

// The rotary scale, always sent with spJobScale.
RotaryScale SendRotaryScale(std::int32_t w, std::int32_t h, const JobTargets& targets);
// The frame geometry; the rotary scale and the job offset are sent.
TLocateFrameGeometry SendLocateFrame(std::int32_t w, std::int32_t h, const JobTargets& targets);

// Draws frame shape `frame` (1-7) with a black pen and a white fill, y pixels lower.
void DrawLocateFrame(HDC dc, const TLocateFrameGeometry& g, std::int32_t y, std::int32_t frame);
// The width of a solid border line of the w × h picture selected into the DC.
std::int32_t BorderLineWidth(HDC dc, std::int32_t w, std::int32_t h);
// Paints n + 2 white rings inward from the rectangle's edge.
void EraseBorderLine(HDC dc, RECT rect, std::int32_t n);

// Waits, serving this thread's messages, while the compiler compiles; false when it is
// still compiling after wait_ms.
bool WaitWhileCompiling(jobcompiler::ControlSurface& compiler, DWORD wait_ms);

}  // namespace tessaroxa::engraveplugin
