// A table of one entry per element type code, for the per-type operations of the libraries above
// the drawing core: rows name their type codes, and a table that misses an assigned code, names
// one twice or names one that is not assigned does not compile.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

#include "drawing/element/CadElementTypes.h"

namespace drawing {

// The type codes one row covers.
struct TypeCodes {
  constexpr TypeCodes(std::initializer_list<int> list) {
    for (int code : list) codes[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(code);
  }
  std::array<std::int16_t, kTypeCodeLimit> codes{};
  int count = 0;
};

// The seven dimension types, which most operations treat alike.
inline constexpr TypeCodes kDimensionTypes{kTypeDimLinear, kTypeDimArcLength, kTypeDimOrdinate, kTypeDimAngular,
                                           kTypeDimRadial, kTypeDimTolerance, kTypeDimLeader};

template <typename Entry>
struct TypeRow {
  TypeCodes codes;
  Entry entry;
};

namespace detail {
// Not constexpr: reached only while a table is built wrongly, it stops the build there.
inline void EveryAssignedTypeCodeNeedsExactlyOneRow() {}
}  // namespace detail

template <typename Entry>
class PerTypeTable {
 public:
  // Every assigned type code in exactly one row; unassigned answers type 0 and every code that is
  // not assigned.
  consteval PerTypeTable(std::initializer_list<TypeRow<Entry>> rows, Entry unassigned = Entry{})
      : unassigned_(unassigned) {
    std::array<bool, kTypeCodeLimit> seen{};
    for (int code = 0; code < kTypeCodeLimit; ++code) entries_[static_cast<std::size_t>(code)] = unassigned;
    for (const TypeRow<Entry>& row : rows) {
      for (int i = 0; i < row.codes.count; ++i) {
        const int code = row.codes.codes[static_cast<std::size_t>(i)];
        if (!IsAssignedTypeCode(code) || seen[static_cast<std::size_t>(code)])
          detail::EveryAssignedTypeCodeNeedsExactlyOneRow();
        seen[static_cast<std::size_t>(code)] = true;
        entries_[static_cast<std::size_t>(code)] = row.entry;
      }
    }
    for (int code = 0; code < kTypeCodeLimit; ++code)
      if (IsAssignedTypeCode(code) && !seen[static_cast<std::size_t>(code)])
        detail::EveryAssignedTypeCodeNeedsExactlyOneRow();
  }

  constexpr const Entry& operator[](int code) const {
    return IsAssignedTypeCode(code) ? entries_[static_cast<std::size_t>(code)] : unassigned_;
  }

 private:
  std::array<Entry, kTypeCodeLimit> entries_{};
  Entry unassigned_;
};

}  // namespace drawing
