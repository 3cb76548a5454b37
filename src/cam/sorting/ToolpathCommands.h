// The CAM view's commands on the toolpath selected in the tree, without the window: the three
// sorts, delete and enable/disable, each inside one undo step of the toolpath list (kind 19) with
// the drawing counted in use; a command that changes nothing leaves no step.
#pragma once
#include <string>

class CDisegnoCam;
class CToolpathList;

namespace cam {

enum class ToolpathSort { InnerFirst, RapidMoves, ById };

// What the view shows and does afterwards. ran is false when the command did nothing at all (no
// selection, a kind the command does not take): nothing is shown then.
struct ToolpathCommandOutcome {
  bool ran = false;
  bool stepRecorded = false;
  std::string message;    // shown on the command line (the undo step's message when recorded)
  std::string undoLabel;  // the recorded step's name
  bool refillTree = false;
  int selectAfter = -1;  // the toolpath the refilled tree selects (-1: the one selected before)
};

// The toolpath list of a CAM drawing while CAM's services are installed; null otherwise.
CToolpathList* ToolpathListOf(CDisegnoCam& drawing);

// Inner first acts on profiling and area-clearance toolpaths only. By id and by rapid moves set the nearest contour
// order flag (0 and 1); when that changes it on a profiling toolpath, the order counts as changed
// and its generated paths are removed so that they are made again in the new order.
ToolpathCommandOutcome SortToolpath(CDisegnoCam& drawing, int index, ToolpathSort sort);
// Removes the toolpath's generated paths and the toolpath; the tree then selects the one before
// it (the new first one when it was the first).
ToolpathCommandOutcome DeleteToolpath(CDisegnoCam& drawing, int index);
ToolpathCommandOutcome ToggleToolpath(CDisegnoCam& drawing, int index);

}  // namespace cam
