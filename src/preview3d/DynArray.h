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
  explicit CDynArray(int32_t growStep) : m_nGrowBy(growStep > 0 ? growStep : kDefaultGrowStep) {}
  CDynArray(const CDynArray& other) { CopyFrom(other); }
  CDynArray& operator=(const CDynArray& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  virtual ~CDynArray() { delete[] m_pData; }

  // Frees the block; the array is empty with the default grow step again.
  virtual void RemoveAll() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nCapacity = 0;
    m_nCount = 0;
    m_nGrowBy = kDefaultGrowStep;
  }

  // Sets the count. The block is reallocated to the multiple of the grow step strictly above the
  // new count when it is too small, when it would be at most half used, or when force is set.
  // A failed allocation returns false and leaves the array as it was.
  virtual bool SetSize(uint32_t newCount, bool force) {
    if (newCount == 0) {
      RemoveAll();
      return true;
    }
    const uint32_t step = static_cast<uint32_t>(m_nGrowBy);
    const uint32_t wanted = step * (newCount / step + 1);
    if (m_nCapacity < wanted || m_nCapacity / 2 >= wanted || force) {
      T* block = new (std::nothrow) T[wanted];
      if (block == nullptr) return false;
      const uint32_t keep = m_nCount < newCount ? m_nCount : newCount;
      for (uint32_t i = 0; i < keep; ++i) block[i] = m_pData[i];
      delete[] m_pData;
      m_pData = block;
      m_nCapacity = wanted;
    }
    m_nCount = newCount;
    return true;
  }

  virtual bool SetAt(uint32_t index, const T& value) {
    if (m_pData == nullptr || index >= m_nCount) return false;
    m_pData[index] = value;
    return true;
  }

  virtual bool GetAt(T& out, uint32_t index) const {
    if (m_pData == nullptr || index >= m_nCount) return false;
    out = m_pData[index];
    return true;
  }

  // Moves every later element down one place and shrinks the count by one. An index at or past
  // the count moves nothing, so the last element goes.
  virtual bool RemoveAt(uint32_t index) {
    if (m_nCount == 0 || m_pData == nullptr) return false;
    for (uint32_t i = index; i + 1 < m_nCount; ++i) m_pData[i] = m_pData[i + 1];
    return SetSize(m_nCount - 1, false);
  }

  // Inserts value at index (at most the count): later elements move up one place.
  virtual bool InsertAt(const T& value, uint32_t index) {
    if (index > m_nCount || !SetSize(m_nCount + 1, false)) return false;
    for (uint32_t i = m_nCount - 1; i > index; --i) m_pData[i] = m_pData[i - 1];
    m_pData[index] = value;
    return true;
  }

  // Grows the count by one; the new element is as constructed or as left in the block.
  virtual uint32_t Grow() {
    SetSize(m_nCount + 1, false);
    return m_nCount;
  }

  // Appends a copy of value; returns the new count (unchanged when the block could not grow).
  virtual uint32_t Add(const T& value) {
    if (SetSize(m_nCount + 1, false)) m_pData[m_nCount - 1] = value;
    return m_nCount;
  }

  uint32_t GetCount() const { return m_nCount; }
  uint32_t GetCapacity() const { return m_nCapacity; }
  int32_t GetGrowStep() const { return m_nGrowBy; }
  // The element block (null when empty); borrowed, valid until the next size change.
  const T* Data() const { return m_pData; }
  T& operator[](uint32_t index) { return m_pData[index]; }
  const T& operator[](uint32_t index) const { return m_pData[index]; }

  // Whole-array equality: same count and equal elements.
  friend bool operator==(const CDynArray& a, const CDynArray& b) {
    if (a.m_nCount != b.m_nCount) return false;
    for (uint32_t i = 0; i < a.m_nCount; ++i)
      if (!(a.m_pData[i] == b.m_pData[i])) return false;
    return true;
  }

 private:
  // Assignment of a whole array: emptied, sized to the source's count, copied element by element.
  void CopyFrom(const CDynArray& other) {
    RemoveAll();
    if (other.m_nCount == 0 || !SetSize(other.m_nCount, false)) return;
    for (uint32_t i = 0; i < other.m_nCount; ++i) m_pData[i] = other.m_pData[i];
  }

  uint32_t m_nCapacity = 0;
  int32_t m_nGrowBy = kDefaultGrowStep;
  uint32_t m_nCount = 0;
  T* m_pData = nullptr;
};
