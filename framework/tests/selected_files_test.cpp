/*
 * Checks how SelectedFiles reads a file dialog's buffer. When the offset falls inside the first
 * zero-terminated string, that string is the one file. When the offset is at or past that string's
 * end, the string is a folder joined to each following name, up to an empty name or the end of the
 * buffer. Leftover text after the end, such as the tail of a longer earlier name, is ignored.
 */
#include "framework/selected_files.h"

#include <gtest/gtest.h>

namespace tessaroxa::framework {
namespace {

TEST(SelectedFilesTest, OneNameOrAFolderWithNames) {
  using Files = std::vector<std::wstring>;
  struct Case {
    const char* what;
    std::wstring buffer;
    size_t fileOffset;
    Files files;
  } cases[] = {
      {"a shorter name over a longer starting one",
       std::wstring(L"C:\\d\\s.dyz\0gs-redone_.dyz\0", 26),
       5,
       {L"C:\\d\\s.dyz"}},
      {"the same where the dialog allows several",
       std::wstring(L"C:\\s.sel\0ong-name.sel\0", 22),
       3,
       {L"C:\\s.sel"}},
      {"not a multiple selection",
       std::wstring(L"C:\\d\\s.dyz\0gs-redone_.dyz\0", 26),
       0,
       {L"C:\\d\\s.dyz"}},
      {"several files",
       std::wstring(L"C:\\seals\0one.sel\0two.sel\0\0tail\0", 31),
       9,
       {L"C:\\seals\\one.sel", L"C:\\seals\\two.sel"}},
      {"several in a drive's root",
       std::wstring(L"C:\\\0a.sel\0b.sel\0\0", 17),
       4,
       {L"C:\\a.sel", L"C:\\b.sel"}},
      {"one file of a multiple selection",
       std::wstring(L"C:\\seals\\one.sel\0", 17),
       9,
       {L"C:\\seals\\one.sel"}},
      {"a folder with no name after it", std::wstring(L"C:\\seals\0\0", 10), 9, {L"C:\\seals"}},
      {"names running to the buffer's end", std::wstring(L"C:\\f\0ab", 7), 5, {L"C:\\f\\ab"}},
      {"a path running to the buffer's end", std::wstring(L"abc", 3), 0, {L"abc"}},
      {"an offset at the buffer's end", std::wstring(L"C:\\f\0", 5), 5, {L"C:\\f"}},
      {"an offset past the buffer", std::wstring(L"C:\\f\0", 5), 70000, {L"C:\\f"}},
      {"nothing", std::wstring(L"\0tail\0", 6), 1, {}},
  };
  // In a drive's root the join adds no second backslash after "C:\", and an empty first string
  // gives no files even with text after it.
  for (const Case& c : cases)
    EXPECT_EQ(SelectedFiles(c.buffer.data(), c.buffer.size(), c.fileOffset), c.files) << c.what;
  EXPECT_EQ(SelectedFiles(nullptr, 0, 0), Files{});
}

}  // namespace
}  // namespace tessaroxa::framework
