// A payload record kept on the heap with value semantics: copying the box copies the record.
// Large payloads (texts, pictures, print areas) live in boxes so that every element does not
// grow to the size of the largest record.
#pragma once
#include <memory>
#include <utility>

template <typename T>
class PayloadBox {
 public:
  PayloadBox() : record_(std::make_unique<T>()) {}
  explicit PayloadBox(T record) : record_(std::make_unique<T>(std::move(record))) {}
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
