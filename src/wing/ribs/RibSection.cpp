// Building rib sections: from an airfoil (re-panelled, leading edge found again on a spline of the
// closed outline, both surfaces sampled to the project's point count) and by interpolation between
// the two end sections of a panel, with the thickness changes the ribs apply.
#include "wing/ribs/RibSection.h"
#include "kernel/Tolerance.h"

#include <cmath>

#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/polylines/PolylineSampling.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/transforms/ElementTransform.h"
#include "wing/airfoils/Profilo.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectSettings.h"

namespace {
// The re-panelling every section source gets: node count and the distribution's parameters.
constexpr int kRepanelNodes = 270;
constexpr float kCurvatureAttraction = 1.0f;
constexpr float kTrailingEdgeRatio = 0.15f;
constexpr float kRefinementRatio = 0.2f;
// Fills four consecutive arguments of the RipannellaPanGen call, so a change here moves all four
// together.
constexpr float kRefinementLimit = 1.0f;
// Points taken along each half of the re-found outline (percent of chord).
constexpr int kSourceSamples = 100;
// Half-length (percent) of the chord-line probe that finds the leading edge again.
constexpr double kLeadingEdgeProbe = 2.0;
// Below this scale (mm per percent) a section is flat: a chord under 0.1 mm.
constexpr double kFlatScale = 0.001;
// Airfoil coordinates are percent of chord, so chord times this gives mm per percent: a 200 mm
// chord gives a scale of 2, and a point at x = 30 lands at 60 mm.
constexpr double kPercentToFraction = 0.01;

// Compares the sum of the x and y differences, not the straight distance: offsets of 0.003 and
// 0.004 count as 0.007.
bool NearlySame(const CPunto2D& a, const CPunto2D& b, double tolerance) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < tolerance;
}

// Evenly spaced points along a spline through points (already in mm); false when fewer come back.
bool SampleSpline(const CPointList& points, int count, CPointList& out) {
  CCadElement spline(0);
  if (spline.SetSplineFitPoints(&points) == 0) return false;
  CPointList sampled;
  // A partial sampling is refused before out is touched, because the callers rely on exact counts.
  if (SamplePoints(spline, sampled, count) != count) return false;
  out.AppendList(sampled, 1);
  return true;
}
}  // namespace

CSezioneCentina::CSezioneCentina() = default;
CSezioneCentina::~CSezioneCentina() = default;

CProgetto* CSezioneCentina::GetProgetto() const { return owner ? owner->GetProgetto() : nullptr; }

// A section without an owner is measured as if its panel began at 0. With an owner starting at 500
// mm, a section at position 120 stands at 620.
double wing::SectionSpanStation(const CSezioneCentina& section) {
  return (section.owner ? section.owner->xStartMM : 0.0) + section.spanPosition;
}

// Chord, position and owner survive, so a rib can be emptied and rebuilt; CalcolaSezioneCentina
// sets chord and position again after this call and before Interpola reads them.
void CSezioneCentina::Reset() {
  upper.RemoveAll();
  lower.RemoveAll();
  upperOutline.Reset(false, false);
  lowerOutline.Reset(false, false);
  region.Reset(false, false);
  valid = 0;
}

bool CSezioneCentina::CopiaDa(const CSezioneCentina& other) {
  if (!other.valid || &other == this) return true;
  shearAngle = other.shearAngle;
  // The owner is not replaced, so position 0 puts the copy at the start of this section's own
  // panel, wherever the other one stood.
  spanFraction = 0.0;
  spanPosition = 0.0;
  chord = other.chord;
  upper = other.upper;
  lower = other.lower;
  ribValue = other.ribValue;
  washoutPivot = other.washoutPivot;
  xOffset = other.xOffset;
  zOffset = other.zOffset;
  washoutAngle = other.washoutAngle;
  dihedralAngle = other.dihedralAngle;
  valid = other.valid;
  highestUpper = other.highestUpper;
  lowestLower = other.lowestLower;
  maxThicknessX = other.maxThicknessX;
  upperOutline.Copy(other.upperOutline);
  lowerOutline.Copy(other.lowerOutline);
  meanLine.Copy(other.meanLine);
  region.Copy(other.region);
  upper3D = other.upper3D;
  lower3D = other.lower3D;
  mean3D = other.mean3D;
  onSymmetryPlane = other.onSymmetryPlane;
  return true;
}

// The outline (percent) from the upper trailing edge round the nose to the lower trailing edge,
// as a polyline through a spline, split where it crosses the chord line once.
bool CSezioneCentina::SurfacesFromOutline(const CProfilo& airfoil, CPointList& upperSource, CPointList& lowerSource) {
  CPointList outline;
  // Both surfaces are stored from the leading edge, so the upper one is walked backwards to make
  // one continuous run round the nose.
  for (int i = airfoil.upper_.GetSize() - 1; i >= 0; --i) outline.Add(*airfoil.upper_[i]);
  const double tolerance = GetModelTolerance();
  for (int i = 0; i < airfoil.lower_.GetSize(); ++i) {
    // The nose point shared by both surfaces goes in once; a repeated point would give the spline
    // a zero-length step.
    if (i == 0 && NearlySame(*airfoil.lower_[0], *airfoil.upper_[0], tolerance)) continue;
    outline.Add(*airfoil.lower_[i]);
  }
  CCadElement curve(0);
  if (curve.SetSplineFitPoints(&outline) == 0 || ConvertToPolyline(curve) == 0) return false;
  CCadElement probe(0);
  CPunto2D from{-kLeadingEdgeProbe, 0.0}, to{kLeadingEdgeProbe, 0.0};
  if (SetLine(probe, from, to, kTypeLine) == 0) return false;
  CPointList hits;
  // Exactly one crossing is accepted. With none or several the nose is ambiguous, and
  // CreaDaProfilo falls back to the re-panelled points.
  if (Intersect(curve, probe, hits, false) != 1) return false;
  int segment = 0;
  double parameter = 0.0;
  curve.ProjectPoint(segment, parameter, VessaPoint{hits[0]->x, hits[0]->y});
  CCadElement upperPart(0);
  // Each trim discards one side of the cut, so the upper half needs its own copy: the copy keeps
  // trailing edge to nose, while curve keeps nose to trailing edge. Only the copy then runs the
  // wrong way and is reversed.
  upperPart.Copy(curve);
  const VessaParam position{parameter, segment};
  if (TrimEndAt(upperPart, position) == 0 || TrimStartAt(curve, position) == 0) return false;
  if (!Reverse(upperPart)) return false;
  return SamplePoints(upperPart, upperSource, kSourceSamples) == kSourceSamples &&
         SamplePoints(curve, lowerSource, kSourceSamples) == kSourceSamples;
}

// Chord, fraction and position are stored before the airfoil is looked at, so they are set even
// when nothing is built. The points are then re-panelled, split at the nose and sampled in mm.
bool CSezioneCentina::CreaDaProfilo(CProfilo& airfoil, double chordMM, double fraction) {
  if (!owner) return false;
  spanFraction = fraction;
  spanPosition = fraction * owner->LunghezzaMM;
  chord = chordMM;
  if (airfoil.name_.empty()) return true;
  if (airfoil.upper_.GetSize() < 2 || airfoil.lower_.GetSize() < 2) return false;
  airfoil.RipannellaPanGen(kRepanelNodes, kCurvatureAttraction, kTrailingEdgeRatio, kRefinementRatio, kRefinementLimit,
                           kRefinementLimit, kRefinementLimit, kRefinementLimit);
  // Re-panelling may change the point lists, so the counts are checked again before the last
  // points are taken.
  if (airfoil.upper_.GetSize() < 2 || airfoil.lower_.GetSize() < 2) return false;
  CPunto2D* lastUpper = airfoil.upper_[airfoil.upper_.GetSize() - 1];
  CPunto2D* lastLower = airfoil.lower_[airfoil.lower_.GetSize() - 1];
  // A trailing edge whose surfaces have crossed is closed at the middle: upper -0.1 and lower 0.3
  // both become 0.1.
  if (lastUpper->y < lastLower->y) lastUpper->y = lastLower->y = (lastUpper->y + lastLower->y) / 2.0;
  CPointList upperSource, lowerSource;
  if (!SurfacesFromOutline(airfoil, upperSource, lowerSource)) {
    // Both lists are replaced, since a failed attempt may have filled only one of them.
    upperSource = airfoil.upper_;
    lowerSource = airfoil.lower_;
  }
  const double scale = chordMM * kPercentToFraction;
  const bool upperDone = CampionaSuperficie(upper, upperSource, scale, airfoil.maxThicknessAt_);
  const bool lowerDone = CampionaSuperficie(lower, lowerSource, scale, airfoil.maxThicknessAt_);
  // Each successful sampling yields exactly the wanted count, so a valid section has equal
  // surfaces, as the thickness methods and Interpola require.
  valid = upperDone && lowerDone;
  return valid != 0;
}

bool CSezioneCentina::CampionaSuperficie(CPointList& target, const CPointList& source, double scale, double splitX) {
  target.RemoveAll();
  CProgetto* project = GetProgetto();
  if (source.GetSize() < 2 || !project) return false;
  // A count beyond the limit (a damaged file, a value set by a caller) would overflow below.
  if (project->NumPuntiProfilo < 0 || project->NumPuntiProfilo > wing::kMaxSectionPoints) return false;
  // The raised count is stored in the project, so the other surfaces sampled later use the same
  // number. It must be even because the split branch halves it; tripling keeps it even.
  if (project->NumPuntiProfilo % 2 != 0) ++project->NumPuntiProfilo;
  int wanted = project->NumPuntiProfilo;
  if (project->PuntiProfiloTriplicati) wanted *= 3;
  if (scale < kFlatScale) {
    // A flat section still gets the full count of points, so that Interpola can pair it with the
    // section at the panel's other end.
    for (int i = 0; i < wanted; ++i) target.AddXY(0.0, 0.0, 1);
    return true;
  }
  if (project->RibsInterpolationType != 0) {
    // Two splines meeting at the split x keep the thickest station as a sample.
    const bool increasing = source[source.GetSize() - 1]->x >= source[0]->x;
    // The source point at index last goes into both lists, so the two splines meet there. For x of
    // 0, 10, 30, 60 and a split at 30, last is 2: the first list takes 0 to 30, the second 30 and
    // 60.
    CPointList first, second;
    int last = 0;
    for (int i = 0; i < source.GetSize(); ++i) {
      const double x = source[i]->x;
      if (increasing ? x <= splitX : x >= splitX) last = i;
    }
    for (int i = 0; i < source.GetSize(); ++i) {
      const CPunto2D* p = source[i];
      if (i <= last) first.AddXY(p->x * scale, p->y * scale, 1);
      if (i >= last) second.AddXY(p->x * scale, p->y * scale, 1);
    }
    CPointList tail;
    // A split at or beyond an end of the source leaves one list with a single point, too few for a
    // spline.
    if (first.GetSize() < 2 || second.GetSize() < 2) return false;
    // The second half is sampled with one point more because its first repeats the end of the
    // first half and is dropped: for 100 wanted, 50 + 51 - 1 = 100.
    if (!SampleSpline(first, wanted / 2, target) || !SampleSpline(second, wanted / 2 + 1, tail)) return false;
    tail.RemoveAt(0);
    target.AppendList(tail, 1);
  } else {
    CPointList scaled;
    for (int i = 0; i < source.GetSize(); ++i) scaled.AddXY(source[i]->x * scale, source[i]->y * scale, 1);
    if (!SampleSpline(scaled, wanted, target)) return false;
  }
  return target.GetSize() == wanted;
}

// Blends point by point with equal indices, so b must have as many points as a; Interpola checks
// this first.
void CSezioneCentina::InterpolaPunti(const CSezioneCentina& a, const CSezioneCentina& b, double t) {
  const double interpolatedChord = (1.0 - t) * a.chord + t * b.chord;
  // Stretches x alone to the rib's real chord. With chords 200 and 100, t = 0.5 and a rib chord of
  // 165, the blended chord is 150 and e is 1.1; heights stay as blended.
  const double e = interpolatedChord > tolerance::kZeroLength ? chord / interpolatedChord : 1.0;
  auto blend = [&](const CPointList& pa, const CPointList& pb, CPointList& out) {
    out.RemoveAll();
    out.Reserve(pa.GetSize());
    for (int i = 0; i < pa.GetSize(); ++i)
      out.AddXY(e * ((1.0 - t) * pa[i]->x + t * pb[i]->x), (1.0 - t) * pa[i]->y + t * pb[i]->y, 1);
  };
  blend(a.upper, b.upper, upper);
  blend(a.lower, b.lower, lower);
  if (upper.IsEmpty() || lower.IsEmpty()) return;
  // Both surfaces start at one leading-edge point.
  CPunto2D* u0 = upper[0];
  CPunto2D* l0 = lower[0];
  u0->x = l0->x = (u0->x + l0->x) / 2.0;
  u0->y = l0->y = (u0->y + l0->y) / 2.0;
}

bool CSezioneCentina::Interpola(const CSezioneCentina& a, const CSezioneCentina& b) {
  valid = 0;
  if (!a.valid || !b.valid || a.upper.GetSize() != b.upper.GetSize() || a.lower.GetSize() != b.lower.GetSize())
    return false;
  if (!owner || !owner->owner) return false;
  const double stationA = wing::SectionSpanStation(a);
  const double stationB = wing::SectionSpanStation(b);
  // Two sections at one station give no direction to interpolate along.
  if (std::fabs(stationB - stationA) < tolerance::kZeroLength) return false;
  // Not limited to 0..1: a section outside a and b is extrapolated. Stations at 1000 and 1500 with
  // this one at 1125 give t = 0.25.
  const double t = (wing::SectionSpanStation(*this) - stationA) / (stationB - stationA);
  InterpolaPunti(a, b, t);
  const double thicknessA = a.GetSpessoreMax();
  const double thicknessB = b.GetSpessoreMax();
  // Mode 2 makes the thickness linear along the span, mode 1 keeps what the point blend gave, and
  // other modes make it linear in chord. In the last case chords 200 and 100 with thicknesses 24
  // and 10 give 17 at chord 150; with equal chords the blend stands, as u would divide by zero.
  if (owner->PanelThicknessTransition == 2) {
    SetSpessoreMax((1.0 - t) * thicknessA + t * thicknessB);
  } else if (owner->PanelThicknessTransition != 1 && std::fabs(b.chord - a.chord) >= tolerance::kZeroLength) {
    const double u = (chord - a.chord) / (b.chord - a.chord);
    SetSpessoreMax((1.0 - u) * thicknessA + u * thicknessB);
  }
  valid = 1;
  return true;
}

double CSezioneCentina::GetSpessoreMax(int* index) const {
  const int n = upper.GetSize();
  if (n == 0 || n != lower.GetSize()) return -1.0;
  double best = -1.0;
  int bestIndex = -1;
  for (int i = 0; i < n; ++i) {
    const double d = upper[i]->y - lower[i]->y;
    // The strict comparison keeps the first of several equally thick stations.
    if (d > best) {
      best = d;
      bestIndex = i;
    }
  }
  if (index) *index = bestIndex;
  return best;
}

bool CSezioneCentina::SetSpessoreMax(double thicknessMM) {
  const int n = upper.GetSize();
  if (n == 0 || n != lower.GetSize()) return false;
  const double current = GetSpessoreMax();
  // A section without thickness cannot be scaled to one; the factor would divide by zero.
  if (current < tolerance::kZeroLength) return false;
  if (std::fabs(current - thicknessMM) < GetModelTolerance()) return true;
  // Heights scale about the chord line, so camber changes along with thickness: going from 24 to
  // 18 mm, upper 16 becomes 12 and lower -8 becomes -6.
  const double factor = thicknessMM / current;
  for (int i = 0; i < n; ++i) {
    upper[i]->y *= factor;
    lower[i]->y *= factor;
  }
  return true;
}

bool CSezioneCentina::SetSpessoreBordoUscita(double thicknessMM) {
  const int n = upper.GetSize();
  if (n == 0 || n != lower.GetSize()) return false;
  const double d = upper[n - 1]->y - lower[n - 1]->y;
  if (d < -tolerance::kZeroLength) return false;
  if (std::fabs(d - thicknessMM) < GetModelTolerance()) return true;
  // The blend runs over the last third: with fewer than three points it has no length.
  constexpr double kBlendStart = 0.66;
  const int k = static_cast<int>(n * kBlendStart);
  if (n - k - 1 <= 0) return false;
  // Each surface takes half the change, which leaves the middle height between them as it was; a
  // negative f closes the edge.
  const double f = (thicknessMM - d) / 2.0;
  for (int i = k; i < n; ++i) {
    // Squaring g makes the change start gently and reach its full size at the last point. With 100
    // points k is 66: point 66 does not move, point 77 moves by a ninth of f, point 99 by all of
    // it.
    const double g = static_cast<double>(i - k) / (n - k - 1);
    upper[i]->y += g * g * f;
    lower[i]->y -= g * g * f;
  }
  return true;
}
