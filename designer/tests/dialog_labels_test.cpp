// Each shipped pack's text for every dialog label says what its control does: the words
// of the label table are found in the text the generator reads from the pack's source.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "common/tests/dialog_labels.h"
#include "tools/langtool/pack_source.h"

namespace tessaroxa::designer {
namespace {

using test_support::DialogLabel;
using test_support::DialogLabels;

// Lower-case ASCII letters, without the menu accelerator's "&".
std::u16string Plain(std::u16string_view text) {
  // Only ASCII A to Z are folded to lower case; other characters, Chinese among them, pass
  // unchanged, so the case of English text cannot fail a match.
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'&') continue;
    out.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
  }
  return out;
}

// Used only for failure messages. Units below 0x80 take one byte, below 0x800 two and the rest
// three, e.g. U+4E2D becomes E4 B8 AD.
std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

struct PackCase {
  const char* name;
  // Picks which column of the label table is the expected meaning.
  bool chinese;
};

class DialogLabelTest : public testing::TestWithParam<PackCase> {
 protected:
  // Reads <name>.ini from TESSAROXA_PACK_SOURCE_DIR as raw bytes and parses it with the
  // generator's own reader; a parse failure stops the test with the parser's error.
  void SetUp() override {
    std::ifstream in(std::string(TESSAROXA_PACK_SOURCE_DIR) + "/" + GetParam().name + ".ini",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    ASSERT_TRUE(langtool::ParsePackSource(bytes, pack, error)) << error;
  }

  // Matches the section by name and the key as decimal text, e.g. key 12 against entry "12"; null
  // when either is missing.
  const std::u16string* Text(const DialogLabel& row) const {
    for (const auto& section : pack.sections) {
      if (section.name != row.section) continue;
      for (const auto& entry : section.entries)
        if (entry.key == std::to_string(row.key)) return &entry.value;
    }
    return nullptr;
  }

  // The Chinese column is already UTF-16; the English one is UTF-8 and must decode, or the test
  // fails.
  std::u16string Meaning(const DialogLabel& row) const {
    if (GetParam().chinese) return std::u16string(row.chinese);
    std::u16string words;
    EXPECT_TRUE(langtool::DecodeUtf8(std::string(row.english), words)) << row.english;
    return words;
  }

  langtool::PackText pack;
};

TEST_P(DialogLabelTest, EveryLabelSaysWhatItsControlDoes) {
  for (const DialogLabel& row : DialogLabels()) {
    const std::string where = std::string(row.form) + " " + std::string(row.control) + " (" +
                              std::string(row.section) + " " + std::to_string(row.key) + ")";
    const std::u16string* text = Text(row);
    ASSERT_NE(text, nullptr) << where;
    const std::u16string meaning = Plain(Meaning(row));
    // A substring test after Plain on both sides: the pack's text may hold more words, but must
    // contain the meaning.
    EXPECT_NE(Plain(*text).find(meaning), std::u16string::npos)
        << where << ": \"" << Utf8(*text) << "\" does not say \"" << Utf8(meaning) << "\"";
  }
}

// A row names one control once; two rows with the same key on one form would let a
// swapped pair of labels pass.
TEST(DialogLabelTableTest, NamesEachControlAndKeyOncePerForm) {
  // Every pair of rows on the same form is compared, so a repeat anywhere in the table is found.
  const auto& rows = DialogLabels();
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i].form != rows[j].form) continue;
      EXPECT_NE(rows[i].control, rows[j].control) << rows[i].form << " " << rows[i].control;
      EXPECT_FALSE(rows[i].section == rows[j].section && rows[i].key == rows[j].key)
          << rows[i].form << " " << rows[i].section << " " << rows[i].key;
    }
}

// Runs the suite once for each pack, named after the pack, so a failure shows which file it came
// from.
INSTANTIATE_TEST_SUITE_P(Packs, DialogLabelTest,
                         testing::Values(PackCase{"ENGLISH", false},
                                         PackCase{"CHINESE_SIMPLIFIED", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaroxa::designer
