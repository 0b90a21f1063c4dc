// The page's renderers on a form under Wine: the pixel limit, the anti-aliased page,
// 1-bit and 24-bit selection renders, printing through a metafile, and a contact sheet
// of every render for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/gdi_holders_win.h"
#include "common/tests/temp_folder_win.h"
#include "geometry/tests/contact_sheet_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/qel_bitmap_win.h"
#include "sealmodel/tests/page_fixture_win.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;
using test_support::BitsOf;
using test_support::PageFixture;
using test_support::SizeOf;

class PageRenderTest : public PageFixture {};

using test_support::TempPath;

// Counts the pixels of any depth that are not white, by first copying the bitmap into a 24-bit
// section.
int CountInk(HBITMAP bitmap) {
  const SIZE size = SizeOf(bitmap);
  Section copy(24, size.cx, size.cy);
  MemoryDC from, to;
  DcSelection a(from.get(), bitmap), b(to.get(), copy.bitmap());
  BitBlt(to.get(), 0, 0, size.cx, size.cy, from.get(), 0, 0, SRCCOPY);
  return copy.CountNot(0xFFFFFF);
}

// RenderPage at 1200 dpi is refused with box 6 (the text the fixture set), while a 1-bit selection
// of the same page succeeds.
TEST_F(PageRenderTest, AnA4PageAt1200DpiRendersOnlyAsAOneBitSelection) {
  // Film seals in two corners: their ink spans the whole box, so the crop keeps it all.
  FilmSeal(0, 0, 20, 20);
  FilmSeal(190, 277, 20, 20);
  EXPECT_EQ(page->RenderPage(1200, false, false), nullptr);
  EXPECT_TRUE(BoxShown(6));
  boxes.clear();

  page->SelectAll();
  HBITMAP mono = page->RenderSelection(true, true, false, 0, 1200, 0, 0, 0);
  ASSERT_NE(mono, nullptr);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(BitsOf(mono), 1);
  EXPECT_EQ(SizeOf(mono).cx, 9921);
  EXPECT_EQ(SizeOf(mono).cy, 14031);
  // A non-zero result shows the handle was live and handed to the caller.
  EXPECT_NE(DeleteObject(mono), 0);  // the caller's, once

  // A 1-bit render no picture can hold gives the box and nothing, not a crash.
  boxes.clear();
  // A seal 30000 mm away stretches the selection box past what a 1-bit picture holds.
  FilmSeal(30000, 30000, 20, 20);
  page->SelectAll();
  EXPECT_EQ(page->RenderSelection(true, true, false, 2, 1200, 0, 0, 0), nullptr);
  EXPECT_TRUE(BoxShown(6));
  boxes.clear();

  // The same at oversample 1 is a 24-bit render, which the limit refuses.
  EXPECT_EQ(page->RenderSelection(true, true, false, 0, 1200, 1, 0, 0), nullptr);
  EXPECT_TRUE(BoxShown(6));
}

TEST_F(PageRenderTest, AnAntiAliasedPageIsDrawnAtTwiceTheResolutionAndShrunk) {
  Seal(20, 20, 40, 40, {ekEllipse});
  // 300 dpi plain gives 2480 x 3508; drawn smooth, the output keeps that size and must still show
  // ink after the shrink.
  HBITMAP plain = page->RenderPage(300, false, true);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(SizeOf(plain).cx, 2480);
  EXPECT_EQ(SizeOf(plain).cy, 3508);
  HBITMAP smooth = page->RenderPage(300, true, false);
  ASSERT_NE(smooth, nullptr);
  EXPECT_EQ(SizeOf(smooth).cx, 2480);
  EXPECT_EQ(SizeOf(smooth).cy, 3508);
  EXPECT_GT(CountInk(smooth), 0);
  DeleteObject(plain);
  DeleteObject(smooth);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PageRenderTest, DeletedSealsAreNotRendered) {
  Seal(10, 10, 30, 30, {ekEllipse});
  HBITMAP before = page->RenderPage(96, false, false);
  ASSERT_NE(before, nullptr);
  EXPECT_GT(CountInk(before), 0);
  DeleteObject(before);
  page->SelectAll();
  // The count of seals deleted; the render after it must then be entirely white.
  EXPECT_EQ(page->DeleteSelection(), 1);
  HBITMAP after = page->RenderPage(96, false, false);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(CountInk(after), 0);
  DeleteObject(after);
}

TEST_F(PageRenderTest, SelectionRenderDepthsAndOutputKinds) {
  Seal(10, 10, 30, 30, {ekEllipse});
  // With the first argument false no bitmap comes back, and likewise with it true but nothing
  // selected.
  EXPECT_EQ(page->RenderSelection(false, false, false, 1, 96, 0, 0, 0), nullptr);
  page->DeselectAll();
  EXPECT_EQ(page->RenderSelection(true, false, false, 1, 96, 0, 0, 0), nullptr);  // nothing selected
  page->SelectAll();
  struct Case {
    const char* name;
    bool negative;
    int kind, oversample, bits;
  };
  // The expected depth follows the render plan: one bit only for kind 2 or a negative at
  // oversample 0.
  const Case cases[] = {
      {"negative, oversample 0: 1 bit", true, 1, 0, 1},
      {"negative, oversample 1: 24 bits", true, 1, 1, 24},
      {"kind 1", false, 1, 0, 24},
      {"kind 2", false, 2, 0, 1},
  };
  for (const Case& c : cases) {
    HBITMAP bitmap = page->RenderSelection(true, c.negative, false, c.kind, 150, c.oversample, 0, 0);
    ASSERT_NE(bitmap, nullptr) << c.name;
    EXPECT_EQ(BitsOf(bitmap), c.bits) << c.name;
    EXPECT_NE(DeleteObject(bitmap), 0) << c.name;
  }
  HBITMAP kind0 = page->RenderSelection(true, false, false, 0, 96, 3, 0, 0);
  ASSERT_NE(kind0, nullptr);
  EXPECT_NE(DeleteObject(kind0), 0);
  // Kind 5 returns nothing and raises no box, as the check on `boxes` below shows.
  EXPECT_EQ(page->RenderSelection(true, false, false, 5, 96, 0, 0, 0), nullptr);
  EXPECT_TRUE(boxes.empty());
}

// The places of the pictures and of the vector drawings in a recorded metafile.
struct Recorded {
  // The x of each bitmap record's destination, and the x of each viewport origin the vector
  // drawings set.
  std::vector<int> pictureLefts;
  std::vector<int> viewportLefts;
};

Recorded ReadMetafile(const std::wstring& file) {
  Recorded recorded;
  HENHMETAFILE metafile = GetEnhMetaFileW(file.c_str());
  // EXPECT rather than ASSERT, since an ASSERT cannot return a value; a file that fails to open
  // gives empty lists.
  EXPECT_NE(metafile, nullptr);
  if (metafile == nullptr) return recorded;
  // A null device context only walks the records without playing them; a capture-less lambda
  // converts to the callback pointer, and returning 1 keeps the walk going.
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) CALLBACK -> int {
        auto& r = *reinterpret_cast<Recorded*>(data);
        switch (record->iType) {
          case EMR_STRETCHDIBITS:
            r.pictureLefts.push_back(reinterpret_cast<const EMRSTRETCHDIBITS*>(record)->xDest);
            break;
          case EMR_BITBLT:
            r.pictureLefts.push_back(reinterpret_cast<const EMRBITBLT*>(record)->xDest);
            break;
          case EMR_STRETCHBLT:
            r.pictureLefts.push_back(reinterpret_cast<const EMRSTRETCHBLT*>(record)->xDest);
            break;
          case EMR_SETVIEWPORTORGEX:
            r.viewportLefts.push_back(reinterpret_cast<const EMRSETVIEWPORTORGEX*>(record)->ptlOrigin.x);
            break;
          default:
            break;
        }
        return 1;
      },
      &recorded, nullptr);
  DeleteEnhMetaFile(metafile);
  return recorded;
}

bool Holds(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

TEST_F(PageRenderTest, MirroredPrintingPlacesPicturesAtTheMirroredPlace) {
  // 254 dots per inch: 10 pixels a millimetre; margins 10 mm left and top.
  for (int i = 0; i < 2; ++i) page->SetPageValue(i, 10);
  Seal(30, 40, 40, 40, {ekEllipse});
  FilmSeal(120, 40, 20, 20);
  const std::wstring file = TempPath(L"tessaroxa_mirrored.emf");
  std::filesystem::remove(file);

  // Unmirrored, the seal at 30 mm gives 300 - 100 = 200 and the film seal at 120 mm gives 1100.
  ASSERT_TRUE(page->SaveToMetafile(file, false, false, true, 254));
  const Recorded straight = ReadMetafile(file);
  EXPECT_TRUE(straight.pictureLefts.empty());  // vectors throughout
  EXPECT_TRUE(Holds(straight.viewportLefts, 300 - 100));
  EXPECT_TRUE(Holds(straight.viewportLefts, 1200 - 100));

  // The third argument turns mirroring on: x becomes page width - seal width - left - margin, 2100
  // - 400 - 300 - 100 = 1300 for the seal; the 200 of the straight place must be gone.
  ASSERT_TRUE(page->SaveToMetafile(file, false, true, true, 254));
  const Recorded mirrored = ReadMetafile(file);
  // The seal becomes a picture at 2100 - 400 - 300 - 100; the film seal stays vectors.
  EXPECT_TRUE(Holds(mirrored.pictureLefts, 1300)) << ::testing::PrintToString(mirrored.pictureLefts);
  EXPECT_TRUE(Holds(mirrored.viewportLefts, 2100 - 200 - 1200 - 100))
      << testing::PrintToString(mirrored.viewportLefts);
  EXPECT_FALSE(Holds(mirrored.viewportLefts, 200));
}

TEST_F(PageRenderTest, AMetafileWithoutAPrinterGetsTheAskedResolution) {
  Seal(30, 40, 40, 40, {ekEllipse});
  const std::wstring file = TempPath(L"tessaroxa_resolution.emf");
  std::filesystem::remove(file);
  // A zero or negative resolution and an empty name are all refused, and no file is left behind.
  EXPECT_FALSE(page->SaveToMetafile(file, false, false, true, 0));
  EXPECT_FALSE(page->SaveToMetafile(file, false, false, true, -300));
  EXPECT_FALSE(page->SaveToMetafile(L"", false, false, true, 300));
  EXPECT_FALSE(std::filesystem::exists(file));

  ASSERT_TRUE(page->SaveToMetafile(file, false, false, true, 300));
  HENHMETAFILE metafile = GetEnhMetaFileW(file.c_str());
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof(header), &header);
  DeleteEnhMetaFile(metafile);
  // The reference device's pixels over its millimetres, times 25.4, must come back near the asked
  // 300 dpi.
  const double dpi = header.szlDevice.cx * 25.4 / header.szlMillimeters.cx;
  EXPECT_NEAR(dpi, 300, 3);
  // The frame covers the page, 210 mm in hundredths, to the correction's whole-dpi step.
  EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 21000, 420);
}

TEST_F(PageRenderTest, PrintingWithoutAPrinterWarnsAndPrintsNothing) {
  Seal(30, 40, 40, 40, {ekEllipse});
  // The fixture's printer list is empty, so printing fails and raises box 9.
  EXPECT_FALSE(page->PrintPage(true, false, false, true, 1));
  EXPECT_TRUE(BoxShown(9));
}

// What the page writes reads back as the same page.
TEST_F(PageRenderTest, ASavedAndAnExportedPageReopenWithTheSameSeals) {
  TQelSealObj& round = Seal(20, 30, 44, 44, {ekEllipse, ekArcText});
  FilmSeal(100, 30, 20, 20);
  round.SetGroupId(0);
  const std::wstring document = TempPath(L"tessaroxa_roundtrip.dyz");
  const std::wstring picture = TempPath(L"tessaroxa_roundtrip.png");
  // The thumbnail is wanted only in the document, so the switch is set back before the picture
  // export.
  GSaveWithThumbnail = true;
  ASSERT_TRUE(SavePageToFile(page->Description(), document));
  GSaveWithThumbnail = false;
  ASSERT_TRUE(SaveAsImage(page->Description(), picture, 150, true, false));

  for (const std::wstring& file : {document, picture}) {
    SCOPED_TRACE(std::string(file.begin(), file.end()));
    auto* other = new TQelDrawPanel(form);
    other->SetParent(form);
    SealFileHeader header;
    // The exported PNG opens through the same document stream as the saved file and must give back
    // the same two seals.
    auto stream = OpenDocumentStream(file, header);
    ASSERT_NE(stream, nullptr);
    PageReceiver receiver;
    // The read seals are taken over by `other` as owner and placed on it, so deleting `other`
    // frees them too.
    receiver.adoptSeal = [other](TQelSealObj* seal) {
      other->InsertComponent(seal);
      other->AddSeal(*seal);
    };
    ASSERT_TRUE(LoadPageFromStream(*stream, other->Description(), receiver));
    std::vector<TQelSealObj*> read;
    for (TQelSealObj* s : other->Seals())
      if (s->Visible()) read.push_back(s);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_DOUBLE_EQ(read[0]->SealLeft(), 20);
    EXPECT_DOUBLE_EQ(read[0]->SealWidth(), 44);
    EXPECT_EQ(read[0]->ActiveCount(), 2);
    // The film seal keeps its flag through both writes.
    EXPECT_NE(read[1]->Flags() & kSealFilm, 0u);
    delete other;
  }
  TQelBitmap thumbnail;
  // The thumbnail written beside the records reads back as a bitmap of its own.
  ASSERT_TRUE(thumbnail.LoadFromFile(document));
  EXPECT_GT(thumbnail.Width(), 0);
}

// The contact sheet: each kind of seal by every renderer, for people to look at.
TEST_F(PageRenderTest, WritesAContactSheetOfEveryRender) {
  page->SetPageValue(4, 200);
  page->SetPageValue(5, 60);
  for (int i = 0; i < 4; ++i) page->SetPageValue(i, 2);
  TQelSealObj& round = Seal(5, 8, 44, 44, {ekEllipse, ekArcText});
  TQelSealObj& square = Seal(54, 8, 44, 44, {ekRectangle, ekLineText});
  FilmSeal(103, 12, 36, 36);
  TQelSealObj& textured = Seal(145, 8, 44, 44, {ekRectangle, ekImage});
  textured.SetBoolean(acSealSharedTexture, true);
  textured.SetInteger(acSealTexture, 0x10003);
  textured.Elements()[0]->SetBoolean(52, true);
  {
    // A white 160 x 100 picture with an ellipse, given to the image element.
    HBITMAP picture = Create24BitDIBitmap(160, 100);
    MemoryDC dc;
    DcSelection selection(dc.get(), picture);
    PatBlt(dc.get(), 0, 0, 160, 100, WHITENESS);
    Ellipse(dc.get(), 10, 10, 150, 90);
    textured.Elements()[1]->SetBitmap(acText, picture);
  }
  (void)round;
  (void)square;

  // Two page renders (plain and smooth) and four selection renders (kind 0 oversampled 3 times,
  // kinds 1 and 2, and a negative kind 1 at oversample 1).
  std::vector<HBITMAP> renders;
  renders.push_back(page->RenderPage(150, false, true));
  renders.push_back(page->RenderPage(150, true, true));
  page->SelectAll();
  renders.push_back(page->RenderSelection(true, false, false, 0, 150, 3, 0, 0));
  renders.push_back(page->RenderSelection(true, false, false, 1, 150, 0, 0, 0));
  renders.push_back(page->RenderSelection(true, false, false, 2, 150, 0, 0, 0));
  renders.push_back(page->RenderSelection(true, true, false, 1, 150, 1, 0, 0));
  // The sheet is the widest render plus 20 pixels across, and the renders stacked with 10 pixels
  // between them.
  int height = 0, width = 0;
  for (HBITMAP r : renders) {
    ASSERT_NE(r, nullptr);
    height += SizeOf(r).cy + 10;
    width = std::max<int>(width, SizeOf(r).cx);
  }
  SectionCanvas sheet(24, width + 20, height + 10);
  ASSERT_TRUE(sheet.ok());
  sheet.Fill(RGB(200, 200, 200));
  int y = 10;
  for (HBITMAP r : renders) {
    const SIZE size = SizeOf(r);
    MemoryDC dc;
    {
      DcSelection selection(dc.get(), r);
      // When a 1-bit source is blitted into a colour device, the destination's text and background
      // colours paint its 0 and 1 bits, so 1-bit renders show as black on white.
      SetTextColor(sheet.dc(), 0);
      SetBkColor(sheet.dc(), 0xFFFFFF);
      BitBlt(sheet.dc(), 10, y, size.cx, size.cy, dc.get(), 0, 0, SRCCOPY);
    }
    y += size.cy + 10;
    // Each render must hold ink and is freed once placed on the sheet.
    EXPECT_GT(CountInk(r), 0);
    DeleteObject(r);
  }
  // The path comes from TESSAROXA_RENDER_SHEET and is printed if writing fails.
  EXPECT_TRUE(WriteSheetPng(sheet, TESSAROXA_RENDER_SHEET)) << TESSAROXA_RENDER_SHEET;
}

}  // namespace
}  // namespace tessaroxa::sealmodel
