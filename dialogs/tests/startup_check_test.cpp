// The start-up check as the program meets it: a child host calls CreatePasswordDlg with
// the start-up bit over the real store in the program folder; the test types into the
// child's dialog through window messages and reads the child's exit code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/startup_store_win.h"
#include "dialogs/tests/dialog_harness_win.h"
#include "resourcelibs/shared/library_test_support_win.h"

namespace tessaroxa::dialogs {
namespace {

using resourcelibs::test_support::ProgramFolder;
using test_support::MarkerText;

// The child's exit codes: 7 means the host's start went on, 0 means the check ended the program;
// the host returns 9 when refused without ending.
constexpr DWORD kWentOn = 7;
constexpr DWORD kEnded = 0;
constexpr DWORD kTimeLimit = 30000;
// The 16 bytes the store holds for the password "abc", the same bytes SystemDigestTest expects for
// L"abc".
constexpr std::uint8_t kAbc[16] = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                                   0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};

// The store the child reads from its own program folder; SetUp and TearDown delete it so each test
// starts without one.
std::wstring StorePath() { return ProgramFolder() + kStartupDigestFileName; }

void WriteStore(const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(StorePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A fatal assertion in a helper returns only from this helper; the calling test keeps running.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The child's visible, enabled top-level window other than its host window.
HWND ChildDialog(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  // Walks the top-level windows and stops at the first match by returning FALSE. Requiring an
  // enabled window skips windows disabled behind a modal dialog.
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !IsWindowVisible(window) || !IsWindowEnabled(window))
          return TRUE;
        if (test_support::WindowText(window) == L"startup host") return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class StartupCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    pack_ = test_support::TempPath(L"startup.ini");
    ASSERT_TRUE(test_support::WriteLanguagePack(pack_, {{L"PASSWORD_WND", 1, 19}}));
    DeleteFileW(StorePath().c_str());
  }
  void TearDown() override {
    if (child_.hProcess != nullptr) {
      if (WaitForSingleObject(child_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(child_.hProcess, 99);
      CloseHandle(child_.hProcess);
      CloseHandle(child_.hThread);
    }
    DeleteFileW(StorePath().c_str());
    DeleteFileW(pack_.c_str());
  }

  void Start() {
    // Both paths are quoted so spaces survive; the pack path becomes the child's argv[1].
    std::wstring command = L"\"" + ProgramFolder() + L"dialogs_startup_host.exe\" \"" + pack_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into its command-line buffer, so it gets the string's mutable data.
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child_));
  }
  // The child's dialog, waited for within the time limit; null when the child ended.
  HWND Dialog() {
    // Polls at most every 20 ms for up to 30 seconds, and returns null as soon as the child has
    // exited.
    const ULONGLONG deadline = GetTickCount64() + kTimeLimit;
    while (GetTickCount64() < deadline) {
      if (HWND dialog = ChildDialog(child_.dwProcessId)) return dialog;
      if (WaitForSingleObject(child_.hProcess, 20) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }
  void Enter(HWND dialog, const wchar_t* password) {
    HWND box = nullptr;
    // If several visible, enabled Edit boxes exist, the last one found is used.
    for (HWND edit : test_support::FindWindowsByClass(dialog, L"Edit")) {
      if (IsWindowVisible(edit) && IsWindowEnabled(edit)) box = edit;
    }
    ASSERT_NE(box, nullptr);
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password));
    // The OK button is found by its caption, PASSWORD_WND text 18 from the test pack.
    HWND ok = test_support::FindWindowByText(dialog, MarkerText(L"PASSWORD_WND", 18));
    ASSERT_NE(ok, nullptr);
    // Posted: the press that ends the child must not leave this test waiting on it.
    RECT client;
    GetClientRect(ok, &client);
    // The click lands in the middle of the button, in the button's client coordinates.
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(ok, WM_LBUTTONUP, 0, at);
  }
  // Waits until the child has handled what was posted to it.
  void Settle() { SendMessageTimeoutW(Dialog(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeLimit, nullptr); }
  DWORD ExitCode() {
    // If the wait times out the expectation fails; code then holds whatever GetExitCodeProcess
    // reports, or 1234 if that call fails.
    EXPECT_EQ(WaitForSingleObject(child_.hProcess, kTimeLimit), WAIT_OBJECT_0) << "the child hangs";
    DWORD code = 1234;
    GetExitCodeProcess(child_.hProcess, &code);
    return code;
  }

  std::wstring pack_;
  PROCESS_INFORMATION child_{};
};

TEST_F(StartupCheckTest, NoStoreLetsTheStartGoOnWithoutAWindow) {
  Start();
  // With no store the child shows no dialog and exits with 7.
  EXPECT_EQ(ExitCode(), kWentOn);
}

TEST_F(StartupCheckTest, ThreeWrongEntriesEndTheProgramWithCodeZero) {
  WriteStore({kAbc, kAbc + 16});
  Start();
  // "ABC" checks that case matters, and "abcd" that an extra character is refused.
  const wchar_t* wrong[] = {L"x", L"ABC", L"abcd"};
  for (int tries = 0; tries < 3; ++tries) {
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "the dialog did not show";
    Enter(dialog, wrong[tries]);
    // There is no Settle after the third entry, because that entry ends the child; ExitCode waits
    // for it instead.
    if (tries < 2) Settle();
  }
  EXPECT_EQ(ExitCode(), kEnded);
}

TEST_F(StartupCheckTest, TheRightPasswordLetsTheStartGoOn) {
  WriteStore({kAbc, kAbc + 16});
  Start();
  HWND dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  Enter(dialog, L"abc");
  EXPECT_EQ(ExitCode(), kWentOn);
}

TEST_F(StartupCheckTest, DamagedStoreLocksEvenTheOldPassword) {
  std::vector<std::uint8_t> damaged(kAbc, kAbc + 16);
  // 15 bytes makes the store damaged, so even the old password "abc" is refused and three entries
  // end the program.
  damaged.pop_back();
  WriteStore(damaged);
  Start();
  for (int tries = 0; tries < 3; ++tries) {
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    Enter(dialog, tries == 0 ? L"abc" : L"");
    if (tries < 2) Settle();
  }
  EXPECT_EQ(ExitCode(), kEnded);
}

}  // namespace
}  // namespace tessaroxa::dialogs
