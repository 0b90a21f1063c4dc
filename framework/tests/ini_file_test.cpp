// Settings files: UTF-16LE files created with a byte-order mark, non-ASCII values,
// Booleans as "1"/"0", numbers with "." whatever the locale.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "framework/ini_file_win.h"

namespace tessaroxa::framework {
namespace {

using tessaroxa::test_support::TempPath;

class IniFileTest : public testing::Test {
 protected:
  // The process id in the file name keeps concurrent runs apart. Deleting the file before and
  // after each test means every test starts with no file.
  void SetUp() override {
    path = TempPath(L"tessaroxa_ini_test_" + std::to_wstring(GetCurrentProcessId()) + L".ini");
    DeleteFileW(path.c_str());
  }
  void TearDown() override { DeleteFileW(path.c_str()); }

  std::vector<unsigned char> FileBytes() const {
    // Reads the raw bytes with sharing flags set, so the bytes are visible to the test. Returns an
    // empty vector when the file cannot be opened.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<unsigned char> bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
  }

  std::wstring path;
};

TEST_F(IniFileTest, ANewFileIsUtf16WithAByteOrderMarkAndKeepsNonAsciiText) {
  const std::wstring chinese = L"\u5370\u7AE0\u96D5\u523B";  // four CJK characters
  {
    TIniFile ini(path);
    ASSERT_TRUE(ini.WriteString(L"Names", L"Seal", chinese));
    ASSERT_TRUE(ini.WriteString(L"\u8BBE\u7F6E", L"Caf\u00E9", L"\u00FCber"));
    // UpdateFile makes the writes reach the disk before the raw bytes are read. FF FE is the
    // UTF-16LE byte-order mark.
    ini.UpdateFile();
  }
  std::vector<unsigned char> bytes = FileBytes();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  TIniFile again(path);
  // A second TIniFile reads the CJK value and the accented section and key back unchanged.
  EXPECT_EQ(again.ReadString(L"Names", L"Seal", L""), chinese);
  EXPECT_EQ(again.ReadString(L"\u8BBE\u7F6E", L"Caf\u00E9", L""), L"\u00FCber");
}

TEST_F(IniFileTest, BooleansAreWrittenAsOneAndZero) {
  TIniFile ini(path);
  ini.WriteBool(L"Options", L"Grid", true);
  ini.WriteBool(L"Options", L"Ruler", false);
  EXPECT_EQ(ini.ReadString(L"Options", L"Grid", L""), L"1");
  EXPECT_EQ(ini.ReadString(L"Options", L"Ruler", L""), L"0");
  EXPECT_TRUE(ini.ReadBool(L"Options", L"Grid", false));
  EXPECT_FALSE(ini.ReadBool(L"Options", L"Ruler", true));
  // A key that is absent gives the fallback, true here.
  EXPECT_TRUE(ini.ReadBool(L"Options", L"Missing", true));
}

TEST_F(IniFileTest, NumbersUseAFullStopAndBadOnesGiveTheFallback) {
  TIniFile ini(path);
  ini.WriteFloat(L"Job", L"Speed", 12.5);
  ini.WriteInteger(L"Job", L"Power", -40);
  ini.WriteString(L"Job", L"Broken", L"12x");
  EXPECT_EQ(ini.ReadString(L"Job", L"Speed", L""), L"12.5");
  EXPECT_DOUBLE_EQ(ini.ReadFloat(L"Job", L"Speed", 0), 12.5);
  EXPECT_EQ(ini.ReadInteger(L"Job", L"Power", 0), -40);
  // "12x" is rejected as a whole rather than read as 12, so both readers return their fallbacks.
  EXPECT_EQ(ini.ReadInteger(L"Job", L"Broken", 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(L"Job", L"Broken", 1.25), 1.25);
}

TEST_F(IniFileTest, SectionsKeysAndErasing) {
  TIniFile ini(path);
  ini.WriteString(L"A", L"one", L"1");
  ini.WriteString(L"A", L"two", L"2");
  ini.WriteString(L"B", L"three", L"3");
  TStringList sections, keys, values;
  ini.ReadSections(sections);
  // Sections and keys are listed in the order they were written.
  EXPECT_EQ(sections.Items(), (std::vector<std::wstring>{L"A", L"B"}));
  ini.ReadSection(L"A", keys);
  EXPECT_EQ(keys.Items(), (std::vector<std::wstring>{L"one", L"two"}));
  ini.ReadSectionValues(L"A", values);
  EXPECT_EQ(values.Value(L"two"), L"2");
  // Key lookup ignores case, so "ONE" finds "one".
  EXPECT_TRUE(ini.ValueExists(L"A", L"ONE"));
  ini.DeleteKey(L"A", L"one");
  EXPECT_FALSE(ini.ValueExists(L"A", L"one"));
  ini.EraseSection(L"B");
  EXPECT_FALSE(ini.SectionExists(L"B"));
  EXPECT_TRUE(ini.SectionExists(L"A"));
}

TEST_F(IniFileTest, LongValuesAreReadWhole) {
  TIniFile ini(path);
  // 5003 characters, ending in a non-ASCII one. The whole value must come back, not just a first
  // chunk.
  std::wstring longValue(5000, L'x');
  longValue += L"\u00E9nd";
  ini.WriteString(L"Recent", L"File1", longValue);
  EXPECT_EQ(ini.ReadString(L"Recent", L"File1", L""), longValue);
}

TEST_F(IniFileTest, ReadingAMissingFileGivesFallbacksAndCreatesNothing) {
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString(L"S", L"k", L"fallback"), L"fallback");
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections.Count(), 0);
  // Reading alone creates no file, so the attributes lookup fails.
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(IniFileTest, EmptySectionOrKeyIsRefused) {
  TIniFile ini(path);
  // An empty section or key makes WriteString return false.
  EXPECT_FALSE(ini.WriteString(L"", L"k", L"v"));
  EXPECT_FALSE(ini.WriteString(L"S", L"", L"v"));
}

TEST(IniFilePathTest, RelativePathsBecomeAbsolute) {
  TIniFile ini(L"relative.ini");
  // A relative name is made absolute, which brings in a drive colon.
  EXPECT_NE(ini.FileName().find(L':'), std::wstring::npos);
  EXPECT_NE(ini.FileName(), L"relative.ini");
}

}  // namespace
}  // namespace tessaroxa::framework
