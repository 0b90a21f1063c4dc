// Saved-set entries as read from the settings file: parsed, listed, and a set that was
// read must be written and read back the same, unless it became too short to be a set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engraveplugin/saved_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::engraveplugin;
  std::wstring entry;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    entry.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
  }
  SetLabels labels;
  labels.Rotations = {L"0", L"1", L"2", L"3"};
  labels.Styles = {L"0", L"1", L"2"};
  SavedSetListItem(L"0", entry, labels);
  SavedSetTips(entry, labels);
  if (auto set = ParseSavedSetEntry(entry)) {
    if (!StorableSetName(set->Name)) set->Name = L"n";
    const auto built = BuildSavedSetEntry(*set);
    // Only a value too short to be read back is refused.
    if (!built) return 0;
    const auto again = ParseSavedSetEntry(*built);
    if (!again || BuildSavedSetEntry(*again) != built) __builtin_trap();
  }
  return 0;
}
