/*
 * Parses the ICO and CUR writers' output by hand: a 6-byte directory, one 16-byte entry per image,
 * then for each image a 40-byte header, bottom-up BGRA rows and a 1-bit AND mask. CheckFile walks
 * the entries in order and requires each image to start where the previous one ended, with the
 * last one ending the file. CheckPixels compares every pixel and mask bit with the source canvas.
 * The tests read the entry's two 16-bit fields as planes and bit depth for ICO, and as the hot
 * spot for CUR.
 */
#include "tools/picgen/icon_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tools/picgen/recipes.h"
#include "tools/picgen/tests/byte_read.h"

namespace tessaroxa::picgen {
namespace {

using test_support::ReadU16Le;
using test_support::ReadU32Le;

constexpr std::size_t kDirSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

struct Entry {
  int width;  // 0 read as 256
  int height;
  std::uint16_t field1;
  std::uint16_t field2;
  std::uint32_t size;
  std::uint32_t offset;
};

// Entry i sits at 6 + 16*i. A width or height byte of 0 is read as 256, so a 256-pixel side fits
// the one-byte field.
Entry ReadEntry(const Bytes& file, std::size_t index) {
  const std::size_t at = kDirSize + kEntrySize * index;
  test_support::CheckRange(file, at, kEntrySize);
  EXPECT_EQ(file[at + 2], 0) << "colour count";
  EXPECT_EQ(file[at + 3], 0) << "reserved";
  return {file[at] == 0 ? 256 : file[at], file[at + 1] == 0 ? 256 : file[at + 1],
          ReadU16Le(file, at + 4),        ReadU16Le(file, at + 6),
          ReadU32Le(file, at + 8),        ReadU32Le(file, at + 12)};
}

// Mask rows are padded to whole 32-bit words: width 16 gives 4 bytes, width 33 gives 8.
std::size_t MaskRowBytes(int width) { return (static_cast<std::size_t>(width) + 31) / 32 * 4; }

// Bottom-up BGRA rows, then the AND mask with its row padding clear.
void CheckPixels(const Bytes& file, std::size_t colours, const Canvas& canvas) {
  const std::size_t colour_bytes = static_cast<std::size_t>(canvas.width()) * canvas.height() * 4;
  const std::size_t mask_row_bytes = MaskRowBytes(canvas.width());
  const std::size_t mask = colours + colour_bytes;
  test_support::CheckRange(file, colours, colour_bytes + mask_row_bytes * canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    const std::size_t row = static_cast<std::size_t>(canvas.height() - 1 - y);  // bottom-up
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgba p = canvas.pixel(x, y);
      const std::uint8_t* bgra = &file[colours + (row * canvas.width() + x) * 4];
      // A fully transparent pixel must be written as all zeros whatever colour the canvas holds.
      // Any other alpha, even 1, keeps its colour.
      const Rgba expected = p.a == 0 ? Rgba{} : p;
      ASSERT_EQ((Rgba{bgra[2], bgra[1], bgra[0], bgra[3]}), expected) << x << "," << y;
      // Bits run from the most significant one. A set bit marks alpha 0 and nothing else.
      const bool mask_bit = file[mask + row * mask_row_bytes + x / 8] & (0x80 >> (x % 8));
      ASSERT_EQ(mask_bit, p.a == 0) << x << "," << y;
    }
    // For width 33, bits 33 to 63 of each row are padding and must be zero.
    for (std::size_t bit = canvas.width(); bit < mask_row_bytes * 8; ++bit) {
      ASSERT_FALSE(file[mask + row * mask_row_bytes + bit / 8] & (0x80 >> (bit % 8)))
          << "padding in row " << y;
    }
  }
}

// Checks the directory, that the entries tile the file exactly, and each image's
// header and pixels against its canvas. Returns the entries for further checks.
std::vector<Entry> CheckFile(const Bytes& file, std::uint16_t type,
                             const std::vector<const Canvas*>& canvases) {
  EXPECT_EQ(ReadU16Le(file, 0), 0) << "reserved";
  EXPECT_EQ(ReadU16Le(file, 2), type);
  EXPECT_EQ(ReadU16Le(file, 4), canvases.size());

  std::vector<Entry> entries;
  // The first image follows the directory: with three images it starts at 6 + 3*16 = 54.
  std::size_t expected_offset = kDirSize + kEntrySize * canvases.size();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const Canvas& canvas = *canvases[i];
    const Entry entry = ReadEntry(file, i);
    entries.push_back(entry);
    EXPECT_EQ(entry.width, canvas.width());
    EXPECT_EQ(entry.height, canvas.height());
    const std::size_t colour_bytes = static_cast<std::size_t>(canvas.width()) * canvas.height() * 4;
    const std::size_t mask_bytes = MaskRowBytes(canvas.width()) * canvas.height();
    EXPECT_EQ(entry.size, kInfoHeaderSize + colour_bytes + mask_bytes);
    EXPECT_EQ(entry.offset, expected_offset);
    expected_offset = entry.offset + std::size_t{entry.size};

    const std::size_t info = entry.offset;
    EXPECT_EQ(ReadU32Le(file, info), kInfoHeaderSize);
    EXPECT_EQ(ReadU32Le(file, info + 4), static_cast<std::uint32_t>(canvas.width()));
    // The header's height covers colour rows and mask rows together, so it is twice the canvas
    // height.
    EXPECT_EQ(ReadU32Le(file, info + 8), static_cast<std::uint32_t>(canvas.height()) * 2);
    EXPECT_EQ(ReadU16Le(file, info + 12), 1) << "planes";
    EXPECT_EQ(ReadU16Le(file, info + 14), 32) << "bits per pixel";
    EXPECT_EQ(ReadU32Le(file, info + 16), 0u) << "compression";
    // Counts pixel and mask bytes but not the 40-byte header, unlike entry.size.
    EXPECT_EQ(ReadU32Le(file, info + 20), colour_bytes + mask_bytes);

    CheckPixels(file, info + kInfoHeaderSize, canvas);
  }
  EXPECT_EQ(expected_offset, file.size()) << "images do not end the file";
  return entries;
}

// 33 wide: the mask row needs two 32-bit words and its padding must stay clear.
Canvas CanvasNeedingMaskPadding() {
  Canvas canvas(33, 3);
  canvas.FillRect(0, 0, 33, 3, {40, 80, 120, 255});
  // (32, 0) is the only pixel in the second mask word. (0, 2) lands in the first stored row
  // because rows go bottom-up. (7, 1), set next, has alpha 1, so it keeps its colour and stays
  // unmasked.
  canvas.set_pixel(32, 0, {});
  canvas.set_pixel(0, 2, {});
  canvas.set_pixel(7, 1, {5, 6, 7, 1});
  return canvas;
}

TEST(IconWriter, IcoHoldsEachImageAsDibWithMask) {
  const Canvas pattern = FindRecipe("test-pattern")->make().canvas;
  const Canvas padded = CanvasNeedingMaskPadding();
  Canvas largest(256, 256);
  largest.FillRect(10, 20, 100, 50, {1, 2, 3, 255});
  const std::vector<Canvas> images = {pattern, padded, largest};

  const Bytes file = WriteIco(images);
  const std::vector<Entry> entries = CheckFile(file, 1, {&images[0], &images[1], &images[2]});
  for (const Entry& entry : entries) {
    EXPECT_EQ(entry.field1, 1) << "planes";
    EXPECT_EQ(entry.field2, 32) << "bits per pixel";
  }
  // Byte 38 is the width byte of the third entry, the 256 x 256 canvas.
  EXPECT_EQ(file[kDirSize + 2 * kEntrySize], 0) << "256 is stored as 0";
}

TEST(IconWriter, CurStoresEachHotSpot) {
  const Picture pattern = FindRecipe("test-pattern")->make();
  // The hot spot sits on the last column and last row of the 33 x 3 canvas.
  const Picture padded{CanvasNeedingMaskPadding(), {32, 2}};
  const std::vector<Picture> images = {pattern, padded};

  const std::vector<Entry> entries =
      CheckFile(WriteCur(images), 2, {&images[0].canvas, &images[1].canvas});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].field1, pattern.hot_spot.x);
  EXPECT_EQ(entries[0].field2, pattern.hot_spot.y);
  EXPECT_EQ(entries[1].field1, 32);
  EXPECT_EQ(entries[1].field2, 2);
}

TEST(IconWriter, RefusesSizesOutsideOneTo256AndEmptyLists) {
  const int bad_sizes[][2] = {{0, 16}, {16, 0}, {257, 16}, {16, 257}};
  for (const auto& size : bad_sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    const Canvas canvas(size[0], size[1]);
    EXPECT_THROW(WriteIco({&canvas, 1}), std::invalid_argument);
    const Picture picture{canvas, {0, 0}};
    EXPECT_THROW(WriteCur({&picture, 1}), std::invalid_argument);
  }
  EXPECT_THROW(WriteIco(std::span<const Canvas>{}), std::invalid_argument);
  EXPECT_THROW(WriteCur(std::span<const Picture>{}), std::invalid_argument);
}

TEST(IconWriter, RefusesHotSpotOutsideThePicture) {
  // A coordinate equal to the width (16) or the height (8) is already outside; (15, 7) below is
  // the farthest one allowed.
  const HotSpot outside[] = {{-1, 0}, {0, -1}, {16, 0}, {0, 8}, {16, 8}};
  for (const HotSpot& spot : outside) {
    SCOPED_TRACE(std::to_string(spot.x) + "," + std::to_string(spot.y));
    const Picture picture{Canvas(16, 8), spot};
    EXPECT_THROW(WriteCur({&picture, 1}), std::invalid_argument);
  }
  const Picture corner{Canvas(16, 8), {15, 7}};
  EXPECT_NO_THROW(WriteCur({&corner, 1}));
}

}  // namespace
}  // namespace tessaroxa::picgen
