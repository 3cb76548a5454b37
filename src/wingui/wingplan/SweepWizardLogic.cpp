// The sweep angle wizard's decisions: reading the edits, the panel operation of each line and
// what follows an apply (snapshot or refusal messages, then the plan redrawn).
#include "wingui/wingplan/SweepWizardLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace wingui {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The following panels move with the changed one: the rest of the planform keeps its shape.
constexpr int kMoveFollowing = 1;
}  // namespace

double SweepShown(double angle) { return -angle * kDegreesPerRadian; }

double ReadSweep(double shownDegrees) { return std::clamp(-shownDegrees * kRadiansPerDegree, -kSweepMax, kSweepMax); }

SweepLogic::SweepLogic(CProgetto& project, PlanformLogic& page, int index)
    : project_(project), page_(page), index_(index) {}

std::array<double, kSweepLineCount> SweepLogic::Values() const {
  const CPannello* p = project_.Pannelli.GetAt(index_);
  if (!p) return {};
  return {SweepShown(p->FrecciaLE()), SweepShown(p->Freccia25()), SweepShown(p->Freccia50()),
          SweepShown(p->FrecciaTE())};
}

bool SweepLogic::Applica(SweepLine line, double shownDegrees) {
  const double angle = ReadSweep(shownDegrees);
  CArrayPannelli& panels = project_.Pannelli;
  const PanelRules& rules = page_.Rules();
  int ok = 0;
  switch (line) {
    case SweepLine::LeadingEdgeSweepLine:
      ok = panels.ImpostaFrecciaLE(index_, angle, rules.leadingEdge, kMoveFollowing);
      break;
    case SweepLine::Chord25:
      ok = panels.ImpostaFreccia25(index_, angle, kMoveFollowing);
      break;
    case SweepLine::Chord50:
      ok = panels.ImpostaFreccia50(index_, angle, kMoveFollowing);
      break;
    case SweepLine::TrailingEdgeSweepLine:
      ok = panels.ImpostaFrecciaTE(index_, angle, rules.trailingEdge, kMoveFollowing);
      break;
  }
  if (ok) {
    page_.MemorizzaModifica();
  } else {
    platform::ShowMessage(platform::kStrPanelValueRefused, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
    // The LE and 25 percent lines depend on how an edge move spreads: point at those settings.
    if (line == SweepLine::LeadingEdgeSweepLine || line == SweepLine::Chord25)
      platform::ShowMessage(platform::kStrPanelSettingsHint, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Information);
  }
  page_.DisegnaPianta();
  return ok != 0;
}

bool SweepLogic::Spin(SweepLine line, app::EditLogic& edit, int delta, bool shift) {
  const app::SpinResult step =
      edit.Spin(delta, kSweepStep, kLargeSweepStep, -kMaxSweepDegrees, kMaxSweepDegrees, shift);
  if (!step.changed) return false;
  Applica(line, edit.GetNumber());
  return true;
}

}  // namespace wingui
