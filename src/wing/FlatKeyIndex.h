// FlatKeyIndex: a map from quantised mesh keys to small integers for the edge and vertex maps,
// which hold one entry per edge of meshes of hundreds of thousands of triangles. Keys and values
// sit densely in insertion order; the probe table holds 8 bytes a slot (a hash tag and the dense
// position), so a map costs one key's size per entry and no allocation per key: fresh memory is
// what building a big map costs most.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Hash>
class FlatKeyIndex {
 public:
  // Room for n keys without growing.
  void reserve(std::size_t n) {
    keys_.reserve(n);
    values_.reserve(n);
    live_.reserve(n);
    if (!Fits(n)) Rehash(CapacityFor(n));
  }
  void clear() {
    keys_.clear();
    values_.clear();
    live_.clear();
    table_.clear();
    used_ = count_ = 0;
  }
  std::size_t size() const { return count_; }

  // The value of key, adding it with value when absent; the flag tells whether it was added.
  // The pointer stays valid until the next insertion.
  std::pair<int*, bool> try_emplace(const Key& key, int value) {
    if (!Fits(used_ + 1)) Rehash(CapacityFor(count_ + 1));
    const std::size_t hash = Hash{}(key);
    const std::uint32_t tag = Tag(hash);
    std::size_t i = hash & Mask();
    for (;; i = Next(i)) {
      const std::uint64_t slot = table_[i];
      if (slot == kEmpty) break;
      if (slot != kErased && Matches(slot, tag, key)) return {&values_[Position(slot)], false};
    }
    // Erased slots are not reused: their keys stay in the dense arrays until a rehash.
    table_[i] = Pack(tag, keys_.size());
    keys_.push_back(key);
    values_.push_back(value);
    live_.push_back(1);
    ++used_;
    ++count_;
    return {&values_.back(), true};
  }

  // The value of key, or null.
  const int* find(const Key& key) const {
    const std::size_t at = Locate(key);
    return at == kNone ? nullptr : &values_[Position(table_[at])];
  }
  int* find(const Key& key) {
    const std::size_t at = Locate(key);
    return at == kNone ? nullptr : &values_[Position(table_[at])];
  }

  void erase(const Key& key) {
    const std::size_t at = Locate(key);
    if (at == kNone) return;
    live_[Position(table_[at])] = 0;
    table_[at] = kErased;
    --count_;
  }

  // Calls f(key, value) for every key, in the order they were added.
  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (live_[i]) f(keys_[i], values_[i]);
  }

 private:
  // A slot is empty (0), erased, or (tag << 32) | (dense position + 1).
  static constexpr std::uint64_t kEmpty = 0;
  static constexpr std::uint64_t kErased = ~std::uint64_t{0};
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kSmallest = 16;
  static constexpr int kTagShift = 32;
  static constexpr std::uint64_t kPositionMask = 0xffffffffULL;

  static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> kTagShift); }
  static std::uint64_t Pack(std::uint32_t tag, std::size_t position) {
    return (static_cast<std::uint64_t>(tag) << kTagShift) | (static_cast<std::uint64_t>(position) + 1);
  }
  static std::size_t Position(std::uint64_t slot) { return static_cast<std::size_t>((slot & kPositionMask) - 1); }
  bool Matches(std::uint64_t slot, std::uint32_t tag, const Key& key) const {
    return static_cast<std::uint32_t>(slot >> kTagShift) == tag && keys_[Position(slot)] == key;
  }

  // Probing stays short while at most 5 slots in 8 are taken (erased slots count as taken).
  bool Fits(std::size_t n) const { return n * 8 <= table_.size() * 5; }
  static std::size_t CapacityFor(std::size_t n) {
    std::size_t capacity = kSmallest;
    while (n * 8 > capacity * 5) capacity *= 2;
    return capacity;
  }
  std::size_t Mask() const { return table_.size() - 1; }
  std::size_t Next(std::size_t i) const { return (i + 1) & Mask(); }

  std::size_t Locate(const Key& key) const {
    if (table_.empty()) return kNone;
    const std::size_t hash = Hash{}(key);
    const std::uint32_t tag = Tag(hash);
    for (std::size_t i = hash & Mask();; i = Next(i)) {
      const std::uint64_t slot = table_[i];
      if (slot == kEmpty) return kNone;
      if (slot != kErased && Matches(slot, tag, key)) return i;
    }
  }

  // A new table of that capacity over the live keys, which are compacted in their order.
  void Rehash(std::size_t capacity) {
    std::vector<Key> keys;
    std::vector<int> values;
    if (count_ != keys_.size()) {
      keys.reserve(count_);
      values.reserve(count_);
      for_each([&](const Key& k, int v) {
        keys.push_back(k);
        values.push_back(v);
      });
      keys_.swap(keys);
      values_.swap(values);
      live_.assign(keys_.size(), 1);
    }
    table_.assign(capacity, kEmpty);
    for (std::size_t p = 0; p < keys_.size(); ++p) {
      const std::size_t hash = Hash{}(keys_[p]);
      std::size_t i = hash & Mask();
      while (table_[i] != kEmpty) i = Next(i);
      table_[i] = Pack(Tag(hash), p);
    }
    used_ = count_ = keys_.size();
  }

  std::vector<Key> keys_;
  std::vector<int> values_;
  std::vector<std::uint8_t> live_;
  std::vector<std::uint64_t> table_;
  std::size_t used_ = 0;   // taken slots, erased ones included: an empty slot ends every probe
  std::size_t count_ = 0;  // live keys
};
