// Geometry on glyph contours: evaluation, tight ink boxes from the curves' extrema, and
// flattening to polylines with a guaranteed distance to the curve (text explodes into polylines
// and the filled text path is drawn as polygons).
#include <algorithm>
#include <cmath>

#include "platform/fonts/Fonts.h"

namespace platform {
namespace {

OutlinePoint Lerp(const OutlinePoint& a, const OutlinePoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double Length(double x, double y) { return std::hypot(x, y); }

void Grow(OutlineBox& box, const OutlinePoint& p) {
  if (box.empty) {
    box = {p.x, p.y, p.x, p.y, false};
    return;
  }
  box.left = std::min(box.left, p.x);
  box.right = std::max(box.right, p.x);
  box.bottom = std::min(box.bottom, p.y);
  box.top = std::max(box.top, p.y);
}

// Roots in (0, 1) of a t^2 + b t + c, degenerate forms included.
int UnitRoots(double a, double b, double c, double roots[2]) {
  int n = 0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) roots[n++] = t;
  };
  if (std::abs(a) < 1e-12 * (std::abs(b) + std::abs(c) + 1e-300)) {
    if (b != 0) keep(-c / b);
    return n;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  const double s = std::sqrt(disc);
  keep((-b + s) / (2 * a));
  keep((-b - s) / (2 * a));
  return n;
}

// Adds the points where one coordinate of the segment has a turning point.
void GrowByExtrema(OutlineBox& box, const OutlinePoint& from, const OutlineSegment& s) {
  double roots[2];
  for (int axis = 0; axis < 2; ++axis) {
    auto v = [axis](const OutlinePoint& p) { return axis == 0 ? p.x : p.y; };
    int n = 0;
    if (s.kind == SegmentKind::Quadratic) {
      // B'(t) / 2 = (b - a) + t (a - 2b + c)
      n = UnitRoots(0, v(from) - 2 * v(s.p[0]) + v(s.p[1]), v(s.p[0]) - v(from), roots);
    } else if (s.kind == SegmentKind::Cubic) {
      // B'(t) / 3 = (p - 2q + r) t^2 + 2 (q - p) t + p with p, q, r the control-point steps
      const double p = v(s.p[0]) - v(from), q = v(s.p[1]) - v(s.p[0]), r = v(s.p[2]) - v(s.p[1]);
      n = UnitRoots(p - 2 * q + r, 2 * (q - p), p, roots);
    }
    for (int i = 0; i < n; ++i) Grow(box, EvaluateSegment(from, s, roots[i]));
  }
}

// Chords needed so that no point of the curve strays more than `tolerance` from them. A chord
// over a parameter step h departs from the curve by at most max|B''| h^2 / 8, and |B''| is
// bounded by the control polygon's second differences.
int PiecesFor(const OutlinePoint& from, const OutlineSegment& s, double tolerance) {
  double bound = 0;  // max|B''| / 8
  if (s.kind == SegmentKind::Quadratic) {
    bound = 2 * Length(from.x - 2 * s.p[0].x + s.p[1].x, from.y - 2 * s.p[0].y + s.p[1].y) / 8;
  } else if (s.kind == SegmentKind::Cubic) {
    const double d1 = Length(from.x - 2 * s.p[0].x + s.p[1].x, from.y - 2 * s.p[0].y + s.p[1].y);
    const double d2 = Length(s.p[0].x - 2 * s.p[1].x + s.p[2].x, s.p[0].y - 2 * s.p[1].y + s.p[2].y);
    bound = 6 * std::max(d1, d2) / 8;
  }
  if (!(bound > 0)) return 1;
  const double n = std::ceil(std::sqrt(bound / tolerance));
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxFlattenPieces)));
}

}  // namespace

OutlinePoint EvaluateSegment(const OutlinePoint& from, const OutlineSegment& s, double t) {
  switch (s.kind) {
    case SegmentKind::Line:
      return Lerp(from, s.p[0], t);
    case SegmentKind::Quadratic:
      return Lerp(Lerp(from, s.p[0], t), Lerp(s.p[0], s.p[1], t), t);
    case SegmentKind::Cubic: {
      const OutlinePoint ab = Lerp(from, s.p[0], t), bc = Lerp(s.p[0], s.p[1], t), cd = Lerp(s.p[1], s.p[2], t);
      return Lerp(Lerp(ab, bc, t), Lerp(bc, cd, t), t);
    }
  }
  return from;
}

OutlineBox OutlineBounds(const Contour& contour) {
  OutlineBox box;
  if (contour.segments.empty()) return box;
  Grow(box, contour.start);
  OutlinePoint from = contour.start;
  for (const OutlineSegment& s : contour.segments) {
    Grow(box, s.end());
    GrowByExtrema(box, from, s);
    from = s.end();
  }
  return box;
}

OutlineBox OutlineBounds(const TextOutline& outline) {
  OutlineBox box;
  for (const GlyphOutline& glyph : outline.glyphs) {
    for (const Contour& contour : glyph.contours) {
      const OutlineBox b = OutlineBounds(contour);
      if (b.empty) continue;
      Grow(box, {b.left, b.bottom});
      Grow(box, {b.right, b.top});
    }
  }
  return box;
}

std::vector<OutlinePoint> FlattenContour(const Contour& contour, double tolerance) {
  if (!(tolerance >= kMinFlattenTolerance)) tolerance = kMinFlattenTolerance;  // NaN too
  std::vector<OutlinePoint> points;
  points.push_back(contour.start);
  OutlinePoint from = contour.start;
  for (const OutlineSegment& s : contour.segments) {
    const int pieces = s.kind == SegmentKind::Line ? 1 : PiecesFor(from, s, tolerance);
    for (int i = 1; i < pieces; ++i) points.push_back(EvaluateSegment(from, s, double(i) / pieces));
    points.push_back(s.end());  // exact, so the polyline closes on the start point bit for bit
    from = s.end();
  }
  return points;
}

}  // namespace platform
