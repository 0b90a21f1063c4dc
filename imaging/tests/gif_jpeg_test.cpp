// GIF and JPEG pictures made here with the encoders of the same libraries.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "imaging/pixvane.h"
#include "imaging/tests/jpeg_maker.h"
#include "imaging/tests/win_test_support.h"

namespace tessaroxa::imaging {
namespace {

using test_support::Facts;
using test_support::OwnedBitmap;
using test_support::PixelOf;

using Bytes = std::vector<std::uint8_t>;

// giflib output callback: `EGifOpen` stores `&out` as `UserData`, so each block the encoder emits
// is appended to that vector, and returning `count` reports every write as complete.
int WriteToVector(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

// A 4 x 3 screen with a 2 x 2 image at (1, 1): colour 0 black, 1 red, 2 green.
Bytes MakeGif(bool interlaced) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // The 4 x 3 logical screen uses the four-colour global map and background index 0, so screen
  // pixels outside the 2 x 2 image are expected to show colour 0, black.
  EGifPutScreenDesc(gif, 4, 3, 2, 0, map);
  // The image sits at left 1, top 1 with no local colour map, so it covers screen pixels (1..2,
  // 1..2).
  EGifPutImageDesc(gif, 1, 1, 2, 2, interlaced, nullptr);
  GifPixelType rows[2][2] = {{1, 2}, {2, 1}};
  // An interlaced image of two rows sends them in the same order (passes 1 and 4).
  EGifPutLine(gif, rows[0], 2);
  EGifPutLine(gif, rows[1], 2);
  // The colour map is freed only after the file is closed, because the encoder works from it until
  // then.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// Worked mapping: screen (1, 1) is `rows[0][0]` = 1, red; (2, 1) is `rows[0][1]` = 2, green; (2,
// 2) is `rows[1][1]` = 1, red; (0, 0) lies outside the image and is black. The bitmap is expected
// to take the 4 x 3 screen size, not the 2 x 2 image size.
TEST(GifTest, FirstImageOnItsScreenInEightBits) {
  for (bool interlaced : {false, true}) {
    const Bytes gif = MakeGif(interlaced);
    OwnedBitmap bitmap(ImageLoadFromBuffer(gif.data(), static_cast<int>(gif.size())));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Facts(bitmap.get()).width, 4);
    EXPECT_EQ(Facts(bitmap.get()).height, 3);
    EXPECT_EQ(Facts(bitmap.get()).bits, 8);
    EXPECT_EQ(PixelOf(bitmap.get(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(bitmap.get(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(bitmap.get(), 2, 1), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(bitmap.get(), 2, 2), RGB(255, 0, 0));
  }
  Bytes cut = MakeGif(false);
  // Keeping only the first half drops the end of the image data and the trailer, and the loader is
  // expected to give null.
  cut.resize(cut.size() / 2);
  EXPECT_EQ(ImageLoadFromBuffer(cut.data(), static_cast<int>(cut.size())), nullptr);
}

// A 16 x 8 baseline picture of one flat colour (200 in every sample).
Bytes MakeJpeg(int components) {
  return test_support::MakeJpeg({16, 8, components}, [](int, std::vector<unsigned char>& row) {
    std::fill(row.begin(), row.end(), 200);
  });
}

TEST(JpegTest, ColourAndGreyPictures) {
  // Three components are expected to load as a 24-bit bitmap and one component as an 8-bit bitmap.
  for (auto [components, bits] : {std::pair{3, 24}, {1, 8}}) {
    const Bytes jpeg = MakeJpeg(components);
    OwnedBitmap bitmap(ImageLoadFromBuffer(jpeg.data(), static_cast<int>(jpeg.size())));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Facts(bitmap.get()).width, 16);
    EXPECT_EQ(Facts(bitmap.get()).height, 8);
    EXPECT_EQ(Facts(bitmap.get()).bits, bits);
    // JPEG is lossy, so the flat 200 is checked within 3; only red and blue are compared.
    const COLORREF c = PixelOf(bitmap.get(), 5, 5);
    EXPECT_NEAR(GetRValue(c), 200, 3);
    EXPECT_NEAR(GetBValue(c), 200, 3);
  }
  Bytes cut = MakeJpeg(3);
  // Forty bytes keep only the start of the stream, before any pixel data.
  cut.resize(40);
  EXPECT_EQ(ImageLoadFromBuffer(cut.data(), static_cast<int>(cut.size())), nullptr);
}

}  // namespace
}  // namespace tessaroxa::imaging
