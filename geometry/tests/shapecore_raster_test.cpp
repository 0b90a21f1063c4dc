// The bitmap operations as an importer calls them, on small 1-bit and 24-bit sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/shapecore.h"
#include "geometry/tests/section_win.h"

namespace tessaroxa::geometry {
namespace {

using Rows = std::vector<std::string>;

COLORREF Legend(char c) {
  switch (c) {
    case 'r':
      return kRed;
    case 'g':
      return kGreen;
    case 'b':
      return kBlue;
    case 'w':
      return kWhite;
    case '.':
      return kGrey;
    case 'm':
      return kMagenta;
    default:
      return kBlack;
  }
}

char Name(COLORREF c) {
  switch (c & 0xFFFFFF) {
    case kRed:
      return 'r';
    case kGreen:
      return 'g';
    case kBlue:
      return 'b';
    case kWhite:
      return 'w';
    case kGrey:
      return '.';
    case kMagenta:
      return 'm';
    case kBlack:
      return 'k';
    default:
      return '?';
  }
}

// The aliased exports, reached by the names importers bind.
using TransparentBltFn = bool(WINAPI*)(HDC, HBITMAP, int, int, int, int, int, int, bool, bool, bool,
                                       COLORREF);
using CopyImageFn = HBITMAP(WINAPI*)(HBITMAP, int, bool, bool);

template <typename Fn>
Fn Export(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Shapecore.dll"), name)));
}

TransparentBltFn TransparentBltExport() { return Export<TransparentBltFn>("TransparentBlt"); }
CopyImageFn CopyImageExport() { return Export<CopyImageFn>("CopyImage"); }

int BitsOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return info.bmBitsPixel;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

TEST(ShapecoreRasterTest, AliasesReachTheEngine) {
  ASSERT_NE(TransparentBltExport(), nullptr);
  ASSERT_NE(CopyImageExport(), nullptr);
  EXPECT_NE(reinterpret_cast<void*>(CopyImageExport()),
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "CopyImage")));
}

// The source part (1,1)-(4,3) of this picture lands at (2 + 1, 1 + 1) on a grey canvas.
const Rows kSource = {
    "wwwww",
    "wrmgw",
    "wbmmw",
};

TEST(ShapecoreRasterTest, TransparentBltOnTrueColorCanvases) {
  // One bit keeps white and turns red, green and blue black on every platform (colours
  // between them may go either way).
  const Rows primaries = {"wwwww", "wrwgw", "wbwww"};
  struct Case {
    const char* name;
    Rows source;
    bool true_color_work, transparent, mono;
    COLORREF key;
    Rows expect;
  };
  const Case cases[] = {
      {"keyed, 24-bit work",
       kSource,
       true,
       true,
       false,
       kMagenta,
       {"......", "......", "...r.g", "...b.."}},
      {"keyed, work like the DC",
       kSource,
       false,
       true,
       false,
       kMagenta,
       {"......", "......", "...r.g", "...b.."}},
      {"opaque", kSource, true, false, false, kMagenta, {"......", "......", "...rmg", "...bmm"}},
      {"mono keyed on white",
       primaries,
       true,
       true,
       true,
       kWhite,
       {"......", "......", "...k.k", "...k.."}},
  };
  for (const auto& c : cases) {
    Section source(24, c.source, Legend);
    ASSERT_TRUE(source.ok());
    Section canvas(24, 6, 4);
    canvas.Fill(kGrey);
    {
      const SectionDC dc(canvas);
      ASSERT_TRUE(TransparentBltExport()(dc.get(), source.bitmap(), 2, 1, 1, 1, 3, 2,
                                         c.true_color_work, c.transparent, c.mono, c.key))
          << c.name;
    }
    EXPECT_EQ(canvas.Rows(Name), c.expect) << c.name;
  }
}

TEST(ShapecoreRasterTest, TransparentBltOnOneBitCanvases) {
  // A white key in a 1-bit picture shows the canvas through; black covers it.
  Section source(1, {"wkw", "kwk"}, Legend);
  Section canvas(1, {"kkkwww", "kkkwww"}, Legend);
  ASSERT_TRUE(source.ok() && canvas.ok());
  {
    const SectionDC dc(canvas);
    ASSERT_TRUE(TransparentBltExport()(dc.get(), source.bitmap(), 2, 0, 0, 0, 3, 2, true, true,
                                       true, kWhite));
  }
  EXPECT_EQ(canvas.Rows(Name), (Rows{"kkkkww", "kkkwkw"}));
  {
    const SectionDC dc(canvas);
    ASSERT_TRUE(TransparentBltExport()(dc.get(), source.bitmap(), 0, 0, 0, 0, 3, 2, false, false,
                                       false, kWhite));
  }
  EXPECT_EQ(canvas.Rows(Name), (Rows{"wkwkww", "kwkwkw"}));
}

TEST(ShapecoreRasterTest, TransparentBltRefusesAndDrawsNothing) {
  Section source(24, kSource, Legend);
  Section canvas(24, 6, 4);
  canvas.Fill(kGrey);
  const SectionDC dc(canvas);
  struct Case {
    HDC dc;
    HBITMAP bitmap;
    int width, height;
  };
  const Case cases[] = {
      {dc.get(), source.bitmap(), 0, 2},  {dc.get(), source.bitmap(), 3, 0},
      {dc.get(), source.bitmap(), -1, 2}, {dc.get(), source.bitmap(), 3, -2},
      {nullptr, source.bitmap(), 3, 2},   {dc.get(), nullptr, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(TransparentBltExport()(c.dc, c.bitmap, 0, 0, 0, 0, c.width, c.height, true, true,
                                        false, kMagenta));
  }
  GdiFlush();
  EXPECT_EQ(canvas.Rows(Name), Rows(4, "......"));
}

TEST(ShapecoreRasterTest, CopyImageWithBackgroundInvertAndMono) {
  const Rows colors = {"rkw", "g.b"};
  const Rows primaries = {"rkw", "gbk"};  // one bit: see TransparentBltOnTrueColorCanvases
  struct Case {
    const char* name;
    const Rows& source;
    int bk;
    bool invert, mono;
    Rows expect;
    int bits;  // 0: whatever the screen has
  };
  const Case cases[] = {
      {"plain copy", colors, 0, false, false, {"rkw", "g.b"}, 0},
      {"negative background counts as none", colors, -1, false, false, {"rkw", "g.b"}, 0},
      // Red, grey and blue invert to FFFF00, 7F7F7F and 00FFFF.
      {"inverted", colors, 0, true, false, {"?wk", "m??"}, 0},
      {"ORed onto red", colors, static_cast<int>(kRed), false, false, {"rrw", "??m"}, 0},
      {"inverse ORed onto red", colors, static_cast<int>(kRed), true, false, {"wwr", "m??"}, 0},
      {"one bit: only white stays white", primaries, 0, false, true, {"kkw", "kkk"}, 1},
      {"one bit inverted", primaries, 0, true, true, {"wwk", "www"}, 1},
  };
  for (const auto& c : cases) {
    Section source(24, c.source, Legend);
    ASSERT_TRUE(source.ok());
    const HBITMAP copy = CopyImageExport()(source.bitmap(), c.bk, c.invert, c.mono);
    ASSERT_NE(copy, nullptr) << c.name;
    ASSERT_NE(copy, source.bitmap()) << c.name;
    EXPECT_EQ(BitmapRows(copy, Name), c.expect) << c.name;
    if (c.bits != 0) {
      EXPECT_EQ(BitsOf(copy), c.bits) << c.name;
    }
    DeleteObject(copy);
    EXPECT_EQ(source.Rows(Name), c.source) << c.name;  // the source stays as it was
  }
}

TEST(ShapecoreRasterTest, CopyImageOfANonBitmapIsTheHandleItself) {
  const HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(CopyImageExport()(reinterpret_cast<HBITMAP>(brush), kRed, true, false),
            reinterpret_cast<HBITMAP>(brush));
  EXPECT_EQ(CopyImageExport()(nullptr, 0, false, false), nullptr);
  DeleteObject(brush);
}

TEST(ShapecoreRasterTest, RenderImageSizes) {
  Section wide(24, 300, 10);
  wide.Fill(kRed);
  ASSERT_TRUE(wide.ok());
  // Scale 101 with one step of reduction asks for the picture's own size.
  EXPECT_EQ(RenderImage(wide.bitmap(), 0, 0, 0, 0, false, 101, 1, false), wide.bitmap());
  EXPECT_EQ(RenderImage(wide.bitmap(), 300, 10, 1, 0, false, 0, 0, false), wide.bitmap());
  struct Case {
    int width, height, halftone, scale, reduce;
    SIZE expect;
  };
  const Case cases[] = {
      {0, 0, 0, 50, 26, {111, 3}},  // trunc(300 x 50 x 75 / 10100) = 111, toward zero
      {0, 7, 1, 50, 26, {111, 7}},
      {40, 0, 1, 100, 1, {40, 9}},
      {16, 16, 0, 0, 0, {16, 16}},
  };
  for (const auto& c : cases) {
    const HBITMAP rendered = RenderImage(wide.bitmap(), c.width, c.height, c.halftone, 0, false,
                                         c.scale, c.reduce, false);
    ASSERT_NE(rendered, nullptr);
    ASSERT_NE(rendered, wide.bitmap());
    const SIZE size = SizeOf(rendered);
    EXPECT_EQ(size.cx, c.expect.cx);
    EXPECT_EQ(size.cy, c.expect.cy);
    // A plain picture stays plain whichever stretch mode is used.
    const Rows rows = BitmapRows(rendered, Name);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[rows.size() / 2][rows[0].size() / 2], 'r');
    DeleteObject(rendered);
  }
}

TEST(ShapecoreRasterTest, RenderImageCopiesForMonoInvertAndBackground) {
  Section picture(24, {"rw", "wr"}, Legend);
  ASSERT_TRUE(picture.ok());
  const HBITMAP mono = RenderImage(picture.bitmap(), 0, 0, 0, 0, false, 101, 1, true);
  ASSERT_NE(mono, picture.bitmap());
  EXPECT_EQ(BitsOf(mono), 1);
  EXPECT_EQ(BitmapRows(mono, Name), (Rows{"kw", "wk"}));
  DeleteObject(mono);
  // A copy stretched to another size: the copy itself is freed inside.
  const HBITMAP bigger = RenderImage(picture.bitmap(), 4, 4, 0, 0, true, 0, 0, false);
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(BitmapRows(bigger, Name), (Rows{"??kk", "??kk", "kk??", "kk??"}));
  DeleteObject(bigger);
}

TEST(ShapecoreRasterTest, RenderImageRefusals) {
  Section picture(24, 4, 4);
  const HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(RenderImage(reinterpret_cast<HBITMAP>(brush), 8, 8, 0, 0, false, 100, 0, false),
            reinterpret_cast<HBITMAP>(brush));
  EXPECT_EQ(RenderImage(nullptr, 8, 8, 0, 0, true, 100, 0, false), nullptr);
  // Sizes that come out at 0 or below give no picture.
  EXPECT_EQ(RenderImage(picture.bitmap(), 0, 0, 0, 0, false, 0, 0, false), nullptr);
  EXPECT_EQ(RenderImage(picture.bitmap(), -4, 4, 0, 0, false, 100, 0, false), nullptr);
  EXPECT_EQ(RenderImage(picture.bitmap(), 4, -4, 0, kRed, false, 100, 0, false), nullptr);
  DeleteObject(brush);
}

// A picture element of 10000 mm seen at 100 % would be a cache of 4 GB: renders beyond
// the largest picture the system makes are refused before anything is allocated, in
// 24 bits and in 1 bit (which may have 24 times the pixels).
TEST(ShapecoreRasterTest, RenderImageRefusesPicturesBeyondThePictureLimit) {
  Section picture(24, 4, 4);
  Section texture(24, 2, 2);
  EXPECT_EQ(RenderImage(picture.bitmap(), 37795, 37795, 0, -1, false, 100, 0, false), nullptr);
  EXPECT_EQ(RenderImage(picture.bitmap(), 100000, 30000, 0, -1, false, 100, 0, true), nullptr);
  EXPECT_EQ(
      TextureImage(picture.bitmap(), texture.bitmap(), 37795, 37795, 0, -1, false, 100, 0, false),
      nullptr);
  // A 1-bit render of more pixels than any 24-bit one, within the limit, is made.
  HBITMAP mono = RenderImage(picture.bitmap(), 20000, 20000, 0, -1, false, 100, 0, true);
  EXPECT_NE(mono, nullptr);
  DeleteObject(mono);
}

TEST(ShapecoreRasterTest, TextureTiledOverACopyOfThePicture) {
  Section picture(24, 5, 3);
  picture.Fill(kBlack);
  Section texture(24, {"wk", "kk"}, Legend);
  struct Case {
    const char* name;
    bool invert;
    Rows expect;
  };
  const Case cases[] = {
      // ORed on, tiles clipped at the right edge.
      {"ORed", false, {"wkwkw", "kkkkk", "wkwkw"}},
      // The inverted (white) picture ANDed with the texture keeps its white pixels.
      {"ANDed", true, {"wkwkw", "kkkkk", "wkwkw"}},
  };
  for (const auto& c : cases) {
    const HBITMAP result =
        TextureImage(picture.bitmap(), texture.bitmap(), 5, 3, 0, -1, c.invert, 101, 1, false);
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_NE(result, picture.bitmap()) << c.name;
    EXPECT_EQ(BitmapRows(result, Name), c.expect) << c.name;
    DeleteObject(result);
    // Neither the caller's picture nor its texture was drawn on or freed.
    EXPECT_EQ(picture.Rows(Name), Rows(3, "kkkkk")) << c.name;
    EXPECT_EQ(GetObjectType(texture.bitmap()), static_cast<DWORD>(OBJ_BITMAP)) << c.name;
    EXPECT_EQ(texture.Rows(Name), (Rows{"wk", "kk"})) << c.name;
  }
  // Without a texture the rendered picture comes back as RenderImage gives it.
  EXPECT_EQ(TextureImage(picture.bitmap(), nullptr, 5, 3, 0, 0, false, 101, 1, false),
            picture.bitmap());
}

TEST(ShapecoreRasterTest, TextureScaledBeforeTiling) {
  Section picture(24, 4, 2);
  picture.Fill(kBlack);
  Section texture(24, {"wwkk", "wwkk", "kkkk", "kkkk"}, Legend);
  // Half size: the 4 x 4 texture becomes 2 x 2 (one white pixel) and is tiled twice.
  const HBITMAP result =
      TextureImage(picture.bitmap(), texture.bitmap(), 4, 2, 0, -1, false, 50, 0, false);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(BitmapRows(result, Name), (Rows{"wkwk", "kkkk"}));
  DeleteObject(result);
}

TEST(ShapecoreRasterTest, EveryTemporaryIsFreed) {
  Section picture(24, kSource, Legend);
  Section mono_picture(1, {"wk", "kw"}, Legend);
  Section texture(24, {"wk", "kk"}, Legend);
  Section canvas(24, 8, 8);
  Section mono_canvas(1, 8, 8);
  const auto run_all = [&] {
    {
      const SectionDC dc(canvas);
      const SectionDC mono_dc(mono_canvas);
      for (const bool true_color : {false, true}) {
        for (const bool mono : {false, true}) {
          TransparentBltExport()(dc.get(), picture.bitmap(), 1, 1, 1, 1, 3, 2, true_color, true,
                                 mono, kMagenta);
          TransparentBltExport()(mono_dc.get(), mono_picture.bitmap(), 0, 0, 0, 0, 2, 2, true_color,
                                 true, mono, kWhite);
        }
      }
    }
    for (const int bk : {0, static_cast<int>(kRed)}) {
      for (const bool invert : {false, true}) {
        for (const bool mono : {false, true}) {
          HBITMAP copy = CopyImageExport()(picture.bitmap(), bk, invert, mono);
          DeleteGDIObject(reinterpret_cast<HGDIOBJ*>(&copy));
          HBITMAP rendered = RenderImage(picture.bitmap(), 9, 7, 1, bk, invert, 0, 0, mono);
          DeleteGDIObject(reinterpret_cast<HGDIOBJ*>(&rendered));
          HBITMAP textured =
              TextureImage(picture.bitmap(), texture.bitmap(), 5, 3, 1, bk, invert, 101, 1, mono);
          DeleteGDIObject(reinterpret_cast<HGDIOBJ*>(&textured));
        }
      }
    }
  };
  run_all();  // anything the platform keeps after a first use is made now
  const long before = HeldGdiObjects();
  for (int i = 0; i < 3; ++i) run_all();
  EXPECT_EQ(HeldGdiObjects(), before);
}

}  // namespace
}  // namespace tessaroxa::geometry
