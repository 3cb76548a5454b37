// Point-in-element by crossing parity. The ray rises with an irrational-looking slope so that it
// seldom runs exactly through a vertex; when it does, the two crossings the adjoining segments
// report lie within the geometric zero and are merged into one.
#include "editing/picking/ElementContainment.h"

#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "editing/queries/ElementIntersect.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

namespace {

// Rise of the containment ray per unit of run, for elements and for single curves (a hundred
// times flatter: dimension frames are thin boxes).
constexpr double kElementRaySlope = 0.8103727714748784;
constexpr double kCurveRaySlope = 0.008103727714748784;
// Fewer self-intersections than this: the closing vertex at most.
constexpr int kSimpleClosedCrossings = 2;

// The crossings left after sorting along x and merging those within the geometric zero; odd
// means inside.
bool OddAfterMerging(CPointList& crossings) {
  crossings.SortByX(1);
  crossings.RemoveCloserThan(tolerance::kZeroLength);
  return crossings.GetSize() % 2 == 1;
}

// A temporary line element from the point to the right of the extents, rising by slope.
bool MakeRay(CCadElement& ray, const CPunto2D& point, double right, double size, double slope) {
  VessaCurvePtr line(VessaCurveNewLine({point.x, point.y}, {right + size, point.y + slope * size}));
  return line && ray.SetGeometry(kTypeLine, std::move(line), ElementPayload{});
}

}  // namespace

bool ContainsPoint(CCadElement& element, const CPunto2D& point) {
  if (!element.GetCurve(0)) return false;
  const CRettangolo extents = element.GetExtents();
  const double size = extents.Width() + extents.Height();
  CCadElement ray(-1);
  if (!MakeRay(ray, point, extents.right, size, kElementRaySlope)) return false;
  CPointList crossings;
  Intersect(element, ray, crossings, false);
  return OddAfterMerging(crossings);
}

bool CurveContainsPoint(CCadElement& element, const VessaCurve* curve, const CPunto2D& point) {
  if (!curve) return false;
  const double size = (curve->extents.maxX - curve->extents.minX) + (curve->extents.maxY - curve->extents.minY);
  CCadElement ray(-1);
  if (!MakeRay(ray, point, element.GetExtents().right, size, kCurveRaySlope)) return false;
  CPointList crossings;
  IntersectCurvesToPoints(curve, ray.GetCurve(0), crossings, false);
  return OddAfterMerging(crossings);
}

bool ContainsElement(CCadElement& element, CCadElement& other) {
  VessaPoint start;
  if (!other.GetEndPoint(0, start)) return false;
  CPunto2D record;
  record.x = start.x;
  record.y = start.y;
  if (!ContainsPoint(element, record)) return false;
  if (other.GetType() == kTypePoint) return true;
  CPointList crossings;
  return Intersect(element, other, crossings, false) == 0;
}

bool IsSimpleClosed(CCadElement& element) {
  if (element.GetType() == kTypeRegion || element.GetType() == kTypePoint) return false;
  const VessaCurve* primary = element.GetCurve(1);
  if (!primary || !element.IsClosed()) return false;
  VessaList* list = VessaListNew();
  if (!list) return false;
  const int crossings = VessaCurveSelfIntersect(primary, list);
  VessaListFreeAll(list, VessaFree);
  return crossings < kSimpleClosedCrossings;
}

bool IsStraightPath(const VessaCurve* curve) {
  if (!curve || curve->kind != kVessaPath) return false;
  bool isArc = false;
  for (int i = 0; VessaCurveGetPathSegment(curve, i, &isArc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
       ++i) {
    if (isArc) return false;
  }
  return true;
}
