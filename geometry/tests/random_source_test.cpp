/*
 * Pins the per-thread random source. Each draw advances a congruential seed; the unit draw divides
 * the new seed by 2^32 and the bounded draw takes the high 32 bits of bound times seed. The coin
 * is a bounded draw, and a scoped seed clock makes reseeds count up from a fixed value rather than
 * come from the time.
 */
#include "geometry/random_source.h"

#include <gtest/gtest.h>

#include <thread>

namespace tessaroxa::geometry {
namespace {

TEST(RandomSourceTest, FollowsTheCongruentialSequence) {
  SetRandomSeed(0);
  // From seed 0 the next seed is 1, so the unit draw is 1 / 2^32.
  EXPECT_EQ(Random(), 1 / 4294967296.0);
  EXPECT_EQ(RandomSeed(), 1u);
  // The bounded draw is (1000 x 134775814) >> 32.
  EXPECT_EQ(Random(1000), static_cast<int>((1000ull * 134775814u) >> 32));
  EXPECT_EQ(RandomSeed(), 134775814u);
  EXPECT_EQ(Random(), 3698175007u / 4294967296.0);

  SetRandomSeed(12345);
  EXPECT_EQ(Random(7), 2);  // high bits of 7 x 1655067934
  EXPECT_EQ(RandomSeed(), 1655067934u);
}

TEST(RandomSourceTest, BoundedDrawsStayInRange) {
  SetRandomSeed(99);
  for (int i = 0; i < 1000; ++i) {
    const int v = Random(5);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);
    const double r = Random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  // A bound of zero or below gives 0.
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-3), 0);
}

TEST(RandomSourceTest, CoinIsAnEvenDrawBelowAHundred) {
  for (std::uint32_t seed : {0u, 1u, 77u, 123456789u}) {
    SetRandomSeed(seed);
    const bool heads = CoinHeads();
    SetRandomSeed(seed);
    EXPECT_EQ(heads, Random(100) % 2 == 0) << seed;
  }
}

TEST(RandomSourceTest, SeedClockMakesReseedsReproducibleAndDistinct) {
  {
    ScopedSeedClock clock(40);
    // Under the clock each reseed takes the next count: 40, then 41.
    Randomize();
    EXPECT_EQ(RandomSeed(), 40u);
    Randomize();
    EXPECT_EQ(RandomSeed(), 41u);
  }
  // Without the clock the seed comes from the time again; two reseeds a moment apart
  // almost surely differ, and the counter is gone.
  Randomize();
  EXPECT_NE(RandomSeed(), 42u);
}

TEST(RandomSourceTest, EachThreadHasItsOwnSeed) {
  SetRandomSeed(5);
  std::uint32_t other = 0;
  std::thread worker([&other] {
    SetRandomSeed(1000);
    for (int i = 0; i < 10; ++i) Random();
    other = RandomSeed();
  });
  worker.join();
  // The worker's reseed and draws leave this thread's seed at 5.
  EXPECT_EQ(RandomSeed(), 5u);
  EXPECT_NE(other, 5u);
}

}  // namespace
}  // namespace tessaroxa::geometry
