/*
 * Tests the text-only checks on a document path handed over by another process. CheckDocumentPath
 * sorts a path into a PathRefusal before anything touches the disk, and ReasonOf turns a refusal
 * into what its box says. HandedPathOf turns a character pointer and a byte count into a
 * HandedData, a validity flag plus a path cut to at most kMaxDocumentPath + 1 characters.
 * ShownPath bounds the name a box shows. The hand-over test chains two of these: a path cut short
 * is still refused as too long.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/handed_documents.h"

namespace tessaroxa::designer {
namespace {

TEST(HandedDocumentsTest, APathIsCheckedByItsTextBeforeTheDiskSeesIt) {
  // "C:\\" takes 3 characters and ".dyz" takes 4, so kMaxDocumentPath - 7 letters make a path
  // exactly at the limit; the next case adds one character to get kTooLong.
  const std::wstring longest = L"C:\\" + std::wstring(kMaxDocumentPath - 7, L'a') + L".dyz";
  ASSERT_EQ(longest.size(), kMaxDocumentPath);
  const struct {
    std::wstring path;
    PathRefusal refusal;
  } cases[] = {
      {L"C:\\Seals\\round.dyz", PathRefusal::kNone},
      {L"C:\\My Seals\\\u5370 v2.dyz", PathRefusal::kNone},
      {L"\\\\server\\share\\a.dyz", PathRefusal::kNone},
      {L"\\\\?\\C:\\Seals\\a.dyz", PathRefusal::kNone},
      {L"\\\\?\\UNC\\server\\share\\a.dyz", PathRefusal::kNone},
      {L"C:/Seals/a.dyz", PathRefusal::kNone},
      {L"C:\\Seals\\console.dyz", PathRefusal::kNone},
      {L"C:\\Seals\\COM0.dyz", PathRefusal::kNone},
      {L"C:\\Seals\\nul\\a.dyz", PathRefusal::kNone},
      {longest, PathRefusal::kNone},
      {longest + L"x", PathRefusal::kTooLong},
      {std::wstring(64000, L'x'), PathRefusal::kTooLong},
      {L"C:\\a\"b.dyz", PathRefusal::kBadName},
      {L"C:\\a|b.dyz", PathRefusal::kBadName},
      {L"C:\\a\nb.dyz", PathRefusal::kBadName},
      {L"C:\\a\rb.dyz", PathRefusal::kBadName},
      {std::wstring(L"C:\\a\0b.dyz", 10), PathRefusal::kBadName},
      {L"C:\\a<b>.dyz", PathRefusal::kBadName},
      {L"C:\\a*.dyz", PathRefusal::kBadName},
      {L"C:\\a?.dyz", PathRefusal::kBadName},
      {L"C:\\a.dyz:stream", PathRefusal::kBadName},
      {L"1:\\a.dyz", PathRefusal::kBadName},
      {L"\\\\.\\NUL", PathRefusal::kDevice},
      {L"\\\\.\\C:", PathRefusal::kDevice},
      {L"\\\\?\\GLOBALROOT\\Device\\Null", PathRefusal::kDevice},
      {L"\\\\?\\Volume{0}\\a.dyz", PathRefusal::kDevice},
      {L"NUL", PathRefusal::kDevice},
      {L"C:\\Seals\\nul.dyz", PathRefusal::kDevice},
      {L"C:\\Seals\\Con .dyz", PathRefusal::kDevice},
      {L"C:\\Seals\\com1", PathRefusal::kDevice},
      {L"C:\\Seals\\LPT9.txt", PathRefusal::kDevice},
      {L"C:\\Seals\\conout$", PathRefusal::kDevice},
      {L"C:con.dyz", PathRefusal::kDevice},  // a device past the drive's colon too
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckDocumentPath(c.path), c.refusal) << testing::PrintToString(c.path);
}

// Too long and bad name carry fixed error codes, device and folder carry none but count as not a
// document, and kMissing passes its own second field through as the error, as the 2 and 3 rows
// show.
TEST(HandedDocumentsTest, EachRefusalHasTheReasonItsBoxNames) {
  const struct {
    DocumentRefusal refusal;
    bool notADocument;
    std::uint32_t error;
  } cases[] = {
      {{PathRefusal::kTooLong, 0}, false, 206}, {{PathRefusal::kBadName, 0}, false, 123},
      {{PathRefusal::kDevice, 0}, true, 0},     {{PathRefusal::kFolder, 0}, true, 0},
      {{PathRefusal::kMissing, 2}, false, 2},   {{PathRefusal::kMissing, 3}, false, 3},
  };
  for (const auto& c : cases) {
    const RefusalReason reason = ReasonOf(c.refusal);
    EXPECT_EQ(reason.notADocument, c.notADocument) << static_cast<int>(c.refusal.reason);
    EXPECT_EQ(reason.systemError, c.error) << static_cast<int>(c.refusal.reason);
  }
}

// The terminator is optional, so a count with or without it gives the same path. A byte count that
// is not a whole number of characters, or a null pointer with bytes, is invalid. Pointing at the
// terminator alone gives an empty, valid path.
TEST(HandedDocumentsTest, AHandOverCarriesItsPathWithOrWithoutATerminator) {
  const wchar_t withEnd[] = L"C:\\a.dyz";
  const std::wstring huge(70000, L'x');
  const struct {
    const wchar_t* chars;
    std::size_t bytes;
    bool valid;
    std::wstring path;
  } cases[] = {
      {withEnd, sizeof withEnd, true, L"C:\\a.dyz"},
      {withEnd, sizeof withEnd - sizeof(wchar_t), true, L"C:\\a.dyz"},
      {withEnd, 3, false, L""},
      {nullptr, 0, true, L""},
      {nullptr, 4, false, L""},
      {withEnd + 8, sizeof(wchar_t), true, L""},
      // Kept only as far as it takes to refuse it.
      {huge.data(), huge.size() * sizeof(wchar_t), true, huge.substr(0, kMaxDocumentPath + 1)},
  };
  for (const auto& c : cases) {
    const HandedData data = HandedPathOf(c.chars, c.bytes);
    EXPECT_EQ(data.valid, c.valid) << c.bytes;
    EXPECT_EQ(data.path, c.path) << c.bytes;
  }
  // Cutting keeps one character past the limit, enough for the check to still refuse the path as
  // too long.
  EXPECT_EQ(CheckDocumentPath(HandedPathOf(huge.data(), huge.size() * 2).path),
            PathRefusal::kTooLong);
}

TEST(HandedDocumentsTest, ABoxShowsANameLongerThanAnyPathCut) {
  EXPECT_EQ(ShownPath(L"C:\\a.dyz"), L"C:\\a.dyz");
  const std::wstring longest(kMaxDocumentPath, L'a');
  EXPECT_EQ(ShownPath(longest), longest);
  // At the limit the path is shown whole; one character over, only its first 100 characters and
  // "..." are shown.
  EXPECT_EQ(ShownPath(longest + L"a"), std::wstring(100, L'a') + L"...");
}

}  // namespace
}  // namespace tessaroxa::designer
