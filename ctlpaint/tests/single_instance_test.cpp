// Two starts of one program: the second hands its document to the first and ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "common/tests/temp_folder_win.h"

namespace {

// Upper bound on each wait, so a hung helper fails the test instead of blocking it.
constexpr DWORD kWaitMs = 30000;

// The helper is expected in the same folder as this test executable.
std::wstring HelperPath() {
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path = own;
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"paintvane_instance_helper.exe";
}

// Starts the helper; the process handle, or nullptr.
HANDLE Start(const std::wstring& arguments) {
  std::wstring command = L"\"" + HelperPath() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return nullptr;
  }
  // Only the process handle is kept for waiting, so the thread handle is closed at once.
  CloseHandle(process.hThread);
  return process.hProcess;
}

DWORD ExitCodeAfterWait(HANDLE process) {
  // 999 stays if the exit code cannot be read, and a helper still running after the wait is ended
  // with 998; either fails the zero check.
  DWORD code = 999;
  if (WaitForSingleObject(process, kWaitMs) != WAIT_OBJECT_0) {
    TerminateProcess(process, 998);
    WaitForSingleObject(process, kWaitMs);
  }
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

std::wstring ReadText(const std::wstring& file) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  wchar_t text[1024] = {};
  DWORD read = 0;
  // The last wide char of the zeroed buffer is never read into, so the text stays terminated; the
  // byte count is turned into chars.
  ReadFile(handle, text, sizeof(text) - sizeof(wchar_t), &read, nullptr);
  CloseHandle(handle);
  return std::wstring(text, read / sizeof(wchar_t));
}

TEST(SingleInstanceProcessTest, SecondStartHandsItsDocumentToTheFirst) {
  tessaroxa::test_support::TempFolder folder(L"paintvane_test_instance");
  const std::wstring result = folder.path() + L"handed.txt";
  // The process id keeps the event name apart from that of any other run.
  const std::wstring name = L"Paintvane instance test " + std::to_wstring(GetCurrentProcessId());
  // Manual-reset event that the first helper is to signal once its window is up.
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, (name + L" ready").c_str());
  ASSERT_NE(ready, nullptr);

  HANDLE first = Start(L"first \"" + name + L"\" \"" + result + L"\"");
  ASSERT_NE(first, nullptr);
  const HANDLE waits[2] = {ready, first};
  // Waiting on the process as well ends the wait early if the first helper exits instead of
  // signalling.
  ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, kWaitMs), WAIT_OBJECT_0)
      << "the first start ended or hung before showing its window";
  CloseHandle(ready);

  HANDLE second = Start(L"second \"" + name + L"\" \"C:\\Seals\\Round seal.dyz\"");
  ASSERT_NE(second, nullptr);
  // The second start must exit 0 after handing over, and the first must then end and have written
  // the handed path to the result file.
  EXPECT_EQ(ExitCodeAfterWait(second), 0u);
  EXPECT_EQ(ExitCodeAfterWait(first), 0u);
  EXPECT_EQ(ReadText(result), L"C:\\Seals\\Round seal.dyz");
}

}  // namespace
