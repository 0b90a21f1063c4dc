// The saved parameter sets in the settings file's SaveParams section: read in file
// order, written under a new key, deleted by key. Every write goes through the writable
// settings file name and reports its failure.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engraveplugin/saved_sets.h"

namespace tessaroxa::engraveplugin {

// Keys and values in file order.
std::vector<std::pair<std::wstring, std::wstring>> ReadSavedSetEntries();
// The list items of the readable sets; the others are left out without a message.
std::vector<SavedSetItem> LoadSavedSetItems(const SetLabels& labels);
// Writes the set under the first free key and answers the key; nothing when the name
// cannot be stored or the write failed (with the platform's error code in `error`).
std::optional<std::wstring> WriteSavedSet(const SavedSet& set, unsigned long* error = nullptr);
bool DeleteSavedSet(const std::wstring& key);

}  // namespace tessaroxa::engraveplugin
