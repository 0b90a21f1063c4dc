/*
 * Reads and writes one settings file, addressed by an absolute path, through the platform's
 * profile functions. Typed reads fetch the text with an empty default and let the ini_values
 * parsers decide, returning the fallback when a value is missing or unreadable. Typed writes
 * format the value and go through WriteString, which first creates a missing file. Section and key
 * lists come back as zero-separated buffers that SplitZeroList cuts apart.
 */
#include "framework/ini_file_win.h"

#include <windows.h>

#include <vector>

#include "common/kernel_handle_win.h"
#include "common/profile_reads_win.h"
#include "framework/ini_values.h"

namespace tessaroxa::framework {

TIniFile::TIniFile(const std::wstring& path) : path_(path) {
  wchar_t full[MAX_PATH * 4];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  // When the call fails (0) or the buffer is too small (the needed size is returned), the path is
  // kept as given.
  if (length > 0 && length < MAX_PATH * 4) path_.assign(full, length);
}

bool TIniFile::EnsureFileExists() {
  if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const KernelHandle file(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  // CREATE_NEW fails if the file appeared after the attribute check; the file then exists, so this
  // counts as success.
  if (!file) return GetLastError() == ERROR_FILE_EXISTS;
  // Only a newly created file gets these starting bytes; an existing file is never rewritten here.
  std::vector<uint8_t> mark = NewIniFileBytes();
  DWORD written = 0;
  return WriteFile(file.get(), mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) &&
         written == mark.size();
}

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& fallback) const {
  return ProfileString(section.c_str(), key.c_str(), fallback.c_str(), path_.c_str());
}

int64_t TIniFile::ReadInteger(const std::wstring& section, const std::wstring& key,
                              int64_t fallback) const {
  // The empty default makes a missing key read as an empty text, which the parser rejects, so the
  // fallback is returned; a present but unparseable value gives the fallback too.
  return ParseIniInteger(ReadString(section, key, L"")).value_or(fallback);
}

bool TIniFile::ReadBool(const std::wstring& section, const std::wstring& key, bool fallback) const {
  return ParseIniBool(ReadString(section, key, L"")).value_or(fallback);
}

double TIniFile::ReadFloat(const std::wstring& section, const std::wstring& key,
                           double fallback) const {
  return ParseIniFloat(ReadString(section, key, L"")).value_or(fallback);
}

bool TIniFile::WriteString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
  // An empty section or key fails without creating or touching the file.
  if (section.empty() || key.empty() || !EnsureFileExists()) return false;
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) !=
         0;
}

bool TIniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int64_t value) {
  return WriteString(section, key, FormatIniInteger(value));
}

bool TIniFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) {
  return WriteString(section, key, FormatIniBool(value));
}

bool TIniFile::WriteFloat(const std::wstring& section, const std::wstring& key, double value) {
  return WriteString(section, key, FormatIniFloat(value));
}

void TIniFile::ReadSection(const std::wstring& section, TStringList& keys) const {
  keys.Clear();
  const std::wstring list = ProfileKeys(section.c_str(), path_.c_str());
  // The profile call returns names separated by zeros; each becomes one line of keys.
  for (const std::wstring& key : SplitZeroList(list.data(), list.size())) keys.Add(key);
}

void TIniFile::ReadSections(TStringList& sections) const {
  sections.Clear();
  const std::wstring list = ProfileSectionNames(path_.c_str());
  for (const std::wstring& name : SplitZeroList(list.data(), list.size())) sections.Add(name);
}

void TIniFile::ReadSectionValues(const std::wstring& section, TStringList& lines) const {
  TStringList keys;
  ReadSection(section, keys);
  lines.Clear();
  // Each value costs its own profile read.
  for (int i = 0; i < keys.Count(); ++i)
    lines.Add(keys[i] + L"=" + ReadString(section, keys[i], L""));
}

bool TIniFile::SectionExists(const std::wstring& section) const {
  TStringList keys;
  ReadSection(section, keys);
  // A section that exists but holds no keys reports false.
  return keys.Count() > 0;
}

bool TIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
  TStringList keys;
  ReadSection(section, keys);
  return keys.IndexOf(key) >= 0;
}

bool TIniFile::EraseSection(const std::wstring& section) {
  // A null key deletes the whole section.
  return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, path_.c_str()) != 0;
}

bool TIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  // A null value deletes just this key.
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, path_.c_str()) != 0;
}

void TIniFile::UpdateFile() {
  // All three names null asks the profile API to flush its cache for this file.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
}

}  // namespace tessaroxa::framework
