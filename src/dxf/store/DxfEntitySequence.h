// The entities of one list of the DXF store, in the order of adding, kept in blocks that never
// move: block b holds 2^b entities, so a list grows without copying what it holds, entities
// keep their addresses, and a short list takes little room. Read like a std::vector.
#pragma once
#include <bit>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "dxf/store/DxfRecords.h"

namespace dxf {

class DxfEntitySequence {
 public:
  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = DxfEntity;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const DxfEntity*, DxfEntity*>;
    using reference = std::conditional_t<Const, const DxfEntity&, DxfEntity&>;
    using Sequence = std::conditional_t<Const, const DxfEntitySequence, DxfEntitySequence>;

    Iterator() = default;
    Iterator(Sequence* sequence, std::size_t index) : sequence_(sequence), index_(index) {}
    operator Iterator<true>() const requires(!Const) { return {sequence_, index_}; }

    reference operator*() const { return (*sequence_)[index_]; }
    pointer operator->() const { return &(*sequence_)[index_]; }
    reference operator[](difference_type n) const { return (*sequence_)[index_ + n]; }
    Iterator& operator++() { return ++index_, *this; }
    Iterator operator++(int) { return {sequence_, index_++}; }
    Iterator& operator--() { return --index_, *this; }
    Iterator operator--(int) { return {sequence_, index_--}; }
    Iterator& operator+=(difference_type n) { return index_ += n, *this; }
    Iterator& operator-=(difference_type n) { return index_ -= n, *this; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

   private:
    Sequence* sequence_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using value_type = DxfEntity;
  using size_type = std::size_t;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  DxfEntity& operator[](std::size_t index) { return blocks_[BlockOf(index)][index - BlockStart(BlockOf(index))]; }
  const DxfEntity& operator[](std::size_t index) const {
    return blocks_[BlockOf(index)][index - BlockStart(BlockOf(index))];
  }
  DxfEntity& front() { return blocks_.front().front(); }
  const DxfEntity& front() const { return blocks_.front().front(); }
  DxfEntity& back() { return blocks_.back().back(); }
  const DxfEntity& back() const { return blocks_.back().back(); }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // A copy of the entities as one vector, for callers that keep a list of their own.
  operator std::vector<DxfEntity>() const { return std::vector<DxfEntity>(begin(), end()); }

  void push_back(DxfEntity&& entity) { emplace_back(std::move(entity)); }
  void push_back(const DxfEntity& entity) { emplace_back(entity); }
  template <typename... Args>
  DxfEntity& emplace_back(Args&&... args) {
    if (blocks_.empty() || blocks_.back().size() == BlockCapacity(blocks_.size() - 1)) {
      // The capacity of the block about to be added, taken before adding it: block b holds 2^b.
      const std::size_t capacity = BlockCapacity(blocks_.size());
      blocks_.emplace_back().reserve(capacity);
    }
    // An entity made from its parts is brace-initialised: not every compiler takes parentheses
    // for an aggregate.
    DxfEntity& added = [&]() -> DxfEntity& {
      if constexpr (std::is_constructible_v<DxfEntity, Args&&...>) {
        return blocks_.back().emplace_back(std::forward<Args>(args)...);
      } else {
        return blocks_.back().emplace_back(DxfEntity{std::forward<Args>(args)...});
      }
    }();
    ++size_;
    return added;
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }
  // Gives back the room the last block keeps for entities not added yet, for a list that is
  // complete (a block definition read to its end): most lists are short, and their last block
  // is up to half empty. The entities of that block move; an entity added later moves them again.
  void ShrinkToFit() {
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) return;
    blocks_.back() = std::vector<DxfEntity>(std::make_move_iterator(blocks_.back().begin()),
                                            std::make_move_iterator(blocks_.back().end()));
  }

 private:
  static constexpr unsigned kFirstBlockShift = 0;  // the first block holds one entity

  static std::size_t BlockCapacity(std::size_t block) { return std::size_t{1} << (kFirstBlockShift + block); }
  // Block b starts at index 2^b - 1 (times the first block's size).
  static std::size_t BlockStart(std::size_t block) { return ((std::size_t{1} << block) - 1) << kFirstBlockShift; }
  static std::size_t BlockOf(std::size_t index) { return std::bit_width((index >> kFirstBlockShift) + 1) - 1; }

  std::vector<std::vector<DxfEntity>> blocks_;  // each reserved to its capacity once
  std::size_t size_ = 0;
};

}  // namespace dxf
