// The geometry routines of element drawing: construction lines and rays clipped to the visible
// rectangle, paths segment by segment, arcs as the coarsest chords within half a pixel, rotated
// curves, and the start points and direction marks of the CAM view.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/render/CadDC.h"
#include "annotation/render/ElementMarks.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PathHelpers.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// The coarsest arc step (radians): even the smallest full circle gets 16 chords.
constexpr double kLargestArcStep = 0.3925;
// The finest arc step as a share of the sweep: no arc takes more than 1000 chords.
constexpr double kFinestArcStepShare = 0.001;
// Chords stay within this many pixels of the true arc.
constexpr double kArcDeviationPixels = 0.5;
// Direction marks: one per 40 mm of a line; a path of this many segments or more is marked every
// eighth of its length, at most seven times.
constexpr double kLineMarksPerMillimetre = 0.025;
constexpr int kManySegments = 6;
constexpr int kPathMarkDivisions = 8;
constexpr int kMostPathMarks = 7;

// Where the infinite line through p with direction d meets the side v = c (u free within
// [low, high]) of the rectangle, for the axis the line is steep along; false when it misses it.
bool MeetSide(double pu, double pv, double du, double dv, double c, double low, double high, double& u) {
  if (dv == 0) return false;
  u = pu + du * (c - pv) / dv;
  return u >= low && u <= high;
}

}  // namespace

void CCadDC::DrawInfiniteLine(CCadElement& element) {
  const VessaCurve* curve = element.GetCurve();
  VessaPoint s{}, e{};
  if (!m_pRettVisibile || !curve || !VessaCurveStartPoint(curve, s) || !VessaCurveEndPoint(curve, e)) return;
  const CRettangolo& r = *m_pRettVisibile;
  const double dx = e.x - s.x, dy = e.y - s.y;
  const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
  const double low = std::min(r.top, r.bottom), high = std::max(r.top, r.bottom);
  VessaPoint a{}, b{};
  const bool steep = std::fabs(dx) < std::fabs(dy);
  if (steep) {
    a.y = low;
    b.y = high;
    if (!MeetSide(s.x, s.y, dx, dy, low, left, right, a.x) || !MeetSide(s.x, s.y, dx, dy, high, left, right, b.x))
      return;
  } else {
    a.x = left;
    b.x = right;
    if (!MeetSide(s.y, s.x, dy, dx, left, low, high, a.y) || !MeetSide(s.y, s.x, dy, dx, right, low, high, b.y)) return;
  }
  if (element.GetType() == kTypeConstructionLine) {
    canvas_->MoveTo(ToDevice(a.x, a.y));
    canvas_->LineTo(ToDevice(b.x, b.y));
    return;
  }
  // A ray runs from its first point towards the side its second point lies on.
  const double along = steep ? (a.y - s.y) * dy : (a.x - s.x) * dx;
  const VessaPoint& end = along > 0 ? a : b;
  canvas_->MoveTo(ToDevice(s.x, s.y));
  canvas_->LineTo(ToDevice(end.x, end.y));
}

void CCadDC::DrawPath(const VessaCurve* curve) {
  if (!curve || !canvas_) return;
  if (curve->kind != kVessaPath) {
    // A curve of another kind draws as its flattening (an arc record as an arc).
    VessaPoint centre{};
    double radius = 0, start = 0, sweep = 0;
    int orientation = 1;
    if (VessaCurveGetArcData(curve, &centre, &radius, &start, &sweep, &orientation)) {
      DrawArc(centre.x, centre.y, radius, start, sweep, orientation >= 0 ? 1 : -1, true);
      return;
    }
    const std::vector<platform::CanvasPoint> points = TessellateToDevice(curve);
    if (points.size() >= 2) canvas_->Polyline(points);
    return;
  }
  VessaPoint start{};
  if (!GetCurveStartPoint(curve, start)) return;
  canvas_->MoveTo(ToDevice(start.x, start.y));
  bool isArc = false;
  VessaPoint centre{}, end{};
  double radius = 0, a0 = 0, sweep = 0;
  int orientation = 1;
  for (int i = 0; VessaCurveGetPathSegment(curve, i, &isArc, &centre, &end, &radius, &a0, &sweep, &orientation); ++i) {
    if (isArc)
      DrawArc(centre.x, centre.y, radius, a0, sweep, orientation >= 0 ? 1 : -1, false);
    else
      canvas_->LineTo(ToDevice(end.x, end.y));
  }
}

int CCadDC::DrawArc(double cx, double cy, double radius, double startAngle, double sweep, int orientation, bool move) {
  if (!canvas_) return 0;
  const double r = std::max(1, mapping_.WorldToScreenLength(radius));
  double step = 2.0 * std::acos(1.0 - kArcDeviationPixels / r);
  if (step >= kLargestArcStep) step = kLargestArcStep;
  if (step <= std::fabs(sweep) * kFinestArcStepShare) step = std::fabs(sweep) * kFinestArcStepShare;
  step *= orientation >= 0 ? 1.0 : -1.0;
  // World to device as ToDevice maps, written out so the chord loop keeps it in registers.
  const double originX = mapping_.originX, originY = mapping_.originY;
  const double scaleX = mapping_.scaleX, scaleY = mapping_.scaleY;
  const auto device = [&](double cosine, double sine) {
    return platform::CanvasPoint{(cx + radius * cosine - originX) * scaleX, (cy + radius * sine - originY) * scaleY};
  };
  const auto at = [&](double angle) { return device(std::cos(angle), std::sin(angle)); };
  if (move)
    canvas_->MoveTo(at(startAngle));
  else
    canvas_->LineTo(at(startAngle));
  const double endAngle = startAngle + sweep;
  int chords = 0;
  if (std::isfinite(step) && step != 0) {
    // The inner points turn by the step's rotation from the first one: two products a point in
    // place of a cosine and a sine. Over the at most 1000 chords of an arc the turned point
    // strays from the evaluated one by a few units in the 13th digit of the radius, far below
    // anything a pixel grid rounds to; the ends are evaluated exactly.
    double a = startAngle + step;
    double cosine = std::cos(a), sine = std::sin(a);
    const double turnCos = std::cos(step), turnSin = std::sin(step);
    for (; orientation >= 0 ? a < endAngle : a > endAngle; a += step, ++chords) {
      canvas_->LineTo(device(cosine, sine));
      const double next = cosine * turnCos - sine * turnSin;
      sine = sine * turnCos + cosine * turnSin;
      cosine = next;
    }
  }
  canvas_->LineTo(at(endAngle));
  return chords + 1;
}

void CCadDC::DrawCurveRotated(const VessaCurve* curve, double cosine, double sine) {
  if (!curve || !canvas_) return;
  const std::vector<platform::CanvasPoint> points = TessellateToDevice(curve, cosine, sine);
  if (points.size() >= 2) canvas_->Polyline(points);
}

void CCadDC::RecordPathStart(const VessaCurve* curve, ElementMarks& marks) const {
  VessaPoint start{};
  if (!curve || !GetCurveStartPoint(curve, start)) return;
  marks.starts.push_back({start.x, start.y});
  ComputeDirectionMarks(curve, marks.directions);
}

void CCadDC::ComputeDirectionMarks(const VessaCurve* curve, std::vector<DirectionMark>& out) const {
  if (!curve || !out.empty()) return;
  VessaPoint s{}, e{};
  if (curve->kind != kVessaPath) {
    if (!VessaCurveStartPoint(curve, s) || !VessaCurveEndPoint(curve, e)) return;
    const double length = std::hypot(e.x - s.x, e.y - s.y);
    const int n = std::max(1, static_cast<int>(length * m_dMmPerUnita * kLineMarksPerMillimetre));
    const double angle = std::atan2(e.y - s.y, e.x - s.x);
    for (int i = 0; i < n; ++i) {
      const double t = (i + 0.5) / n;
      out.push_back({s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, angle});
    }
    return;
  }
  const std::vector<PathPiece> pieces = PathPieces(curve);
  if (pieces.empty()) return;
  if (static_cast<int>(pieces.size()) < kManySegments) {
    for (const PathPiece& p : pieces) out.push_back(p.At(p.length / 2));
    return;
  }
  double total = 0;
  for (const PathPiece& p : pieces) total += p.length;
  const double spacing = total / kPathMarkDivisions;
  if (!(spacing > 0)) return;
  double walked = 0;
  int next = 1;
  for (const PathPiece& p : pieces) {
    while (next <= kMostPathMarks && next * spacing <= walked + p.length) {
      out.push_back(p.At(next * spacing - walked));
      ++next;
    }
    walked += p.length;
  }
}

std::vector<CCadDC::PathPiece> CCadDC::PathPieces(const VessaCurve* curve) {
  std::vector<PathPiece> pieces;
  VessaPoint from{};
  if (!GetCurveStartPoint(curve, from)) return pieces;
  bool isArc = false;
  VessaPoint centre{}, end{};
  double radius = 0, a0 = 0, sweep = 0;
  int orientation = 1;
  for (int i = 0; VessaCurveGetPathSegment(curve, i, &isArc, &centre, &end, &radius, &a0, &sweep, &orientation); ++i) {
    PathPiece p;
    p.from = from;
    p.to = end;
    p.isArc = isArc;
    p.centre = centre;
    p.radius = radius;
    p.startAngle = a0;
    p.sweep = sweep;
    p.length = isArc ? std::fabs(radius * sweep) : std::hypot(end.x - from.x, end.y - from.y);
    pieces.push_back(p);
    from = end;
  }
  return pieces;
}

DirectionMark CCadDC::PathPiece::At(double distance) const {
  if (!isArc || radius <= 0) {
    const double t = length > 0 ? distance / length : 0;
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, std::atan2(to.y - from.y, to.x - from.x)};
  }
  const double turn = sweep >= 0 ? distance / radius : -distance / radius;
  const double a = startAngle + turn;
  const double tangent = a + (sweep >= 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), tangent};
}
