// A spline (or its offset) against the whole circle of an arc, as roots of one function: the
// distance from the circle's centre minus the radius. Pieces are pruned by how far their tangent
// regions lie from the centre, solved by bracketed Newton once the distance is monotone on them,
// and halved otherwise; thin pieces settle touches and stretches along the circle.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/curves/Arc.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace vsi = vessa_spline_intersect;

namespace {

// The circle (centred on the origin of the spline's shifted control points) and where records go.
struct Sink {
  VessaList* list;
  VessaArcGeom arc;
  VessaPoint centre;
  double radius;
  double spanStart, spanEnd;  // range of the whole (clipped) span piece
  int added;
  // The part of the circle whose records are kept, when it is less than half a turn: its start
  // and end radii, turning from one to the other counter-clockwise (turn 1) or clockwise (-1).
  bool sector = false;
  VessaPoint sectorStart{}, sectorEnd{};
  double turn = 1.0;
};

// Records farther than this many working tolerances from the kept part of the circle are dropped
// by the clip whatever they are: no end snaps onto them, no parameter window reaches them.
constexpr double kClearOfSector = 1000.0;

// Whether the piece's region lies wholly beyond one of the two lines that bound the kept sector,
// by more than kClearOfSector working tolerances: then every record of the piece would be one.
bool ClearOfSector(const Sink& s, const vsi::Region& r) {
  const double clearance = kClearOfSector * g_vessaWorkingTolerance;
  const double ls = std::sqrt(VessaVectorDot(s.sectorStart, s.sectorStart));
  const double le = std::sqrt(VessaVectorDot(s.sectorEnd, s.sectorEnd));
  if (!(ls > 0.0) || !(le > 0.0) || r.count < 1) return false;
  bool beforeStart = true, afterEnd = true;
  for (int i = 0; i < r.count; ++i) {
    beforeStart = beforeStart && s.turn * VessaVectorCross(s.sectorStart, r.corners[i]) < -clearance * ls;
    afterEnd = afterEnd && s.turn * VessaVectorCross(r.corners[i], s.sectorEnd) < -clearance * le;
  }
  return beforeStart || afterEnd;
}

// A point of a piece seen from the centre: the squared distance minus the squared radius (g) with
// its derivatives along the piece's local parameter.
struct Radial {
  VessaPoint point;
  double g, g1, g2;
  double distance;  // |point| - radius
  double cosine;    // |cosine| of the angle between the radius and the tangent
};

void Describe(const Sink& s, const VessaPoint* e, int order, Radial& out) {
  const double rr = VessaVectorDot(e[0], e[0]), length = std::sqrt(rr);
  out.point = e[0];
  out.g = rr - s.radius * s.radius;
  out.distance = length - s.radius;
  out.g1 = order >= 1 ? 2.0 * VessaVectorDot(e[0], e[1]) : 0.0;
  out.g2 = order >= 2 ? 2.0 * (VessaVectorDot(e[1], e[1]) + VessaVectorDot(e[0], e[2])) : 0.0;
  const double speed = order >= 1 ? std::sqrt(VessaVectorDot(e[1], e[1])) : 0.0;
  out.cosine = length > 0.0 && speed > 0.0 ? std::fabs(0.5 * out.g1) / (length * speed) : 1.0;
}

// Derivatives up to order (0 ... 2) are filled, the others left 0.
bool RadialAt(const Sink& s, const VessaBezierPiece& p, double u, int order, Radial& out) {
  VessaPoint e[3];
  if (!VessaBezierEvaluate(p.points, p.k, p.offset, u, order, e)) return false;
  Describe(s, e, order, out);
  return true;
}

// At an end of a piece from its derived data: the end point and the unit end direction.
Radial EndRadial(const Sink& s, const VessaPoint& point, const VessaPoint& direction) {
  const VessaPoint e[2] = {point, direction};
  Radial out;
  Describe(s, e, 1, out);
  out.g1 = 0.0;  // the direction is no derivative along the parameter
  return out;
}

double ParamTolerance(const VessaBezierPiece& p) {
  const double base = g_vessaBaseTolerance;
  return base / std::fmax(p.b - p.a, base);
}

// Records the root at local u of the piece; the circle side gets the foot's whole-circle
// parameter, both 0 and 2 at the circle's start (the caller keeps the one its range holds).
void Record(Sink& s, const VessaBezierPiece& p, double u, const Radial& at, int multiplicity) {
  const double length = s.radius + at.distance;
  if (!(length > 0.0)) return;
  const double toCircle = s.radius / length, toMiddle = 0.5 * (1.0 + toCircle);
  const VessaPoint mid{s.centre.x + at.point.x * toMiddle, s.centre.y + at.point.y * toMiddle};
  const VessaPoint foot{s.centre.x + at.point.x * toCircle, s.centre.y + at.point.y * toCircle};
  const double working = g_vessaWorkingTolerance, distance = std::fabs(at.distance);
  auto add = [&](double t, int quarter) {
    s.added +=
        VessaBezierIntersectionAdd(s.list, u, p.a, p.b, p.span, t, 0.0, 1.0, quarter, mid, distance, multiplicity);
  };
  if (std::fabs(foot.x - s.arc.start.x) <= working && std::fabs(foot.y - s.arc.start.y) <= working) {
    add(0.0, 0);
    add(2.0, 3);
    return;
  }
  double t;
  if (!VessaArcProjectWholeCircle(s.arc, foot, t, nullptr)) return;
  add(t, std::min(3, std::max(0, static_cast<int>(2.0 * t))));
}

// A root where the distance is level is a touch; elsewhere a crossing.
int MultiplicityAt(const Radial& at) { return at.cosine <= std::sqrt(g_vessaWorkingTolerance) ? 2 : 1; }

// The root of g between lo and hi, where g has opposite signs (ga at lo): Newton kept inside the
// bracket, halving it whenever a step would leave it.
bool BracketedRoot(const Sink& s, const VessaBezierPiece& p, double lo, double ga, double hi, double& u, Radial& at) {
  const double tol = ParamTolerance(p);
  u = 0.5 * (lo + hi);
  for (int it = 0; it < 100; ++it) {
    if (!RadialAt(s, p, u, 1, at)) return false;
    if (at.g == 0.0) return true;
    if ((at.g > 0.0) == (ga > 0.0)) {
      lo = u;
    } else {
      hi = u;
    }
    double next = at.g1 != 0.0 ? u - at.g / at.g1 : lo - 1.0;
    if (!(next > std::fmin(lo, hi) && next < std::fmax(lo, hi))) next = 0.5 * (lo + hi);
    const double step = std::fabs(next - u);
    u = next;
    if (step <= tol || std::fabs(hi - lo) <= tol) return RadialAt(s, p, u, 1, at);
  }
  return false;
}

// Where g' vanishes near from (Newton on g', kept in [0, 1]); false when it does not settle.
bool Extremum(const Sink& s, const VessaBezierPiece& p, double from, double& u, Radial& at) {
  const double tol = ParamTolerance(p);
  u = from;
  for (int it = 0; it < 30; ++it) {
    if (!RadialAt(s, p, u, 2, at)) return false;
    if (at.g2 == 0.0) return false;
    const double next = std::fmin(1.0, std::fmax(0.0, u - at.g1 / at.g2));
    const double step = std::fabs(next - u);
    u = next;
    if (step <= tol) return RadialAt(s, p, u, 2, at);
  }
  return false;
}

// The piece's start (end 0) or end (1) is the span piece's own.
bool SpanEnd(const Sink& s, const VessaBezierPiece& p, int end) {
  return end == 0 ? p.a == s.spanStart : p.b == s.spanEnd;
}

// Roots of a piece on which the distance from the centre is monotone: a crossing inside, an end
// on the circle when it ends the span piece, and a touch at a split point when the distance is
// level exactly there (both halves around the level point are then monotone).
void MonotoneRoots(Sink& s, const VessaBezierPiece& p, const Radial& r0, const Radial& r1) {
  const double working = g_vessaWorkingTolerance;
  const Radial* ends[2] = {&r0, &r1};
  bool endRecorded = false;
  for (int end = 0; end < 2; ++end) {
    const Radial& r = *ends[end];
    if (!(std::fabs(r.distance) <= working)) continue;
    if (SpanEnd(s, p, end)) {
      Record(s, p, end, r, MultiplicityAt(r));
      endRecorded = true;
      continue;
    }
    double u;
    Radial at;
    if (Extremum(s, p, end, u, at) && (u == 0.0 || u == 1.0) && std::fabs(at.distance) <= working &&
        std::fabs(at.g1) <= std::fabs(at.g2) * ParamTolerance(p)) {
      Record(s, p, u, at, 2);
      endRecorded = true;
    }
  }
  if (endRecorded || (r0.g > 0.0) == (r1.g > 0.0) || r0.g == 0.0 || r1.g == 0.0) return;
  double u;
  Radial at;
  if (BracketedRoot(s, p, 0.0, r0.g, 1.0, u, at)) Record(s, p, u, at, 1);
}

// Distance from the origin to a region (0 inside it) and to its farthest corner.
void RegionReach(const vsi::Region& r, double& nearest, double& farthest) {
  nearest = HUGE_VAL;
  farthest = 0.0;
  int positive = 0, negative = 0;
  for (int i = 0; i < r.count; ++i) {
    const VessaPoint& a = r.corners[i];
    const VessaPoint& b = r.corners[(i + 1) % r.count];
    farthest = std::fmax(farthest, std::sqrt(VessaVectorDot(a, a)));
    const VessaPoint ab{b.x - a.x, b.y - a.y};
    const double ll = VessaVectorDot(ab, ab);
    const double f = ll > 0.0 ? std::fmin(1.0, std::fmax(0.0, -VessaVectorDot(a, ab) / ll)) : 0.0;
    const VessaPoint foot{a.x + f * ab.x, a.y + f * ab.y};
    nearest = std::fmin(nearest, std::sqrt(VessaVectorDot(foot, foot)));
    const double side = VessaVectorCross(ab, VessaPoint{-a.x, -a.y});
    positive += side > 0.0;
    negative += side < 0.0;
  }
  if (r.count >= 3 && (positive == 0 || negative == 0)) nearest = 0.0;
}

// The distance along a piece is monotone when the radius and the tangent keep one sign of their
// dot product: over the region's corners and the two end directions of a piece that turns one
// way (its tangents lie between them), the bilinear product takes its extremes.
bool RadiallyMonotone(const VessaBezierPiece& p, const vsi::Region& r) {
  if (std::abs(p.cls) != 1) return false;
  int sign = 0;
  for (int i = 0; i < r.count; ++i)
    for (const VessaPoint* d : {&p.startDirection, &p.endDirection}) {
      const double dot = VessaVectorDot(r.corners[i], *d);
      const int here = dot > 0.0 ? 1 : dot < 0.0 ? -1 : 0;
      if (here == 0 || (sign != 0 && here != sign)) return false;
      sign = here;
    }
  return true;
}

// A piece thinner than the square root of the working tolerance on which the distance is not
// known to be monotone: along the circle (its ends, which the neighbours' shared ends cancel), or
// read as falling to one extremum and rising again (or the reverse).
void ThinRoots(Sink& s, const VessaBezierPiece& p, const Radial& r0, const Radial& r1) {
  const double working = g_vessaWorkingTolerance;
  auto on = [&](const Radial& r) { return std::fabs(r.distance) <= working; };
  Radial q[3];
  if (on(r0) && on(r1) && RadialAt(s, p, 0.25, 0, q[0]) && on(q[0]) && RadialAt(s, p, 0.5, 0, q[1]) && on(q[1]) &&
      RadialAt(s, p, 0.75, 0, q[2]) && on(q[2])) {
    Record(s, p, 0.0, r0, -2);
    Record(s, p, 1.0, r1, -2);
    return;
  }
  double ue;
  Radial re;
  if (!Extremum(s, p, 0.5, ue, re) || ue == 0.0 || ue == 1.0) return MonotoneRoots(s, p, r0, r1);
  if (on(re)) return Record(s, p, ue, re, 2);
  const Radial* ends[2] = {&r0, &r1};
  for (int end = 0; end < 2; ++end) {
    const Radial& r = *ends[end];
    if (on(r) && SpanEnd(s, p, end)) {
      Record(s, p, end, r, MultiplicityAt(r));
      continue;
    }
    if ((r.g > 0.0) == (re.g > 0.0) || r.g == 0.0) continue;
    double u;
    Radial at;
    const bool found = end == 0 ? BracketedRoot(s, p, 0.0, r.g, ue, u, at) : BracketedRoot(s, p, ue, re.g, 1.0, u, at);
    if (found) Record(s, p, u, at, 1);
  }
}

// The roots on one piece: pruned, settled when monotone or thin, else halved.
void Roots(Sink& s, const VessaBezierPiece& p, int depth) {
  const double working = g_vessaWorkingTolerance;
  vsi::Region region;
  vsi::TangentRegion(p, region);
  if (s.sector && ClearOfSector(s, region)) return;
  double nearest, farthest;
  RegionReach(region, nearest, farthest);
  if (nearest > s.radius + working || farthest < s.radius - working) return;
  const Radial r0 = EndRadial(s, p.start, p.startDirection), r1 = EndRadial(s, p.end, p.endDirection);
  if (RadiallyMonotone(p, region)) return MonotoneRoots(s, p, r0, r1);
  const bool thin = p.thickness >= 0.0 && p.thickness < std::sqrt(working);
  if (thin || depth >= vsi::kMaxDepth) return ThinRoots(s, p, r0, r1);
  VessaWorkArray<double> buffer(3 * (2 * p.k - 1));
  VessaBezierPiece first, second;
  if (!buffer || !vsi::SplitPiece(p, buffer.get(), first, second)) return;
  Roots(s, first, depth + 1);
  Roots(s, second, depth + 1);
}

}  // namespace

int VessaSplineIntersectArc(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                            const VessaArc* arc, VessaList* list, double keepFrom, double keepTo) {
  if (!spline || !arc || !list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  if (!(std::fabs(arc->bulge) > g_vessaBaseTolerance)) return 0;  // a straight arc has no circle
  Sink sink{list, VessaArcGeomOf(*arc), {}, 0.0, 0.0, 0.0, 0};
  VessaArcCentre(sink.arc, sink.centre);
  sink.radius = VessaArcRadius(sink.arc);
  if (!(sink.radius > 0.0)) return 0;
  const double lo = std::fmin(keepFrom, keepTo), hi = std::fmax(keepFrom, keepTo);
  VessaPoint from, to;
  if (std::fabs(arc->bulge) < 1.0 && lo >= 0.0 && hi <= 1.0 && VessaArcPointTangent(sink.arc, lo, &from, nullptr) &&
      VessaArcPointTangent(sink.arc, hi, &to, nullptr)) {
    sink.sector = true;
    sink.sectorStart = {from.x - sink.centre.x, from.y - sink.centre.y};
    sink.sectorEnd = {to.x - sink.centre.x, to.y - sink.centre.y};
    sink.turn = arc->bulge > 0.0 ? 1.0 : -1.0;
  }
  const int n = spline->count, k = spline->order;
  VessaWorkArray<double> frame(3 * n), piece(3 * k);
  if (!frame || !piece) return 0;
  VessaHomogeneousShift(spline->points, n, sink.centre, frame.get());
  const double reach = std::fabs(spline->offset) + g_vessaWorkingTolerance;
  const int last = vsi::SpanOf(spline, end);
  for (int i = vsi::SpanOf(spline, start); i <= last; ++i) {
    // The span lies within its control box: far outside the circle or well inside it, no root.
    VessaBox box;
    if (!VessaSplineControlBox(frame.get() + 3 * (i - k + 1), k, box)) return sink.added;
    const double dx = std::fmax(0.0, std::fmax(box.minX, -box.maxX));
    const double dy = std::fmax(0.0, std::fmax(box.minY, -box.maxY));
    const double fx = std::fmax(std::fabs(box.minX), std::fabs(box.maxX));
    const double fy = std::fmax(std::fabs(box.minY), std::fabs(box.maxY));
    if (std::sqrt(dx * dx + dy * dy) > sink.radius + reach || std::sqrt(fx * fx + fy * fy) < sink.radius - reach)
      continue;
    VessaBezierPiece p;
    if (!vsi::ClippedSpanPiece(frame.get(), k, spline->knots, i, spline->offset, start, end, piece.get(), p)) continue;
    sink.spanStart = p.a;
    sink.spanEnd = p.b;
    Roots(sink, p, 0);
  }
  return sink.added;
}
