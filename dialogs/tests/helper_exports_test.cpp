// The helper exports, the program folder, the language pack fallback and the texts read
// from a pack, with the exports compiled in as in Formvane.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/app_folder_win.h"
#include "dialogs/dialog_texts_win.h"
#include "dialogs/formvane.h"
#include "dialogs/shell_service_win.h"
#include "dialogs/tests/dialog_harness_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::PackSection;
using test_support::TempPath;
using test_support::WriteLanguagePack;

// SetDWordBool sets the mask on true and clears it on false: 300 | 0x08000000 is 0x0800012C; a
// null target writes nothing.
TEST(SetDWordBoolTest, SetsOrClearsTheMask) {
  DWORD options = 0x2000;
  SetDWordBool(false, 0x2000, &options);
  EXPECT_EQ(options, 0u);
  options = 300;
  SetDWordBool(true, 0x08000000, &options);
  EXPECT_EQ(options, 0x0800012Cu);
  SetDWordBool(true, 1, nullptr);  // nothing to write: no crash
}

// Filled in by RecordShellOpen; it is a global because the service is a plain function pointer
// with no room for context.
struct ShellCall {
  HWND owner = nullptr;
  std::wstring target;
  int count = 0;
};
ShellCall gShellCall;

HINSTANCE RecordShellOpen(HWND owner, const wchar_t* fileOrAddress) {
  gShellCall.owner = owner;
  gShellCall.target = fileOrAddress ? fileOrAddress : L"";
  ++gShellCall.count;
  // A value the test can spot, to show that ShellExe passes on whatever the service answers.
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

TEST(ShellExeTest, GoesThroughTheShellServiceAndAnswersWhatItAnswers) {
  gShellCall = {};
  const ShellOpenFn previous = SetShellOpenService(RecordShellOpen);
  const HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
  EXPECT_EQ(ShellExe(owner, L"mailto:someone@example.com"),
            reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42)));
  EXPECT_EQ(gShellCall.owner, owner);
  EXPECT_EQ(gShellCall.target, L"mailto:someone@example.com");
  EXPECT_EQ(gShellCall.count, 1);
  // Restoring the previous service returns the recorder, so SetShellOpenService gives back the
  // service it replaced.
  EXPECT_EQ(SetShellOpenService(previous), RecordShellOpen);
}

// A 4 x 3 24-bit bottom-up BMP file of one colour.
std::vector<std::uint8_t> SmallBmp() {
  // 4 pixels at 3 bytes each is 12, already a multiple of 4, so rows need no padding: 36 pixel
  // bytes and a 90-byte file.
  const int width = 4, height = 3, stride = 12;
  const std::uint32_t pixels = stride * height, offset = 54, size = offset + pixels;
  std::vector<std::uint8_t> file(size, 0);
  auto put16 = [&](size_t at, std::uint32_t v) {
    file[at] = static_cast<std::uint8_t>(v);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  file[0] = 'B';
  file[1] = 'M';
  // BMP header fields: file size at 2, pixel offset at 10, info header size 40 at 14, width and
  // height at 18 and 22 (a positive height means bottom-up), 1 plane, 24 bits per pixel, then the
  // pixel bytes' size at 34.
  put32(2, size);
  put32(10, offset);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  put16(26, 1);
  put16(28, 24);
  put32(34, pixels);
  // Every byte is 0x80, so all three channels match and the whole image is one grey.
  for (std::uint32_t i = 0; i < pixels; ++i) file[offset + i] = 0x80;
  return file;
}

void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // CREATE_ALWAYS overwrites a file left by an earlier run; an ASSERT failure here only returns
  // from this helper.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

// A handle passed to DeleteObject is no longer a bitmap, which is how the tests check that the old
// bitmap was deleted.
bool IsBitmap(HBITMAP bitmap) { return GetObjectType(bitmap) == OBJ_BITMAP; }

class LoadAppBkgroundTest : public testing::Test {
 protected:
  void TearDown() override {
    DeleteFileW(good.c_str());
    DeleteFileW(bad.c_str());
  }
  // Never created, so every load of this path fails with file not found.
  const std::wstring missing = TempPath(L"missing.bmp");
  const std::wstring good = TempPath(L"good.bmp");
  const std::wstring bad = TempPath(L"bad.bmp");
};

// With no bitmap passed in, a failed load still hands back a default bitmap, wider than 4 pixels,
// and the file-not-found error survives loading the default.
TEST_F(LoadAppBkgroundTest, AMissingFileGivesTheDefaultOnlyWhenThereIsNoBitmap) {
  HBITMAP bitmap = nullptr;
  EXPECT_FALSE(LoadAppBkground(missing.c_str(), &bitmap));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
      << "the default's loading kept it";
  ASSERT_TRUE(IsBitmap(bitmap));
  EXPECT_GT(BitmapSize(bitmap).cx, 4);

  // When a bitmap is already there, a missing file or a null path leaves it in place and
  // undeleted; a null out-pointer just fails.
  HBITMAP own = CreateBitmap(5, 5, 1, 32, nullptr);
  HBITMAP kept = own;
  EXPECT_FALSE(LoadAppBkground(missing.c_str(), &kept));
  EXPECT_EQ(kept, own);
  EXPECT_TRUE(IsBitmap(own));
  EXPECT_FALSE(LoadAppBkground(nullptr, &kept));
  EXPECT_EQ(kept, own);
  EXPECT_FALSE(LoadAppBkground(missing.c_str(), nullptr));
  DeleteObject(own);
  DeleteObject(bitmap);
}

TEST_F(LoadAppBkgroundTest, AnUndecodableFileKeepsTheOldBitmap) {
  // Starts with the BMP signature but is far too short to decode.
  WriteBytes(bad, std::vector<std::uint8_t>{'B', 'M', 1, 2, 3, 4, 5});
  HBITMAP own = CreateBitmap(5, 5, 1, 32, nullptr);
  HBITMAP bitmap = own;
  EXPECT_FALSE(LoadAppBkground(bad.c_str(), &bitmap));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << "the loader's reason";
  EXPECT_EQ(bitmap, own);
  EXPECT_TRUE(IsBitmap(own));
  DeleteObject(own);
}

// On success the old bitmap is deleted and replaced by the decoded 4 x 3 one; the caller then owns
// the new handle.
TEST_F(LoadAppBkgroundTest, AGoodFileReplacesAndDeletesTheOldBitmap) {
  WriteBytes(good, SmallBmp());
  HBITMAP own = CreateBitmap(5, 5, 1, 32, nullptr);
  HBITMAP bitmap = own;
  EXPECT_TRUE(LoadAppBkground(good.c_str(), &bitmap));
  ASSERT_NE(bitmap, own);
  EXPECT_EQ(BitmapSize(bitmap).cx, 4);
  EXPECT_EQ(BitmapSize(bitmap).cy, 3);
  EXPECT_FALSE(IsBitmap(own)) << "the old bitmap was not deleted";
  DeleteObject(bitmap);
}

TEST(AppFolderTest, IsTheRunningProgramsFolderWithABackslash) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring program = path;
  // Everything up to and including the last backslash or slash of the program's own path.
  const std::wstring expected = program.substr(0, program.find_last_of(L"\\/") + 1);
  EXPECT_EQ(AppFolder(), expected);
  EXPECT_EQ(AppFolder().back(), L'\\');
}

TEST(LanguageFileTest, AnExistingPackIsKeptAMissingOneFallsBack) {
  const std::wstring pack = TempPath(L"pack.ini");
  ASSERT_TRUE(WriteLanguagePack(pack, {PackSection{L"ABOUT_BOX", 0, 5}}));
  EXPECT_EQ(LanguageFileOrDefault(pack), pack);
  // A missing or empty pack path falls back to this file under the program folder.
  const std::wstring fallback = AppFolder() + L"Languages\\CHINESE_SIMPLIFIED.INI";
  EXPECT_EQ(LanguageFileOrDefault(TempPath(L"none.ini")), fallback);
  EXPECT_EQ(LanguageFileOrDefault(L""), fallback);
  DeleteFileW(pack.c_str());
}

// TDialogTexts answers an empty string for a key past the written range (12), for a section the
// file lacks, for a missing file and for an empty path.
TEST(DialogTextsTest, ReadsKeyByKeyAndAMissingKeyOrFileIsEmpty) {
  const std::wstring pack = TempPath(L"texts.ini");
  const std::wstring chinese = L"\x5BFC\x51FA\x56FE\x50CF";
  ASSERT_TRUE(WriteLanguagePack(
      pack, {PackSection{L"PRINT_SETUP", 0, 11}, PackSection{L"EXPORT_IMAGE", 0, 2, chinese}}));
  TDialogTexts print(pack, L"PRINT_SETUP");
  EXPECT_EQ(print[0], L"PRINT_SETUP#0");
  EXPECT_EQ(print[11], L"PRINT_SETUP#11");
  EXPECT_EQ(print[12], L"");
  EXPECT_EQ(TDialogTexts(pack, L"EXPORT_IMAGE")[2], chinese + L"#2");
  EXPECT_EQ(TDialogTexts(pack, L"DOCBRIDGE")[0], L"");
  EXPECT_EQ(TDialogTexts(TempPath(L"none.ini"), L"PRINT_SETUP")[0], L"");
  EXPECT_EQ(TDialogTexts(L"", L"PRINT_SETUP")[0], L"");
  DeleteFileW(pack.c_str());
}

}  // namespace
}  // namespace tessaroxa::dialogs
