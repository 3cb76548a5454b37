// Continuations of open elements for the tracking snaps, the working rectangle, and the nearest
// crossing of two elements and their continuations with the guide data of the winner.
#include "editing/snap/SnapExtensions.h"

#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/queries/ElementQueries.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

using namespace editing;

namespace {

// The continuation of a segment curve: an arc as its whole circle, anything else as the line
// through the element's end point along its end tangent.
CurveExtension FromSegment(const VessaCurve* whole, const VessaCurve* segment, int side) {
  CurveExtension out;
  out.side = side;
  if (segment && segment->kind == kVessaArc) {
    const VessaArc* arc = VessaCurveArc(segment);
    // Only a real arc gets a circle. A degenerate arc or one with zero bulge falls through to the
    // tangent line below, and its kind stays straight.
    if (!arc->degenerate && arc->bulge != 0.0) {
      const VessaArcGeom geom = VessaArcGeomOf(*arc);
      // The centre is kept in the result as well as used for the circle, because OfferAll copies
      // it into the guide data of a winning point.
      VessaArcCentre(geom, out.centre);
      out.curve.reset(VessaCurveNewCircle(out.centre, VessaArcRadius(geom)));
      out.kind = kTrackingArc;
      return out;
    }
  }
  VessaPoint point{}, tangent{};
  // The end point and tangent come from the whole curve, not the segment. For a path the segment
  // only decides between arc and line.
  const bool ok = side == kStartSide ? VessaCurveStartPointTangent(whole, point, tangent)
                                     : VessaCurveEndPointTangent(whole, point, tangent);
  // A zero tangent gives no direction for a line, so the curve stays null and the element has no
  // continuation on this side.
  if (ok && (tangent.x != 0.0 || tangent.y != 0.0)) out.curve.reset(VessaCurveNewLineVector(point, tangent));
  return out;
}

}  // namespace

bool editing::IsTrackingExcluded(const CCadElement& element) {
  const int type = element.GetType();
  return type == kTypePoint || type == kTypeBlockRef || type == kTypeXRef;
}

// Special types are settled first, then the display curve by its record kind. Several paths return
// without a curve, so callers must test the curve before using it, as CollectTrackingCrossings
// does.
CurveExtension editing::GetExtension(CCadElement& element, int side) {
  CurveExtension out;
  out.side = side;
  const int type = element.GetType();
  if (type == kTypePoint || element.IsClosed()) return out;
  if (type == kTypeLine || type == kTypeRay || type == kTypeConstructionLine) {
    // A construction line's own line is its definition; the display curve shows only a piece.
    const VessaCurve* own =
        type == kTypeConstructionLine && element.GetCurve(1) ? element.GetCurve(1) : element.GetCurve(0);
    // The extension owns its curve, so the element's curve is cloned and stays with the element.
    out.curve = CloneCurve(own);
    return out;
  }
  // The kind stays straight and the centre zero here although the curve is no line;
  // CollectTrackingCrossings recognises this case by the element type, not by the kind.
  if (type == kTypeEllipticalArc) {
    out.curve = CloneCurve(element.GetCurve(1));
    return out;
  }
  const VessaCurve* c = element.GetCurve(0);
  if (!c) return out;
  if (c->kind != kVessaPath) return FromSegment(c, c, side);
  const int segments = element.GetSegmentCount(c);
  if (segments <= 0) return out;
  // For a path of 4 segments the start side takes segment 0 and the end side segment 3. The
  // segment curve is temporary: FromSegment builds new curves and keeps nothing of it.
  VessaCurvePtr segment(VessaCurvePathSegmentCurve(c, side == kStartSide ? 0 : segments - 1));
  return FromSegment(c, segment.get(), side);
}

CurveExtension editing::ExtendNearerEnd(CCadElement& element, const VessaPoint& point) {
  VessaPoint start{}, end{};
  // Without both end points there is no distance to compare, so the end side is used.
  if (!element.GetEndPoint(0, start) || !element.GetEndPoint(1, end)) return GetExtension(element, kEndSide);
  const double toStart = std::hypot(start.x - point.x, start.y - point.y);
  const double toEnd = std::hypot(end.x - point.x, end.y - point.y);
  // With ends (0,0) and (10,0) and the point (5,3) both distances are equal, and the end side
  // wins.
  return GetExtension(element, toEnd <= toStart ? kEndSide : kStartSide);
}

CRettangolo editing::TrackingRectangle(CVessaCurvesBase& container, CCadElement* extra, double percent) {
  CRettangolo r = container.GetExtents(false);
  if (extra && extra->GetCurve(0)) {
    const CRettangolo own = extra->GetExtents();
    CRettangolo joined;
    joined.SetUnion(r, own);
    r = joined;
  }
  r.InflatePercent(percent);
  return r;
}

bool editing::NearestSnapPoint::Offer(const VessaPoint& candidate, const VessaPoint& cursor) {
  // A refused candidate leaves found as it was, so found stays false until some point has been
  // accepted.
  if (!KeepNearerPoint(kNoSnapSquare, candidate, cursor, squared, point)) return false;
  found = true;
  return true;
}

namespace {

// Offers each point of a crossing list; the guide data follow every new best. ownFirst and
// ownSecond say whose own curve holds the points (its kind is then straight: no guide arc).
void OfferAll(const CPointList& points, const TrackingPair& pair, const VessaPoint& reference,
              const CRettangolo* inside, bool ownFirst, bool ownSecond, TrackingBest& best) {
  for (int i = 0; i < points.GetSize(); ++i) {
    const VessaPoint p{points[i]->x, points[i]->y};
    // The rectangle test must come before Offer. An outside point at distance 1 would otherwise
    // lower the best distance and shut out an inside point at distance 4.
    if (inside && !inside->Contains(p.x, p.y)) continue;
    // Guide data are written only after a win, so the tracking record keeps describing the point
    // held in nearest, also across several calls with the same best.
    if (!best.nearest.Offer(p, reference)) continue;
    SnapTracking& t = best.tracking;
    t.firstKind = ownFirst ? kTrackingStraight : pair.firstExtension->kind;
    t.secondKind = ownSecond ? kTrackingStraight : pair.secondExtension->kind;
    AnchorForPoint(*pair.first, pair.firstExtension->side, p.x, p.y, t.firstAnchor.x, t.firstAnchor.y);
    AnchorForPoint(*pair.second, pair.secondExtension->side, p.x, p.y, t.secondAnchor.x, t.secondAnchor.y);
    t.firstCentre = pair.firstExtension->centre;
    t.secondCentre = pair.secondExtension->centre;
  }
}

// Lines as carriers and arcs as circles, in closed form.
void CarrierCrossings(const VessaCurve* a, const VessaCurve* b, CPointList& points) {
  double pa[2], pb[2];
  VessaPoint found[2];
  int multiplicities[2];
  // A line or circle meets another in at most two separate points, which is why the buffers hold
  // two.
  const int n = VessaCurveIntersectLineArc(a, b, pa, pb, found, multiplicities, nullptr);
  for (int i = 0; i < n; ++i) points.AddXY(found[i].x, found[i].y, 1);
}

}  // namespace

void editing::CollectTrackingCrossings(const TrackingPair& pair, const VessaPoint& reference,
                                       const CRettangolo& rectangle, const CRettangolo& containerExtents,
                                       TrackingBest& best) {
  const VessaCurve* firstExtension = pair.firstExtension->curve.get();
  const VessaCurve* secondExtension = pair.secondExtension->curve.get();
  // Both continuations are required: if one is null the pair is dropped, including the crossings
  // with the elements' own curves.
  if (!firstExtension || !secondExtension) return;
  CPointList points;
  const bool elliptical = pair.first->GetType() == kTypeEllipticalArc || pair.second->GetType() == kTypeEllipticalArc;
  // The closed form handles only lines and arcs, so a pair with an elliptical arc goes through the
  // general intersection.
  if (elliptical) {
    IntersectCurvesToPoints(firstExtension, secondExtension, points, true);
    OfferAll(points, pair, reference, &containerExtents, false, false, best);
  } else {
    CarrierCrossings(firstExtension, secondExtension, points);
    OfferAll(points, pair, reference, &rectangle, false, false, best);
  }
  // The list is emptied because the next pass has no rectangle. A crossing just refused for lying
  // outside would otherwise be offered again without that test and could win, with the first
  // element wrongly marked as crossed on its own curve.
  points.RemoveAll();
  IntersectCurvesToPoints(pair.first->GetCurve(0), secondExtension, points, true);
  OfferAll(points, pair, reference, nullptr, true, false, best);
  points.RemoveAll();
  IntersectCurvesToPoints(pair.second->GetCurve(0), firstExtension, points, true);
  OfferAll(points, pair, reference, nullptr, false, true, best);
}
