// A settings file held in memory, keyed by section and key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engraveplugin/engraver_settings.h"

namespace tessaroxa::engraveplugin::test_support {

// A SettingsSource backed by a map keyed by section and key, so that tests need no file on disk.
class MemorySettings : public SettingsSource {
 public:
  std::optional<std::wstring> Read(const std::wstring& section,
                                   const std::wstring& key) const override {
    // A key that was never set reads as no value, which differs from an empty text.
    const auto found = values_.find({section, key});
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  // Replaces any earlier text for the key and returns the object so that calls can be chained.
  MemorySettings& Set(const std::wstring& section, const std::wstring& key, std::wstring text) {
    values_[{section, key}] = std::move(text);
    return *this;
  }
  // Copies each entry into the section one by one, so later duplicates win.
  void SetSection(const std::wstring& section, const SettingsEntries& entries) {
    for (const auto& [key, text] : entries) Set(section, key, text);
  }

 private:
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> values_;
};

}  // namespace tessaroxa::engraveplugin::test_support
