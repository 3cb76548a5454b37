// Arc and circle constructors: by bulge, three points, start tangent, centre, angles, radius.
// Zero radius is not a failure: the record becomes a "degenerate" proxy arc whose only meaningful
// content is its directions, sized by the tolerance factor so it stays well conditioned.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"

namespace {

// NaN or infinite input is refused: such a record would poison every box, sample and crossing
// computed from it, and nothing downstream checks again.
bool GeomIsFinite(const VessaArcGeom& g) {
  return VessaPointIsFinite(g.start) && VessaPointIsFinite(g.end) && std::isfinite(g.bulge);
}

// A record filled from finite input can still overflow (a huge centre plus a huge radius).
VessaArc* KeepIfFinite(VessaArc* a) {
  if (a && !GeomIsFinite(VessaArcGeomOf(*a))) {
    VessaArcFree(a);
    return nullptr;
  }
  return a;
}

VessaArc* NewFromGeom(const VessaArcGeom& g) {
  if (!GeomIsFinite(g)) return nullptr;
  VessaArc* a = VessaArcAlloc();
  if (!a) return nullptr;
  VessaArcSetGeom(g, *a);
  a->degenerate = 0;
  return a;
}

bool WithinWorking(const VessaPoint& v) {
  return std::fabs(v.x) <= g_vessaWorkingTolerance && std::fabs(v.y) <= g_vessaWorkingTolerance;
}

}  // namespace

void VessaArcFromBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge, VessaArcGeom& out) {
  out = {p0, bulge, p1};
}

void VessaArcSetFromBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge, VessaArc& arc) {
  arc.start = p0;
  arc.bulge = bulge;
  arc.end = p1;
  arc.degenerate = 0;
}

VessaArc* VessaArcNewBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge) {
  return NewFromGeom({p0, bulge, p1});
}

void VessaArcFrom3Points(const VessaPoint& p0, const VessaPoint& q, const VessaPoint& p1, VessaArcGeom& out) {
  double b = 0.0;
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  // Coincident ends have no chord to measure q against; the chord coordinates would divide by 0.
  if (dx * dx + dy * dy > g_vessaBaseTolerance * g_vessaBaseTolerance) {
    double u = 0.0, v = 0.0;
    VessaPointLineCoordinates(p0, p1, q, u, v);
    if (std::fabs(v) > g_vessaBaseTolerance) {
      const double e = u * (1.0 - u) - v * v;
      // e + sqrt(v^2 + e^2) cancels when e is large and negative (q far off a short chord, an arc
      // close to a full turn): that branch takes the equal quotient v^2 / (sqrt(v^2 + e^2) - e).
      const double root = std::sqrt(v * v + e * e);
      b = e >= 0.0 ? -v / (e + root) : -(root - e) / v;
    }
  }
  out = {p0, b, p1};
}

VessaArc* VessaArcNew3Points(const VessaPoint& p0, const VessaPoint& q, const VessaPoint& p1) {
  // A NaN middle point fails every comparison and would pass as collinear: a straight record.
  if (!VessaPointIsFinite(q)) return nullptr;
  VessaArcGeom g;
  VessaArcFrom3Points(p0, q, p1, g);
  return NewFromGeom(g);
}

bool VessaArcFromStartTangent(const VessaPoint& p0, const VessaPoint& tangent, const VessaPoint& p1,
                              VessaArcGeom& out) {
  const VessaPoint d{p1.x - p0.x, p1.y - p0.y};
  out = {p0, 0.0, p1};
  if (!VessaPointIsFinite(d) || !VessaPointIsFinite(tangent)) return false;
  if (WithinWorking(d) || WithinWorking(tangent)) return false;
  const double c = VessaVectorLength(d);
  const double lt = VessaVectorLength(tangent);
  const double den = c * lt + VessaVectorDot(d, tangent);
  // A tangent pointing back along the chord asks for an infinite bulge (a full turn).
  if (den <= c * lt * g_vessaBaseTolerance) return false;
  out.bulge = -VessaVectorCross(d, tangent) / den;
  return std::isfinite(out.bulge);
}

VessaArc* VessaArcNewStartTangentEnd(const VessaPoint& p0, const VessaPoint& tangent, const VessaPoint& p1) {
  VessaArcGeom g;
  if (!VessaArcFromStartTangent(p0, tangent, p1, g)) return nullptr;
  return NewFromGeom(g);
}

VessaArc* VessaArcNewEndTangentStart(const VessaPoint& start, const VessaPoint& end, const VessaPoint& endTangent) {
  VessaArcGeom g;
  if (!VessaArcFromStartTangent(end, {-endTangent.x, -endTangent.y}, start, g)) return nullptr;
  VessaArcReverse(g, g);
  return NewFromGeom(g);
}

bool VessaArcFromCentre(const VessaPoint& p0, const VessaPoint& p1, const VessaPoint& centre, int orientation,
                        VessaArcGeom& out) {
  if (!VessaPointIsFinite(p0) || !VessaPointIsFinite(p1) || !VessaPointIsFinite(centre)) return false;
  const bool ccw = orientation == 1;
  const VessaPoint a{p0.x - centre.x, p0.y - centre.y};
  const VessaPoint e{p1.x - centre.x, p1.y - centre.y};
  const double aa = VessaVectorDot(a, a);
  if (std::fabs(aa - VessaVectorDot(e, e)) > g_vessaWorkingTolerance) {
    // Not on one circle: leave p0 square to its radius and land exactly on p1.
    VessaPoint tangent = ccw ? VessaPoint{-a.y, a.x} : VessaPoint{a.y, -a.x};
    VessaVectorNormalizeL1(tangent, tangent);
    return VessaArcFromStartTangent(p0, tangent, p1, out);
  }
  VessaPoint mid;
  const double d = aa + VessaVectorDot(a, e);
  if (std::fabs(d) > aa * g_vessaBaseTolerance) {
    double k = std::sqrt(aa / (2.0 * d));
    const double turn = VessaVectorCross(a, e);
    // The bisector points at the short arc; flip it when the other way round is asked for.
    if ((turn > 0.0) != ccw) k = -k;
    mid = {centre.x + k * (a.x + e.x), centre.y + k * (a.y + e.y)};
  } else {
    mid = ccw ? VessaPoint{centre.x - a.y, centre.y + a.x} : VessaPoint{centre.x + a.y, centre.y - a.x};
  }
  VessaArcFrom3Points(p0, mid, p1, out);
  return GeomIsFinite(out);
}

VessaArc* VessaArcNewCentreStartEnd(const VessaPoint& centre, const VessaPoint& p0, const VessaPoint& p1,
                                    int orientation) {
  VessaArcGeom g;
  if (!VessaArcFromCentre(p0, p1, centre, orientation, g)) return nullptr;
  return NewFromGeom(g);
}

double VessaArcSetByAngles(const VessaPoint& centre, double r, double startAngle, double sweep, int orientation,
                           VessaArc& arc) {
  arc.degenerate = 0;
  if (std::fabs(r) <= g_vessaWorkingTolerance) {
    arc.degenerate = 1;
    r = GetToleranceFactor() * 0.05 / std::max(std::fabs(std::sin(sweep / 2.0)), 0.01);
  }
  double endParameter = 1.0;
  if (sweep >= 2.0 * std::numbers::pi - g_vessaBaseTolerance) {
    sweep = std::numbers::pi;
    endParameter = 2.0;
  }
  const double sign = orientation == 1 ? 1.0 : -1.0;
  const double endAngle = startAngle + sign * sweep;
  arc.start = {centre.x + r * std::cos(startAngle), centre.y + r * std::sin(startAngle)};
  arc.end = {centre.x + r * std::cos(endAngle), centre.y + r * std::sin(endAngle)};
  arc.bulge = sign * std::tan(sweep / 4.0);
  return endParameter;
}

VessaArc* VessaArcNewByAngles(const VessaPoint& centre, double r, double startAngle, double sweep, int orientation,
                              double* endParameter) {
  if (!VessaPointIsFinite(centre) || !std::isfinite(r) || !std::isfinite(startAngle) || !std::isfinite(sweep)) {
    return nullptr;
  }
  VessaArc* a = VessaArcAlloc();
  if (!a) return nullptr;
  const double e = VessaArcSetByAngles(centre, r, startAngle, sweep, orientation, *a);
  if (endParameter) *endParameter = e;
  return KeepIfFinite(a);
}

void VessaCircleFromRadius(const VessaPoint& centre, double r, VessaArcGeom& out) {
  out = {{centre.x + r, centre.y}, 1.0, {centre.x - r, centre.y}};
}

void VessaCircleSet(const VessaPoint& centre, double r, VessaArc& arc) {
  arc.degenerate = 0;
  if (std::fabs(r) <= g_vessaWorkingTolerance) {
    arc.degenerate = 1;
    r = GetToleranceFactor() * 0.1;
  }
  VessaArcGeom g;
  VessaCircleFromRadius(centre, r, g);
  VessaArcSetGeom(g, arc);
}

VessaArc* VessaCircleNew(const VessaPoint& centre, double r) {
  if (!VessaPointIsFinite(centre) || !std::isfinite(r)) return nullptr;
  VessaArc* a = VessaArcAlloc();
  if (a) VessaCircleSet(centre, r, *a);
  return KeepIfFinite(a);
}

void VessaCircleFromPoint(const VessaPoint& centre, const VessaPoint& q, VessaArcGeom& out) {
  out = {q, 1.0, {2.0 * centre.x - q.x, 2.0 * centre.y - q.y}};
}

void VessaCircleSetThroughPoint(const VessaPoint& centre, const VessaPoint& q, VessaArc& arc) {
  if (WithinWorking({q.x - centre.x, q.y - centre.y})) {
    VessaCircleSet(centre, 0.0, arc);
    return;
  }
  VessaArcGeom g;
  VessaCircleFromPoint(centre, q, g);
  VessaArcSetGeom(g, arc);
  arc.degenerate = 0;
}

VessaArc* VessaCircleNewThroughPoint(const VessaPoint& centre, const VessaPoint& q) {
  if (!VessaPointIsFinite(centre) || !VessaPointIsFinite(q)) return nullptr;
  VessaArc* a = VessaArcAlloc();
  if (a) VessaCircleSetThroughPoint(centre, q, *a);
  return KeepIfFinite(a);
}
