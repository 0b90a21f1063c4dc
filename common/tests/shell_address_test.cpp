#include "common/shell_address.h"

#include <gtest/gtest.h>

#include <string>

#include "common/tests/shell_address_cases.h"

namespace tessaroxa {
namespace {

using test_support::LongValue;

class ShellAddressTest : public testing::TestWithParam<test_support::ShellAddressCase> {};

TEST_P(ShellAddressTest, OnlyPlainWebAndMailAddressesWithinTheBoundOpen) {
  const test_support::ShellAddressCase& c = GetParam();
  EXPECT_EQ(ShellWebAddress(c.value).value_or(L""), c.web);
  EXPECT_EQ(ShellMailTo(c.value).value_or(L""), c.mail);
  // A value that names its kind ("mailto:" or a web scheme) follows the same rule.
  EXPECT_EQ(ShellOpenableAddress(c.value).value_or(L""), c.web);
  // A mailto: in front makes every value a mail address, so the mail column is expected: a web
  // page given this prefix opens nothing.
  EXPECT_EQ(ShellOpenableAddress(L"mailto:" + c.value).value_or(L""), c.mail);
}

// The name function keeps only the letters and digits of each case's name, so a failure names the
// case and not a value that may be 100,000 characters long.
INSTANTIATE_TEST_SUITE_P(Values, ShellAddressTest,
                         testing::ValuesIn(test_support::ShellAddressCases()),
                         test_support::ShellAddressCaseName);

TEST(ShellAddressRuleTest, TheBoundCountsWhatReachesTheShell) {
  struct Case {
    const char* what;
    std::wstring value;
    size_t opened;  // length handed to the shell; 0: nothing
  };
  const std::wstring kMailTail = L"@example.com";
  const Case cases[] = {
      {"web page at the bound", LongValue(L"https://www.example.com/", 2048), 2048},
      {"web page one over", LongValue(L"https://www.example.com/", 2049), 0},
      {"www page at the bound once opened", LongValue(L"www.example.com/", 2041), 2048},
      {"www page one over once opened", LongValue(L"www.example.com/", 2042), 0},
      {"mail address at the bound once opened", L"mailto:" + LongValue(L"", 2041, kMailTail), 2048},
      {"mail address one over once opened", L"mailto:" + LongValue(L"", 2042, kMailTail), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto opened = ShellOpenableAddress(c.value);
    // A refused address counts as length 0, the value the table uses for nothing opened.
    EXPECT_EQ(opened ? opened->size() : 0u, c.opened);
  }
}

TEST(ShellAddressRuleTest, SchemesMatchInAnyCaseAndKeepTheirSpelling) {
  EXPECT_EQ(ShellWebAddress(L"HTTPS://Example.com/A").value_or(L""), L"HTTPS://Example.com/A");
  EXPECT_EQ(ShellWebAddress(L"WWW.example.com").value_or(L""), L"http://WWW.example.com");
  EXPECT_EQ(ShellOpenableAddress(L"MailTo:a@example.com").value_or(L""), L"mailto:a@example.com");
  // Controls beyond ASCII refuse the address as those below it do.
  EXPECT_FALSE(ShellWebAddress(L"https://www.example.com/\x85x"));
  EXPECT_FALSE(
      ShellWebAddress(L"https://www.example.com/\x9b"
                      L"1m"));
}

}  // namespace
}  // namespace tessaroxa
