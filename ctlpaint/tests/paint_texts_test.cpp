/*
 * Checks the text helpers: version item names and their query paths, zero-separated shell name
 * lists, and a bounded copy into a fixed buffer whose extra slots hold sentinels to show nothing
 * past the limit is written.
 */
#include "ctlpaint/paint_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessaroxa::ctlpaint {
namespace {

TEST(VersionItemTest, NamesAndQueries) {
  EXPECT_EQ(VersionItemName(0), u"ProductVersion");
  EXPECT_EQ(VersionItemName(6), u"OriginalFileName");
  EXPECT_EQ(VersionItemName(8), u"ProductName");
  EXPECT_EQ(VersionItemName(9), u"Comments");
  // Indexes past the end and negative indexes both fall back to the last name, Comments.
  EXPECT_EQ(VersionItemName(42), u"Comments");
  EXPECT_EQ(VersionItemName(-1), u"Comments");
  EXPECT_EQ(VersionItemQuery(2), u"\\StringFileInfo\\080403A8\\FileDescription");
}

TEST(ShellNameListTest, ZeroSeparatedWithClosingZero) {
  const std::array<std::u16string_view, 3> names = {u"a.txt", u"", u"b"};
  // The empty middle name is dropped, and each kept name ends in a zero before the one closing
  // zero: 5 + 1 + 1 + 1 + 1 = 9 chars.
  EXPECT_EQ(ShellNameList(names), std::u16string(u"a.txt\0b\0\0", 9));
  EXPECT_EQ(ShellNameList({}), std::u16string(u"\0\0", 2));
}

TEST(CopyBoundedTest, NeverWritesPastTheBuffer) {
  std::u16string long_text(2000, u'x');
  std::u16string buffer(kVersionBufferChars + 1, u'#');
  // With room for 1024 chars the copy keeps 1023 and puts the terminator in the last slot, so the
  // sentinel at 1024 stays.
  EXPECT_EQ(CopyBounded(long_text, buffer.data(), kVersionBufferChars), 1023u);
  EXPECT_EQ(buffer[1022], u'x');
  EXPECT_EQ(buffer[1023], u'\0');
  EXPECT_EQ(buffer[1024], u'#');

  char16_t small[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(CopyBounded(u"ab", small, 4), 2u);
  EXPECT_EQ(std::u16string(small), u"ab");
  EXPECT_EQ(CopyBounded(u"ab", small, 0), 0u);
}

}  // namespace
}  // namespace tessaroxa::ctlpaint
