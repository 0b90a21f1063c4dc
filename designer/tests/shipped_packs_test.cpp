// The generated packs read back as the profile API reads them (blanks around a value
// and one pair of enclosing quotes dropped), against their sources and the schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "designer/language_schema.h"
#include "tools/langtool/pack_source.h"

namespace tessaroxa::designer {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so the BOM
// check in ReadProfile fails instead of throwing.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using ProfileMap = std::map<std::pair<std::string, std::string>, std::u16string>;

// Drops spaces and tabs at both ends, then at most one pair of matching quotes, e.g. u"  \"Open\"
// " becomes u"Open". Mismatched ends such as u"'a\"" and a lone quote are kept as they are.
std::u16string Trimmed(std::u16string v) {
  while (!v.empty() && (v.front() == u' ' || v.front() == u'\t')) v.erase(v.begin());
  while (!v.empty() && (v.back() == u' ' || v.back() == u'\t')) v.pop_back();
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
    v = v.substr(1, v.size() - 2);
  return v;
}

// A reader of UTF-16LE INI bytes in the manner of the profile API.
ProfileMap ReadProfile(const std::string& bytes) {
  ProfileMap map;
  // EXPECT rather than ASSERT, so a pack without the UTF-16LE BOM is still read and its other
  // mismatches are reported too.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::u16string text;
  // Joins byte pairs low byte first, starting after the BOM, e.g. 0x41 0x00 gives u'A'. A trailing
  // odd byte is dropped by the i + 1 bound.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    // A last line without CRLF runs to the end of the text, and start then passes the size, which
    // ends the loop.
    size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(start, end - start);
    start = end + 2;
    if (line.empty()) continue;
    if (line.front() == u'[') {
      // Drops the first and last characters, assuming the line ends in ']'. Building a std::string
      // narrows each char16_t, so only ASCII section names compare correctly.
      section.assign(line.begin() + 1, line.end() - 1);
      continue;
    }
    // The key is everything before the first '=' and is not trimmed; only the value goes through
    // Trimmed. A key repeated within a section keeps its last value.
    const size_t eq = line.find(u'=');
    map[{section, std::string(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(eq))}] =
        Trimmed(line.substr(eq + 1));
  }
  return map;
}

// A parse failure is reported with the parser's error text, but the pack filled so far is still
// returned, so the test goes on.
langtool::PackText Source(const std::string& name) {
  langtool::PackText pack;
  std::string error;
  EXPECT_TRUE(langtool::ParsePackSource(
      ReadBytes(std::string(TESSAROXA_PACK_SOURCE_DIR) + "/" + name), pack, error))
      << error;
  return pack;
}

// Parameterised by the pack's base name: the source is name.ini under the source folder and the
// generated pack is name.INI under the pack folder.
class ShippedPackTest : public testing::TestWithParam<const char*> {};

TEST_P(ShippedPackTest, HoldsEverySchemaKeyAsItsSourceSays) {
  const std::string name = GetParam();
  const langtool::PackText source = Source(name + ".ini");
  const ProfileMap pack =
      ReadProfile(ReadBytes(std::string(TESSAROXA_PACK_DIR) + "/" + name + ".INI"));
  size_t checked = 0;
  // Each source entry must appear in the generated pack with exactly the source's value, compared
  // after the reader's trimming.
  for (const auto& section : source.sections)
    for (const auto& entry : section.entries) {
      const auto it = pack.find({section.name, entry.key});
      ASSERT_NE(it, pack.end()) << section.name << " " << entry.key;
      EXPECT_EQ(it->second, entry.value) << section.name << " " << entry.key;
      ++checked;
    }
  // Each numbered section's range from firstKey to lastKey is walked inclusively, but only keys
  // that IsSchemaKey accepts must be present.
  for (const auto& s : kNumberedSections)
    for (int key = s.firstKey; key <= s.lastKey; ++key)
      if (IsSchemaKey(s.name, key)) {
        EXPECT_TRUE(pack.count({std::string(s.name), std::to_string(key)})) << s.name << key;
      }
  // Together with the lookups above, an equal count means the pack adds no key that the sources
  // lack.
  EXPECT_EQ(pack.size(), checked);
  EXPECT_EQ(pack.at({"LANG_COMPLETE", "COMPLETED"}), u"1");
  EXPECT_FALSE(pack.count({"MESSAGE_BOX", "-1"}));
  EXPECT_NE(pack.at({"MAIN_FORM", "100"}).find(u'%'), std::u16string::npos);
}

// The saved-set list of the engrave dialog writes a box's label straight before its
// value ("Speed:" "320.00" "mm/s"), so a label without its colon runs into the number.
TEST_P(ShippedPackTest, EngraveLabelsShownBeforeASavedValueEndInAColon) {
  const langtool::PackText source = Source(std::string(GetParam()) + ".ini");
  const auto section = std::find_if(source.sections.begin(), source.sections.end(),
                                    [](const auto& s) { return s.name == "ENGRAVE_FORM"; });
  ASSERT_NE(section, source.sections.end());
  // Rotation, style, speed, frame margin, frame, reference point, origin X and Y, pixel
  // step, laser power, join gap.
  for (const char* key : {"10", "16", "22", "23", "24", "25", "26", "27", "33", "37", "76"}) {
    const auto entry = std::find_if(section->entries.begin(), section->entries.end(),
                                    [&](const auto& e) { return e.key == key; });
    ASSERT_NE(entry, section->entries.end()) << key;
    const std::u16string& v = entry->value;
    // Accepts either an ASCII colon or the fullwidth colon U+FF1A, so one check serves both packs.
    EXPECT_TRUE(v.ends_with(u':') || v.ends_with(u'\uFF1A')) << "ENGRAVE_FORM " << key;
  }
}

// Each TEST_P above runs once for each of the two named packs.
INSTANTIATE_TEST_SUITE_P(Packs, ShippedPackTest, testing::Values("ENGLISH", "CHINESE_SIMPLIFIED"));

// In the marker pack each text is its own section#key. MAIN_FORM 100 repeats that around its '|'
// and '%' characters, so every part of a split text can be traced back to its entry.
TEST(MarkerPackTest, NamesItsSectionAndKeyInEveryText) {
  const ProfileMap pack = ReadProfile(ReadBytes(TESSAROXA_MARKER_PACK));
  EXPECT_EQ(pack.at({"MAIN_FORM", "11"}), u"MAIN_FORM#11");
  EXPECT_EQ(pack.at({"MAIN_FORM", "100"}), u"MAIN_FORM#100|MAIN_FORM#100%MAIN_FORM#100");
  EXPECT_EQ(pack.at({"PASSWORD_WND", "1"}), u"PASSWORD_WND#1");
  EXPECT_EQ(pack.at({"LANGUAGE_NAME", "LANG_NAME"}), u"MARKER");
  EXPECT_EQ(pack.at({"LANG_COMPLETE", "COMPLETED"}), u"1");
}

}  // namespace
}  // namespace tessaroxa::designer
