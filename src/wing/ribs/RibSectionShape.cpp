// A rib section's drawing elements (upper, lower and mean outline, the filled region the panel page
// shows) and its placement in 3-D (shear, dihedral, washout about the pivot, then the rib's place),
// with the graded thinning that keeps the leading edge dense.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/values/Matrice.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineClose.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/Tolerance.h"
#include "wing/project/Progetto.h"
#include "wing/ribs/RibSection.h"
#include "wing/ribs/Ribs.h"

namespace {
// The steepest shear the placement applies (radians, just under 88.2 degrees).
constexpr double kMaxShear = 1.5393804002589986;
constexpr std::int16_t kSectionFillColour = 40;

// Simplified within half the drawing tolerance, then arc-fitted within it.
void Smooth(CCadElement& element) {
  const double tolerance = GetModelTolerance();
  SimplifyPolyline(element, tolerance / 2.0);
  FitArcs(element, tolerance);
}

bool PolylineThrough(CCadElement& element, const CPointList& a, const CPointList* b) {
  const int n = a.GetSize();
  auto pointAt = [&](int i) -> CPunto2D {
    if (!b) return *a[i];
    return CPunto2D{(a[i]->x + (*b)[i]->x) / 2.0, (a[i]->y + (*b)[i]->y) / 2.0};
  };
  const CPunto2D first = pointAt(0);
  if (StartPolylineReserve(element, first.x, first.y, n + 1) == 0) return false;
  for (int i = 1; i < n; ++i) {
    const CPunto2D p = pointAt(i);
    element.AppendVertex(p.x, p.y);
  }
  element.UpdateCurveExtents();
  Smooth(element);
  return true;
}
}  // namespace

bool CSezioneCentina::CreaContorni() {
  const int n = upper.GetSize();
  if (n == 0 || n != lower.GetSize()) return false;
  if (!PolylineThrough(upperOutline, upper, nullptr) || !PolylineThrough(lowerOutline, lower, nullptr) ||
      !PolylineThrough(meanLine, upper, &lower))
    return false;
  highestUpper = *upper.FindHighestY();
  lowestLower = *lower.FindLowestY();
  int index = 0;
  if (GetSpessoreMax(&index) >= 0.0 && index >= 0) maxThicknessX = (upper[index]->x + lower[index]->x) / 2.0;
  return true;
}

bool CSezioneCentina::CreaRegione() {
  const int n = upper.GetSize();
  if (n == 0 || n != lower.GetSize()) return false;
  CCadElement boundary(0);
  if (StartPolylineReserve(boundary, upper[n - 1]->x, upper[n - 1]->y, 2 * n + 1) == 0) return false;
  for (int i = n - 2; i >= 0; --i) boundary.AppendVertex(upper[i]->x, upper[i]->y);
  const double tolerance = GetModelTolerance();
  // The lower surface's first point is left out where it lies on the upper surface's; its last
  // one where it lies within twice the tolerance of the upper surface's: the region check takes
  // points closer than the tolerance for one, so a trailing-edge gap about that wide (a blend of
  // a closed and an open trailing edge passes through every width) would close the boundary with
  // a segment the check sees as none.
  const auto near = [&](int i, double limit) {
    return std::hypot(lower[i]->x - upper[i]->x, lower[i]->y - upper[i]->y) < limit;
  };
  for (int i = 0; i < n; ++i) {
    if (i == 0 && std::fabs(lower[0]->x - upper[0]->x) + std::fabs(lower[0]->y - upper[0]->y) < tolerance) continue;
    if (i == n - 1 && n > 2 && near(i, 2.0 * tolerance)) continue;
    boundary.AppendVertex(lower[i]->x, lower[i]->y);
  }
  boundary.UpdateCurveExtents();
  CloseWithVertex(boundary);
  // Smoothing within the drawing tolerance may let the two surfaces of a thin trailing edge
  // (a few hundredths of a millimetre apart) cross: the section's own points are then taken.
  CCadElement smoothed(0);
  smoothed.Copy(boundary);
  Smooth(smoothed);
  // The check refuses a boundary that crosses itself: such a section is no rib.
  if (region.SetRegion(smoothed, true, false, 0) == 0 && region.SetRegion(boundary, true, false, 0) == 0) return false;
  if (IsPathClockwise(region.GetCurve(1))) Reverse(region);
  region.SetFillColor(kSectionFillColour);
  region.SetFillTransparency(0);
  return region.GetType() == kTypeRegion;
}

void CSezioneCentina::DiradaPunti(CArrayPunti3D& points) {
  const int n = points.GetSize();
  if (n < 2) return;
  std::vector<bool> keep(n, true);
  const int from40 = static_cast<int>(n * 0.4);
  const int from20 = n / 5;
  const int from10 = n / 10;
  // Keep every fourth point near the trailing edge, every third further in, every second before
  // the first tenth; the last point always stays.
  for (int i = n - 2, c = 1; i > from40; --i, ++c) keep[i] = c % 4 == 0;
  for (int i = from40, c = 0; i > from20; --i, ++c) keep[i] = c % 3 == 0;
  for (int i = from20, c = 0; i > from10; --i, ++c) keep[i] = c % 2 == 0;
  for (int i = n - 2; i >= 0; --i)
    if (!keep[i]) points.RemoveAt(i);
}

bool CSezioneCentina::PlaceSurface(const CPointList& surface, CArrayPunti3D& target, const CMatrice3D& m, bool thin,
                                   double closingX) {
  target.RemoveAll();
  if (surface.IsEmpty()) return false;
  target.Reserve(surface.GetSize() + 1);
  for (int i = 0; i < surface.GetSize(); ++i) target.AggiungiXYZ(surface[i]->x, 0.0, surface[i]->y);
  if (thin) DiradaPunti(target);
  target.AggiungiXYZ(closingX, 0.0, 0.0);
  target.Trasforma(m);
  if (onSymmetryPlane)
    for (int i = 0; i < target.GetSize(); ++i) target.GetAt(i)->y = 0.0;
  return true;
}

bool CSezioneCentina::PosizionaIn3D(const CCentina& rib, double ox, double oy, double oz) {
  CProgetto* project = GetProgetto();
  const bool thin = project && project->PuntiProfiloTriplicati;
  CMatrice3D m;
  if (std::fabs(shearAngle) >= tolerance::kZeroLength) m.Shear(std::clamp(shearAngle, -kMaxShear, kMaxShear), 0);
  m.RotateX(dihedralAngle, 0);
  m.RotateYAboutPoint(washoutAngle, washoutPivot.x, 0.0, washoutPivot.y, 0);
  const CPannello* panel = rib.GetPanel();
  const double station = (panel ? panel->xStartMM : 0.0) + rib.abscissa;
  m.Translate(ox - xOffset, station + oy, oz + zOffset, 0);
  // One trailing-edge point for both surfaces, at the farther end: surfaces that stop at
  // different x (an open trailing edge laid across a cambered mean line, a surface cut short)
  // would otherwise leave a slit along the whole trailing edge of the skin.
  const double closingX = std::max(upper.IsEmpty() ? 0.0 : upper[upper.GetSize() - 1]->x,
                                   lower.IsEmpty() ? 0.0 : lower[lower.GetSize() - 1]->x);
  const bool upperPlaced = PlaceSurface(upper, upper3D, m, thin, closingX);
  const bool lowerPlaced = PlaceSurface(lower, lower3D, m, thin, closingX);
  mean3D.RemoveAll();
  if (upper3D.GetSize() != lower3D.GetSize()) return false;
  mean3D.Reserve(upper3D.GetSize());
  for (int i = 0; i < upper3D.GetSize(); ++i) mean3D.AggiungiNuovo()->PuntoMedio(*upper3D.GetAt(i), *lower3D.GetAt(i));
  return upperPlaced && lowerPlaced;
}
