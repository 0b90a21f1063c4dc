#include "designer/first_run_win.h"

#include <windows.h>

#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "dialogs/about_rules.h"

namespace tessaroxa::designer {

namespace {

// Web pages and mail only, by the about box's rules: the maker's file must not be able
// to start a program or open a document through the shell.
std::optional<std::wstring> OpenableAddress(const std::wstring& value) {
  if (auto web = dialogs::OpenableWebAddress(value)) return web;
  constexpr std::wstring_view kMailTo = L"mailto:";
  if (value.size() > kMailTo.size() &&
      CompareStringOrdinal(value.c_str(), static_cast<int>(kMailTo.size()), kMailTo.data(),
                           static_cast<int>(kMailTo.size()), TRUE) == CSTR_EQUAL)
    return dialogs::OpenableMailAddress(value.substr(kMailTo.size()));
  return std::nullopt;
}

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
  const std::optional<std::wstring> target = OpenableAddress(
      FirstRunTarget(maker.Read(kCommonSection, L"FirstGoWeb").value_or(L""), home_page));
  if (!target || !Service()) return L"";
  Service()(*target);
  return *target;
}

}  // namespace tessaroxa::designer
