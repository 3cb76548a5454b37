// Setters of whole shapes: line, circle and arc, ellipse and elliptical arc, the three spline
// setters, point and smart shape. Each builds the kernel curve of its type and fills the payload
// the type carries; the record reader rebuilds every element through them.
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/SortedSearch.h"
#include "kernel/construction/Construct.h"

namespace {

// The setters share one path: FreeGeometry runs first, the kernel builds the new curve, the
// payload or kept definition is filled, and the element is marked modified with its caches
// invalidated. Kept circle and ellipse definitions hold the caller's exact numbers beside the
// curve, so GetCircleDefinition and GetEllipseDefinition can return them while the curve still
// matches. Payloads sit in the variant behind Data(), where the record has to exist before it is
// filled.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The parameter of the ellipse point seen at geometric angle theta from the first axis: the
// atan form, moved by whole half turns onto theta's branch (|t - theta| <= pi/2).
double EllipseAngleToParameter(double theta, double a, double b) {
  // With b zero the division below has no usable result, so the angle passes through unchanged.
  if (!std::isfinite(theta) || b == 0.0) return theta;
  // With a = 2, b = 1 and theta = 3pi/4 (2.356), tan is -1 and atan(-2) gives -1.107. That is
  // 3.463 away from theta, so one half turn is added and t becomes 2.034, the point (-0.894,
  // 0.894).
  double t = std::atan(std::tan(theta) * a / b);
  // An infinite quotient still gives pi/2 here; only a NaN, as from two infinite axes, is turned
  // back.
  if (!std::isfinite(t)) return theta;
  if (std::fabs(t - theta) > std::numbers::pi / 2) {
    // The same as moving t by pi towards theta until it is within pi/2, without the loop.
    t += std::numbers::pi * std::round((theta - t) / std::numbers::pi);
  }
  return t;
}

// Wraps value into [low, high) by the period high - low; a value outside -100..100 (a damaged
// angle) becomes 0 first.
double WrapIntoRange(double value, double low, double high) {
  // The negated test also catches NaN. The limit keeps the loops below short, about 16 rounds for
  // a full-turn period, and infinity would never leave them.
  if (!(value >= -100.0 && value <= 100.0)) value = 0.0;
  const double period = high - low;
  // An empty or reversed range would keep the loops from ending.
  if (period <= 0) return value;
  while (value >= high) value -= period;
  while (value < low) value += period;
  return value;
}

}  // namespace

// Assigns no type: the caller has to set the one this curve stands for.
void CCadElement::SetLineCurve(const VessaPoint& first, const VessaPoint& second) {
  FreeGeometry();
  curve.reset(VessaCurveNewLine(first, second));
  SetModifiedFlag(true);
  InvalidateCaches();
}

// The orientation argument is ignored and the kernel gets 1. As in SetLineCurve, the type is left
// to the caller.
void CCadElement::SetCircleArc(const VessaPoint& centre, double radius, double startAngle, double sweep,
                               int /*orientation*/) {
  FreeGeometry();
  curve.reset(VessaCurveNewArcByAngles(centre, radius, startAngle, sweep, 1));
  KeepCircleDefinition(centre, radius, startAngle, sweep);
  SetModifiedFlag(true);
  InvalidateCaches();
}

// Call this after the curve is in place: it stores the given numbers with a snapshot of the arc as
// built. GetCircleDefinition compares that snapshot exactly, so a later change to the curve ends
// the match without the definition having to be cleared.
void CCadElement::KeepCircleDefinition(const VessaPoint& centre, double radius, double start, double sweep) {
  // Cleared first, so that a missing curve or one that is no arc cannot leave an earlier
  // definition in force.
  if (side) side->hasCircle = false;
  if (!curve || curve->kind != kVessaArc || !curve->geometry) return;
  const VessaArc& built = *VessaCurveArc(curve.get());
  ElementSide& s = Side();
  // The curve's parameter range belongs to the snapshot too: trimming an arc without touching its
  // geometry also ends the match.
  s.circle = CircleDefinition{centre,
                              radius,
                              start,
                              sweep,
                              built.start,
                              built.bulge,
                              built.end,
                              curve->start.t,
                              curve->end.t,
                              curve->start.segment,
                              curve->end.segment};
  s.circleDegenerate = built.degenerate;
  s.hasCircle = true;
}

// Needs no snapshot, unlike the circle: GetEllipseDefinition rebuilds an ellipse from these
// numbers and compares its spline with the curve. They must therefore be the same ones the curve
// was built from.
void CCadElement::KeepEllipseDefinition(const VessaPoint& centre, double a, double b, double rotation) {
  if (!curve) return;
  ElementRare& r = Rare();
  r.ellipse = EllipseDefinition{centre, a, b, rotation};
  r.hasEllipse = true;
}

// Keeps no circle definition, because the caller gives points rather than a radius and angles.
// Here the orientation does reach the kernel.
void CCadElement::SetArc3P(const VessaPoint& centre, const VessaPoint& start, const VessaPoint& end, int orientation) {
  FreeGeometry();
  curve.reset(VessaCurveNewArcCentreStartEnd(centre, start, end, orientation));
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::SetCircleCurve(const VessaPoint& centre, double radius) {
  FreeGeometry();
  curve.reset(VessaCurveNewCircle(centre, radius));
  KeepCircleDefinition(centre, radius, 0.0, kTwoPi);
  type = kTypeCircle;
  SetModifiedFlag(true);
  InvalidateCaches();
}

void CCadElement::SetEllipse(const VessaPoint& centre, double a, double b, double rotation) {
  FreeGeometry();
  curve.reset(VessaCurveNewEllipse(centre, a, b, rotation));
  KeepEllipseDefinition(centre, a, b, rotation);
  type = kTypeEllipse;
  SetModifiedFlag(true);
  InvalidateCaches();
}

// The curve is the whole ellipse; the arc exists only as the start and end parameters in the
// payload, with end not below start.
void CCadElement::SetEllipticalArc(const EllipticalArcArgs& args) {
  FreeGeometry();
  EnsurePayloadRecord<CEllipticalArcData>(Data());
  double start = args.start;
  double end = args.end;
  if (!args.startIsParameter) start = EllipseAngleToParameter(start, args.a, args.b);
  if (!args.endIsParameter) end = EllipseAngleToParameter(end, args.a, args.b);
  curve.reset(VessaCurveNewEllipse(args.centre, args.a, args.b, args.rotation));
  KeepEllipseDefinition(args.centre, args.a, args.b, args.rotation);
  type = kTypeEllipticalArc;
  // A whole turn asked for stays a whole turn: wrapping both ends alone would make it empty.
  const bool wholeTurn = end - start >= kTwoPi - kDrawingZero;
  // A start of 5 and an end of 7 show the steps: the end wraps to 0.717, lies below the start, and
  // gets one turn back to become 7 again.
  start = WrapIntoRange(start, 0.0, kTwoPi);
  end = WrapIntoRange(end, 0.0, kTwoPi);
  while (start > end) end += kTwoPi;
  // From 0 to two pi both ends wrap to 0, and this restores the full turn. Equal ends that were
  // not asked for as a turn stay an empty arc.
  if (wholeTurn && end - start < kDrawingZero) end = start + kTwoPi;
  auto& arc = *PayloadRecord<CEllipticalArcData>(Data());
  arc.start = start;
  arc.end = end;
  SetModifiedFlag(true);
  InvalidateCaches();
}

// Null points mean a refit through the points already in the payload. Returns 1 when the kernel
// made a curve, otherwise 0.
int CCadElement::BuildSpline(SplineForm form, const CPointList* points, const VessaPoint& startTangent,
                             const VessaPoint& endTangent) {
  // The payload's point list has to survive this call, since both a null argument and the
  // element's own list are read after it.
  FreeGeometry();
  // A copy first: points may be this element's own payload list.
  CPointList given;
  if (points) given = *points;
  EnsurePayloadRecord<CSplineData>(Data());
  const double tolerance = GetModelTolerance();
  {
    auto& spline = *PayloadRecord<CSplineData>(Data());
    if (points) {
      given.RemoveCloserThan(tolerance);
      spline.points = std::move(given);
    }
    // Needed for the null case, where the stored points have not been thinned yet.
    spline.points.RemoveCloserThan(tolerance);
    // Points that coincide within the tolerance count once, so two clicks on one spot end here.
    // The payload is emptied and the type stays as it was.
    if (spline.points.GetSize() < 2) {
      Data() = std::monostate{};
      return 0;
    }
  }
  auto& spline = *PayloadRecord<CSplineData>(Data());
  const int n = spline.points.GetSize();
  std::vector<VessaPoint> xy(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) xy[static_cast<std::size_t>(i)] = {spline.points[i]->x, spline.points[i]->y};
  switch (form) {
    case SplineForm::kOpen:
      curve.reset(VessaCurveNewSplineThrough(xy.data(), n));
      // Tangents stored earlier are not erased; this flag says they do not apply.
      spline.hasTangents = 0;
      spline.closed = 0;
      break;
    case SplineForm::kClosed:
      curve.reset(VessaCurveNewClosedSpline(xy.data(), n, 3));
      spline.hasTangents = 0;
      spline.closed = 1;
      break;
    case SplineForm::kTangents:
      curve.reset(VessaCurveNewInterpolatedSpline(xy.data(), n, 3, &startTangent, 1, &endTangent, 1));
      spline.hasTangents = 1;
      spline.closed = 0;
      spline.startTangent = startTangent;
      spline.endTangent = endTangent;
      break;
  }
  type = kTypeSpline;
  SetModifiedFlag(true);
  InvalidateCaches();
  // Type and payload are set even if the kernel made no curve, so only this result tells the
  // caller.
  return curve ? 1 : 0;
}

// The zero tangents are fillers that the open form does not read.
int CCadElement::SetSplineFitPoints(const CPointList* points) {
  return BuildSpline(SplineForm::kOpen, points, VessaPoint{0, 0}, VessaPoint{0, 0});
}

int CCadElement::SetSplineClosed(const CPointList* points) {
  return BuildSpline(SplineForm::kClosed, points, VessaPoint{0, 0}, VessaPoint{0, 0});
}

int CCadElement::SetSplineFitPointsTangents(const CPointList* points, const VessaPoint& startTangent,
                                            const VessaPoint& endTangent) {
  return BuildSpline(SplineForm::kTangents, points, startTangent, endTangent);
}

void CCadElement::SetPoint(const PointArgs& args) {
  FreeGeometry();
  EnsurePayloadRecord<CPointData>(Data());
  // The position goes into the curve, a circle of radius 0, and is not copied into the payload
  // here.
  curve.reset(VessaCurveNewCircle(args.position, 0.0));
  KeepCircleDefinition(args.position, 0.0, 0.0, kTwoPi);
  type = kTypePoint;
  auto& point = *PayloadRecord<CPointData>(Data());
  point.kind = args.kind;
  point.style = args.style;
  point.scale = args.scale;
  point.symbolName = args.symbolName;
  point.value = args.value;
  point.workWords = {0, 0};
  SetModifiedFlag(true);
  InvalidateCaches();
}

// Changes only the look of an existing point: position, value and workWords stay, and an element
// of another type is left untouched.
void CCadElement::SetPointProperties(const PointPropertiesArgs& args) {
  CPointData* point = GetPointData();
  if (!point) return;
  point->kind = args.kind;
  point->style = args.style;
  point->scale = args.scale;
  point->symbolName = args.symbolName;
  SetModifiedFlag(true);
  InvalidateCaches();
}

int CCadElement::SetSmartShape(const CSmartShapeData& control) {
  Reset(false, false);
  CSmartShapeData shape;  // showHandles 1
  shape.points = control.points;
  shape.shapeKind = control.shapeKind;
  shape.radiusA = control.radiusA;
  shape.radiusB = control.radiusB;
  Data() = std::move(shape);
  type = kTypeSmartShape;
  SetModifiedFlag(true);
  InvalidateCaches();
  // Built last because it takes no arguments and has to find the shape in the element itself.
  curve = BuildSmartShapeCurve();
  return 1;
}
