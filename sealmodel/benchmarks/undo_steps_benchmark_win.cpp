// Undo and redo set against the command they take back, on the real page under the
// platform's GDI. A document of copies of the English "Official seal" preset (40 and
// 2,000 seals by default, on the sheet of the page benchmark) is opened in a 1024 x 768
// view, and every journaled command a user gives a selection is timed, then its undo,
// then its redo: a paste of every seal, a nudge of the whole selection, grouping it,
// deleting it, a seal brought to the front, a seal aligned to the page's left and a
// width typed for the selected seal. Each is timed until the window has painted and
// handled what it posted, without waiting for the smoothing it leaves (a user does not
// wait for it either); that smoothing is waited for, untimed, before the next step.
// Then a user's order that undoes a paste while its smoothing runs: Select All, Copy,
// Paste, the first seal selected, Right and Left, the page's left, and Undo until it is
// refused, each Undo timed, then one Redo.
// Per command and seal count: the medians of three runs; the goal is an undo and a redo
// each at most twice the command it takes back (or within a frame, 16 ms: a step that
// costs under a millisecond is timed as noise).
// Build: cmake --build build/win64 --target sealmodel_undo_benchmark seal_templates
// Run: taskset -c <core> build/win64/wine-run.sh build/win64/bin/sealmodel_undo_benchmark.exe
// [seals...]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/module_names_win.h"
#include "common/whole_file_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/benchmarks/benchmark_view_win.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/benchmarks/sheet_document_win.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {
namespace {

constexpr int kUndoRuns = 3;
constexpr int kUndoSealCounts[] = {40, 2000};
constexpr int kUndoViewWidth = 1024;
constexpr int kUndoViewHeight = 768;
constexpr std::uint32_t kAntiAliasedQuality = 4;
constexpr double kArrowNudgeMm = 1.0;
constexpr int kAlignPageLeft = 7;
constexpr int kBringToFront = 2;
constexpr DWORD kSmoothingBoundMs = 120000;
constexpr double kUndoGoalRatio = 2.0;
constexpr double kOneFrameSeconds = 0.016;

std::wstring UndoBenchmarkFile(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  return std::wstring(path, length) + L"undo_benchmark_" + std::to_wstring(GetCurrentProcessId()) +
         L"_" + name;
}

bool NoSmoothingLeft() {
  TAntiAliasedManager* manager = AntiAliasedManager();
  return manager == nullptr || (manager->QueuedCount() == 0 && manager->WorkerCount() == 0);
}

void PaintAndHandle(framework::TWinControl& window) {
  UpdateWindow(window.Handle());
  framework::Application().ProcessMessages();
  GdiFlush();
}

// Until the smoothing is done and nothing waits; false past the bound.
bool WaitForSmoothing(framework::TWinControl& window) {
  const ULONGLONG deadline = GetTickCount64() + kSmoothingBoundMs;
  for (;;) {
    PaintAndHandle(window);
    if (NoSmoothingLeft() && GetQueueStatus(QS_ALLINPUT) == 0) {
      PaintAndHandle(window);
      if (NoSmoothingLeft() && GetQueueStatus(QS_ALLINPUT) == 0) return true;
    }
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// Command -> seal count -> the runs of the command, its undo and its redo.
struct StepTimes {
  std::vector<double> command, undo, redo;
};
using UndoTimings = std::map<std::string, std::map<int, StepTimes>>;

class UndoSession {
 public:
  UndoSession(framework::TCustomForm& view, const std::wstring& file, int seals,
              UndoTimings& timings)
      : view_(view), file_(file), seals_(seals), timings_(timings) {}
  ~UndoSession() { delete page_; }
  UndoSession(const UndoSession&) = delete;
  UndoSession& operator=(const UndoSession&) = delete;

  bool Open() {
    SealFileHeader header;
    auto stream = OpenDocumentStream(file_, header, DocumentKind::kAny, NotADocument::kSaid);
    if (!stream) return false;
    page_ = new TQelDrawPanel(&view_);
    page_->SetParent(&view_);
    if (!page_->LoadFromStream(*stream)) return false;
    page_->Show();
    page_->SetZoom(WholeSheetZoom(*page_, kUndoViewWidth, kUndoViewHeight));
    WaitForSmoothing(view_);
    return page_->SealCount() == seals_;
  }

  // Every command against its undo and redo; the document is as opened after each.
  bool TimeCommands() {
    bool ok = true;
    ok &= Journaled(
        "paste of every seal", [&] { return SelectAll() && page_->CopyToClipboard(); },
        [&] { return page_->PasteFromClipboard(); }, true);
    ok &= Journaled(
        "nudge of the selection", [&] { return SelectAll(); },
        [&] {
          page_->MoveSelection(kArrowNudgeMm, 0);
          page_->ResumeUndo();
          return true;
        });
    ok &= Journaled(
        "group the selection", [&] { return SelectAll(); },
        [&] {
          page_->GroupSelection();
          return page_->CanUndoRedo(false);
        },
        true);
    ok &= Journaled(
        "delete the selection", [&] { return SelectAll(); },
        [&] { return page_->DeleteSelection() == seals_; }, true);
    ok &= Journaled(
        "bring a seal to the front", [&] { return SelectFirst(); },
        [&] {
          page_->ChangeOrder(kBringToFront);
          return true;
        });
    ok &= Journaled(
        "align a seal to the page's left", [&] { return SelectFirst(); },
        [&] {
          page_->AlignCurrent(kAlignPageLeft);
          return true;
        });
    ok &= Journaled(
        "width typed for the selected seal", [&] { return SelectFirst(); },
        [&] {
          TQelSealObj& seal = *page_->Seals().front();
          seal.SetDouble(acSealWidth, seal.SealWidth() + 1);
          return true;
        });
    return ok;
  }

  // The order of the report: every Undo until refused timed, then a Redo.
  bool TimeReportedOrder() {
    if (!SelectAll() || !page_->CopyToClipboard() || !page_->PasteFromClipboard()) return false;
    PaintAndHandle(view_);
    if (!SelectFirst()) return false;
    page_->MoveSelection(kArrowNudgeMm, 0);
    page_->ResumeUndo();
    page_->MoveSelection(-kArrowNudgeMm, 0);
    page_->ResumeUndo();
    page_->AlignCurrent(kAlignPageLeft);
    PaintAndHandle(view_);
    std::vector<double> undos;
    for (bool more = true; more && page_->CanUndoRedo(false);) {
      const double start = Seconds();
      more = page_->Undo();
      PaintAndHandle(view_);
      undos.push_back(Seconds() - start);
    }
    const double start = Seconds();
    page_->Redo();
    PaintAndHandle(view_);
    const double redo = Seconds() - start;
    std::printf("  the reported order at %d seals: undo", seals_);
    for (double seconds : undos) std::printf(" %.1f", seconds * 1e3);
    std::printf(" ms; redo %.1f ms\n", redo * 1e3);
    std::fflush(stdout);
    WaitForSmoothing(view_);
    return undos.size() == 4;
  }

 private:
  bool SelectAll() { return page_->SelectAll() && page_->SelectedCount() == seals_; }

  bool SelectFirst() {
    page_->DeselectAll();
    page_->AddToSelection(*page_->Seals().front());
    return page_->SelectedCount() == 1;
  }

  double Timed(const std::function<bool()>& run) {
    const double start = Seconds();
    const bool done = run();
    PaintAndHandle(view_);
    const double seconds = Seconds() - start;
    WaitForSmoothing(view_);
    return done ? seconds : -1.0;
  }

  // Prepares untimed, then times the command, its undo and its redo; `takeBack` undoes
  // it once more, untimed, so that the next command finds the document as opened.
  bool Journaled(const std::string& name, const std::function<bool()>& prepare,
                 const std::function<bool()>& command, bool takeBack = false) {
    if (!prepare()) return false;
    PaintAndHandle(view_);
    WaitForSmoothing(view_);
    StepTimes& times = timings_[name][seals_];
    times.command.push_back(Timed(command));
    times.undo.push_back(Timed([&] { return page_->CanUndoRedo(false) && (page_->Undo(), true); }));
    times.redo.push_back(Timed([&] { return page_->CanUndoRedo(true) && (page_->Redo(), true); }));
    if (takeBack) {
      page_->Undo();
      WaitForSmoothing(view_);
    }
    std::printf("  %-36s %9.1f %9.1f %9.1f ms\n", name.c_str(), times.command.back() * 1e3,
                times.undo.back() * 1e3, times.redo.back() * 1e3);
    std::fflush(stdout);
    return times.command.back() >= 0 && times.undo.back() >= 0 && times.redo.back() >= 0;
  }

  framework::TCustomForm& view_;
  std::wstring file_;
  int seals_;
  UndoTimings& timings_;
  TQelDrawPanel* page_ = nullptr;
};

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

bool UndoTableMeetsGoals(const UndoTimings& timings, const std::vector<std::string>& order,
                         const std::vector<int>& counts) {
  bool met = true;
  std::printf("\n%-36s %6s %10s %10s %10s  %s\n", "command (median of 3)", "seals", "command",
              "undo", "redo", "goal: undo, redo <= 2 x command");
  for (const std::string& name : order) {
    const auto found = timings.find(name);
    if (found == timings.end()) continue;
    for (int seals : counts) {
      const auto run = found->second.find(seals);
      if (run == found->second.end()) continue;
      const double command = MedianOf(run->second.command);
      const double undo = MedianOf(run->second.undo);
      const double redo = MedianOf(run->second.redo);
      const double allowed = std::max(kUndoGoalRatio * command, kOneFrameSeconds);
      const bool ok = undo <= allowed && redo <= allowed;
      met &= ok;
      std::printf("%-36s %6d %7.1f ms %7.1f ms %7.1f ms  %4.1fx %4.1fx %s\n", name.c_str(), seals,
                  command * 1e3, undo * 1e3, redo * 1e3, command > 0 ? undo / command : 0.0,
                  command > 0 ? redo / command : 0.0, ok ? "met" : "MISSED");
    }
  }
  return met;
}

int RunUndoBenchmark(const std::vector<int>& counts) {
  InitializeSealModel();
  GDrawQuality = kAntiAliasedQuality;
  GAntiAliased = true;
  int boxes = 0;
  AnswerBoxesOnOutput(boxes);
  const std::optional<StoredSeal> seal = ShippedPreset(ProgramFolder());
  if (!seal) return 1;

  framework::TCustomForm view(nullptr);
  ShowBenchmarkView(view, kUndoViewWidth, kUndoViewHeight);
  PaintAndHandle(view);

  UndoTimings timings;
  const std::vector<std::string> order = {"paste of every seal",
                                          "nudge of the selection",
                                          "group the selection",
                                          "delete the selection",
                                          "bring a seal to the front",
                                          "align a seal to the page's left",
                                          "width typed for the selected seal"};
  bool ok = true;
  for (int seals : counts) {
    const std::wstring file = UndoBenchmarkFile(std::to_wstring(seals) + L".dyz");
    if (!ReplaceFileWith(file, SheetDocument(*seal, seals))) {
      std::printf("cannot write %ls\n", file.c_str());
      return 1;
    }
    std::printf("%d seals: command, undo, redo\n", seals);
    std::fflush(stdout);
    for (int run = 0; run < kUndoRuns && ok; ++run) {
      UndoSession session(view, file, seals, timings);
      ok = session.Open() && session.TimeCommands();
    }
    if (ok) {
      UndoSession session(view, file, seals, timings);
      ok = session.Open() && session.TimeReportedOrder();
    }
    DeleteFileW(file.c_str());
  }
  const bool met = UndoTableMeetsGoals(timings, order, counts);
  if (!ok) std::printf("\na step failed\n");
  if (boxes > 0) std::printf("\n%d message boxes were shown\n", boxes);
  std::printf("%s\n", met ? "every goal met" : "goals missed");
  framework::SetPromptService({});
  return ok && boxes == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tessaroxa::sealmodel

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i)
    if (const int seals = std::atoi(argv[i]); seals > 0) counts.push_back(seals);
  if (counts.empty())
    counts.assign(std::begin(tessaroxa::sealmodel::kUndoSealCounts),
                  std::end(tessaroxa::sealmodel::kUndoSealCounts));
  return tessaroxa::sealmodel::RunUndoBenchmark(counts);
}
