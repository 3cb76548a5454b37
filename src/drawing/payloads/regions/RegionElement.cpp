// Region element operations: becoming a region, holes and their checks, the inner point, the
// inside test, validity, orientation, and the fill and hatch settings. Every change of the
// geometry or the holes drops the generated hatch lines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/container/ContainerCopy.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/List.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

namespace {

// The points are appended in the order the intersection list holds them, and a missing curve adds
// none.
void AppendIntersections(const VessaCurve* loop, const VessaCurve* line, CPointList& out) {
  if (!loop || !line) return;
  VessaList* list = VessaListNew();
  if (!list) return;
  VessaCurveIntersect(line, loop, list);
  for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
    const auto* r = static_cast<const VessaIntersection*>(VessaListData(node));
    out.AddXY(r->point.x, r->point.y, 1);
  }
  // The coordinates have been copied to out, so the nodes and their records can go together.
  VessaListFreeAll(list, VessaFree);
}

// Infinity stands for no distance, so in FindNearestLoop a hole without a usable curve can never
// be the nearest.
double DistanceToCurve(const VessaCurve* c, const VessaPoint& p) {
  if (!c) return std::numeric_limits<double>::infinity();
  VessaParam position{0, 0};
  VessaPoint foot{0, 0};
  if (!VessaCurveProject(c, p, &position, foot)) return std::numeric_limits<double>::infinity();
  return std::hypot(foot.x - p.x, foot.y - p.y);
}

// This reads the extents stored in the curve, so they must have been updated after any vertex
// change. A null curve gives a default rectangle.
CRettangolo BoxOf(const VessaCurve* c) {
  CRettangolo r;
  if (c) r.Set(c->extents.minX, c->extents.minY, c->extents.maxX, c->extents.maxY);
  return r;
}

// a lies inside b: every vertex of a inside or on b, and no crossing.
bool LoopInside(const VessaCurve* a, const VessaCurve* b) {
  // Only these points of a are tested, so callers pair this with RegionCountIntersections to catch
  // edges that cross between them.
  const std::vector<VessaPoint> points = RegionLoopPoints(a, 1e-3);
  if (points.empty()) return false;
  bool strictlyInside = false;
  for (const VessaPoint& p : points) {
    const int side = RegionClassifyPoint(b, p);
    if (side == 1 || side == 3) return false;
    strictlyInside = strictlyInside || side == 0;
  }
  // At least one point must be strictly inside; a loop whose points all lie on b, such as a copy
  // of it, does not count.
  return strictlyInside;
}

}  // namespace

// Crossings arrive loop by loop, the boundary's first, and not in order along the line; a caller
// that needs that order must sort them.
void RegionIntersectLine(CCadElement& region, const VessaCurve* line, CPointList& out) {
  AppendIntersections(region.GetCurve(1), line, out);
  for (int i = 0; i < region.GetHoleCount(); ++i) AppendIntersections(region.GetHole(i)->GetCurve(1), line, out);
}

int CCadElement::SetRegion(CCadElement& boundary, bool check, bool fitArcs, int fitOption) {
  FreeGeometry();
  if (check && !RegionIsSimpleClosed(boundary.GetCurve(0))) {
    // A failure empties the element; the geometry it had before the call is not restored.
    Reset(false, false);
    return 0;
  }
  CCadElement loop(0);
  ConvertToRegionLoop(boundary, loop, fitArcs, fitOption);
  // When the conversion yields nothing, the boundary's own curve serves, provided it is a path.
  const VessaCurve* path = loop.GetType() != kTypeNone ? loop.GetCurve(1) : boundary.GetCurve(1);
  if (!path || path->kind != kVessaPath) {
    Reset(false, false);
    return 0;
  }
  // The path still belongs to the temporary loop or to the caller's boundary, so a clone is closed
  // and stored and the source stays unchanged.
  VessaCurvePtr copy = CloneCurve(path);
  if (!copy) {
    Reset(false, false);
    return 0;
  }
  RegionPathCloseExactly(copy.get());
  CRegionData keep;
  // If the element still has a payload here, its settings and holes pass to the new one; Copy
  // leaves the hatch lines behind.
  if (const CRegionData* old = GetRegionData()) keep.Copy(*old);
  SetGeometry(kTypeRegion, std::move(copy), PayloadBox<CRegionData>(std::move(keep)));
  if (CRegionData* r = GetRegionData()) r->hatchCache.reset();
  return curve ? 1 : 0;
}

int CCadElement::AddHole(CCadElement& hole, bool check, bool fitArcs, int fitOption) {
  CRegionData* r = GetRegionData();
  if (!r) return 0;
  // With check only closed polylines pass, so a circle is refused here although the payload could
  // convert it.
  if (check && (hole.GetType() != kTypePolyline || !hole.IsClosed() || !CanAddHole(hole))) return 0;
  if (!r->AddHole(hole, check, fitArcs, fitOption)) return 0;
  FreeDisplayList();
  return 1;
}

bool CCadElement::CanAddHole(CCadElement& hole) {
  const CRegionData* r = GetRegionData();
  const VessaCurve* h = hole.GetCurve(0);
  if (!r || !curve || !RegionIsSimpleClosed(h)) return false;
  // Both tests are needed: the first looks at points only, the second finds crossings between
  // them.
  if (!LoopInside(h, curve.get()) || RegionCountIntersections(h, curve.get()) > 0) return false;
  const CRettangolo hBox = BoxOf(h);
  for (int i = 0; i < r->GetHoleCount(); ++i) {
    const VessaCurve* other = r->GetHole(i)->GetCurve(1);
    if (!other) continue;
    // Holes may not nest either way round. The box test spares the point tests for holes that lie
    // apart.
    if (BoxOf(other).Overlaps(hBox) && (LoopInside(h, other) || LoopInside(other, h))) return false;
    if (RegionCountIntersections(h, other) > 0) return false;
  }
  return true;
}

int CCadElement::GetHoleCount() const {
  const CRegionData* r = GetRegionData();
  return r ? r->GetHoleCount() : 0;
}

CCadElement* CCadElement::GetHole(int i) const {
  const CRegionData* r = GetRegionData();
  return r ? r->GetHole(i) : nullptr;
}

int CCadElement::RemoveHole(int i) {
  CRegionData* r = GetRegionData();
  if (!r || !r->RemoveHole(i)) return 0;
  FreeDisplayList();
  return 1;
}

// Returns -1 for the boundary, and also when the element is no region. Among equally near holes
// the lowest index wins: distances 5 for the boundary and 3, 3 for the holes give 0.
int CCadElement::FindNearestLoop(double x, double y) {
  const CRegionData* r = GetRegionData();
  if (!r) return -1;
  const VessaPoint p{x, y};
  double best = DistanceToCurve(curve.get(), p);
  int nearest = -1;
  for (int i = 0; i < r->GetHoleCount(); ++i) {
    const double d = DistanceToCurve(r->GetHole(i)->GetCurve(1), p);
    if (d < best) {  // strictly nearer: the boundary wins ties
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

// The point must classify as 0 against the boundary and as 1 against each hole, so one lying on an
// edge is not inside.
bool CCadElement::IsInsideRegion(const VessaPoint& point) {
  const CRegionData* r = GetRegionData();
  if (!r || RegionClassifyPoint(curve.get(), point) != 0) return false;
  for (int i = 0; i < r->GetHoleCount(); ++i)
    if (RegionClassifyPoint(r->GetHole(i)->GetCurve(1), point) != 1) return false;
  return true;
}

void CCadElement::ComputeInnerPoint() {
  CRegionData* r = GetRegionData();
  if (!r || r->IsInnerPointValid() || !curve) return;
  const CRettangolo box = GetExtents();
  const CPunto2D centre = box.GetCenter();
  // The centre of the extents is the cheap first choice; it fails when it falls in a hole or in a
  // notch of the outline.
  if (IsInsideRegion(VessaPoint{centre.x, centre.y})) {
    r->innerPoint.x = centre.x;
    r->innerPoint.y = centre.y;
    r->innerPoint.flag = 1;
    return;
  }
  // The line runs far past the box so that its ends stay clear of the outline: a box 10 wide and 4
  // high gives a reach of 140.
  const double reach = 10 * (box.Width() + box.Height());
  VessaCurvePtr line(
      VessaCurveNewLine(VessaPoint{box.left - reach, centre.y}, VessaPoint{box.right + reach, centre.y}));
  CPointList crossings;
  RegionIntersectLine(*this, line.get(), crossings);
  // With the boundary crossed at x 0 and 10 and a hole at 3 and 7, the unsorted list would start
  // with the boundary's pair, whose midpoint 5 lies in the hole. Neighbours in sorted order
  // bracket the solid part beside the hole.
  crossings.SortByX(1);
  if (crossings.GetSize() < 2) return;  // stays invalid and is tried again on the next request
  r->innerPoint.x = (crossings[0]->x + crossings[1]->x) / 2;
  r->innerPoint.y = (crossings[0]->y + crossings[1]->y) / 2;
  r->innerPoint.flag = 1;
}

void CCadElement::GetInnerPoint(CPunto2D& out) {
  CRegionData* r = GetRegionData();
  if (!r) {
    out = CPunto2D{};
    return;
  }
  if (!r->IsInnerPointValid()) ComputeInnerPoint();
  // If the computation found no point, out receives the stored one with a flag other than 1, so
  // the flag tells whether it can be used.
  r->GetInnerPoint(out);
}

void CCadElement::SetInnerPoint(const CPunto2D& point, bool check) {
  CRegionData* r = GetRegionData();
  if (!r || (check && !IsInsideRegion(VessaPoint{point.x, point.y}))) return;
  // The flag is stored as given: unless it is 1, the next GetInnerPoint computes a point over this
  // one.
  r->SetInnerPoint(point);
}

// Applies the rules of CanAddHole to the whole region, taking each pair of holes once. Vertex
// edits call it after the change when asked to validate, and it undoes nothing.
bool CCadElement::IsValidRegion() {
  CRegionData* r = GetRegionData();
  if (!r || !curve || !RegionIsSimpleClosed(curve.get())) return false;
  const int n = r->GetHoleCount();
  for (int i = 0; i < n; ++i) {
    const VessaCurve* h = r->GetHole(i)->GetCurve(1);
    if (!RegionIsSimpleClosed(h) || !LoopInside(h, curve.get()) || RegionCountIntersections(h, curve.get()) > 0)
      return false;
    for (int j = i + 1; j < n; ++j) {
      const VessaCurve* other = r->GetHole(j)->GetCurve(1);
      if (RegionCountIntersections(h, other) > 0 || LoopInside(h, other) || LoopInside(other, h)) return false;
    }
  }
  return true;
}

// Leaves the boundary with a positive signed area and the holes with negative ones: a hole of area
// 4 is reversed to -4, while a loop of zero area stays as it is.
void CCadElement::NormaliseRegionOrientation() {
  CRegionData* r = GetRegionData();
  if (!r || !curve) return;
  bool changed = false;
  if (RegionPathSignedArea(curve.get()) < 0) {
    RegionPathReverse(curve.get());
    changed = true;
  }
  for (int i = 0; i < r->GetHoleCount(); ++i) {
    VessaCurve* h = r->GetHole(i)->GetCurve();
    if (RegionPathSignedArea(h) > 0) {
      RegionPathReverse(h);
      changed = true;
    }
  }
  if (changed) FreeDisplayList();
}

// ---- Fill and hatch settings
void CCadElement::SetFillColor(std::int16_t index) {
  // The hatch lines stay, since the cached pieces hold geometry and no colour.
  if (CRegionData* r = GetRegionData()) r->fillColour = index;
}
std::int16_t CCadElement::GetFillColor() const {
  const CRegionData* r = GetRegionData();
  return r ? r->fillColour : -1;
}
void CCadElement::SetFillTransparency(int percent) {
  // Clamping must precede the narrowing cast: 300 would otherwise wrap to 44 and -1 to 255.
  if (CRegionData* r = GetRegionData()) r->transparency = static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
}
std::uint8_t CCadElement::GetFillTransparency() const {
  const CRegionData* r = GetRegionData();
  // 255 lies outside the 0 to 100 a region can be set to here, so it marks an element that is no
  // region.
  return r ? r->transparency : 255;
}
void CCadElement::SetHatchStyle(std::int16_t index) {
  if (CRegionData* r = GetRegionData()) {
    r->hatchStyle = index;
    // Cached pieces refer to line families of the previous pattern by index.
    r->hatchCache.reset();
  }
}
std::int16_t CCadElement::GetHatchStyle() const {
  const CRegionData* r = GetRegionData();
  return r ? r->hatchStyle : -1;
}
// The hatch style indexes the container's hatch library, so copies between drawings remap it.
bool RegionPayloadHatch(const CCadElement& element, std::int16_t& index) {
  const CRegionData* r = element.GetRegionData();
  if (!r) return false;
  index = r->hatchStyle;
  return true;
}
// Going through the setter also drops lines generated with the old index.
void SetRegionPayloadHatch(CCadElement& element, std::int16_t index) { element.SetHatchStyle(index); }
void CCadElement::SetHatchScale(double scale) {
  if (CRegionData* r = GetRegionData()) {
    r->hatchScale = scale;
    // The cache key does not include this scale, so a repaint would not notice the change by
    // itself; the same holds for the angle below.
    r->hatchCache.reset();
  }
}
double CCadElement::GetHatchScale() const {
  const CRegionData* r = GetRegionData();
  return r ? r->hatchScale : 1.0;
}
void CCadElement::SetHatchAngle(double radians) {
  if (CRegionData* r = GetRegionData()) {
    r->hatchAngle = radians;
    r->hatchCache.reset();
  }
}
double CCadElement::GetHatchAngle() const {
  const CRegionData* r = GetRegionData();
  return r ? r->hatchAngle : 1.0;
}
