// The designer's view of a language pack: whether it is usable, its seven text tables
// and the forms its texts take on the screen. The pack is read through PackSource, so
// the rules run natively over a map and under Windows over the profile API.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "designer/language_schema.h"

namespace tessaroxa::designer {

class PackSource {
 public:
  virtual ~PackSource() = default;
  // The value of `key` in `section`, the empty string when either is missing.
  virtual std::wstring Read(const std::wstring& section, const std::wstring& key) const = 0;
};

std::wstring WideAscii(std::string_view ascii);

// Only a pack whose [LANG_COMPLETE] COMPLETED reads as true is usable; an empty,
// binary or cut pack reads as not complete.
bool IsPackComplete(const PackSource& pack);
// The name shown in the Language menu; empty when the pack has none.
std::wstring PackName(const PackSource& pack);

class TextTables {
 public:
  TextTables();
  const std::wstring& At(TextTable table, int index) const;
  const std::vector<std::wstring>& Table(TextTable table) const { return tables_[Slot(table)]; }
  std::vector<std::wstring>& Table(TextTable table) { return tables_[Slot(table)]; }

 private:
  static size_t Slot(TextTable table) { return static_cast<size_t>(table); }
  std::array<std::vector<std::wstring>, kTextTableCount> tables_;
};

// Fills every table to its schema size from keys "0" .. size-1 (a missing key is an
// empty text), then joins the device-status texts into their 20-entry form.
TextTables LoadTextTables(const PackSource& pack);

// Entry 19 := e19 "|" e20 CR CR e21 CR CR e22 "|" e23 "|" e24 CR CR e25, and the table
// is cut to 20 entries; missing entries count as empty.
void JoinEngraverStatus(std::vector<std::wstring>& table);

// The text before the first "|" (the pause caption of the compound pause entry).
std::wstring FirstPart(const std::wstring& compound);

// The Language menu's caption for a pack: its name, or "!" name "......" when the
// pack is not complete (listed but disabled).
std::wstring PackActionCaption(const std::wstring& name, bool complete);

}  // namespace tessaroxa::designer
