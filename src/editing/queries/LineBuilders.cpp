// Lines, sectors and three-point arc centres for the queries, snaps and fitting.
#include "editing/queries/LineBuilders.h"

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "editing/polylines/PathVertexList.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"

using namespace editing;

namespace {

// How far a long line reaches past its point, in multiples of the size argument.
constexpr double kLongLineSizeFactor = 10.0;

// Both bounded-line setters end here. If no curve comes back, the && stops before SetGeometry and
// the element keeps its old geometry.
bool SetLine(CCadElement& element, const VessaPoint& a, const VessaPoint& b) {
  VessaCurvePtr line(VessaCurveNewLine(a, b));
  return line && element.SetGeometry(kTypeLine, std::move(line), ElementPayload{});
}

bool IsFinitePoint(const VessaPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

bool SetLineCentred(CCadElement& element, const VessaPoint& centre, double angle, double halfLength) {
  const VessaPoint reach{halfLength * std::cos(angle), halfLength * std::sin(angle)};
  // The line runs against the angle: centre (0,0), angle 0 and halfLength 5 give (5,0) to (-5,0).
  return SetLine(element, {centre.x + reach.x, centre.y + reach.y}, {centre.x - reach.x, centre.y - reach.y});
}

bool SetLinePolar(CCadElement& element, const VessaPoint& start, double angle, double length) {
  return SetLine(element, start, {start.x + length * std::cos(angle), start.y + length * std::sin(angle)});
}

VessaCurvePtr editing::LongLineThrough(const VessaPoint& p, const VessaPoint& q, double size) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::hypot(dx, dy);
  // Written as a negated comparison so that a NaN length is refused too; this also guards the
  // divisions by length below.
  if (!(length > 0.0) || !std::isfinite(length)) return {};
  // |dx| + |dy| is never less than the distance, so with a size of 0 or more the line also covers
  // q. For p (0,0), q (3,4) and size 10, length is 5, m is 107 and reach is (64.2, 85.6).
  const double m = std::fabs(dx) + std::fabs(dy) + kLongLineSizeFactor * size;
  const VessaPoint reach{m * dx / length, m * dy / length};
  return VessaCurvePtr(VessaCurveNewLine({p.x - reach.x, p.y - reach.y}, {p.x + reach.x, p.y + reach.y}));
}

bool SetLongLineThrough(CCadElement& element, const VessaPoint& p, const VessaPoint& q, double size) {
  VessaCurvePtr line = LongLineThrough(p, q, size);
  return line && element.SetGeometry(kTypeLine, std::move(line), ElementPayload{});
}

bool SetSector(CCadElement& element, const VessaPoint& centre, double radius, double startAngle, double sweep) {
  // tan(sweep/4) runs off to infinity at a whole turn: a sector needs a sweep inside one.
  if (!(radius > 0.0) || !(std::fabs(sweep) > tolerance::kZeroAngle) || !(std::fabs(sweep) < 2.0 * std::numbers::pi)) {
    return false;
  }
  const VessaPoint from{centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle)};
  const double endAngle = startAngle + sweep;
  const VessaPoint to{centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle)};
  PathVertexList path;
  path.AddPoint(centre, false);
  path.AddPoint(from, false);
  // The bulge is the tangent of a quarter of the sweep and carries its sign: a half turn gives 1,
  // a clockwise quarter turn about -0.414.
  path.AddBulge(to, std::tan(sweep / 4.0));
  path.AddPoint(centre, false);
  VessaCurvePtr curve = path.ToCurve();
  return curve && element.SetGeometry(kTypePolyline, std::move(curve), ElementPayload{});
}

bool ArcCentreFrom3Points(const VessaPoint& first, const VessaPoint& middle, const VessaPoint& last,
                          VessaPoint& centre) {
  if (!IsFinitePoint(first) || !IsFinitePoint(middle) || !IsFinitePoint(last)) return false;
  // A coincident first and last leave only two distinct points, which fix no single circle, so
  // this case is settled before the kernel call. First (0,0) and middle (4,0) give centre (2,0).
  if (VessaSameVertex(first, last)) {
    if (VessaSameVertex(first, middle)) return false;
    centre = {(first.x + middle.x) / 2.0, (first.y + middle.y) / 2.0};
    return true;
  }
  VessaArcGeom arc;
  VessaArcFrom3Points(first, middle, last, arc);
  if (VessaArcRadius(arc) < 0.0) return false;  // the kernel's mark of a straight arc
  VessaArcCentre(arc, centre);
  // The centre has already been written here, so callers must rely on it only when the result is
  // true.
  return IsFinitePoint(centre);
}
