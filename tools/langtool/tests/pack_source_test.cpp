/*
 * Tests the pack-source path: a complete source is built from the schema itself, and each refusal
 * case changes it in one place and looks for part of the expected message. Encoding is checked by
 * reading the UTF-16LE bytes back, and the marker pack by rechecking it against the schema and
 * sampling entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/language_schema.h"
#include "tools/langtool/pack_source.h"

namespace tessaroxa::langtool {
namespace {

using tessaroxa::designer::IsSchemaKey;
using tessaroxa::designer::kNumberedSections;

// A source with every schema key; `value` of each text is "S n".
std::string CompleteSource() {
  std::string text = "[LANG_COMPLETE]\nCOMPLETED=1\n[LANGUAGE_NAME]\nLANG_NAME=Test\n";
  for (const auto& section : kNumberedSections) {
    text += "[" + std::string(section.name) + "]\n";
    for (int key = section.firstKey; key <= section.lastKey; ++key) {
      if (!IsSchemaKey(section.name, key)) continue;
      std::string value = std::string(section.name) + " " + std::to_string(key);
      // These two keys are compound, so their values carry the separators their checks want: '|'
      // then '%' for the first, '|' for the second.
      if (section.name == "MAIN_FORM" && key == 100) value = "Pause|Resume%Start";
      if (section.name == "ENGRAVER_STATUS" && key == 17) value = "Engraver|ready";
      text += std::to_string(key) + "=" + value + "\n";
    }
  }
  return text;
}

bool Check(const std::string& source, std::string& error) {
  PackText pack;
  return ParsePackSource(source, pack, error) && CheckAgainstSchema(pack, error);
}

TEST(PackSourceTest, ACompleteSourcePasses) {
  std::string error;
  EXPECT_TRUE(Check(CompleteSource(), error)) << error;
}

TEST(PackSourceTest, SourcesThatMissOrAddKeysAreRefused) {
  // Each case replaces the first occurrence of `from` with `to`: "missing key" drops the line of
  // key 23, "key with a zero" adds 007, which is not key 7, and "key twice" adds 5 ahead of the
  // real one, so the real one is refused.
  const struct {
    const char* name;
    std::string from, to;
    const char* error_part;
  } cases[] = {
      {"missing key", "\n23=MESSAGE_BOX 23\n", "\n", "[MESSAGE_BOX] 23 missing"},
      {"message -1 present", "[MESSAGE_BOX]\n", "[MESSAGE_BOX]\n-1=x\n", "-1 is read by no module"},
      {"unread key present", "[MAIN_FORM]\n", "[MAIN_FORM]\n107=x\n", "107 is read by no module"},
      {"key with a zero", "[MAIN_FORM]\n", "[MAIN_FORM]\n007=x\n", "007 is read by no module"},
      {"empty text", "=SYSTEM_GUI 3\n", "=\n", "[SYSTEM_GUI] 3 is empty"},
      {"compound without its %", "Pause|Resume%Start", "Pause|Resume", "separator"},
      {"flag not 1 or 0", "COMPLETED=1", "COMPLETED=yes", "must be 1 or 0"},
      {"key twice", "[ABOUT_BOX]\n", "[ABOUT_BOX]\n5=x\n", "twice"},
      {"not utf-8", "LANG_NAME=Test", "LANG_NAME=T\xC3\x28", "not UTF-8"},
      {"overlong utf-8", "LANG_NAME=Test", "LANG_NAME=\xC0\xAF", "not UTF-8"},
      {"entry before a section", "[LANG_COMPLETE]", "x=1\n[LANG_COMPLETE]",
       "before the first section"},
  };
  for (const auto& c : cases) {
    std::string source = CompleteSource();
    const size_t at = source.find(c.from);
    // Without a match the case would check an unchanged source, which passes.
    ASSERT_NE(at, std::string::npos) << c.name;
    source.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(Check(source, error)) << c.name;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.name << ": " << error;
  }
}

TEST(PackSourceTest, EncodesUtf16WithQuotesWhereTheProfileApiWouldTrim) {
  PackText pack;
  std::string error;
  // " lead" needs quotes for its blank and "\"q\"" for its matching quotes, while "x\"" stays
  // bare; the CJK character becomes a single UTF-16 unit.
  ASSERT_TRUE(ParsePackSource("[S]\na= lead\nb=\"q\"\nc=印\nd=x\"\n", pack, error)) << error;
  const std::string bytes = EncodePack(pack);
  std::u16string text;
  // Rebuilds the 16-bit units after the two-byte mark, low byte first.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(text, u"[S]\r\na=\" lead\"\r\nb=\"\"q\"\"\r\nc=印\r\nd=x\"\r\n");
}

TEST(PackSourceTest, MarkerPackMarksEveryTextAndKeepsSeparators) {
  PackText pack;
  std::string error;
  ASSERT_TRUE(ParsePackSource(CompleteSource(), pack, error)) << error;
  const PackText marked = MarkerPack(pack);
  std::string error2;
  // Markers keep every key and separator and leave no text empty, so the marked pack still passes.
  EXPECT_TRUE(CheckAgainstSchema(marked, error2)) << error2;
  auto value = [&](const std::string& section, const std::string& key) {
    for (const auto& s : marked.sections)
      if (s.name == section)
        for (const auto& e : s.entries)
          if (e.key == key) return e.value;
    return std::u16string(u"(none)");
  };
  EXPECT_EQ(value("MESSAGE_BOX", "12"), u"MESSAGE_BOX#12");
  EXPECT_EQ(value("MAIN_FORM", "100"), u"MAIN_FORM#100|MAIN_FORM#100%MAIN_FORM#100");
  EXPECT_EQ(value("ENGRAVER_STATUS", "17"), u"ENGRAVER_STATUS#17|ENGRAVER_STATUS#17");
  EXPECT_EQ(value("SYSTEM_GUI", "7"), u"SYSTEM_GUI 7");  // a font name stays usable
  EXPECT_EQ(value("LANG_COMPLETE", "COMPLETED"), u"1");
  EXPECT_EQ(value("LANGUAGE_NAME", "LANG_NAME"), u"MARKER");
}

}  // namespace
}  // namespace tessaroxa::langtool
