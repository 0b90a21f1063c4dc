// The status bar's pane numbers.
#include "controls/status_texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

namespace tessaroxa::controls {
namespace {

TEST(StatusTextsTest, PositionIsTenthsOfAMillimetreWithOneDecimal) {
  const struct {
    int tenths;
    const wchar_t* text;
  } cases[] = {
      {125, L"12.5mm"}, {120, L"12.0mm"}, {-5, L"-0.5mm"}, {0, L"0.0mm"},
      {-120, L"-12.0mm"}, {7, L"0.7mm"}, {INT_MIN, L"-214748364.8mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(PositionText(c.tenths), c.text) << c.tenths;
}

TEST(StatusTextsTest, SizesJoinBothAxesWithTheirOwnDecimals) {
  EXPECT_EQ(SelectionSizeText(1250, 305), L"12.50mm x 3.05mm");
  EXPECT_EQ(SelectionSizeText(1200, 0), L"12.00mm x 0.00mm");
  EXPECT_EQ(SelectionSizeText(-1, 1), L"-0.01mm x 0.01mm");
  EXPECT_EQ(PaperSizeText(2100, 2975), L"210.0mm x 297.5mm");
}

TEST(StatusTextsTest, DecimalTextIsTheShortestForm) {
  EXPECT_EQ(DecimalText(125, 1), L"12.5");
  EXPECT_EQ(DecimalText(120, 1), L"12");
  EXPECT_EQ(DecimalText(1230, 2), L"12.3");
  EXPECT_EQ(DecimalText(-5, 2), L"-0.05");
  EXPECT_EQ(DecimalText(42, 0), L"42");
}

// A locale with a decimal comma must not reach the texts: the padding looks for ".",
// and "12,5" would become "12,5.0mm". The test set-up provides one (see CMakeLists.txt).
TEST(StatusTextsTest, ALocaleWithADecimalCommaKeepsThePoint) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_ALL, name)) {
      chosen = name;
      break;
    }
  }
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
  // Only where the C library itself writes a comma can the texts go wrong.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",") << chosen;
  EXPECT_EQ(PositionText(125), L"12.5mm") << chosen;
  EXPECT_EQ(PaperSizeText(2105, 2970), L"210.5mm x 297.0mm") << chosen;
  EXPECT_EQ(SelectionSizeText(1250, 305), L"12.50mm x 3.05mm") << chosen;
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tessaroxa::controls
