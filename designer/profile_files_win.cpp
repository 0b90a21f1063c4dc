/*
 * Adapters that put the designer's settings file, language packs and disk checks behind its
 * platform-free interfaces. Each one reads through the profile API on the path it was built with.
 */
#include "designer/profile_files_win.h"

#include <windows.h>

#include <vector>

#include "common/file_exists_win.h"
#include "designer/run_options.h"

namespace tessaroxa::designer {

std::optional<std::wstring> IniSettingsStore::Read(const std::wstring& section,
                                                   const std::wstring& key) const {
  // Checking first tells a missing key, returned as nullopt so callers keep their defaults, apart
  // from a key stored empty.
  if (!ini_.ValueExists(section, key)) return std::nullopt;
  return ini_.ReadString(section, key, L"");
}

void IniSettingsStore::Write(const std::wstring& section, const std::wstring& key,
                             const std::wstring& value) {
  ini_.WriteString(section, key, value);
}

void IniSettingsStore::Delete(const std::wstring& section, const std::wstring& key) {
  ini_.DeleteKey(section, key);
}

std::wstring IniPackSource::Read(const std::wstring& section, const std::wstring& key) const {
  return ini_.ReadString(section, key, L"");
}

bool DiskProbe::FileExists(const std::wstring& path) const { return tessaroxa::FileExists(path); }

bool InstalledPacks::IsComplete(const std::wstring& file) const {
  return IsPackComplete(IniPackSource(file));
}

std::wstring InstalledPacks::SavedPackSetting() const {
  // Reads the settings file afresh on each call. folder_ must end with a separator, since names
  // are joined to it directly.
  return IniSettingsStore(folder_ + kRunOptionsFile)
      .Read(kCommonSection, kLanguagePackKey)
      .value_or(L"");
}

unsigned InstalledPacks::DefaultLocale() const {
  return static_cast<unsigned>(GetSystemDefaultLCID());
}

}  // namespace tessaroxa::designer
