// Per-call work storage of the kernel's numeric routines: an array from VessaAlloc that is freed
// when it goes out of scope. Failure to allocate is a null array the caller reports as a false
// result (the kernel never throws).
#pragma once
#include <cstddef>

#include "kernel/Curve.h"

template <class T>
class VessaWorkArray {
 public:
  explicit VessaWorkArray(std::size_t n) : data_(static_cast<T*>(VessaAlloc(sizeof(T) * (n ? n : 1)))) {}
  ~VessaWorkArray() { VessaFree(data_); }
  VessaWorkArray(const VessaWorkArray&) = delete;
  VessaWorkArray& operator=(const VessaWorkArray&) = delete;

  T* get() const { return data_; }
  T& operator[](std::size_t i) const { return data_[i]; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  T* data_;
};
