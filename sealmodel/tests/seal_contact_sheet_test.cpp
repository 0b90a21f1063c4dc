// Renders seals through their rendering copies onto one sheet and writes it as a PNG
// into the build tree, for people to look at: a colour render at two resolutions, a
// mono render, the negative, a seal with a shared fingerprint texture, a film seal and
// a thumbnail. Nothing here compares pixels beyond their presence.
#include <gtest/gtest.h>

#include "common/gdi_holders_win.h"
#include "geometry/element_kind.h"
#include "geometry/tests/contact_sheet_win.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/tests/record_fixtures.h"
#include "sealmodel/tests/test_page_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using testing::TestPage;

constexpr int kCell = 340;  // pixels; the 150 dpi render of a 44 mm seal is 260

// Copies a bitmap into the sheet's cell and gives it up.
void Place(SectionCanvas& sheet, HBITMAP bitmap, int column, int row) {
  ASSERT_NE(bitmap, nullptr);
  const SIZE size = BitmapSize(bitmap);
  {
    MemoryDC dc;
    DcSelection selection(dc.get(), bitmap);
    BitBlt(sheet.dc(), column * kCell + 10, row * kCell + 10, size.cx, size.cy, dc.get(), 0, 0,
           SRCCOPY);
  }
  DeleteObject(bitmap);
}

TEST(SealContactSheetTest, WritesRendersOfEveryKindOfCopy) {
  ASSERT_TRUE(InitializeSealModel());
  FillDefaultTexts();
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar, ekArcText});
  seal.Elements()[1]->SetSize(14, 14);
  TQelSealObj& textured = page.AddSeal({ekRectangle, ekLineText});
  textured.SetBoolean(acSealSharedTexture, true);
  textured.SetInteger(acSealTexture, 0x10003);
  textured.Elements()[0]->SetBoolean(52, true);
  TQelSealObj& film = page.AddSeal();
  film.SetBoolean(acSealFilm, true);

  SectionCanvas sheet(24, 4 * kCell, 2 * kCell);
  ASSERT_TRUE(sheet.ok());
  Place(sheet, seal.RenderAtDpi(0, false), 0, 0);
  Place(sheet, seal.RenderAtDpi(150, false), 1, 0);
  Place(sheet, seal.RenderAtDpi(150, true), 2, 0);
  Place(sheet, seal.MakeThumbnail(), 3, 0);
  Place(sheet, textured.RenderAtDpi(150, false), 0, 1);
  Place(sheet, film.RenderAtDpi(150, false), 1, 1);
  seal.MakeNegative();
  Place(sheet, seal.RenderAtDpi(150, false), 2, 1);
  EXPECT_GT(sheet.CountNot(0xFFFFFF), 0);
  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_SEAL_SHEET)) << TESSAROXA_SEAL_SHEET;
  ClearUnitTexts();
}

}  // namespace
}  // namespace tessaroxa::sealmodel
