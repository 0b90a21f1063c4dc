/*
 * Reads the maker's home page and mail address from the common section of the given settings,
 * keeping each only when ShellWebAddress or ShellMailTo accepts it and leaving it empty otherwise.
 */
#include "designer/maker_contact.h"

#include "designer/run_options.h"

namespace tessaroxa::designer {

MakerContact ReadMakerContact(const SettingsStore& maker) {
  MakerContact contact;
  const std::wstring page = maker.Read(kCommonSection, kMakerHomePageKey).value_or(L"");
  if (ShellWebAddress(page)) contact.homePage = page;
  const std::wstring mail = maker.Read(kCommonSection, kMakerMailKey).value_or(L"");
  if (ShellMailTo(mail)) contact.mail = mail;
  return contact;
}

}  // namespace tessaroxa::designer
