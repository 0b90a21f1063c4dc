// The maker's web page and mail address: what of the maker's file may reach the shell.
#include "designer/maker_contact.h"

#include <gtest/gtest.h>

#include "designer/run_options.h"
#include "designer/tests/fakes.h"

namespace tessaroxa::designer {
namespace {

TEST(MakerContactTest, OnlyWebPagesAndPlainMailAddressesReachTheShell) {
  struct Case {
    const wchar_t* value;
    // A null here means the value must be refused.
    const wchar_t* opened;  // nullptr: nothing is opened
  } cases[] = {
      {L"https://www.example.com/help?page=1", L"https://www.example.com/help?page=1"},
      {L"HTTP://example.com", L"HTTP://example.com"},
      {L"www.example.com", L"http://www.example.com"},
      {L"mailto:service@example.com", L"mailto:service@example.com"},
      {L"MAILTO:first.last+shop@mail-1.example.cn", L"mailto:first.last+shop@mail-1.example.cn"},
      {L"", nullptr},
      {L"C:\\Windows\\System32\\calc.exe", nullptr},
      {L"\\\\server\\share\\setup.exe", nullptr},
      {L"file:///C:/Windows/notepad.exe", nullptr},
      {L"javascript:alert(1)", nullptr},
      {L"cmd /c del *.*", nullptr},
      {L"example.com", nullptr},
      {L"https://", nullptr},
      {L"https://example.com/\" --load-extension=x", nullptr},
      {L"https://example.com/ -x", nullptr},
      {L"https://example.com/<script>", nullptr},
      {L"https://example.com/\tx", nullptr},
      {L"mailto:", nullptr},
      {L"mailto:a@example.com?attach=C:\\secret.txt", nullptr},
      {L"mailto:a@example.com&cc=b@example.com", nullptr},
      {L"mailto:a@b@example.com", nullptr},
      {L"mailto:@example.com", nullptr},
      {L"mailto:a@", nullptr},
      {L"mailto:a b@example.com", nullptr},
      {L"mailto:a@example.com\r\nBcc: b@example.com", nullptr},
  };
  for (const Case& c : cases) {
    // Puts the offending value into any failure message from this pass.
    SCOPED_TRACE(testing::Message() << c.value);
    const std::optional<std::wstring> opened = ShellOpenableAddress(c.value);
    // A mismatch in presence ends the test at once. The text compare below runs only when an
    // address came back.
    ASSERT_EQ(opened.has_value(), c.opened != nullptr);
    if (opened) {
      EXPECT_EQ(*opened, c.opened);
    }
  }
  // ShellMailTo takes only the bare address and adds the scheme itself. Handed a full "mailto:"
  // value, it refuses it. ShellWebAddress refuses mail addresses, so each narrow helper accepts
  // only its own kind.
  EXPECT_EQ(ShellMailTo(L"service@example.com").value_or(L""), L"mailto:service@example.com");
  EXPECT_FALSE(ShellMailTo(L"mailto:service@example.com")) << "the address alone";
  EXPECT_FALSE(ShellWebAddress(L"mailto:service@example.com")) << "not a web page";
}

TEST(MakerContactTest, TheMakersFileGivesThePageAndTheAddressOrNothing) {
  test_support::MapStore maker;
  // An empty store yields empty strings for both fields, not an error.
  EXPECT_EQ(ReadMakerContact(maker).homePage, L"");
  EXPECT_EQ(ReadMakerContact(maker).mail, L"");
  maker.Write(kCommonSection, kMakerHomePageKey, L"www.example.com");
  maker.Write(kCommonSection, kMakerMailKey, L"service@example.com");
  MakerContact contact = ReadMakerContact(maker);
  EXPECT_EQ(contact.homePage, L"www.example.com") << "kept as given; opened as http";
  EXPECT_EQ(contact.mail, L"service@example.com");
  // A value the shell may not be handed counts as none given.
  maker.Write(kCommonSection, kMakerHomePageKey, L"C:\\Tools\\update.exe");
  maker.Write(kCommonSection, kMakerMailKey, L"service@example.com?body=x");
  // The earlier good values do not survive a refused rewrite. Each read reflects only what the
  // file holds now.
  contact = ReadMakerContact(maker);
  EXPECT_EQ(contact.homePage, L"");
  EXPECT_EQ(contact.mail, L"");
}

}  // namespace
}  // namespace tessaroxa::designer
