// Segment work for the stroke detection of engraving-font outlines: cusps, splits at touching
// ends and retraced segments. Arcs are split on their own circle, so a split keeps the curve.
#include "editing/textoutlines/OutlineSegments.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"

#include <cmath>
#include <numbers>

using namespace editing;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// Wrapped into [-pi, pi).
double WrapAngle(double a) {
  a = std::fmod(a + kPi, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a - kPi;
}

double Manhattan(const VessaPoint& a, const VessaPoint& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

// The turn from the arc's start to the direction of point, measured the way the arc runs: in
// [0, 2*pi) for a counter-clockwise arc, (-2*pi, 0] for a clockwise one.
double TurnAlong(const CSegmento& arc, const VessaPoint& point) {
  double turn = std::atan2(point.y - arc.centre.y, point.x - arc.centre.x) - arc.startAngle;
  turn = std::fmod(turn, kTwoPi);
  if (arc.sweep >= 0 && turn < 0) turn += kTwoPi;
  if (arc.sweep < 0 && turn > 0) turn -= kTwoPi;
  return turn;
}

// Cuts segment at point (on it) into two: segment keeps the first part, the result is the second.
CSegmento SplitAt(CSegmento& segment, const VessaPoint& point) {
  CSegmento second = segment;
  if (segment.IsArc()) {
    const double turn = TurnAlong(segment, point);
    second.startAngle = segment.startAngle + turn;
    second.sweep = segment.sweep - turn;
    segment.sweep = turn;
  }
  segment.end = point;
  second.start = point;
  segment.ComputeMid();
  second.ComputeMid();
  return second;
}

// The first end of another long segment that lies on p away from p's own ends.
bool FindTouchingEnd(const std::vector<CSegmento>& segments, std::size_t p, double minLength, double distance,
                     VessaPoint& at) {
  const CSegmento& s = segments[p];
  for (std::size_t t = 0; t < segments.size(); ++t) {
    if (t == p || segments[t].GetLength() < minLength) continue;
    for (const VessaPoint& q : {segments[t].start, segments[t].end}) {
      if (Manhattan(q, s.start) > tolerance::kZeroLength && Manhattan(q, s.end) > tolerance::kZeroLength &&
          LiesOnSegment(s, q, distance)) {
        at = q;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<CSegmento> editing::SegmentsOf(const CElencoSegmenti& list) {
  std::vector<CSegmento> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(*list.GetAt(i));
  return out;
}

std::vector<int> FindPathCusps(const std::vector<CSegmento>& segments) {
  std::vector<int> cusps;
  const std::size_t n = segments.size();
  for (std::size_t i = 0; i < n; ++i) {
    const CSegmento& previous = segments[(i + n - 1) % n];
    const double reversed = previous.GetEndAngle() + kPi;
    if (std::fabs(WrapAngle(segments[i].GetStartAngle() - reversed)) < kCuspAngle) cusps.push_back(static_cast<int>(i));
  }
  return cusps;
}

bool editing::LiesOnSegment(const CSegmento& segment, const VessaPoint& point, double distance) {
  if (segment.IsArc()) {
    const double fromCentre = VessaPointDistance(point, segment.centre);
    if (std::fabs(fromCentre - segment.radius) > distance) return false;
    return std::fabs(TurnAlong(segment, point)) <= std::fabs(segment.sweep) ||
           VessaPointDistance(point, segment.start) <= distance || VessaPointDistance(point, segment.end) <= distance;
  }
  const double dx = segment.end.x - segment.start.x, dy = segment.end.y - segment.start.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0) return VessaPointDistance(point, segment.start) <= distance;
  const double u = ((point.x - segment.start.x) * dx + (point.y - segment.start.y) * dy) / length2;
  if (u < 0 || u > 1) return false;
  const VessaPoint foot{segment.start.x + u * dx, segment.start.y + u * dy};
  return VessaPointDistance(point, foot) <= distance;
}

void editing::SplitAtTouchingEnds(std::vector<CSegmento>& segments, double minLength, double tolerance, int maxSplits) {
  int splits = 0;
  for (std::size_t p = 0; p < segments.size() && splits < maxSplits;) {
    VessaPoint at{0, 0};
    if (segments[p].GetLength() >= minLength && FindTouchingEnd(segments, p, minLength, 2.0 * tolerance, at)) {
      CSegmento second = SplitAt(segments[p], at);
      segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(p) + 1, second);
      ++splits;
      continue;  // the first half again
    }
    ++p;
  }
}

void editing::RemoveReversedSegments(std::vector<CSegmento>& segments, double tolerance) {
  std::vector<CSegmento> kept;
  for (const CSegmento& s : segments) {
    bool retraces = false;
    // Ends alone would take the two halves of a circle for one arc retraced: the middles must meet too.
    for (const CSegmento& k : kept)
      if (Manhattan(s.start, k.end) + Manhattan(s.end, k.start) < tolerance && Manhattan(s.mid, k.mid) < tolerance)
        retraces = true;
    if (!retraces) kept.push_back(s);
  }
  segments = std::move(kept);
}
