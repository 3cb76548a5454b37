// The context menu as data: the option items taken from the last line of the command line (at
// most ten, their capital letters as keywords), the fixed items after them, and the check marks
// and gray state that follow the view's switches.
#include <gtest/gtest.h>

#include "commands/contextmenu/ContextMenuItems.h"
#include "editing/snap/SnapModes.h"

namespace context_menu_items_test {

using contextmenu::MenuItem;
using contextmenu::PromptOption;

// Checks the menu as plain data, without showing one. PromptOptions cuts a prompt into text and
// keyword pairs, which this helper flattens to "text:keyword" so that whole lists compare at once.
// BuildContextMenu turns the same prompt plus a set of switches into a tree of items, and
// OptionOfCommand leads from a chosen command id back to the keyword. Find walks that tree for the
// tests of marks and enabled state.
std::vector<std::string> Texts(const std::vector<PromptOption>& options) {
  std::vector<std::string> out;
  for (const PromptOption& o : options) out.push_back(o.text + ":" + o.keyword);
  return out;
}

TEST(PromptOptions, TheFirstBracketGroupGivesTheItems) {
  struct Case {
    const char* line;
    std::vector<std::string> items;
  };
  // An empty piece between two slashes stays as an item, while one after the last slash is
  // dropped: "[All//none/]" gives three items. A piece without capitals gets an empty keyword. A
  // group that is never closed, or a closing bracket ahead of the opening one, gives no items.
  const Case cases[] = {
      {"Specify snap spacing or [ON/OFF/Aspect/Rotate/Origin] <10,10>: ",
       {"ON:ON", "OFF:OFF", "Aspect:A", "Rotate:R", "Origin:O"}},
      {"Specify base point or [Displacement] <Displacement>: ", {"Displacement:D"}},
      {"[Len<12.5>/Height<3>]", {"Len<12.5>:L", "Height<3>:H"}},
      {"[A/B/C/D/E/F/G/H/I/J/K/L]", {"A:A", "B:B", "C:C", "D:D", "E:E", "F:F", "G:G", "H:H", "I:I", "J:J"}},
      {"[All//none/]", {"All:A", ":", "none:"}},
      {"first [One] then [Two]", {"One:O"}},
      {"a ] before [Copy]", {}},
      {"[]", {}},
      {"Command: no brackets", {}},
      {"Command: typed [Xyz/Über", {}},
      {"Command: ZOOM [Center/Dynamic]", {"Center:C", "Dynamic:D"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(contextmenu::PromptOptions(c.line)), c.items) << c.line;
}

TEST(ContextMenu, OptionItemsComeFirstWithTheirCommandIds) {
  const auto items = contextmenu::BuildContextMenu("Specify base point or [Copy/Reference/Points]: ", {});
  // Stops the test here if the list is short, because items 0 to 3 are indexed below.
  ASSERT_GE(items.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[static_cast<std::size_t>(i)].kind, MenuItem::Kind::Option);
    EXPECT_EQ(items[static_cast<std::size_t>(i)].command, contextmenu::kCommandFirstOption + i);
  }
  EXPECT_EQ(items[3].text, "Enter");
  EXPECT_EQ(items[3].command, contextmenu::kCommandEnter);
  std::string keyword;
  const auto options = contextmenu::PromptOptions("[Copy/Reference/Points]");
  // Ids count up from kCommandFirstOption, so offset 1 is Reference with keyword R, and offset 3
  // is already past the three options.
  ASSERT_TRUE(contextmenu::OptionOfCommand(options, contextmenu::kCommandFirstOption + 1, keyword));
  EXPECT_EQ(keyword, "R");
  EXPECT_FALSE(contextmenu::OptionOfCommand(options, contextmenu::kCommandFirstOption + 3, keyword));
  EXPECT_FALSE(contextmenu::OptionOfCommand(options, contextmenu::kCommandEnter, keyword));
}

// The check mark and enabled state of the item with command id, searched in the popup too.
const MenuItem* Find(const std::vector<MenuItem>& items, int command) {
  // Goes depth first and returns the first match. A popup's own command is passed over, but its
  // children are still searched. The result points into the given vector, which must outlive it.
  for (const MenuItem& item : items) {
    if (item.kind != MenuItem::Kind::Popup && item.command == command) return &item;
    if (const MenuItem* inner = Find(item.children, command)) return inner;
  }
  return nullptr;
}

TEST(ContextMenu, CheckMarksAndTheGrayStateFollowTheSwitches) {
  namespace m = contextmenu;
  struct Case {
    m::MenuSwitches switches;
    std::vector<int> checked;
  };
  // Leaves objectSnapModes at its default, so kCommandSnapNone is expected to be checked beside
  // the four snaps.
  m::MenuSwitches snapsOnly;
  snapsOnly.gridSnap = snapsOnly.polarSnap = snapsOnly.smartPolarSnap = snapsOnly.orthoSnap = true;
  m::MenuSwitches modes;
  modes.objectSnap = true;
  modes.objectSnapModes = kSnapEndPoint | kSnapMidPoint | kSnapNearest | kSnapNode | kSnapVertex | kSnapCentre;
  modes.selectedCount = 2;
  const Case cases[] = {
      {{}, {m::kCommandSnapNone}},
      {snapsOnly,
       {m::kCommandSmartPolar, m::kCommandGridSnap, m::kCommandPolarSnap, m::kCommandOrthoSnap, m::kCommandSnapNone}},
      {modes,
       {m::kCommandSnapVertex, m::kCommandSnapEndPoint, m::kCommandSnapMidPoint, m::kCommandSnapNearest,
        m::kCommandSnapNode, m::kCommandObjectSnap}},
  };
  // Ids looked up in the menu for each case, so a mark that should be off is tested as well as one
  // that should be on.
  const int all[] = {m::kCommandSmartPolar, m::kCommandGridSnap,     m::kCommandPolarSnap,    m::kCommandOrthoSnap,
                     m::kCommandSnapVertex, m::kCommandSnapEndPoint, m::kCommandSnapMidPoint, m::kCommandSnapNearest,
                     m::kCommandSnapNode,   m::kCommandSnapNone,     m::kCommandObjectSnap};
  for (const Case& c : cases) {
    const auto items = m::BuildContextMenu("Command: ", c.switches);
    for (int command : all) {
      const MenuItem* item = Find(items, command);
      // A missing item ends the test before the pointer is dereferenced.
      ASSERT_NE(item, nullptr) << command;
      const bool expected = std::find(c.checked.begin(), c.checked.end(), command) != c.checked.end();
      EXPECT_EQ(item->checked, expected) << command;
    }
    EXPECT_EQ(Find(items, m::kCommandProperties)->enabled, c.switches.selectedCount > 0);
  }
}

}  // namespace context_menu_items_test
