// What the wing-plan outline editor dialog decides, without a window: straightening the LE or TE
// over the selected panels, a panel edge's kind change, the undo stack of the whole panel chain,
// and the OK and Cancel checks. The window and the dialog only drive these.
#pragma once
#include <vector>

#include "wing/panels/PanelChain.h"
#include "wing/panels/PanelUndo.h"

namespace wingui {

// Which edge an edit works on.
inline constexpr int kLeadingEdgeIndex = 0;
inline constexpr int kTrailingEdgeIndex = 1;

// True when two of the sorted indices are consecutive.
bool HasAdjacentSelection(const std::vector<int>& sorted);

// One editing session over a project's panels: the panels as opened are kept for Cancel and are
// the first undo snapshot.
class OutlineEditorLogic {
 public:
  explicit OutlineEditorLogic(CArrayPannelli& panels);

  // After every edit written into the panels: chained, outlines rebuilt, one snapshot stored.
  void PanelsChanged();
  void Undo();
  void Redo();
  const CUndoPannelli& UndoStack() const { return undo_; }

  // The kind and internal point count of one panel's edge (Apply); false, nothing stored, when
  // the panel does not exist, nothing changes or the change cannot be made.
  bool ApplyCurve(int panel, int edge, int kind, int count);
  // Every run of consecutive selected panels gets a straight edge from its first root to its last
  // end; for an adjacent selection message 64607 asks whether the chords stay (Yes: the whole end
  // moves) or change (No: only the edge's end moves). False without a selection.
  bool MakeEdgesStraight(std::vector<int> selected, int edge);

  // OK: true when every panel has a valid outline; else message 64608 names the first refused.
  bool Ok() const;
  // Cancel: after changes message 64072 asks first and No keeps the session (false); otherwise the
  // panels as opened come back (true).
  bool Cancel();

 private:
  void Straighten(int first, int last, int edge, bool keepChord);

  CArrayPannelli& panels_;
  CArrayPannelli saved_;
  CUndoPannelli undo_;
};

}  // namespace wingui
