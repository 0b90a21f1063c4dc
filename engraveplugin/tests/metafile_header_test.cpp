#include "engraveplugin/metafile_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessaroxa::engraveplugin {
namespace {

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> Wmf(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, std::int32_t inch) {
  std::vector<std::uint8_t> bytes(kWmfPlaceableHeaderBytes, 0);
  Put32(bytes, 0, 0x9AC6CDD7);
  Put16(bytes, 6, left);
  Put16(bytes, 8, top);
  Put16(bytes, 10, right);
  Put16(bytes, 12, bottom);
  Put16(bytes, 14, inch);
  return bytes;
}

// An enhanced-metafile header of a frame in 0.01 mm on a 1000 × 1000 pixel, 250 mm device.
std::vector<std::uint8_t> Emf(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
  std::vector<std::uint8_t> bytes(kEmfHeaderBytes, 0);
  Put32(bytes, 0, 1);
  Put32(bytes, 4, kEmfHeaderBytes);
  Put32(bytes, 24, left);
  Put32(bytes, 28, top);
  Put32(bytes, 32, right);
  Put32(bytes, 36, bottom);
  Put32(bytes, 40, 0x464D4520);
  Put32(bytes, 72, 1000);
  Put32(bytes, 76, 1000);
  Put32(bytes, 80, 250);
  Put32(bytes, 84, 250);
  return bytes;
}

std::optional<IntSize> WmfSize(const std::vector<std::uint8_t>& bytes, std::int32_t work_dpi) {
  const auto header = ReadWmfHeader(bytes.data(), bytes.size());
  return header ? WmfJobSize(*header, 96, work_dpi) : std::nullopt;
}
std::optional<IntSize> EmfSize(const std::vector<std::uint8_t>& bytes, std::int32_t work_dpi) {
  const auto header = ReadEmfHeader(bytes.data(), bytes.size());
  return header ? EmfJobSize(*header, work_dpi) : std::nullopt;
}

TEST(MetafileHeaderTest, PlaceableMetafileSize) {
  // 2 × 1 inches at 1000 units per inch, rendered at 500 dpi.
  EXPECT_EQ(WmfSize(Wmf(-1000, 0, 1000, 1000, 1000), 500), (IntSize{1000, 500}));
  // Units per inch 0: the screen's resolution (96 here).
  EXPECT_EQ(WmfSize(Wmf(0, 0, 96, 48, 0), 500), (IntSize{500, 250}));
}

TEST(MetafileHeaderTest, PlaceableHeadersThatDescribeNoDrawingAreRefused) {
  std::vector<std::uint8_t> wrong_key = Wmf(0, 0, 100, 100, 1000);
  wrong_key[3] = 0x9B;
  std::vector<std::uint8_t> short_header = Wmf(0, 0, 9, 9, 9);
  short_header.pop_back();
  const std::vector<std::vector<std::uint8_t>> refused = {
      wrong_key,
      Wmf(100, 0, 100, 100, 1000),           // right = left
      Wmf(0, 100, 100, 50, 1000),            // bottom above top
      Wmf(0, 0, 1, 1, 60000),                // rounds to no pixel
      Wmf(-32768, -32768, 32767, 32767, 1),  // 65535 inches: beyond the compiler's limit
      short_header,
  };
  for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(WmfSize(refused[i], 500)) << i;
}

TEST(MetafileHeaderTest, EnhancedMetafileSize) {
  // 50.8 × 25.4 mm, enlarged by 25 × (0.25 mm per device pixel) hundredths, at 500 dpi.
  EXPECT_EQ(EmfSize(Emf(0, 0, 5080, 2540), 500), (IntSize{1001, 501}));
  // A frame narrower than a pixel still makes a job of one pixel.
  EXPECT_EQ(EmfSize(Emf(0, 0, 1, 1), 10), (IntSize{1, 1}));
}

TEST(MetafileHeaderTest, EnhancedHeadersThatDescribeNoDrawingAreRefused) {
  auto with = [](std::size_t at, std::int64_t value) {
    std::vector<std::uint8_t> bytes = Emf(0, 0, 5080, 2540);
    Put32(bytes, at, value);
    return bytes;
  };
  const std::vector<std::vector<std::uint8_t>> refused = {
      with(0, 2),            // not the header record
      with(4, 80),           // a header record too short for its fields
      with(40, 0x464D4521),  // signature
      with(72, 0),           // no device width: the pixel's size would divide by zero
      with(76, -5),
      with(32, 0),           // frame right = left
      with(36, -10),         // frame bottom above top
      with(32, 2000000000),  // 7.8 km wide: beyond the compiler's limit
      std::vector<std::uint8_t>(40, 0),
  };
  for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(EmfSize(refused[i], 500)) << i;
  EXPECT_FALSE(ReadEmfHeader(nullptr, 88));
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
