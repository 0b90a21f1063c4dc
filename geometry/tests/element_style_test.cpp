/*
 * Checks how the style word maps boolean indexes to bit masks, depending on the element kind, how
 * the numeric word fields are packed into the same word, and which stale marks a boolean change
 * adds. Tables of cases drive each test, and each case states the whole style word expected
 * afterwards, so a stray bit in either direction fails.
 */
#include "geometry/element_style.h"

#include <gtest/gtest.h>

#include "geometry/element_kind.h"

namespace tessaroxa::geometry {
namespace {

TEST(ElementStyleTest, BooleanIndexesMapToTheirMasks) {
  // Several indexes share a mask (1 and 15 give 0x10, 7 and 10 give 0x400, 12 and 13 give 0x1), so
  // setting one of them also changes the others.
  const ElementStyle expected[27] = {
      0x8,       0x10,   0x20,       0x40,       0x80,       0x100,     0x200,
      0x400,     0x800,  0x200,      0x400,      0x800,      0x1,       0x1,
      0x2,       0x10,   0x100,      0x200,      0x400,      0x2000000, 0x4000000,
      0x8000000, 0x8000, 0x80000000, 0x40000000, 0x10000000, 0x20000000};
  // Kinds 0, 10, 20 and 21 all use the same table.
  for (int kind : {0, 10, 20, 21}) {
    for (int index = 0; index < 27; ++index) {
      EXPECT_EQ(GetDWordBool(index, kind), expected[index])
          << "index " << index << " kind " << kind;
    }
  }
}

TEST(ElementStyleTest, PathTextMovesItsPathOptionsAndOtherIndexesGiveVectorOutput) {
  struct Case {
    int index, kind;
    ElementStyle mask;
  };
  // Kind 22 moves index 1 to 0x800 and index 3 to 0x10, while index 2 keeps 0x20; index 27 and any
  // index outside 0..26, such as -1 or 1000, give 0x4000.
  const Case cases[] = {
      {1, 22, 0x800},  {1, 21, 0x10},    {3, 22, 0x10},   {3, 10, 0x40},      {2, 22, 0x20},
      {27, 0, 0x4000}, {27, 22, 0x4000}, {-1, 0, 0x4000}, {1000, 20, 0x4000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDWordBool(c.index, c.kind), c.mask) << c.index << "/" << c.kind;
  }
  EXPECT_TRUE(GetBooleanStyle(1, 0x800, 22));
  EXPECT_FALSE(GetBooleanStyle(1, 0x800, 10));
  EXPECT_TRUE(GetBooleanStyle(27, sfVectorOutput, 3));
}

TEST(ElementStyleTest, NumericFieldsReadAndWriteTheirBits) {
  struct Case {
    int index, value;
    ElementStyle before, after;
    int read_back;
  };
  // Traces: index 1 is bits 2 and 3, so 3 gives 0xC, while 4 spills into bit 4 and reads back 0;
  // index 4 is bits 0 to 2, so 6 on 0x7 gives 0x6; index 7 is bits 16 to 24, 0x1FF0000.
  const Case cases[] = {
      {0, 2, 0xFFFFFFFF, 0xFFFFFFBF, 2},
      {1, 3, 0, 0xC, 3},
      {2, 1, 0x70, 0x50, 1},  // field 2 keeps bit 6, which belongs to field 3
      {3, 5, 0x30, 0x50, 5},
      {4, 6, 0x7, 0x6, 6},
      {7, 511, kDefaultStyle, kDefaultStyle | 0x1FF0000, 511},
      // A value wider than its field spills into the bits above it.
      {7, 600, 0, 600u << 16, 600 & 0x1FF},
      {1, 4, 0, 0x10, 0},
  };
  for (const auto& c : cases) {
    ElementStyle style = c.before;
    SetStyleWordField(c.index, c.value, style);
    EXPECT_EQ(style, c.after) << "index " << c.index;
    // Reading masks to the field's width, so 600 reads back as 600 & 0x1FF = 88.
    EXPECT_EQ(GetStyleWordField(c.index, style), c.read_back) << "index " << c.index;
  }
  ElementStyle spilled = 0;
  SetStyleWordField(kFieldScratchCount, 600, spilled);
  EXPECT_NE(spilled & sfCurvedScratches, 0u);
}

TEST(ElementStyleTest, IndexesOutsideTheWordLeaveItAndReadFieldSeven) {
  // Indexes 5, 6, 8, 9 and -1 are not word fields, so writes to them are ignored.
  for (int index : {5, 6, 8, 9, -1}) {
    ElementStyle style = 0x12345678;
    SetStyleWordField(index, 3, style);
    EXPECT_EQ(style, 0x12345678u) << index;
  }
  // Reads outside the table fall back to field seven: 0x50000 gives 5.
  EXPECT_EQ(GetStyleWordField(9, 0x0050000), 5);
  EXPECT_EQ(GetStyleWordField(-3, 0x0050000), 5);
}

TEST(ElementStyleTest, SetBooleanStyleMarksWhatTheChangeMakesStale) {
  struct Case {
    ElementStyle mask;
    int kind;
    ElementStyle marks;  // besides the bit itself
  };
  // Whether a change adds sfRebuild, sfDeviceStale or nothing depends on both the mask and the
  // kind; e.g. 0x8 adds nothing on kind 0 but sfRebuild on kind 8.
  const Case cases[] = {
      {0x200, 0, sfRebuild},
      {0x400, 4, sfRebuild},
      {0x800, 9, sfRebuild},
      {0x4000000, 1, sfRebuild},
      {0x8, 0, 0},
      {0x8, 8, sfRebuild},
      {0x20, 10, sfDeviceStale},
      {0x40, 10, sfDeviceStale},
      {0x20, 9, 0},
      {0x40, 12, sfRebuild},
      {0x40, 11, 0},
      {0x100, 3, 0},
      {0x1, 20, sfRebuild},
      {0x2, 21, sfRebuild},
      {0x10, 22, sfRebuild},
      {0x20, 22, sfRebuild},
      {0x800, 20, sfRebuild},
      {0x4000000, 21, sfRebuild},
      {0x200, 20, 0},
      {0x8, 22, 0},
      {0x1, 13, sfRebuild},
      {sfSelected, 0, 0},
      {sfSelected, 20, 0},
  };
  for (const auto& c : cases) {
    ElementStyle set = 0;
    SetBooleanStyle(true, c.mask, set, c.kind);
    EXPECT_EQ(set, c.mask | c.marks) << std::hex << c.mask << " kind " << std::dec << c.kind;
    ElementStyle cleared = c.mask;
    // Clearing the bit adds the same marks as setting it.
    SetBooleanStyle(false, c.mask, cleared, c.kind);
    EXPECT_EQ(cleared, c.marks) << std::hex << c.mask << " kind " << std::dec << c.kind;
  }
}

TEST(ElementStyleTest, SettingPrintModeMakesTheDeviceDataStaleButClearingItDoesNot) {
  ElementStyle style = 0;
  SetBooleanStyle(true, sfPrintMode, style, ekEllipse);
  // Setting print mode makes the device data stale.
  EXPECT_EQ(style, sfPrintMode | sfDeviceStale);
  style = sfPrintMode;
  SetBooleanStyle(false, sfPrintMode, style, ekArcText);
  // Clearing print mode adds no mark at all.
  EXPECT_EQ(style, 0u);
}

}  // namespace
}  // namespace tessaroxa::geometry
