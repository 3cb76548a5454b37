// The angled tips page's work on the project (see AngledTipsLogic.h).
#include "wingui/wizard/AngledTipsLogic.h"

#include <algorithm>

#include "wing/project/Progetto.h"

namespace wingui {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

bool TipRow(int row) { return row == kTipVertical || row == kTipHorizontal; }
bool VerticalLineRow(int row) { return row == kRootVertical || row == kTipVertical; }

// The project's switch and angle of a row.
struct Fields {
  int* apply;
  double* angleRad;
};
// The pointers lead straight into the project, so reading or writing through them needs no copying
// back. Any row not named in a case gets the horizontal tip fields.
Fields RowFields(CProgetto& p, int row) {
  switch (row) {
    case kRootVertical:
      return {&p.ApplyRootVert, &p.RootVertAngle};
    case kRootHorizontal:
      return {&p.ApplyRootHoriz, &p.RootHorizAngle};
    case kTipVertical:
      return {&p.ApplyTipVert, &p.TipVertAngle};
    default:
      return {&p.ApplyTipHoriz, &p.TipHorizAngle};
  }
}

}  // namespace

AngledTipsLogic::AngledTipsLogic(CProgetto& project) : project_(project) {}

// The size test comes first because a wing without panels has no element n - 1; it counts as
// having no wing tip.
bool AngledTipsLogic::HaWingTip() const {
  const int n = project_.Pannelli.GetSize();
  return n > 0 && project_.Pannelli[n - 1]->IS_WINGTIP != 0;
}

AngleValues AngledTipsLogic::Values() {
  // A wing tip ends the wing in its own rounded shape: there is no tip section left to cut.
  if (HaWingTip()) project_.ApplyTipVert = project_.ApplyTipHoriz = 0;
  AngleValues v;
  for (int row = 0; row < kAngleRowCount; ++row) {
    const Fields c = RowFields(project_, row);
    v.apply[row] = *c.apply != 0;
    v.degrees[row] = *c.angleRad * kDegreesPerRadian;
  }
  return v;
}

AngleEnabling AngledTipsLogic::Enabling(const AngleValues& shown) const {
  const bool tip = HaWingTip();
  AngleEnabling a;
  for (int row = 0; row < kAngleRowCount; ++row) {
    a.check[row] = !(tip && TipRow(row));
    // With a wing tip, a tip row's edit stays off even if its switch is still shown as on.
    a.edit[row] = a.check[row] && shown.apply[row];
  }
  return a;
}

void AngledTipsLogic::Leggi(const AngleValues& shown) {
  for (int row = 0; row < kAngleRowCount; ++row) {
    const Fields c = RowFields(project_, row);
    // Typing 75 in a vertical row gives about 1.309 rad, cut to 1.047 (60 degrees); in a
    // horizontal row it becomes 0.785 (45 degrees). The angle is stored even when its switch is
    // off.
    const double limit = VerticalLineRow(row) ? kVerticalMax : kHorizontalMax;
    *c.apply = shown.apply[row] ? 1 : 0;
    *c.angleRad = std::clamp(shown.degrees[row] * kRadiansPerDegree, -limit, limit);
  }
}

int AngledTipsLogic::Applica(const AngleValues& shown) {
  Leggi(shown);
  // The values are remembered as shown, not as limited: a typed 75 still equals what the edit
  // holds, so NotApplied stays false afterwards.
  applied_ = shown;
  return UpdateCuts();
}

int AngledTipsLogic::UpdateCuts() {
  const int made = project_.CalcolaContorniTagli();
  // The drawing is refreshed even when the outlines were not all made; only the result tells the
  // caller.
  project_.DisegnaTipAngolati();
  return made;
}

}  // namespace wingui
