// Area clearance, method 0 (zigzags of parallel passes and the finishing contour) and method 1
// (spirals of inward rings).
#include "cam/generation/AreaClearance.h"

#include <cmath>
#include <memory>

#include "cam/generation/CornerOvercut.h"
#include "cam/generation/GenerationSupport.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/polylines/PolylineReverse.h"
#include "kernel/Tolerance.h"

namespace {

double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The kernel tolerances the offsets of one region run under: base kAreaClearanceBaseTolerance,
// factor the region's width plus height.
void SetRegionTolerances(CCadElement& region) {
  const CRettangolo box = region.GetExtents();
  const double factor = box.Width() + box.Height();
  if (factor > 0) SetToleranceFactor(factor);
  SetBaseTolerance(kAreaClearanceBaseTolerance);
}

// Appends the segment s..e to the zigzag when one of its ends lies within width of one of the
// zigzag's ends and the link there stays inside the centre region; false when it fits nowhere.
bool JoinSegment(CCadElement& zigzag, const VessaPoint& s, const VessaPoint& e, double width,
                 const cam::CentreRegion& centre) {
  VessaPoint a, b;
  if (!zigzag.GetEndPoint(0, a) || !zigzag.GetEndPoint(1, b)) return false;
  auto link = [&](const VessaPoint& from, const VessaPoint& to) {
    return Distance(from, to) < width && centre.HoldsLink(from, to);
  };
  VessaPoint first, second;
  bool reverse = false;
  if (link(a, s)) {
    reverse = true, first = s, second = e;
  } else if (link(b, e)) {
    first = e, second = s;
  } else if (link(a, e)) {
    reverse = true, first = e, second = s;
  } else if (link(b, s)) {
    first = s, second = e;
  } else {
    return false;
  }
  if (reverse) Reverse(zigzag);
  zigzag.AddVertexXY(first.x, first.y);
  zigzag.AddVertexXY(second.x, second.y);
  return true;
}

// Joins the pass stretches into zigzag polylines of the first list, greedily.
void JoinZigzags(CVessaCurves& segments, CVessaCurves& first, double width, const cam::CentreRegion& centre, int id) {
  while (segments.GetSize() > 0) {
    VessaPoint s, e;
    CCadElement& seed = *segments.GetAt(0);
    const bool ends = seed.GetEndPoint(0, s) && seed.GetEndPoint(1, e);
    segments.RemoveAt(0);
    if (!ends) continue;
    CCadElement& zigzag = *first.NewElement();
    StartPolyline(zigzag, s.x, s.y);
    zigzag.AddVertexXY(e.x, e.y);
    zigzag.SetLayer(static_cast<std::int16_t>(-id));
    for (int i = 0; i < segments.GetSize();) {
      CCadElement& next = *segments.GetAt(i);
      if (next.GetEndPoint(0, s) && next.GetEndPoint(1, e) && JoinSegment(zigzag, s, e, width, centre)) {
        segments.RemoveAt(i);
        i = 0;
      } else {
        ++i;
      }
    }
    zigzag.UpdateCurveExtents();
  }
}

// Joins the rings into spirals of the first list: each ring continues with the following ring
// whose start lies nearest its end, when nearer than width and the link stays inside.
void JoinSpirals(CVessaCurves& rings, CVessaCurves& first, double width, const cam::CentreRegion& centre, int id) {
  while (rings.GetSize() > 0) {
    CCadElement& spiral = cam::AppendPathCopy(first, *rings.GetAt(0), id, rings.GetAt(0)->GetColor());
    rings.RemoveAt(0);
    VessaPoint current;
    while (spiral.GetEndPoint(1, current)) {
      int best = -1;
      double bestDistance = 0;
      VessaPoint start, bestStart{0, 0};
      for (int i = 0; i < rings.GetSize(); ++i)
        if (rings.GetAt(i)->GetEndPoint(0, start) && (best < 0 || Distance(start, current) < bestDistance))
          best = i, bestDistance = Distance(start, current), bestStart = start;
      if (best < 0 || bestDistance >= width || !centre.HoldsLink(current, bestStart)) break;
      spiral.AddVertexXY(bestStart.x, bestStart.y);
      CCadElement::AppendCurveToPath(rings.GetAt(best)->GetCurve(), spiral.GetCurve());
      rings.RemoveAt(best);
    }
    spiral.UpdateCurveExtents();
  }
}

}  // namespace

namespace cam {

void GenerateAreaClearancePaths(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!IsMachinedRegion(element)) return;
  StartStage1(element, t, container);
  const GenerationValues v = ComputeValues(t, container);
  const double off = v.allowance + v.width / 2;
  VessaToleranceScope keep;
  SetRegionTolerances(element);
  // One offset by off gives the centre region and the finishing contours; that offset shrunk by
  // one step more bounds the passes.
  auto centreRegions = std::make_unique<CVessaCurves>();
  CVessaCurves boundary, segments, finishing;
  OffsetRegionTwice(element, -off, -v.step, *centreRegions, finishing, boundary);
  const CentreRegion centre(std::move(centreRegions));
  FitArcsByRule(boundary, element, v.tol);
  BuildParallelPasses(element, boundary, segments, t.clearingAngle, v.step);
  CVessaCurves& first = Machining(element)->Paths(1);
  JoinZigzags(segments, first, v.width, centre, t.id);
  FitArcsByRule(finishing, element, v.tol);
  if (t.concaveCornerOvercut) ApplyCornerOvercut(element, finishing, off, v.tol);
  for (int i = 0; i < finishing.GetSize(); ++i)
    AppendPathCopy(first, *finishing.GetAt(i), t.id, finishing.GetAt(i)->GetColor());
}

void GenerateAreaClearancePathsAlt(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!IsMachinedRegion(element)) return;
  StartStage1(element, t, container);
  const GenerationValues v = ComputeValues(t, container);
  const double off = v.allowance + v.width / 2;
  VessaToleranceScope keep;
  SetRegionTolerances(element);
  CVessaCurves rings;
  BuildOffsetRings(element, rings, off, v.step, t.id);
  const CentreRegion centre(element, off);
  JoinSpirals(rings, Machining(element)->Paths(1), v.width, centre, t.id);
}

}  // namespace cam
