// Per-call work storage of the kernel's numeric routines: a small array lives in the object itself,
// a larger one comes from VessaAlloc and is freed when it goes out of scope. Failure to allocate is
// a null array the caller reports as a false result (the kernel never throws).
#pragma once
#include <cstddef>
#include <type_traits>

#include "kernel/curves/Curve.h"

template <class T>
class VessaWorkArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  // Bytes held in the object: the control points, halves and derivatives of one piece of the
  // usual orders fit, so the numeric routines called per piece need no heap.
  static constexpr std::size_t kInlineBytes = 512;

  explicit VessaWorkArray(std::size_t n)
      : data_(n <= kInline ? inline_ : static_cast<T*>(VessaAlloc(sizeof(T) * (n ? n : 1)))) {}
  ~VessaWorkArray() {
    if (data_ != inline_) VessaFree(data_);
  }
  VessaWorkArray(const VessaWorkArray&) = delete;
  VessaWorkArray& operator=(const VessaWorkArray&) = delete;

  T* get() const { return data_; }
  T& operator[](std::size_t i) const { return data_[i]; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  static constexpr std::size_t kInline = kInlineBytes / sizeof(T) > 0 ? kInlineBytes / sizeof(T) : 1;
  T inline_[kInline];
  T* data_;
};
