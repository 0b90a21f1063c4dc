#include "designer/first_run_win.h"

#include <windows.h>

#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "designer/web_address.h"

namespace tessaroxa::designer {

namespace {

ShellOpenService& Service() {
  static ShellOpenService service;
  return service;
}

}  // namespace

void SetShellOpenService(ShellOpenService service) { Service() = std::move(service); }

std::wstring OpenFirstRunPage(const std::wstring& program_folder, const std::wstring& home_page) {
  if (GetFileAttributesW((program_folder + kRunOptionsFile).c_str()) != INVALID_FILE_ATTRIBUTES)
    return L"";
  const IniSettingsStore maker(program_folder + L"Manufacturer\\Manufacturer.ini");
  // A program or a document named there is never started: only web and mail addresses.
  const std::optional<std::wstring> target = ShellSafeAddress(
      FirstRunTarget(maker.Read(kCommonSection, L"FirstGoWeb").value_or(L""), home_page));
  if (!target || !Service()) return L"";
  Service()(*target);
  return *target;
}

}  // namespace tessaroxa::designer
