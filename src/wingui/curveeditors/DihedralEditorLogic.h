// What the dihedral editor dialog decides, without a window: a panel's dihedral curve kind
// change and the straightening of runs of selected panels, over the outline editor's session
// (undo stack, OK and Cancel checks), which it shares unchanged.
#pragma once
#include <vector>

#include "wingui/curveeditors/OutlineEditorLogic.h"

namespace wingui {

class DihedralEditorLogic {
 public:
  explicit DihedralEditorLogic(CArrayPannelli& panels);

  // Undo, redo, the snapshot after every edit, OK and Cancel.
  OutlineEditorLogic& Session() { return session_; }
  const OutlineEditorLogic& Session() const { return session_; }

  // The kind and internal point count of one panel's dihedral curve (Apply); false, nothing
  // stored, when the panel does not exist, nothing changes or the change cannot be made.
  bool ApplyCurve(int panel, int kind, int count);
  // Every run of consecutive selected panels gets one dihedral angle, that of the straight front
  // view line from the run's root height to the tip height its last panel had; every panel of
  // the run is then given by that angle and gets a straight dihedral curve. No question is asked.
  // False without a selection.
  bool MakeDihedralStraight(std::vector<int> selected);

 private:
  void Straighten(int first, int last);

  CArrayPannelli& panels_;
  OutlineEditorLogic session_;
};

}  // namespace wingui
