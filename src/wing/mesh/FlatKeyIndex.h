// wing::FlatKeyIndex: a hash index from mesh keys to small integers in two flat arrays (the keys
// with their values in insertion order, and open-addressed buckets of entry numbers), so the
// edge and vertex maps of a million-triangle mesh cost no allocation per key and one bucket
// probe and one key comparison per lookup in the common case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wing {

template <typename Key, typename Hash>
class FlatKeyIndex {
 public:
  struct Entry {
    Key key;
    int value;  // -1 once erased
  };

  // Room for n keys without growing the buckets.
  void Reserve(std::size_t n) {
    entries_.reserve(n);
    if (n > Capacity() * kMaxLoadNumerator / kMaxLoadDenominator) Rehash(BucketsFor(n));
  }
  void Clear() {
    entries_.clear();
    buckets_.assign(buckets_.size(), Bucket{});
    live_ = 0;
  }
  std::size_t Size() const { return live_; }

  // The value stored for key, inserting value when key is new; second tells whether it was.
  std::pair<int*, bool> TryEmplace(const Key& key, int value) { return TryEmplace(key, value, HashOf(key)); }
  // The same with the key's HashOf already known.
  std::pair<int*, bool> TryEmplace(const Key& key, int value, std::uint32_t h) {
    if ((live_ + 1) > Capacity() * kMaxLoadNumerator / kMaxLoadDenominator) Rehash(BucketsFor(live_ + 1));
    std::size_t at = h & Mask();
    for (;; at = (at + 1) & Mask()) {
      Bucket& b = buckets_[at];
      if (b.entry < 0) break;
      Entry& e = entries_[static_cast<std::size_t>(b.entry)];
      if (b.hash == h && e.key == key) return {&e.value, false};
    }
    buckets_[at] = Bucket{static_cast<std::int32_t>(entries_.size()), h};
    entries_.push_back(Entry{key, value});
    ++live_;
    return {&entries_.back().value, true};
  }

  // The value of key, or null.
  const int* Find(const Key& key) const {
    if (buckets_.empty()) return nullptr;
    const std::uint32_t h = HashOf(key);
    for (std::size_t at = h & Mask();; at = (at + 1) & Mask()) {
      const Bucket& b = buckets_[at];
      if (b.entry < 0) return nullptr;
      const Entry& e = entries_[static_cast<std::size_t>(b.entry)];
      if (b.hash == h && e.key == key) return &e.value;
    }
  }
  int* Find(const Key& key) { return const_cast<int*>(std::as_const(*this).Find(key)); }

  // Forgets key (its entry stays in the entry list with value -1). False when it was not there.
  bool Erase(const Key& key) {
    if (buckets_.empty()) return false;
    const std::uint32_t h = HashOf(key);
    std::size_t at = h & Mask();
    for (;; at = (at + 1) & Mask()) {
      const Bucket& b = buckets_[at];
      if (b.entry < 0) return false;
      if (b.hash == h && entries_[static_cast<std::size_t>(b.entry)].key == key) break;
    }
    entries_[static_cast<std::size_t>(buckets_[at].entry)].value = -1;
    --live_;
    // Backward shift: later buckets of the probe run move up so no search stops short.
    for (std::size_t next = (at + 1) & Mask();; next = (next + 1) & Mask()) {
      const Bucket& b = buckets_[next];
      if (b.entry < 0) break;
      const std::size_t home = b.hash & Mask();
      if (((next - home) & Mask()) < ((next - at) & Mask())) continue;
      buckets_[at] = b;
      at = next;
    }
    buckets_[at] = Bucket{};
    return true;
  }

  // The hash the index keeps of key.
  static std::uint32_t HashOf(const Key& key) {
    const std::size_t h = Hash{}(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  // Asks the processor to fetch the bucket a key of hash h starts at, for a lookup soon after.
  // Inlined always: a call to it has no visible effect, so the compiler would drop the call.
  [[gnu::always_inline]] void Prefetch(std::uint32_t h) const {
    if (!buckets_.empty()) __builtin_prefetch(&buckets_[h & Mask()]);
  }

  // Every entry in insertion order, erased ones with value -1; values may be changed in place.
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  struct Bucket {
    std::int32_t entry = -1;
    std::uint32_t hash = 0;
  };
  static constexpr std::size_t kMaxLoadNumerator = 7;
  static constexpr std::size_t kMaxLoadDenominator = 10;
  static constexpr std::size_t kFewestBuckets = 16;

  std::size_t Capacity() const { return buckets_.size(); }
  std::size_t Mask() const { return buckets_.size() - 1; }
  static std::size_t BucketsFor(std::size_t n) {
    std::size_t buckets = kFewestBuckets;
    while (n > buckets * kMaxLoadNumerator / kMaxLoadDenominator) buckets *= 2;
    return buckets;
  }
  void Rehash(std::size_t buckets) {
    buckets_.assign(buckets, Bucket{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].value < 0) continue;
      const std::uint32_t h = HashOf(entries_[i].key);
      std::size_t at = h & Mask();
      while (buckets_[at].entry >= 0) at = (at + 1) & Mask();
      buckets_[at] = Bucket{static_cast<std::int32_t>(i), h};
    }
  }

  std::vector<Entry> entries_;
  std::vector<Bucket> buckets_;
  std::size_t live_ = 0;
};

}  // namespace wing
