/*
 * Checks the Windows file store through real files. A write replaces the whole file, a read
 * returns its bytes only up to a size limit, and a read-only file keeps its contents when a write
 * to it fails.
 */
#include "jobcompiler/file_store_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tessaroxa::jobcompiler {
namespace {

// A name in the test's folder that no other test program uses.
std::u16string TestFile(const char16_t* stem) {
  std::u16string name = u"filestore-";
  // The process id makes each name unique to one test program. Its ASCII digits widen to char16_t
  // unchanged.
  for (const char c : std::to_string(GetCurrentProcessId())) name += static_cast<char16_t>(c);
  return name + u"-" + stem;
}

// wchar_t is 16 bits on Windows, so each UTF-16 unit is copied unchanged, the non-ASCII name
// included.
std::wstring Wide(const std::u16string& name) { return std::wstring(name.begin(), name.end()); }

TEST(FileStoreTest, WritesReplaceAndReadBack) {
  Win32FileStore files;
  const std::u16string name = TestFile(u"\u5370\u7AE0.egv");  // non-ASCII name
  ASSERT_TRUE(files.WriteReplacing(name, "first"));
  // The length-taking constructor keeps the bytes after the embedded NUL, so all 12 bytes must be
  // stored and read back.
  ASSERT_TRUE(files.WriteReplacing(name, std::string("second\0bytes", 12)));
  EXPECT_TRUE(files.IsFile(name));
  EXPECT_EQ(files.ReadAll(name, 100), std::string("second\0bytes", 12));
  EXPECT_FALSE(files.ReadAll(name, 11));  // larger than the limit
  EXPECT_FALSE(files.IsFile(name + u".partial"));
  DeleteFileW(Wide(name).c_str());
  EXPECT_FALSE(files.IsFile(name));
  EXPECT_FALSE(files.ReadAll(name, 100));
  EXPECT_FALSE(files.IsFile(u"."));  // a folder
  EXPECT_FALSE(files.ReadAll(u"", 100));
}

TEST(FileStoreTest, ReadOnlyFileIsKept) {
  Win32FileStore files;
  const std::u16string name = TestFile(u"locked.egv");
  ASSERT_TRUE(files.WriteReplacing(name, "kept"));
  ASSERT_TRUE(SetFileAttributesW(Wide(name).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(files.WriteReplacing(name, "lost"));
  EXPECT_EQ(files.ReadAll(name, 100), "kept");
  EXPECT_FALSE(files.IsFile(name + u".partial"));
  SetFileAttributesW(Wide(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(Wide(name).c_str());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
