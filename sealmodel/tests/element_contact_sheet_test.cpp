// A default element of every kind drawn through the element's own Draw at screen and at
// print resolution, and a picture with a fingerprint texture laid over it. The sheet is
// left in the build tree to be looked at.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/tests/contact_sheet_win.h"
#include "geometry/tests/section_win.h"
#include "geometry/tests/text_element_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/tests/record_fixtures.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

constexpr double kCellMm = 44;
constexpr int kColumns = 6;

struct Cell {
  int kind;
  bool fingerprint;
};

const std::vector<Cell> kCells = {{0, false},  {1, false},  {2, false},  {3, false},  {4, false},
                                  {5, false},  {6, false},  {7, false},  {8, false},  {9, false},
                                  {10, false}, {11, false}, {12, false}, {20, false}, {21, false},
                                  {22, false}, {12, true}};

int CellPixels(double dpi) { return static_cast<int>(kCellMm * dpi / 25.4); }

// A picture with some structure: a frame and a diagonal on white.
HBITMAP MakePicture() {
  Section picture(24, 60, 40);
  picture.Fill(0xFFFFFF);
  for (int x = 0; x < 60; ++x) {
    picture.Set(x, 0, 0);
    picture.Set(x, 39, 0);
    picture.Set(x, x * 39 / 59, RGB(200, 0, 0));
  }
  for (int y = 0; y < 40; ++y) {
    picture.Set(0, y, 0);
    picture.Set(59, y, 0);
  }
  return static_cast<HBITMAP>(
      ::CopyImage(picture.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

std::unique_ptr<TQelSeal32Basic> MakeElement(const Cell& cell) {
  auto element = std::make_unique<TQelSeal32Basic>(nullptr, cell.kind);
  element->SetBoolean(acActive, true);
  if (IsTextKind(cell.kind)) element->SetString(acFontName, kLatinFace);
  if (cell.kind == ekPath)
    element->SetPathPoints({{6000, 30000}, {16000, 8000}, {28000, 34000}, {38000, 10000}});
  if (cell.kind == ekPathText)
    element->SetPathPoints({{4000, 30000}, {16000, 14000}, {28000, 14000}, {40000, 30000}});
  if (cell.kind == ekImage) {
    element->SetBitmap(acText, MakePicture());
    element->SetDouble(kGeoWidth, 36);
  }
  if (cell.fingerprint) element->SetInteger(acTexture, 0x10004);
  return element;
}

// Draws every cell at `dpi` in rows from `top` pixels; returns the ink of each cell.
std::vector<int> DrawRows(SectionCanvas& sheet, double dpi, int top) {
  const int cell = CellPixels(dpi);
  std::vector<int> ink;
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    auto element = MakeElement(kCells[i]);
    const int left = static_cast<int>(i % kColumns) * cell;
    const int row_top = top + static_cast<int>(i / kColumns) * cell;
    element->SetDouble(kGeoResolution, dpi);
    element->SetDouble(kGeoSealWidth, kCellMm);
    element->SetDouble(kGeoSealHeight, kCellMm);
    // Each seal draws on its own surface, its corner at the origin: paths are placed
    // from that corner alone.
    POINT old{};
    SetViewportOrgEx(sheet.dc(), left, row_top, &old);
    element->Draw(sheet.dc());
    SetViewportOrgEx(sheet.dc(), old.x, old.y, nullptr);
    int count = 0;
    for (int y = row_top; y < row_top + cell; ++y)
      for (int x = left; x < left + cell; ++x) count += sheet.Inked(x, y);
    ink.push_back(count);
  }
  return ink;
}

TEST(ElementContactSheetTest, EveryKindDrawsAtScreenAndPrintResolution) {
  ASSERT_TRUE(InstallTestFonts());
  FillDefaultTexts();
  const int rows = static_cast<int>((kCells.size() + kColumns - 1) / kColumns);
  const int screen_height = rows * CellPixels(96);
  SectionCanvas sheet(24, kColumns * CellPixels(300), screen_height + rows * CellPixels(300));
  ASSERT_TRUE(sheet.ok());
  const std::vector<int> screen = DrawRows(sheet, 96, 0);
  const std::vector<int> print = DrawRows(sheet, 300, screen_height);
  ClearUnitTexts();
  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_CONTACT_SHEET)) << TESSAROXA_CONTACT_SHEET;

  for (std::size_t i = 0; i < kCells.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "kind " << kCells[i].kind);
    EXPECT_GT(screen[i], 0);
    // About (300 / 96)^2 as much ink; at least twice as much allows for strokes kept thin.
    EXPECT_GT(print[i], 2 * screen[i]);
  }
  // The fingerprint leaves its pattern on the picture.
  EXPECT_NE(print.back(), print[12]);
}

}  // namespace
}  // namespace tessaroxa::sealmodel
