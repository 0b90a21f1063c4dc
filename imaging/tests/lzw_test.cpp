#include "imaging/tiff_lzw.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tessaroxa::imaging {
namespace {

std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& data) {
  const std::vector<std::uint8_t> packed = LzwEncode(data);
  std::vector<std::uint8_t> out(data.size());
  EXPECT_EQ(LzwDecode(packed, out), data.size());
  return out;
}

TEST(LzwTest, RoundTripsDataOfEveryShape) {
  std::mt19937 random(7);
  std::vector<std::vector<std::uint8_t>> inputs = {
      {},
      {42},
      {1, 2},
      std::vector<std::uint8_t>(3, 0xFF),
      std::vector<std::uint8_t>(100000, 7),  // long runs: codes up to 12 bits
  };
  std::vector<std::uint8_t> noise(300000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());  // many table resets
  inputs.push_back(noise);
  std::vector<std::uint8_t> text;
  for (int i = 0; i < 50000; ++i)
    text.push_back(static_cast<std::uint8_t>("abcabcabd"[i % 9] + i / 5000));
  inputs.push_back(text);
  for (const auto& input : inputs) EXPECT_EQ(RoundTrip(input), input) << input.size();
}

TEST(LzwTest, StartsWithClearAndEndsWithEndCode) {
  // One byte: Clear (256), 'A' (65), End (257), nine bits each, MSB first.
  const std::vector<std::uint8_t> packed = LzwEncode(std::vector<std::uint8_t>{65});
  const std::vector<std::uint8_t> expected = {0x80, 0x10, 0x60, 0x20};
  EXPECT_EQ(packed, expected);
}

TEST(LzwTest, TinyStripsMayGrowBeyondOneAndAHalfTimes) {
  // A 1 x 1 RGB strip of 3 bytes becomes 6: more than the 4.5 bytes a fixed buffer
  // of 1.5 times the strip would hold.
  const std::vector<std::uint8_t> pixel = {1, 2, 3};
  EXPECT_GT(LzwEncode(pixel).size(), pixel.size() * 3 / 2);
  EXPECT_EQ(RoundTrip(pixel), pixel);
}

TEST(LzwTest, DecoderStopsAtBadCodesAndFullOutput) {
  std::vector<std::uint8_t> out(16, 0xEE);
  // Clear, then 300: a code the table cannot hold yet.
  const std::vector<std::uint8_t> bad = {0x80, 0x4B, 0x00};
  EXPECT_EQ(LzwDecode(bad, out), 0u);
  const std::vector<std::uint8_t> long_run(1000, 9);
  std::vector<std::uint8_t> small(10);
  EXPECT_EQ(LzwDecode(LzwEncode(long_run), small), 10u);
  EXPECT_EQ(small, std::vector<std::uint8_t>(10, 9));
  EXPECT_EQ(LzwDecode({}, out), 0u);
}

}  // namespace
}  // namespace tessaroxa::imaging
