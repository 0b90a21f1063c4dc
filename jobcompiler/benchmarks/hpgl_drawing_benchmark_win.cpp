// Timings of plotter drawings under the platform's GDI, one polyline a drawing:
//   - crossing: points jumping across a 1000 x 1000 field, so that every segment crosses
//     hundreds of others (as the strokes of a hatch fill do);
//   - walk: a random walk of short steps.
// For each drawing of 1,000 to 2,000,000 points: HPGLLoadFromFile at scale 1 (raster
// style, the drawing's pens), the engrave dialog's preview of the file (its size, then
// the drawing at the scale that fits an 800-pixel preview, watched as the dialog watches
// it; the measuring alone in a column of its own) and its compile as a cutting
// job (style 2). Goals on one core: 20,000 crossing points loaded in at most 1 s,
// 2,000,000 crossing points previewed in at most 5 s and compiled in at most 10 s, the
// 2,000,000-point walk loaded in at most 3 s.
// Run: taskset -c 3 build/win64/wine-run.sh build/win64/bin/hpgl_drawing_benchmark.exe
//      [largest points] [pen width mm, the default pen when none] [crossing|walk]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "jobcompiler/cmdforge.h"
#include "jobcompiler/hpgl_graphic.h"
#include "jobcompiler/library.h"

namespace tessaroxa::jobcompiler {
namespace {

// Processor time of the process (user and kernel), in seconds: the drawing runs in it,
// and the figures stay those of one core on a busy machine.
double Seconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto value = [](FILETIME t) {
    return static_cast<double>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
  };
  return (value(kernel) + value(user)) * 1e-7;
}

class NoReports final : public StatusSink {
 public:
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
    if (kind == eskJobFinished && value == kNoJobCompiled) no_job = true;
    return true;
  }
  bool no_job = false;
};

std::string Drawing(bool crossing, long points, const char* pen_mm) {
  std::mt19937 random(78);
  std::string text = "IN;";
  if (*pen_mm != 0) text += "PW" + std::string(pen_mm) + ";";
  text += "PU500,500;PD";
  long x = 500, y = 500;
  for (long i = 0; i < points; ++i) {
    if (crossing) {
      x = static_cast<long>(random() % 1000);
      y = static_cast<long>(random() % 1000);
    } else {
      x = std::clamp(x + static_cast<long>(random() % 7) - 3, 0L, 999L);
      y = std::clamp(y + static_cast<long>(random() % 7) - 3, 0L, 999L);
    }
    text += std::to_string(x) + ',' + std::to_string(y) + (i + 1 < points ? "," : ";");
  }
  return text;
}

bool WriteText(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == text.size();
}

double TimeLoad(const std::wstring& path) {
  GLibrary().Live.Style = kStyleRaster;
  const double start = Seconds();
  HBITMAP bitmap = HPGLLoadFromFile(path.c_str(), 1.0);
  const double seconds = Seconds() - start;
  if (bitmap == nullptr) return -1;
  DeleteObject(bitmap);
  return seconds;
}

BOOL CALLBACK ReadTheClock(INT64, INT64, void* last_report) {
  *static_cast<DWORD*>(last_report) = GetTickCount();
  return TRUE;
}

// Seconds of the dialog's preview (its drawing watched, as the dialog does: the clock is
// read at every report), and of its measuring alone, which is not watched.
double TimePreview(const std::wstring& path, double& measure) {
  GLibrary().Live.Style = kStyleRaster;
  const double start = Seconds();
  int size[2] = {0, 0};
  GetHPGLImageSize(size, path.c_str());
  measure = Seconds() - start;
  if (size[0] <= 0) return -1;
  DWORD last_report = 0;
  HBITMAP bitmap =
      HPGLLoadFromFileWatched(path.c_str(), 800.0 / size[0], ReadTheClock, &last_report);
  const double seconds = Seconds() - start;
  if (bitmap == nullptr) return -1;
  DeleteObject(bitmap);
  return seconds;
}

// Seconds of the cutting compile, and the job's bytes (0 for no job).
double TimeCutting(const std::string& text, std::size_t& bytes) {
  const double start = Seconds();
  THPGLGraphic graphic(kStyleCutDrawnLines, 1.0, 1000);
  graphic.LoadFromText(text);
  TJobSettings job;
  job.Style = kStyleCutDrawnLines;
  job.Steps = 1;
  NoReports sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  std::string job_text;
  const CuttingCompileResult result =
      graphic.ToPaths(job, SpeedCodeDevice{}, progress, sink, job_text);
  bytes = result == CuttingCompileResult::kCompiled ? job_text.size() : 0;
  return Seconds() - start;
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

int main(int argc, char** argv) {
  using namespace tessaroxa::jobcompiler;
  const long largest = argc > 1 ? std::atol(argv[1]) : 2000000;
  const char* pen_mm = argc > 2 ? argv[2] : "";
  const std::string only = argc > 3 ? argv[3] : "";
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"hpgl_drawing_benchmark_" +
                            std::to_wstring(GetCurrentProcessId()) + L".plt";
  std::printf("%-9s %9s %9s %9s %9s %9s %12s\n", "drawing", "points", "load s", "preview s",
              "measure s", "cutting s", "job bytes");
  for (const bool crossing : {true, false}) {
    for (const long points : {1000L, 5000L, 20000L, 200000L, 2000000L}) {
      if (points > largest || (!only.empty() && only != (crossing ? "crossing" : "walk"))) {
        continue;
      }
      const std::string text = Drawing(crossing, points, pen_mm);
      if (!WriteText(path, text)) return 1;
      const double load = TimeLoad(path);
      double measure = 0;
      const double preview = TimePreview(path, measure);
      std::size_t bytes = 0;
      const double cutting = TimeCutting(text, bytes);
      std::printf("%-9s %9ld %9.2f %9.2f %9.2f %9.2f %12zu\n", crossing ? "crossing" : "walk",
                  points, load, preview, measure, cutting, bytes);
      std::fflush(stdout);
    }
  }
  DeleteFileW(path.c_str());
  return 0;
}
