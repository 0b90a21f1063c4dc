// Timings of large page documents in the real program, as a user meets them: documents
// made as users make them, from a shipped template's seal (the round "Official seal"
// preset unless `--template` names another) opened in Tessaroxa.exe, its seal copied
// and pasted there, and the two seals of that page repeated to 100, 500 and 2,000 seals
// where the paste put them. Each document is opened, painted, selected, saved, closed and opened
// again, driven through the program's automation as the end-to-end test drives it. Each
// step is timed from the command to its return, one after the other as a user gives
// them, without waiting for the smoothing a step leaves behind: what that work costs the
// next step is part of the next step's time.
// The steps: File > Open into the blank document, a full paint (a screenshot request,
// which repaints the whole main window before it copies it), Select All, File > Save As
// to a new file, File > Close, and File > Open of the saved copy into a new window. They
// come in three orders (StepOrders): "paint first" (each step after the paint it needs),
// "select first" (Select All at once after the open, carrying the first paint, then a
// paint of every seal selected, and a close while the smoothing of those paints runs)
// and "repaints" (the same full paint without and with every seal selected). Five runs
// of each order per document, all in the one program started for that document; the
// median of the five and the largest distance of a run from it, then the goals set
// against the medians.
// Run: taskset -c <core> build/win64/wine-run.sh build/win64/bin/designer_program_benchmark.exe
// [seals...] (one core, as the goals are stated for; seal counts as arguments replace the three;
// `--order <name>` runs only the orders named; `--template <name>` pastes that preset's
// seal; `--program <folder>` drives the program folder given, an earlier build's say,
// instead of this build's).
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
#include <optional>
#include <string>
#include <vector>

#include "common/whole_file_win.h"
#include "designer/tests/automation_client_win.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/document_format.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using sealmodel::Seconds;
using test_support::AutomatedProgram;

constexpr int kProgramRuns = 5;
constexpr int kProgramSealCounts[] = {100, 500, 2000};
constexpr wchar_t kPastedTemplate[] = L"Official seal";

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
  WriteUtf16Profile(
      program / L"RunOptions.ini",
      L"[Common]\r\nLanguagePack=" + (program / L"Languages" / L"ENGLISH.INI").wstring() + L"\r\n");
  return program;
}

struct ProgramTiming {
  std::vector<double> runs;
};
// Step name -> seal count -> the runs (negative: the step failed).
using ProgramTimings = std::map<std::string, std::map<int, ProgramTiming>>;

// What a step does; the same kind may come several times in an order.
enum class StepKind { kOpen, kPaint, kSelectAll, kSaveAs, kClose, kReopen };

struct OrderStep {
  StepKind kind;
  const char* name;  // the row of the table, unique within the order
};

// The orders a user may give the steps in. Each one starts with File > Open into the
// blank document and ends with no document open.
struct StepOrder {
  const char* name;
  std::vector<OrderStep> steps;
};

const std::vector<StepOrder>& StepOrders() {
  using K = StepKind;
  static const std::vector<StepOrder> orders = {
      // The page's own order: each step after the paint it needs.
      {"paint first",
       {{K::kOpen, "open"},
        {K::kPaint, "first paint"},
        {K::kSelectAll, "select all"},
        {K::kSaveAs, "save as"},
        {K::kClose, "close"},
        {K::kReopen, "reopen"},
        {K::kClose, "close reopened"}}},
      // Select All at once after the open carries the first paint; the close comes while
      // the smoothing of that paint still runs.
      {"select first",
       {{K::kOpen, "open"},
        {K::kSelectAll, "select all"},
        {K::kPaint, "paint selected"},
        {K::kSaveAs, "save as"},
        {K::kClose, "close"},
        {K::kReopen, "reopen"},
        {K::kSelectAll, "select all again"},
        {K::kClose, "close reopened"}}},
      // The same full paint without and with every seal selected, then a close while the
      // smoothing of those paints runs.
      {"repaints",
       {{K::kOpen, "open"},
        {K::kPaint, "first paint"},
        {K::kPaint, "paint"},
        {K::kSelectAll, "select all"},
        {K::kPaint, "paint selected"},
        {K::kClose, "close"}}},
  };
  return orders;
}

class ProgramSession {
 public:
  ProgramSession(AutomatedProgram& program, const fs::path& document, const fs::path& run,
                 int seals, ProgramTimings& timings)
      : program_(program), document_(document), run_(run), seals_(seals), timings_(timings) {}

  bool Run(const StepOrder& order, int number) {
    saved_ =
        run_ / (L"saved_" + std::to_wstring(seals_) + L"_" + std::to_wstring(number) + L".dyz");
    // Every run opens into a new blank document.
    if (!program_.Run("FileNew")) return Failed("FileNew");
    bool ok = true;
    for (const OrderStep& step : order.steps) {
      ok = RunStep(step);
      if (!ok) break;
    }
    // A run that failed halfway leaves no document behind for the next one.
    if (!ok && program_.StateOf(L"documents") != L"0") {
      program_.AnswerBox(L"no");
      program_.Run("FileCloseAll");
    }
    std::error_code ignored;
    fs::remove(saved_, ignored);
    return ok;
  }

 private:
  bool RunStep(const OrderStep& step) {
    switch (step.kind) {
      case StepKind::kOpen:
        return Step(step.name, [&] { return Open(document_); }) &&
               Expect(L"active.caption", document_.wstring());
      case StepKind::kPaint:
        return Step(step.name, [&] {
          return program_.Request(AutomationRequest::kScreenshot, (run_ / L"paint.png").wstring());
        });
      case StepKind::kSelectAll:
        return Step(step.name, [&] { return program_.Run("EditSelectAll"); }) &&
               Expect(L"active.selected", std::to_wstring(seals_));
      case StepKind::kSaveAs:
        return Step(step.name,
                    [&] {
                      return program_.AnswerDialog(saved_.wstring()) && program_.Run("FileSaveAs");
                    }) &&
               Expect(L"active.modified", L"0");
      case StepKind::kClose:
        return Step(step.name, [&] { return program_.Run("FileClose"); }) &&
               Expect(L"documents", L"0");
      case StepKind::kReopen:
        return Step(step.name, [&] { return Open(saved_); }) &&
               Expect(L"active.caption", saved_.wstring());
    }
    return false;
  }

  bool Open(const fs::path& file) {
    return program_.AnswerDialog(file.wstring()) && program_.Run("FileOpen");
  }

  bool Step(const char* name, const std::function<bool()>& run) {
    WaitUntilAnswering();
    const double start = Seconds();
    const bool done = run();
    const double seconds = Seconds() - start;
    timings_[name][seals_].runs.push_back(done ? seconds : -1.0);
    std::printf("  %-16s %9.1f ms%s\n", name, seconds * 1e3, done ? "" : "  FAILED");
    std::fflush(stdout);
    return done;
  }

  // A step that kept the window from its messages for seconds (a long paint) leaves it
  // taken for hung until it asks for its next message, and what is sent meanwhile with
  // SMTO_ABORTIFHUNG is refused at once: the next step starts once the window takes
  // messages again, as a user's next command would wait for it.
  void WaitUntilAnswering() {
    for (int waited = 0; waited < 1000 && IsHungAppWindow(program_.Window()); ++waited) Sleep(1);
  }

  bool Expect(const std::wstring& key, const std::wstring& value) {
    WaitUntilAnswering();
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
  fs::path document_, run_, saved_;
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

void PrintProgramTable(const StepOrder& order, const ProgramTimings& timings,
                       const std::vector<int>& counts) {
  std::printf("\norder \"%s\"\n%-30s", order.name, "step (median of 5; spread)");
  for (int seals : counts) std::printf(" | %14d seals", seals);
  std::printf("\n");
  for (const OrderStep& step : order.steps) {
    std::printf("%-30s", step.name);
    for (int seals : counts) {
      const auto found = timings.find(step.name);
      const auto run = found == timings.end() ? nullptr : &found->second;
      const auto byCount = run ? run->find(seals) : std::map<int, ProgramTiming>::const_iterator{};
      if (!run || byCount == run->end() || byCount->second.runs.empty()) {
        std::printf(" | %20s", "-");
        continue;
      }
      const std::vector<double>& runs = byCount->second.runs;
      if (std::any_of(runs.begin(), runs.end(), [](double v) { return v < 0; })) {
        std::printf(" | %20s", "FAILED");
        continue;
      }
      std::printf(" | %9.1f ms %4.0f %%", ProgramMedian(runs) * 1e3, ProgramSpread(runs) * 100);
    }
    std::printf("\n");
  }
}

// The median of a step of an order at a seal count; nothing when it did not run or failed.
std::optional<double> StepMedian(std::map<std::string, ProgramTimings>& timings, const char* order,
                                 const char* step, int seals) {
  const auto byOrder = timings.find(order);
  if (byOrder == timings.end()) return std::nullopt;
  const auto byStep = byOrder->second.find(step);
  if (byStep == byOrder->second.end()) return std::nullopt;
  const auto byCount = byStep->second.find(seals);
  if (byCount == byStep->second.end() || byCount->second.runs.empty()) return std::nullopt;
  const std::vector<double>& runs = byCount->second.runs;
  if (std::any_of(runs.begin(), runs.end(), [](double v) { return v < 0; })) return std::nullopt;
  return ProgramMedian(runs);
}

// The goals (stated for 2,000 seals): Select All and close cost at most 0.2 s beyond the
// paint they carry, a save at most 1 s, and a paint of every seal selected at most 1.5
// times the same paint without a selection.
void PrintProgramGoals(std::map<std::string, ProgramTimings>& timings,
                       const std::vector<int>& counts) {
  struct Beyond {
    const char* what;
    const char* order;
    const char* step;
    const char* carriedOrder;  // the paint it carries; none for a step that carries none
    const char* carriedStep;
    double limit;  // seconds beyond the paint carried
  };
  static const Beyond beyond[] = {
      {"select all after the paint", "paint first", "select all", nullptr, nullptr, 0.2},
      {"select all carrying it", "select first", "select all", "paint first", "first paint", 0.2},
      {"select all again carrying it", "select first", "select all again", "paint first",
       "first paint", 0.2},
      {"save after the paint", "paint first", "save as", nullptr, nullptr, 1.0},
      {"save while smoothing", "select first", "save as", nullptr, nullptr, 1.0},
      {"close after a save", "paint first", "close", nullptr, nullptr, 0.2},
      {"close while smoothing", "select first", "close", nullptr, nullptr, 0.2},
      {"close of the reopened", "select first", "close reopened", nullptr, nullptr, 0.2},
      {"close after repaints", "repaints", "close", nullptr, nullptr, 0.2},
  };
  std::printf("\n%-30s", "goals (medians; time beyond");
  for (std::size_t i = 0; i < counts.size(); ++i) std::printf(" | %20s", "");
  std::printf("\n%-30s", " any paint carried)");
  for (int seals : counts) std::printf(" | %14d seals", seals);
  std::printf("\n");
  for (const Beyond& b : beyond) {
    std::printf("%-30s", b.what);
    for (int seals : counts) {
      const std::optional<double> step = StepMedian(timings, b.order, b.step, seals);
      const std::optional<double> carried =
          b.carriedOrder ? StepMedian(timings, b.carriedOrder, b.carriedStep, seals) : 0.0;
      if (!step || !carried) {
        std::printf(" | %20s", "-");
        continue;
      }
      const double extra = *step - *carried;
      std::printf(" | %+8.0f ms (%-4s)", extra * 1e3, extra <= b.limit ? "met" : "not");
    }
    std::printf("\n");
  }
  std::printf("%-30s", "paint selected / paint");
  for (int seals : counts) {
    const std::optional<double> selected = StepMedian(timings, "repaints", "paint selected", seals);
    const std::optional<double> plain = StepMedian(timings, "repaints", "paint", seals);
    if (!selected || !plain || *plain <= 0) {
      std::printf(" | %20s", "-");
      continue;
    }
    const double ratio = *selected / *plain;
    std::printf(" | %8.2f x    (%-4s)", ratio, ratio <= 1.5 ? "met" : "not");
  }
  std::printf("\n");
}

// The page a user makes from a shipped template: the template opened into a document of
// its own, its seal selected, copied and pasted. What the program saved of that page;
// nothing, said, when a step failed.
std::optional<sealmodel::PageDocument> PastedTemplatePage(const fs::path& program,
                                                          const fs::path& run,
                                                          const std::wstring& templateName) {
  const fs::path preset = program / L"Templates" / L"Presets" / (templateName + L".YZL");
  const fs::path saved = run / L"pasted.dyz";
  AutomatedProgram started(program, run);
  if (!started.Start()) {
    std::printf("the program did not start\n");
    return std::nullopt;
  }
  struct Step {
    const char* what;
    std::function<bool()> run;
  };
  const Step steps[] = {
      {"close the blank document", [&] { return started.Run("FileCloseAll"); }},
      {"open the template",
       [&] { return started.AnswerDialog(preset.wstring()) && started.Run("FileOpen"); }},
      {"select all", [&] { return started.Run("EditSelectAll"); }},
      {"copy", [&] { return started.Run("EditCopy"); }},
      {"paste",
       [&] { return started.Run("EditPaste") && started.StateOf(L"active.selected") != L"0"; }},
      {"save as",
       [&] { return started.AnswerDialog(saved.wstring()) && started.Run("FileSaveAs"); }},
  };
  bool ok = true;
  for (const Step& step : steps) {
    if (step.run()) continue;
    std::printf("making the pasted page of \"%ls\": %s failed\n", templateName.c_str(), step.what);
    ok = false;
    break;
  }
  started.AnswerBox(L"no");
  started.Post("FileExit");
  if (!test_support::WaitFor([&] { return !IsWindow(started.Window()); }))
    std::printf("the program did not end within 30 s\n");
  if (!ok) return std::nullopt;
  sealmodel::SealFileHeader header;
  const auto stream = sealmodel::OpenDocumentStream(saved.wstring(), header,
                                                    sealmodel::DocumentKind::kPageDocument);
  if (!stream) return std::nullopt;
  auto page = sealmodel::ReadPageDocument(
      stream->Bytes(),
      sealmodel::ValidateDocument(stream->Bytes(), sealmodel::DocumentKind::kPageDocument));
  if (!page || page->seals.empty()) {
    std::printf("the pasted page of \"%ls\" could not be read back\n", templateName.c_str());
    return std::nullopt;
  }
  return page;
}

// `count` seals: the pasted page's seals repeated where the paste put them, as further
// pastes put them, on the same page.
Bytes RepeatedPage(const sealmodel::PageDocument& pasted, int count) {
  std::vector<Bytes> records;
  for (int i = 0; i < count; ++i)
    records.push_back(sealmodel::SealRecordBytes(pasted.seals[i % pasted.seals.size()]));
  return sealmodel::WritePageDocument(pasted.page, records, sealmodel::DateTimeCodes());
}

// The runs of every order at every seal count; each seal count in one program started
// for it, the orders one after the other.
int RunProgramBenchmark(const fs::path& built, const std::vector<int>& counts,
                        const std::vector<const StepOrder*>& orders,
                        const std::wstring& templateName) {
  if (!sealmodel::InitializeSealModel()) return 1;
  const fs::path run = RunFolder();
  const fs::path program = PrepareProgram(built, run);
  const std::optional<sealmodel::PageDocument> pasted =
      PastedTemplatePage(program, run, templateName);
  if (!pasted) return 1;
  std::printf("\"%ls\" copied and pasted: %zu seals\n", templateName.c_str(), pasted->seals.size());
  std::map<std::string, ProgramTimings> timings;  // by order
  bool ok = true;
  for (int seals : counts) {
    const fs::path document = run / (std::to_wstring(seals) + L" seals.dyz");
    const Bytes bytes = RepeatedPage(*pasted, seals);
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
    // The blank document of the start goes, so that every run starts alike.
    if (!started.Run("FileCloseAll") || started.StateOf(L"documents") != L"0") {
      std::printf("the start's blank document did not close\n");
      ok = false;
    }
    for (const StepOrder* order : orders) {
      std::printf(" order \"%s\"\n", order->name);
      for (int number = 0; number < kProgramRuns && ok; ++number) {
        ok =
            ProgramSession(started, document, run, seals, timings[order->name]).Run(*order, number);
        std::printf("  run %d %s\n", number + 1, ok ? "done" : "FAILED");
        std::fflush(stdout);
      }
    }
    // Ended as the user ends it; one that stays is ended by its handle as it goes.
    started.Post("FileExit");
    if (!test_support::WaitFor([&] { return !IsWindow(started.Window()); }))
      std::printf("the program did not end within 30 s\n");
  }
  for (const StepOrder* order : orders) PrintProgramTable(*order, timings[order->name], counts);
  PrintProgramGoals(timings, counts);
  std::error_code ignored;
  fs::remove_all(run, ignored);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace tessaroxa::designer

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace d = tessaroxa::designer;
  fs::path built = d::WindowsFolder(TESSAROXA_PROGRAM_FOLDER);
  std::vector<int> counts;
  std::vector<const d::StepOrder*> orders;
  std::wstring templateName = d::kPastedTemplate;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--program" && i + 1 < argc) {
      built = d::WindowsFolder(argv[++i]);
    } else if (argument == "--template" && i + 1 < argc) {
      const std::string name = argv[++i];
      templateName.assign(name.begin(), name.end());
    } else if (argument == "--order" && i + 1 < argc) {
      const std::string name = argv[++i];
      const auto& all = d::StepOrders();
      const auto found = std::find_if(all.begin(), all.end(),
                                      [&](const d::StepOrder& o) { return name == o.name; });
      if (found == all.end()) {
        std::printf("no order \"%s\"\n", name.c_str());
        return 2;
      }
      orders.push_back(&*found);
    } else if (const int seals = std::atoi(argv[i]); seals > 0) {
      counts.push_back(seals);
    }
  }
  if (counts.empty())
    counts.assign(std::begin(d::kProgramSealCounts), std::end(d::kProgramSealCounts));
  if (orders.empty())
    for (const d::StepOrder& order : d::StepOrders()) orders.push_back(&order);
  return d::RunProgramBenchmark(built, counts, orders, templateName);
}
