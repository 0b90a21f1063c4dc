/*
 * Keeps one linear congruential state per thread. Advance steps it, Random scales the new seed,
 * and Randomize reseeds it from the clock, or from a counter while a ScopedSeedClock lives on the
 * thread.
 */
#include "geometry/random_source.h"

#include <chrono>

namespace tessaroxa::geometry {

namespace {

constexpr std::uint32_t kMultiplier = 134775813;

struct ThreadSource {
  std::uint32_t seed = 0;
  bool fixed_clock = false;
  std::uint32_t next_clock = 0;
};

ThreadSource& Source() {
  thread_local ThreadSource source;
  return source;
}

std::uint32_t Advance() {
  ThreadSource& s = Source();
  // Unsigned 32-bit arithmetic wraps modulo 2^32.
  s.seed = s.seed * kMultiplier + 1;
  return s.seed;
}

}  // namespace

void Randomize() {
  ThreadSource& s = Source();
  if (s.fixed_clock) {
    // Post-increment: the first reseed gets `first`, the next one first + 1.
    s.seed = s.next_clock++;
    return;
  }
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  s.seed = static_cast<std::uint32_t>(ticks);
}

double Random() { return static_cast<double>(Advance()) / 4294967296.0; }

int Random(int n) {
  // The seed advances even when n <= 0.
  const std::uint32_t seed = Advance();
  if (n <= 0) return 0;
  // A multiply-high maps the seed onto 0 .. n-1: a seed of 2^31 with n = 10 gives 5.
  return static_cast<int>((static_cast<std::uint64_t>(n) * seed) >> 32);
}

bool CoinHeads() { return Random(100) % 2 == 0; }

std::uint32_t RandomSeed() { return Source().seed; }

void SetRandomSeed(std::uint32_t seed) { Source().seed = seed; }

// Saves the previous clock state so that nested scopes restore it on destruction.
ScopedSeedClock::ScopedSeedClock(std::uint32_t first)
    : had_clock_(Source().fixed_clock), saved_next_(Source().next_clock) {
  Source().fixed_clock = true;
  Source().next_clock = first;
}

ScopedSeedClock::~ScopedSeedClock() {
  Source().fixed_clock = had_clock_;
  Source().next_clock = saved_next_;
}

}  // namespace tessaroxa::geometry
