// Draws text on arcs, lines and guide paths in a Latin and a CJK font onto one sheet and
// writes it as a PNG into the build tree, for people to look at; nothing here compares
// pixels.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/tests/contact_sheet_win.h"
#include "geometry/tests/text_element_win.h"

namespace tessaroxa::geometry {
namespace {

constexpr double kCellMm = 50;
constexpr double kPixelsPerMm = 4;
constexpr double kDpi = kPixelsPerMm * 25.4;

struct SheetEntry {
  int kind;
  DWORD style;
  int field5;  // arc span
  int field6;  // arc angle
  std::vector<POINT> guide;
};

const std::vector<POINT> kZigzag = {{2000, 30000}, {14000, 12000}, {26000, 30000}, {40000, 12000}};
const std::vector<POINT> kSquare = {{6000, 6000}, {40000, 6000}, {40000, 40000}, {6000, 40000}};
const std::vector<POINT> kWave = {{2000, 30000}, {12000, 10000}, {34000, 44000}, {46000, 20000}};

TEST(TextContactSheetTest, WritesArcLineAndPathTextInTwoFonts) {
  ASSERT_TRUE(InstallTestFonts());
  const SheetEntry entries[] = {
      {20, TextMode(0) | 0x1, 2400, 0, {}},      // fitted arc, top, reading outside
      {20, TextMode(0), 2000, 0, {}},            // fitted arc, bottom, reading inside
      {20, TextMode(1) | 0x1, 0, 0, {}},         // natural spacing along the top
      {21, TextMode(0), 0, 0, {}},               // horizontal lines
      {21, TextMode(1) | 0x1, 0, 0, {}},         // columns left to right
      {21, TextMode(1) | 0x1 | 0x10, 0, 0, {}},  // columns right to left
      {22, TextMode(0), 0, 0, kZigzag},          // straight guide
      {22, TextMode(1) | 0x20, 0, 0, kSquare},   // closed guide
      {22, TextMode(0) | 0x10, 0, 0, kZigzag},   // smooth guide
      {22, TextMode(0) | 0x800, 0, 0, kWave},    // Bezier guide
  };
  const struct {
    const wchar_t* face;
    const wchar_t* arc;
    const wchar_t* lines;
    const wchar_t* path;
  } fonts[] = {
      {kLatinFace, L"TESSAROXA SEAL", L"SEAL\rTEXT", L"Along the guide"},
      {kCjkFace, L"印章设计中心", L"印章\r设计", L"沿路径排列文字"},
  };
  const int columns = static_cast<int>(std::size(entries));
  const int rows = static_cast<int>(std::size(fonts));
  const int cell = static_cast<int>(kCellMm * kPixelsPerMm);
  SectionCanvas sheet(32, columns * cell, rows * cell);
  ASSERT_TRUE(sheet.ok());

  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const SheetEntry& e = entries[column];
      const wchar_t* text = e.kind == 20   ? fonts[row].arc
                            : e.kind == 21 ? fonts[row].lines
                                           : fonts[row].path;
      TextElementWin element(text, e.kind, e.style, fonts[row].face, 44, 6, kDpi);
      element.MoveTo(3 + column * kCellMm, 3 + row * kCellMm);
      if (e.kind == 22) {
        element.geometry()[5] = column * kCellMm;  // guide points count from the offset
        element.geometry()[6] = row * kCellMm;
      }
      ASSERT_TRUE(element.Init(e.guide, e.field5, e.field6));
      element.style() |= kStyleSelected;  // show the guide path and the character frames
      EXPECT_TRUE(element.Draw(sheet.dc())) << row << " " << column;
    }
  }

  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_CONTACT_SHEET)) << TESSAROXA_CONTACT_SHEET;
}

}  // namespace
}  // namespace tessaroxa::geometry
