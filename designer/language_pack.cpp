/*
 * Reads a language pack through PackSource into fixed-size text tables and derives the screen
 * forms of its texts. IsPackComplete and PackName read the two named keys. LoadTextTables sizes
 * each table from the schema, reads the numbered keys in order, and then folds device-status
 * entries 19 to 25 into entry 19.
 */
#include "designer/language_pack.h"

#include <optional>

#include "framework/ini_values.h"

namespace tessaroxa::designer {

// Each char becomes one wchar_t with the same value, which fits the ASCII section and key names of
// the schema.
std::wstring WideAscii(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

bool IsPackComplete(const PackSource& pack) {
  const std::wstring value = pack.Read(WideAscii(kCompleteSection), WideAscii(kCompleteKey));
  // A missing value, or one ParseIniBool cannot read, counts as not complete.
  return framework::ParseIniBool(value).value_or(false);
}

std::wstring PackName(const PackSource& pack) {
  return pack.Read(WideAscii(kNameSection), WideAscii(kNameKey));
}

TextTables::TextTables() {
  for (int t = 0; t < kTextTableCount; ++t)
    tables_[static_cast<size_t>(t)].resize(
        static_cast<size_t>(TableSize(static_cast<TextTable>(t))));
}

const std::wstring& TextTables::At(TextTable table, int index) const {
  // A negative index or one past the table's end returns a reference to this single static empty
  // string. For example, index 22 of the joined 20-entry status table returns it, so the returned
  // reference stays valid.
  static const std::wstring kEmpty;
  const auto& entries = tables_[Slot(table)];
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return kEmpty;
  return entries[static_cast<size_t>(index)];
}

TextTables LoadTextTables(const PackSource& pack) {
  TextTables texts;
  for (int t = 0; t < kTextTableCount; ++t) {
    const auto table = static_cast<TextTable>(t);
    const std::wstring section = WideAscii(SectionOf(table).name);
    auto& entries = texts.Table(table);
    for (size_t key = 0; key < entries.size(); ++key)
      entries[key] = pack.Read(section, std::to_wstring(key));
  }
  JoinEngraverStatus(texts.Table(TextTable::kEngraverStatus));
  return texts;
}

void JoinEngraverStatus(std::vector<std::wstring>& table) {
  const size_t full = static_cast<size_t>(TableSize(TextTable::kEngraverStatus));
  // Growing to the full 26 entries first means a short table reads its missing entries as empty
  // instead of indexing past its end.
  if (table.size() < full) table.resize(full);
  const std::wstring kBreak = L"\r\r";
  table[19] = table[19] + L"|" + table[20] + kBreak + table[21] + kBreak + table[22] + L"|" +
              table[23] + L"|" + table[24] + kBreak + table[25];
  // Entries 20 to 25 now live inside entry 19, so they are dropped and At returns empty for them.
  table.resize(kEngraverStatusJoinedSize);
}

std::wstring FirstPart(const std::wstring& compound) {
  return compound.substr(0, compound.find(L'|'));
}

std::wstring PackActionCaption(const std::wstring& name, bool complete) {
  return complete ? name : L"!" + name + L"......";
}

}  // namespace tessaroxa::designer
