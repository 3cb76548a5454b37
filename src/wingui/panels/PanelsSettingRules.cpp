// The panels setting page's rules (see PanelsSettingRules.h): loading a panel into the controls,
// Apply with its shared joints, the unapplied-changes test and the global settings.
#include "wingui/panels/PanelsSettingRules.h"

#include <algorithm>
#include <cmath>

namespace wingui {

namespace {
// A combo choice as stored: no choice (or a negative one) is the first item.
int SceltaOZero(int choice) { return std::max(choice, 0); }

// A washout as its edit shows it (degrees, opposite sign, the edit's decimals) and as Apply stores
// the shown text back (radians).
// Adding 0.0 turns the -0.0 of a zero washout into 0.0, which the edit would show as "-0.00".
double WashoutMostrato(double radians) {
  return ArrotondaDecimali(radians * -kGradiPerRadiante, kDecimaliAngoli) + 0.0;
}
double WashoutDaMostrato(double degrees) { return degrees * -kRadiantiPerGrado; }
}  // namespace

double ArrotondaDecimali(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

DatiPannello LeggiDatiPannello(const CPannello& panel) {
  DatiPannello v;
  v.spessoreInizioTE = panel.SpessoreInizioTE;
  v.spessoreFineTE = panel.SpessoreFineTE;
  v.transizioneSpessore = SceltaOZero(panel.PanelThicknessTransition);
  v.maxTriangoloMM = panel.MaxTriangleLenghtMM;
  v.tipoDiedro = panel.DiedroTipo;
  v.diedroGradi = ArrotondaDecimali(panel.DiedroAngolo * kGradiPerRadiante, kDecimaliAngoli);
  v.elevazioneMM = panel.DiedroElevazioneMM;
  v.tipoWashoutRadice = panel.WashoutTipoInizio;
  v.tipoWashoutPunta = panel.WashoutTipoFine;
  v.washoutRadiceGradi = WashoutMostrato(panel.WashoutAngoloInizio);
  v.washoutPuntaGradi = WashoutMostrato(panel.WashoutAngoloFine);
  v.transizioneWashout = SceltaOZero(panel.WashoutTransition);
  return v;
}

void ScriviDatiPannello(const DatiPannello& v, CPannello& panel) {
  panel.SpessoreInizioTE = v.spessoreInizioTE;
  panel.SpessoreFineTE = v.spessoreFineTE;
  panel.PanelThicknessTransition = SceltaOZero(v.transizioneSpessore);
  panel.MaxTriangleLenghtMM = std::max(v.maxTriangoloMM, kMinimoTriangoloMM);
  // "Interpolated" is only a choice of the controls: the panel keeps its angle.
  panel.DiedroTipo = v.tipoDiedro == wing::kDihedralUndefined ? wing::kDihedralFromAngle : v.tipoDiedro;
  panel.DiedroAngolo = v.diedroGradi * kRadiantiPerGrado;
  panel.DiedroElevazioneMM = v.elevazioneMM;
  panel.WashoutTipoInizio = v.tipoWashoutRadice;
  panel.WashoutTipoFine = v.tipoWashoutPunta;
  panel.WashoutAngoloInizio = WashoutDaMostrato(v.washoutRadiceGradi);
  panel.WashoutAngoloFine = WashoutDaMostrato(v.washoutPuntaGradi);
  panel.WashoutTransition = SceltaOZero(v.transizioneWashout);
}

bool ApplicaAlPannello(CArrayPannelli& chain, int index, const CProfilo& root, const CProfilo& tip,
                       const DatiPannello& values) {
  CPannello* panel = chain.GetAt(index);
  if (panel == nullptr) return false;
  panel->ProfiloInizio = root;
  panel->ProfiloFine = tip;
  ScriviDatiPannello(values, *panel);
  // Neighbours share the joint: one airfoil, one trailing-edge thickness, one washout.
  if (CPannello* previous = chain.GetAt(index - 1)) {
    previous->ProfiloFine = root;
    previous->SpessoreFineTE = panel->SpessoreInizioTE;
    previous->WashoutTipoFine = panel->WashoutTipoInizio;
    previous->WashoutAngoloFine = panel->WashoutAngoloInizio;
  }
  if (CPannello* next = chain.GetAt(index + 1)) {
    next->ProfiloInizio = tip;
    next->SpessoreInizioTE = panel->SpessoreFineTE;
    next->WashoutTipoInizio = panel->WashoutTipoFine;
    next->WashoutAngoloInizio = panel->WashoutAngoloFine;
    // A wing tip has no airfoil of its own: it ends in the one it starts with.
    if (next->IS_WINGTIP) next->ProfiloFine = tip;
  }
  const int count = chain.GetSize();
  CPannello* last = chain.GetAt(count - 1);
  if (count >= 2 && last->IS_WINGTIP) {
    CPannello* beforeTip = chain.GetAt(count - 2);
    if (beforeTip->ProfiloFine.name_.empty() && !last->ProfiloInizio.name_.empty())
      beforeTip->ProfiloFine = last->ProfiloInizio;
  }
  return true;
}

bool DifferisceDalPannello(const DatiPannello& v, const CProfilo& root, const CProfilo& tip, const CPannello& panel,
                           double distanceTolerance) {
  auto far = [](double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; };
  if (root.name_ != panel.ProfiloInizio.name_ || tip.name_ != panel.ProfiloFine.name_) return true;
  if (far(v.spessoreInizioTE, panel.SpessoreInizioTE, distanceTolerance) ||
      far(v.spessoreFineTE, panel.SpessoreFineTE, distanceTolerance) ||
      far(v.maxTriangoloMM, panel.MaxTriangleLenghtMM, distanceTolerance))
    return true;
  if (SceltaOZero(v.transizioneSpessore) != SceltaOZero(panel.PanelThicknessTransition) ||
      v.tipoDiedro != panel.DiedroTipo || v.tipoWashoutRadice != panel.WashoutTipoInizio ||
      v.tipoWashoutPunta != panel.WashoutTipoFine ||
      SceltaOZero(v.transizioneWashout) != SceltaOZero(panel.WashoutTransition))
    return true;
  if (far(v.diedroGradi * kRadiantiPerGrado, panel.DiedroAngolo, kTolleranzaDiedroRad) ||
      far(v.elevazioneMM, panel.DiedroElevazioneMM, kTolleranzaElevazioneMM))
    return true;
  // Against the washout as its edit showed it: an untouched edit is no change, however many
  // decimals the stored angle has.
  return far(WashoutDaMostrato(v.washoutRadiceGradi), WashoutDaMostrato(WashoutMostrato(panel.WashoutAngoloInizio)),
             kTolleranzaWashoutRad) ||
         far(WashoutDaMostrato(v.washoutPuntaGradi), WashoutDaMostrato(WashoutMostrato(panel.WashoutAngoloFine)),
             kTolleranzaWashoutRad);
}

int NormalizzaNumPuntiProfilo(int points) {
  const int atLeast = std::max(points, kMinimoPuntiProfilo);
  return atLeast % 2 == 0 ? atLeast : atLeast + 1;
}

DatiGlobali LeggiDatiGlobali(const CProgetto& project) {
  DatiGlobali v;
  v.interpolazione = project.RibsInterpolationType;
  v.tipoSpessoreTE = project.TEThicknessType;
  v.washoutPercento = ArrotondaDecimali(project.WashoutApplicationPerc * kPercentoPerFrazione, kDecimaliAngoli);
  v.numPunti = project.NumPuntiProfilo;
  return v;
}

void ScriviDatiGlobali(const DatiGlobali& v, CProgetto& project) {
  project.RibsInterpolationType = SceltaOZero(v.interpolazione);
  project.TEThicknessType = SceltaOZero(v.tipoSpessoreTE);
  project.WashoutApplicationPerc = std::min(v.washoutPercento / kPercentoPerFrazione, kMassimaFrazioneWashout);
  project.NumPuntiProfilo = NormalizzaNumPuntiProfilo(v.numPunti);
}

}  // namespace wingui
