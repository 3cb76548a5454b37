// The panels setting page's rules without a window: the values its panel controls show for a panel,
// how Apply writes them (and the joint it shares) into the chain, when the controls differ from
// the panel enough to remind the user, and how the global settings are read and normalised.
#pragma once
#include "kernel/Tolerance.h"
#include "wing/project/Progetto.h"

namespace wingui {

// Degrees shown per radian stored, and back. Washouts are shown with the opposite sign.
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
// Decimals of the angle edits and of the washout position edit.
inline constexpr int kDihedralAngleDecimals = 2;
// A combo box or radio group without a choice.
inline constexpr int kNoChoice = -1;
// The largest triangle of the molds is never below this (mm).
inline constexpr double kMinTriangleMM = 1.0;
// Points per surface of a rib section: at least this many, and even.
inline constexpr int kMinAirfoilPoints = 50;
// The washout position edit shows a percentage of the chord; the project holds a fraction of 1.
inline constexpr double kPercentPerFraction = 100.0;
inline constexpr double kMaxWashoutFraction = 1.0;
// The reminder's tolerances beyond the global distance tolerance: dihedral angle (radians),
// tip elevation (mm) and washout angle (radians).
inline constexpr double kDihedralToleranceRad = 0.01;
inline constexpr double kElevationToleranceMM = 0.1;
inline constexpr double kWashoutToleranceRad = tolerance::kZeroAngle;

// The panel controls as the page reads them: lengths in mm, angles in the degrees shown (washouts
// with the shown sign), combo and radio choices as indexes (kNoChoice for none).
struct PanelData {
  double startTrailingEdgeThickness = 0.0, endTrailingEdgeThickness = 0.0;
  int thicknessTransition = kNoChoice;
  double maxTriangleMM = 0.0;
  int dihedralType = kNoChoice;  // kDihedralFromAngle, kDihedralFromElevation, kDihedralUndefined
  double dihedralDegrees = 0.0;
  double elevationMM = 0.0;
  int rootWashoutType = kNoChoice, tipWashoutType = kNoChoice;  // kWashoutGiven / kWashoutInherited
  double rootWashoutDegrees = 0.0, tipWashoutDegrees = 0.0;
  int washoutTransition = kNoChoice;
};

// The global controls: the two combo choices, the washout position in percent of the chord and
// the triangles along the chord.
struct GlobalData {
  int interpolation = kNoChoice;
  int trailingEdgeThicknessType = kNoChoice;
  double washoutPercent = 0.0;
  int numPoints = 0;
};

// A value rounded to the decimals an edit shows.
double RoundDecimals(double value, int decimals);

// What the controls show for panel (the airfoils are the page's work copies, not in here): the
// angles in degrees at the edits' decimals, a negative transition as the first item.
PanelData ReadPanelData(const CPannello& panel);
// Writes the controls' values into panel: thicknesses, transitions (0 for no or a negative
// choice), largest triangle (at least kMinTriangleMM), dihedral (an interpolated type is
// stored as an angle) and washouts (radians, opposite sign). The airfoils are not touched.
void WritePanelData(const PanelData& values, CPannello& panel);
// The whole Apply of panel index: its airfoils and values, then the joint it shares with the
// panels before and after it, and a final wing tip's missing airfoil. False, nothing changed, for
// an index outside the chain. Ribs and surfaces are not recomputed here.
bool ApplyToPanel(CArrayPannelli& chain, int index, const CProfilo& root, const CProfilo& tip, const PanelData& values);
// True when the controls and work copies differ from the panel by more than the tolerances:
// names, thicknesses and largest triangle (distanceTolerance, mm), the choices, the dihedral angle
// (kDihedralToleranceRad), the elevation (kElevationToleranceMM) and the washouts
// (kWashoutToleranceRad, against the angle as its edit shows it).
bool DiffersFromPanel(const PanelData& values, const CProfilo& root, const CProfilo& tip, const CPannello& panel,
                      double distanceTolerance);

// "NumPuntiProfilo" as stored: at least kMinAirfoilPoints, then the next even number.
int NormalizeAirfoilPointCount(int points);
GlobalData ReadGlobalData(const CProgetto& project);
// The global settings into the project: a negative choice as 0, the washout position at most
// the whole chord, the points normalised.
void WriteGlobalData(const GlobalData& values, CProgetto& project);

}  // namespace wingui
