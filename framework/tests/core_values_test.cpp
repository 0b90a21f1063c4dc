/*
 * Tests value helpers that need no window: number and boolean text in INI files, zero-separated
 * lists, line splitting and name=value lookup in string lists, grey values, and the
 * edge-then-client alignment of rectangles. Each test passes inputs directly and compares the
 * results with fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/align_layout.h"
#include "framework/grey_pixel.h"
#include "framework/ini_values.h"
#include "framework/string_list.h"

namespace tessaroxa::framework {
namespace {

TEST(IniValuesTest, FloatsUseAFullStopAndReadBackExactly) {
  // Includes values such as 0.1 and 1e-7 that have no short exact decimal form, so formatting must
  // keep enough digits for an exact round trip and must never use a comma.
  for (double value : {0.0, 1.5, -2.25, 0.1, 1e-7, 123456789.125, 210.0}) {
    std::wstring text = FormatIniFloat(value);
    EXPECT_EQ(text.find(L','), std::wstring::npos) << value;
    ASSERT_TRUE(ParseIniFloat(text).has_value()) << value;
    EXPECT_EQ(*ParseIniFloat(text), value);
  }
  EXPECT_EQ(FormatIniFloat(1.5), L"1.5");
}

TEST(IniValuesTest, ParsesNumbersAndRejectsWhatIsNotOne) {
  struct Case {
    const wchar_t* text;
    std::optional<int64_t> integer;
    std::optional<double> real;
  };
  // Integers accept surrounding spaces, a sign, and $ or 0x hex. Floats accept a comma or a point
  // as the decimal mark but reject hex. A value too large for an integer still parses as a float,
  // and the int64 minimum is accepted.
  const Case cases[] = {
      {L"42", 42, 42.0},
      {L" -7 ", -7, -7.0},
      {L"+3", 3, 3.0},
      {L"$FF", 255, std::nullopt},
      {L"0x10", 16, std::nullopt},
      {L"2,5", std::nullopt, 2.5},
      {L"2.5", std::nullopt, 2.5},
      {L"", std::nullopt, std::nullopt},
      {L"-", std::nullopt, std::nullopt},
      {L"12abc", std::nullopt, std::nullopt},
      {L"--1", std::nullopt, std::nullopt},
      {L"$-1", std::nullopt, std::nullopt},
      {L"99999999999999999999", std::nullopt, 1e20},
      {L"-9223372036854775808", std::numeric_limits<int64_t>::min(), -9223372036854775808.0},
      {L"\u0661", std::nullopt, std::nullopt},  // a non-ASCII digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.text), c.integer) << c.text;
    EXPECT_EQ(ParseIniFloat(c.text), c.real) << c.text;
  }
}

TEST(IniValuesTest, BooleansAreOneAndZero) {
  EXPECT_EQ(FormatIniBool(true), L"1");
  EXPECT_EQ(FormatIniBool(false), L"0");
  EXPECT_EQ(ParseIniBool(L"1"), true);
  EXPECT_EQ(ParseIniBool(L"0"), false);
  // Any nonzero number reads as true, "True" is accepted too, and text that is not recognised
  // gives no value.
  EXPECT_EQ(ParseIniBool(L"2"), true);
  EXPECT_EQ(ParseIniBool(L"True"), true);
  EXPECT_EQ(ParseIniBool(L"yes"), std::nullopt);
}

TEST(IniValuesTest, NewFilesStartWithTheUtf16LittleEndianMark) {
  EXPECT_EQ(NewIniFileBytes(), (std::vector<uint8_t>{0xFF, 0xFE}));
}

TEST(IniValuesTest, SplitZeroListStopsAtTheEmptyTextAndAtTheLength) {
  // The array holds 15 characters: the 14 written out and the final terminator. The empty entry
  // after "two" ends the list, so "three" is never read.
  const wchar_t list[] = L"one\0two\0\0three";
  EXPECT_EQ(SplitZeroList(list, 15), (std::vector<std::wstring>{L"one", L"two"}));
  // A buffer cut off without its terminators still yields what is inside it.
  EXPECT_EQ(SplitZeroList(list, 6), (std::vector<std::wstring>{L"one", L"tw"}));
  EXPECT_TRUE(SplitZeroList(list, 0).empty());
  EXPECT_TRUE(SplitZeroList(nullptr, 5).empty());
}

TEST(StringListTest, TextSplitsOnEveryLineEndAndJoinsWithCrLf) {
  TStringList list;
  // \r\n, \n and \r each end a line. Text() joins the lines with CRLF and adds a final one. A
  // trailing line end adds no empty item, so "x\r\n\r\n" gives x and one empty line.
  list.SetText(L"a\r\nb\nc\rd");
  EXPECT_EQ(list.Items(), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
  EXPECT_EQ(list.Text(), L"a\r\nb\r\nc\r\nd\r\n");
  list.SetText(L"x\r\n\r\n");
  EXPECT_EQ(list.Items(), (std::vector<std::wstring>{L"x", L""}));
}

TEST(StringListTest, NamesAndValuesIgnoreCase) {
  TStringList list;
  list.Add(L"Speed=120");
  list.Add(L"novalue");
  // Only the first '=' splits name from value, so the value is "a=b".
  list.Add(L"Power=a=b");
  EXPECT_EQ(list.Value(L"SPEED"), L"120");
  EXPECT_EQ(list.Value(L"power"), L"a=b");
  EXPECT_EQ(list.Value(L"novalue"), L"");
  EXPECT_EQ(list.IndexOf(L"NOVALUE"), 1);
  list.Delete(7);  // out of range: nothing
  // With three items in the list, index -1 appends, so "end" lands at index 3.
  list.Insert(-1, L"end");
  EXPECT_EQ(list[3], L"end");
}

TEST(GreyPixelTest, WeightsAndWhiteStaysWhite) {
  EXPECT_EQ(GreyOf(255, 255, 255), 255);
  EXPECT_EQ(GreyOf(0, 0, 0), 0);
  EXPECT_EQ(GreyOf(255, 0, 0), 76);   // trunc(76.6)
  EXPECT_EQ(GreyOf(0, 255, 0), 150);  // trunc(150.55)
  EXPECT_EQ(GreyOf(0, 0, 255), 28);   // trunc(28.15)
}

TEST(AlignLayoutTest, EdgesStackAndClientTakesTheRest) {
  // Top and Bottom take full-width strips first (y 0..20 and 90..100), Left takes x 0..30 between
  // them, and Client gets what is left whatever its place in the list. None and hidden items keep
  // their given bounds.
  const TRectI client{0, 0, 200, 100};
  std::vector<TAlignItem> items = {
      {TAlign::Client, {5, 5, 10, 10}},
      {TAlign::Top, {0, 0, 50, 20}},
      {TAlign::Left, {0, 0, 30, 10}},
      {TAlign::Bottom, {0, 90, 10, 100}},
      {TAlign::None, {1, 2, 3, 4}},
      {TAlign::Top, {0, 0, 10, 50}, false},  // hidden: no room taken
  };
  std::vector<TRectI> bounds = AlignItems(client, items);
  EXPECT_EQ(bounds[1], (TRectI{0, 0, 200, 20}));
  EXPECT_EQ(bounds[3], (TRectI{0, 90, 200, 100}));
  EXPECT_EQ(bounds[2], (TRectI{0, 20, 30, 90}));
  EXPECT_EQ(bounds[0], (TRectI{30, 20, 200, 90}));
  EXPECT_EQ(bounds[4], (TRectI{1, 2, 3, 4}));
  EXPECT_EQ(bounds[5], (TRectI{0, 0, 10, 50}));
}

TEST(AlignLayoutTest, TooLittleRoomGivesEmptyRectanglesNotNegativeOnes) {
  std::vector<TAlignItem> items = {
      {TAlign::Top, {0, 0, 10, 80}}, {TAlign::Top, {0, 80, 10, 160}}, {TAlign::Client, {}}};
  // The first Top takes y 0..80, and the second is cut from 80..160 down to 80..100, which leaves
  // the client item a height of 0.
  std::vector<TRectI> bounds = AlignItems({0, 0, 50, 100}, items);
  EXPECT_EQ(bounds[1], (TRectI{0, 80, 50, 100}));
  EXPECT_EQ(bounds[2].Height(), 0);
}

}  // namespace
}  // namespace tessaroxa::framework
