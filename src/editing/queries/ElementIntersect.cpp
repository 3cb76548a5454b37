// Intersections of element curves through the kernel: bounded or on the extensions, with the
// extra curves some types carry (region holes, dimension frames).
#include "editing/queries/ElementIntersect.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "editing/polylines/PathVertexList.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

using namespace editing;

namespace {

// Ten times its own length is how far an extended polyline reaches past each end.
constexpr double kExtensionLengthFactor = 10.0;

bool IsKnownKind(const VessaCurve* c) { return c && c->kind >= kVessaLine && c->kind <= kVessaCorner; }

// The curve an element takes part with: a construction line by its defining line, which the
// display segment only shows a piece of.
const VessaCurve* TakingPartCurve(CCadElement& e) {
  return e.GetType() == kTypeConstructionLine ? e.GetCurve(1) : e.GetCurve(0);
}

// The extended stand-in of an element: an arc's whole circle, a polyline with long straight
// extensions. Empty when the element takes part as it is.
VessaCurvePtr ExtendedStandIn(CCadElement& e) {
  if (e.GetType() == kTypeArc) {
    const VessaCurve* c = e.GetCurve(0);
    if (c && c->kind == kVessaPath) return VessaCurvePtr(VessaCurvePathSegmentCurve(c, 0));
    return {};
  }
  if (e.GetType() == kTypePolyline) {
    CCadElement temporary(-1);
    if (!SetExtendedPolyline(temporary, e, -1.0)) return {};
    return temporary.DetachCurve();
  }
  return {};
}

// The extra curves of a region (its holes) or a drawn dimension 17..21 (its frame), or none.
template <typename Visit>
void ForEachExtraCurve(CCadElement& e, Visit visit) {
  if (e.GetType() == kTypeRegion) {
    for (int i = 0; i < e.GetHoleCount(); ++i) {
      if (CCadElement* hole = e.GetHole(i)) visit(hole->GetCurve(0));
    }
  } else if (e.GetType() >= kTypeDimLinear && e.GetType() <= kTypeDimRadial) {
    if (const DimensionPayload* d = e.GetDimensionData()) visit(d->GetFrameCurve());
  }
}

bool UnitVector(const VessaPoint& v, VessaPoint& unit) {
  const double length = std::hypot(v.x, v.y);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  unit = {v.x / length, v.y / length};
  return true;
}

}  // namespace

int IntersectCurvesToPoints(const VessaCurve* a, const VessaCurve* b, CPointList& points, bool extended) {
  if (!IsKnownKind(a) || !IsKnownKind(b)) return 0;
  VessaList* list = VessaListNew();
  if (!list) return 0;
  if (extended) {
    VessaCurveIntersectUnclipped(a, b, list);
  } else {
    VessaCurveIntersect(a, b, list);
  }
  int added = 0;
  for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
    const auto* record = static_cast<const VessaIntersection*>(VessaListData(node));
    points.AddXY(record->point.x, record->point.y, 1);
    ++added;
  }
  VessaListFreeAll(list, VessaFree);
  return added;
}

int Intersect(CCadElement& element, CCadElement& other, CPointList& points, bool extended) {
  VessaCurvePtr ownStandIn = extended ? ExtendedStandIn(element) : VessaCurvePtr{};
  VessaCurvePtr otherStandIn = extended ? ExtendedStandIn(other) : VessaCurvePtr{};
  const VessaCurve* a = ownStandIn ? ownStandIn.get() : TakingPartCurve(element);
  const VessaCurve* b = otherStandIn ? otherStandIn.get() : TakingPartCurve(other);
  int added = IntersectCurvesToPoints(a, b, points, extended);
  // Holes against holes and frame against frame are never paired: each side's extras meet only
  // the other side's main curve.
  ForEachExtraCurve(element,
                    [&](const VessaCurve* extra) { added += IntersectCurvesToPoints(extra, b, points, extended); });
  ForEachExtraCurve(other,
                    [&](const VessaCurve* extra) { added += IntersectCurvesToPoints(a, extra, points, extended); });
  return added;
}

bool SetExtendedPolyline(CCadElement& element, CCadElement& source, double length) {
  const VessaCurve* c = source.GetCurve(0);
  PathVertexList path;
  if (!path.ReadFrom(c) || path.IsEmpty()) return false;
  VessaPoint start, startTangent, end, endTangent, startUnit, endUnit;
  if (!VessaCurveStartPointTangent(c, start, startTangent) || !VessaCurveEndPointTangent(c, end, endTangent) ||
      !UnitVector(startTangent, startUnit) || !UnitVector(endTangent, endUnit)) {
    return false;
  }
  const double reach = length < 0.0 ? kExtensionLengthFactor * VessaCurveLength(c) : length;
  PathVertexList extended;
  extended.Reserve(path.GetCount() + 2);
  extended.AddPoint({start.x - reach * startUnit.x, start.y - reach * startUnit.y}, false);
  extended.AddPoint(path.Point(0));
  for (int i = 1; i < path.GetCount(); ++i) extended.AddBulge(path.Point(i), path[i - 1].bulge);
  extended.AddPoint({end.x + reach * endUnit.x, end.y + reach * endUnit.y});
  VessaCurvePtr curve = extended.ToCurve();
  if (!curve) return false;
  return element.SetGeometry(kTypePolyline, std::move(curve), ElementPayload{});
}
