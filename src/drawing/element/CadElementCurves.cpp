// The curves an element hands out: its defining curve, and the display curve derived from it for
// drawing and picking (extended construction lines and rays, polylines of splines, ellipses and
// elliptical arcs, the rounded outline of a smart shape), built on first use and cached.
#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/PathHelpers.h"
#include "drawing/element/Tessellate.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

bool HasDisplayCurve(int type) {
  return type == kTypeConstructionLine || type == kTypeRay || type == kTypeSpline || type == kTypeEllipse ||
         type == kTypeEllipticalArc;
}

// The largest parameter step of the elliptical-arc polyline: at least 16 points per full turn.
constexpr double kLargestEllipseStep = 0.3925;

// Path through the points P(u) of the ellipse from u = start to u = end in equal steps. A chord
// over a parameter step h lies within h^2 a / 8 of the curve (|P''| <= a), so the step keeps
// every chord within the model tolerance (no finer than the ellipse's size allows).
VessaCurvePtr EllipticalArcPolyline(const VessaCurve* ellipse, double start, double end) {
  VessaPoint c;
  double a = 0, b = 0, phi = 0;
  if (!VessaCurveGetEllipseData(ellipse, c, a, b, phi) || !std::isfinite(start) || !std::isfinite(end)) return nullptr;
  const double major = std::max(std::fabs(a), std::fabs(b));
  const double chord = ChordToleranceForSize(2.0 * major, GetModelTolerance());
  double h = major > 0 ? std::sqrt(8.0 * chord / major) : kLargestEllipseStep;
  if (!(h < kLargestEllipseStep)) h = kLargestEllipseStep;
  const int steps = std::max(1, static_cast<int>(std::ceil((end - start) / h)));
  const double cf = std::cos(phi), sf = std::sin(phi);
  auto at = [&](double u) {
    const double x = a * std::cos(u), y = b * std::sin(u);
    return VessaPoint{c.x + x * cf - y * sf, c.y + x * sf + y * cf};
  };
  VessaCurvePtr path(VessaCurveNewPathAtPoint(at(start)));
  if (!path) return nullptr;
  for (int k = 1; k < steps; ++k) {
    if (!VessaCurvePathLineTo(path.get(), at(start + (end - start) * k / steps))) return nullptr;
  }
  if (!VessaCurvePathLineTo(path.get(), at(end))) return nullptr;
  return path;
}

// Unit vector from p towards q; zero when they coincide.
VessaPoint UnitTowards(double px, double py, double qx, double qy) {
  const double dx = qx - px, dy = qy - py;
  const double length = std::hypot(dx, dy);
  if (length <= 0) return VessaPoint{0, 0};
  return VessaPoint{dx / length, dy / length};
}

}  // namespace

VessaCurve* CCadElement::GetCurve(int mode) {
  if (mode == 2) return RareIfAny() ? RareIfAny()->displayCurve.get() : nullptr;
  if (mode != 0) return curve.get();
  if (HasDisplayCurve(type)) {
    if (!GetDisplayCurve() && !displayBuildFailed) {
      VessaCurvePtr built = BuildDisplayCurve();
      displayBuildFailed = !built;
      if (built) Rare().displayCurve = std::move(built);
    }
    return RareIfAny() ? RareIfAny()->displayCurve.get() : nullptr;
  }
  if (type == kTypeSmartShape && !curve && !displayBuildFailed) {
    curve = BuildSmartShapeCurve();
    displayBuildFailed = !curve;
  }
  return curve.get();
}

void CCadElement::SetCurve(VessaCurvePtr newCurve, std::int16_t typeCode) {
  curve = std::move(newCurve);
  // The display curve was derived from the old curve: keeping it would show the old geometry.
  FreeDisplayCurve();
  if (typeCode != -1) type = typeCode;
  InvalidateCaches();
}

void CCadElement::SetCurve(const VessaCurve* source, std::int16_t typeCode) { SetCurve(CloneCurve(source), typeCode); }

VessaCurvePtr CCadElement::DetachDisplayCurve() {
  if (HasDisplayCurve(type)) return RareIfAny() ? std::move(RareIfAny()->displayCurve) : nullptr;
  if (type == kTypeSmartShape) return std::move(curve);
  return nullptr;
}

VessaCurvePtr CCadElement::BuildDisplayCurve(const VessaCurve* source) {
  const VessaCurve* c = source ? source : curve.get();
  if (type == kTypeConstructionLine || type == kTypeRay) {
    FreeDisplayCurve();
    if (!c) return nullptr;
    VessaPoint s, e;
    if (!VessaCurveStartPoint(c, s) || !VessaCurveEndPoint(c, e)) return nullptr;
    // Twice the tolerance factor lies beyond any drawing whose extents set the tolerances.
    const double d = 2.0 * GetToleranceFactor();
    const double angle = std::atan2(e.y - s.y, e.x - s.x);
    const VessaPoint step{d * std::cos(angle), d * std::sin(angle)};
    const VessaPoint from = type == kTypeRay ? s : VessaPoint{s.x - step.x, s.y - step.y};
    VessaCurvePtr path(VessaCurveNewPathAtPoint(from));
    if (!path || !VessaCurvePathLineTo(path.get(), VessaPoint{s.x + step.x, s.y + step.y})) return nullptr;
    return path;
  }
  if (!c) return nullptr;
  if (type == kTypeEllipticalArc) {
    const CEllipticalArcData* arc = GetEllipticalArcData();
    if (!arc) return nullptr;
    return EllipticalArcPolyline(c, arc->start, arc->end);
  }
  return TessellateCurve(c, GetModelTolerance());
}

bool CCadElement::GetSmartShapeFrame(double x[5], double y[5], double rA[4], double rB[4], double Rx[4], double Ry[4],
                                     double Qx[4], double Qy[4]) const {
  const CSmartShapeData* shape = GetSmartShapeData();
  if (!shape || shape->points.GetSize() < 4) return false;
  for (int i = 0; i < 4; ++i) {
    x[i] = shape->points[i]->x;
    y[i] = shape->points[i]->y;
  }
  x[4] = x[0];
  y[4] = y[0];
  // The clamps measure x along the A sides and y along the B sides: the shape is a rectangle whose
  // side P0-P1 runs along x. Each setback keeps at least 1 unit of straight side between corners.
  auto limit = [](double side) { return std::max(side / 2.0 - 1.0, 0.0); };
  const double limitA[4] = {limit(std::fabs(x[0] - x[1])), limit(std::fabs(x[0] - x[1])), limit(std::fabs(x[2] - x[3])),
                            limit(std::fabs(x[2] - x[3]))};
  const double limitB[4] = {limit(std::fabs(y[0] - y[3])), limit(std::fabs(y[1] - y[2])), limit(std::fabs(y[1] - y[2])),
                            limit(std::fabs(y[0] - y[3]))};
  for (int i = 0; i < 4; ++i) {
    rA[i] = shape->radiusA[static_cast<std::size_t>(i)] >= limitA[i] ? limitA[i]
                                                                     : shape->radiusA[static_cast<std::size_t>(i)];
    rB[i] = shape->radiusB[static_cast<std::size_t>(i)] >= limitB[i] ? limitB[i]
                                                                     : shape->radiusB[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < 4; ++i) {
    const int previous = (i + 3) % 4, next = (i + 1) % 4;
    // Corners 0 and 2 meet their previous corner along a B side, corners 1 and 3 along an A side.
    const double towardsPrevious = (i % 2 == 0) ? rB[i] : rA[i];
    const double towardsNext = (i % 2 == 0) ? rA[i] : rB[i];
    const VessaPoint up = UnitTowards(x[i], y[i], x[previous], y[previous]);
    const VessaPoint un = UnitTowards(x[i], y[i], x[next], y[next]);
    Rx[i] = x[i] + towardsPrevious * up.x;
    Ry[i] = y[i] + towardsPrevious * up.y;
    Qx[i] = x[i] + towardsNext * un.x;
    Qy[i] = y[i] + towardsNext * un.y;
  }
  return true;
}

bool CCadElement::GetSmartShapeCentre(double& cx, double& cy) const {
  const CSmartShapeData* shape = GetSmartShapeData();
  if (!shape || shape->points.GetSize() < 4) return false;
  cx = cy = 0;
  for (int i = 0; i < 4; ++i) {
    cx += shape->points[i]->x / 4.0;
    cy += shape->points[i]->y / 4.0;
  }
  return true;
}

VessaCurvePtr CCadElement::BuildSmartShapeCurve() {
  const CSmartShapeData* shape = GetSmartShapeData();
  if (!shape || shape->points.GetSize() != 4) return nullptr;
  FreeGeometry();
  double x[5], y[5], rA[4], rB[4], Rx[4], Ry[4], Qx[4], Qy[4];
  GetSmartShapeFrame(x, y, rA, rB, Rx, Ry, Qx, Qy);
  VessaCurvePtr path(VessaCurveNewPathAtPoint(VessaPoint{Qx[0], Qy[0]}));
  if (!path) return nullptr;
  // A segment of no length (a sharp corner reached by the side before it) is not appended.
  auto lineTo = [&](double px, double py) {
    VessaPoint last;
    if (GetCurveEndPoint(path.get(), last) || GetCurveStartPoint(path.get(), last)) {
      if (IsNearlyZeroLength(std::fabs(px - last.x) + std::fabs(py - last.y))) return;
    }
    AppendPathPoint(path.get(), px, py);
  };
  for (const int i : {1, 2, 3, 0}) {
    lineTo(Rx[i], Ry[i]);
    const double setbackR = std::hypot(Rx[i] - x[i], Ry[i] - y[i]);
    const double setbackQ = std::hypot(Qx[i] - x[i], Qy[i] - y[i]);
    const VessaPoint intoCorner = UnitTowards(Rx[i], Ry[i], x[i], y[i]);
    const VessaPoint outOfCorner = UnitTowards(x[i], y[i], Qx[i], Qy[i]);
    CPointList ends;
    ends.AddXY(Rx[i], Ry[i], 1);
    ends.AddXY(Qx[i], Qy[i], 1);
    CCadElement corner(0);
    // Two setbacks of 0 leave one point: no spline, the corner stays sharp.
    if (corner.SetSplineFitPointsTangents(&ends, VessaPoint{2 * setbackR * intoCorner.x, 2 * setbackR * intoCorner.y},
                                          VessaPoint{2 * setbackQ * outOfCorner.x, 2 * setbackQ * outOfCorner.y})) {
      AppendCurveToPath(corner.GetCurve(0), path.get());
    }
  }
  lineTo(Qx[0], Qy[0]);
  return path;
}

void CCadElement::AppendCurveToPath(const VessaCurve* source, VessaCurve* path) {
  if (!source || !path || path->kind != kVessaPath) return;
  VessaPoint last, first;
  const bool hasLast = GetCurveEndPoint(path, last) || GetCurveStartPoint(path, last);
  if (GetCurveStartPoint(source, first) &&
      !(hasLast && IsNearlyZeroLength(std::fabs(first.x - last.x) + std::fabs(first.y - last.y)))) {
    VessaCurvePathLineTo(path, first);
  }
  if (source->kind == kVessaLine) {
    VessaPoint end;
    if (VessaCurveEndPoint(source, end)) VessaCurvePathLineTo(path, end);
    return;
  }
  if (source->kind != kVessaPath) return;
  const int segments = VessaCurveGetPathVertexCount(source) - 1;
  for (int i = 0; i < segments; ++i) {
    bool isArc = false;
    VessaPoint centre{0, 0}, end{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 1;
    if (!VessaCurveGetPathSegment(source, i, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) {
      break;
    }
    if (isArc) {
      AppendPathArcOrLine(path, true, centre, end, radius, startAngle, sweep, orientation);
    } else {
      VessaCurvePathLineTo(path, end);
    }
  }
}

int CCadElement::GetSegmentCount(const VessaCurve* source) {
  const VessaCurve* c = source ? source : GetCurve(0);
  if (!c || c->kind != kVessaPath) return 0;
  return std::max(VessaCurveGetPathVertexCount(c) - 1, 0);
}

void CCadElement::UpdateCurveExtents(VessaCurve* target) { VessaCurveUpdateExtents(target ? target : GetCurve(0)); }
