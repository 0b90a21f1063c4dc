// The real program started from its program folder, as scripts/run starts it: its main
// window with a new document and the drawing-tool palette, shot in English, in Chinese
// and with the document maximised, then closed through File > Exit.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/module_names_win.h"
#include "common/tests/message_pump_win.h"
#include "designer/profile_files_win.h"
#include "designer/tests/program_process_win.h"
#include "dialogs/tests/screenshot_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::ProgramProcess;
using test_support::RunByMessage;
using test_support::WaitForMainWindowOf;

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kStepTimeoutMs = 20000;

std::wstring InstalledProgramFolder() {
  // The build lays the program folder out beside the test programs' folder.
  const std::wstring relative = ProgramFolder() + L"..\\Tessaroxa\\";
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// The settings file of the program folder as it was, put back when the test ends, so
// the language and recent files the test leaves behind do not reach the next start.
class KeptFile {
 public:
  explicit KeptFile(const std::filesystem::path& path) : path_(path) {
    std::ifstream in(path_, std::ios::binary);
    if (in) content_ = std::string(std::istreambuf_iterator<char>(in), {});
  }
  ~KeptFile() {
    std::error_code ignored;
    if (!content_) {
      std::filesystem::remove(path_, ignored);
      return;
    }
    std::ofstream(path_, std::ios::binary) << *content_;
  }

 private:
  std::filesystem::path path_;
  std::optional<std::string> content_;
};

HWND FirstMdiChild(HWND frame) {
  HWND client = FindWindowExW(frame, nullptr, L"MDIClient", nullptr);
  return client ? GetWindow(client, GW_CHILD) : nullptr;
}

struct PaletteSearch {
  DWORD process;
  HWND frame;
  HWND found;
};

BOOL CALLBACK FindPalette(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<PaletteSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (owner == search->process && window != search->frame && IsWindowVisible(window) &&
      (ex & WS_EX_TOPMOST) && (ex & WS_EX_TOOLWINDOW)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND PaletteOf(DWORD process, HWND frame) {
  PaletteSearch search{process, frame, nullptr};
  EnumWindows(FindPalette, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits, bounded, until the start-up steps made the document window and the palette.
bool WaitForDocumentAndPalette(DWORD process, HWND frame) {
  return test_support::PumpMessagesUntil(
      [&] { return FirstMdiChild(frame) != nullptr && PaletteOf(process, frame) != nullptr; },
      kStartTimeoutMs, test_support::LeaveMessagesQueued, 50);
}

// Sends a message and waits until the window handled it and what it queued.
bool SendAndSettle(HWND window, UINT msg, WPARAM wParam) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, msg, wParam, 0, SMTO_ABORTIFHUNG, kStepTimeoutMs, &ignored) !=
             0 &&
         SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kStepTimeoutMs, &ignored) !=
             0;
}

std::string ShotPath(const char* name) { return std::string(TESSAROXA_SHOT_FOLDER) + "/" + name; }

TEST(ProgramFolderTest, ShowsItsNewDocumentAndThePaletteInBothLanguagesAndEndsCleanly) {
  const std::wstring folder = InstalledProgramFolder();
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(folder + L"Tessaroxa.exe")))
      << "the program folder is laid out by the build (program-folder)";
  KeptFile settings(std::filesystem::path(folder + L"RunOptions.ini"));
  ProgramProcess program(folder + L"Tessaroxa.exe", L"", folder);
  ASSERT_TRUE(program.Started());
  HWND frame = WaitForMainWindowOf(program.Id(), kStartTimeoutMs);
  ASSERT_NE(frame, nullptr) << "the main window did not show within a minute";
  ASSERT_TRUE(WaitForDocumentAndPalette(program.Id(), frame));
  HWND document = FirstMdiChild(frame);
  EXPECT_TRUE(IsZoomed(document));

  // English, the document in its own frame.
  ASSERT_TRUE(RunByMessage(frame, LanguagePackCommandId(1)));
  ASSERT_TRUE(SendAndSettle(document, WM_SYSCOMMAND, SC_RESTORE));
  EXPECT_FALSE(IsZoomed(document));
  EXPECT_TRUE(dialogs::test_support::Screenshot(frame, ShotPath("tessaroxa_english.png")));

  // Chinese: the packs are listed by file name, so it comes first.
  ASSERT_TRUE(RunByMessage(frame, LanguagePackCommandId(0)));
  EXPECT_TRUE(dialogs::test_support::Screenshot(frame, ShotPath("tessaroxa_chinese.png")));

  // Maximised: the document's system buttons stand in the menu line.
  ASSERT_TRUE(SendAndSettle(document, WM_SYSCOMMAND, SC_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(document));
  EXPECT_NE(PaletteOf(program.Id(), frame), nullptr);
  EXPECT_TRUE(dialogs::test_support::Screenshot(frame, ShotPath("tessaroxa_maximised.png")));

  EXPECT_TRUE(RunByMessage(frame, "DefLang"));
  EXPECT_TRUE(RunByMessage(frame, "FileExit"));
  EXPECT_EQ(program.WaitForEnd(30000), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace tessaroxa::designer
