// The engrave dialog's drawing of a plotter file's preview, which may take a minute for
// millions of crossing strokes: it shows its progress and can be stopped.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tessaroxa::engraveplugin {

struct PlotterPreviewWatch {
  HWND ProgressHost = nullptr;     // hears the progress messages; none: nothing sent
  std::vector<HWND> StopControls;  // a click on one of them stops the drawing
  DWORD QuietMs = 200;             // no progress is shown for a drawing done this soon
  DWORD PollMs = 50;               // input and paint requests are looked at this often
};

// The drawing of the plotter file at scale pixels per plotter unit (HPGLLoadFromFile).
// While it goes on the host's progress bar follows it, and windows are repainted; Escape
// or a click on a stop control ends it with null. That key or click stays queued, so it
// does what it always does once the drawing has ended.
HBITMAP DrawPlotterPreview(const std::wstring& file, double scale,
                           const PlotterPreviewWatch& watch);

}  // namespace tessaroxa::engraveplugin
