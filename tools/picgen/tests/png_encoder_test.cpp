/*
 * Parses the PNG encoders' output with its own chunk reader and inflates the pixel data with zlib.
 * The stream must be the signature followed by exactly IHDR, IDAT and IEND, each with a matching
 * CRC, and IDAT must inflate to unfiltered scanlines equal to the canvas. Opaque canvases are
 * expected as 8-bit RGB and any others as RGBA. The 1-bit grey form packs eight pixels per byte.
 */
#include "tools/picgen/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/picgen/recipes.h"
#include "tools/picgen/tests/byte_read.h"

namespace tessaroxa::picgen {
namespace {

using test_support::ReadU32Be;

struct Chunk {
  std::string type;
  Bytes data;
  std::uint32_t stored_crc;
};

// Chunks follow the 8-byte signature as a 4-byte big-endian length, a 4-byte type, the data and a
// 4-byte CRC, so each one takes 12 + length bytes. A truncated chunk throws from CheckRange.
std::vector<Chunk> ParseChunks(const Bytes& png) {
  std::vector<Chunk> chunks;
  std::size_t offset = kPngSignature.size();
  while (offset < png.size()) {
    const std::uint32_t length = ReadU32Be(png, offset);
    test_support::CheckRange(png, offset + 8, std::size_t{length} + 4);
    Chunk chunk;
    chunk.type.assign(png.begin() + offset + 4, png.begin() + offset + 8);
    chunk.data.assign(png.begin() + offset + 8, png.begin() + offset + 8 + length);
    chunk.stored_crc = ReadU32Be(png, offset + 8 + length);
    chunks.push_back(chunk);
    offset += 12 + std::size_t{length};
  }
  return chunks;
}

// The CRC covers the type and the data but not the length. crc32(0, Z_NULL, 0) supplies zlib's
// initial value.
std::uint32_t ComputedCrc(const Chunk& chunk) {
  Bytes covered(chunk.type.begin(), chunk.type.end());
  covered.insert(covered.end(), chunk.data.begin(), chunk.data.end());
  return static_cast<std::uint32_t>(crc32_z(crc32(0, Z_NULL, 0), covered.data(), covered.size()));
}

Bytes Inflate(const Bytes& compressed, std::size_t expected_size) {
  // One spare byte shows a stream longer than expected.
  Bytes raw(expected_size + 1);
  uLongf raw_size = raw.size();
  // A stream of more than expected_size + 1 bytes overflows the buffer and uncompress fails, which
  // throws. Exactly one extra byte is kept, so the later comparison fails.
  const int result = uncompress(raw.data(), &raw_size, compressed.data(), compressed.size());
  if (result != Z_OK) throw std::runtime_error("IDAT does not inflate: " + std::to_string(result));
  raw.resize(raw_size);
  return raw;
}

// Filter None on every row, then the pixels in RGB or RGBA order.
Bytes ExpectedScanlines(const Canvas& canvas, bool with_alpha) {
  Bytes rows;
  for (int y = 0; y < canvas.height(); ++y) {
    // Filter type 0 opens each row, so an opaque 3 x 2 canvas expects 2 * (1 + 9) = 20 bytes.
    rows.push_back(0);
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.pixel(x, y);
      rows.insert(rows.end(), {p.r, p.g, p.b});
      if (with_alpha) rows.push_back(p.a);
    }
  }
  return rows;
}

Canvas OpaqueCanvas() {
  Canvas canvas(3, 2);
  canvas.FillRect(0, 0, 3, 2, {10, 20, 30, 255});
  canvas.set_pixel(2, 1, {200, 100, 50, 255});
  return canvas;
}

Canvas OneTransparentPixel() { return Canvas(1, 1); }

Canvas WideTranslucentRow() {
  Canvas canvas(17, 1);
  for (int x = 0; x < 17; ++x)
    canvas.set_pixel(x, 0, {static_cast<std::uint8_t>(x * 15), 0, 7, 99});
  return canvas;
}

TEST(PngEncoder, WritesValidStreamWithTheCanvasPixels) {
  struct Case {
    const char* name;
    Canvas canvas;
    std::uint8_t colour_type;
  };
  // Colour type 2 (RGB) is expected only when every pixel is opaque; a single transparent pixel is
  // enough for 6 (RGBA).
  const Case cases[] = {
      {"test pattern", FindRecipe("test-pattern")->make().canvas, 6},
      {"opaque", OpaqueCanvas(), 2},
      {"one transparent pixel", OneTransparentPixel(), 6},
      {"wide translucent row", WideTranslucentRow(), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes png = EncodePng(c.canvas);
    ASSERT_GE(png.size(), kPngSignature.size());
    EXPECT_TRUE(std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin()));

    const std::vector<Chunk> chunks = ParseChunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const Chunk& chunk : chunks) EXPECT_EQ(chunk.stored_crc, ComputedCrc(chunk)) << chunk.type;

    const Bytes& header = chunks[0].data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(ReadU32Be(header, 0), static_cast<std::uint32_t>(c.canvas.width()));
    EXPECT_EQ(ReadU32Be(header, 4), static_cast<std::uint32_t>(c.canvas.height()));
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], c.colour_type);
    EXPECT_EQ(header[10], 0) << "compression";
    EXPECT_EQ(header[11], 0) << "filter method";
    EXPECT_EQ(header[12], 0) << "interlace";

    const Bytes expected = ExpectedScanlines(c.canvas, c.colour_type == 6);
    EXPECT_EQ(Inflate(chunks[1].data, expected.size()), expected);
  }
}

TEST(PngEncoder, EndChunkIsEmptyWithItsWellKnownCrc) {
  const std::vector<Chunk> chunks = ParseChunks(EncodePng(OpaqueCanvas()));
  ASSERT_FALSE(chunks.empty());
  EXPECT_TRUE(chunks.back().data.empty());
  EXPECT_EQ(chunks.back().stored_crc, 0xAE426082u);
}

TEST(PngEncoder, RejectsEmptyCanvas) {
  EXPECT_THROW(EncodePng(Canvas(0, 4)), std::invalid_argument);
  EXPECT_THROW(EncodePng(Canvas(4, 0)), std::invalid_argument);
  EXPECT_THROW(EncodePng1Bit(Canvas(0, 4)), std::invalid_argument);
}

// Nine columns cross a byte boundary; the padding bits of the second byte stay 0.
TEST(PngEncoder, OneBitGreyPacksDarkPixelsAsZeroBits) {
  Canvas canvas(9, 2);
  canvas.FillRect(0, 0, 9, 2, {255, 255, 255, 255});
  canvas.set_pixel(0, 0, {0, 0, 0, 255});
  canvas.set_pixel(8, 0, {100, 100, 100, 255});
  canvas.set_pixel(3, 1, {127, 128, 128, 255});  // 383: still dark
  const std::vector<Chunk> chunks = ParseChunks(EncodePng1Bit(canvas));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].data[8], 1) << "bit depth";
  EXPECT_EQ(chunks[0].data[9], 0) << "grey";
  // Row 0: black, seven whites, then dark pixel 8 and seven padding zeros give 0x7F, 0x00. Row 1:
  // dark pixel 3 gives 0xEF, then white pixel 8 and padding give 0x80. Each row starts with filter
  // byte 0.
  const Bytes expected = {0, 0x7F, 0x00, 0, 0xEF, 0x80};
  EXPECT_EQ(Inflate(chunks[1].data, expected.size()), expected);
}

}  // namespace
}  // namespace tessaroxa::picgen
