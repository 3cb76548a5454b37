// What the sweep angle wizard of the wing plan page decides, without a window: the four sweep
// angles of one panel as the edits show them, each edit read back within +-85 degrees and applied
// to the project's panels at once, with the page's snapshot, refusal messages and undo and redo.
#pragma once
#include <array>

#include "wing/project/Progetto.h"
#include "wingui/wingplan/WingPlanLogic.h"

namespace app {
class EditLogic;
}

namespace wingui {

// The four lines of a panel whose sweep the wizard sets, in the order of its rows.
enum class SweepLine { LeadingEdgeSweepLine = 0, Chord25 = 1, Chord50 = 2, TrailingEdgeSweepLine = 3 };
inline constexpr int kSweepLineCount = 4;

// The largest sweep the wizard applies, radians (85 degrees): the tangent grows without bound.
inline constexpr double kSweepMax = 1.4835298641951802;
inline constexpr double kMaxSweepDegrees = 85.0;
// The up-down steps of the edits, degrees (the larger with Shift).
inline constexpr double kSweepStep = 0.5;
inline constexpr double kLargeSweepStep = 5.0;
inline constexpr int kSweepDecimals = 2;

// A panel's angle (radians, positive toward larger y at the tip) as shown: degrees with the sign
// reversed, so a positive value means the line runs rearward toward the tip.
double SweepShown(double angle);
// An edit's value (the shown degrees) as the panel angle, clamped to +-85 degrees.
double ReadSweep(double shownDegrees);

class SweepLogic {
 public:
  // The page owns the undo stack and the apply rules; index is the page's selected panel.
  SweepLogic(CProgetto& project, PlanformLogic& page, int index);

  bool HasPanel() const { return project_.Pannelli.GetAt(index_) != nullptr; }
  // The four shown angles of the panel (zeros without it).
  std::array<double, kSweepLineCount> Values() const;
  // Applies the line's edit value. On success the page stores a snapshot; a refusal shows 64602,
  // for the LE and 25 percent lines also the settings hint 64603. The plan is redrawn either way
  // and the caller shows Values() again, so the edits hold what the panel really has.
  bool Applica(SweepLine line, double shownDegrees);
  // One step of the line's up-down control on its edit (delta as the control gives it, up -1):
  // 0.5 degrees, 5 with Shift, within +-85. When the value changed the line is applied at once
  // (a refusal shows its messages) and true is returned: the caller shows Values() again. False
  // when the value stayed (already at a limit): nothing applied.
  bool Spin(SweepLine line, app::EditLogic& edit, int delta, bool shift);
  void Annulla() { page_.Annulla(); }
  void RedoEdit() { page_.RedoEdit(); }
  bool PuoAnnullare() const { return page_.Undo().PuoAnnullare(); }
  bool PuoRipristinare() const { return page_.Undo().PuoRipristinare(); }

 private:
  CProgetto& project_;
  PlanformLogic& page_;
  int index_;
};

}  // namespace wingui
