// Offsets of open and closed paths measured against their source: every point of every result lies
// at the offset distance from the source (pieces that come closer are never kept), the chain
// offset answers for open paths with bulges and with repeated end vertices, and a closed path
// offset outward always gives a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/queries/ElementMeasures.h"

namespace offset_distance {
namespace {

class OffsetDistanceTest : public EditingTest {};

using Vertices = std::vector<editing::PathVertexList::Vertex>;

// One segment of a path: a line (bulge 0) or an arc with its centre, radius and sweep.
struct Segment {
  VessaPoint a, b;
  double bulge;
  VessaPoint centre{};
  double radius = 0, start = 0, sweep = 0;
};

Segment SegmentOf(const editing::PathVertexList::Vertex& v, const editing::PathVertexList::Vertex& w) {
  Segment s{{v.x, v.y}, {w.x, w.y}, v.bulge};
  if (std::fabs(s.bulge) < 1e-12) return s;
  const double dx = w.x - v.x, dy = w.y - v.y, chord = std::hypot(dx, dy);
  const double b = s.bulge, along = (1 - b * b) / (4 * b);
  s.centre = {(v.x + w.x) / 2 - dy * along, (v.y + w.y) / 2 + dx * along};
  s.radius = chord * (1 + b * b) / (4 * std::fabs(b));
  s.start = std::atan2(v.y - s.centre.y, v.x - s.centre.x);
  s.sweep = 4 * std::atan(b);
  return s;
}

VessaPoint PointAt(const Segment& s, double t) {
  if (s.radius == 0) return {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
  const double a = s.start + t * s.sweep;
  return {s.centre.x + s.radius * std::cos(a), s.centre.y + s.radius * std::sin(a)};
}

double Distance(const Segment& s, const VessaPoint& q) {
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

std::vector<Segment> SegmentsOf(const Vertices& v) {
  std::vector<Segment> out;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) out.push_back(SegmentOf(v[i], v[i + 1]));
  return out;
}

// The smallest and largest distance from the source of points sampled along the result.
std::pair<double, double> DistanceRange(const Vertices& source, const CCadElement& result) {
  const std::vector<Segment> from = SegmentsOf(source);
  std::pair<double, double> range{HUGE_VAL, 0.0};
  for (const Segment& s : SegmentsOf(VerticesOf(const_cast<CCadElement&>(result).GetCurve(1)))) {
    for (int k = 0; k <= 64; ++k) {
      const VessaPoint q = PointAt(s, k / 64.0);
      double nearest = HUGE_VAL;
      for (const Segment& f : from) nearest = std::min(nearest, Distance(f, q));
      range.first = std::min(range.first, nearest);
      range.second = std::max(range.second, nearest);
    }
  }
  return range;
}

std::unique_ptr<CCadElement> PathOf(const Vertices& v) {
  std::vector<TestVertex> t;
  for (const auto& x : v) t.push_back({x.x, x.y, x.bulge});
  return MakePolyline(t);
}

// Points off the offset by more than this (mm) are wrong; the kernel joins pieces within 1e-5.
constexpr double kOnOffset = 1e-4;

const Vertices kBulgedOpen = {{0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}};
const Vertices kSharpTurn = {{0, 0, 0}, {10, 0, 0}, {0, 1.7, 0}};

// Every result of either offset lies at |d| from its source, and the chain offset of an open
// path finds the offset wherever one exists (items with `some` set).
TEST_F(OffsetDistanceTest, EveryResultLiesAtTheDistanceFromTheSource) {
  struct Case {
    const char* name;
    Vertices source;
    double d;
    bool some;  // a valid offset exists and the chain offset must give it
  };
  const Case cases[] = {
      {"bulged open path, outside of the bends", kBulgedOpen, 0.5, true},
      {"bulged open path, wider", kBulgedOpen, 2.3, true},
      {"bulged open path, inside of the half circle", kBulgedOpen, -0.5, true},
      {"bulged open path, inside, wider", kBulgedOpen, -2.3, true},
      {"first vertex repeated", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1.0, true},
      {"last vertex repeated", {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 5, 0}}, -1.0, true},
      {"middle vertex repeated", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1.0, true},
      {"both ends repeated with a bulge", {{0, 0, 0}, {0, 0, 0.3}, {8, 0, 0}, {8, 4, 0}, {8, 4, 0}}, 0.7, true},
      {"bulged open path, first vertex repeated", {{0, 0, 0}, {0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}}, 0.5, true},
      {"bulged open path, last vertex repeated", {{0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}, {3, 9, 0}}, 2.3, true},
      {"bulged open path, both ends repeated", {{0, 0, 0}, {0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}, {3, 9, 0}},
       -0.5, true},
      {"first vertex three times", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, -1.0, true},
      {"repeated first vertex carrying a bulge", {{0, 0, 0.4}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1.0, true},
      {"two-vertex line, last repeated", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 1.0, true},
      {"closed outline, closing vertex repeated", {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}, {0, 0, 0}},
       1.0, true},
      {"closed outline, first vertex repeated", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}},
       -1.0, true},
      {"170-degree turn, outside", kSharpTurn, 0.5, true},
      {"170-degree turn, inside", kSharpTurn, -0.5, true},
      {"170-degree turn, inside: the legs are too close", kSharpTurn, -2.3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << ", d " << c.d);
    auto source = PathOf(c.source);
    for (bool byChains : {false, true}) {
      SCOPED_TRACE(byChains ? "by chains" : "plain");
      CVessaCurves out;
      if (byChains) {
        OffsetToContainerByChains(*source, out, c.d, true);
      } else {
        OffsetToContainer(*source, out, c.d, true);
      }
      if (byChains && c.some) {
        EXPECT_GE(out.GetSize(), 1);
      }
      for (int i = 0; i < out.GetSize(); ++i) {
        const auto [nearest, farthest] = DistanceRange(c.source, *out.GetAt(i));
        EXPECT_NEAR(nearest, std::fabs(c.d), kOnOffset) << "result " << i;
        EXPECT_NEAR(farthest, std::fabs(c.d), kOnOffset) << "result " << i;
      }
    }
  }
}

}  // namespace
}  // namespace offset_distance
