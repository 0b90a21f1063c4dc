#include "designer/first_run_win.h"

#include <windows.h>

#include "designer/maker_contact.h"
#include "designer/profile_files_win.h"
#include "designer/run_options.h"

namespace tessaroxa::designer {

namespace {

ShellOpenService& Service() {
  static ShellOpenService service;
  return service;
}

}  // namespace

void SetShellOpenService(ShellOpenService service) { Service() = std::move(service); }

std::wstring OpenFirstRunPage(const std::wstring& programFolder, const std::wstring& home_page) {
  if (GetFileAttributesW((programFolder + kRunOptionsFile).c_str()) != INVALID_FILE_ATTRIBUTES)
    return L"";
  // Web pages and mail only: the maker's file must not be able to start a program or
  // open a document through the shell.
  const IniSettingsStore maker(programFolder + kMakerFile);
  const std::optional<std::wstring> target = ShellOpenableAddress(
      FirstRunTarget(maker.Read(kCommonSection, kFirstGoWebKey).value_or(L""), home_page));
  if (!target || !Service()) return L"";
  Service()(*target);
  return *target;
}

}  // namespace tessaroxa::designer
