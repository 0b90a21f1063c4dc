// Undo and a large clipboard bitmap in the real program, in the orders a user gives them,
// driven through its automation with real clicks and keys.
// Undo: a document of 40 copies of the English "Official seal" preset (or the counts
// given) opened; Select All, Copy, Paste, a click on the first seal, the arrow keys Right
// and Left, the page's left, then Edit > Undo until it is refused and one Edit > Redo,
// each command timed from the command to its return.
// Clipboard: another program (this one, started as `offer`) puts a 1-bit bitmap of
// 30000 x 30000 pixels on the clipboard; Edit > Paste, which refuses it with one box; a
// new bitmap of the same size; Edit > Image from Clipboard. After each: the time, the
// box and the program's peak and current working set. The platform's own fetch of the
// same two bitmaps (`reference`, a process of its own) is measured in the same run.
// Run (on one core): taskset -c <core> build/win64/wine-run.sh
//   build/win64/bin/designer_undo_clipboard_benchmark.exe [undo|clipboard] [seals...]
//   [--program <folder>]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/whole_file_win.h"
#include "designer/tests/automation_client_win.h"
#include "sealmodel/benchmarks/clipboard_offers_win.h"
#include "sealmodel/benchmarks/clock_win.h"
#include "sealmodel/benchmarks/sheet_document_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using sealmodel::Seconds;
using test_support::AutomatedProgram;

constexpr int kReportedSeals = 40;

fs::path BenchmarkRunFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  return fs::path(std::wstring(path, length)) /
         (L"undo_clipboard_benchmark_" + std::to_wstring(GetCurrentProcessId()));
}

// A fresh copy of the program folder that starts in English, without its first-run page.
fs::path CopyOfProgram(const fs::path& built, const fs::path& run) {
  const fs::path program = run / L"Tessaroxa";
  std::error_code ignored;
  fs::remove_all(program, ignored);
  fs::create_directories(run);
  fs::copy(built, program, fs::copy_options::recursive);
  const std::wstring options = L"\xFEFF[Common]\r\nLanguagePack=" +
                               (program / L"Languages" / L"ENGLISH.INI").wstring() + L"\r\n";
  std::ofstream out(program / L"RunOptions.ini", std::ios::binary);
  out.write(reinterpret_cast<const char*>(options.data()),
            static_cast<std::streamsize>(options.size() * sizeof(wchar_t)));
  return program;
}

// A command timed from the command to its return; `refusal` names what a refusal means.
bool TimedCommand(const std::string& label, const std::function<bool()>& run,
                  const char* refusal = "FAILED") {
  const double start = Seconds();
  const bool done = run();
  const double taken = Seconds() - start;
  std::printf("  %-28s %9.1f ms%s%s\n", label.c_str(), taken * 1e3, done ? "" : "  ",
              done ? "" : refusal);
  std::fflush(stdout);
  return done;
}

// Real input: the left button pressed and released at a point of the page, in mm.
void ClickPageAt(AutomatedProgram& program, double xMm, double yMm) {
  const auto state = program.State();
  const std::vector<long> origin = test_support::Integers(state.at(L"page.origin"));
  const double ppm = std::wcstod(state.at(L"page.pixelsPerMm").c_str(), nullptr);
  SetForegroundWindow(program.Window());
  SetCursorPos(origin[0] + static_cast<int>(xMm * ppm), origin[1] + static_cast<int>(yMm * ppm));
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  program.Settle();
}

// Real input: a key pressed, handled, and released.
void PressKey(AutomatedProgram& program, WORD key) {
  SetForegroundWindow(program.Window());
  for (const DWORD flags :
       {DWORD{KEYEVENTF_EXTENDEDKEY}, DWORD{KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP}}) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
    program.Settle();
  }
}

bool ReportedUndoOrder(const fs::path& built, const fs::path& run, int seals) {
  const std::optional<sealmodel::StoredSeal> seal =
      sealmodel::ShippedPreset(built.wstring() + L"\\");
  if (!seal) return false;
  const fs::path document = run / (L"undo_" + std::to_wstring(seals) + L".dyz");
  fs::create_directories(run);
  if (!ReplaceFileWith(document.wstring(), sealmodel::SheetDocument(*seal, seals))) return false;
  AutomatedProgram program(CopyOfProgram(built, run), run);
  if (!program.Start()) return false;
  std::printf("%d seals: the order of the report\n", seals);
  bool ok = program.Run("FileNew") && program.AnswerDialog(document.wstring()) &&
            program.Run("FileOpen") && program.Run("EditSelectAll") && program.Run("EditCopy");
  ok = ok && TimedCommand("paste", [&] { return program.Run("EditPaste"); });
  // The first seal of the sheet, at its top left corner.
  const sealmodel::PageGeometry& sheet = sealmodel::kBenchmarkSheet;
  ClickPageAt(program, sheet.left + seal->seal.widthMm / 2, sheet.top + seal->seal.heightMm / 2);
  std::printf("  selected after the click: %ls\n", program.StateOf(L"active.selected").c_str());
  PressKey(program, VK_RIGHT);
  PressKey(program, VK_LEFT);
  // It aligns the current seal: refused while the click left the pasted seals selected.
  TimedCommand(
      "page's left", [&] { return program.Run("alPageLeft"); }, "(refused)");
  // Until refused: the command is disabled once the journal is empty.
  for (int undo = 1; ok && undo <= 50; ++undo)
    if (!TimedCommand(
            "undo " + std::to_string(undo), [&] { return program.Run("EditUndo"); }, "(refused)"))
      break;
  ok = ok && TimedCommand("redo", [&] { return program.Run("EditRedo"); });
  program.Exit();
  return ok;
}

// Edit > Paste and Edit > Image from Clipboard of a new bitmap each, beyond the picture
// limit: each refused with one box; the program's working set after each.
bool LargeBitmapsPasted(const fs::path& built, const fs::path& run) {
  AutomatedProgram program(CopyOfProgram(built, run), run);
  if (!program.Start() || !program.Run("FileNew")) return false;
  std::printf("1-bit bitmaps of %d x %d from another program\n", sealmodel::kOfferedBitmapPixels,
              sealmodel::kOfferedBitmapPixels);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.Id());
  const sealmodel::WorkingSetMiB start = sealmodel::WorkingSetOf(process);
  bool ok = true;
  for (const char* command : {"EditPaste", "EditImageFromClipbrd"}) {
    if (!sealmodel::OfferFromAnotherProcess(sealmodel::kOfferedBitmapPixels)) return false;
    const std::size_t boxes = test_support::BoxesOf(program).size();
    ok &= TimedCommand(command, [&] { return program.Run(command); });
    const std::size_t said = test_support::BoxesOf(program).size() - boxes;
    sealmodel::PrintWorkingSet("program", command, start, sealmodel::WorkingSetOf(process),
                               said == 1 ? "refused with one box" : "NOT one box");
    ok &= said == 1;
  }
  CloseHandle(process);
  program.Exit();
  return ok && sealmodel::RunThisProgramWith(L"reference") == 0;
}

}  // namespace
}  // namespace tessaroxa::designer

int main(int argc, char** argv) {
  using namespace tessaroxa::designer;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "offer")
    return tessaroxa::sealmodel::OfferBitmapOnClipboard(
        argc > 2 ? std::atoi(argv[2]) : tessaroxa::sealmodel::kOfferedBitmapPixels);
  if (mode == "reference")
    return tessaroxa::sealmodel::FetchOfferedBitmaps(tessaroxa::sealmodel::kOfferedBitmapPixels);
  wchar_t folder[MAX_PATH] = {};
  const std::string built_at = TESSAROXA_PROGRAM_FOLDER;
  GetFullPathNameW(std::wstring(built_at.begin(), built_at.end()).c_str(), MAX_PATH, folder,
                   nullptr);
  fs::path built = folder;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--program" && i + 1 < argc) {
      const std::string folder = argv[++i];
      built = fs::path(std::wstring(folder.begin(), folder.end()));
    } else if (const int seals = std::atoi(argv[i]); seals > 0) {
      counts.push_back(seals);
    }
  }
  if (counts.empty()) counts.push_back(kReportedSeals);
  const fs::path run = BenchmarkRunFolder();
  bool ok = true;
  if (mode != "clipboard")
    for (int seals : counts) ok &= ReportedUndoOrder(built, run, seals);
  if (mode != "undo") ok &= LargeBitmapsPasted(built, run);
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  std::error_code ignored;
  fs::remove_all(run, ignored);
  return ok ? 0 : 1;
}
