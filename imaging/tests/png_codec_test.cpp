// The PNG decoder against files made byte by byte: chunks that declare far more than
// the file holds are refused without being held, and the pictures around them still
// decode as before. Natively this runs over the machine's libpng with every single
// allocation bounded (below), so a chunk taken at its declared length crashes the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/png_codec.h"
#include "imaging/tests/png_maker.h"

#if defined(__SANITIZE_ADDRESS__)
// Far above what a test picture needs, far below what a lying chunk asks for.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=64"; }
#endif

namespace tessaroxa::imaging {
namespace {

using PngBytes = std::vector<std::uint8_t>;
using test_support::MakePng;
using test_support::PngWithLyingChunk;

// A valid picture with `type` holding `data` between its header and its pixels.
PngBytes PngWithChunk(const char* type, const PngBytes& data) {
  const PngBytes plain = MakePng(2, 1, 8, 0, {0x10, 0xF0});
  PngBytes png(plain.begin(), plain.begin() + 33);
  test_support::AppendChunk(png, type, data);
  png.insert(png.end(), plain.begin() + 33, plain.end());
  return png;
}

TEST(PngCodecTest, ChunksThatDeclareMoreThanTheFileHoldsAreRefusedUnread) {
  for (const char* type : test_support::kHeldChunkTypes) {
    for (const std::uint32_t declared : {0x3FFFFFF0u, 0x7FFFFFFFu, 9'000'000u}) {
      const PngBytes png = PngWithLyingChunk(type, declared, 16);
      Pixmap picture;
      EXPECT_EQ(DecodePng(png, picture).error(), PictureError::kDamaged) << type << " " << declared;
      EXPECT_EQ(picture.width, 0) << type;
    }
  }
  EXPECT_EQ(PngWithLyingChunk("tEXt", 0x3FFFFFF0u, 16).size(), 57u);
}

TEST(PngCodecTest, PicturesWithTheChunksTheProgramDoesNotUseDecodeAsWithout) {
  Pixmap plain;
  ASSERT_TRUE(DecodePng(MakePng(2, 1, 8, 0, {0x10, 0xF0}), plain));
  const PngBytes text = {'T', 'i', 't', 'l', 'e', 0, 's', 'e', 'a', 'l'};
  const struct {
    const char* type;
    PngBytes data;
  } chunks[] = {
      {"tEXt", text},
      {"zTXt", {'k', 0, 0, 0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"gAMA", {0, 0, 0xB1, 0x8F}},
      {"pHYs", {0, 0, 0x0E, 0xC4, 0, 0, 0x0E, 0xC4, 1}},
      {"tIME", {0x07, 0xEA, 12, 16, 7, 0, 0}},
      {"zzZz", PngBytes(200, 7)},
  };
  for (const auto& chunk : chunks) {
    Pixmap picture;
    ASSERT_TRUE(DecodePng(PngWithChunk(chunk.type, chunk.data), picture)) << chunk.type;
    EXPECT_EQ(picture.width, plain.width) << chunk.type;
    EXPECT_EQ(picture.bits_per_pixel, plain.bits_per_pixel) << chunk.type;
    EXPECT_EQ(picture.pixels, plain.pixels) << chunk.type;
  }
}

// Leaves the fuzz corpus's pictures in the build tree: each must decode, or the
// fuzzer would reach nothing past the header.
TEST(PngCodecTest, WritesPicturesForTheFuzzCorpusThatDecode) {
  const std::filesystem::path folder(TESSAROXA_PNG_CORPUS);
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    PngBytes png;
  } files[] = {
      {"bilevel", MakePng(8, 2, 1, 0, {0xA5, 0x5A})},
      {"palette", MakePng(2, 1, 8, 3, {0, 1}, {0, 0, 0, 255, 255, 255})},
      {"rgba", MakePng(1, 1, 8, 6, {200, 100, 50, 128})},
      {"text", PngWithChunk("tEXt", {'k', 0, 'v'})},
  };
  for (const auto& file : files) {
    std::ofstream(folder / file.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.png.data()),
               static_cast<std::streamsize>(file.png.size()));
    Pixmap picture;
    EXPECT_TRUE(DecodePng(file.png, picture)) << file.name;
  }
}

}  // namespace
}  // namespace tessaroxa::imaging
