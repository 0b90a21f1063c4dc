// Timings of job preparation under the platform's GDI, each against a reference measured
// in the same run on a 100 × 100 mm page at 1000 dpi:
//   - a framed relief picture prepared up to its hand-over vs a fill and copy of a
//     1-bit DIB of the same size (goal: at most 4 times);
//   - an enhanced metafile drawn band by band into the buffer vs one play of it at full
//     size (goal: at most 1.5 times);
//   - the ink scan of that metafile vs one play (reported).
// Run: build/win64/wine-run.sh build/win64/bin/engraveplugin_benchmark.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/job_picture.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;

constexpr int kRuns = 5;
constexpr std::int32_t kSide = 3937;  // 100 mm at 1000 dpi

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best of kRuns: `prepare` runs untimed before each timed `run`.
double Best(const std::function<void()>& prepare, const std::function<void()>& run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    const double start = Seconds();
    run();
    best = std::min(best, Seconds() - start);
  }
  return best;
}

void Report(const char* what, double seconds, double reference, const char* goal) {
  std::printf("%-44s %9.2f ms  reference %8.2f ms  ratio %6.2f  %s\n", what, seconds * 1e3,
              reference * 1e3, seconds / reference, goal);
}

HBITMAP WhitePicture() {
  HBITMAP bitmap = Create1BitDIBitmap(kSide, kSide);
  MemoryDC dc;
  DcSelection in(dc.get(), bitmap);
  PatBlt(dc.get(), 0, 0, kSide, kSide, WHITENESS);
  return bitmap;
}

// A new DIB of the page's size, filled and given a copy of the page: the least a
// preparation that makes a new picture does.
double FillAndCopy() {
  OwnedGdi<HBITMAP> from(WhitePicture());
  MemoryDC from_dc, to_dc;
  DcSelection from_in(from_dc.get(), from.get());
  return Best([] {},
              [&] {
                OwnedGdi<HBITMAP> to(Create1BitDIBitmap(kSide, kSide));
                DcSelection to_in(to_dc.get(), to.get());
                PatBlt(to_dc.get(), 0, 0, kSide, kSide, BLACKNESS);
                BitBlt(to_dc.get(), 0, 0, kSide, kSide, from_dc.get(), 0, 0, SRCAND);
                GdiFlush();
              });
}

std::wstring WriteSealMetafile() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"engrave-benchmark.emf";
  const RECT frame{0, 0, 10000, 10000};
  HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
  SetMapMode(dc, MM_HIMETRIC);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dc, 0, 0, 10000, -10000);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Ellipse(dc, 500, -500, 9500, -9500);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  for (int i = 0; i < 40; ++i) Rectangle(dc, 2000 + i * 150, -3000, 2100 + i * 150, -7000);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  return path;
}

void Run() {
  // Takes jobs as the compiler does, without compiling them; its band buffer keeps its
  // memory from job to job, so that the compiler's own work stays out of the timings.
  jobcompiler::test_support::RecordingControl compiler;
  const double fill_copy = FillAndCopy();

  TEngraverSettings relief;
  relief.Steps = 1;
  relief.Grave = false;
  relief.LocateFrame = 2;
  relief.OutLine = 1.0;
  EngraveJob page;
  const double framed = Best(
      [&] {
        page.WorkBitmap = WhitePicture();
        page.Rendered = {1, 1000};
      },
      [&] {
        StartJob(page, true, {relief, compiler});
      });
  Report("framed relief page up to its hand-over", framed, fill_copy, "goal <= 4");

  const std::wstring emf = WriteSealMetafile();
  TEngraverSettings plain;
  plain.Steps = 1;
  EngraveJob file;
  file.FileMode = true;
  file.JobFileName = emf;
  double scan = 0;
  scan = Best([] {}, [&] { MeasureJob(file, TJobFileKind::jfkEMF, {plain, compiler}); });
  std::printf("metafile job %d x %d pixels\n", file.JobWidth, file.JobHeight);

  // One play at full size into a new picture, the metafile read from its file.
  MemoryDC dc;
  const RECT whole{0, 0, file.JobWidth, file.JobHeight};
  const double one_play =
      Best([] {},
           [&] {
             HENHMETAFILE metafile = GetEnhMetaFileW(emf.c_str());
             OwnedGdi<HBITMAP> target(Create1BitDIBitmap(file.JobWidth, file.JobHeight));
             DcSelection in(dc.get(), target.get());
             PatBlt(dc.get(), 0, 0, whole.right, whole.bottom, WHITENESS);
             PlayEnhMetaFile(dc.get(), metafile, &whole);
             GdiFlush();
             DeleteEnhMetaFile(metafile);
           });

  const double banded = Best([] {}, [&] { StartJob(file, true, {plain, compiler}); });
  Report("metafile job into the buffer", banded, one_play, "goal <= 1.5");
  JobTargets small_bands{plain, compiler};
  small_bands.BandBytes = 64 * 1024;
  const double small = Best([] {}, [&] { StartJob(file, true, small_bands); });
  Report("metafile job in 64 KiB bands", small, one_play, "reported");
  Report("metafile ink scan", scan, one_play, "reported");
  DeleteFileW(emf.c_str());
}

}  // namespace
}  // namespace tessaroxa::engraveplugin

int main() {
  tessaroxa::engraveplugin::Run();
  return 0;
}
