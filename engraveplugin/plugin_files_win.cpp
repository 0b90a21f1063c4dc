/*
 * Builds the paths of the plug-in's files under the program folder, reads and writes its settings
 * INI and loads a language pack's texts. The program folder is looked up once and kept in a
 * function-local static. Writes go through WritableSettingsFileName, which first clears a
 * read-only attribute. LoadPluginTexts falls back to the bundled language file when the chosen one
 * does not exist.
 */
#include "engraveplugin/plugin_files_win.h"

#include <windows.h>

#include "common/file_exists_win.h"
#include "common/module_names_win.h"

namespace tessaroxa::engraveplugin {

const std::wstring& ProgramFolder() {
  // Computed on the first call only; later calls return the same string.
  static const std::wstring folder = tessaroxa::ProgramFolder();
  return folder;
}

std::wstring SettingsFileName() { return ProgramFolder() + L"EngraverSetting.ini"; }

std::wstring WritableSettingsFileName() {
  std::wstring name = SettingsFileName();
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesW(name.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
  }
  return name;
}

std::wstring ManufacturerFileName() { return ProgramFolder() + L"Manufacturer\\Manufacturer.ini"; }

std::wstring FallbackLanguageFile() {
  return ProgramFolder() + L"Languages\\CHINESE_SIMPLIFIED.INI";
}

std::optional<std::wstring> IniSettingsSource::Read(const std::wstring& section,
                                                    const std::wstring& key) const {
  std::wstring text = ini_.ReadString(section, key, L"");
  // A missing key and an empty value both come back as nothing.
  if (text.empty()) return std::nullopt;
  return text;
}

bool WriteSettingsSection(const std::wstring& section, const SettingsEntries& entries,
                          unsigned long* error) {
  framework::TIniFile ini(WritableSettingsFileName());
  bool written = true;
  for (const auto& [key, text] : entries) {
    if (ini.WriteString(section, key, text)) continue;
    // The first failure says why; later writes may fail for the same reason.
    if (written && error != nullptr) *error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    written = false;
  }
  // Flushed even after a failure, so the keys that were written are kept.
  ini.UpdateFile();
  return written;
}

std::vector<std::wstring> LoadPluginTexts(const std::wstring& language_file,
                                          const std::wstring& section, int message_key, int count) {
  std::vector<std::wstring> texts;
  if (count <= 0) return texts;
  const framework::TIniFile pack(FileExists(language_file) ? language_file
                                                           : FallbackLanguageFile());
  // The first count − 1 texts come from keys "0", "1", … of the section and the last from
  // MESSAGE_BOX. Example: count 3 reads keys 0 and 1 and then message_key.
  for (int i = 0; i + 1 < count; ++i) {
    texts.push_back(pack.ReadString(section, std::to_wstring(i), L""));
  }
  texts.push_back(pack.ReadString(L"MESSAGE_BOX", std::to_wstring(message_key), L""));
  return texts;
}

}  // namespace tessaroxa::engraveplugin
