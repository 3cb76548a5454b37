// Profiling: offset contours with start alignment, nearest order, loop orientation and corner
// overcuts (stage 1), and the pre-drilling points (stage 3). Stage 2 is ProfilingBridges.cpp.
#include "cam/generation/ProfilingGeneration.h"

#include <cmath>

#include "cam/CamUnits.h"
#include "cam/generation/ContourOrder.h"
#include "cam/generation/CornerOvercut.h"
#include "cam/generation/GenerationSupport.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/offsets/RegionOffset.h"

namespace cam {

// The raw allowance of the toolpath is used, not the one in the computed values, so that the
// tolerance share joins it in mm before a single conversion. The radius comes from ComputeValues
// and is added after that conversion, so it must already be in drawing units.
double ProfilingOffset(const CToolpathParam& t, const CVessaCurves& container) {
  const GenerationValues v = ComputeValues(t, container);
  return MmToDrawingUnits(t.allowance + kProfilingToleranceShare * GetModelTolerance(), container.IsInch()) + v.radius;
}

void GenerateProfilingPaths(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!IsMachinedRegion(element)) return;
  StartStage1(element, t, container);
  const GenerationValues v = ComputeValues(t, container);
  const double off = ProfilingOffset(t, container);
  // The reach for aligning starts is twice the offset widened by two tolerances, plus a fixed
  // slack: an offset of 3 with a tolerance of 0.01 gives 2 x 3.02 = 6.04 plus the slack.
  const double maxd = 2 * (off + 2 * v.tol) + kContourStartSlack;
  // The contours are aligned, ordered and oriented in a local list, so paths of other toolpaths
  // already in the first list are not touched by these steps.
  CVessaCurves contours;
  OffsetRegionToPolylines(element, contours, off, false);
  FitArcsByRule(contours, element, v.tol);
  AlignContourStarts(element, contours, maxd);
  if (t.nearestContourOrder) OrderContoursNearest(element, contours);
  OrientContoursLikeLoops(element, contours);
  if (t.concaveCornerOvercut) ApplyCornerOvercut(element, contours, off, v.tol);
  CVessaCurves& first = Machining(element)->Paths(1);
  // The index goes in where stage 2 passes the contour's colour, so it numbers the contours in
  // their final order. Stage 3 pairs bridge pieces with their contour by that colour, so contours
  // of one toolpath need different values.
  for (int i = 0; i < contours.GetSize(); ++i) AppendPathCopy(first, *contours.GetAt(i), t.id, i);
}

void GenerateStage3(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  CEntityMachining* m = Machining(element);
  if (!m) return;
  element.RemoveToolpathsOfOperation3(t.id);
  CopyUnitsToPathLists(element, container);
  // The flag is tested after the removal, so running this with the flag off clears the points of
  // an earlier run.
  if (!t.preDrillPlunges) return;
  CVessaCurves& first = m->Paths(1);
  for (int i = 0; i < first.GetSize(); ++i) {
    VessaPoint start;
    if (first.GetAt(i)->GetLayer() == -t.id && first.GetAt(i)->GetEndPoint(0, start))
      AppendDrillPoint(m->Paths(3), start, t.id);
  }
}

namespace {

// The pre-drilling points of one stage-1 contour and the stage-2 pieces cut from it.
void PreDrillContour(CEntityMachining& m, CCadElement& contour, const CToolpathParam& t, double depth) {
  CVessaCurves& third = m.Paths(3);
  VessaPoint start{0, 0};
  bool atStart = false;
  // The contour's start gets a point only when the cut goes deeper than the bridges are thick.
  // With depth 10 and thickness 3 the difference is 7 and the start is drilled; with thickness 10
  // it is 0 and only the starts of the pieces remain.
  if (depth - m.bridges.thickness > tolerance::kZeroLength && contour.GetEndPoint(0, start)) {
    AppendDrillPoint(third, start, t.id);
    atStart = true;
    // Without the bridge flag a contour gets one point at most: its own start here, or else the
    // start of its first matching piece below.
    if (!t.preDrillBridgePlunges) return;
  }
  CVessaCurves& second = m.Paths(2);
  for (int i = 0; i < second.GetSize(); ++i) {
    CCadElement& piece = *second.GetAt(i);
    VessaPoint q;
    if (piece.GetLayer() != -t.id || piece.GetColor() != contour.GetColor() || !piece.GetEndPoint(0, q)) continue;
    // The piece before the first bridge begins where the contour does, so its start is skipped
    // when that spot has just been drilled.
    if (!(atStart && std::hypot(q.x - start.x, q.y - start.y) <= tolerance::kZeroLength))
      AppendDrillPoint(third, q, t.id);
    if (!t.preDrillBridgePlunges) return;
  }
}

}  // namespace

void GenerateProfilingStage3(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  CEntityMachining* m = Machining(element);
  // The stage-2 pieces in the list decide the route, so stage 2 has to run first for the pieces to
  // count. Without pieces of this toolpath, the general stage 3 does the whole job, including the
  // removal of old points.
  if (!m || !m->HasPathsOf(2, t.id)) {
    GenerateStage3(element, t, container);
    return;
  }
  if (!IsMachinedRegion(element)) return;
  element.RemoveToolpathsOfOperation3(t.id);
  CopyUnitsToPathLists(element, container);
  if (!t.preDrillPlunges) return;
  const double depth = ComputeValues(t, container).depth;
  CVessaCurves& first = m->Paths(1);
  for (int i = 0; i < first.GetSize(); ++i)
    if (first.GetAt(i)->GetLayer() == -t.id) PreDrillContour(*m, *first.GetAt(i), t, depth);
}

}  // namespace cam
