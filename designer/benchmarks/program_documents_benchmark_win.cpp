// Timings of large page documents in the real program, as a user meets them: the
// documents of the page benchmark (100, 500 and 2,000 copies of the English "Official
// seal" preset on one 1000 x 750 mm sheet) opened, painted, selected, saved, closed and
// opened again in Tessaroxa.exe, driven through its automation as the end-to-end test
// drives it. Each step is timed from the command to its return, one after the other as
// a user gives them, without waiting for the smoothing a step leaves behind: what that
// work costs the next step is part of the next step's time.
// Steps of a run: File > Open into the blank document, the first full paint (a
// screenshot request, which repaints the whole main window before it copies it), Select
// All, File > Save As to a new file, File > Close, and File > Open of the saved copy
// into a new window. Five runs per document, each in the one program started for that
// document; the median of the five and the largest distance of a run from it.
// Run: taskset -c <core> build/win64/wine-run.sh build/win64/bin/designer_program_benchmark.exe [seals...]
// (one core, as the goals are stated for; seal counts as arguments replace the three;
// `--program <folder>` drives the program folder given, an earlier build's say, instead
// of this build's).
// The page's own figures come from sealmodel_page_benchmark.exe on the same core.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/whole_file_win.h"
#include "designer/tests/automation_client_win.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/benchmarks/sheet_document_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using sealmodel::Seconds;
using test_support::AutomatedProgram;

constexpr int kProgramRuns = 5;
constexpr int kProgramSealCounts[] = {100, 500, 2000};

fs::path ThisProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(std::wstring(path, length)).parent_path();
}

fs::path WindowsFolder(const char* path) {
  const std::wstring wide(path, path + std::strlen(path));
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  return fs::path(full);
}

// A folder of this run in the temporary folder: runs beside each other keep apart.
fs::path RunFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  return fs::path(std::wstring(path, length)) /
         (L"program_benchmark_" + std::to_wstring(GetCurrentProcessId()));
}

void WriteUtf16Profile(const fs::path& file, const std::wstring& text) {
  const std::wstring content = L"\xFEFF" + text;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(content.data()),
            static_cast<std::streamsize>(content.size() * sizeof(wchar_t)));
}

// A fresh copy of the built program folder that starts in English, without its first-run
// page.
fs::path PrepareProgram(const fs::path& built, const fs::path& run) {
  const fs::path program = run / L"Tessaroxa";
  std::error_code ignored;
  fs::remove_all(program, ignored);
  fs::create_directories(run);
  fs::copy(built, program, fs::copy_options::recursive);
  WriteUtf16Profile(program / L"RunOptions.ini",
                    L"[Common]\r\nLanguagePack=" + (program / L"Languages" / L"ENGLISH.INI").wstring() +
                        L"\r\n");
  return program;
}

struct ProgramTiming {
  std::vector<double> runs;
};
// Step name -> seal count -> the runs (negative: the step failed).
using ProgramTimings = std::map<std::string, std::map<int, ProgramTiming>>;

const std::vector<std::string> kStepOrder = {"open",  "first paint", "select all",
                                             "save as", "close",     "reopen"};

class ProgramSession {
 public:
  ProgramSession(AutomatedProgram& program, const fs::path& document, const fs::path& run,
                 int seals, ProgramTimings& timings)
      : program_(program), document_(document), run_(run), seals_(seals), timings_(timings) {}

  bool Run(int number) {
    const fs::path saved = run_ / (L"saved_" + std::to_wstring(seals_) + L"_" +
                                   std::to_wstring(number) + L".dyz");
    // Every run opens into a blank document, as the first open after the start does.
    if (number > 0 && !program_.Run("FileNew")) return Failed("FileNew");
    bool ok = Step("open", [&] { return Open(document_); });
    ok = ok && Expect(L"active.caption", document_.wstring());
    ok = ok && Step("first paint", [&] {
      return program_.Request(AutomationRequest::kScreenshot, (run_ / L"paint.png").wstring());
    });
    ok = ok && Step("select all", [&] { return program_.Run("EditSelectAll"); });
    ok = ok && Expect(L"active.selected", std::to_wstring(seals_));
    ok = ok && Step("save as", [&] {
      return program_.AnswerDialog(saved.wstring()) && program_.Run("FileSaveAs");
    });
    ok = ok && Expect(L"active.modified", L"0");
    ok = ok && Step("close", [&] { return program_.Run("FileClose"); });
    ok = ok && Expect(L"documents", L"0");
    ok = ok && Step("reopen", [&] { return Open(saved); });
    ok = ok && Expect(L"active.caption", saved.wstring());
    ok = ok && program_.Run("FileClose") && Expect(L"documents", L"0");
    std::error_code ignored;
    fs::remove(saved, ignored);
    return ok;
  }

 private:
  bool Open(const fs::path& file) {
    return program_.AnswerDialog(file.wstring()) && program_.Run("FileOpen");
  }

  bool Step(const char* name, const std::function<bool()>& run) {
    const double start = Seconds();
    const bool done = run();
    const double seconds = Seconds() - start;
    timings_[name][seals_].runs.push_back(done ? seconds : -1.0);
    std::printf("  %-12s %9.1f ms%s\n", name, seconds * 1e3, done ? "" : "  FAILED");
    std::fflush(stdout);
    return done;
  }

  bool Expect(const std::wstring& key, const std::wstring& value) {
    const std::wstring found = program_.StateOf(key);
    if (found == value) return true;
    std::printf("  %ls is \"%ls\", not \"%ls\"\n", key.c_str(), found.c_str(), value.c_str());
    return false;
  }

  bool Failed(const char* what) {
    std::printf("  %s failed\n", what);
    return false;
  }

  AutomatedProgram& program_;
  fs::path document_, run_;
  int seals_;
  ProgramTimings& timings_;
};

double ProgramMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

double ProgramSpread(const std::vector<double>& values) {
  const double median = ProgramMedian(values);
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v - median));
  return median > 0 ? largest / median : 0.0;
}

void PrintProgramTable(const ProgramTimings& timings, const std::vector<int>& counts) {
  std::printf("\n%-14s", "step (median of 5; spread)");
  for (int seals : counts) std::printf(" | %14d seals", seals);
  std::printf("\n");
  for (const std::string& name : kStepOrder) {
    std::printf("%-26s", name.c_str());
    for (int seals : counts) {
      const auto step = timings.find(name);
      const auto found = step == timings.end() ? nullptr : &step->second;
      const auto run = found ? found->find(seals) : std::map<int, ProgramTiming>::const_iterator{};
      if (!found || run == found->end() || run->second.runs.empty()) {
        std::printf(" | %20s", "-");
        continue;
      }
      const std::vector<double>& runs = run->second.runs;
      if (std::any_of(runs.begin(), runs.end(), [](double v) { return v < 0; })) {
        std::printf(" | %20s", "FAILED");
        continue;
      }
      std::printf(" | %9.1f ms %4.0f %%", ProgramMedian(runs) * 1e3, ProgramSpread(runs) * 100);
    }
    std::printf("\n");
  }
}

int RunProgramBenchmark(const fs::path& built, const std::vector<int>& counts) {
  if (!sealmodel::InitializeSealModel()) return 1;
  const std::optional<sealmodel::StoredSeal> seal =
      sealmodel::ShippedPreset(ThisProgramFolder().wstring() + L"\\");
  if (!seal) return 1;
  const fs::path run = RunFolder();
  const fs::path program = PrepareProgram(built, run);
  ProgramTimings timings;
  bool ok = true;
  for (int seals : counts) {
    const fs::path document = run / (std::to_wstring(seals) + L" seals.dyz");
    const Bytes bytes = sealmodel::SheetDocument(*seal, seals);
    if (!ReplaceFileWith(document.wstring(), bytes)) {
      std::printf("cannot write %ls\n", document.c_str());
      return 1;
    }
    std::printf("%d seals: %.1f MB\n", seals, static_cast<double>(bytes.size()) / (1 << 20));
    AutomatedProgram started(program, run);
    if (!started.Start()) {
      std::printf("the program did not start\n");
      return 1;
    }
    for (int number = 0; number < kProgramRuns && ok; ++number) {
      ok = ProgramSession(started, document, run, seals, timings).Run(number);
      std::printf("  run %d %s\n", number + 1, ok ? "done" : "FAILED");
      std::fflush(stdout);
    }
    // Ended as the user ends it; one that stays is ended by its handle as it goes.
    started.Post("FileExit");
    if (!test_support::WaitFor([&] { return !IsWindow(started.Window()); }))
      std::printf("the program did not end within 30 s\n");
  }
  PrintProgramTable(timings, counts);
  std::error_code ignored;
  fs::remove_all(run, ignored);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace tessaroxa::designer

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path built = tessaroxa::designer::WindowsFolder(TESSAROXA_PROGRAM_FOLDER);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--program" && i + 1 < argc)
      built = tessaroxa::designer::WindowsFolder(argv[++i]);
    else if (const int seals = std::atoi(argv[i]); seals > 0)
      counts.push_back(seals);
  }
  if (counts.empty())
    counts.assign(std::begin(tessaroxa::designer::kProgramSealCounts),
                  std::end(tessaroxa::designer::kProgramSealCounts));
  return tessaroxa::designer::RunProgramBenchmark(built, counts);
}
