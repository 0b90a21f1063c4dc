// The shell file operations through a recording stand-in for the shell, which
// never shows a confirmation box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctlpaint/paintvane.h"
#include "ctlpaint/shell_service_win.h"

namespace {

namespace cp = tessaroxa::ctlpaint;

struct ShellCall {
  UINT function = 0;
  std::wstring from;  // with its zeros
  std::wstring to;
  FILEOP_FLAGS flags = 0;
};

// Shared by the recorder and the tests; SetUp resets them so no test sees another's calls.
std::vector<ShellCall> g_calls;
int g_result = 0;
bool g_abort = false;

// Copies a double-zero-terminated list including both closing zeros, so the separators can be
// compared exactly; null gives an empty string.
std::wstring NameList(const wchar_t* list) {
  if (list == nullptr) return {};
  const wchar_t* end = list;
  while (end[0] != L'\0' || end[1] != L'\0') ++end;
  return std::wstring(list, end + 2);
}

// Takes the shell's place: it records the request, sets the abort flag from g_abort and returns
// g_result as the shell's result.
int RecordShellOperation(SHFILEOPSTRUCTW* operation) {
  g_calls.push_back(
      {operation->wFunc, NameList(operation->pFrom), NameList(operation->pTo), operation->fFlags});
  operation->fAnyOperationsAborted = g_abort ? TRUE : FALSE;
  return g_result;
}

class ShellOpsTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_result = 0;
    g_abort = false;
    // The previous function is kept so TearDown can put it back for the tests that follow.
    previous_ = cp::SetShellFileOperation(&RecordShellOperation);
  }
  void TearDown() override { cp::SetShellFileOperation(previous_); }

 private:
  cp::ShellFileOperationFn previous_ = nullptr;
};

TEST_F(ShellOpsTest, DeleteSendsOneZeroSeparatedListToTheRecycleBin) {
  const wchar_t* files[] = {L"C:\\a.dyz", L"C:\\b.dyz"};
  // The last argument is the highest index, so 1 sends both files.
  EXPECT_TRUE(ShlDeleteFilesW(nullptr, files, 1));
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].function, static_cast<UINT>(FO_DELETE));
  // Two 8-char paths, each followed by a zero, and the closing zero give 19 chars.
  EXPECT_EQ(g_calls[0].from, std::wstring(L"C:\\a.dyz\0C:\\b.dyz\0\0", 19));
  EXPECT_EQ(g_calls[0].flags & (FOF_ALLOWUNDO | FOF_SILENT), FOF_ALLOWUNDO | FOF_SILENT);
}

TEST_F(ShellOpsTest, MoveAndRenamePutTheDestinationFirst) {
  // The destination comes before the source in both calls.
  EXPECT_TRUE(ShlMoveFileW(nullptr, L"D:\\to.dyz", L"C:\\from.dyz"));
  EXPECT_TRUE(ShlRenameFileW(nullptr, L"C:\\new.dyz", L"C:\\old.dyz"));
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].function, static_cast<UINT>(FO_MOVE));
  EXPECT_EQ(g_calls[0].from, std::wstring(L"C:\\from.dyz\0\0", 13));
  EXPECT_EQ(g_calls[0].to, std::wstring(L"D:\\to.dyz\0\0", 11));
  EXPECT_EQ(g_calls[1].function, static_cast<UINT>(FO_RENAME));
  EXPECT_EQ(g_calls[1].to, std::wstring(L"C:\\new.dyz\0\0", 12));
}

TEST_F(ShellOpsTest, RefusedWithoutCallingTheShell) {
  EXPECT_FALSE(ShlMoveFileW(nullptr, L"", L"C:\\from.dyz"));
  EXPECT_FALSE(ShlMoveFileW(nullptr, nullptr, L"C:\\from.dyz"));
  // Paths that differ only in case count as one file and are refused before the shell is called.
  EXPECT_FALSE(ShlMoveFileW(nullptr, L"C:\\SAME.dyz", L"c:\\same.DYZ"));
  EXPECT_FALSE(ShlRenameFileW(nullptr, L"C:\\Seal.dyz", L"C:\\seal.dyz"));
  const wchar_t* files[] = {L""};
  EXPECT_FALSE(ShlDeleteFilesW(nullptr, files, 0));
  EXPECT_FALSE(ShlDeleteFilesW(nullptr, files, -1));
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ShellOpsTest, FailureAndUserAbortAreNoSuccess) {
  // A nonzero result and an aborted run both count as failure, yet both reach the shell, hence two
  // recorded calls.
  g_result = 2;
  EXPECT_FALSE(ShlMoveFileW(nullptr, L"D:\\to.dyz", L"C:\\from.dyz"));
  g_result = 0;
  g_abort = true;
  const wchar_t* files[] = {L"C:\\a.dyz"};
  EXPECT_FALSE(ShlDeleteFilesW(nullptr, files, 0));
  EXPECT_EQ(g_calls.size(), 2u);
}

}  // namespace
