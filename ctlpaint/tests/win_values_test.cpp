// The value, file and version exports as importers call them.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/temp_folder_win.h"
#include "ctlpaint/paintvane.h"

namespace {

// A rectangle whose left is greater than its right has the two values swapped and the call returns
// true. An ordered rectangle returns false, and a null pointer is refused.
TEST(ValueExportsTest, SwapRectAndNil) {
  RECT r{10, 5, 0, 20};
  EXPECT_TRUE(SwapRect(&r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 20);
  EXPECT_FALSE(SwapRect(&r));
  EXPECT_FALSE(SwapRect(nullptr));
}

// Matching ignores case ("abc" finds "ABC"). The number is the last index to search, so 1 covers
// both entries and -1 covers none.
TEST(ValueExportsTest, FindStrOverAnOpenArray) {
  const wchar_t* list[] = {L"ABC", L"Def"};
  EXPECT_EQ(FindStrW(L"abc", list, 1), 0);
  EXPECT_EQ(FindStrW(L"DEF", list, 1), 1);
  EXPECT_EQ(FindStrW(L"DEF", list, 0), -1);  // only the first entry is passed
  EXPECT_EQ(FindStrW(L"abc", list, -1), -1);
  EXPECT_EQ(FindStrW(nullptr, list, 1), -1);
}

TEST(ValueExportsTest, SmallHelpers) {
  EXPECT_EQ(Max(3, -4), 3);
  EXPECT_EQ(Min(3, -4), -4);
  int a = 1, b = 2;
  ABSwap(&a, &b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  double x = 1.5, y = -2.5;
  FSwap(&x, &y);
  EXPECT_EQ(x, -2.5);
  EXPECT_EQ(y, 1.5);
  TFPoint p{};
  FPoint(&p, 3.25, 4.5);
  EXPECT_EQ(p.X, 3.25);
  EXPECT_EQ(p.Y, 4.5);
  POINT q{};
  // With the first flag set and the second clear, 30 and 40 give x = -30 and y = 0.
  GetControlNewPositionEx(&q, true, false, 30, 40);
  EXPECT_EQ(q.x, -30);
  EXPECT_EQ(q.y, 0);
}

// FileExistsW is false for a folder and DirectoryExistsW is false for a file. Missing, empty and
// null names all give false.
TEST(FileExportsTest, FilesAndFolders) {
  tessaroxa::test_support::TempFolder folder(L"paintvane_test_files");
  const std::wstring file = folder.File(L"seal.dyz", "x");
  EXPECT_TRUE(FileExistsW(file.c_str()));
  EXPECT_TRUE(FileCanReadW(file.c_str()));
  EXPECT_FALSE(DirectoryExistsW(file.c_str()));
  EXPECT_FALSE(FileExistsW(folder.path().c_str()));
  EXPECT_TRUE(DirectoryExistsW(folder.path().c_str()));
  const std::wstring missing = folder.path() + L"missing.dyz";
  EXPECT_FALSE(FileExistsW(missing.c_str()));
  EXPECT_FALSE(FileCanReadW(missing.c_str()));
  EXPECT_FALSE(FileExistsW(L""));
  EXPECT_FALSE(FileExistsW(nullptr));
}

TEST(VersionExportTest, ReadsOwnProgramsChineseTable) {
  wchar_t buffer[1024];
  // With no file name, the program's own version table is read. Item 1 returns the text's length:
  // 10 characters for "Seal Works".
  EXPECT_EQ(GetBrandmintW(nullptr, buffer, 1), 10);
  EXPECT_EQ(std::wstring(buffer), L"Seal Works");
  // Any item outside 0..8 names "Comments".
  EXPECT_EQ(GetBrandmintW(L"", buffer, 42), 18);
  // An empty file name also reads the program's own table. 18 is the length of the returned
  // comment.
  EXPECT_EQ(std::wstring(buffer), L"Made for the tests");
}

TEST(VersionExportTest, MissingValueLeavesTheBufferAlone) {
  wchar_t buffer[8] = L"keep";
  // A value missing from the table returns 0 and leaves the buffer as it was.
  EXPECT_EQ(GetBrandmintW(nullptr, buffer, 3), 0);  // no LegalCopyright
  EXPECT_EQ(std::wstring(buffer), L"keep");
  tessaroxa::test_support::TempFolder folder(L"paintvane_test_version");
  const std::wstring plain = folder.File(L"plain.txt", "no version here");
  // A file with no version resource gives the same result.
  EXPECT_EQ(GetBrandmintW(plain.c_str(), buffer, 1), 0);
  EXPECT_EQ(std::wstring(buffer), L"keep");
  // A null buffer returns 0.
  EXPECT_EQ(GetBrandmintW(nullptr, nullptr, 1), 0);
}

}  // namespace
