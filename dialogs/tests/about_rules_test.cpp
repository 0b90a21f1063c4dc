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

// Mail labels hand the shell a mail address and web labels a web page; every other value
// label is plain text, whatever it holds.
TEST(AboutRulesTest, EachLinkLabelOpensItsKindOfAddress) {
  struct Case {
    int label;
    const wchar_t* value;
    const wchar_t* opened;
  };
  const Case cases[] = {
      {kOwnMailLabel, L"a@b.example", L"mailto:a@b.example"},
      {kResellerMailLabel, L"a@b.example", L"mailto:a@b.example"},
      {kOwnWebLabel, L"www.b.example", L"http://www.b.example"},
      {kResellerWebLabel, L"www.b.example", L"http://www.b.example"},
      {9, L"www.b.example", L""},
      {11, L"a@b.example", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AboutLinkAddress(c.label, c.value), c.opened) << c.label;
  }
}

}  // namespace
}  // namespace tessaroxa::dialogs
