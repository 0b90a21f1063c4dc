// Every section and key of a language pack that a module of the system reads, in one
// table: the designer's seven text tables take their sizes from it, the pack generator
// refuses a pack that misses or adds a key, and the tests check the shipped packs
// against it. Header-only and free of the standard wide-string machinery, so the
// build-time generator compiles it on the build machine too.
#pragma once

#include <array>
#include <string_view>

namespace tessaroxa::designer {

// Which module reads a section (the path of the pack goes to every one of them).
enum class PackReader { kDesigner, kEngravePlugin, kDialogs };

// What an entry holds, where it matters to a generated pack.
enum class EntryKind {
  kText,      // a text; "|" may stand for a line break
  kCompound,  // parts split at the separators below, each part a text
  kFontName,  // a font face that must exist where the program runs
  kFlag,      // "1" or "0"
  kName,      // the pack's own name in the Language menu
};

struct NumberedSection {
  std::string_view name;
  int firstKey;
  int lastKey;
  PackReader reader;
};

inline constexpr std::array kNumberedSections{
    NumberedSection{"SYSTEM_GUI", 0, 20, PackReader::kDesigner},
    NumberedSection{"MESSAGE_BOX", 0, 28, PackReader::kDesigner},
    NumberedSection{"MAIN_FORM", 0, 187, PackReader::kDesigner},
    NumberedSection{"PRINT_FORM", 0, 21, PackReader::kDesigner},
    NumberedSection{"EDITOR_FORM", 0, 157, PackReader::kDesigner},
    NumberedSection{"SYS_TEMPLATES", 0, 25, PackReader::kDesigner},
    NumberedSection{"ENGRAVER_STATUS", 0, 25, PackReader::kDesigner},
    NumberedSection{"ENGRAVE_FORM", 0, 78, PackReader::kEngravePlugin},
    NumberedSection{"ENGRAVER_INI", 0, 44, PackReader::kEngravePlugin},
    NumberedSection{"ROTARY_FIXTURE", 0, 11, PackReader::kEngravePlugin},
    NumberedSection{"EXPORT_IMAGE", 0, 25, PackReader::kDialogs},
    NumberedSection{"DOCBRIDGE", 0, 18, PackReader::kDialogs},
    NumberedSection{"PRINT_SETUP", 0, 11, PackReader::kDialogs},
    NumberedSection{"PASSWORD_WND", 1, 19, PackReader::kDialogs},
    NumberedSection{"SPLASH_FORM", 0, 11, PackReader::kDialogs},
    NumberedSection{"HELP_WINDOW", 0, 14, PackReader::kDialogs},
    NumberedSection{"ABOUT_BOX", 0, 5, PackReader::kDialogs},
};

struct NamedKey {
  std::string_view section;
  std::string_view key;
  EntryKind kind;
};

inline constexpr std::string_view kCompleteSection = "LANG_COMPLETE";
inline constexpr std::string_view kCompleteKey = "COMPLETED";
inline constexpr std::string_view kNameSection = "LANGUAGE_NAME";
inline constexpr std::string_view kNameKey = "LANG_NAME";

inline constexpr std::array kNamedKeys{
    NamedKey{kCompleteSection, kCompleteKey, EntryKind::kFlag},
    NamedKey{kNameSection, kNameKey, EntryKind::kName},
};

// Keys of the main window's section that no module reads: the pack leaves them out.
inline constexpr std::array kUnreadMainFormKeys{107, 117, 118, 123, 124, 135, 136, 137, 138, 139};

struct SpecialEntry {
  std::string_view section;
  int key;
  EntryKind kind;
  std::string_view separators;  // for kCompound
};

inline constexpr std::array kSpecialEntries{
    SpecialEntry{"SYSTEM_GUI", 7, EntryKind::kFontName, ""},
    // Pause caption "|" resume caption "%" start-queued-jobs caption.
    SpecialEntry{"MAIN_FORM", 100, EntryKind::kCompound, "|%"},
    // The notification icon's hint, two lines split at "|".
    SpecialEntry{"ENGRAVER_STATUS", 17, EntryKind::kCompound, "|"},
};

constexpr bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Indexes and index loops: the sanitizers' pointer checks are not constant expressions.
constexpr int FindNumberedSection(std::string_view name) {
  for (size_t i = 0; i < kNumberedSections.size(); ++i)
    if (SameAsciiNoCase(kNumberedSections[i].name, name)) return static_cast<int>(i);
  return -1;
}

// True when some module reads key `key` of the numbered section.
constexpr bool IsSchemaKey(std::string_view section, int key) {
  const int found = FindNumberedSection(section);
  if (found < 0) return false;
  const NumberedSection& numbered = kNumberedSections[static_cast<size_t>(found)];
  if (key < numbered.firstKey || key > numbered.lastKey) return false;
  if (SameAsciiNoCase(section, "MAIN_FORM"))
    for (size_t i = 0; i < kUnreadMainFormKeys.size(); ++i)
      if (kUnreadMainFormKeys[i] == key) return false;
  return true;
}

constexpr EntryKind KindOf(std::string_view section, int key) {
  for (size_t i = 0; i < kSpecialEntries.size(); ++i)
    if (kSpecialEntries[i].key == key && SameAsciiNoCase(kSpecialEntries[i].section, section))
      return kSpecialEntries[i].kind;
  return EntryKind::kText;
}

constexpr std::string_view SeparatorsOf(std::string_view section, int key) {
  for (size_t i = 0; i < kSpecialEntries.size(); ++i)
    if (kSpecialEntries[i].key == key && SameAsciiNoCase(kSpecialEntries[i].section, section))
      return kSpecialEntries[i].separators;
  return {};
}

// The designer's own text tables, loaded from the pack at start and at a switch.
enum class TextTable {
  kSystemGui,
  kMessageBox,
  kMainForm,
  kPrintForm,
  kEditorForm,
  kSysTemplates,
  kEngraverStatus
};
inline constexpr int kTextTableCount = 7;

constexpr const NumberedSection& SectionOf(TextTable table) {
  return kNumberedSections[static_cast<size_t>(table)];
}
constexpr int TableSize(TextTable table) { return SectionOf(table).lastKey + 1; }

// The index of an entry the code uses, checked against the schema when compiled: an
// entry outside the table or one the pack leaves out does not compile.
consteval int Entry(TextTable table, int key) {
  if (!IsSchemaKey(SectionOf(table).name, key)) throw "entry outside the language pack schema";
  return key;
}

static_assert(TableSize(TextTable::kSystemGui) == 21 && TableSize(TextTable::kMessageBox) == 29 &&
              TableSize(TextTable::kMainForm) == 188 && TableSize(TextTable::kPrintForm) == 22 &&
              TableSize(TextTable::kEditorForm) == 158 &&
              TableSize(TextTable::kSysTemplates) == 26 &&
              TableSize(TextTable::kEngraverStatus) == 26);
static_assert(SectionOf(TextTable::kEngraverStatus).name == "ENGRAVER_STATUS");

// After loading, entries 19 to 25 of the device-status table are joined into 19.
inline constexpr int kEngraverStatusJoinedSize = 20;

}  // namespace tessaroxa::designer
