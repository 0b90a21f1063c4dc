/*
 * These tests save a 24-bit and a 1-bit bitmap as TIFF (with the flag off and on) and as PCX into
 * memory. Each is loaded back through ImageLoadFromStream and must come back as 24 bits at the
 * same width, with the painted pixels intact.
 */
#include <gtest/gtest.h>

#include "imaging/memory_stream.h"
#include "imaging/picture_savers_win.h"
#include "imaging/pixvane.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;

void Paint(HBITMAP bitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The bitmap is selected into a memory DC to be painted. The old object is put back before the
  // DC is deleted.
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(255, 255, 255));
  SetPixel(dc, 4, 2, RGB(10, 200, 30));
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST(PictureSaversTest, TiffAndPcxReadBackAsTwentyFourBits) {
  OwnedBitmap colour(Create24BitDIBitmap(5, 3));
  OwnedBitmap mono(Create1BitDIBitmap(5, 3));
  Paint(colour.get());
  Paint(mono.get());
  for (HBITMAP source : {colour.get(), mono.get()}) {
    for (int format = 0; format < 3; ++format) {
      MemoryStream stream;
      const bool saved = format == 2 ? SaveBitmapAsPcx(source, stream, 96)
                                     : SaveBitmapAsTiff(source, stream, 300, format == 1);
      ASSERT_TRUE(saved) << format;
      OwnedBitmap back(ImageLoadFromStream(&stream));
      ASSERT_TRUE(back) << format;
      EXPECT_EQ(Facts(back.get()).bits, 24);
      EXPECT_EQ(Facts(back.get()).width, 5);
      // White must survive even from the 1-bit source.
      EXPECT_EQ(PixelOf(back.get(), 0, 0), RGB(255, 255, 255));
      EXPECT_EQ(PixelOf(back.get(), 4, 2), PixelOf(source, 4, 2));
    }
  }
  MemoryStream stream;
  // Null bitmaps are refused before anything reaches the stream, which stays at 0 bytes.
  EXPECT_FALSE(SaveBitmapAsTiff(nullptr, stream, 0, true));
  EXPECT_FALSE(SaveBitmapAsPcx(nullptr, stream, 0));
  EXPECT_EQ(stream.Size(), 0);
}

}  // namespace
}  // namespace tessaroxa::imaging
