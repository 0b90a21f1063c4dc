// The plug-in's files in the program folder: the settings file (opened for writing only
// after a read-only attribute was cleared), the reseller file and the language texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engraveplugin/engraver_settings.h"
#include "framework/ini_file_win.h"

namespace tessaroxa::engraveplugin {

// The folder of the running program with a trailing backslash, taken on first use.
const std::wstring& ProgramFolder();
std::wstring SettingsFileName();
// The same name; an existing file's read-only attribute, and that alone, is cleared.
std::wstring WritableSettingsFileName();
std::wstring ManufacturerFileName();
std::wstring FallbackLanguageFile();

// A settings file read through the profile API; an empty value counts as missing.
class IniSettingsSource : public SettingsSource {
 public:
  explicit IniSettingsSource(std::wstring path) : ini_(std::move(path)) {}
  std::optional<std::wstring> Read(const std::wstring& section,
                                   const std::wstring& key) const override;

 private:
  framework::TIniFile ini_;
};

// Writes the entries into a section of the writable settings file; false when any
// write failed, with the platform's error code of the first failure in `error`.
bool WriteSettingsSection(const std::wstring& section, const SettingsEntries& entries,
                          unsigned long* error = nullptr);

// Count texts: keys "0" … Count − 2 of the section, then key message_key of MESSAGE_BOX;
// a missing key gives an empty text. A language file that does not exist is replaced by
// the fallback pack.
std::vector<std::wstring> LoadPluginTexts(const std::wstring& language_file,
                                          const std::wstring& section, int message_key, int count);

}  // namespace tessaroxa::engraveplugin
