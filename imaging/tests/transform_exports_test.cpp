/*
 * Drives the bitmap exports declared in pixvane.h through GDI, using small white DIBs with a few
 * painted pixels, and checks the size, bit depth and pixel colours of each result. The helpers
 * paint a bitmap white with PatBlt and set single pixels through a memory DC, selecting the old
 * object back before the DC is deleted. The tests also pin which handle comes back: some exports
 * return their input unchanged in trivial cases, others build a new bitmap, and results are freed
 * through OwnedBitmap.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging::test_support {
namespace {

// A white 24-bit DIB with the given pixels painted.
HBITMAP White24(int width, int height) {
  HBITMAP bitmap = Create24BitDIBitmap(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  // GDI lets a bitmap sit in only one DC at a time, so the old object goes back before DeleteDC
  // and the bitmap is free for later use.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

void SetPixels(HBITMAP bitmap, std::initializer_list<POINT> points, COLORREF colour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (POINT p : points) SetPixelV(dc, p.x, p.y, colour);
  SelectObject(dc, old);
  DeleteDC(dc);
}

HBITMAP White1Bit(int width, int height) {
  HBITMAP bitmap = Create1BitDIBitmap(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

TEST(ClipMonochrome, ReturnsTheInputZeroOrTheInkBox) {
  OwnedBitmap full(White1Bit(20, 10));
  SetPixels(full.get(), {{0, 0}, {19, 9}}, RGB(0, 0, 0));
  // Ink in both far corners leaves nothing to crop, so the same handle comes back.
  EXPECT_EQ(ClipMonochrome(full.get(), nullptr), full.get());

  OwnedBitmap blank(White1Bit(20, 10));
  // A picture with no ink gives nullptr.
  EXPECT_EQ(ClipMonochrome(blank.get(), nullptr), nullptr);

  OwnedBitmap inner(White1Bit(20, 10));
  SetPixels(inner.get(), {{3, 2}, {7, 5}}, RGB(0, 0, 0));
  OwnedBitmap cropped(ClipMonochrome(inner.get(), nullptr));
  ASSERT_TRUE(cropped);
  EXPECT_NE(cropped.get(), inner.get());
  // Ink from (3,2) to (7,5) gives 7 - 3 + 1 = 5 by 5 - 2 + 1 = 4.
  EXPECT_EQ(Facts(cropped.get()).width, 5);
  EXPECT_EQ(Facts(cropped.get()).height, 4);
  EXPECT_EQ(Facts(cropped.get()).bits, 1);
  EXPECT_EQ(PixelOf(cropped.get(), 0, 0), RGB(0, 0, 0));

  OwnedBitmap colour(White24(4, 4));
  // A 24-bit picture is not cropped and comes back as is.
  EXPECT_EQ(ClipMonochrome(colour.get(), nullptr), colour.get());
}

TEST(ClipBitmap, CutsTheInkBoxWithItsMargin) {
  OwnedBitmap blank(White24(30, 20));
  int size[2] = {};
  OwnedBitmap whole(ClipBitmap(blank.get(), 1, size, nullptr));
  ASSERT_TRUE(whole);
  // A blank 30 x 20 picture keeps its whole area with the margin of 1 added on each side, giving
  // 32 x 22; size reports the area without the margin.
  EXPECT_EQ(Facts(whole.get()).width, 32);
  EXPECT_EQ(Facts(whole.get()).height, 22);
  EXPECT_EQ(size[0], 30);
  EXPECT_EQ(size[1], 20);

  OwnedBitmap column(White24(30, 20));
  SetPixels(column.get(), {{0, 5}, {0, 9}}, RGB(0, 0, 0));
  OwnedBitmap cut(ClipBitmap(column.get(), 0, size, nullptr));
  ASSERT_TRUE(cut);
  // Ink at (0,5) and (0,9) with margin 0 cuts to 1 by 9 - 5 + 1 = 5, keeping 24 bits.
  EXPECT_EQ(Facts(cut.get()).width, 1);
  EXPECT_EQ(Facts(cut.get()).height, 5);
  EXPECT_EQ(Facts(cut.get()).bits, 24);

  // A stock brush handle is not a bitmap and is returned unchanged.
  HBITMAP not_a_bitmap = reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(ClipBitmap(not_a_bitmap, 1, size, nullptr), not_a_bitmap);
}

// 0x12: mirrored left-right, then turned clockwise.
TEST(RotateMirrorBitmap, MirrorsThenTurns) {
  HBITMAP same = White24(4, 3);
  // Mode 0 returns the input itself, so the test deletes that one handle once.
  EXPECT_EQ(RotateMirrorBitmap(same, 0), same);
  DeleteObject(same);

  HBITMAP source = White24(4, 3);
  SetPixels(source, {{1, 0}}, RGB(255, 0, 0));
  OwnedBitmap out(RotateMirrorBitmap(source, 0x12));  // takes the source over
  ASSERT_TRUE(out);
  ASSERT_EQ(Facts(out.get()).width, 3);
  ASSERT_EQ(Facts(out.get()).height, 4);
  // Mirrored: (2, 0); turned clockwise: (H - 1 - y, x) = (2, 2).
  EXPECT_EQ(PixelOf(out.get(), 2, 2), RGB(255, 0, 0));

  HBITMAP mono_source = White24(4, 3);
  SetPixels(mono_source, {{0, 0}}, RGB(200, 200, 200));
  // Mode 0x20 gives a 1-bit picture in which a grey of 200 turns black and white stays white.
  OwnedBitmap mono(RotateMirrorBitmap(mono_source, 0x20));
  EXPECT_EQ(Facts(mono.get()).bits, 1);
  EXPECT_EQ(PixelOf(mono.get(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(mono.get(), 1, 0), RGB(255, 255, 255));
}

TEST(RotateAndClipImage, TurnsAndCropsToTheInk) {
  // The test never frees source; only the result is wrapped in OwnedBitmap.
  HBITMAP source = White24(200, 100);
  SetPixels(source, {{0, 0}, {199, 99}}, RGB(0, 0, 0));
  OwnedBitmap out(RotateAndClipImage(source, 900));
  ASSERT_TRUE(out);
  // Ink at opposite corners keeps the whole area, so 900 only swaps the sides and 200 x 100
  // becomes 100 x 200.
  EXPECT_EQ(Facts(out.get()).width, 100);
  EXPECT_EQ(Facts(out.get()).height, 200);

  HBITMAP column = White24(50, 40);
  SetPixels(column, {{0, 3}, {0, 30}}, RGB(0, 0, 0));
  // 3600 leaves the orientation as it was, so only the crop acts: ink at (0,3) and (0,30) gives 1
  // by 30 - 3 + 1 = 28.
  OwnedBitmap cut(RotateAndClipImage(column, 3600));
  EXPECT_EQ(Facts(cut.get()).width, 1);
  EXPECT_EQ(Facts(cut.get()).height, 28);
}

TEST(MirrorBitmap, MirrorsIntoANewPicture) {
  OwnedBitmap source(White24(5, 2));
  SetPixels(source.get(), {{0, 1}}, RGB(0, 0, 255));
  OwnedBitmap mirrored(MirrorBitmap(source.get()));
  ASSERT_TRUE(mirrored);
  // x = 0 mirrors to 5 - 1 - 0 = 4 in the new picture, while the source keeps its own pixel.
  EXPECT_EQ(PixelOf(mirrored.get(), 4, 1), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(source.get(), 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(MirrorBitmap(nullptr), nullptr);
}

TEST(TransparentBlt, LeavesKeyColourPixelsOut) {
  // The export is looked up by name in the already loaded Pixvane.dll and cast to its
  // function-pointer type.
  const auto PixvaneTransparentBlt = reinterpret_cast<PixvaneTransparentBltFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Pixvane.dll"), "TransparentBlt")));
  ASSERT_NE(PixvaneTransparentBlt, nullptr);
  OwnedBitmap target(White24(10, 10));
  OwnedBitmap picture(White24(4, 4));
  SetPixels(picture.get(), {{0, 0}, {1, 1}}, RGB(255, 0, 255));  // key colour
  SetPixels(picture.get(), {{2, 2}}, RGB(0, 128, 0));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target.get());
  const RECT all{0, 0, 10, 10};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  // The picture is drawn at (3,3). The key-coloured source (0,0) leaves the blue target pixel,
  // source (2,2) lands at (5,5) and the white source (3,0) at (6,3).
  EXPECT_TRUE(PixvaneTransparentBlt(dc, picture.get(), 3, 3, 0, 0, 4, 4, true, RGB(255, 0, 255)));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 200));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(dc, 6, 3), RGB(255, 255, 255));
  // With the key off, the magenta pixel is copied too.
  EXPECT_TRUE(PixvaneTransparentBlt(dc, picture.get(), 3, 3, 0, 0, 4, 4, false, 0));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 255));
  // A zero width fails, and so does a null DC below.
  EXPECT_FALSE(PixvaneTransparentBlt(dc, picture.get(), 0, 0, 0, 0, 0, 4, false, 0));
  EXPECT_FALSE(PixvaneTransparentBlt(nullptr, picture.get(), 0, 0, 0, 0, 4, 4, false, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST(BitmapAddNoise, ReducesByTheDivisorOrReturnsTheInput) {
  HBITMAP source = White24(41, 20);
  // Divisor 1 returns the input; divisor 2 gives 41 / 2 = 20 by 20 / 2 = 10, rounding down.
  EXPECT_EQ(BitmapAddNoise(source, 0, 1), source);
  OwnedBitmap reduced(BitmapAddNoise(source, 0, 2));  // takes the source over
  ASSERT_TRUE(reduced);
  EXPECT_EQ(Facts(reduced.get()).width, 20);
  EXPECT_EQ(Facts(reduced.get()).height, 10);
  EXPECT_EQ(PixelOf(reduced.get(), 5, 5), RGB(255, 255, 255));
}

TEST(MirrorRotateClipNoiseAAImage, RunsTheFiveStepsIntoAOneBitDeviceBitmap) {
  OwnedBitmap source(White24(200, 100));
  SetPixels(source.get(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {199, 99}, {198, 98}}, RGB(0, 0, 0));
  OwnedBitmap out(MirrorRotateClipNoiseAAImage(source.get(), 900, 0, 2, 1, 1, nullptr));
  ASSERT_TRUE(out);
  // Turning makes 200 x 100 into 100 x 200, the corner ink keeps the whole area through the clip,
  // and the 2 halves it to 50 x 100. Each corner's ink is a 2 x 2 block, which still covers a
  // whole pixel after halving.
  EXPECT_EQ(Facts(out.get()).width, 50);
  EXPECT_EQ(Facts(out.get()).height, 100);
  EXPECT_EQ(Facts(out.get()).bits, 1);
  // Turned counter-clockwise the top-left corner lies bottom-left; mirrored, bottom-right.
  EXPECT_EQ(PixelOf(out.get(), 49, 99), RGB(0, 0, 0));
  // The middle holds no ink and stays white.
  EXPECT_EQ(PixelOf(out.get(), 25, 50), RGB(255, 255, 255));
  EXPECT_EQ(Facts(source.get()).width, 200) << "the input stays the caller's";
}

TEST(CreateDragHandleImage, DrawsARingFilledWithTheComplement) {
  OwnedBitmap grip(CreateDragHandleImage(12, RGB(255, 0, 0)));
  ASSERT_TRUE(grip);
  EXPECT_EQ(Facts(grip.get()).width, 12);
  EXPECT_EQ(Facts(grip.get()).height, 12);
  // The corner outside the ring stays white. The centre is the complement of red, with low red and
  // high green, and the ring is redder than it is green.
  EXPECT_EQ(PixelOf(grip.get(), 0, 0), RGB(255, 255, 255));
  const COLORREF centre = PixelOf(grip.get(), 6, 6);
  EXPECT_LT(GetRValue(centre), 40);
  EXPECT_GT(GetGValue(centre), 200);
  const COLORREF ring = PixelOf(grip.get(), 6, 2);
  EXPECT_GT(GetRValue(ring), GetGValue(ring));
  // A size of 1 gives nullptr.
  EXPECT_EQ(CreateDragHandleImage(1, 0), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging::test_support
