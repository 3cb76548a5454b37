// The selectable-types filter, the pick list order and the new symbol name checks.
#include "annotation/dialogs/SelectionChoices.h"

#include "annotation/styles/records/StyleNames.h"

namespace annotation {

// Turns what the selection dialogs hold into plain values, keeping no state between calls. One
// constant table pairs each filter box with its mask bits, and the conversions in both directions
// walk it by the same index, so check i belongs to box i. The pick order and the symbol name check
// stand apart from the filter and from each other.
const std::array<TypeFilterBox, kTypeFilterBoxes>& TypeFilterBoxes() {
  static const std::array<TypeFilterBox, kTypeFilterBoxes> boxes = {{
      {1142, "Construction line", 0x2},
      {1144, "Arc", 0x8},
      {1149, "Elliptical arc", 0x100},
      {1145, "Circle", 0x10},
      {1148, "Ellipse", 0x80},
      {1141, "Line", 0x1},
      {1146, "Polyline", 0x20},
      {1150, "Point", 0x200},
      {1143, "Ray", 0x4},
      {1152, "Region", 0x800},
      {1151, "Smart Shape", 0x400},
      {1147, "Spline", 0x40},
      {1021, "Text", 0x7000},
      {1933, "Raster image", 0x8000},
      {1934, "Dimension", 0x7F0000},
      {1935, "Insert Block", 0x800000},
      {1936, "Attribute", 0x1000000},
      {1937, "External Reference (XRef)", 0x2000000},
  }};
  return boxes;
}

std::array<bool, kTypeFilterBoxes> TypeFilterChecks(std::uint32_t mask) {
  std::array<bool, kTypeFilterBoxes> checks{};
  // One bit is enough to check a box: mask 0x1000 checks Text (0x7000). TypeFilterMask then gives
  // 0x4007000, all the Text bits plus the print areas, so a partial mask does not survive the
  // round trip.
  for (int i = 0; i < kTypeFilterBoxes; ++i) checks[i] = (mask & TypeFilterBoxes()[i].bits) != 0;
  return checks;
}

std::uint32_t TypeFilterMask(const std::array<bool, kTypeFilterBoxes>& checks) {
  std::uint32_t mask = 0;
  for (int i = 0; i < kTypeFilterBoxes; ++i) {
    if (checks[i]) mask |= TypeFilterBoxes()[i].bits;
  }
  return mask | kAlwaysSelectableBits;
}

std::vector<int> PickListOrder(int candidates) {
  std::vector<int> rows;
  // Three candidates give 2, 1, 0; none gives an empty list.
  for (int i = candidates - 1; i >= 0; --i) rows.push_back(i);
  return rows;
}

SymbolNameCheck CheckNewSymbolName(const std::string& typed, const std::vector<std::string>& existing,
                                   std::string& trimmed) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t first = 0, last = typed.size();
  while (first < last && blank(typed[first])) ++first;
  while (last > first && blank(typed[last - 1])) --last;
  // Filled before any verdict, so the caller gets it on Refuse too. Input of blanks alone makes
  // first reach last and gives an empty name.
  trimmed = typed.substr(first, last - first);
  // The name becomes the symbol's file name: it must stay a plain name in the symbols folder.
  if (trimmed.empty() || !IsSafeStyleFileName(trimmed)) return SymbolNameCheck::Refuse;
  const std::string key = StyleNameKey(trimmed);
  for (const std::string& label : existing) {
    // Reached only by names that passed the file name test, so an overwrite is not offered for an
    // unusable name.
    if (StyleNameKey(label) == key) return SymbolNameCheck::AskOverwrite;
  }
  return SymbolNameCheck::Accept;
}

}  // namespace annotation
