/*
 * Checks ParseBmp, which finds where a BMP's colour table and pixel rows lie and rejects files
 * whose header disagrees with the bytes present. Bmp builds a file with a 40-byte info header and
 * no compression, filling the pixel bytes with 0x55.
 */
#include "imaging/bmp_layout.h"

#include <gtest/gtest.h>

#include "imaging/byte_writer.h"
#include "imaging/tests/bomb_pictures.h"

namespace tessaroxa::imaging {
namespace {

Bytes Bmp(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t colours,
          std::size_t pixel_bytes) {
  return test_support::BmpFile(width, height, bits, 0, colours, Bytes(pixel_bytes, 0x55));
}

// 54 is the 14-byte file header plus the 40-byte info header. Four 4-byte colours then put the
// bits at 70. Three 8-bit pixels pad to 4 bytes, so two rows make 8. Five 24-bit pixels are 15
// bytes, padded to 16.
TEST(BmpLayoutTest, FindsTheColourTableAndRows) {
  BmpLayout layout;
  ASSERT_TRUE(ParseBmp(Bmp(3, -2, 8, 4, 8), layout));
  EXPECT_EQ(layout.colour_count, 4u);
  EXPECT_EQ(layout.colour_table_offset, 54u);
  EXPECT_EQ(layout.bits_offset, 70u);
  EXPECT_EQ(layout.bits_size, 8u);
  ASSERT_TRUE(ParseBmp(Bmp(5, 1, 24, 0, 16), layout));
  EXPECT_EQ(layout.bits_size, 16u);
}

// 5 pixels at 24 bits need 16 bytes a row, 32 for two, and only 31 are given. The huge case
// declares a size no file can hold.
TEST(BmpLayoutTest, FilesThatLieFail) {
  BmpLayout layout;
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"rows cut short", Bmp(5, 2, 24, 0, 31)},
      {"colour table past the end",
       [] {
         Bytes f = Bmp(1, 1, 8, 0, 0);
         return f;
       }()},
      {"width 0", Bmp(0, 1, 24, 0, 4)},
      {"height 0", Bmp(1, 0, 24, 0, 4)},
      {"bits per pixel 7", Bmp(1, 1, 7, 0, 4)},
      {"huge picture", Bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 4)},
      {"not BM",
       [] {
         Bytes f = Bmp(1, 1, 24, 0, 4);
         f[0] = 'X';
         return f;
       }()},
      {"cut inside the header",
       [] {
         Bytes f = Bmp(1, 1, 24, 0, 4);
         f.resize(30);
         return f;
       }()},
  };
  // One layout is reused, and only the result is checked.
  for (const auto& c : cases) EXPECT_FALSE(ParseBmp(c.file, layout)) << c.what;
}

}  // namespace
}  // namespace tessaroxa::imaging
