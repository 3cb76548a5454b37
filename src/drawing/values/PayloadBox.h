// A payload record kept on the heap with value semantics: copying the box copies the record.
// Every payload lives in a box so that an element does not grow to the size of the largest
// record; a record converts to its box implicitly, so a payload slot takes a record as it is.
#pragma once
#include <memory>
#include <utility>

template <typename T>
class PayloadBox {
 public:
  PayloadBox() : record_(std::make_unique<T>()) {}
  PayloadBox(T record) : record_(std::make_unique<T>(std::move(record))) {}  // NOLINT: implicit by design
  PayloadBox(const PayloadBox& other) : record_(std::make_unique<T>(*other.record_)) {}
  PayloadBox(PayloadBox&&) noexcept = default;
  PayloadBox& operator=(const PayloadBox& other) {
    if (this != &other) record_ = std::make_unique<T>(*other.record_);
    return *this;
  }
  PayloadBox& operator=(PayloadBox&&) noexcept = default;

  T& operator*() { return *record_; }
  const T& operator*() const { return *record_; }
  T* operator->() { return record_.get(); }
  const T* operator->() const { return record_.get(); }
  T* get() { return record_.get(); }
  const T* get() const { return record_.get(); }

 private:
  std::unique_ptr<T> record_;  // never null, except in a moved-from box
};
