// Note wrapping, the path joining under the program folder and the own frame's areas.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/app_paths.h"
#include "dialogs/label_text.h"
#include "dialogs/own_frame.h"

namespace tessaroxa::dialogs {
namespace {

// A cut marks each full piece of `width` characters with "\r", even when the last piece fills it
// exactly, as the 16-character case shows; the ten CJK characters are cut after 8 as well, and a
// width of 0 or less leaves the text whole.
TEST(WrapLabelTextTest, CutsIntoPiecesOfTheWidth) {
  struct Case {
    std::wstring text;
    int width;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"abcdefghijklmnopqrst", 8, L"abcdefgh\rijklmnop\rqrst"},
      {L"abcdefghijklmnop", 8, L"abcdefgh\rijklmnop\r"},
      {L"abc", 8, L"abc"},
      {L"", 8, L""},
      {L"\x5206\x8FA8\x7387\x7684\x8BF4\x660E\x6587\x5B57\x5F88\x957F", 8,
       L"\x5206\x8FA8\x7387\x7684\x8BF4\x660E\x6587\x5B57\r\x5F88\x957F"},
      {L"abc", 0, L"abc"},
      {L"abc", -3, L"abc"},
  };
  for (const Case& c : cases) {
    std::wstring dest;
    WrapLabelText(c.text, c.width, dest);
    EXPECT_EQ(dest, c.expected) << c.width;
  }
}

// Nothing in `dest` is cleared: "note: " stays, the ten digits become 8, "\r" and 2, and the
// caller's suffix goes on after them.
TEST(WrapLabelTextTest, AppendsToWhatIsThere) {
  std::wstring dest = L"note: ";
  WrapLabelText(L"0123456789", 8, dest);
  dest += L"96dpi";
  EXPECT_EQ(dest, L"note: 01234567\r8996dpi");
}

// Separators at the folder's end and at the name's start are trimmed down to one; an empty folder
// gives back the name alone.
TEST(JoinPathTest, OneSeparatorWhateverTheFolderEndsWith) {
  const std::wstring expected = L"C:\\App\\Languages\\CHINESE_SIMPLIFIED.INI";
  EXPECT_EQ(JoinPath(L"C:\\App\\", kDefaultLanguagePack), expected);
  EXPECT_EQ(JoinPath(L"C:\\App", kDefaultLanguagePack), expected);
  EXPECT_EQ(JoinPath(L"C:\\App\\\\", L"\\Languages\\CHINESE_SIMPLIFIED.INI"), expected);
  EXPECT_EQ(JoinPath(L"C:\\", L"x.ini"), L"C:\\x.ini");
  EXPECT_EQ(JoinPath(L"", L"x.ini"), L"x.ini");
}

// The close box is the 20 x 20 square at the top right of a 300-wide frame, its right and bottom
// edges exclusive, so (300, 5) and (290, 20) count as caption, and so does a y of -1.
TEST(OwnFrameTest, TheCloseBoxIsTheTopRightSquare) {
  EXPECT_EQ(CloseBoxRect(300), (BoxRect{280, 0, 300, 20}));
  struct Case {
    int x, y;
    OwnFrameHit expected;
  };
  const Case cases[] = {
      {280, 0, OwnFrameHit::CloseBox}, {299, 19, OwnFrameHit::CloseBox},
      {279, 5, OwnFrameHit::Caption},  {290, 20, OwnFrameHit::Caption},
      {300, 5, OwnFrameHit::Caption},  {10, 100, OwnFrameHit::Caption},
      {290, -1, OwnFrameHit::Caption},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitOwnFrame(c.x, c.y, 300), c.expected) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tessaroxa::dialogs
