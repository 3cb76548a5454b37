// The angled tips page's work on the project (see AngledTipsLogic.h).
#include "wingui/wizard/AngledTipsLogic.h"

#include <algorithm>

#include "wing/project/Progetto.h"

namespace wingui {

namespace {

constexpr double kRadiantiPerGrado = std::numbers::pi / 180.0;
constexpr double kGradiPerRadiante = 180.0 / std::numbers::pi;

bool RigaTip(int row) { return row == kTipVert || row == kTipOrizz; }
bool RigaVerticale(int row) { return row == kRootVert || row == kTipVert; }

// The project's switch and angle of a row.
struct Campi {
  int* applica;
  double* angolo;
};
Campi CampiRiga(CProgetto& p, int row) {
  switch (row) {
    case kRootVert:
      return {&p.ApplyRootVert, &p.RootVertAngle};
    case kRootOrizz:
      return {&p.ApplyRootHoriz, &p.RootHorizAngle};
    case kTipVert:
      return {&p.ApplyTipVert, &p.TipVertAngle};
    default:
      return {&p.ApplyTipHoriz, &p.TipHorizAngle};
  }
}

}  // namespace

LogicaTipAngolati::LogicaTipAngolati(CProgetto& project) : project_(project) {}

bool LogicaTipAngolati::HaWingTip() const {
  const int n = project_.Pannelli.GetSize();
  return n > 0 && project_.Pannelli[n - 1]->IS_WINGTIP != 0;
}

ValoriAngoli LogicaTipAngolati::Valori() {
  // A wing tip ends the wing in its own rounded shape: there is no tip section left to cut.
  if (HaWingTip()) project_.ApplyTipVert = project_.ApplyTipHoriz = 0;
  ValoriAngoli v;
  for (int row = 0; row < kNumRigheAngolo; ++row) {
    const Campi c = CampiRiga(project_, row);
    v.applica[row] = *c.applica != 0;
    v.gradi[row] = *c.angolo * kGradiPerRadiante;
  }
  return v;
}

AbilitazioniAngoli LogicaTipAngolati::Abilitazioni(const ValoriAngoli& shown) const {
  const bool tip = HaWingTip();
  AbilitazioniAngoli a;
  for (int row = 0; row < kNumRigheAngolo; ++row) {
    a.check[row] = !(tip && RigaTip(row));
    a.edit[row] = a.check[row] && shown.applica[row];
  }
  return a;
}

void LogicaTipAngolati::Leggi(const ValoriAngoli& shown) {
  for (int row = 0; row < kNumRigheAngolo; ++row) {
    const Campi c = CampiRiga(project_, row);
    const double limit = RigaVerticale(row) ? kMassimoVerticale : kMassimoOrizzontale;
    *c.applica = shown.applica[row] ? 1 : 0;
    *c.angolo = std::clamp(shown.gradi[row] * kRadiantiPerGrado, -limit, limit);
  }
}

int LogicaTipAngolati::Applica(const ValoriAngoli& shown) {
  Leggi(shown);
  applicati_ = shown;
  return AggiornaTagli();
}

int LogicaTipAngolati::AggiornaTagli() {
  const int made = project_.CalcolaContorniTagli();
  project_.DisegnaTipAngolati();
  return made;
}

}  // namespace wingui
