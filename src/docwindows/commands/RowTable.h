// Tables of rows keyed by an id, each row with its handler (`run`): the lookup of a row and the
// checks, at compile time where the table is constant, that every row has its handler and that
// no id has two rows.
#pragma once
#include <algorithm>
#include <span>

namespace docwindows::rowtable {

template <class Row>
const Row* Find(std::span<const Row> rows, int id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
  return it != rows.end() ? &*it : nullptr;
}

// Whether every row has its handler. The sanitizer build (address and undefined behaviour) cannot
// compare a function's address with null at compile time, so there it answers true and the test
// that walks every row (command_map_test) checks the handlers alone.
template <class Rows>
constexpr bool EveryRowHandled(const Rows& rows) {
#if defined(__SANITIZE_ADDRESS__)
  (void)rows;
  return true;
#else
  return std::all_of(std::begin(rows), std::end(rows), [](const auto& r) { return r.run != nullptr; });
#endif
}

template <class Rows>
constexpr bool IdsUnique(const Rows& rows) {
  for (auto a = std::begin(rows); a != std::end(rows); ++a) {
    for (auto b = a + 1; b != std::end(rows); ++b) {
      if (a->id == b->id) return false;
    }
  }
  return true;
}

}  // namespace docwindows::rowtable
