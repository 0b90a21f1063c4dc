// A bounded cache of objects that are costly to make (platform fonts, say), shared by the
// threads that draw.
//
// An object is looked up by its key and held through a lease; while any lease on it
// lives it is never freed, even when it has been evicted meanwhile: its last lease frees
// it. Beyond `capacity` objects the least recently leased one is evicted. Objects are
// made and freed outside the cache's lock, so a slow make on one thread does not stall
// the lookups of the others; two threads that miss the same key at once each make one,
// and the second's is freed at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <mutex>
#include <utility>
#include <vector>

namespace tessaroxa::geometry {

// `Object` is a handle-like value whose default value means "none": the maker returns
// it when it fails, and such objects are neither cached nor freed.
template <typename Key, typename Object>
class LeasedCache {
  struct Entry {
    Key key;
    Object object;
    int leases = 0;
    std::uint64_t last_leased = 0;
  };

 public:
  using Make = std::function<Object(const Key&)>;
  using Free = std::function<void(Object)>;

  class Lease {
   public:
    Lease() = default;
    ~Lease() { Reset(); }
    Lease(Lease&& other) noexcept
        : cache_(std::exchange(other.cache_, nullptr)), entry_(other.entry_) {}
    Lease& operator=(Lease&& other) noexcept {
      if (this != &other) {
        Reset();
        cache_ = std::exchange(other.cache_, nullptr);
        entry_ = other.entry_;
      }
      return *this;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    explicit operator bool() const { return cache_ != nullptr; }
    // The leased object, or the default value for an empty lease.
    Object get() const { return cache_ != nullptr ? entry_->object : Object{}; }

    void Reset() {
      if (cache_ != nullptr) std::exchange(cache_, nullptr)->Release(entry_);
    }

   private:
    friend class LeasedCache;
    Lease(LeasedCache* cache, Entry* entry) : cache_(cache), entry_(entry) {}

    LeasedCache* cache_ = nullptr;
    Entry* entry_ = nullptr;
  };

  LeasedCache(std::size_t capacity, Make make, Free free)
      : capacity_(capacity < 1 ? 1 : capacity), make_(std::move(make)), free_(std::move(free)) {}
  // Every lease must have ended before the cache goes.
  ~LeasedCache() {
    for (Entry& entry : cached_) free_(entry.object);
    for (Entry& entry : evicted_) free_(entry.object);
  }
  LeasedCache(const LeasedCache&) = delete;
  LeasedCache& operator=(const LeasedCache&) = delete;

  // The object of `key`, made when it is not cached; an empty lease when making fails.
  Lease Acquire(const Key& key) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (Entry* entry = Find(key)) return LeaseOf(entry);
    }
    const Object made = make_(key);
    if (made == Object{}) return {};
    std::vector<Object> unused;
    Lease lease;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (Entry* entry = Find(key)) {
        unused.push_back(made);
        lease = LeaseOf(entry);
      } else {
        cached_.push_front(Entry{key, made, 0, 0});
        lease = LeaseOf(&cached_.front());
        EvictBeyondCapacity(unused);
      }
    }
    for (Object object : unused) free_(object);
    return lease;
  }

  // Objects that can still be leased by their key.
  std::size_t CachedCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return cached_.size();
  }
  // Evicted objects that wait for their last lease to end.
  std::size_t EvictedCount() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return evicted_.size();
  }

 private:
  Entry* Find(const Key& key) {
    for (Entry& entry : cached_) {
      if (entry.key == key) return &entry;
    }
    return nullptr;
  }

  Lease LeaseOf(Entry* entry) {
    ++entry->leases;
    entry->last_leased = ++clock_;
    return Lease(this, entry);
  }

  // Under the lock; the entry just added (at the front) is the most recent and stays.
  void EvictBeyondCapacity(std::vector<Object>& unused) {
    while (cached_.size() > capacity_) {
      auto oldest = std::next(cached_.begin());
      for (auto it = oldest; it != cached_.end(); ++it) {
        if (it->last_leased < oldest->last_leased) oldest = it;
      }
      if (oldest->leases == 0) {
        unused.push_back(oldest->object);
        cached_.erase(oldest);
      } else {
        // Moving between the lists keeps the entry where its leases point.
        evicted_.splice(evicted_.end(), cached_, oldest);
      }
    }
  }

  void Release(Entry* entry) {
    Object unused{};
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (--entry->leases > 0) return;
      for (auto it = evicted_.begin(); it != evicted_.end(); ++it) {
        if (&*it == entry) {
          unused = it->object;
          evicted_.erase(it);
          break;
        }
      }
    }
    if (unused != Object{}) free_(unused);
  }

  const std::size_t capacity_;
  const Make make_;
  const Free free_;
  mutable std::mutex mutex_;
  std::list<Entry> cached_;
  std::list<Entry> evicted_;
  std::uint64_t clock_ = 0;
};

}  // namespace tessaroxa::geometry
