// Shared by the offset and Boolean tests of every subsystem: a path segment given by its ends and
// bulge (0: a line) as a line or an arc with centre, radius, start angle and signed sweep, its
// points, and the exact distance from a point to it (to the carrier where the foot lies on the
// segment, else to the nearer end). Results are judged against these, not against the kernel.
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Records.h"

namespace bulge_segments {

struct Segment {
  VessaPoint a, b;
  double bulge = 0.0;
  VessaPoint centre{};
  double radius = 0.0, start = 0.0, sweep = 0.0;
};

inline Segment SegmentOf(const VessaPoint& from, double bulge, const VessaPoint& to) {
  Segment s{from, to, bulge};
  if (std::fabs(s.bulge) < 1e-12) return s;
  const double dx = to.x - from.x, dy = to.y - from.y, chord = std::hypot(dx, dy);
  const double b = s.bulge, along = (1 - b * b) / (4 * b);
  s.centre = {(from.x + to.x) / 2 - dy * along, (from.y + to.y) / 2 + dx * along};
  s.radius = chord * (1 + b * b) / (4 * std::fabs(b));
  s.start = std::atan2(from.y - s.centre.y, from.x - s.centre.x);
  s.sweep = 4 * std::atan(b);
  return s;
}

inline VessaPoint PointAt(const Segment& s, double t) {
  if (s.radius == 0) return {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
  const double a = s.start + t * s.sweep;
  return {s.centre.x + s.radius * std::cos(a), s.centre.y + s.radius * std::sin(a)};
}

inline double Distance(const Segment& s, const VessaPoint& q) {
  const double ends = std::min(std::hypot(q.x - s.a.x, q.y - s.a.y), std::hypot(q.x - s.b.x, q.y - s.b.y));
  if (s.radius == 0) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? ((q.x - s.a.x) * dx + (q.y - s.a.y) * dy) / l2 : -1;
    if (t <= 0 || t >= 1) return ends;
    return std::fabs((q.x - s.a.x) * dy - (q.y - s.a.y) * dx) / std::sqrt(l2);
  }
  // The angle of q from the arc's start, measured in the arc's own direction.
  double delta = std::atan2(q.y - s.centre.y, q.x - s.centre.x) - s.start;
  if (s.sweep < 0) delta = -delta;
  delta = std::fmod(delta + 4 * std::numbers::pi, 2 * std::numbers::pi);
  if (delta > std::fabs(s.sweep)) return ends;
  return std::fabs(std::hypot(q.x - s.centre.x, q.y - s.centre.y) - s.radius);
}

// Distance from q to the nearest of the segments.
inline double Distance(const std::vector<Segment>& from, const VessaPoint& q) {
  double nearest = HUGE_VAL;
  for (const Segment& s : from) nearest = std::min(nearest, Distance(s, q));
  return nearest;
}

}  // namespace bulge_segments
