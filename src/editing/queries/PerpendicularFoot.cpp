// Feet of perpendiculars from a point onto an element: projections on straight pieces, and on
// curved pieces the crossings of the line through the point and the piece's centre (which meets a
// circle at right angles). Smooth curves are read as arcs through each three vertices of their
// display path. Of every candidate the one nearest a reference point wins.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/queries/ElementQueries.h"
#include "editing/queries/LineBuilders.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// Candidates further than this (mm) from the reference in x or y are not points of the drawing.
constexpr double kFarAway = 1e9;
// The best squared distance starts at the square of that reach, so that every candidate within
// it can win (a start at kFarAway itself would drop any foot more than 31.6 m away).
constexpr double kFarAwaySquared = kFarAway * kFarAway;

// The candidate nearest the reference so far.
struct NearestCandidate {
  VessaPoint reference;
  double bestSquared = kFarAwaySquared;
  VessaPoint best{0, 0};
  bool found = false;

  void Keep(const VessaPoint& p) {
    const double dx = p.x - reference.x, dy = p.y - reference.y;
    if (std::fabs(dx) > kFarAway || std::fabs(dy) > kFarAway) return;
    const double squared = dx * dx + dy * dy;
    if (squared < bestSquared) {
      bestSquared = squared;
      best = p;
      found = true;
    }
  }
};

// The bounded crossings of a curved piece with the long line through point and the piece's centre.
void KeepRadialCrossings(const VessaCurve* piece, const VessaPoint& centre, double radius, const VessaPoint& point,
                         NearestCandidate& nearest) {
  VessaCurvePtr radial = LongLineThrough(point, centre, radius);
  if (!piece || !radial) return;
  CPointList crossings;
  IntersectCurvesToPoints(piece, radial.get(), crossings, false);
  for (int i = 0; i < crossings.GetSize(); ++i) nearest.Keep({crossings[i]->x, crossings[i]->y});
}

// The projection of point on a straight piece when it falls inside the piece.
void KeepProjection(const VessaCurve* line, const VessaPoint& point, NearestCandidate& nearest) {
  if (!line) return;
  VessaParam position = line->start;
  VessaPoint foot;
  if (!VessaCurveProject(line, point, &position, foot)) return;
  VessaPoint on;
  if (VessaCurvePointAt(line, position, on)) nearest.Keep(on);
}

void CircleCandidates(CCadElement& element, const VessaPoint& point, NearestCandidate& nearest) {
  const VessaCurve* circle = element.GetCurve(0);
  VessaPoint centre;
  double radius = 0;
  if (VessaCurveGetArcData(circle, &centre, &radius, nullptr, nullptr, nullptr)) {
    KeepRadialCrossings(circle, centre, radius, point, nearest);
  }
}

// Splines, ellipses and smart shapes: the arcs through each three consecutive display vertices.
void SmoothCurveCandidates(CCadElement& element, const VessaPoint& point, NearestCandidate& nearest) {
  CPointList vertices;
  if (!element.GetVertices(vertices)) return;
  if (element.IsClosed() && vertices.GetSize() > 0) vertices.AddXY(vertices[0]->x, vertices[0]->y, 1);
  for (int i = 0; i + 2 < vertices.GetSize(); ++i) {
    const VessaPoint a{vertices[i]->x, vertices[i]->y}, b{vertices[i + 1]->x, vertices[i + 1]->y};
    const VessaPoint c{vertices[i + 2]->x, vertices[i + 2]->y};
    VessaPoint centre;
    if (!ArcCentreFrom3Points(a, b, c, centre)) continue;
    VessaCurvePtr arc(VessaCurveNewArc3Points(a, b, c));
    KeepRadialCrossings(arc.get(), centre, std::hypot(a.x - centre.x, a.y - centre.y), point, nearest);
  }
}

void SegmentCandidates(CCadElement& element, const VessaPoint& point, NearestCandidate& nearest) {
  CElencoSegmenti segments;
  if (!element.GetSegments(segments, false)) return;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento& s = *segments.GetAt(i);
    if (s.IsArc()) {
      VessaCurvePtr arc(VessaCurveNewArcBulge(s.start, s.end, std::tan(s.sweep / 4.0)));
      KeepRadialCrossings(arc.get(), s.centre, s.radius, point, nearest);
    } else {
      VessaCurvePtr line(VessaCurveNewLine(s.start, s.end));
      KeepProjection(line.get(), point, nearest);
    }
  }
}

}  // namespace

bool PerpendicularFoot(CCadElement& element, const VessaPoint& point, const VessaPoint& reference, double& x,
                       double& y) {
  NearestCandidate nearest{reference};
  switch (drawing::DescribeElementType(element.GetType()).outline) {
    case drawing::TypeOutline::kLine:
      KeepProjection(element.GetCurve(0), point, nearest);
      break;
    case drawing::TypeOutline::kPoint:
      return false;
    case drawing::TypeOutline::kCircle:
      CircleCandidates(element, point, nearest);
      break;
    case drawing::TypeOutline::kShownCurve:
      SmoothCurveCandidates(element, point, nearest);
      break;
    case drawing::TypeOutline::kPath:
    case drawing::TypeOutline::kRegion:
    case drawing::TypeOutline::kNone:
      SegmentCandidates(element, point, nearest);
      break;
  }
  if (!nearest.found) return false;
  x = nearest.best.x;
  y = nearest.best.y;
  return true;
}
