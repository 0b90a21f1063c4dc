// Timings of large page documents on the real page under the platform's GDI, as the
// designer meets them. Documents of 100, 500 and 2,000 copies of the English "Official
// seal" preset (Templates\Presets beside the program, written by the seal_templates
// target) are laid out in a grid on one 1000 x 750 mm sheet, the denser the more seals,
// and each is put through the steps of a working session five times: open (read, check
// and load into a new page shown in a 1024 x 768 view), the first paint at 100 %, the
// zoom that shows the whole page with its paint, Select All, a nudge of the whole
// selection, save (without and with the thumbnail) and close. A step is timed until
// the window has painted and handled what the step posted; the background work it
// leaves (the smoothing of seals drawn jagged) is timed apart, after it, and waited for
// before the next step, so that it cannot race the step that follows.
// The drawing-quality settings are the designer's defaults (anti-aliased drawing on).
// Per step and seal count: the median of the five runs, the largest distance of a run
// from it (as a share of the median) and the median background time. The paints are
// set against the same seals' elements drawn directly into a memory picture of the
// view (the floor the platform's text drawing sets), open against reading and checking
// the document alone.
// Build: cmake --build build/win64 --target sealmodel_page_benchmark seal_templates
// (the templates are the designer's, a folder above this one, so building the
// benchmark alone does not write them).
// Run: build/win64/wine-run.sh build/win64/bin/sealmodel_page_benchmark.exe [seals...]
// (taskset -c <core> in front gives one core, as the goals are stated for; seal counts
// as arguments replace the three). `make <seals> <file>` only writes the document of
// that many seals, for driving the program with it.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "common/module_names_win.h"
#include "common/whole_file_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/benchmarks/benchmark_view_win.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/benchmarks/sheet_document_win.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/document_format.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr int kRuns = 5;
constexpr int kSealCounts[] = {100, 500, 2000};
constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 768;
// The designer's default drawing quality: anti-aliased.
constexpr std::uint32_t kDefaultQuality = 4;
// A nudge with the arrow keys.
constexpr double kNudgeMm = 1.0;
// The background work of one step ends within this, or the table says so (and the
// next step then races what is left of it).
constexpr DWORD kSettleBoundMs = 120000;

// A file of this run in the temporary folder: runs beside each other keep apart.
std::wstring TemporaryFile(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  return std::wstring(path, length) + L"page_benchmark_" + std::to_wstring(GetCurrentProcessId()) +
         L"_" + name;
}

bool WriteFileBytes(const std::wstring& file, const Bytes& bytes) {
  return ReplaceFileWith(file, bytes);
}

// Nothing left to smooth, and nothing smoothed that waits to be shown on the page.
bool SmoothingIdle(const TQelDrawPanel* page) {
  if (page != nullptr && page->SmoothPicturesWaiting()) return false;
  TAntiAliasedManager* manager = AntiAliasedManager();
  return manager == nullptr || (manager->QueuedCount() == 0 && manager->WorkerCount() == 0);
}

// Paints what is invalid and handles what is waiting, the workers' calls among them.
void Settle(framework::TWinControl& window) {
  UpdateWindow(window.Handle());
  framework::Application().ProcessMessages();
  GdiFlush();
}

// Until the smoothing has nothing left to do and nothing waits to be painted or handled;
// the seconds it took, negative past the bound.
double WaitForBackground(framework::TWinControl& window, const TQelDrawPanel* page) {
  const double start = Seconds();
  const ULONGLONG deadline = GetTickCount64() + kSettleBoundMs;
  for (;;) {
    Settle(window);
    if (SmoothingIdle(page) && GetQueueStatus(QS_ALLINPUT) == 0) {
      // Showing the last pictures invalidated their seals.
      Settle(window);
      if (SmoothingIdle(page) && GetQueueStatus(QS_ALLINPUT) == 0) break;
    }
    if (GetTickCount64() > deadline) return -1;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return Seconds() - start;
}

// The elements of the seals that lie in the view, drawn straight into a white memory
// picture of the view's size at the page's current layout: the drawing a paint cannot
// do without.
double DrawDirectly(const TQelDrawPanel& page) {
  const double start = Seconds();
  const WindowDC screen;
  OwnedGdi<HBITMAP> picture(CreateCompatibleBitmap(screen.get(), kViewWidth, kViewHeight));
  MemoryDC dc;
  DcSelection in(dc.get(), picture.get());
  PatBlt(dc.get(), 0, 0, kViewWidth, kViewHeight, WHITENESS);
  const RECT view{0, 0, kViewWidth, kViewHeight};
  for (TQelSealObj* seal : page.Seals()) {
    const RECT bounds = seal->BoundsRect();
    RECT both{};
    if (!seal->Visible() || !IntersectRect(&both, &view, &bounds)) continue;
    SetViewportOrgEx(dc.get(), bounds.left, bounds.top, nullptr);
    seal->DrawElements(dc.get());
  }
  GdiFlush();
  return Seconds() - start;
}

struct Timing {
  std::vector<double> step, background;
};

// Step name -> seal count -> the runs.
using Timings = std::map<std::string, std::map<int, Timing>>;

class Session {
 public:
  Session(framework::TCustomForm& view, const std::wstring& file, int seals, Timings& timings)
      : view_(view), file_(file), seals_(seals), timings_(timings) {}

  bool Run() {
    const std::wstring saved = TemporaryFile(L"saved.dyz");
    bool ok = true;
    Step("open", [&] { return Open(); });
    ok = page_ != nullptr && page_->SealCount() == seals_;
    if (!ok) {
      std::printf("  the document of %d seals did not open whole\n", seals_);
      return false;
    }
    Step("paint at 100 %", [&] { return Repaint(); });
    Reference("  elements drawn directly (100 %)", [&] { return DrawDirectly(*page_); });
    const int zoom = WholeSheetZoom(*page_, kViewWidth, kViewHeight);
    Step("zoom to the whole page and paint", [&] {
      page_->SetZoom(zoom);
      return Repaint();
    });
    Reference("  elements drawn directly (whole page)", [&] { return DrawDirectly(*page_); });
    Step("select all", [&] { return page_->SelectAll() && page_->SelectedCount() == seals_; });
    Step("move the selection", [&] {
      page_->MoveSelection(kNudgeMm, kNudgeMm);
      page_->ResumeUndo();
      return true;
    });
    Step("save", [&] { return page_->SaveToFile(saved); });
    GSaveWithThumbnail = true;
    Step("save with thumbnail", [&] { return page_->SaveToFile(saved); });
    GSaveWithThumbnail = false;
    Step("close", [&] {
      delete page_;
      page_ = nullptr;
      return true;
    });
    DeleteFileW(saved.c_str());
    return ok;
  }

  // Reading and checking the document alone, as the opener does before the page.
  void TimeReading() {
    Reference("  reading and checking alone", [&] {
      const double start = Seconds();
      SealFileHeader header;
      auto stream = OpenDocumentStream(file_, header, DocumentKind::kPageDocument);
      const auto document =
          stream ? ReadPageDocument(stream->Bytes(),
                                    ValidateDocument(stream->Bytes(), DocumentKind::kPageDocument))
                 : std::nullopt;
      const double seconds = Seconds() - start;
      return document && static_cast<int>(document->seals.size()) == seals_ ? seconds : -1.0;
    });
  }

 private:
  bool Open() {
    SealFileHeader header;
    auto stream = OpenDocumentStream(file_, header, DocumentKind::kAny, NotADocument::kSaid);
    if (!stream) return false;
    page_ = new TQelDrawPanel(&view_);
    page_->SetParent(&view_);
    if (!page_->LoadFromStream(*stream)) return false;
    page_->SetModified(false);
    page_->Show();
    return true;
  }

  bool Repaint() {
    RedrawWindow(page_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
  }

  void Step(const char* name, const std::function<bool()>& run) {
    const double start = Seconds();
    const bool done = run();
    Settle(view_);
    const double seconds = Seconds() - start;
    const double background = WaitForBackground(view_, page_);
    Timing& timing = timings_[name][seals_];
    timing.step.push_back(done ? seconds : -1.0);
    timing.background.push_back(background);
    std::printf("  %-38s %9.1f ms  background %9.1f ms\n", name, seconds * 1e3, background * 1e3);
    std::fflush(stdout);
  }

  void Reference(const char* name, const std::function<double()>& run) {
    const double seconds = run();
    WaitForBackground(view_, page_);
    timings_[name][seals_].step.push_back(seconds);
  }

  framework::TCustomForm& view_;
  std::wstring file_;
  int seals_;
  Timings& timings_;
  TQelDrawPanel* page_ = nullptr;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The largest distance of a run from the median, as a share of the median.
double Spread(const std::vector<double>& values) {
  const double median = Median(values);
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v - median));
  return median > 0 ? largest / median : 0.0;
}

bool AnyFailed(const std::vector<double>& values) {
  return std::any_of(values.begin(), values.end(), [](double v) { return v < 0; });
}

void PrintTable(const Timings& timings, const std::vector<std::string>& order,
                const std::vector<int>& counts) {
  std::printf("\n%-40s", "step (median of 5; spread; background)");
  for (int seals : counts) std::printf(" | %27d seals", seals);
  std::printf("\n");
  for (const std::string& name : order) {
    const auto found = timings.find(name);
    if (found == timings.end()) continue;
    std::printf("%-40s", name.c_str());
    for (int seals : counts) {
      const auto run = found->second.find(seals);
      if (run == found->second.end()) {
        std::printf(" | %33s", "-");
        continue;
      }
      const Timing& t = run->second;
      if (AnyFailed(t.step)) {
        std::printf(" | %33s", "FAILED");
        continue;
      }
      std::printf(" | %9.1f ms %4.0f %%", Median(t.step) * 1e3, Spread(t.step) * 100);
      if (t.background.empty())
        std::printf(" %11s", "");
      else if (AnyFailed(t.background))
        std::printf("  bg UNSETTLED");
      else
        std::printf(" bg %6.0f ms", Median(t.background) * 1e3);
    }
    std::printf("\n");
  }
}

int Run(std::vector<int> counts) {
  InitializeSealModel();
  GDrawQuality = kDefaultQuality;
  GAntiAliased = true;
  GSaveWithThumbnail = false;
  int boxes = 0;
  AnswerBoxesOnOutput(boxes);
  const std::optional<StoredSeal> seal = ShippedPreset(ProgramFolder());
  if (!seal) return 1;

  framework::TCustomForm view(nullptr);
  ShowBenchmarkView(view, kViewWidth, kViewHeight);
  Settle(view);

  Timings timings;
  const std::vector<std::string> order = {"open",
                                          "  reading and checking alone",
                                          "paint at 100 %",
                                          "  elements drawn directly (100 %)",
                                          "zoom to the whole page and paint",
                                          "  elements drawn directly (whole page)",
                                          "select all",
                                          "move the selection",
                                          "save",
                                          "save with thumbnail",
                                          "close"};
  bool ok = true;
  for (int seals : counts) {
    const std::wstring file = TemporaryFile(std::to_wstring(seals) + L".dyz");
    const Bytes document = SheetDocument(*seal, seals);
    if (!WriteFileBytes(file, document)) {
      std::printf("cannot write %ls\n", file.c_str());
      return 1;
    }
    std::printf("%d seals: %.1f MB\n", seals, static_cast<double>(document.size()) / (1 << 20));
    std::fflush(stdout);
    for (int run = 0; run < kRuns && ok; ++run) {
      Session session(view, file, seals, timings);
      session.TimeReading();
      ok = session.Run();
      std::printf("  run %d done\n", run + 1);
      std::fflush(stdout);
    }
    DeleteFileW(file.c_str());
  }
  PrintTable(timings, order, counts);
  if (boxes > 0) std::printf("\n%d message boxes were shown\n", boxes);
  framework::SetPromptService({});
  return ok && boxes == 0 ? 0 : 1;
}

// Writes the document of `seals` presets the benchmark opens, for driving the program.
int Make(int seals, const std::wstring& file) {
  InitializeSealModel();
  const std::optional<StoredSeal> seal = ShippedPreset(ProgramFolder());
  if (!seal) return 1;
  if (!WriteFileBytes(file, SheetDocument(*seal, seals))) {
    std::printf("cannot write %ls\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace tessaroxa::sealmodel

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "make") {
    const std::string file = argv[3];
    return tessaroxa::sealmodel::Make(std::atoi(argv[2]), std::wstring(file.begin(), file.end()));
  }
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i)
    if (const int seals = std::atoi(argv[i]); seals > 0) counts.push_back(seals);
  if (counts.empty())
    counts.assign(std::begin(tessaroxa::sealmodel::kSealCounts),
                  std::end(tessaroxa::sealmodel::kSealCounts));
  return tessaroxa::sealmodel::Run(counts);
}
