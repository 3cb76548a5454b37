// Lengthening and shortening an element at one end: lines along themselves, arcs along their
// circle, elliptical arcs by iterating the parameter until the measured length matches, open
// polylines by growing their end segment or cutting the path at the point at that distance.
// The element's own fields (id, attributes, selection, machining) stay; only its curve changes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The elliptical-arc iteration stops once the parameter step moves the end by less than this
// share of the drawing tolerance.
constexpr double kEllipseStepShare = 0.1;
// Each step must shrink; a handful of steps normally suffice, this many means it will not settle.
constexpr int kMaxEllipseSteps = 50;

VessaPoint Along(const VessaPoint& from, const VessaPoint& to, double factor) {
  return VessaPoint{from.x + (to.x - from.x) * factor, from.y + (to.y - from.y) * factor};
}

// Gives element the curve built on scratch, keeping the element's type code.
int TakeCurve(CCadElement& element, CCadElement& scratch) {
  element.SetCurve(scratch.DetachCurve(), element.GetType());
  element.SetModifiedFlag(true);
  return 1;
}

int LengthenLine(CCadElement& element, double length, double newLength, bool atEnd) {
  VessaPoint p0, p1;
  const VessaCurve* curve = element.GetCurve();
  if (!curve || !VessaCurveStartPoint(curve, p0) || !VessaCurveEndPoint(curve, p1)) return 0;
  const double factor = newLength / length;
  if (atEnd) {
    p1 = Along(p0, p1, factor);
  } else {
    p0 = Along(p1, p0, factor);
  }
  CCadElement scratch(-1);
  if (!SetLine(scratch, CPunto2D{p0.x, p0.y}, CPunto2D{p1.x, p1.y}, kTypeLine)) return 0;
  return TakeCurve(element, scratch);
}

int LengthenArc(CCadElement& element, double length, double distance, double newLength, bool atEnd) {
  CSegmento arc;
  if (!element.GetSegment(arc, 0, false, element.GetCurve()) || !arc.IsArc()) return 0;
  if (kTwoPi * arc.radius < newLength) return 0;
  const double grow = arc.sweep * distance / length;
  CPunto2D start{arc.start.x, arc.start.y};
  if (!atEnd) {
    const double a0 = arc.startAngle - grow;
    start = CPunto2D{arc.centre.x + arc.radius * std::cos(a0), arc.centre.y + arc.radius * std::sin(a0)};
  }
  CCadElement scratch(-1);
  if (!SetArcCentreSweep(scratch, start, CPunto2D{arc.centre.x, arc.centre.y}, arc.sweep + grow)) return 0;
  return TakeCurve(element, scratch);
}

// Puts the element back as it was before a refused iteration (Copy keeps the element's id).
int Restore(CCadElement& element, const CCadElement& saved) {
  element.Copy(saved);
  return 0;
}

int LengthenEllipticalArc(CCadElement& element, double length, double distance, double newLength, bool atEnd) {
  EllipticalArcArgs args;
  CEllipticalArcData* range = element.GetEllipticalArcData();
  if (!range || !element.GetEllipseDefinition(args.centre, args.a, args.b, args.rotation)) return 0;
  if (VessaCurveLength(element.GetCurve()) < newLength) return 0;
  CCadElement saved(-1);
  saved.Copy(element);
  const double tolerance = GetModelTolerance();
  double step = (range->end - range->start) * distance / length;
  for (int i = 0; std::fabs(step) * (args.a + args.b) / 4.0 > kEllipseStepShare * tolerance; ++i) {
    if (i == kMaxEllipseSteps) return Restore(element, saved);
    args.start = range->start - (atEnd ? 0.0 : step);
    args.end = range->end + (atEnd ? step : 0.0);
    args.startIsParameter = args.endIsParameter = true;
    element.SetEllipticalArc(args);
    range = element.GetEllipticalArcData();
    const double measured = GetLength(element);
    if (!(measured >= tolerance::kZeroLength)) return Restore(element, saved);
    const double next = (newLength - measured) / measured * (range->end - range->start);
    // A step that does not shrink diverges, or stalls on the display path's chords.
    if (!(std::fabs(next) < std::fabs(step))) return Restore(element, saved);
    step = next;
  }
  element.SetModifiedFlag(true);
  return 1;
}

// Grows the first or last segment of an open polyline by distance, its bulge or end point only:
// the other segments keep their vertices and bulges exactly.
int GrowPolylineEnd(CCadElement& element, double distance, bool atEnd) {
  PathVertexList vertices;
  if (!vertices.ReadFrom(element.GetCurve()) || vertices.GetCount() < 2) return 0;
  const int n = vertices.GetCount();
  CSegmento segment;
  if (!element.GetSegment(segment, atEnd ? n - 2 : 0, false, element.GetCurve())) return 0;
  const double length = segment.GetLength();
  if (!(length >= tolerance::kZeroLength)) return 0;
  PathVertexList grown;
  grown.Reserve(n);
  double bulge = 0.0;
  VessaPoint moved;
  if (segment.IsArc()) {
    // A whole turn has no bulge: an arc may grow to just short of it.
    if (!(length + distance < kTwoPi * segment.radius)) return 0;
    const double sweep = segment.sweep * (length + distance) / length;
    const double a = atEnd ? segment.startAngle + sweep : segment.startAngle + segment.sweep - sweep;
    moved =
        VessaPoint{segment.centre.x + segment.radius * std::cos(a), segment.centre.y + segment.radius * std::sin(a)};
    bulge = std::tan(sweep / 4.0);
  } else {
    moved = atEnd ? Along(segment.start, segment.end, (length + distance) / length)
                  : Along(segment.end, segment.start, (length + distance) / length);
  }
  for (int i = 0; i < n; ++i) {
    const bool isMoved = atEnd ? i == n - 1 : i == 0;
    const VessaPoint p = isMoved ? moved : vertices.Point(i);
    if (i == 0) {
      grown.AddPoint(p, false);
    } else {
      const bool grownSegment = atEnd ? i == n - 1 : i == 1;
      grown.AddBulge(p, grownSegment ? bulge : vertices[i - 1].bulge);
    }
  }
  VessaCurvePtr curve = grown.ToCurve();
  if (!curve) return 0;
  element.SetCurve(std::move(curve), kTypePolyline);
  element.SetModifiedFlag(true);
  return 1;
}

// The segment and point at distance s along the path from its start.
bool LocateDistance(CCadElement& element, double s, int& segment, VessaPoint& point) {
  CElencoSegmenti segments;
  if (!element.GetSegments(segments, false, element.GetCurve())) return false;
  double before = 0.0;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento& piece = *segments.GetAt(i);
    const double length = piece.GetLength();
    if (length >= tolerance::kZeroLength && s <= before + length) {
      const double local = std::max(0.0, s - before);
      if (!piece.PointAtDistance(std::min(local, length), point.x, point.y)) return false;
      segment = i;
      return true;
    }
    before += length;
  }
  return false;
}

int CutPolyline(CCadElement& element, double keep, double distance, bool atEnd) {
  int segment = 0;
  VessaPoint point;
  if (!LocateDistance(element, atEnd ? keep : -distance, segment, point)) return 0;
  VessaCurvePtr piece = atEnd ? PathPartToPoint(element.GetCurve(), segment, point)
                              : PathPartFromPoint(element.GetCurve(), segment, point);
  if (!piece) return 0;
  element.SetCurve(std::move(piece), kTypePolyline);
  element.SetModifiedFlag(true);
  return 1;
}

// The types that can be lengthened: whether this one can now, and how it is lengthened.
struct Lengthening {
  bool (*can)(CCadElement& element) = nullptr;
  int (*apply)(CCadElement& element, double length, double distance, double newLength, bool end) = nullptr;
};

bool AlwaysLengthens(CCadElement&) { return true; }

constexpr drawing::PerTypeTable<Lengthening> kLengthenings{{
    {{kTypeLine},
     {AlwaysLengthens, [](CCadElement& e, double length, double, double newLength,
                          bool end) { return LengthenLine(e, length, newLength, end); }}},
    {{kTypeArc}, {AlwaysLengthens, LengthenArc}},
    {{kTypeEllipticalArc}, {AlwaysLengthens, LengthenEllipticalArc}},
    {{kTypePolyline},
     {[](CCadElement& e) { return !e.IsClosed(); },
      [](CCadElement& e, double, double distance, double newLength, bool end) {
        return distance > 0 ? GrowPolylineEnd(e, distance, end) : CutPolyline(e, newLength, distance, end);
      }}},
    {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypeSpline, kTypeEllipse, kTypePoint, kTypeSmartShape, kTypeRegion,
      kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef,
      kTypePrintArea},
     {}},
    {drawing::kDimensionTypes, {}},
}};

}  // namespace

bool CanLengthen(CCadElement& element) {
  const Lengthening& row = kLengthenings[element.GetType()];
  return row.can && row.can(element);
}

int Lengthen(CCadElement& element, double distance, int atEnd) {
  if (!CanLengthen(element) || !std::isfinite(distance)) return 0;
  const double length = GetLength(element);
  const double newLength = length + distance;
  // The geometric zero of slack lets 10 - 9.98 (0.0199999999999996) reach a tolerance of 0.02.
  if (!(length >= tolerance::kZeroLength) || !(newLength + tolerance::kZeroLength >= GetModelTolerance())) return 0;
  const bool end = atEnd != 0;
  return kLengthenings[element.GetType()].apply(element, length, distance, newLength, end);
}
