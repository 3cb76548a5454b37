// Reversing in place swaps vertex coordinates pairwise from both ends and moves each bulge to the
// segment that now covers the same piece; the bulge belongs to the segment after its vertex, so
// it travels to a different vertex than the coordinates do.
#include "editing/polylines/PolylineReverse.h"

#include <utility>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "editing/polylines/PathVertexList.h"

using namespace editing;

namespace {

void ReversePath(VessaVertexArray& a) {
  const int segments = a.count - 1;
  double* v = a.vertices;
  for (int j = 0, k = segments; j < k; ++j, --k) {
    std::swap(v[3 * j], v[3 * k]);
    std::swap(v[3 * j + 1], v[3 * k + 1]);
  }
  // Segment j takes the old segment segments - 1 - j; the last vertex's slot is left out.
  for (int j = 0, k = segments - 1; j < k; ++j, --k) std::swap(v[3 * j + 2], v[3 * k + 2]);
  for (int j = 0; j < segments; ++j) v[3 * j + 2] = -v[3 * j + 2];
}

bool ReverseSpline(CCadElement& element) {
  const CSplineData* spline = element.GetSplineData();
  if (!spline) return false;
  CPointList points;
  for (int i = spline->points.GetSize() - 1; i >= 0; --i) points.Add(*spline->points[i]);
  // Copies: the setters replace the payload these are read from.
  const bool closed = spline->closed != 0;
  const bool tangents = spline->hasTangents != 0;
  const VessaPoint newStart{-spline->endTangent.x, -spline->endTangent.y};
  const VessaPoint newEnd{-spline->startTangent.x, -spline->startTangent.y};
  if (closed) return element.SetSplineClosed(&points) != 0;
  if (tangents) return element.SetSplineFitPointsTangents(&points, newStart, newEnd) != 0;
  return element.SetSplineFitPoints(&points) != 0;
}

bool ReverseEllipticalArc(CCadElement& element) {
  VessaCurvePtr reversed = BuildReversedPath(element.GetCurve(0));
  if (!reversed) return false;
  element.SetDisplayCurve(std::move(reversed));
  return true;
}

constexpr drawing::PerTypeTable<bool (*)(CCadElement&)> kReversers{{
    // A line's ends exchange in place: rebuilding it would drop its machining attributes.
    {{kTypeLine, kTypeArc, kTypePolyline, kTypeCurveText}, [](CCadElement& e) { return Reverse(e, e.GetCurve()); }},
    {{kTypeSpline}, ReverseSpline},
    {{kTypeEllipticalArc}, ReverseEllipticalArc},
    {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypeEllipse, kTypePoint, kTypeSmartShape, kTypeRegion, kTypeText,
      kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     nullptr},
    {drawing::kDimensionTypes, nullptr},
}};

bool ReverseByType(CCadElement& element) {
  const auto reverse = kReversers[element.GetType()];
  return reverse && reverse(element);
}

}  // namespace

bool Reverse(CCadElement& element, VessaCurve* curve) {
  VessaCurve* c = curve ? curve : element.GetCurve(0);
  if (!c || !c->geometry) return false;
  if (c->kind == kVessaLine) {
    VessaLine& line = *VessaCurveLine(c);
    std::swap(line.x0, line.x1);
    std::swap(line.y0, line.y1);
    return true;
  }
  if (c->kind != kVessaPath) return false;
  ReversePath(VessaCurvePath(c)->main);
  return true;
}

bool ReverseElement(CCadElement& element) {
  const bool reversed = ReverseByType(element);
  if (reversed) {
    element.SetModifiedFlag(true);
    // Work points (handle grips) and the display list follow the direction.
    element.InvalidateCaches();
  } else if (!std::as_const(element).WorkPoints().IsEmpty()) {
    element.WorkPoints().RemoveAll();
  }
  return reversed;
}

VessaCurvePtr BuildReversedPath(const VessaCurve* path) {
  PathVertexList vertices;
  if (!vertices.ReadFrom(path) || vertices.IsEmpty()) return {};
  PathVertexList reversed;
  reversed.Reserve(vertices.GetCount());
  const int last = vertices.GetCount() - 1;
  reversed.AddPoint(vertices.Point(last), false);
  for (int k = last - 1; k >= 0; --k) reversed.AddBulge(vertices.Point(k), -vertices[k].bulge);
  return reversed.ToCurve();
}
