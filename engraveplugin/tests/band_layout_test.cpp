#include "engraveplugin/band_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessaroxa::engraveplugin {
namespace {

TEST(BandLayoutTest, BandSizes) {
  struct Case {
    std::int32_t w, h;
    std::int32_t row_bytes, rows, bands;
  };
  const Case cases[] = {
      {32768, 2000, 4096, 1025, 2},  // 8,192,000 bytes: the second band holds 975 rows
      {32768, 2050, 4096, 1025, 2},  // an exact multiple of R
      {32768, 1024, 4096, 1024, 1},  // 4 MiB exactly fit one band
      {33, 7, 8, 7, 1},
      {40000000, 3, 5000000, 2, 2},  // a row alone exceeds the band size
  };
  for (const Case& c : cases) {
    const auto layout = MetafileBands(c.w, c.h);
    ASSERT_TRUE(layout) << c.w;
    EXPECT_EQ(layout->RowBytes, c.row_bytes) << c.w << "x" << c.h;
    EXPECT_EQ(layout->BandRows, c.rows) << c.w << "x" << c.h;
    EXPECT_EQ(layout->Bands, c.bands) << c.w << "x" << c.h;
  }
  EXPECT_FALSE(MetafileBands(0, 10));
  EXPECT_FALSE(MetafileBands(10, -1));
  const BandLayout layout = *MetafileBands(32768, 2000);
  EXPECT_EQ(BandRows(layout, 2000, 0), (BandCopy{0, 975, 1025}));
  EXPECT_EQ(BandRows(layout, 2000, 1), (BandCopy{50, 0, 975}));
}

// Draws a picture band by band as the metafile job does (band bitmaps bottom-up, rows
// of the picture numbered from the top) and copies the bands with BandRows: the buffer
// must be the bottom-up picture, whole, for every band height.
TEST(BandLayoutTest, BandsAssembleTheWholePictureBottomUp) {
  constexpr std::int32_t kHeight = 12;
  const auto picture_row = [](std::int32_t y) { return static_cast<std::uint8_t>(y + 1); };
  for (const std::int32_t rows : {12, 5, 4, 3, 1, 13}) {
    BandLayout layout{1, rows, kHeight / rows + (kHeight % rows > 0 ? 1 : 0)};
    std::vector<std::uint8_t> buffer(kHeight, 0);
    for (std::int32_t k = 0; k < layout.Bands; ++k) {
      std::vector<std::uint8_t> band(rows, 0xEE);
      for (std::int32_t r = 0; r < rows; ++r) {
        const std::int32_t y = k * rows + r;  // the band's row r, drawn at its top-down place
        if (y < kHeight) band[rows - 1 - r] = picture_row(y);
      }
      const BandCopy copy = BandRows(layout, kHeight, k);
      ASSERT_GE(copy.SourceRow, 0);
      ASSERT_LE(copy.DestRow + copy.Rows, kHeight);
      std::memcpy(&buffer[copy.DestRow], &band[copy.SourceRow], copy.Rows);
    }
    for (std::int32_t m = 0; m < kHeight; ++m) {
      EXPECT_EQ(buffer[m], picture_row(kHeight - 1 - m)) << "rows " << rows << " memory row " << m;
    }
  }
}

TEST(BandLayoutTest, EnhancedMetafileInkRectangle) {
  const InkScanArea area = EmfInkScanArea(100, 60, 500);
  EXPECT_EQ(area.Width, 151);
  EXPECT_EQ(area.Height, 60 + 31 + 1);
  EXPECT_EQ(EmfInkScanArea(3000, 100, 500).Width, 3501);
  EXPECT_EQ(EmfDrawRectAfterScan(100, 60, 0, 0), (IntRect{0, 0, 0, 0}));
  EXPECT_EQ(EmfDrawRectAfterScan(100, 60, 99, 59), (IntRect{0, 0, 100, 60}));
  EXPECT_EQ(EmfDrawRectAfterScan(100, 60, 50, 30), (IntRect{0, 0, 199, 119}));
}

// Pictures as text rows: '#' ink.
std::int32_t BorderOf(const std::vector<std::string>& rows) {
  const auto w = static_cast<std::int32_t>(rows[0].size());
  const auto h = static_cast<std::int32_t>(rows.size());
  return BorderLineWidth(w, h, [&](std::int32_t x, std::int32_t y) { return rows[y][x] == '#'; });
}

TEST(BandLayoutTest, BorderLineWidth) {
  std::vector<std::string> ring(12, std::string(12, '.'));
  for (std::int32_t y = 1; y < 11; ++y) {
    for (std::int32_t x = 1; x < 11; ++x) {
      if (x < 4 || x > 7 || y < 4 || y > 7) ring[y][x] = '#';
    }
  }
  EXPECT_EQ(BorderOf(ring), 4);  // the white ring and the 3-pixel frame inside it

  std::vector<std::string> solid(9, std::string(9, '#'));
  for (std::int32_t y = 2; y < 7; ++y) solid[y] = "##.....##";
  EXPECT_EQ(BorderOf(solid), 2);

  std::vector<std::string> blank(6, std::string(6, '.'));
  EXPECT_EQ(BorderOf(blank), 0);
  std::vector<std::string> thin_top = blank;
  thin_top[0] = "######";
  thin_top[2] = "##....";  // the row across is inked, the column down is not
  EXPECT_EQ(BorderOf(thin_top), 1);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
