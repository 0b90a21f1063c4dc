/*
 * Checks the splash rules without any window. It covers how the raw text argument's value is
 * classified, how a pack text and a passed text combine into the progress line, and the strict
 * one-minute threshold after which a click may close the splash.
 */
#include "dialogs/splash_rules.h"

#include <gtest/gtest.h>

namespace tessaroxa::dialogs {
namespace {

SplashTexts NumberedTexts() {
  SplashTexts texts;
  // Each text is its own index in angle brackets, so an expected line shows which entry was used.
  for (int i = 0; i < kSplashTextCount; ++i) texts[i] = L"<" + std::to_wstring(i) + L">";
  return texts;
}

TEST(SplashRulesTest, KindOfTheTextArgument) {
  EXPECT_EQ(KindOfSplashText(0), SplashTextArgument::kNone);
  EXPECT_EQ(KindOfSplashText(UINTPTR_MAX), SplashTextArgument::kClose);
  // A text above 2 GiB is a text, not a request to close.
  EXPECT_EQ(KindOfSplashText(0x80000000u), SplashTextArgument::kText);
  EXPECT_EQ(KindOfSplashText(UINTPTR_MAX - 1), SplashTextArgument::kText);
  EXPECT_EQ(KindOfSplashText(0x1000), SplashTextArgument::kText);
}

TEST(SplashRulesTest, ProgressLineOfPackTextAndText) {
  const SplashTexts texts = NumberedTexts();
  const auto close = reinterpret_cast<const wchar_t*>(UINTPTR_MAX);
  struct Case {
    int index;
    const wchar_t* text;
    std::wstring line;
  };
  // Indexes below 0 or from 12 upward use only the passed text. A null, empty or close text adds
  // nothing to the pack text.
  const Case cases[] = {
      {4, nullptr, L"<4>"},          {4, L"Fonts", L"<4>Fonts"}, {11, close, L"<11>"},
      {0, L"", L"<0>"},              {-1, L"x", L"x"},           {12, nullptr, L""},
      {1 << 30, L"late", L"late"},
  };
  for (const Case& c : cases) EXPECT_EQ(SplashProgressLine(texts, c.index, c.text), c.line);
}

TEST(SplashRulesTest, ClickClosesOnlyAfterAMinute) {
  using namespace std::chrono_literals;
  const std::chrono::steady_clock::time_point created{100s};
  EXPECT_FALSE(SplashClickCloses(created, created + 10s));
  // Exactly 60 seconds is not enough; only a moment later does a click close.
  EXPECT_FALSE(SplashClickCloses(created, created + 60s));
  EXPECT_TRUE(SplashClickCloses(created, created + 60s + 1ms));
}

}  // namespace
}  // namespace tessaroxa::dialogs
