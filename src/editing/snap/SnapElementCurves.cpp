// The per-element snaps that measure against the curve (perpendicular foot, tangent contact,
// nearest point) and the pieces and loops every handler walks.
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "editing/queries/ElementQueries.h"
#include "editing/snap/SnapElementSupport.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace snapdetail {

// Finding a point is not enough for true: AddCandidate answers -1 for a point that is not finite,
// or when a nearer-wins mode already keeps a closer one. With an end point kept 3 units from the
// cursor, a new one under the same key 5 units away gives false. Index 0 is a valid success, hence
// >= 0.
bool Record(const BestPoint& best, CCadElement& element, std::uint32_t mode, CElencoOSnap& list) {
  if (!best.found) return false;
  return list.AddCandidate(best.cursor, best.point, mode, element.GetId()) >= 0;
}

// Uses curve 0 unless the caller passes another. The pieces are returned by value, and any failure
// gives an empty list, so callers simply loop without a check.
std::vector<CSegmento> PiecesOf(CCadElement& element, const VessaCurve* curve) {
  std::vector<CSegmento> pieces;
  const VessaCurve* c = curve ? curve : element.GetCurve(0);
  if (!c) return pieces;
  // A curve that is itself one arc becomes a single piece built here, keeping its exact centre and
  // radius; other curves go through GetSegments.
  if (c->kind == kVessaArc) {
    CSegmento arc;
    if (!VessaCurveGetArcData(c, &arc.centre, &arc.radius, &arc.startAngle, &arc.sweep, &arc.orientation))
      return pieces;
    arc.kind = 1;
    // The sweep is signed, so adding it also works for clockwise arcs. With centre (0, 0), radius
    // 2, start 0 and sweep of a quarter turn, the piece runs from (2, 0) to (0, 2).
    const double endAngle = arc.startAngle + arc.sweep;
    arc.start = {arc.centre.x + arc.radius * std::cos(arc.startAngle),
                 arc.centre.y + arc.radius * std::sin(arc.startAngle)};
    arc.end = {arc.centre.x + arc.radius * std::cos(endAngle), arc.centre.y + arc.radius * std::sin(endAngle)};
    // Comes after the angles and ends are filled in; the middle-point snaps offer the mid it sets.
    arc.ComputeMid();
    pieces.push_back(arc);
    return pieces;
  }
  CElencoSegmenti list;
  if (!element.GetSegments(list, true, c)) return pieces;
  for (int i = 0; i < list.GetSize(); ++i) pieces.push_back(*list.GetAt(i));
  return pieces;
}

// The element itself always comes first, followed by the holes if it is a region; null holes are
// skipped. The pointers are for walking only, and callers must not delete them.
std::vector<CCadElement*> LoopsOf(CCadElement& element) {
  std::vector<CCadElement*> loops{&element};
  if (element.GetType() == kTypeRegion)
    for (int i = 0; i < element.GetHoleCount(); ++i)
      if (CCadElement* hole = element.GetHole(i)) loops.push_back(hole);
  return loops;
}

}  // namespace snapdetail

using snapdetail::BestPoint;
using snapdetail::LoopsOf;
using snapdetail::PiecesOf;
using snapdetail::Record;

namespace {

// The contact points of the tangents from the from-point to the circle, each only when its angle
// seen from the centre lies inside the arc; with a loop, only points on that loop's curve.
void OfferArcContacts(const VessaPoint& from, const VessaPoint& centre, double radius, double start, double sweep,
                      BestPoint& best, CCadElement* onCurve) {
  VessaPoint t[2];
  if (!TangentPointsToCircle(from, centre, radius, t[0], t[1])) return;
  for (const VessaPoint& p : t) {
    // std::atan2 can give a negative angle, which AngleWithinArc brings into range itself.
    if (!AngleWithinArc(start, sweep, std::atan2(p.y - centre.y, p.x - centre.x))) continue;
    // The gap is |dx| + |dy|: with a model tolerance of 0.01 the limit is 0.02, so a contact off
    // by (0.015, 0.01) is dropped.
    if (onCurve && !(ManhattanGapToCurve(*onCurve, p) < 2 * GetModelTolerance())) continue;
    best.Offer(p);
  }
}

// These pieces are true arcs, so a contact inside the sweep is already on the outline and no curve
// check is asked for.
void OfferSegmentTangents(CCadElement& loop, const VessaPoint& from, BestPoint& best) {
  for (const CSegmento& s : PiecesOf(loop))
    if (s.IsArc()) OfferArcContacts(from, s.centre, s.radius, s.startAngle, s.sweep, best, nullptr);
}

// The circle through three points as an arc from the first through the second to the third;
// false for collinear points.
bool ArcThrough(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, VessaPoint& centre, double& radius,
                double& start, double& sweep) {
  // Four times the signed area of the triangle. It is zero for points in a line and also when two
  // of them coincide, and it is the divisor below, so the near-zero test must come first.
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < tolerance::kZeroLength) return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  // The point equally far from all three. For (1, 0), (0, 1) and (-1, 0), d is 4 and the centre
  // comes out as (0, 0) with radius 1.
  centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  radius = std::hypot(a.x - centre.x, a.y - centre.y);
  constexpr double kTurn = 2 * std::numbers::pi;
  start = std::atan2(a.y - centre.y, a.x - centre.x);
  // Counter-clockwise turn from the start to p, in [0, one turn).
  auto turnTo = [&](const VessaPoint& p) {
    // The added turns keep the dividend positive, since std::fmod would otherwise return a
    // negative remainder for a point behind the start.
    return std::fmod(std::atan2(p.y - centre.y, p.x - centre.x) - start + 2 * kTurn, kTurn);
  };
  const double toMiddle = turnTo(b), toEnd = turnTo(c);
  // If the middle point is met before the end going counter-clockwise, that is the direction;
  // otherwise the arc runs the other way with a negative sweep. From (1, 0) to (-1, 0), passing
  // (0, 1) gives half a turn and passing (0, -1) gives minus half a turn.
  sweep = toMiddle < toEnd ? toEnd : toEnd - kTurn;
  return true;
}

// Tangents to a sampled curve: the arc through each run of three vertices stands for the curve
// there (a closed loop repeats its first vertex so the closing corner is covered).
void OfferSampledTangents(CCadElement& loop, const VessaPoint& from, BestPoint& best, bool onCurveCheck) {
  CPointList vertices;
  if (!loop.GetVertices(vertices) || vertices.GetSize() < 3) return;
  std::vector<VessaPoint> v;
  for (int i = 0; i < vertices.GetSize(); ++i) v.push_back({vertices.GetAt(i)->x, vertices.GetAt(i)->y});
  if (loop.IsClosed()) v.push_back(v.front());
  // The runs overlap by two vertices, so five entries give three arcs. Writing i + 2 < size avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 0; i + 2 < v.size(); ++i) {
    VessaPoint centre;
    double radius = 0, start = 0, sweep = 0;
    // A straight run has no circle through it and is skipped.
    if (!ArcThrough(v[i], v[i + 1], v[i + 2], centre, radius, start, sweep)) continue;
    OfferArcContacts(from, centre, radius, start, sweep, best, onCurveCheck ? &loop : nullptr);
  }
}

// Measures from the cursor held in best, not from the command's from point; the angle is required
// by the call but not used.
void OfferNearestOnCurve(CCadElement& loop, BestPoint& best) {
  double x = 0, y = 0, angle = 0;
  if (NearestPointAndAngle(loop, best.cursor.x, best.cursor.y, x, y, angle)) best.Offer({x, y});
}

}  // namespace

// Cheaper than a root and never smaller than the true distance: an offset of (3, 4) gives 7, where
// DistanceToCurve gives 5.
double ManhattanGapToCurve(CCadElement& element, const VessaPoint& point) {
  double x = 0, y = 0, angle = 0;
  if (!NearestPointAndAngle(element, point.x, point.y, x, y, angle)) return kNoCurveGap;
  return std::fabs(x - point.x) + std::fabs(y - point.y);
}

double DistanceToCurve(CCadElement& element, const VessaPoint& point) {
  double x = 0, y = 0, angle = 0;
  if (!NearestPointAndAngle(element, point.x, point.y, x, y, angle)) return kNoCurveGap;
  return std::hypot(x - point.x, y - point.y);
}

bool SnapPerpendicular(CCadElement& element, const SnapRequest& request, CElencoOSnap& list) {
  const int type = element.GetType();
  if (type == kTypeBlockRef || type == kTypeXRef) return false;
  // The deferred form still passes through SnapNearest, so types whose nearest flag is off, such
  // as text, give nothing here although the direct form below may find a foot on them.
  if (request.deferred) return SnapNearest(element, request.cursor, request.aperture, list, kSnapDeferredPerpendicular);
  BestPoint best{request.cursor};
  for (CCadElement* loop : LoopsOf(element)) {
    double x = 0, y = 0;
    // Each loop can give its own foot from the from point; the one nearest to the cursor is
    // recorded.
    if (PerpendicularFoot(*loop, request.from, request.cursor, x, y)) best.Offer({x, y});
  }
  return Record(best, element, kSnapPerpendicular, list);
}

namespace {

// The curve snaps of a type: the tangent points it offers from a point (null offers none),
// whether a deferred tangent may pick it, and whether it offers its nearest point.
using TangentOffer = void (*)(CCadElement& element, const VessaPoint& from, BestPoint& best);
// The deferred tangent needs both flags, because SnapTangent tests deferredTangent and then calls
// SnapNearest, which tests nearest. Text keeps deferredTangent true but still offers nothing,
// since its nearest is false.
struct CurveSnaps {
  TangentOffer tangent = nullptr;
  bool deferredTangent = true;
  bool nearest = true;
};

// A whole circle needs no arc test, so both contacts are offered and the cursor decides. For
// radius 3 at the origin and a from point of (5, 0), they are (1.8, 2.4) and (1.8, -2.4).
void OfferCircleTangents(CCadElement& e, const VessaPoint& from, BestPoint& best) {
  VessaPoint c;
  double r = 0;
  if (VessaCurveGetArcData(e.GetCurve(1), &c, &r, nullptr, nullptr, nullptr)) {
    VessaPoint t[2];
    if (TangentPointsToCircle(from, c, r, t[0], t[1]))
      for (const VessaPoint& p : t) best.Offer(p);
  }
}

void OfferSmoothTangents(CCadElement& e, const VessaPoint& from, BestPoint& best) {
  OfferSampledTangents(e, from, best, false);
}

// The arcs through sampled vertices can bulge away from a region's straight edges, as the circle
// through a square's corners does, so those contacts must also lie on the loop. The true arc
// pieces are then offered on their own.
void OfferRegionTangents(CCadElement& e, const VessaPoint& from, BestPoint& best) {
  for (CCadElement* loop : LoopsOf(e)) {
    OfferSampledTangents(*loop, from, best, true);
    OfferSegmentTangents(*loop, from, best);
  }
}

// Rows set only what differs from the defaults in CurveSnaps. Lines and points keep their nearest
// point but refuse a deferred tangent, and block and external references refuse all three.
constexpr drawing::PerTypeTable<CurveSnaps> kCurveSnaps{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypePoint}, {.deferredTangent = false}},
        {{kTypeArc, kTypePolyline, kTypeRichText, kTypeRasterImage}, {.tangent = OfferSegmentTangents}},
        {{kTypeCircle}, {.tangent = OfferCircleTangents}},
        {{kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape}, {.tangent = OfferSmoothTangents}},
        {{kTypeRegion}, {.tangent = OfferRegionTangents}},
        {{kTypeText, kTypeCurveText, kTypeAttribute}, {.nearest = false}},
        {{kTypeBlockRef, kTypeXRef}, {.deferredTangent = false, .nearest = false}},
        {{kTypePrintArea}, {}},
        {drawing::kDimensionTypes, {}},
    },
    CurveSnaps{}};

}  // namespace

bool SnapTangent(CCadElement& element, const SnapRequest& request, CElencoOSnap& list) {
  const int type = element.GetType();
  if (request.deferred) {
    if (!kCurveSnaps[type].deferredTangent) return false;
    return SnapNearest(element, request.cursor, request.aperture, list, kSnapDeferredTangent);
  }
  BestPoint best{request.cursor};
  // With no tangent offer for the type, best stays empty and Record answers false.
  if (const TangentOffer offer = kCurveSnaps[type].tangent) offer(element, request.from, best);
  return Record(best, element, kSnapTangent, list);
}

bool SnapNearest(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list,
                 std::uint32_t mode) {
  const int type = element.GetType();
  // This gate also applies when the call comes from a deferred snap, whatever mode is to be
  // recorded.
  if (!kCurveSnaps[type].nearest) return false;
  BestPoint best{cursor, aperture};
  if (type == kTypePoint) {
    // The aperture itself, not its square, is the point's starting best.
    best.best = aperture;
    VessaPoint c;
    if (GetCentre(element, 0, c)) best.Offer(c);
  } else {
    // A region's holes count too, so the cursor can snap to the edge of a hole.
    for (CCadElement* loop : LoopsOf(element)) OfferNearestOnCurve(*loop, best);
  }
  return Record(best, element, mode, list);
}
