// Trimming an element so it starts or ends at a curve position, and the conversions to polylines
// that trimming and other operations ask for. A trim that would leave nothing (a piece of zero
// length or sweep) is refused and the element kept, never reported as done.
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/AngleWrap.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class TrimEnd { kStart, kEnd };

double Direction(const VessaPoint& c, const VessaPoint& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// The angle travelled from a to b turning in direction (+1 counter-clockwise), in [0, 2*pi).
double TurnBetween(double a, double b, int direction) {
  double turn = direction > 0 ? b - a : a - b;
  WrapIntoRange(turn, 0.0, kTwoPi);
  // A hair short of a whole turn is the same point again: no turn at all.
  return turn >= kTwoPi - tolerance::kZeroAngle ? 0.0 : turn;
}

// An arc about centre from `from` turning by sweep (signed); refused when the sweep is nothing.
int SetArcPiece(CCadElement& e, const VessaPoint& from, const VessaPoint& centre, double sweep) {
  const double radius = VessaPointDistance(from, centre);
  if (std::fabs(sweep) * radius < tolerance::kZeroLength) return 0;
  CCadElement trial(e.GetId());
  trial.CopyAttributes(e);
  if (!SetArcCentreSweep(trial, xform::ToPunto(from), xform::ToPunto(centre), sweep)) return 0;
  e.Copy(trial);
  return 1;
}

int TrimArc(CCadElement& e, const VessaPoint& p, TrimEnd which) {
  VessaPoint centre{0, 0}, start{0, 0}, end{0, 0};
  double radius = 0, startAngle = 0, sweep = 0;
  int orientation = 1;
  const VessaCurve* c = e.GetCurve();
  if (c && c->kind == kVessaArc) {
    if (!VessaCurveGetArcData(c, &centre, &radius, &startAngle, &sweep, &orientation)) return 0;
  } else {
    CSegmento s;
    if (!e.GetSegment(s, 0, false) || !s.IsArc()) return 0;
    centre = s.centre, sweep = s.sweep;
  }
  if (!e.GetEndPoint(0, start) || !e.GetEndPoint(1, end)) return 0;
  const int direction = sweep < 0 ? -1 : 1;
  const double aP = Direction(centre, p);
  if (which == TrimEnd::kStart)
    return SetArcPiece(e, p, centre, direction * TurnBetween(aP, Direction(centre, end), direction));
  return SetArcPiece(e, start, centre, direction * TurnBetween(Direction(centre, start), aP, direction));
}

int TrimCircle(CCadElement& e, const VessaPoint& p, TrimEnd which) {
  VessaPoint centre{0, 0};
  double radius = 0, start = 0, sweep = 0;
  int orientation = 1;
  if (!e.GetCircleDefinition(centre, radius, start, sweep) &&
      !VessaCurveGetArcData(e.GetCurve(), &centre, &radius, &start, &sweep, &orientation))
    return 0;
  const int direction = sweep < 0 ? -1 : 1;
  const double aP = Direction(centre, p);
  const VessaPoint seam{centre.x + radius, centre.y};
  // Opened at its own seam a circle would become an arc of no sweep (or a whole turn, which an
  // arc cannot hold): refused, the circle stays.
  if (which == TrimEnd::kStart) return SetArcPiece(e, p, centre, direction * TurnBetween(aP, 0.0, direction));
  return SetArcPiece(e, seam, centre, direction * TurnBetween(0.0, aP, direction));
}

// Ellipses: the kept end stays a parameter, the new one is given as the direction of P.
int TrimEllipse(CCadElement& e, const VessaPoint& p, TrimEnd which) {
  EllipticalArcArgs args;
  if (!e.GetEllipseDefinition(args.centre, args.a, args.b, args.rotation)) return 0;
  const CEllipticalArcData* arc = e.GetEllipticalArcData();
  const double g = Direction(args.centre, p) - args.rotation;
  args.start = arc ? arc->start : 0.0;
  args.end = arc ? arc->end : kTwoPi;
  args.startIsParameter = args.endIsParameter = true;
  if (which == TrimEnd::kStart) {
    args.start = g, args.startIsParameter = false;
  } else {
    args.end = g, args.endIsParameter = false;
  }
  CCadElement trial(e.GetId());
  trial.CopyAttributes(e);
  trial.SetEllipticalArc(args);
  const CEllipticalArcData* made = trial.GetEllipticalArcData();
  if (!made || made->end - made->start < tolerance::kZeroAngle) return 0;
  e.Copy(trial);
  return 1;
}

int TrimPath(CCadElement& e, const VessaPoint& p, TrimEnd which) {
  int segment = 0;
  double t = 0;
  // Splines and smart shapes were converted: their own parameters mean nothing on the polyline.
  if (!e.ProjectPoint(segment, t, p, nullptr, e.GetCurve())) return 0;
  VessaCurvePtr part = which == TrimEnd::kStart ? PathPartFromPoint(e.GetCurve(), segment, p)
                                                : PathPartToPoint(e.GetCurve(), segment, p);
  if (!part) return 0;
  e.SetCurve(std::move(part), kTypePolyline);
  return 1;
}

// How a type is trimmed at a point; null for the types that cannot be trimmed.
using Trimmer = int (*)(CCadElement& e, const VessaPoint& p, TrimEnd which);

int TrimLine(CCadElement& e, const VessaPoint& p, TrimEnd which) {
  VessaPoint start{0, 0}, end{0, 0};
  if (!e.GetEndPoint(0, start) || !e.GetEndPoint(1, end)) return 0;
  const VessaPoint& kept = which == TrimEnd::kStart ? end : start;
  if (VessaSameVertex(kept, p)) return 0;
  return which == TrimEnd::kStart ? SetLine(e, xform::ToPunto(p), xform::ToPunto(end), kTypeLine)
                                  : SetLine(e, xform::ToPunto(start), xform::ToPunto(p), kTypeLine);
}

constexpr drawing::PerTypeTable<Trimmer> kTrimmers{{
    {{kTypeLine}, TrimLine},
    {{kTypeArc}, TrimArc},
    {{kTypeCircle}, TrimCircle},
    {{kTypeEllipse, kTypeEllipticalArc}, TrimEllipse},
    {{kTypePolyline}, TrimPath},
    {{kTypeSpline, kTypeSmartShape},
     [](CCadElement& e, const VessaPoint& p, TrimEnd which) {
       return ConvertToPolyline(e) ? TrimPath(e, p, which) : 0;
     }},
    {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypeRegion, kTypeText, kTypeCurveText, kTypeRichText,
      kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     nullptr},
    {drawing::kDimensionTypes, nullptr},
}};

int Trim(CCadElement& e, const VessaParam& q, TrimEnd which) {
  const Trimmer trim = kTrimmers[e.GetType()];
  if (!trim) return 0;
  double x = 0, y = 0;
  if (!e.PointAtParameter(q.t, q.segment, x, y, e.GetCurve())) return 0;
  return trim(e, VessaPoint{x, y}, which);
}

// What becoming a polyline takes: nothing, the type cannot, or its drawn curve is copied.
enum class PolylineFrom : std::uint8_t { kAlready, kNever, kShownCurve };

constexpr drawing::PerTypeTable<PolylineFrom> kPolylineFrom{
    {
        {{kTypePolyline}, PolylineFrom::kAlready},
        {{kTypeConstructionLine, kTypeRay, kTypePoint}, PolylineFrom::kNever},
        {{kTypeLine, kTypeArc, kTypeCircle, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape, kTypeRegion,
          kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef,
          kTypePrintArea},
         PolylineFrom::kShownCurve},
        {drawing::kDimensionTypes, PolylineFrom::kShownCurve},
    },
    PolylineFrom::kShownCurve};

}  // namespace

int CanTrim(const CCadElement& element) { return kTrimmers[element.GetType()] ? 1 : 0; }

int TrimStartAt(CCadElement& element, const VessaParam& position) { return Trim(element, position, TrimEnd::kStart); }
int TrimEndAt(CCadElement& element, const VessaParam& position) { return Trim(element, position, TrimEnd::kEnd); }

int ConvertToPolyline(CCadElement& element) {
  switch (kPolylineFrom[element.GetType()]) {
    case PolylineFrom::kAlready:
      return 1;
    case PolylineFrom::kNever:
      return 0;
    case PolylineFrom::kShownCurve:
      break;
  }
  const VessaCurve* source = element.GetCurve(0);
  VessaPoint start{0, 0};
  if (!source || (source->kind != kVessaLine && source->kind != kVessaPath) || !element.GetEndPoint(0, start, source))
    return 0;
  VessaCurvePtr path(VessaCurveNewPathAtPoint(start));
  VessaCurvePtr copy = CloneCurve(source);
  if (!path || !copy) return 0;
  CCadElement::AppendCurveToPath(copy.get(), path.get());
  element.SetGeometry(kTypePolyline, std::move(path), ElementPayload{});
  return 1;
}

int RegionToPolyline(CCadElement& element) {
  if (element.GetType() != kTypeRegion) return 0;
  while (element.GetHoleCount() > 0) element.RemoveHole(element.GetHoleCount() - 1);
  element.SetGeometry(kTypePolyline, element.DetachCurve(), ElementPayload{});
  return 1;
}
