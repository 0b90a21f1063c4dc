// Documents named on the command line, as a launcher or a file manager starts the real
// program: at a fresh start and handed over by a second start to the running one, one
// at a time and several at once. Every valid document opens, every refused one gives
// one box with its reason, and every process ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "designer/second_instance_win.h"
#include "designer/tests/automation_client_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using test_support::ArgumentForm;
using test_support::AutomatedProgram;
using test_support::BoxesOf;
using test_support::ProgramProcess;
using test_support::WaitFor;

constexpr DWORD kSecondStartMs = 60000;

fs::path FullWindowsPath(const char* path) {
  const std::wstring wide(path, path + strlen(path));
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  return fs::path(full);
}

void WriteSettingsChoosingMarker(const fs::path& program) {
  const std::wstring text = L"\xFEFF[Common]\r\nLanguagePack=" +
                            (program / "Languages" / "MARKER.INI").wstring() + L"\r\n";
  std::ofstream out(program / "RunOptions.ini", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(text.data()),
            static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// The captions of the program's document windows.
std::set<std::wstring> DocumentCaptions(AutomatedProgram& program) {
  std::set<std::wstring> captions;
  HWND client = FindWindowExW(program.Window(), nullptr, L"MDIClient", nullptr);
  for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child;
       child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) captions.insert(test_support::TextOf(child));
  return captions;
}

// A copy of the program folder with the marker pack chosen, and a folder of documents:
// documents holding a seal, saved by the program itself, a damaged one, and a folder.
class HandOverTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path run = FullWindowsPath(TESSAROXA_E2E_FOLDER) / "run";
    std::error_code ignored;
    fs::remove_all(run, ignored);
    fs::create_directories(run);
    program_ = run / "Tessaroxa";
    // Over what a run that was killed could not let go of.
    fs::copy(FullWindowsPath(TESSAROXA_PROGRAM_FOLDER), program_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(FullWindowsPath(TESSAROXA_MARKER_PACK), program_ / "Languages" / "MARKER.INI",
                  fs::copy_options::overwrite_existing);
    WriteSettingsChoosingMarker(program_);
    documents_ = run / "Seals";
    fs::create_directories(documents_ / "Folder.dyz");
    // A seal on the page: a document window is only reused for a page that is empty.
    fs::path seal;
    for (const auto& entry : fs::recursive_directory_iterator(program_ / "Templates"))
      if (entry.path().extension() == ".YZL") seal = entry.path();
    AutomatedProgram program(program_, run);
    if (seal.empty() || !program.Start()) return;
    const fs::path saved = documents_ / "saved.dyz";
    if (program.AnswerDialog(seal.wstring()) && program.Run("FileOpenTemplate") &&
        program.AnswerDialog(saved.wstring()))
      program.Run("FileSaveAs");
    program.Exit();
    if (!fs::exists(saved)) return;
    for (int n = 1; n <= 16; ++n)
      fs::copy_file(saved, Document(n), fs::copy_options::overwrite_existing);
    fs::copy_file(saved, documents_ / "my seal.dyz", fs::copy_options::overwrite_existing);
    std::string bytes = test_support::ReadAll(saved);
    bytes.resize(bytes.size() - 6);  // its end cut off
    std::ofstream(documents_ / "damaged.dyz", std::ios::binary) << bytes;
    prepared_ = true;
  }

  void SetUp() override {
    ASSERT_TRUE(prepared_) << "the program did not start or did not save a document";
    // No recent files: the usual start is one blank document.
    WriteSettingsChoosingMarker(program_);
    // Each start's boxes in a log of their own.
    std::error_code ignored;
    fs::remove(program_ / "automation" / "automation.log", ignored);
  }

  static fs::path Document(int n) { return documents_ / ("seal" + std::to_string(n) + ".dyz"); }

  struct CommandLine {
    const char* name;
    std::wstring arguments;
    fs::path opens;      // empty: none
    const char* reason;  // what the box ends with after the heading; nullptr: no box
    DWORD handOverExit;  // the second start's exit code
    // Read and refused by the reader: as after File > Open, no window at a fresh start.
    bool readAndRefused = false;
  };

  // The table, from the documents' folder.
  static std::vector<CommandLine> CommandLines() {
    const std::wstring folder = documents_.wstring();
    const fs::path missing = documents_ / "missing.dyz";
    // The system's reasons are Wine's texts: the name is what the box must show.
    return {
        {"valid", Quoted(Document(1)), Document(1), nullptr, 0},
        {"split at one blank", folder + L"\\my seal.dyz", documents_ / "my seal.dyz", nullptr, 0},
        {"damaged", Quoted(documents_ / "damaged.dyz"), {}, "MESSAGE_BOX#", 0, true},
        {"missing", Quoted(missing), {}, "missing.dyz\r\r", 1},
        {"folder", Quoted(documents_ / "Folder.dyz"), {}, "Folder.dyz\r\rMESSAGE_BOX#1", 1},
        {"device", L"\\\\.\\NUL", {}, "NUL\r\rMESSAGE_BOX#1", 1},
        {"device name", Quoted(documents_ / "nul.dyz"), {}, "nul.dyz\r\rMESSAGE_BOX#1", 1},
        {"quote", L"\"" + folder + L"\\a\\\"b.dyz\"", {}, "a\"b.dyz\r\r", 1},
        {"bar", L"\"" + folder + L"\\a|b.dyz\"", {}, "a|b.dyz\r\r", 1},
        {"line break", L"\"" + folder + L"\\a\nb.dyz\"", {}, "a\nb.dyz\r\r", 1},
        {"1,300 characters",
         L"\"" + folder + L"\\" + std::wstring(1300, L'x') + L".dyz\"",
         {},
         "xxxx...\r\r",
         1},
        {"2,100 characters",
         L"\"" + folder + L"\\" + std::wstring(2100, L'y') + L".dyz\"",
         {},
         "yyyy...\r\r",
         1},
        {"missing, then valid",
         Quoted(missing) + L" " + Quoted(Document(3)),
         {},
         "missing.dyz\r\r",
         1},
    };
  }

  static inline fs::path program_, documents_;
  static inline bool prepared_ = false;
};

// One box that starts with the open failures' heading and ends with the reason.
void ExpectOneRefusal(const std::vector<std::string>& boxes, size_t before, const char* reason) {
  ASSERT_EQ(boxes.size(), before + 1);
  const std::string& box = boxes.back();
  EXPECT_TRUE(box.starts_with("box cancelled: MESSAGE_BOX#0\r\r")) << box;
  EXPECT_NE(box.find(reason), std::string::npos) << box;
}

TEST_F(HandOverTest, AtAFreshStartAValidDocumentOpensAndARefusedOneIsSaidOverTheUsualStart) {
  for (const CommandLine& c : CommandLines()) {
    SCOPED_TRACE(c.name);
    SetUp();
    AutomatedProgram program(program_, documents_.parent_path());
    if (!program.Start(c.arguments)) {
      ADD_FAILURE() << "no ready report within a minute";
      continue;
    }
    const size_t expectedBoxes = c.reason ? 1 : 0;
    WaitFor([&] { return BoxesOf(program).size() >= expectedBoxes; }, 10000);
    program.Settle();
    const std::vector<std::string> boxes = BoxesOf(program);
    if (c.reason)
      ExpectOneRefusal(boxes, 0, c.reason);
    else
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The document, or the usual start: one blank document.
    const std::wstring documents = c.readAndRefused ? L"0" : L"1";
    EXPECT_TRUE(WaitFor([&] { return program.StateOf(L"documents") == documents; }));
    const std::wstring caption = program.StateOf(L"active.caption");
    if (c.readAndRefused)
      EXPECT_EQ(caption, L"");
    else if (!c.opens.empty())
      EXPECT_EQ(caption, c.opens.wstring());
    else
      EXPECT_TRUE(caption.starts_with(L"SYSTEM_GUI#2")) << caption;
    program.Exit();
  }
}

TEST_F(HandOverTest, HandedOverAValidDocumentOpensAndARefusedOneIsSaidOnce) {
  AutomatedProgram program(program_, documents_.parent_path());
  ASSERT_TRUE(program.Start()) << "no ready report within a minute";
  for (const CommandLine& c : CommandLines()) {
    SCOPED_TRACE(c.name);
    const size_t before = BoxesOf(program).size();
    const std::set<std::wstring> captions = DocumentCaptions(program);
    ProgramProcess second((program_ / "Tessaroxa.exe").wstring(), c.arguments, program_.wstring(),
                          ArgumentForm::kAsWritten);
    ASSERT_TRUE(second.Started());
    const std::optional<DWORD> code = second.WaitForEnd(kSecondStartMs);
    if (!code) {
      ADD_FAILURE() << "the second start did not end";
      continue;
    }
    EXPECT_EQ(*code, c.handOverExit);
    if (c.reason) {
      WaitFor([&] { return BoxesOf(program).size() > before; });
      program.Settle();
      ExpectOneRefusal(BoxesOf(program), before, c.reason);
    }
    // A refused document leaves the windows as they were (a window the reader took is
    // given back).
    const auto shown = [&] {
      const std::set<std::wstring> now = DocumentCaptions(program);
      return c.opens.empty() ? now == captions : now.contains(c.opens.wstring());
    };
    EXPECT_TRUE(WaitFor(shown));
    program.Settle();
    EXPECT_EQ(BoxesOf(program).size(), before + (c.reason ? 1 : 0));
  }
  program.Exit();
}

// A second start while the program is still starting: it waits for the main window, and
// its document opens once the start-up steps have run.
TEST_F(HandOverTest, ADocumentHandedOverWhileTheProgramStartsOpensOnceItHasStarted) {
  AutomatedProgram program(program_, documents_.parent_path());
  std::optional<ProgramProcess> second;
  const auto instanceTaken = [] {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kInstanceName);
    if (mutex != nullptr) CloseHandle(mutex);
    return mutex != nullptr;
  };
  ASSERT_FALSE(instanceTaken()) << "another instance runs";
  const fs::path document = Document(14);
  std::thread starter([&] {
    // As soon as the first start holds the single-instance name, before its window.
    if (WaitFor(instanceTaken, 30000))
      second.emplace((program_ / "Tessaroxa.exe").wstring(), document.wstring(),
                     program_.wstring());
  });
  const bool started = program.Start();
  starter.join();
  ASSERT_TRUE(started) << "no ready report within a minute";
  ASSERT_TRUE(second && second->Started());
  EXPECT_EQ(second->WaitForEnd(kSecondStartMs), std::optional<DWORD>(0));
  EXPECT_TRUE(WaitFor([&] { return DocumentCaptions(program).contains(document.wstring()); }));
  EXPECT_TRUE(BoxesOf(program).empty());
  program.Exit();
}

// What a file manager does when several documents are chosen and opened together.
TEST_F(HandOverTest, DocumentsHandedOverAtOnceAllOpen) {
  AutomatedProgram program(program_, documents_.parent_path());
  ASSERT_TRUE(program.Start()) << "no ready report within a minute";
  int next = 4;
  for (int together : {2, 8}) {
    SCOPED_TRACE(std::to_string(together) + " at once");
    std::vector<fs::path> documents;
    std::vector<std::unique_ptr<ProgramProcess>> starts;
    for (int n = 0; n < together; ++n) documents.push_back(Document(next++));
    for (const fs::path& document : documents)
      starts.push_back(std::make_unique<ProgramProcess>((program_ / "Tessaroxa.exe").wstring(),
                                                        document.wstring(), program_.wstring()));
    for (auto& start : starts) {
      ASSERT_TRUE(start->Started());
      EXPECT_EQ(start->WaitForEnd(kSecondStartMs), std::optional<DWORD>(0));
    }
    const auto allOpen = [&] {
      const std::set<std::wstring> captions = DocumentCaptions(program);
      for (const fs::path& document : documents)
        if (!captions.contains(document.wstring())) return false;
      return true;
    };
    EXPECT_TRUE(WaitFor(allOpen)) << program.StateOf(L"documents") << " documents";
  }
  EXPECT_TRUE(program.Shot("handover_ten_documents"));
  EXPECT_TRUE(BoxesOf(program).empty());
  program.Exit();
}

}  // namespace
}  // namespace tessaroxa::designer
