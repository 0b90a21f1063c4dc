// The key/value store behind the designer's settings file: under Windows an INI file
// through the profile API, in tests a map.
#pragma once

#include <optional>
#include <string>

namespace tessaroxa::designer {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Nothing when the key is missing.
  virtual std::optional<std::wstring> Read(const std::wstring& section,
                                           const std::wstring& key) const = 0;
  virtual void Write(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value) = 0;
  virtual void Delete(const std::wstring& section, const std::wstring& key) = 0;
};

// What the recent-file logic asks of the disk.
class FileProbe {
 public:
  virtual ~FileProbe() = default;
  virtual bool FileExists(const std::wstring& path) const = 0;
};

}  // namespace tessaroxa::designer
