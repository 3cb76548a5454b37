// The selection dialogs' rules: filter boxes and masks, the pick list order, new symbol names.
#include <gtest/gtest.h>

#include "annotation/dialogs/SelectionChoices.h"

namespace selection_choices_test {

using annotation::kAlwaysSelectableBits;
using annotation::kTypeFilterBoxes;

// Finds a box by its caption, so the tests do not depend on the order of the boxes. Building a
// std::string compares the characters rather than two pointers.
int BoxOf(const char* text) {
  for (int i = 0; i < kTypeFilterBoxes; ++i) {
    if (std::string(annotation::TypeFilterBoxes()[i].text) == text) return i;
  }
  return -1;
}

TEST(SelectionChoices, FilterBoxesAndTheirMasks) {
  std::array<bool, kTypeFilterBoxes> checks{};
  checks[BoxOf("Text")] = true;
  // The Text box stands for three bits, 0x1000, 0x2000 and 0x4000. Going the other way, 0x2000
  // alone is enough to check the box.
  EXPECT_EQ(annotation::TypeFilterMask(checks), 0x7000u | kAlwaysSelectableBits);
  EXPECT_TRUE(annotation::TypeFilterChecks(0x2000)[BoxOf("Text")]) << "any bit of a group checks its box";
  EXPECT_FALSE(annotation::TypeFilterChecks(0x2000)[BoxOf("Line")]);
  EXPECT_EQ(annotation::TypeFilterMask({}), kAlwaysSelectableBits) << "print areas stay selectable";
  std::array<bool, kTypeFilterBoxes> all;
  all.fill(true);
  // All boxes together with the fixed bits fill the low 27 bits. Higher bits belong to no box, so
  // 0xFFFFFFFF gives the same checks.
  EXPECT_EQ(annotation::TypeFilterMask(all), 0x07FFFFFFu);
  EXPECT_EQ(annotation::TypeFilterChecks(0xFFFFFFFF), all);
  checks = {};
  checks[BoxOf("Dimension")] = true;
  checks[BoxOf("External Reference (XRef)")] = true;
  // Dimension covers seven bits, 16 to 22, and the external reference box covers bit 25; the masks
  // of checked boxes are joined.
  EXPECT_EQ(annotation::TypeFilterMask(checks), 0x7F0000u | 0x2000000u | kAlwaysSelectableBits);
}

TEST(SelectionChoices, PickListShowsTheLastCandidateOnTop) {
  EXPECT_EQ(annotation::PickListOrder(3), (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(annotation::PickListOrder(0).empty());
}

TEST(SelectionChoices, NewSymbolNames) {
  using annotation::SymbolNameCheck;
  // "abc" meets "ABC" here, so the overwrite question ignores case.
  const std::vector<std::string> existing = {"ABC", "Arrow"};
  const struct {
    std::string typed;
    SymbolNameCheck check;
    const char* trimmed;
  } cases[] = {
      {"  abc  ", SymbolNameCheck::AskOverwrite, "abc"},
      {"\tWasher ", SymbolNameCheck::Accept, "Washer"},
      {"   ", SymbolNameCheck::Refuse, ""},
      {"", SymbolNameCheck::Refuse, ""},
      {"../evil", SymbolNameCheck::Refuse, "../evil"},
      {"a/b", SymbolNameCheck::Refuse, "a/b"},
      {"a\\b", SymbolNameCheck::Refuse, "a\\b"},
      {"..", SymbolNameCheck::Refuse, ".."},
      {"bell\x07", SymbolNameCheck::Refuse, "bell\x07"},
      {std::string(250, 'x'), SymbolNameCheck::Refuse, ""},  // longer than a file name may be
  };
  for (const auto& c : cases) {
    std::string trimmed;
    // The text is trimmed before it is judged, which turns a name of blanks into an empty one that
    // is refused.
    EXPECT_EQ(annotation::CheckNewSymbolName(c.typed, existing, trimmed), c.check) << c.typed;
    // For the 250-character name only the verdict is compared; its row gives no trimmed text.
    if (c.typed.size() < 100) {
      EXPECT_EQ(trimmed, c.trimmed) << c.typed;
    }
  }
}

}  // namespace selection_choices_test
