// The real program's file dialogs shown by the platform and answered as a user answers
// them, the names typed with real keys: each writes or opens the file typed (with the
// extension the platform adds to a name without one) or nothing, and raises no box.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designer/automation.h"
#include "designer/tests/automation_client_win.h"
#include "designer/tests/end_to_end_steps_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using test_support::AutomatedProgram;
using test_support::BoxesOf;
using test_support::BuildFolder;
using test_support::WaitFor;

// How long a dialog answered with a folder's name is given to close before Escape.
constexpr DWORD kStaysOpenMs = 3000;

std::set<std::wstring> NamesIn(const fs::path& folder) {
  std::set<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().wstring());
  return names;
}

// A name typed into a dialog and the file it gives (none for a folder or Cancel).
struct TypedName {
  const char* what;
  std::wstring typed;  // empty: Cancel
  std::wstring given;  // empty: nothing
};

// In this order each dialog of a document that keeps its name starts with a name longer
// than the next one typed.
std::vector<TypedName> TypedNames(const std::wstring& extension, bool adds) {
  const std::wstring longer = L"a-name-much-longer-than-the-one-it-started-with" + extension;
  return {
      {"longer", longer, longer},
      {"shorter", L"s" + extension, L"s" + extension},
      {"with dots", L"v1.2.final" + extension, L"v1.2.final" + extension},
      {"without an extension", L"plain", adds ? L"plain" + extension : L"plain"},
      {"a folder", L"sub", L""},
      {"Cancel", L"", L""},
  };
}

class FileDialogsEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::PrepareProgramFolder({});
    documents = BuildFolder() / "run" / "saved";
    fs::create_directories(documents / "sub");
    program = std::make_unique<AutomatedProgram>(folder, BuildFolder());
    ASSERT_TRUE(program->Start()) << "the program did not report ready within a minute";
    ASSERT_TRUE(program->Run("FileNew"));
  }
  void TearDown() override {
    if (program) program->Exit();
  }

  // The command's file dialog, shown by the platform and answered by typing `name` (a
  // name in the documents folder; empty: Escape). A dialog left open by the name is
  // cancelled by Escape. True when the name closed it.
  bool AnswerTyped(const char* command, const TypedName& name) {
    EXPECT_TRUE(program->AnswerDialog(std::wstring(kPlatformDialogAnswer)));
    EXPECT_TRUE(program->Post(command));
    const std::wstring typed = name.typed.empty() ? L"" : (documents / name.typed).wstring();
    const bool closed = test_support::TypeIntoFileDialog(
        *program, typed, name.given.empty() ? kStaysOpenMs : test_support::kAutomationStepMs);
    if (!closed) {
      EXPECT_TRUE(test_support::TypeIntoFileDialog(*program, L""));
    }
    EXPECT_TRUE(program->Settle());
    return closed && !name.typed.empty();
  }

  // An ellipse drawn on the page by a click, selected: the seal the saves write.
  void DrawOneSeal() {
    ASSERT_TRUE(program->Run("Elps_05"));
    test_support::ClickPage(*program, 40, 40);
    ASSERT_TRUE(program->WaitForState(L"active.selected", L"1"));
  }
  // The page's seals copied and pasted over themselves until there are `seals`.
  void DoubleSealsTo(int seals) {
    for (int count = 1; count < seals; count *= 2) {
      ASSERT_TRUE(program->Run("EditSelectAll"));
      ASSERT_TRUE(program->Run("EditCopy"));
      ASSERT_TRUE(program->Run("EditPaste"));
    }
  }

  // The boxes since the last look.
  std::vector<std::string> FreshBoxes() {
    const std::vector<std::string> boxes = BoxesOf(*program);
    const std::vector<std::string> fresh(boxes.begin() + std::min(boxesSeen, boxes.size()),
                                         boxes.end());
    boxesSeen = boxes.size();
    return fresh;
  }
  void ExpectNoBox() { EXPECT_EQ(FreshBoxes(), std::vector<std::string>{}); }

  fs::path folder, documents;
  std::unique_ptr<AutomatedProgram> program;
  size_t boxesSeen = 0;
};

TEST_F(FileDialogsEndToEndTest, SaveAsUnderAShorterNameWritesIt) {
  const fs::path first = documents / "settings-redone_.dyz";
  const fs::path second = documents / "s.dyz";
  ASSERT_TRUE(AnswerTyped("FileSaveAs", {"long", first.filename().wstring(), L"x"}));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(first); }, 10000));
  ASSERT_TRUE(AnswerTyped("FileSaveAs", {"short", second.filename().wstring(), L"x"}));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(second); }, 10000))
      << "nothing was written under the shorter name";
  ExpectNoBox();
  EXPECT_NE(program->StateOf(L"active.caption").find(L"s.dyz"), std::wstring::npos);
}

TEST_F(FileDialogsEndToEndTest, EverySaveDialogWritesTheNameTyped) {
  ASSERT_NO_FATAL_FAILURE(DrawOneSeal());
  const struct {
    const char* command;
    const wchar_t* extension;
  } dialogs[] = {
      {"FileSaveAs", L".dyz"}, {"FileSaveAsImage", L".png"}, {"FileSaveAsTemplate", L".YZL"}};
  for (const auto& dialog : dialogs) {
    for (const TypedName& name : TypedNames(dialog.extension, true)) {
      SCOPED_TRACE(std::string(dialog.command) + ", a name " + name.what);
      const std::set<std::wstring> before = NamesIn(documents);
      const bool closed = AnswerTyped(dialog.command, name);
      if (name.given.empty()) {
        EXPECT_FALSE(closed);
        EXPECT_EQ(NamesIn(documents), before);
      } else {
        EXPECT_TRUE(closed);
        EXPECT_TRUE(WaitFor([&] { return fs::exists(documents / name.given); }, 10000));
        EXPECT_EQ(NamesIn(documents).size(), before.size() + 1);
      }
      ExpectNoBox();
    }
  }
}

TEST_F(FileDialogsEndToEndTest, EveryOpenDialogOpensTheNameTyped) {
  ASSERT_NO_FATAL_FAILURE(DrawOneSeal());
  // The template first: it is saved from the selected seal of the new document. A
  // picture is known by its extension: one typed without is refused with one box. The
  // document holds 128 seals, so that each open runs long enough for a command posted
  // meanwhile to be refused: the next dialog is asked for only once the open is over.
  const struct {
    const char* saveCommand;
    const char* openCommand;
    const wchar_t* extension;
    bool opensWithoutExtension;
    int seals;
  } dialogs[] = {{"FileSaveAsTemplate", "FileOpenTemplate", L".YZL", true, 1},
                 {"FileSaveAsImage", "FileOpenImage", L".png", false, 1},
                 {"FileSaveAs", "FileOpen", L".dyz", true, 128}};
  for (const auto& dialog : dialogs) {
    ASSERT_NO_FATAL_FAILURE(DoubleSealsTo(dialog.seals));
    const std::vector<TypedName> names = TypedNames(dialog.extension, false);
    // One file saved by the program, copied under the other names.
    const fs::path saved = documents / (L"saved" + std::wstring(dialog.extension));
    ASSERT_TRUE(program->AnswerDialog(saved.wstring()));
    ASSERT_TRUE(program->Post(dialog.saveCommand));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(saved); }, 10000));
    for (const TypedName& name : names)
      if (!name.given.empty()) {
        ASSERT_TRUE(CopyFileW(saved.c_str(), (documents / name.given).c_str(), FALSE));
      }
    for (const TypedName& name : names) {
      SCOPED_TRACE(std::string(dialog.openCommand) + ", a name " + name.what);
      const int before = std::stoi(program->StateOf(L"documents"));
      const bool closed = AnswerTyped(dialog.openCommand, name);
      EXPECT_EQ(closed, !name.given.empty());
      const bool refused = !dialog.opensWithoutExtension && name.typed == L"plain";
      if (name.given.empty() || refused) {
        EXPECT_EQ(std::stoi(program->StateOf(L"documents")), before);
      } else {
        EXPECT_TRUE(WaitFor([&] { return std::stoi(program->StateOf(L"documents")) == before + 1; },
                            10000));
      }
      if (refused) {
        const std::vector<std::string> boxes = FreshBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes.front().find("\\saved\\plain"), std::string::npos) << boxes.front();
      } else {
        ExpectNoBox();
      }
    }
  }
  // Every command was posted once the program could take it.
  EXPECT_EQ(test_support::RefusedOf(*program), std::vector<std::string>{});
  // The opened templates are new documents: the exit asks about each.
  for (int n = std::stoi(program->StateOf(L"documents")); n > 0; --n) program->AnswerBox(L"no");
}

// An open of a large document is one long step: a command that comes while it runs is
// refused and written to the automation log, the state report says when the step is
// over, and a command posted through the harness waits for that.
TEST_F(FileDialogsEndToEndTest, ACommandPostedDuringAnOpenIsRefusedAndLoggedAndPostWaits) {
  ASSERT_NO_FATAL_FAILURE(DrawOneSeal());
  ASSERT_NO_FATAL_FAILURE(DoubleSealsTo(1024));
  const fs::path large = documents / L"large.dyz";
  ASSERT_TRUE(program->AnswerDialog(large.wstring()));
  ASSERT_TRUE(program->Run("FileSaveAs"));
  const int before = std::stoi(program->StateOf(L"documents"));
  const auto opened = [&](int count) {
    return WaitFor([&] {
      const auto state = program->State();
      return state.count(L"documents") && std::stoi(state.at(L"documents")) == count &&
             state.at(L"longStep") == L"0";
    });
  };

  // Posted behind the open, the new document comes while the open's step runs.
  ASSERT_TRUE(program->AnswerDialog(large.wstring()));
  ASSERT_TRUE(program->PostNow("FileOpen"));
  ASSERT_TRUE(program->PostNow("FileNew"));
  ASSERT_TRUE(opened(before + 1));
  ASSERT_TRUE(program->Settle());
  EXPECT_EQ(std::stoi(program->StateOf(L"documents")), before + 1);
  EXPECT_EQ(test_support::RefusedOf(*program), std::vector<std::string>{"command FileNew"});

  // Asked for while the step runs, it is posted once the step is over.
  ASSERT_TRUE(program->AnswerDialog(large.wstring()));
  ASSERT_TRUE(program->PostNow("FileOpen"));
  ASSERT_TRUE(program->WaitForState(L"longStep", L"1"));
  ASSERT_TRUE(program->Post("FileNew"));
  EXPECT_TRUE(opened(before + 3));
  EXPECT_EQ(test_support::RefusedOf(*program).size(), 1u);
}

// The visible top-level windows of `process` that stay on top: its floating windows.
std::vector<HWND> FloatingWindowsOf(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window) &&
            (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
          s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The drawing-tool palette: the floating window docked at the top left of the page area.
HWND PaletteOf(DWORD process, HWND main) {
  RECT client{};
  GetWindowRect(FindWindowExW(main, nullptr, L"MDIClient", nullptr), &client);
  for (HWND window : FloatingWindowsOf(process)) {
    RECT r{};
    GetWindowRect(window, &r);
    if (r.top == client.top && std::abs(r.left - client.left) <= 4) return window;
  }
  return nullptr;
}

// Ctrl+O as real keys; true once the platform's Open dialog came, which is cancelled.
bool CtrlOBringsTheOpenDialog(DWORD process) {
  tessaroxa::test_support::RealKeyPress('O', VK_CONTROL);
  HWND dialog = nullptr;
  if (!WaitFor([&] { return (dialog = test_support::FileDialogOf(process)) != nullptr; }, 20000))
    return false;
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitFor([&] { return test_support::FileDialogOf(process) == nullptr; }));
  return true;
}

// The program started as a user starts it, without the automation, and a key pressed
// as soon as its window shows: the palette that opens at the end of the start-up takes
// no key, the main window's shortcuts still run once the palette was clicked, and a key
// typed into the main window with no document open is not lost.
TEST(StartUpKeysTest, KeysRightAfterTheStartWithThePaletteAndWithNoDocumentRunTheirCommands) {
  const fs::path folder = test_support::PrepareProgramFolder({});
  constexpr int kStarts = 3;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    test_support::ProgramProcess process((folder / "Tessaroxa.exe").wstring(), L"",
                                         folder.wstring());
    ASSERT_TRUE(process.Started());
    const HWND main = test_support::WaitForMainWindowOf(process.Id(), 60000);
    ASSERT_NE(main, nullptr) << "no main window within a minute";
    tessaroxa::test_support::RealClickAt(tessaroxa::test_support::WindowCentre(main));
    Sleep(300);
    EXPECT_TRUE(CtrlOBringsTheOpenDialog(process.Id())) << "Ctrl+O at once after the start";

    // The palette shows once the start-up has run; the keys still go to the main window.
    HWND palette = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (palette = PaletteOf(process.Id(), main)) != nullptr; }));
    EXPECT_TRUE(CtrlOBringsTheOpenDialog(process.Id())) << "Ctrl+O with the palette shown";

    if (palette != nullptr) {
      RECT r{};
      GetWindowRect(palette, &r);
      // Its caption: the palette becomes the active window.
      tessaroxa::test_support::RealClickAt(
          POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2});
      EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }, 5000));
      EXPECT_TRUE(CtrlOBringsTheOpenDialog(process.Id())) << "Ctrl+O with the palette active";
    }

    // With every document closed, the main window activated by a click into it from the
    // palette (its focus then rests on the empty page area), and Ctrl+N.
    ASSERT_TRUE(test_support::RunByMessage(main, "FileCloseAll"));
    const HWND client = FindWindowExW(main, nullptr, L"MDIClient", nullptr);
    ASSERT_TRUE(WaitFor([&] { return GetWindow(client, GW_CHILD) == nullptr; }, 10000));
    if (palette != nullptr) {
      SetForegroundWindow(palette);
      EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == palette; }, 5000));
    }
    tessaroxa::test_support::RealClickAt(tessaroxa::test_support::WindowCentre(client));
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }, 5000));
    Sleep(300);
    tessaroxa::test_support::RealKeyPress('N', VK_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return GetWindow(client, GW_CHILD) != nullptr; }, 10000))
        << "Ctrl+N in the empty main window made no document";

    EXPECT_TRUE(PostMessageW(main, WM_RUN_COMMAND, FindCommand("FileExit")->id, 0));
    const std::optional<DWORD> code = process.WaitForEnd(30000);
    ASSERT_TRUE(code.has_value()) << "the program did not end within 30 s of FileExit";
    EXPECT_EQ(*code, 0u);
  }
}

}  // namespace
}  // namespace tessaroxa::designer
