// The pictures of a rib section that the panel-settings page shows: the chord line, mean line and
// thickest station, and the washout view with the pivot, the turned chord and the raised mean line.
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"
#include "wing/ribs/RibSection.h"

namespace {
// Palette indices of the preview: outlines, chord lines and the raised chord.
constexpr std::int16_t kColourFrame = 1;
constexpr std::int16_t kColourLine = 5;
constexpr std::int16_t kColourRaised = 3;
// The thickest-station line reaches this far beyond the section's top and bottom.
constexpr double kStationReach = 1.2;
// Radius of the pivot disc as a fraction of the chord.
constexpr double kPivotDiscFraction = 0.005;

CCadElement* AddLine(CVessaCurves& container, double x1, double y1, double x2, double y2, std::int16_t colour) {
  CCadElement* line = container.NewElement();
  SetLine(*line, CPunto2D{x1, y1}, CPunto2D{x2, y2}, kTypeLine);
  line->SetColor(colour);
  return line;
}
}  // namespace

void CSezioneCentina::ApplicaSvergolamento(CCadElement& element, bool withX, bool withZ) const {
  if (std::fabs(washoutAngle) >= tolerance::kZeroLength) Rotate(element, washoutPivot, washoutAngle);
  const double dx = withX ? -xOffset : 0.0;
  const double dy = withZ ? zOffset : 0.0;
  if (std::fabs(dx) >= tolerance::kZeroLength || std::fabs(dy) >= tolerance::kZeroLength) Move(element, dx, dy);
}

void CSezioneCentina::DisegnaAnteprima(CVessaCurves& container) const {
  if (chord < 0.0) return;
  AddLine(container, 0.0, washoutPivot.y, chord, washoutPivot.y, kColourFrame);
  if (meanLine.GetCurve()) {
    CCadElement* mean = container.NewElement();
    mean->Copy(meanLine);
    mean->SetColor(kColourLine);
  }
  const CRettangolo box = const_cast<CCadElement&>(region).GetExtents();
  AddLine(container, maxThicknessX, kStationReach * box.top, maxThicknessX, kStationReach * box.bottom, kColourFrame);
}

void CSezioneCentina::DisegnaAnteprimaSvergolamento(CVessaCurves& container) const {
  if (chord < 0.0) return;
  AddLine(container, 0.0, 0.0, chord, 0.0, kColourLine);
  CCadElement circle(0);
  circle.SetCircleCurve(VessaPoint{washoutPivot.x, washoutPivot.y + zOffset}, chord * kPivotDiscFraction);
  CCadElement* disc = container.NewElement();
  if (disc->SetRegion(circle, false, false, 0)) disc->SetFillColor(kColourFrame);
  CCadElement* turned = AddLine(container, 0.0, 0.0, chord, 0.0, kColourFrame);
  ApplicaSvergolamento(*turned, false, true);
  if (meanLine.GetCurve()) {
    CCadElement* mean = container.NewElement();
    mean->Copy(meanLine);
    mean->SetColor(kColourLine);
    ApplicaSvergolamento(*mean, false, true);
  }
  if (zOffset > GetModelTolerance()) {
    AddLine(container, washoutPivot.x, washoutPivot.y, washoutPivot.x, washoutPivot.y + zOffset, kColourFrame);
    AddLine(container, 0.0, zOffset, chord, zOffset, kColourRaised);
  }
}
