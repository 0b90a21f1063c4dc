/*
 * Reads and changes the saved-set section of the settings file through the framework's INI file
 * wrapper, turning its lines into key/value entries and list items. It also writes or deletes one
 * set at a time. Reads open the plain settings file name, while writes and deletes open the
 * writable one and flush it with UpdateFile.
 */
#include "engraveplugin/saved_set_store_win.h"

#include <windows.h>

#include "engraveplugin/plugin_files_win.h"
#include "framework/ini_file_win.h"

namespace tessaroxa::engraveplugin {

std::vector<std::pair<std::wstring, std::wstring>> ReadSavedSetEntries() {
  const framework::TIniFile ini(SettingsFileName());
  framework::TStringList lines;
  ini.ReadSectionValues(kSavedSetSection, lines);
  std::vector<std::pair<std::wstring, std::wstring>> entries;
  for (int i = 0; i < lines.Count(); ++i) {
    entries.emplace_back(lines.Name(i), lines.ValueFromIndex(i));
  }
  return entries;
}

std::vector<SavedSetItem> LoadSavedSetItems(const SetLabels& labels) {
  std::vector<SavedSetItem> items;
  for (auto& [key, value] : ReadSavedSetEntries()) {
    if (auto item = SavedSetListItem(key, value, labels)) items.push_back(std::move(*item));
  }
  return items;
}

std::optional<std::wstring> WriteSavedSet(const SavedSet& set, unsigned long* error) {
  const std::optional<std::wstring> entry = BuildSavedSetEntry(set);
  if (!entry) return std::nullopt;
  std::vector<std::wstring> keys;
  // The keys are read again just before writing, so the new key skips every key already stored;
  // for example, keys "0", "1" and "3" give "2".
  for (const auto& [key, value] : ReadSavedSetEntries()) keys.push_back(key);
  const std::wstring key = NewSavedSetKey(keys);
  framework::TIniFile ini(WritableSettingsFileName());
  if (!ini.WriteString(kSavedSetSection, key, *entry)) {
    // The platform error is read straight after the failed write, before any other call can
    // replace it.
    if (error != nullptr) *error = GetLastError();
    return std::nullopt;
  }
  ini.UpdateFile();
  return key;
}

bool DeleteSavedSet(const std::wstring& key) {
  framework::TIniFile ini(WritableSettingsFileName());
  const bool deleted = ini.DeleteKey(kSavedSetSection, key);
  ini.UpdateFile();
  return deleted;
}

}  // namespace tessaroxa::engraveplugin
