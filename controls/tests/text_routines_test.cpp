// The control set's free-standing texts: captions, line breaks, file names, decimals.
#include "controls/text_routines.h"

#include <gtest/gtest.h>

namespace tessaroxa::controls {
namespace {

TEST(CleanCaptionTest, CutsAtTheParenthesisOrTheDotsOnlyAfterTheFirstCharacter) {
  const struct {
    const wchar_t* caption;
    const wchar_t* hint;
  } cases[] = {
      {L"Open(&O)...", L"Open"},
      {L"Save As...", L"Save As"},
      {L"(x)", L"(x)"},  // the mark is the first character: nothing is cut
      {L"..", L".."},
      {L"&Print", L"Print"},
      {L"A&&B", L"A&B"},              // only the first "&" goes
      {L"Zoom (200%)...", L"Zoom "},  // the parenthesis wins over the dots
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanCaption(c.caption), c.hint) << c.caption;
}

TEST(ExpandLineBreaksTest, BarsBecomeOneOrTwoCarriageReturnsByMode) {
  EXPECT_EQ(ExpandLineBreaks(L"a|b", 2), L"a\r\rb");
  EXPECT_EQ(ExpandLineBreaks(L"a|b", 5), L"a\r\rb");
  EXPECT_EQ(ExpandLineBreaks(L"a|b|", 1), L"a\rb\r");
  EXPECT_EQ(ExpandLineBreaks(L"|", -3), L"\r");
  EXPECT_EQ(ExpandLineBreaks(L"plain", 2), L"plain");
}

TEST(PadDecimalsTest, AppendsThePointAndZerosButNeverShortens) {
  EXPECT_EQ(PadDecimals(L"12", 1), L"12.0");
  EXPECT_EQ(PadDecimals(L"12.345", 2), L"12.345");
  EXPECT_EQ(PadDecimals(L"12.3", 3), L"12.300");
  EXPECT_EQ(PadDecimals(L"7", 0), L"7.");
  EXPECT_EQ(PadDecimals(L"1.2.3", 2), L"1.2.3");  // counted after the first point
}

TEST(FileNameTextTest, ExtensionsAndBackslashes) {
  EXPECT_EQ(IncludeBackslash(L""), L"");
  EXPECT_EQ(IncludeBackslash(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(IncludeBackslash(L"C:\\a\\"), L"C:\\a\\");
  EXPECT_EQ(RemoveFileExt(L"C:\\x.d\\name"), L"C:\\x");  // the last dot, folders included
  EXPECT_EQ(RemoveFileExt(L"a.tar.gz"), L"a.tar");
  EXPECT_EQ(RemoveFileExt(L"noext"), L"noext");
  EXPECT_EQ(RemoveFileExt(L""), L"");
}

TEST(AppendStringsTest, AppendsInOrderAndCounts) {
  TUnicodeStrings list{L"a"};
  EXPECT_EQ(AppendStrings(list, {L"b", L"c"}), 2);
  EXPECT_EQ(list, (TUnicodeStrings{L"a", L"b", L"c"}));
  EXPECT_EQ(AppendStrings(list, {}), 0);
}

TEST(SameTextTest, IgnoresCase) {
  EXPECT_TRUE(SameText(L"MM", L"mm"));
  EXPECT_FALSE(SameText(L"mm", L"mm "));
}

}  // namespace
}  // namespace tessaroxa::controls
