// The reference lines of the elliptic wizards, without a window: while a length edit has the
// focus, the extra tip length, the swept-back value or the dihedral tip height is shown on the
// owner window's background drawing ("TEMP_REF_LINES"), as the wing plan page shows its edits.
#pragma once
#include "wingui/wingplan/WingPlanLogic.h"

class CArrayPannelli;
class CProgetto;
class CVessaCurves;

namespace wingui {

// Which length edit of an elliptic wizard has the focus.
inline constexpr int kNoFocus = 0;
inline constexpr int kExtraFocus = 1;  // the planform's extra tip length
inline constexpr int kSweepFocus = 2;  // the planform's swept-back value, the dihedral's tip height

// Planform millimetres, panels chained: focus 1 leads from the last panel's mid tip chord down to
// the tip point's height and measures the extra length beyond the last end; focus 2 runs along
// the selected panel's root mid-chord to the tip point's span position and measures the drop to
// the tip point. Nothing for focus 0 or without the selected or the last panel.
ReferenceLines PlanformReferenceLines(const CArrayPannelli& panels, int selected, int focus, double extraMM,
                                      double sweptBackMM);
// Front view: with focus 2 the tip height measured from 0 at the last panel's end.
ReferenceLines DihedralReferenceLines(const CArrayPannelli& panels, int selected, int focus, double tipHeightMM);

// Empties "TEMP_REF_LINES" of container and draws the lines there, each shifted by the project's
// first calibration point like the drawings the owners show (the plan and the front view).
void DrawEllipticReferences(CProgetto& project, CVessaCurves& container, const ReferenceLines& lines);

}  // namespace wingui
