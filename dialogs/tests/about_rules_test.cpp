#include "dialogs/about_rules.h"

#include <gtest/gtest.h>

namespace tessaroxa::dialogs {
namespace {

TEST(AboutRulesTest, PairsSplitAtTheFirstBar) {
  const auto pair = SplitAboutPair(L"Mail:|sales@example.com");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->caption, L"Mail:");
  EXPECT_EQ(pair->value, L"sales@example.com");
  const auto more = SplitAboutPair(L"Web|http://a.example/?x|y");
  ASSERT_TRUE(more);
  EXPECT_EQ(more->value, L"http://a.example/?x|y");
}

TEST(AboutRulesTest, PairWithoutBarOrWithAnEmptyPartIsIgnored) {
  for (const wchar_t* entry : {L"", L"Mail", L"|value", L"Mail:|", L"|"}) {
    EXPECT_FALSE(SplitAboutPair(entry)) << entry;
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs
