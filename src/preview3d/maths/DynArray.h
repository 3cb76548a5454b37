// CDynArray: the preview's own growable array of values, used by the GL context records. It owns
// copies of its elements (records with lists copy their whole sub-tree) and grows and shrinks its
// block in steps of the grow step, shrinking only when the block is at most half used.
#pragma once
#include <cstdint>
#include <new>

template <typename T>
class CDynArray {
 public:
  static constexpr int32_t kDefaultGrowStep = 8;

  CDynArray() = default;
  explicit CDynArray(int32_t growStep) : growBy_(growStep > 0 ? growStep : kDefaultGrowStep) {}
  CDynArray(const CDynArray& other) { CopyFrom(other); }
  CDynArray& operator=(const CDynArray& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  virtual ~CDynArray() { delete[] data_; }

  // Frees the block; the array is empty with the default grow step again.
  virtual void RemoveAll() {
    delete[] data_;
    data_ = nullptr;
    capacity_ = 0;
    count_ = 0;
    growBy_ = kDefaultGrowStep;
  }

  // Sets the count. The block is reallocated to the multiple of the grow step strictly above the
  // new count when it is too small, when it would be at most half used, or when force is set.
  // A failed allocation returns false and leaves the array as it was.
  virtual bool SetSize(uint32_t newCount, bool force) {
    if (newCount == 0) {
      RemoveAll();
      return true;
    }
    const uint32_t step = static_cast<uint32_t>(growBy_);
    const uint32_t wanted = step * (newCount / step + 1);
    if (capacity_ < wanted || capacity_ / 2 >= wanted || force) {
      T* block = new (std::nothrow) T[wanted];
      if (block == nullptr) return false;
      const uint32_t keep = count_ < newCount ? count_ : newCount;
      for (uint32_t i = 0; i < keep; ++i) block[i] = data_[i];
      delete[] data_;
      data_ = block;
      capacity_ = wanted;
    }
    count_ = newCount;
    return true;
  }

  virtual bool SetAt(uint32_t index, const T& value) {
    if (data_ == nullptr || index >= count_) return false;
    data_[index] = value;
    return true;
  }

  virtual bool GetAt(T& out, uint32_t index) const {
    if (data_ == nullptr || index >= count_) return false;
    out = data_[index];
    return true;
  }

  // Moves every later element down one place and shrinks the count by one. An index at or past
  // the count moves nothing, so the last element goes.
  virtual bool RemoveAt(uint32_t index) {
    if (count_ == 0 || data_ == nullptr) return false;
    for (uint32_t i = index; i + 1 < count_; ++i) data_[i] = data_[i + 1];
    return SetSize(count_ - 1, false);
  }

  // Inserts value at index (at most the count): later elements move up one place.
  virtual bool InsertAt(const T& value, uint32_t index) {
    if (index > count_ || !SetSize(count_ + 1, false)) return false;
    for (uint32_t i = count_ - 1; i > index; --i) data_[i] = data_[i - 1];
    data_[index] = value;
    return true;
  }

  // Grows the count by one; the new element is as constructed or as left in the block.
  virtual uint32_t Grow() {
    SetSize(count_ + 1, false);
    return count_;
  }

  // Appends a copy of value; returns the new count (unchanged when the block could not grow).
  virtual uint32_t Add(const T& value) {
    if (SetSize(count_ + 1, false)) data_[count_ - 1] = value;
    return count_;
  }

  uint32_t GetCount() const { return count_; }
  uint32_t GetCapacity() const { return capacity_; }
  int32_t GetGrowStep() const { return growBy_; }
  // The element block (null when empty); borrowed, valid until the next size change.
  const T* Data() const { return data_; }
  T& operator[](uint32_t index) { return data_[index]; }
  const T& operator[](uint32_t index) const { return data_[index]; }

  // Whole-array equality: same count and equal elements.
  friend bool operator==(const CDynArray& a, const CDynArray& b) {
    if (a.count_ != b.count_) return false;
    for (uint32_t i = 0; i < a.count_; ++i)
      if (!(a.data_[i] == b.data_[i])) return false;
    return true;
  }

 private:
  // Assignment of a whole array: emptied, sized to the source's count, copied element by element.
  void CopyFrom(const CDynArray& other) {
    RemoveAll();
    if (other.count_ == 0 || !SetSize(other.count_, false)) return;
    for (uint32_t i = 0; i < other.count_; ++i) data_[i] = other.data_[i];
  }

  uint32_t capacity_ = 0;
  int32_t growBy_ = kDefaultGrowStep;
  uint32_t count_ = 0;
  T* data_ = nullptr;
};
