// A second start of the real program with a document, at every moment of the first
// instance's life: starting, idle, a modal window open, just before and during a large
// document's slow close, and ended. At each the document ends up open in exactly one
// living instance, and no second start says it was taken when it was not.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "designer/second_instance_win.h"
#include "designer/tests/end_to_end_steps_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using test_support::AutomatedProgram;
using test_support::FileDialogOf;
using test_support::Press;
using test_support::PrintWindowOf;
using test_support::WaitFor;
using test_support::WaitForEngraveDialog;
using test_support::WindowWithChildText;

// Seals in the large document: its close takes a few seconds, long enough to start a
// second instance in the middle of it.
constexpr int kLargeDocumentSeals = 1500;
constexpr DWORD kEndMs = 60000;

// The visible main windows of every running copy of the program.
std::vector<HWND> MainWindowsShown() {
  std::vector<HWND> windows;
  for (HWND w = FindWindowW(kMainWindowClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kMainWindowClass, nullptr))
    if (IsWindowVisible(w)) windows.push_back(w);
  return windows;
}

bool InstanceNameHeld() {
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kInstanceName);
  if (mutex != nullptr) CloseHandle(mutex);
  return mutex != nullptr;
}

// The program folder of the run and its documents: the large one and the one handed
// over, both written by the page benchmark's maker from this program folder's preset.
class HandOverMomentsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    program_ = test_support::PrepareProgramFolder({});
    const fs::path maker = program_ / "page_maker.exe";
    fs::copy_file(test_support::WindowsPath(TESSAROXA_PAGE_BENCHMARK), maker,
                  fs::copy_options::overwrite_existing);
    for (const auto& [file, seals] : {std::pair{Large(), kLargeDocumentSeals}, {Handed(), 2}}) {
      test_support::ProgramProcess make(
          maker.wstring(), L"make " + std::to_wstring(seals) + L" \"" + file.wstring() + L"\"",
          program_.wstring(), test_support::ArgumentForm::kAsWritten);
      if (!make.Started() || make.WaitForEnd(kEndMs) != std::optional<DWORD>(0)) return;
    }
    // A plotter file of junk: the plug-in's box says so.
    std::ofstream(Junk(), std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0 junk", 14);
    prepared_ = fs::exists(Large()) && fs::exists(Handed());
  }

  void SetUp() override {
    ASSERT_TRUE(prepared_) << "the documents were not made";
    ForgetRecentFiles();
  }

  // Every first start as the first ever: one blank document, none reopened from the
  // recent files (where the last run's handed document would be).
  static void ForgetRecentFiles() {
    ASSERT_FALSE(InstanceNameHeld()) << "another instance runs";
    test_support::WriteUtf16Ini(
        program_ / "RunOptions.ini",
        L"[Common]\r\nLanguagePack=" + (program_ / "Languages" / "MARKER.INI").wstring() + L"\r\n");
  }
  void TearDown() override {
    // No copy outlives its row: a holder the row did not end is ended by its handle.
    WaitFor([] { return !InstanceNameHeld(); }, 5000);
  }

  static fs::path Large() { return program_.parent_path() / "large.dyz"; }
  static fs::path Handed() { return program_.parent_path() / "two.dyz"; }
  static fs::path Junk() { return program_.parent_path() / "junk.PLT"; }
  static std::wstring HandedArgument() { return L"\"" + Handed().wstring() + L"\""; }

  std::unique_ptr<AutomatedProgram> NewProgram() {
    return std::make_unique<AutomatedProgram>(program_, program_.parent_path());
  }

  bool OpenLarge(AutomatedProgram& program) {
    return program.AnswerDialog(Large().wstring()) && program.Run("FileOpen") &&
           program.StateOf(L"active.caption") == Large().wstring();
  }

  // The holder's document windows that show the handed document.
  static int WindowsShowingHanded(AutomatedProgram& holder) {
    const HWND client = FindWindowExW(holder.Window(), nullptr, L"MDIClient", nullptr);
    int showing = 0;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
      if (IsWindowVisible(child) && test_support::TextOf(child) == Handed().wstring()) ++showing;
    return showing;
  }

  // The instance that shows the handed document, once exactly one copy runs: `first`
  // itself, or a copy started after it, adopted here and ended by the caller.
  AutomatedProgram* Holder(AutomatedProgram& first, std::unique_ptr<AutomatedProgram>& later) {
    std::vector<HWND> windows;
    const bool one = WaitFor([&] {
      windows = MainWindowsShown();
      return windows.size() == 1;
    });
    if (!one) {
      ADD_FAILURE() << windows.size() << " main windows";
      return nullptr;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(windows[0], &process);
    AutomatedProgram* holder = &first;
    if (process != first.Id()) {
      if (!later || later->Id() != process) {
        later = NewProgram();
        if (!later->Adopt(process)) return nullptr;
      } else if (!later->WaitUntilReady()) {
        return nullptr;
      }
      holder = later.get();
    }
    const bool shown = WaitFor([&] {
      return holder->StateOf(L"active.caption") == Handed().wstring() &&
             holder->StateOf(L"ready") == L"1";
    });
    EXPECT_TRUE(shown) << "active: " << testing::PrintToString(holder->StateOf(L"active.caption"));
    return shown ? holder : nullptr;
  }

  static inline fs::path program_;
  static inline bool prepared_ = false;
};

void CancelEngraveDialog(HWND dialog) {
  EXPECT_TRUE(Press(dialog, L"ENGRAVE_FORM#47"));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
}

// What the first instance is doing when the second start comes: `before` brings the
// started first instance there, the second starts `delayMs` later, and `after` ends the
// moment (a modal window closed, a held thread let go).
struct Moment {
  const char* name;
  std::function<bool(AutomatedProgram&)> before;
  DWORD delayMs = 0;
  std::function<void(AutomatedProgram&)> after;
  bool firstEnds = false;  // the first instance is closing: it ends with code 0
};

// The first instance's thread, held so that what reaches it meanwhile waits in its queue
// in the order it came, as behind a long step that answers nothing.
class HeldThread {
 public:
  void Hold(HWND window) {
    thread_ = OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr));
    if (thread_ != nullptr) SuspendThread(thread_);
  }
  void Release() {
    if (thread_ == nullptr) return;
    ResumeThread(thread_);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  ~HeldThread() { Release(); }
  bool Held() const { return thread_ != nullptr; }

 private:
  HANDLE thread_ = nullptr;
};

TEST_F(HandOverMomentsTest, TheDocumentOpensInExactlyOneInstanceWhateverTheFirstIsDoing) {
  HWND engraveDialog = nullptr;
  HWND box = nullptr;
  HWND printWindow = nullptr;
  HeldThread held;
  const auto answerTheClose = [](AutomatedProgram& first) {
    return first.AnswerBox(L"no") && first.AnswerBox(L"no");
  };
  const auto closingLarge = [&](AutomatedProgram& first) {
    return OpenLarge(first) && answerTheClose(first) && first.Post("FileExit");
  };
  const std::vector<Moment> moments = {
      {"idle", [](AutomatedProgram&) { return true; }, 0, {}, false},
      {"the program's modal print window open",
       [&](AutomatedProgram& first) {
         return first.Post("FilePreview") &&
                WaitFor([&] { return (printWindow = PrintWindowOf(first)) != nullptr; });
       },
       0,
       [&](AutomatedProgram& first) {
         // A close is refused while a document opens.
         WaitFor([&] { return first.StateOf(L"active.caption") == Handed().wstring(); });
         PostMessageW(printWindow, WM_CLOSE, 0, 0);
         EXPECT_TRUE(
             WaitFor([&] { return !IsWindow(printWindow) || !IsWindowVisible(printWindow); }));
       },
       false},
      {"the plug-in's modal engrave dialog open",
       [&](AutomatedProgram& first) {
         return first.Post("AtnEngraveAny") &&
                (engraveDialog = WaitForEngraveDialog(first)) != nullptr;
       },
       0, [&](AutomatedProgram&) { CancelEngraveDialog(engraveDialog); }, false},
      {"the platform's open dialog open over the engrave dialog",
       [&](AutomatedProgram& first) {
         return first.Post("AtnEngraveAny") &&
                (engraveDialog = WaitForEngraveDialog(first)) != nullptr &&
                Press(engraveDialog, L"ENGRAVE_FORM#55") &&
                WaitFor([&] { return FileDialogOf(first.Id()) != nullptr; });
       },
       0,
       [&](AutomatedProgram& first) {
         const HWND dialog = FileDialogOf(first.Id());
         PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
         EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
         CancelEngraveDialog(engraveDialog);
       },
       false},
      {"a message box open over the engrave dialog",
       [&](AutomatedProgram& first) {
         if (!first.Post("AtnEngraveAny") ||
             (engraveDialog = WaitForEngraveDialog(first)) == nullptr ||
             !Press(engraveDialog, L"ENGRAVE_FORM#55") ||
             !test_support::FillFileDialog(first, Junk().wstring()))
           return false;
         const std::wstring why = L"MESSAGE_BOX#0\r\r" + Junk().wstring() + L"\r\rMESSAGE_BOX#16";
         return WaitFor([&] { return (box = WindowWithChildText(first.Id(), why)) != nullptr; });
       },
       0,
       [&](AutomatedProgram&) {
         PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
         EXPECT_TRUE(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }));
         CancelEngraveDialog(engraveDialog);
       },
       false},
      {"File > Exit with a large document, 0.15 s before", closingLarge, 150, {}, true},
      {"File > Exit with a large document, 0.5 s before", closingLarge, 500, {}, true},
      {"File > Exit with a large document, 1.5 s before", closingLarge, 1500, {}, true},
      // The exit is already queued when the hand-over is taken, so the close begins
      // before the idle moment that would have opened the document.
      {"taken just before the close",
       [&](AutomatedProgram& first) {
         if (!answerTheClose(first)) return false;
         held.Hold(first.Window());
         return held.Held() && first.PostNow("FileExit");
       },
       0,
       [&](AutomatedProgram&) {
         // Long enough for the second start's message to wait behind the exit.
         std::this_thread::sleep_for(std::chrono::milliseconds(2000));
         held.Release();
       },
       true},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    ForgetRecentFiles();
    auto first = NewProgram();
    ASSERT_TRUE(first->Start()) << "no ready report within a minute";
    if (!moment.before(*first)) {
      ADD_FAILURE() << "the moment was not reached";
      held.Release();
      first->Exit();
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(moment.delayMs));
    auto second = NewProgram();
    ASSERT_TRUE(second->Launch(HandedArgument()));
    if (moment.firstEnds) {
      if (moment.after) moment.after(*first);
      EXPECT_EQ(first->WaitForEnd(kEndMs), std::optional<DWORD>(0));
    } else {
      // Taken by the running instance: the second start ends at once, saying so.
      EXPECT_EQ(second->WaitForEnd(kEndMs), std::optional<DWORD>(kHandedOver));
      if (moment.after) moment.after(*first);
    }
    std::unique_ptr<AutomatedProgram> later;
    if (!second->Ended()) later = std::move(second);
    if (AutomatedProgram* holder = Holder(*first, later)) {
      // Its window shows once the caption has followed the page.
      EXPECT_TRUE(WaitFor([&] { return WindowsShowingHanded(*holder) == 1; }))
          << WindowsShowingHanded(*holder) << " windows show the document";
    }
    if (!moment.firstEnds) first->Exit();
    if (later) later->Exit();
    // A second start that handed over ended at once with its code, wherever the
    // document then opened.
    if (second) {
      EXPECT_EQ(second->WaitForEnd(kEndMs), std::optional<DWORD>(kHandedOver));
    }
  }
}

// Before the first instance has a window: the second start waits for it, and the
// document opens once the start-up steps have run.
TEST_F(HandOverMomentsTest, StartingTheDocumentOpensOnceTheFirstHasStarted) {
  auto first = NewProgram();
  auto second = NewProgram();
  std::thread starter([&] {
    if (WaitFor(InstanceNameHeld, 30000)) second->Launch(HandedArgument());
  });
  const bool launched = first->Launch();
  starter.join();
  ASSERT_TRUE(launched);
  EXPECT_EQ(second->WaitForEnd(kEndMs), std::optional<DWORD>(kHandedOver));
  ASSERT_TRUE(first->WaitUntilReady());
  std::unique_ptr<AutomatedProgram> later;
  EXPECT_EQ(Holder(*first, later), first.get());
  first->Exit();
}

// After the first instance has ended the second start is the program itself.
TEST_F(HandOverMomentsTest, EndedTheSecondStartIsTheProgram) {
  auto first = NewProgram();
  ASSERT_TRUE(first->Start());
  first->Exit();
  auto second = NewProgram();
  ASSERT_TRUE(second->Start(HandedArgument()));
  std::unique_ptr<AutomatedProgram> later;
  EXPECT_EQ(Holder(*second, later), second.get());
  second->Exit();
}

}  // namespace
}  // namespace tessaroxa::designer
