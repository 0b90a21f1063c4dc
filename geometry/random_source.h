// The engine's one pseudo-random source, used to place scratches and irregular edges.
//
// A linear congruential generator of 32 bits (seed x 134775813 + 1). Every positioning
// step reseeds it from the clock, so a shape looks different each time it is rebuilt.
// The seed is per thread: the anti-aliasing workers rebuild cloned elements while the
// main thread draws, and one thread's draws must not shift the other's.
#pragma once

#include <cstdint>

namespace tessaroxa::geometry {

// Seeds the source from the clock (the low 32 bits of a high-resolution counter).
void Randomize();

// Advances the seed and gives seed / 2^32: 0 <= r < 1.
double Random();

// Advances the seed and gives the high 32 bits of n x seed: 0 .. n-1 (0 for n <= 0).
int Random(int n);

// A coin toss: Random(100) is even.
bool CoinHeads();

std::uint32_t RandomSeed();
void SetRandomSeed(std::uint32_t seed);

// For tests: while one lives, Randomize on this thread takes its seeds from a counter
// that starts at `first` and grows by one per call instead of from the clock, so that
// every build is reproducible and successive reseeds still differ.
class ScopedSeedClock {
 public:
  explicit ScopedSeedClock(std::uint32_t first);
  ~ScopedSeedClock();
  ScopedSeedClock(const ScopedSeedClock&) = delete;
  ScopedSeedClock& operator=(const ScopedSeedClock&) = delete;

 private:
  bool had_clock_;
  std::uint32_t saved_next_;
};

}  // namespace tessaroxa::geometry
