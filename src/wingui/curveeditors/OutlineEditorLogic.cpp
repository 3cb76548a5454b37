// The outline editor dialog's decisions over the panel chain: straight edges over runs of
// selected panels, per-panel kind changes, undo snapshots and the OK and Cancel checks.
#include "wingui/curveeditors/OutlineEditorLogic.h"

#include <algorithm>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPanel.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/elliptic/EllipticApply.h"

namespace wingui {

namespace {

// Chaining after an outline edit: the project's span follows the panels.
constexpr int kSpanFromPanels = 0;
// Straightening moves a panel's end with only the next panel's root following.
constexpr int kNextRootOnly = 0;

// Chaining comes first, so the outline curves are rebuilt from panels that already follow one
// another.
void RegeneratePanels(CArrayPannelli& panels) {
  panels.ConcatenaPannelli(kSpanFromPanels);
  panels.AggiornaCurvePannelli();
}

}  // namespace

// The loop starts at the second entry, so an empty or single selection gives false; {2, 5, 6}
// gives true through 5 and 6.
bool HasAdjacentSelection(const std::vector<int>& sorted) {
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] == sorted[i - 1] + 1) return true;
  return false;
}

// The panels are held by reference and must outlive this object; saved_ is filled before any edit
// can reach them.
OutlineEditorLogic::OutlineEditorLogic(CArrayPannelli& panels) : panels_(panels) {
  saved_.Copia(panels);
  undo_.Reimposta(wing::kFullPanelState, &panels_);
}

// The snapshot is taken after the rebuild, so it holds the chained state and not the raw edit.
void OutlineEditorLogic::PanelsChanged() {
  RegeneratePanels(panels_);
  undo_.Memorizza(wing::kFullPanelState, &panels_);
}

// Rebuilds without storing a snapshot, unlike PanelsChanged, so stepping back does not count as a
// new edit.
void OutlineEditorLogic::Undo() {
  undo_.Annulla(&panels_);
  RegeneratePanels(panels_);
}

void OutlineEditorLogic::Redo() {
  undo_.Ripristina(&panels_);
  RegeneratePanels(panels_);
}

bool OutlineEditorLogic::ApplyCurve(int panel, int edge, int kind, int count) {
  CPannello* p = panels_.GetAt(panel);
  if (!p) return false;
  CCadElement& curve = edge == kLeadingEdgeIndex ? p->CurvaLE : p->CurvaTE;
  // An Apply that changes nothing stops here, otherwise it would add an undo step with no visible
  // effect.
  if (kind == GetCurveKind(curve) && count == GetInternalPointCount(curve)) return false;
  if (!ChangeCurveKind(curve, kind, count)) return false;
  PanelsChanged();
  return true;
}

// Expects existing panels with first <= last. Nothing is chained or stored here; the caller does
// that once after all runs.
void OutlineEditorLogic::Straighten(int first, int last, int edge, bool keepChord) {
  const bool le = edge == kLeadingEdgeIndex;
  const CPannello& a = *panels_.GetAt(first);
  const CPannello& b = *panels_.GetAt(last);
  const double x0 = a.xStartMM, x1 = b.xEndMM;
  const double y0 = le ? a.yLEStartMM : a.yTEStartMM;
  const double y1 = le ? b.yLEFineMM : b.yTEFineMM;
  const int mode = keepChord ? wing::kMoveWholeEnd : wing::kMoveEndEdgeOnly;
  // The last panel's end defines the line and stays put, so a run of one panel moves nothing and
  // never reaches the division.
  for (int i = first; i < last; ++i) {
    // Linear interpolation along the span: from (0, 100) to (1000, 60), a panel ending at x = 250
    // gets y = 90.
    const double y = y0 + (y1 - y0) * (panels_.GetAt(i)->xEndMM - x0) / (x1 - x0);
    if (le)
      panels_.SpostaFinePannello(i, y, mode, kNextRootOnly);
    else
      panels_.SpostaFinePannello2(i, y, mode, kNextRootOnly);
  }
  for (int i = first; i <= last; ++i) {
    CPannello& p = *panels_.GetAt(i);
    ChangeCurveKind(le ? p.CurvaLE : p.CurvaTE, kPolylineCurve, 0);
  }
}

bool OutlineEditorLogic::MakeEdgesStraight(std::vector<int> selected, int edge) {
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  // Straighten dereferences its panels unchecked, so indices without a panel must go first.
  std::erase_if(selected, [this](int i) { return !panels_.GetAt(i); });
  if (selected.empty()) return false;
  bool keepChord = false;
  // Only runs of two or more panels have inner ends to move, so otherwise the question is skipped.
  if (HasAdjacentSelection(selected))
    keepChord = platform::ShowMessage(platform::kStrKeepChordFixed, platform::MessageButtons::YesNo,
                                      platform::MessageAnswer::Yes,
                                      platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
  size_t start = 0;
  // Going one past the end closes the last run: {1, 2, 4} gives Straighten(1, 2), then
  // Straighten(4, 4).
  for (size_t i = 1; i <= selected.size(); ++i) {
    if (i < selected.size() && selected[i] == selected[i - 1] + 1) continue;
    Straighten(selected[start], selected[i - 1], edge, keepChord);
    start = i;
  }
  // One call for all runs makes the whole command a single undo step.
  PanelsChanged();
  return true;
}

bool OutlineEditorLogic::Ok() const { return VerifyPanelOutlines(panels_); }

bool OutlineEditorLogic::Cancel() {
  // The question appears only if there is something to undo.
  if (undo_.PuoAnnullare() && platform::ShowMessage(platform::kStrExitWithoutSaving, platform::MessageButtons::YesNo,
                                                    platform::MessageAnswer::No,
                                                    platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
    return false;
  panels_.Copia(saved_);
  RegeneratePanels(panels_);
  return true;
}

}  // namespace wingui
