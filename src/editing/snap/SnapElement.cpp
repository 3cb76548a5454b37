// The per-element snap: its gates and mode order, the best-point rule, the angle-in-arc test, and
// the handlers of the modes that take points straight from the element (ends, vertices, middles,
// centres, quadrants, nodes, insertion points).
#include "editing/snap/SnapElement.h"

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "editing/grips/ElementGrips.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/queries/ElementQueries.h"
#include "editing/snap/SnapElementSupport.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

using snapdetail::BestPoint;
using snapdetail::LoopsOf;
using snapdetail::PiecesOf;
using snapdetail::Record;

namespace {

// One full turn in radians. AngleWithinArc reduces its angles by it before comparing them.
constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kQuarter = std::numbers::pi / 2.0;
// A smart shape offers its side middles as quadrants: grips 5 to 8 of its eight.
constexpr int kSmartShapeGripCount = 8;
// Zero-based, so the loop in OfferSmartShapeQuadrants runs over indices 4 to 7.
constexpr int kSmartShapeFirstQuadrantGrip = 4;

// Each end is asked for separately, so an element that answers for only one end still offers that
// one.
void OfferEnds(CCadElement& element, BestPoint& best) {
  for (int which : {0, 1}) {
    VessaPoint p;
    if (element.GetEndPoint(which, p)) best.Offer(p);
  }
}

// Offers the spline's stored points, or with endsOnly just the first and the last. Missing or
// empty spline data offers nothing, and a single stored point is both first and last, so it is
// offered once.
void OfferSplinePoints(CCadElement& element, BestPoint& best, bool endsOnly) {
  const CSplineData* spline = element.GetSplineData();
  if (!spline || spline->points.IsEmpty()) return;
  const int n = spline->points.GetSize();
  for (int i = 0; i < n; ++i) {
    if (endsOnly && i != 0 && i != n - 1) continue;
    const CPunto2D* p = spline->points.GetAt(i);
    best.Offer({p->x, p->y});
  }
}

// The start of the loop's curve and the end of each of its pieces.
void OfferPathVertices(CCadElement& loop, BestPoint& best) {
  // A piece's start is the end of the piece before it, so only the first start has to be asked
  // for. On a closed loop the last end may repeat that start, which does no harm because the same
  // point wins either way.
  VessaPoint start;
  if (loop.GetEndPoint(0, start)) best.Offer(start);
  for (const CSegmento& s : PiecesOf(loop)) best.Offer(s.end);
}

// Centre ± radius along the axes, each only inside the arc when arc is true.
void OfferCircleQuadrants(const VessaPoint& c, double r, BestPoint& best, bool arc, double start, double sweep) {
  // The angles are 0, 90, 180 and 270 degrees. When arc is false, start and sweep are not read, so
  // callers with a whole circle may pass zeros.
  for (int q = 0; q < 4; ++q) {
    const double angle = q * kQuarter;
    if (arc && !AngleWithinArc(start, sweep, angle)) continue;
    best.Offer({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
}

// Straight pieces have no quadrants. Each arc piece is tested against its own start angle and
// sweep, so a polyline offers only the quadrants its arcs really pass through.
void OfferArcQuadrants(CCadElement& loop, BestPoint& best) {
  for (const CSegmento& s : PiecesOf(loop))
    if (s.IsArc()) OfferCircleQuadrants(s.centre, s.radius, best, true, s.startAngle, s.sweep);
}

// The four axis ends of an ellipse; for an elliptical arc only those whose own parameter lies
// inside the stored parameter range.
void OfferEllipseQuadrants(CCadElement& element, BestPoint& best) {
  VessaPoint c;
  double a = 0, b = 0, rotation = 0;
  if (!element.GetEllipseDefinition(c, a, b, rotation)) return;
  const CEllipticalArcData* arc = element.GetEllipticalArcData();
  const double ca = std::cos(rotation), sa = std::sin(rotation);
  for (int q = 0; q < 4; ++q) {
    // t is the ellipse's own parameter, measured before rotation, which is why it can be compared
    // directly with the stored range of an elliptical arc.
    const double t = q * kQuarter;
    if (arc && !AngleWithinArc(arc->start, arc->end - arc->start, t)) continue;
    // u and v are the point in the ellipse's own axes; the next line rotates them and moves them
    // to the centre. With a = 4, b = 2 and a rotation of 90 degrees, t = 0 gives u = 4, v = 0 and
    // the point (c.x, c.y + 4).
    const double u = a * std::cos(t), v = b * std::sin(t);
    best.Offer({c.x + u * ca - v * sa, c.y + u * sa + v * ca});
  }
}

// The stored insertion point serves as the centre for rich text and raster images. For other
// elements the answer is false and centre is left as it was.
bool BoxCentre(CCadElement& element, VessaPoint& centre) {
  if (const CRichTextData* box = element.GetRichTextData()) {
    centre = {box->insertion.x, box->insertion.y};
    return true;
  }
  if (const CRasterImageData* picture = element.GetRasterImageData()) {
    centre = {picture->insertion.x, picture->insertion.y};
    return true;
  }
  return false;
}

}  // namespace

// Stays squared to spare the root, so it may only be compared with other squared distances: a
// limit of 5 units has to be given as 25.
double SquaredDistance(const VessaPoint& a, const VessaPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

bool KeepNearerPoint(double halfWidth, const VessaPoint& point, const VessaPoint& cursor, double& best,
                     VessaPoint& bestPoint) {
  // The test is a square, not a circle: with a half-width of 5, an offset of (4, 4) passes
  // although it is about 5.66 away, and an offset of exactly 5 passes too. A half-width of zero or
  // below, such as kNoSnapSquare, skips the test.
  if (halfWidth > 0 && (std::fabs(point.x - cursor.x) > halfWidth || std::fabs(point.y - cursor.y) > halfWidth))
    return false;
  const double d = SquaredDistance(point, cursor);
  // Written as a negation so that a distance that is not a number is refused as well. An equal
  // distance is also refused, so among ties the point offered first stays.
  if (!(d < best)) return false;
  best = d;
  bestPoint = point;
  return true;
}

// Brings the arc into a form where start is below end, then tries the angle as it is and one turn
// later, which covers arcs that cross zero. For a start of 350 degrees and a sweep of 20, the
// range is 350 to 370; an angle of 5 fails directly but passes as 365. Both comparisons are
// strict, so the arc's ends do not count as inside.
bool AngleWithinArc(double start, double sweep, double angle) {
  start = std::fmod(start, kTurn);
  double end = start + sweep;
  // A clockwise arc covers the same angles as the counter-clockwise one from its end, so swapping
  // the bounds lets one comparison serve both directions.
  if (sweep < 0) std::swap(start, end);
  if (start <= 0) {
    start += kTurn;
    end += kTurn;
  }
  angle = std::fmod(angle, kTurn);
  // std::fmod keeps the sign of its argument, so a negative angle, as std::atan2 can give, still
  // has to be moved up into the first turn.
  if (angle < 0) angle += kTurn;
  return (start < angle && angle < end) || (start < angle + kTurn && angle + kTurn < end);
}

namespace {

// The points a type offers to the modes that take them straight from the element; null offers none.
using Offer = void (*)(CCadElement& element, BestPoint& best);
// One row of the table below. SnapByType selects a field through a pointer to member, so a new
// mode of this kind needs a field here and a handler that names it.
struct TypeSnaps {
  Offer endPoint = nullptr;
  Offer vertex = nullptr;
  Offer middle = nullptr;
  Offer centre = nullptr;
  Offer quadrant = nullptr;
  Offer insertion = nullptr;
};

void OfferSplineEnds(CCadElement& e, BestPoint& best) { OfferSplinePoints(e, best, true); }
void OfferSplineFitPoints(CCadElement& e, BestPoint& best) { OfferSplinePoints(e, best, false); }
// LoopsOf adds the holes of a region, so their vertices compete with those of the outer outline.
void OfferLoopVertices(CCadElement& e, BestPoint& best) {
  for (CCadElement* loop : LoopsOf(e)) OfferPathVertices(*loop, best);
}
void OfferLoopMiddles(CCadElement& e, BestPoint& best) {
  for (CCadElement* loop : LoopsOf(e))
    for (const CSegmento& s : PiecesOf(*loop)) best.Offer(s.mid);
}

// The line type uses this for its centre mode, so the centre snap on a line gives its middle.
void OfferSegmentMiddles(CCadElement& e, BestPoint& best) {
  for (const CSegmento& s : PiecesOf(e)) best.Offer(s.mid);
}
void OfferCentre(CCadElement& e, BestPoint& best) {
  if (VessaPoint c; GetCentre(e, 0, c)) best.Offer(c);
}
// Gives the centre of each arc piece, holes of a region included. An outline with only straight
// pieces offers none.
void OfferArcCentres(CCadElement& e, BestPoint& best) {
  for (CCadElement* loop : LoopsOf(e))
    for (const CSegmento& s : PiecesOf(*loop))
      if (s.IsArc()) best.Offer(s.centre);
}
void OfferBoxCentre(CCadElement& e, BestPoint& best) {
  if (VessaPoint c; BoxCentre(e, c)) best.Offer(c);
}
void OfferDimensionCentre(CCadElement& e, BestPoint& best) {
  if (const DimensionPayload* dimension = e.GetDimensionData())
    if (VessaPoint c; dimension->GetSnapCentre(c)) best.Offer(c);
}
void OfferLoopQuadrants(CCadElement& e, BestPoint& best) {
  for (CCadElement* loop : LoopsOf(e)) OfferArcQuadrants(*loop, best);
}
// Takes centre and radius from curve 1, not from the curve 0 that Snap requires, and offers all
// four quadrants without an arc test.
void OfferCircleQuadrantsOf(CCadElement& e, BestPoint& best) {
  VessaPoint c;
  double r = 0;
  if (VessaCurveGetArcData(e.GetCurve(1), &c, &r, nullptr, nullptr, nullptr))
    OfferCircleQuadrants(c, r, best, false, 0, 0);
}
// The count is checked first because the indices below rely on exactly eight grips; with another
// count, or if GetGrips fails, nothing is offered.
void OfferSmartShapeQuadrants(CCadElement& e, BestPoint& best) {
  CPointList grips;
  if (GetGrips(e, grips, true) && grips.GetSize() == kSmartShapeGripCount)
    for (int i = kSmartShapeFirstQuadrantGrip; i < kSmartShapeGripCount; ++i)
      best.Offer({grips.GetAt(i)->x, grips.GetAt(i)->y});
}
void OfferTextInsertion(CCadElement& e, BestPoint& best) {
  if (const CTextData* text = e.GetTextData()) best.Offer({text->insertion.x, text->insertion.y});
}
void OfferBlockInsertion(CCadElement& e, BestPoint& best) {
  const CPunto2D p = e.GetBlockInsertionPoint();
  best.Offer({p.x, p.y});
}
void OfferXRefInsertion(CCadElement& e, BestPoint& best) {
  const CPunto2D p = e.GetXRefInsertionPoint();
  best.Offer({p.x, p.y});
}
void OfferAttributeInsertion(CCadElement& e, BestPoint& best) {
  if (const CAttributeData* a = e.GetAttributeData()) best.Offer({a->position.x, a->position.y});
}

// The ends, vertices and piece middles of an outline: what most types offer.
constexpr TypeSnaps kOutlineSnaps{.endPoint = OfferEnds, .vertex = OfferLoopVertices, .middle = OfferLoopMiddles};

// Works on a copy and returns it, so kOutlineSnaps stays unchanged and calls can be nested to set
// several modes, as the arc and polyline row does.
constexpr TypeSnaps With(TypeSnaps snaps, Offer TypeSnaps::*mode, Offer offer) {
  snaps.*mode = offer;
  return snaps;
}

// Decides which points each type gives to each mode. A field left out of a row stays null and that
// mode finds nothing: a circle has no ends or vertices, and construction lines and rays offer
// nothing at all here.
constexpr drawing::PerTypeTable<TypeSnaps> kTypeSnaps{
    {
        {{kTypeLine},
         {.endPoint = OfferEnds, .vertex = OfferEnds, .middle = OfferLoopMiddles, .centre = OfferSegmentMiddles}},
        {{kTypeConstructionLine, kTypeRay}, {}},
        {{kTypeArc, kTypePolyline},
         With(With(kOutlineSnaps, &TypeSnaps::centre, OfferArcCentres), &TypeSnaps::quadrant, OfferLoopQuadrants)},
        {{kTypeCircle}, {.centre = OfferCentre, .quadrant = OfferCircleQuadrantsOf}},
        {{kTypeSpline}, {.endPoint = OfferSplineEnds, .vertex = OfferSplineFitPoints, .middle = OfferLoopMiddles}},
        {{kTypeEllipse}, {.centre = OfferCentre, .quadrant = OfferEllipseQuadrants}},
        {{kTypeEllipticalArc}, {.endPoint = OfferEnds, .centre = OfferCentre, .quadrant = OfferEllipseQuadrants}},
        {{kTypePoint}, {.centre = OfferCentre}},
        {{kTypeSmartShape}, {.centre = OfferCentre, .quadrant = OfferSmartShapeQuadrants}},
        {{kTypeRegion},
         {.vertex = OfferLoopVertices,
          .middle = OfferLoopMiddles,
          .centre = OfferArcCentres,
          .quadrant = OfferLoopQuadrants}},
        {{kTypeText}, With(kOutlineSnaps, &TypeSnaps::insertion, OfferTextInsertion)},
        {{kTypeCurveText, kTypePrintArea}, kOutlineSnaps},
        {{kTypeRichText, kTypeRasterImage}, With(kOutlineSnaps, &TypeSnaps::centre, OfferBoxCentre)},
        {drawing::kDimensionTypes, With(kOutlineSnaps, &TypeSnaps::centre, OfferDimensionCentre)},
        {{kTypeBlockRef}, {.insertion = OfferBlockInsertion}},
        {{kTypeAttribute}, With(kOutlineSnaps, &TypeSnaps::insertion, OfferAttributeInsertion)},
        {{kTypeXRef}, {.insertion = OfferXRefInsertion}},
    },
    kOutlineSnaps};

// mode selects the table column and snapMode is what gets recorded, so the two must name the same
// snap. A null offer leaves best without a point, and Record then answers false.
bool SnapByType(Offer TypeSnaps::*mode, CCadElement& element, const VessaPoint& cursor, std::uint32_t snapMode,
                CElencoOSnap& list) {
  BestPoint best{cursor};
  if (const Offer offer = kTypeSnaps[element.GetType()].*mode) offer(element, best);
  return Record(best, element, snapMode, list);
}

}  // namespace

// The aperture is left unnamed because it plays no part: Snap has already required the element to
// be under the cursor, and the end itself may lie farther away.
bool SnapEndPoint(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::endPoint, element, cursor, kSnapEndPoint, list);
}

bool SnapVertex(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::vertex, element, cursor, kSnapVertex, list);
}

bool SnapMidPoint(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::middle, element, cursor, kSnapMidPoint, list);
}

// Centre candidates live the longer far lifetime, and a later one replaces the kept one of the
// same key at once, even when it is farther from the cursor.
bool SnapCentre(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::centre, element, cursor, kSnapCentre, list);
}

bool SnapQuadrant(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::quadrant, element, cursor, kSnapQuadrant, list);
}

// Only point elements have nodes; other types with a centre are left to SnapCentre. The aperture
// is handed to best here because Snap calls this after the wider hit test only.
bool SnapNode(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list) {
  BestPoint best{cursor, aperture};
  VessaPoint c;
  if (element.GetType() == kTypePoint && GetCentre(element, 0, c)) best.Offer(c);
  return Record(best, element, kSnapNode, list);
}

bool SnapInsertion(CCadElement& element, const VessaPoint& cursor, double, CElencoOSnap& list) {
  return SnapByType(&TypeSnaps::insertion, element, cursor, kSnapInsertion, list);
}

bool Snap(CCadElement& element, const SnapRequest& request, CElencoOSnap& list) {
  // An element without curve 0 would give PiecesOf nothing to walk, so it is turned away before
  // the hit tests.
  if (!element.GetCurve(0) || !element.WasDrawn() || element.IsErased()) return false;
  const VessaPoint& at = request.cursor;
  const double aperture = request.aperture;
  // The wider test uses twice the aperture, so with an aperture of 5 an element 8 away still
  // reaches the node snap but not the modes after the second test.
  if (!HitTest(element, at.x, at.y, 2 * aperture, false, nullptr, nullptr)) return false;
  // A node found here stays in the list even when the closer pick test below turns the element
  // away; only then does it not count for the answer.
  bool found = (request.modes & kSnapNode) && SnapNode(element, at, aperture, list);
  if (!HitTest(element, at.x, at.y, aperture, false, nullptr, nullptr)) return false;
  // The |= operator does not short-circuit, so each enabled mode runs even after an earlier one
  // succeeded, and one element can add several candidates.
  if (request.modes & kSnapEndPoint) found |= SnapEndPoint(element, at, aperture, list);
  if (request.modes & kSnapMidPoint) found |= SnapMidPoint(element, at, aperture, list);
  if (request.modes & kSnapCentre) found |= SnapCentre(element, at, aperture, list);
  if (request.modes & kSnapQuadrant) found |= SnapQuadrant(element, at, aperture, list);
  // This and the tangent snap take the whole request because they also need the from point and the
  // deferred flag.
  if (request.modes & kSnapPerpendicular) found |= SnapPerpendicular(element, request, list);
  if (request.modes & kSnapTangent) found |= SnapTangent(element, request, list);
  if (request.modes & kSnapNearest) found |= SnapNearest(element, at, aperture, list);
  if (request.modes & kSnapInsertion) found |= SnapInsertion(element, at, aperture, list);
  if (request.modes & kSnapVertex) found |= SnapVertex(element, at, aperture, list);
  return found;
}
