// The sweep angle wizard's decisions: reading the edits, the panel operation of each line and
// what follows an apply (snapshot or refusal messages, then the plan redrawn).
#include "wingui/wingplan/SweepWizardLogic.h"

#include <algorithm>

#include "app/controls/EditLogic.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

namespace wingui {

namespace {
constexpr double kGradiPerRadiante = 57.29577951308232;
constexpr double kRadiantiPerGrado = 0.017453292519943295;
// The following panels move with the changed one: the rest of the planform keeps its shape.
constexpr int kSpostaSeguenti = 1;
}  // namespace

double SweepMostrato(double angle) { return -angle * kGradiPerRadiante; }

double LeggiSweep(double shownDegrees) {
  return std::clamp(-shownDegrees * kRadiantiPerGrado, -kSweepMassimo, kSweepMassimo);
}

LogicaSweep::LogicaSweep(CProgetto& project, LogicaPianta& page, int index)
    : project_(project), page_(page), index_(index) {}

std::array<double, kNumLineeSweep> LogicaSweep::Valori() const {
  const CPannello* p = project_.Pannelli.GetAt(index_);
  if (!p) return {};
  return {SweepMostrato(p->FrecciaLE()), SweepMostrato(p->Freccia25()), SweepMostrato(p->Freccia50()),
          SweepMostrato(p->FrecciaTE())};
}

bool LogicaSweep::Applica(LineaSweep line, double shownDegrees) {
  const double angle = LeggiSweep(shownDegrees);
  CArrayPannelli& panels = project_.Pannelli;
  const RegolePannelli& rules = page_.Regole();
  int ok = 0;
  switch (line) {
    case LineaSweep::BordoAttacco:
      ok = panels.ImpostaFrecciaLE(index_, angle, rules.bordoAttacco, kSpostaSeguenti);
      break;
    case LineaSweep::Corda25: ok = panels.ImpostaFreccia25(index_, angle, kSpostaSeguenti); break;
    case LineaSweep::Corda50: ok = panels.ImpostaFreccia50(index_, angle, kSpostaSeguenti); break;
    case LineaSweep::BordoUscita:
      ok = panels.ImpostaFrecciaTE(index_, angle, rules.bordoUscita, kSpostaSeguenti);
      break;
  }
  if (ok) {
    page_.MemorizzaModifica();
  } else {
    platform::ShowMessage(platform::kStrPanelValueRefused, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
    // The LE and 25 percent lines depend on how an edge move spreads: point at those settings.
    if (line == LineaSweep::BordoAttacco || line == LineaSweep::Corda25)
      platform::ShowMessage(platform::kStrPanelSettingsHint, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Information);
  }
  page_.DisegnaPianta();
  return ok != 0;
}

bool LogicaSweep::Spin(LineaSweep line, EditLogic& edit, int delta, bool shift) {
  const SpinResult step =
      edit.Spin(delta, kPassoSweep, kPassoSweepGrande, -kGradiSweepMassimi, kGradiSweepMassimi, shift);
  if (!step.changed) return false;
  Applica(line, edit.GetNumber());
  return true;
}

}  // namespace wingui
