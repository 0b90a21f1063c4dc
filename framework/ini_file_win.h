// Settings files over the profile API. A file that does not exist yet is created as
// UTF-16LE with a byte-order mark before the first write, so non-ASCII values survive;
// Booleans are written "1"/"0" and numbers with "." whatever the locale.
#pragma once

#include <cstdint>
#include <string>

#include "framework/string_list.h"

namespace tessaroxa::framework {

class TIniFile {
 public:
  // A relative path is made absolute here: the profile API would look for it in the
  // Windows folder.
  explicit TIniFile(const std::wstring& path);

  const std::wstring& FileName() const { return path_; }

  std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) const;
  int64_t ReadInteger(const std::wstring& section, const std::wstring& key, int64_t fallback) const;
  bool ReadBool(const std::wstring& section, const std::wstring& key, bool fallback) const;
  double ReadFloat(const std::wstring& section, const std::wstring& key, double fallback) const;

  // False when the file could not be created or written.
  bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  bool WriteInteger(const std::wstring& section, const std::wstring& key, int64_t value);
  bool WriteBool(const std::wstring& section, const std::wstring& key, bool value);
  bool WriteFloat(const std::wstring& section, const std::wstring& key, double value);

  void ReadSection(const std::wstring& section, TStringList& keys) const;         // key names
  void ReadSections(TStringList& sections) const;                                 // section names
  void ReadSectionValues(const std::wstring& section, TStringList& lines) const;  // "key=value"
  bool SectionExists(const std::wstring& section) const;
  bool ValueExists(const std::wstring& section, const std::wstring& key) const;
  bool EraseSection(const std::wstring& section);
  bool DeleteKey(const std::wstring& section, const std::wstring& key);
  // Writes what the profile API may still hold in its cache to the disk.
  void UpdateFile();

 private:
  bool EnsureFileExists();

  std::wstring path_;
};

}  // namespace tessaroxa::framework
