// The option words' fields: each write touches its own bits only.
#include "dialogs/option_words.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tessaroxa::dialogs {
namespace {

TEST(OptionWordsTest, SetOrClearBits) {
  struct Case {
    bool value;
    std::uint32_t mask;
    std::uint32_t options;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {false, 0x2000u, 0x2000u, 0u},
      {true, 0x08000000u, 300u, 0x0800012Cu},
      {true, 0x2000u, 0x2000u, 0x2000u},
      {false, 0x2000u, 0xFFFFFFFFu, 0xFFFFDFFFu},
      {true, 0u, 5u, 5u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithBits(c.value, c.mask, c.options), c.expected)
        << c.value << " " << std::hex << c.mask << " " << c.options;
  }
}

TEST(OptionWordsTest, FieldsStayInTheirBits) {
  const std::uint32_t all = 0xFFFFFFFFu;
  EXPECT_EQ(WithResolution(all, 300), 0xFFFFF12Cu);
  EXPECT_EQ(WithResolution(0, 5000), static_cast<std::uint32_t>(5000 & 0xFFF));
  EXPECT_EQ(ResolutionOf(0x0C00512Cu), 300);
  EXPECT_EQ(WithChoice(0, 5), 0x5000u);
  EXPECT_EQ(ChoiceOf(0x0C00512Cu), 5);
  EXPECT_EQ(WithByteField(all, 64), 0xFF40FFFFu);
  EXPECT_EQ(WithByteField(0, 300), 0x002C0000u);
  EXPECT_EQ(ByteFieldOf(0x00400000u), 64);
}

// A list with an edit field reports -1 for typed text or no selection; that must not
// spread into the bits above the field.
TEST(OptionWordsTest, ANegativeOrLargeChoiceStaysInItsFourBits) {
  EXPECT_EQ(WithChoice(0x0800012Cu, -1), 0x0800012Cu);
  EXPECT_EQ(WithChoice(0x0800512Cu, -1), 0x0800012Cu);
  EXPECT_EQ(WithChoice(0, 0x12), 0x2000u);
}

TEST(OptionWordsTest, TransparentFormatsAreGifEmfTifPng) {
  const bool expected[kExportFormatCount] = {false, false, true, true, true, true, false};
  for (int format = 0; format < kExportFormatCount; ++format)
    EXPECT_EQ(KeepsTransparency(format), expected[format]) << format;
  EXPECT_FALSE(KeepsTransparency(-1));
}

}  // namespace
}  // namespace tessaroxa::dialogs
