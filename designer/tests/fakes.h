// A settings store and a disk over maps, for the designer's core tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "designer/settings_store.h"

namespace tessaroxa::designer::test_support {

// A SettingsStore that keeps each value under its (section, key) pair in an ordered map. Tests may
// seed or inspect `values` directly instead of going through Write.
class MapStore : public SettingsStore {
 public:
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;

  std::optional<std::wstring> Read(const std::wstring& section,
                                   const std::wstring& key) const override {
    auto it = values.find({section, key});
    // A pair that was never written reads as nullopt, not as an empty string.
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Write(const std::wstring& section, const std::wstring& key,
             const std::wstring& value) override {
    // operator[] inserts or overwrites, so a second Write of the same pair keeps only the last
    // value.
    values[{section, key}] = value;
  }
  void Delete(const std::wstring& section, const std::wstring& key) override {
    // Erasing a pair that is not there does nothing.
    values.erase({section, key});
  }
};

// Answers from a set of paths compared as exact strings, so "A.dyz" and "a.dyz" count as different
// files.
class FakeDisk : public FileProbe {
 public:
  std::set<std::wstring> files;
  bool FileExists(const std::wstring& path) const override { return files.count(path) > 0; }
};

}  // namespace tessaroxa::designer::test_support
