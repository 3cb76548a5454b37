// The panels setting page's rules (see PanelsSettingRules.h): loading a panel into the controls,
// Apply with its shared joints, the unapplied-changes test and the global settings.
#include "wingui/panels/PanelsSettingRules.h"

#include <algorithm>
#include <cmath>

namespace wingui {

namespace {
// A combo choice as stored: no choice (or a negative one) is the first item.
int ChoiceOrZero(int choice) { return std::max(choice, 0); }

// A washout as its edit shows it (degrees, opposite sign, the edit's decimals) and as Apply stores
// the shown text back (radians).
// Adding 0.0 turns the -0.0 of a zero washout into 0.0, which the edit would show as "-0.00".
double WashoutShown(double radians) {
  return RoundDecimals(radians * -kDegreesPerRadian, kDihedralAngleDecimals) + 0.0;
}
double WashoutFromShown(double degrees) { return degrees * -kRadiansPerDegree; }
}  // namespace

double RoundDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

PanelData ReadPanelData(const CPannello& panel) {
  PanelData v;
  v.startTrailingEdgeThickness = panel.SpessoreInizioTE;
  v.endTrailingEdgeThickness = panel.SpessoreFineTE;
  v.thicknessTransition = ChoiceOrZero(panel.PanelThicknessTransition);
  v.maxTriangleMM = panel.MaxTriangleLenghtMM;
  v.dihedralType = panel.DiedroTipo;
  v.dihedralDegrees = RoundDecimals(panel.DiedroAngolo * kDegreesPerRadian, kDihedralAngleDecimals);
  v.elevationMM = panel.DiedroElevazioneMM;
  v.rootWashoutType = panel.WashoutTipoInizio;
  v.tipWashoutType = panel.WashoutTipoFine;
  v.rootWashoutDegrees = WashoutShown(panel.WashoutAngoloInizio);
  v.tipWashoutDegrees = WashoutShown(panel.WashoutAngoloFine);
  v.washoutTransition = ChoiceOrZero(panel.WashoutTransition);
  return v;
}

void WritePanelData(const PanelData& v, CPannello& panel) {
  panel.SpessoreInizioTE = v.startTrailingEdgeThickness;
  panel.SpessoreFineTE = v.endTrailingEdgeThickness;
  panel.PanelThicknessTransition = ChoiceOrZero(v.thicknessTransition);
  panel.MaxTriangleLenghtMM = std::max(v.maxTriangleMM, kMinTriangleMM);
  // "Interpolated" is only a choice of the controls: the panel keeps its angle.
  panel.DiedroTipo = v.dihedralType == wing::kDihedralUndefined ? wing::kDihedralFromAngle : v.dihedralType;
  panel.DiedroAngolo = v.dihedralDegrees * kRadiansPerDegree;
  panel.DiedroElevazioneMM = v.elevationMM;
  panel.WashoutTipoInizio = v.rootWashoutType;
  panel.WashoutTipoFine = v.tipWashoutType;
  panel.WashoutAngoloInizio = WashoutFromShown(v.rootWashoutDegrees);
  panel.WashoutAngoloFine = WashoutFromShown(v.tipWashoutDegrees);
  panel.WashoutTransition = ChoiceOrZero(v.washoutTransition);
}

bool ApplyToPanel(CArrayPannelli& chain, int index, const CProfilo& root, const CProfilo& tip,
                  const PanelData& values) {
  CPannello* panel = chain.GetAt(index);
  if (panel == nullptr) return false;
  panel->ProfiloInizio = root;
  panel->ProfiloFine = tip;
  WritePanelData(values, *panel);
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

bool DiffersFromPanel(const PanelData& v, const CProfilo& root, const CProfilo& tip, const CPannello& panel,
                      double distanceTolerance) {
  auto far = [](double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; };
  if (root.name_ != panel.ProfiloInizio.name_ || tip.name_ != panel.ProfiloFine.name_) return true;
  if (far(v.startTrailingEdgeThickness, panel.SpessoreInizioTE, distanceTolerance) ||
      far(v.endTrailingEdgeThickness, panel.SpessoreFineTE, distanceTolerance) ||
      far(v.maxTriangleMM, panel.MaxTriangleLenghtMM, distanceTolerance))
    return true;
  if (ChoiceOrZero(v.thicknessTransition) != ChoiceOrZero(panel.PanelThicknessTransition) ||
      v.dihedralType != panel.DiedroTipo || v.rootWashoutType != panel.WashoutTipoInizio ||
      v.tipWashoutType != panel.WashoutTipoFine ||
      ChoiceOrZero(v.washoutTransition) != ChoiceOrZero(panel.WashoutTransition))
    return true;
  if (far(v.dihedralDegrees * kRadiansPerDegree, panel.DiedroAngolo, kDihedralToleranceRad) ||
      far(v.elevationMM, panel.DiedroElevazioneMM, kElevationToleranceMM))
    return true;
  // Against the washout as its edit showed it: an untouched edit is no change, however many
  // decimals the stored angle has.
  return far(WashoutFromShown(v.rootWashoutDegrees), WashoutFromShown(WashoutShown(panel.WashoutAngoloInizio)),
             kWashoutToleranceRad) ||
         far(WashoutFromShown(v.tipWashoutDegrees), WashoutFromShown(WashoutShown(panel.WashoutAngoloFine)),
             kWashoutToleranceRad);
}

int NormalizeAirfoilPointCount(int points) {
  const int atLeast = std::max(points, kMinAirfoilPoints);
  return atLeast % 2 == 0 ? atLeast : atLeast + 1;
}

GlobalData ReadGlobalData(const CProgetto& project) {
  GlobalData v;
  v.interpolation = project.RibsInterpolationType;
  v.trailingEdgeThicknessType = project.TEThicknessType;
  v.washoutPercent = RoundDecimals(project.WashoutApplicationPerc * kPercentPerFraction, kDihedralAngleDecimals);
  v.numPoints = project.NumPuntiProfilo;
  return v;
}

void WriteGlobalData(const GlobalData& v, CProgetto& project) {
  project.RibsInterpolationType = ChoiceOrZero(v.interpolation);
  project.TEThicknessType = ChoiceOrZero(v.trailingEdgeThicknessType);
  project.WashoutApplicationPerc = std::min(v.washoutPercent / kPercentPerFraction, kMaxWashoutFraction);
  project.NumPuntiProfilo = NormalizeAirfoilPointCount(v.numPoints);
}

}  // namespace wingui
