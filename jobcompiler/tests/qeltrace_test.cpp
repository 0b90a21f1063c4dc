/*
 * Pins the engraver text encodings to literal strings: zero-padded numbers, distances made of
 * letters, bars, digits and runs of z, axis and move parts, command prefixes and
 * millimetre-to-step rounding. The staging test checks that StagedText produces the same text as
 * plain appending over many token sizes.
 */
#include "jobcompiler/qeltrace.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tessaroxa::jobcompiler {
namespace {

// Padding goes before a minus sign, so -5 becomes 0-5. Numbers of three or more characters are
// left whole.
TEST(QelTraceTest, ThreeDigitsPadsToThreeCharacters) {
  const struct {
    std::int32_t n;
    const char* text;
  } cases[] = {{0, "000"},     {7, "007"},
               {52, "052"},    {254, "254"},
               {1234, "1234"}, {-5, "0-5"},
               {-12, "-12"},   {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(ThreeDigits(c.n), c.text) << c.n;
}

// From the cases: 1 to 25 are single letters, 26 to 51 are a bar and a letter, and 52 to 254 are
// three digits. Each full 255 is a z before the rest, so 600 = 2 × 255 + 90 gives zz090.
TEST(QelTraceTest, DistancesUseLettersBarsAndDigits) {
  const struct {
    std::uint64_t n;
    const char* text;
  } cases[] = {
      {0, ""},
      {1, "a"},
      {25, "y"},
      {26, "|a"},
      {51, "|z"},
      {52, "052"},
      {254, "254"},
      {255, "z"},
      {256, "za"},
      {600, "zz090"},
      {255 * 3, "zzz"},
      {255 * 3 + 52, "zzz052"},
      {255 * 2 + 26, "zz|a"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeDistance(c.n), c.text) << c.n;
}

// Staged tokens of every length, long ones with their "z" staged or not, met at every
// filling of the stage, come out as appended one by one.
TEST(QelTraceTest, StagedTokensAreTheTokensAppended) {
  const std::uint64_t lengths[] = {0,           1,         51,           254,
                                   255 * 5 - 1, 255 * 5,   255 * 5 + 52, 255 * 100 + 7,
                                   255 * 256,   255 * 257, 255 * 600};
  std::string staged, appended;
  StagedText text(staged);
  for (std::uint64_t round = 0; round < 40; ++round) {
    for (const std::uint64_t n : lengths) {
      // When (round + n) is a multiple of 3 the token has no letter; otherwise it gets D or U by
      // round.
      const char letter = (round + n) % 3 == 0 ? '\0' : "DU"[round % 2];
      text.Token(n + round, letter);
      AppendDistanceAndLetter(appended, n + round, letter);
    }
  }
  // Flush comes before the comparison so that any token still held in the stage reaches staged.
  text.Flush();
  EXPECT_EQ(staged, appended);
}

TEST(QelTraceTest, MovesWriteTheXPartFirst) {
  // -300 is L, then z for 255 and |t for the remaining 45. 40 is B followed by |o.
  EXPECT_EQ(EncodeMove(-300, 40), "Lz|tB|o");
  EXPECT_EQ(EncodeMove(-300, 40).size(), 7u);
  // A zero axis is left out of a move, whereas EncodeAxis always writes its letter.
  EXPECT_EQ(EncodeMove(0, 0), "");
  EXPECT_EQ(EncodeMove(5, 0), "Re");
  EXPECT_EQ(EncodeMove(0, -5), "Te");
  EXPECT_EQ(EncodeMove(255, 255), "RzBz");
}

TEST(QelTraceTest, MovesBetweenPointsEndWithNUnlessEmpty) {
  EXPECT_EQ(EncodeMoveBetween({10, 10}, {10, 10}), "");
  // From (10,10) to (7,12), x falls by 3 (Lc) and y rises by 2 (Bb), and N closes the move.
  EXPECT_EQ(EncodeMoveBetween({10, 10}, {7, 12}), "LcBbN");
  // The difference of two 32-bit positions needs 33 bits.
  const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::string far = EncodeMoveBetween({kMin, 0}, {kMax, 0});
  EXPECT_EQ(far.front(), 'R');
  EXPECT_EQ(far.substr(1, far.size() - 2), EncodeDistance(std::uint64_t{kMax} * 2 + 1));
}

TEST(QelTraceTest, AxisPartsAlwaysNameTheirAxis) {
  EXPECT_EQ(EncodeAxis(Axis::kX, 0), "R");
  EXPECT_EQ(EncodeAxis(Axis::kY, 0), "B");
  EXPECT_EQ(EncodeAxis(Axis::kX, -26), "L|a");
  EXPECT_EQ(EncodeAxis(Axis::kY, -1), "Ta");
  EXPECT_EQ(EncodeAxis(Axis::kY, 300), "Bz|t");
}

TEST(QelTraceTest, CommandPrefixesFollowTheSlots) {
  EXPECT_EQ(CommandPrefix(CommandSlot::kStop), "I");
  EXPECT_EQ(CommandPrefix(CommandSlot::kPauseResume), "PN");
  EXPECT_EQ(CommandPrefix(CommandSlot::kUnlockMotors), "IS2P");
  EXPECT_EQ(CommandPrefix(CommandSlot::kHome), "IPP");
  EXPECT_EQ(CommandPrefix(CommandSlot::kHeadMoveSuffix), "S1PF");
  EXPECT_EQ(CommandPrefix(CommandSlot::kRaw), "");
}

TEST(QelTraceTest, MillimetrePointsBecomeSteps) {
  // 25.4 mm gives 1000 steps, so -1 mm is -39.37 steps, which rounds to -39. Values beyond 32 bits
  // clamp to the int32 limits.
  EXPECT_EQ(MmPointToSteps({25.4, -1.0}, 1000), (TPoint{1000, -39}));
  EXPECT_EQ(MmPointToSteps({0.0127, 0.0635}, 1000), (TPoint{0, 2}));  // 0.5 and 2.5: halves to even
  EXPECT_EQ(
      MmPointToSteps({1e12, -1e12}, 1000),
      (TPoint{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
