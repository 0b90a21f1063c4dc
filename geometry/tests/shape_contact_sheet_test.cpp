// Draws every shape kind with its variants onto one sheet and writes it as a PNG into
// the build tree, for people to look at; nothing here compares pixels.
#include <gtest/gtest.h>

#include "geometry/tests/contact_sheet_win.h"
#include "geometry/tests/shape_kinds_win.h"

namespace tessaroxa::geometry {
namespace {

constexpr double kCellWidth = 26, kCellHeight = 16;  // millimetres
constexpr int kPixelsPerMm = 10;
constexpr COLORREF kInk = RGB(20, 40, 140);

TEST(ShapeContactSheetTest, WritesEveryKindWithItsVariants) {
  const DWORD variants[] = {0,
                            0x8,
                            Count(16) | 1,
                            Count(16) | 2 | 0x2000000,
                            Count(20) | 3 | 0x8,
                            Count(16) | 5 | 0x2000000 | 0x4000000,
                            Count(8) | 0x2000000 | 0x8,
                            Count(8) | 0x800 | 0x4000000};
  const int columns = static_cast<int>(std::size(variants));
  const int rows = static_cast<int>(std::size(kKinds)) + 1;
  SectionCanvas sheet(24, static_cast<int>(columns * kCellWidth * kPixelsPerMm),
                      static_cast<int>(rows * kCellHeight * kPixelsPerMm));
  ASSERT_TRUE(sheet.ok());

  const auto place = [](ShapeElement& element, int column, int row) {
    element.MoveTo(2 + column * kCellWidth, 2 + row * kCellHeight);
  };
  for (int row = 0; row < rows - 1; ++row) {
    const KindCase& k = kKinds[row];
    for (int column = 0; column < columns; ++column) {
      ShapeElement element(k.kind, variants[column] | k.option, k.size, kInk);
      place(element, column, row);
      EXPECT_TRUE(element.Draw(sheet.dc())) << k.kind << " " << column;
    }
  }
  // The last row: open, closed and smooth paths, then rule-line layouts.
  const POINT microns[] = {{3000, 3000}, {12000, 1000}, {19000, 9000}, {9000, 12000}, {2000, 9000}};
  int column = 0;
  for (DWORD path_style : {DWORD{0}, DWORD{0x20 | 0x8}, DWORD{0x40}}) {
    ShapeElement path(10, Count(5) | path_style, {}, kInk);
    for (int i = 0; i < 5; ++i) path.points()[static_cast<std::size_t>(5 + i)] = microns[i];
    path.geometry()[5] = 2 + column * kCellWidth;  // paths are placed from these offsets
    path.geometry()[6] = 2 + (rows - 1) * kCellHeight;
    EXPECT_TRUE(path.Draw(sheet.dc()));
    ++column;
  }
  for (int layout : {0, 3, 4, 5, 6}) {
    if (column >= columns) break;
    ShapeElement rules(11, Option(layout), {20, 12, 1, 0.4, 8, 16, 0}, kInk);
    place(rules, column++, rows - 1);
    EXPECT_TRUE(rules.Draw(sheet.dc()));
  }

  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_CONTACT_SHEET)) << TESSAROXA_CONTACT_SHEET;
}

}  // namespace
}  // namespace tessaroxa::geometry
