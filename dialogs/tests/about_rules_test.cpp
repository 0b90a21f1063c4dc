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

TEST(AboutRulesTest, OnlyWebAddressesOpen) {
  struct Case {
    const wchar_t* value;
    const wchar_t* opened;  // null: refused
  };
  const Case cases[] = {
      {L"http://www.example.com", L"http://www.example.com"},
      {L"HTTPS://example.com/a", L"HTTPS://example.com/a"},
      {L"www.example.com", L"http://www.example.com"},
      {L"WWW.example.com", L"http://WWW.example.com"},
      {L"http://", nullptr},
      {L"www.", nullptr},
      {L"C:\\Windows\\system32\\calc.exe", nullptr},
      {L"calc", nullptr},
      {L"file:///C:/x.bat", nullptr},
      {L"\\\\server\\share\\setup.exe", nullptr},
      {L"javascript:alert(1)", nullptr},
      {L"mailto:a@example.com", nullptr},
      {L"http://a.example/\r\nx", nullptr},
      {L"", nullptr},
  };
  for (const Case& c : cases) {
    const auto opened = OpenableWebAddress(c.value);
    if (c.opened == nullptr) {
      EXPECT_FALSE(opened) << c.value;
    } else {
      EXPECT_EQ(opened.value_or(L"(refused)"), c.opened);
    }
  }
}

TEST(AboutRulesTest, MailAddressesOpenAsMailto) {
  EXPECT_EQ(OpenableMailAddress(L"sales@example.com").value_or(L""),
            L"mailto:sales@example.com");
  EXPECT_FALSE(OpenableMailAddress(L""));
  EXPECT_FALSE(OpenableMailAddress(L"a@example.com\n"));
}

}  // namespace
}  // namespace tessaroxa::dialogs
