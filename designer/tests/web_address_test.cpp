#include <gtest/gtest.h>

#include "designer/web_address.h"

namespace tessaroxa::designer {
namespace {

TEST(ShellSafeAddressTest, OnlyWebAndMailAddressesPass) {
  const struct {
    const wchar_t* value;
    const wchar_t* opened;  // nullptr: refused
  } cases[] = {
      {L"http://maker.example/start", L"http://maker.example/start"},
      {L"HTTPS://maker.example", L"HTTPS://maker.example"},
      {L"www.maker.example", L"http://www.maker.example"},
      {L"  www.maker.example  ", L"http://www.maker.example"},
      {L"mailto:sales@maker.example", L"mailto:sales@maker.example"},
      {L"C:\\Windows\\System32\\calc.exe", nullptr},
      {L"setup.exe", nullptr},
      {L"file:///C:/x.exe", nullptr},
      {L"\\\\server\\share\\run.bat", nullptr},
      {L"http://", nullptr},
      {L"mailto:", nullptr},
      {L"www.", nullptr},
      {L"http://a.example\r\nb", nullptr},
      {L"http://a.example x.exe", nullptr},
      {L"", nullptr},
  };
  for (const auto& c : cases) {
    const auto address = ShellSafeAddress(c.value);
    // A null expected text marks a refused case, so the optional must be empty; otherwise it must
    // hold exactly the expected text.
    if (c.opened) {
      ASSERT_TRUE(address.has_value()) << c.value;
      EXPECT_EQ(*address, c.opened);
    } else {
      EXPECT_FALSE(address.has_value()) << c.value;
    }
  }
}

}  // namespace
}  // namespace tessaroxa::designer
