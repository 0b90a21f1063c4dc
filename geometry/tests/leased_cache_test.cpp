/*
 * Checks LeasedCache with a make callback and a free callback: a key's object is made once and
 * shared while cached, the least recently leased key is evicted once capacity is passed, and an
 * evicted object is freed only when no lease holds it. A zero from the make callback counts as
 * refusal, and a threaded test checks that no object is freed while leased or freed twice.
 */
#include "geometry/leased_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tessaroxa::geometry {
namespace {

// Objects are numbers from 1 up; the fixture records which were made and freed.
class LeasedCacheTest : public testing::Test {
 protected:
  using Cache = LeasedCache<std::string, int>;

  // The make callback returns 0 for "refused" and otherwise the number of objects made so far, so
  // objects are 1, 2, 3 in order; the free callback counts into a multiset so a double free shows.
  Cache MakeCache(std::size_t capacity) {
    return Cache(
        capacity,
        [this](const std::string& key) {
          if (key == "refused") return 0;
          made.push_back(key);
          return static_cast<int>(made.size());
        },
        [this](int object) { freed.insert(object); });
  }

  std::vector<std::string> made;
  std::multiset<int> freed;
};

TEST_F(LeasedCacheTest, TheSameKeyGivesTheSameObjectMadeOnce) {
  Cache cache = MakeCache(4);
  // The lease is a temporary that ends after get; the object stays cached under "a".
  const int first = cache.Acquire("a").get();
  Cache::Lease again = cache.Acquire("a");
  Cache::Lease other = cache.Acquire("b");
  EXPECT_EQ(again.get(), first);
  EXPECT_NE(other.get(), first);
  EXPECT_EQ(made, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(freed.empty());
}

TEST_F(LeasedCacheTest, BeyondTheCapacityTheLeastRecentlyLeasedGoes) {
  Cache cache = MakeCache(2);
  const int a = cache.Acquire("a").get();
  const int b = cache.Acquire("b").get();
  // Leasing "a" again refreshes it, so "c" evicts "b", which no lease holds and is freed at once.
  cache.Acquire("a");  // "b" is now the oldest.
  cache.Acquire("c");
  EXPECT_EQ(cache.CachedCount(), 2u);
  EXPECT_EQ(freed, (std::multiset<int>{b}));
  EXPECT_EQ(cache.Acquire("a").get(), a);
  EXPECT_EQ(made.size(), 3u);
  cache.Acquire("b");
  // The next Acquire of "b" calls the make callback again, giving a fourth object.
  EXPECT_EQ(made.size(), 4u) << "an evicted key is made again";
}

TEST_F(LeasedCacheTest, AnEvictedObjectStillLeasedIsFreedByItsLastLease) {
  Cache cache = MakeCache(1);
  Cache::Lease held = cache.Acquire("a");
  Cache::Lease second = cache.Acquire("a");
  const int a = held.get();
  // With capacity 1, caching "b" evicts "a" while two leases still hold it.
  cache.Acquire("b");
  EXPECT_EQ(cache.CachedCount(), 1u);
  EXPECT_EQ(cache.EvictedCount(), 1u);
  EXPECT_EQ(freed.count(a), 0u);
  EXPECT_EQ(held.get(), a);
  held.Reset();
  EXPECT_EQ(freed.count(a), 0u) << "one lease still holds it";
  Cache::Lease moved = std::move(second);
  // The moved-from lease is empty, so only the moved one can free the object.
  EXPECT_FALSE(second);
  moved.Reset();
  EXPECT_EQ(freed.count(a), 1u);
  // The object is freed once, by the last lease, and leaves the evicted count.
  EXPECT_EQ(cache.EvictedCount(), 0u);
}

TEST_F(LeasedCacheTest, ARefusedObjectGivesAnEmptyLeaseAndIsNotCached) {
  Cache cache = MakeCache(2);
  Cache::Lease lease = cache.Acquire("refused");
  // A refused make gives an empty lease whose get returns 0.
  EXPECT_FALSE(lease);
  EXPECT_EQ(lease.get(), 0);
  EXPECT_EQ(cache.CachedCount(), 0u);
}

TEST_F(LeasedCacheTest, TheCacheFreesWhatItHoldsWhenItGoes) {
  {
    Cache cache = MakeCache(2);
    cache.Acquire("a");
    cache.Acquire("b");
  }
  // Destroying the cache frees both objects it still held.
  EXPECT_EQ(freed, (std::multiset<int>{1, 2}));
}

// Threads lease overlapping keys through a small cache: no object is freed while a lease
// holds it, none twice, and every one made is freed in the end.
TEST(LeasedCacheThreadsTest, NoObjectIsFreedWhileLeased) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  // Each Acquire makes at most one object, at most 8000 in all, so the arrays cover every number
  // the make callback returns.
  constexpr int kMost = kThreads * kRounds * 2 + 1;
  std::vector<std::atomic<int>> leases(kMost);
  std::vector<std::atomic<int>> frees(kMost);
  std::atomic<int> next{0};
  std::atomic<bool> freed_while_leased{false};
  {
    LeasedCache<int, int> cache(
        3, [&](int) { return ++next; },
        [&](int object) {
          // Frees an object that some thread still counts as leased marks the failure.
          if (leases[object].load() != 0) freed_while_leased = true;
          ++frees[object];
        });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int round = 0; round < kRounds; ++round) {
          // Five keys cycle through a cache of three, so keys are evicted while other threads
          // still hold their leases.
          auto lease = cache.Acquire((round * 7 + t) % 5);
          ++leases[lease.get()];
          --leases[lease.get()];
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_FALSE(freed_while_leased);
  // After the cache is destroyed every object made, 1 up to next, was freed exactly once.
  for (int object = 1; object <= next; ++object) EXPECT_EQ(frees[object].load(), 1) << object;
}

}  // namespace
}  // namespace tessaroxa::geometry
