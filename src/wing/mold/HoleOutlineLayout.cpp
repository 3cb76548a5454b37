// The outline layout of the automatic reference holes (see HoleOutlineLayout.h).
#include "wing/mold/HoleOutlineLayout.h"
#include "kernel/Tolerance.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"
#include "editing/ContainerLayerOps.h"
#include "editing/cutting/ContainerJoin.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/polylines/PolylineSampling.h"
#include "editing/queries/ElementMeasures.h"
#include "wing/panels/WingPanel.h"

namespace wing {

namespace {

// The holes keep this many diameters from the ends of a cut path.
constexpr double kEndClearanceDiameters = 2.0;
// CVessaCurves::BreakAtIntersections: crossings between elements, and its finished result.
constexpr int kBreakCrossings = 1;
constexpr int kBreakFinished = 1;
constexpr int kAtStart = 0;
constexpr int kAtEnd = 1;

// The piece's middle (the centre of its extents across, the piece itself there) lies on the
// flange. A piece whose middle cannot be found gets no holes.
bool MiddleOverFlange(CCadElement& piece, CCadElement& flange) {
  const CRettangolo box = piece.GetExtents();
  CPunto2D middle;
  if (ValoreCurvaInX(0.5 * (box.left + box.right), piece, middle) == 0) return false;
  return flange.IsInsideRegion(VessaPoint{middle.x, middle.y});
}

// Cuts the path where it crosses the flange region's border and keeps the first stretch over the
// flange (touching pieces joined), shortened at both ends. False, path unchanged, when no piece
// lies over the flange.
bool CutPathToFlange(CCadElement& path, CCadElement& flange, double diameter) {
  CVessaCurves work;
  work.NewElement()->Copy(flange);
  CCadElement* copy = work.NewElement();
  copy->Copy(path);
  copy->Select(true, 0);
  if (work.BreakAtIntersections(kBreakCrossings, true, false, 0, false, false) != kBreakFinished) return true;
  for (int i = work.GetSize() - 1; i >= 0; --i) {
    CCadElement& piece = *work.GetAt(i);
    if (piece.GetType() == kTypeRegion || !MiddleOverFlange(piece, flange)) work.RemoveAt(i);
  }
  if (work.GetSize() > 1) JoinTouching(work, tolerance::kZeroLength);
  if (work.GetSize() == 0) return false;
  path.Copy(*work.GetAt(0));
  // A closed path (it never left the flange) or one too short keeps its length.
  Lengthen(path, -kEndClearanceDiameters * diameter, kAtStart);
  Lengthen(path, -kEndClearanceDiameters * diameter, kAtEnd);
  return true;
}

}  // namespace

bool OutlineHolePoints(CCadElement& moldOutline, CCadElement& cuttingOutline, int distanceReference, double distance,
                       int count, std::vector<PointMM>& out, const KeptTrailingEdge& kept) {
  out.clear();
  CVessaCurves results;
  if (distanceReference == kHoleDistanceOuterEdge) {
    OffsetRegionToPolylines(moldOutline, results, -distance, false);
  } else {
    CCadElement boundary(0), region(0);
    boundary.Copy(cuttingOutline);
    if (region.SetRegion(boundary, false, false, 0)) OffsetRegionToPolylines(region, results, distance, false);
  }
  if (results.GetSize() == 0) return false;
  SortByArea(results, false);
  CCadElement& path = *results.GetAt(0);
  if (kept.on && kept.flangeRegion != nullptr && kept.flangeRegion->GetType() == kTypeRegion &&
      !CutPathToFlange(path, *kept.flangeRegion, kept.holeDiameter))
    return false;
  const bool closed = path.IsClosed();
  CPointList points;
  SamplePoints(path, points, closed ? count + 1 : count);
  const int taken = closed ? points.GetSize() - 1 : points.GetSize();
  for (int i = 0; i < taken; ++i) out.push_back(PointMM{points[i]->x, points[i]->y});
  return true;
}

}  // namespace wing
