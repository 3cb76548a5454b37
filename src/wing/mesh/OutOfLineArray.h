// wing::OutOfLineArray: a fixed array of N values kept out of line and allocated on the first
// write, for fields most objects never use (a triangle's extra points and user values): an unused
// one costs a pointer, and reading it gives value-initialised elements.
#pragma once
#include <array>
#include <cstddef>
#include <memory>

namespace wing {

template <typename T, std::size_t N>
class OutOfLineArray {
 public:
  OutOfLineArray() = default;
  OutOfLineArray(const OutOfLineArray& other) : values_(Clone(other)) {}
  OutOfLineArray& operator=(const OutOfLineArray& other) {
    if (this != &other) values_ = Clone(other);
    return *this;
  }
  OutOfLineArray(OutOfLineArray&&) noexcept = default;
  OutOfLineArray& operator=(OutOfLineArray&&) noexcept = default;

  T& operator[](std::size_t i) {
    if (!values_) values_ = std::make_unique<Values>();
    return (*values_)[i];
  }
  const T& operator[](std::size_t i) const { return values_ ? (*values_)[i] : Unset(); }
  // Element i back to its initial value, without allocating when nothing was written.
  void Reset(std::size_t i) {
    if (values_) (*values_)[i] = T{};
  }
  // Whether a value was ever written (the array allocated).
  bool IsAllocated() const { return values_ != nullptr; }
  static constexpr std::size_t size() { return N; }

 private:
  using Values = std::array<T, N>;
  static std::unique_ptr<Values> Clone(const OutOfLineArray& other) {
    return other.values_ ? std::make_unique<Values>(*other.values_) : nullptr;
  }
  static const T& Unset() {
    static const T unset{};
    return unset;
  }

  std::unique_ptr<Values> values_;
};

}  // namespace wing
