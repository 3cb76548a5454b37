// The toolpath tree without its window: the rows it shows (one per toolpath, one child per
// machined element still in the drawing, numbered by its position in the list), their icons, and
// the drag-and-drop rules with the drop itself as one undo step of the toolpath list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cam/sorting/ToolpathCommands.h"

class CDisegnoCam;
class CToolpathParam;
class CVessaCurves;

namespace cam {

// Icon indices: an item 1 (its toolpath enabled) or 0; a toolpath of kind k 2k + 1 (enabled) or
// 2k; none (-1) for the row of an empty list.
inline constexpr int kIconCount = 10;
int ToolpathKindImage(const CToolpathParam& toolpath);
inline int ItemImage(bool toolpathEnabled) { return toolpathEnabled ? 1 : 0; }

struct ItemRow {
  std::string text;  // "#%i - %s Id=%li": position + 1, the element's CAM kind name, its id
  int image = 0;
  std::int32_t elementId = 0;
};
struct ToolpathRow {
  std::string text;
  int image = -1;
  int index = -1;  // in the list; -1 for the one row of an empty list
  std::vector<ItemRow> items;
};
// Erased and missing elements get no row, but the numbers stay their positions in the list.
std::vector<ToolpathRow> ToolpathTreeRows(CDisegnoCam& drawing);

// A node of the tree as the drop rules see it: a toolpath (item -1) or an item of a toolpath.
struct TreeNode {
  int toolpath = -1;
  std::int32_t item = -1;
  bool IsItem() const { return item >= 0; }
  friend bool operator==(const TreeNode&, const TreeNode&) = default;
};
// A toolpath only onto another toolpath; an item onto another item of its own toolpath or onto
// its own toolpath. Never a node onto itself or a node that is not one (toolpath -1).
bool CanDrop(const TreeNode& source, const TreeNode& target);
// The item moves to the target item's position (so it lands after a target below it and before
// one above it) or to the end of its own list; a toolpath to the target toolpath's index. A drop
// that the rules refuse or whose positions cannot be found changes nothing and records no step.
ToolpathCommandOutcome DropTreeNode(CDisegnoCam& drawing, const TreeNode& source, const TreeNode& target);

}  // namespace cam
