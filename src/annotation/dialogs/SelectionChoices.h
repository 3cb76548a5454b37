// What the selection and pick dialogs decide, without their windows: the selectable-types filter's
// eighteen boxes and the mask they make, the order of the candidates under one click, and the
// checks of a new symbol's name.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace annotation {

// One box of the filter: its control id, its text and the mask bits it stands for.
struct TypeFilterBox {
  int id;
  const char* text;
  std::uint32_t bits;
};
inline constexpr int kTypeFilterBoxes = 18;
// In the order of the dialog's check flags: Construction line, Arc, Elliptical arc, Circle, ...
const std::array<TypeFilterBox, kTypeFilterBoxes>& TypeFilterBoxes();
// Print areas (type 28) have no box and always stay selectable.
inline constexpr std::uint32_t kAlwaysSelectableBits = 0x4000000;

// The boxes a mask shows: a box is checked when any of its bits is set.
std::array<bool, kTypeFilterBoxes> TypeFilterChecks(std::uint32_t mask);
// The mask the checked boxes make: each box adds all its bits, and print areas are always in.
std::uint32_t TypeFilterMask(const std::array<bool, kTypeFilterBoxes>& checks);

// The rows of the single-object list from the top: the candidates in reverse order, each with its
// position in the candidate lists (the row's data).
std::vector<int> PickListOrder(int candidates);

// The outcome of a new symbol's name on OK.
enum class SymbolNameCheck { Accept, Refuse, AskOverwrite };
// name trimmed of white space at both ends; empty, or not usable as a file name in the symbols
// folder (path separators, "..", control characters, too long): Refuse (message 63160); equal
// ignoring case to one of the existing labels: AskOverwrite (63161); otherwise Accept.
SymbolNameCheck CheckNewSymbolName(const std::string& typed, const std::vector<std::string>& existing,
                                   std::string& trimmed);
// The name box takes at most this many characters.
inline constexpr int kMaxSymbolNameChars = 64;

}  // namespace annotation
