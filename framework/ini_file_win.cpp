#include "framework/ini_file_win.h"

#include <windows.h>

#include <vector>

#include "framework/ini_values.h"

namespace tessaroxa::framework {

namespace {

// Values and lists longer than this are cut; the largest settings are a few kilobytes.
constexpr DWORD kMaxBuffer = 1u << 20;

// Calls a profile reader with a growing buffer until the result fits. `reserve` is how
// many characters short of the buffer size a cut result is (1 for a value, 2 for a list).
template <class Reader>
std::vector<wchar_t> ReadGrowing(Reader reader, DWORD reserve, DWORD& length) {
  std::vector<wchar_t> buffer(512);
  for (;;) {
    length = reader(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length + reserve < buffer.size() || buffer.size() >= kMaxBuffer) return buffer;
    buffer.assign(buffer.size() * 4, 0);
  }
}

const wchar_t* OrNull(const std::wstring& text) { return text.c_str(); }

}  // namespace

TIniFile::TIniFile(const std::wstring& path) : path_(path) {
  wchar_t full[MAX_PATH * 4];
  DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  if (length > 0 && length < MAX_PATH * 4) path_.assign(full, length);
}

bool TIniFile::EnsureFileExists() {
  if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  std::vector<uint8_t> mark = NewIniFileBytes();
  DWORD written = 0;
  bool ok = WriteFile(file, mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) &&
            written == mark.size();
  CloseHandle(file);
  return ok;
}

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& fallback) const {
  DWORD length = 0;
  std::vector<wchar_t> buffer = ReadGrowing(
      [&](wchar_t* out, DWORD size) {
        return GetPrivateProfileStringW(OrNull(section), OrNull(key), fallback.c_str(), out, size,
                                        path_.c_str());
      },
      1, length);
  return std::wstring(buffer.data(), length);
}

int64_t TIniFile::ReadInteger(const std::wstring& section, const std::wstring& key,
                              int64_t fallback) const {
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
  DWORD length = 0;
  std::vector<wchar_t> buffer = ReadGrowing(
      [&](wchar_t* out, DWORD size) {
        return GetPrivateProfileStringW(section.c_str(), nullptr, L"", out, size, path_.c_str());
      },
      2, length);
  for (const std::wstring& key : SplitZeroList(buffer.data(), length)) keys.Add(key);
}

void TIniFile::ReadSections(TStringList& sections) const {
  sections.Clear();
  DWORD length = 0;
  std::vector<wchar_t> buffer = ReadGrowing(
      [&](wchar_t* out, DWORD size) {
        return GetPrivateProfileSectionNamesW(out, size, path_.c_str());
      },
      2, length);
  for (const std::wstring& name : SplitZeroList(buffer.data(), length)) sections.Add(name);
}

void TIniFile::ReadSectionValues(const std::wstring& section, TStringList& lines) const {
  TStringList keys;
  ReadSection(section, keys);
  lines.Clear();
  for (int i = 0; i < keys.Count(); ++i)
    lines.Add(keys[i] + L"=" + ReadString(section, keys[i], L""));
}

bool TIniFile::SectionExists(const std::wstring& section) const {
  TStringList keys;
  ReadSection(section, keys);
  return keys.Count() > 0;
}

bool TIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
  TStringList keys;
  ReadSection(section, keys);
  return keys.IndexOf(key) >= 0;
}

bool TIniFile::EraseSection(const std::wstring& section) {
  return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, path_.c_str()) != 0;
}

bool TIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, path_.c_str()) != 0;
}

void TIniFile::UpdateFile() {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, path_.c_str());
}

}  // namespace tessaroxa::framework
