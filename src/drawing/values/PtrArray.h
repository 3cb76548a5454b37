// Range-safe access and clean-up of the program's owning pointer arrays. Every array of owned
// objects is a std::vector<std::unique_ptr<T>>; these helpers keep the names its callers use and
// answer null instead of reading outside the array.
#pragma once
#include <memory>
#include <vector>

// Element i, or null when i < 0 or i >= count.
template <typename T>
T* PtrArrayGetItem(const std::vector<std::unique_ptr<T>>& array, long long i) {
  if (i < 0 || i >= static_cast<long long>(array.size())) return nullptr;
  return array[static_cast<std::size_t>(i)].get();
}

// The last element, or null when the array is empty.
template <typename T>
T* PtrArrayGetLast(const std::vector<std::unique_ptr<T>>& array) {
  return array.empty() ? nullptr : array.back().get();
}

// Deletes every element (through its virtual destructor when T has one) and empties the array.
template <typename T>
void PtrArrayDeleteAll(std::vector<std::unique_ptr<T>>& array) {
  array.clear();
}

// Frees every element of an array of plain records and empties the array. The same as
// PtrArrayDeleteAll here: unique_ptr always runs the right destructor, so the distinction the
// callers draw between records and polymorphic objects cannot go wrong.
template <typename T>
void PtrArrayFreeAll(std::vector<std::unique_ptr<T>>& array) {
  array.clear();
}
