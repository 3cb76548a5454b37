// Deleting and inserting one vertex of a polyline, a spline (its fit points) or a region (any of
// its loops). Region edits are tried on a copy first and kept only when the region stays valid.
#include <cmath>
#include <limits>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/vertices/SplineRebuild.h"
#include "editing/vertices/VertexEdit.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

int SegmentsOf(const VessaCurve* c) {
  if (!c || c->kind != kVessaPath || !c->geometry) return 0;
  const int n = VessaCurvePath(c)->main.count;
  return n > 1 ? n - 1 : 0;
}

bool AtVertex(double t) {
  const double f = t - std::floor(t);
  return f < tolerance::kZeroFactor || f > 1.0 - tolerance::kZeroFactor;  // a curve parameter on a vertex
}

// The segment a path parameter falls in (path parameters run segment + local parameter).
int SegmentAt(double t, int segments) {
  const double s = std::floor(t);
  return s < 0 ? 0 : (s > segments - 1 ? segments - 1 : static_cast<int>(s));
}

void MarkRegionChanged(CCadElement& region) {
  if (CRegionData* r = region.GetRegionData(); r && r->innerPoint.flag == 1) r->innerPoint.flag = 255;
  region.InvalidateCaches();
  region.SetModifiedFlag(true);
}

void MarkChanged(CCadElement& e) {
  e.InvalidateCaches();
  e.SetModifiedFlag(true);
}

// ---- Deleting

// Each kept vertex after the first is reached with the bulge of the kept vertex before it. A
// closed polyline that loses its first (or closing) vertex closes again on its new first vertex.
int DeletePolylineVertex(CCadElement& e, int i) {
  PathVertexList v;
  if (!v.ReadFrom(e.GetCurve()) || i < 0 || i >= v.GetCount()) return 0;
  const int n = v.GetCount();
  const bool reclose = e.IsClosed() && VessaSameVertex(v.Point(0), v.Last()) && (i == 0 || i == n - 1);
  PathVertexList out;
  int previous = -1;
  for (int k = 0; k < n; ++k) {
    if (k == i || (reclose && (k == 0 || k == n - 1))) continue;
    if (previous < 0) {
      out.AddPoint(v.Point(k), false);
    } else {
      out.AddBulge(v.Point(k), v[previous].bulge);
    }
    previous = k;
  }
  if (reclose) out.AddBulge(out.Point(0), v[previous].bulge);
  if (out.GetCount() < 2) return 0;
  e.SetCurve(out.ToCurve(), -1);
  MarkChanged(e);
  return 1;
}

int DeleteSplineFitPoint(CCadElement& e, int i) {
  const CSplineData* spline = e.GetSplineData();
  if (!spline || i < 0 || i >= spline->points.GetSize()) return 0;
  CPointList points = spline->points;
  points.RemoveAt(i);
  return RebuildSplineWith(e, points) ? 1 : 0;
}

int DeleteRegionVertex(CCadElement& e, int i) {
  CCadElement trial(e.GetId());
  trial.Copy(e);
  if (trial.RemoveRegionVertex(i, true) != 1 || e.RemoveRegionVertex(i, false) != 1) return 0;
  MarkRegionChanged(e);
  return 1;
}

// ---- Inserting

struct Foot {
  bool onCurve = false;
  int segment = 0;
  double t = 0;
  VessaPoint point{0, 0};
};

Foot ProjectOn(CCadElement& e, const VessaPoint& x, const VessaCurve* c) {
  Foot f;
  int segment = 0;
  f.onCurve = e.ProjectPoint(segment, f.t, x, &f.point, c);
  f.segment = SegmentAt(f.t, SegmentsOf(c));
  return f;
}

// Where an open curve takes a point: on the curve under it when the curve is at least as near as
// the nearer end (the start only when strictly nearer), else before the start or after the end. A
// foot held at an end of the curve is no foot: the point lies beyond that end.
enum class Place { kOnCurve, kBeforeStart, kAfterEnd };
Place ChoosePlace(const Foot& foot, const VessaPoint& x, const VessaPoint& start, const VessaPoint& end) {
  const double toStart = VessaPointDistance(x, start), toEnd = VessaPointDistance(x, end);
  const bool startNearer = toStart < toEnd;
  const double toNearer = startNearer ? toStart : toEnd;
  const bool atEnd = VessaSameVertex(foot.point, start) || VessaSameVertex(foot.point, end);
  if (foot.onCurve && !atEnd && VessaPointDistance(x, foot.point) <= toNearer) return Place::kOnCurve;
  return startNearer ? Place::kBeforeStart : Place::kAfterEnd;
}

int InsertPolylineVertex(CCadElement& e, const VessaPoint& x) {
  VessaCurve* c = e.GetCurve();
  if (SegmentsOf(c) < 1) return 0;
  const Foot foot = ProjectOn(e, x, c);
  VessaPoint start{0, 0}, end{0, 0};
  if (!e.GetEndPoint(0, start, c) || !e.GetEndPoint(1, end, c)) return 0;
  const bool closed = e.IsClosed();
  if (closed && !foot.onCurve) return 0;
  const Place place = closed ? Place::kOnCurve : ChoosePlace(foot, x, start, end);
  // A vertex on top of an existing one would make a segment of no length.
  if (place == Place::kOnCurve && AtVertex(foot.t)) return 0;
  if (place != Place::kOnCurve && VessaSameVertex(x, place == Place::kBeforeStart ? start : end)) return 0;
  switch (place) {
    case Place::kOnCurve:
      e.InsertVertex(x.x, x.y, foot.segment, 0);
      break;
    case Place::kBeforeStart:
      e.InsertVertex(x.x, x.y, 0, -1);
      break;
    case Place::kAfterEnd:
      e.InsertVertex(x.x, x.y, 0, 1);
      break;
  }
  MarkChanged(e);
  return 1;
}

bool NearFitPoint(const VessaPoint& p, const CPunto2D& q) {
  return std::fabs(p.x - q.x) + std::fabs(p.y - q.y) < GetModelTolerance();
}

// The fit point after which a foot on the curve falls: the last one whose own foot comes first.
int FitPointBefore(CCadElement& e, const CPointList& points, const Foot& foot) {
  int before = 0;
  for (int k = 1; k < points.GetSize(); ++k) {
    const CPunto2D& p = *points.GetAt(k);
    const Foot own = ProjectOn(e, {p.x, p.y}, e.GetCurve());
    if (own.t <= foot.t) before = k;
  }
  return before;
}

int InsertSplineFitPoint(CCadElement& e, const VessaPoint& x) {
  const CSplineData* spline = e.GetSplineData();
  if (!spline || spline->points.GetSize() < 2) return 0;
  CPointList points = spline->points;
  const int n = points.GetSize();
  const Foot foot = ProjectOn(e, x, e.GetCurve());
  const CPunto2D first = *points.GetAt(0), last = *points.GetAt(n - 1);
  const bool closed = spline->closed != 0;
  if (closed && !foot.onCurve) return 0;
  const Place place = closed ? Place::kOnCurve : ChoosePlace(foot, x, {first.x, first.y}, {last.x, last.y});
  CPunto2D point = first;
  point.x = x.x, point.y = x.y;
  switch (place) {
    case Place::kOnCurve:
      for (int k = 0; k < n; ++k)
        if (NearFitPoint(foot.point, *points.GetAt(k))) return 0;
      points.InsertAt(FitPointBefore(e, points, foot) + 1, point);
      break;
    case Place::kBeforeStart:
      // Closer than the tolerance the rebuild would drop the new point again.
      if (NearFitPoint(x, first)) return 0;
      points.InsertAt(0, point);
      break;
    case Place::kAfterEnd:
      if (NearFitPoint(x, last)) return 0;
      points.Add(point);
      break;
  }
  return RebuildSplineWith(e, points) ? 1 : 0;
}

VessaCurve* LoopCurve(CCadElement& region, int loop) {
  CCadElement* hole = loop >= 0 ? region.GetHole(loop) : nullptr;
  return hole ? hole->GetCurve() : region.GetCurve();
}

void InsertIntoLoop(CCadElement& region, int loop, int segment, const VessaPoint& x) {
  region.InsertVertex(x.x, x.y, segment, 0, LoopCurve(region, loop));
  if (CCadElement* hole = loop >= 0 ? region.GetHole(loop) : nullptr) MarkChanged(*hole);
  MarkRegionChanged(region);
}

// The loop whose foot lies nearest the point takes the vertex (the boundary on a tie).
int InsertRegionVertex(CCadElement& e, const VessaPoint& x) {
  if (!e.GetRegionData()) return 0;
  int bestLoop = -2;
  Foot best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int loop = -1; loop < e.GetHoleCount(); ++loop) {
    const Foot foot = ProjectOn(e, x, LoopCurve(e, loop));
    const double d = VessaPointDistance(x, foot.point);
    if (!foot.onCurve || d >= bestDistance) continue;
    bestLoop = loop, best = foot, bestDistance = d;
  }
  if (bestLoop < -1 || AtVertex(best.t)) return 0;
  CCadElement trial(e.GetId());
  trial.Copy(e);
  InsertIntoLoop(trial, bestLoop, best.segment, x);
  if (!trial.IsValidRegion()) return 0;
  InsertIntoLoop(e, bestLoop, best.segment, x);
  return 1;
}

// The vertex edits of the types whose vertices can be deleted and inserted one by one.
struct VertexEdits {
  bool (*canDelete)(CCadElement& e) = nullptr;
  int (*remove)(CCadElement& e, int i) = nullptr;
  int (*insert)(CCadElement& e, const VessaPoint& x) = nullptr;
};

constexpr drawing::PerTypeTable<VertexEdits> kVertexEdits{{
    {{kTypePolyline},
     {[](CCadElement& e) { return SegmentsOf(e.GetCurve()) > (e.IsClosed() ? 2 : 1); }, DeletePolylineVertex,
      InsertPolylineVertex}},
    {{kTypeSpline},
     {[](CCadElement& e) { return e.GetSplineData() && e.GetSplineData()->points.GetSize() > 2; }, DeleteSplineFitPoint,
      InsertSplineFitPoint}},
    {{kTypeRegion},
     {[](CCadElement& e) {
        if (!e.GetRegionData()) return false;
        if (SegmentsOf(e.GetCurve()) >= 4) return true;
        for (int h = 0; h < e.GetHoleCount(); ++h)
          if (SegmentsOf(e.GetHole(h)->GetCurve()) > 3) return true;
        return false;
      },
      DeleteRegionVertex, InsertRegionVertex}},
    {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeArc, kTypeCircle, kTypeEllipse, kTypeEllipticalArc, kTypePoint,
      kTypeSmartShape, kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute,
      kTypeXRef, kTypePrintArea},
     {}},
    {drawing::kDimensionTypes, {}},
}};

}  // namespace

bool CanDeleteVertex(CCadElement& element) {
  const VertexEdits& edits = kVertexEdits[element.GetType()];
  return edits.canDelete && edits.canDelete(element);
}

int DeleteVertex(CCadElement& element, int i) {
  if (!CanDeleteVertex(element)) return 0;
  return kVertexEdits[element.GetType()].remove(element, i);
}

int CanInsertVertex(const CCadElement& element) { return kVertexEdits[element.GetType()].insert ? 1 : 0; }

int InsertVertex(CCadElement& element, const VessaPoint& point) {
  const VertexEdits& edits = kVertexEdits[element.GetType()];
  return edits.insert ? edits.insert(element, point) : 0;
}
