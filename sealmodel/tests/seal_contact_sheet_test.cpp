// Renders seals through their rendering copies onto one sheet and writes it as a PNG
// into the build tree, for people to look at: a colour render at two resolutions, a
// mono render, the negative, a seal with a shared fingerprint texture, a film seal and
// a thumbnail. Nothing here compares pixels beyond where the ink lies.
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
using test_support::TestPage;

constexpr int kCell = 340;  // pixels; the 150 dpi render of a 44 mm seal is 260

// Copies a bitmap into the sheet's cell and gives it up; where it went on the sheet.
RECT Place(SectionCanvas& sheet, HBITMAP bitmap, int column, int row) {
  if (bitmap == nullptr) {
    ADD_FAILURE() << "no render for cell " << column << "," << row;
    return RECT{};
  }
  const SIZE size = BitmapSize(bitmap);
  const RECT box{column * kCell + 10, row * kCell + 10, column * kCell + 10 + size.cx,
                 row * kCell + 10 + size.cy};
  {
    MemoryDC dc;
    DcSelection selection(dc.get(), bitmap);
    BitBlt(sheet.dc(), box.left, box.top, size.cx, size.cy, dc.get(), 0, 0, SRCCOPY);
  }
  DeleteObject(bitmap);
  return box;
}

// How many quarters of the box hold ink: a seal drawn whole and centred inks all four,
// one drawn off its box or cut in half leaves some empty.
int InkedQuarters(const Section& sheet, const RECT& box) {
  const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  const RECT quarters[] = {{box.left, box.top, midX, midY},
                           {midX, box.top, box.right, midY},
                           {box.left, midY, midX, box.bottom},
                           {midX, midY, box.right, box.bottom}};
  int inked = 0;
  for (const RECT& q : quarters) {
    bool found = false;
    for (int y = q.top; y < q.bottom && !found; ++y)
      for (int x = q.left; x < q.right && !found; ++x) found = sheet.Inked(x, y);
    inked += found;
  }
  return inked;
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
  const std::pair<const char*, RECT> cells[] = {
      {"screen resolution", Place(sheet, seal.RenderAtDpi(0, false), 0, 0)},
      {"150 dpi", Place(sheet, seal.RenderAtDpi(150, false), 1, 0)},
      {"mono", Place(sheet, seal.RenderAtDpi(150, true), 2, 0)},
      {"thumbnail", Place(sheet, seal.MakeThumbnail(), 3, 0)},
      {"textured", Place(sheet, textured.RenderAtDpi(150, false), 0, 1)},
      {"film", Place(sheet, film.RenderAtDpi(150, false), 1, 1)},
      {"negative", (seal.MakeNegative(), Place(sheet, seal.RenderAtDpi(150, false), 2, 1))},
  };
  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_SEAL_SHEET)) << TESSAROXA_SEAL_SHEET;
  // Ink where each seal is, and only there: the sheet's paper around the renders stays
  // white, so nothing was drawn outside its own picture.
  int inkInBoxes = 0;
  for (const auto& [name, box] : cells) {
    EXPECT_EQ(InkedQuarters(sheet, box), 4) << name;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) inkInBoxes += sheet.Inked(x, y);
  }
  EXPECT_EQ(sheet.CountNot(0xFFFFFF), inkInBoxes);
  ClearUnitTexts();
}

}  // namespace
}  // namespace tessaroxa::sealmodel
