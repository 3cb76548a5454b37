// Kind changes and control-point edits of the panels' edge curves. A kind change at the same
// count keeps the points the user placed; only a new count resamples, because resampling always
// moves the points a little and so changes the shape.
#include "wingui/curveeditors/OutlineCurves.h"

#include <cmath>

#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/ElementGrips.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/polylines/PolylineSampling.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/vertices/VertexEdit.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace wingui {

namespace {

// The end tangents a "spline with tangent control" gets: the curve's own end directions, one
// third of its length long.
constexpr double kLengthThird = 0.3333333333333333;

// The ends of the curve are not control points the user can move or count.
constexpr int kEnds = 2;

bool SplineThrough(CCadElement& curve, CCadElement& shape, const CPointList& points, bool tangents) {
  if (!tangents) return curve.SetSplineFitPoints(&points) != 0;
  double a0 = 0.0, a1 = 0.0;
  shape.GetEndTangentAngle(0, a0);
  shape.GetEndTangentAngle(1, a1);
  const double len = GetLength(shape) * kLengthThird;
  const VessaPoint t0{len * std::cos(a0), len * std::sin(a0)};
  const VessaPoint t1{len * std::cos(a1), len * std::sin(a1)};
  return curve.SetSplineFitPointsTangents(&points, t0, t1) != 0;
}

bool PolylineThrough(CCadElement& curve, const CPointList& points) {
  if (!StartPolylineReserve(curve, points[0]->x, points[0]->y, points.GetSize())) return false;
  for (int i = 1; i < points.GetSize(); ++i) curve.AddVertexXY(points[i]->x, points[i]->y);
  return true;
}

void Reject(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Information);
}

}  // namespace

int GetCurveKind(const CCadElement& curve) {
  if (curve.GetType() != kTypeSpline) return kPolylineCurve;
  const CSplineData* spline = curve.GetSplineData();
  return spline && spline->hasTangents ? kTangentSplineCurve : kSplineCurve;
}

int GetInternalPointCount(CCadElement& curve) {
  if (curve.GetType() == kTypePolyline) {
    CPointList vertices;
    if (!curve.GetVertices(vertices)) return 0;
    return vertices.GetSize() - kEnds;
  }
  if (curve.GetType() == kTypeSpline && curve.GetSplineData()) return curve.GetSplineData()->points.GetSize() - kEnds;
  return 0;
}

bool ChangeCurveKind(CCadElement& curve, int kind, int count) {
  const int kindNow = GetCurveKind(curve);
  const int countNow = GetInternalPointCount(curve);
  if (kind == kindNow && count == countNow) return true;
  CCadElement shape{0};
  shape.Copy(curve);
  const bool tangents = kind == kTangentSplineCurve;
  if (count == countNow && kindNow != kPolylineCurve && kind != kPolylineCurve && shape.GetSplineData())
    return SplineThrough(curve, shape, shape.GetSplineData()->points, tangents);
  if (count == countNow && kindNow == kPolylineCurve && kind != kPolylineCurve) {
    CPointList vertices;
    if (GetGrips(shape, vertices, true) && vertices.GetSize() >= kEnds)
      return SplineThrough(curve, shape, vertices, tangents);
  }
  CPointList samples;
  if (SamplePoints(shape, samples, count + kEnds) < kEnds || samples.GetSize() < kEnds) return false;
  if (kind == kPolylineCurve) return PolylineThrough(curve, samples);
  return SplineThrough(curve, shape, samples, tangents);
}

bool InsertControlPoint(CCadElement* curve, const VessaPoint& p) {
  bool done = false;
  if (curve && HitTest(*curve, p.x, p.y, kAddPointDistance, false, nullptr, nullptr)) {
    const CRettangolo box = curve->GetExtents();
    CPointList grips;
    const bool inside = box.left + kPointAddedMargin <= p.x && p.x <= box.right - kPointAddedMargin;
    if (inside && GetGrips(*curve, grips, true) && grips.GetSize() > 0) done = InsertVertex(*curve, p) != 0;
  }
  if (!done) Reject(platform::kStrCannotAddControlPoint);
  return done;
}

bool DeleteControlPoint(CCadElement* curve, int marker) {
  // A tangent handle (negative user word) belongs to a curve end and cannot go.
  const bool done = curve && marker > 0 && marker <= GetInternalPointCount(*curve) && DeleteVertex(*curve, marker) != 0;
  if (!done) Reject(platform::kStrNotAControlPoint);
  return done;
}

}  // namespace wingui
