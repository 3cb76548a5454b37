// Tables of rows keyed by an id, each row with its handlers: the lookup of a row and the checks,
// at compile time where the table is constant, that every row has its handlers, that no id has
// two rows and, where the ids form a closed list, that every id of the list has its row. The
// command tables of the document windows (a row per menu id) and the command states of the
// interpreter (a row per state code, filled by each command family) are built this way.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace rowtable {

template <class Row>
constexpr const Row* Find(std::span<const Row> rows, int id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
  return it != rows.end() ? &*it : nullptr;
}

// Whether every row has its handlers: the members named (pointers to members), or `run` when none
// is named. The sanitizer build (address and undefined behaviour) cannot compare a function's
// address with null at compile time, so there it answers true and the tests that walk every row
// (command_map_test, state_table_test) check the handlers.
template <class Rows, class... Handlers>
constexpr bool EveryRowHandled(const Rows& rows, Handlers... handlers) {
#if defined(__SANITIZE_ADDRESS__)
  (void)rows;
  ((void)handlers, ...);
  return true;
#else
  if constexpr (sizeof...(Handlers) == 0) {
    return std::all_of(std::begin(rows), std::end(rows), [](const auto& r) { return r.run != nullptr; });
  } else {
    return std::all_of(std::begin(rows), std::end(rows),
                       [&](const auto& r) { return ((r.*handlers != nullptr) && ...); });
  }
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

// Whether every id of the list has a row and every row's id is on the list.
template <class Rows, class Ids>
constexpr bool CoversExactly(const Rows& rows, const Ids& ids) {
  const auto listed = [&ids](int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); };
  const auto hasRow = [&rows](int id) {
    return std::find_if(std::begin(rows), std::end(rows), [id](const auto& r) { return r.id == id; }) != std::end(rows);
  };
  return std::all_of(std::begin(ids), std::end(ids), hasRow) &&
         std::all_of(std::begin(rows), std::end(rows), [&listed](const auto& r) { return listed(r.id); });
}

// The rows of several parts (one per family that fills the table), one after the other.
template <class Row, std::size_t... N>
constexpr std::array<Row, (N + ... + 0)> Join(const std::array<Row, N>&... parts) {
  std::array<Row, (N + ... + 0)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

}  // namespace rowtable
