// The context menu's items (see ContextMenuItems.h).
#include "commands/contextmenu/ContextMenuItems.h"

#include "editing/snap/SnapModes.h"

namespace contextmenu {
namespace {

// Builds the context menu as a plain list of items and maps a chosen option command back to its
// keyword. BuildContextMenu puts the prompt's options first, numbered from kCommandFirstOption,
// then the fixed entries, whose check marks come from the switches. OptionOfCommand reverses that
// numbering, so it needs the same option list the menu was built from.
MenuItem Command(const char* text, int command, bool checked = false) {
  MenuItem item;
  item.text = text;
  item.command = command;
  item.checked = checked;
  return item;
}

MenuItem Separator() {
  MenuItem item;
  item.kind = MenuItem::Kind::Separator;
  return item;
}

MenuItem ObjectSnapPopup(const MenuSwitches& s) {
  // Tests one bit of the mode mask, so several snaps can be checked together, while "None" is
  // checked only when the mask is 0.
  const auto on = [&](std::uint32_t bit) { return (s.objectSnapModes & bit) != 0; };
  MenuItem popup;
  popup.kind = MenuItem::Kind::Popup;
  popup.text = "Object snap";
  popup.children = {Command("Vertex", kCommandSnapVertex, on(kSnapVertex)),
                    Command("End Point", kCommandSnapEndPoint, on(kSnapEndPoint)),
                    Command("Mid Point", kCommandSnapMidPoint, on(kSnapMidPoint)),
                    Command("Nearest", kCommandSnapNearest, on(kSnapNearest)),
                    Command("Node", kCommandSnapNode, on(kSnapNode)),
                    Command("None", kCommandSnapNone, s.objectSnapModes == 0),
                    Separator(),
                    Command("Enable Object snap", kCommandObjectSnap, s.objectSnap)};
  return popup;
}

}  // namespace

std::vector<MenuItem> BuildContextMenu(const std::string& lastLine, const MenuSwitches& switches) {
  std::vector<MenuItem> items;
  const std::vector<PromptOption> options = PromptOptions(lastLine);
  for (std::size_t i = 0; i < options.size(); ++i) {
    MenuItem item;
    item.kind = MenuItem::Kind::Option;
    item.text = options[i].text;
    // The id carries the option's index: the third option gets 33246 + 2 = 33248. PromptOptions
    // stops at kMaxOptionItems, so these ids end at 33255.
    item.command = kCommandFirstOption + static_cast<int>(i);
    items.push_back(item);
  }
  MenuItem properties = Command("Properties....", kCommandProperties);
  // Set before the list below is built, because the initializer copies the item.
  properties.enabled = switches.selectedCount > 0;
  const std::vector<MenuItem> fixed = {Command("Enter", kCommandEnter),
                                       Command("Esc", kCommandEsc),
                                       Separator(),
                                       properties,
                                       Separator(),
                                       Command("Smart Polar Snap!", kCommandSmartPolar, switches.smartPolarSnap),
                                       Command("Grid Snap", kCommandGridSnap, switches.gridSnap),
                                       Command("Polar Snap", kCommandPolarSnap, switches.polarSnap),
                                       Command("Ortho Snap", kCommandOrthoSnap, switches.orthoSnap),
                                       Separator(),
                                       ObjectSnapPopup(switches)};
  items.insert(items.end(), fixed.begin(), fixed.end());
  return items;
}

bool OptionOfCommand(const std::vector<PromptOption>& options, int command, std::string& keyword) {
  const int i = command - kCommandFirstOption;
  // Both limits matter: the first keeps other commands' ids out, the second rejects an index past
  // a shorter list. With three options, 33249 gives i = 3 and fails, leaving keyword untouched.
  if (i < 0 || i >= kMaxOptionItems || i >= static_cast<int>(options.size())) return false;
  keyword = options[static_cast<std::size_t>(i)].keyword;
  return true;
}

}  // namespace contextmenu
