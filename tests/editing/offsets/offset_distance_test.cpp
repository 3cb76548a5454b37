// Offsets of open and closed paths measured against their source: every point of every result lies
// at the offset distance from the source (pieces that come closer are never kept), the chain
// offset answers for open paths with bulges and with repeated end vertices, and a closed path
// offset outward always gives a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "../PolylineTestSupport.h"
#include "BulgeSegments.h"
#include "drawing/container/VessaCurves.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/queries/ElementMeasures.h"

namespace offset_distance {
namespace {

class OffsetDistanceTest : public EditingTest {};

using Vertices = std::vector<editing::PathVertexList::Vertex>;

using bulge_segments::Distance;
using bulge_segments::PointAt;
using bulge_segments::Segment;

Segment SegmentOf(const editing::PathVertexList::Vertex& v, const editing::PathVertexList::Vertex& w) {
  return bulge_segments::SegmentOf({v.x, v.y}, v.bulge, {w.x, w.y});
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
      const double nearest = Distance(from, q);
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
const Vertices kBulgedClosed = {{0, 0, 0.2}, {10, 1, 0}, {12, 8, -0.4}, {3, 9, 0.5}, {0, 0, 0}};
const Vertices kTightClosed = {{0, 0, -0.6}, {4, 0, 0}, {4, 3, 0.7}, {2, 3, -0.5}, {0, 3, 0}, {0, 0, 0}};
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
      {"bulged open path, first vertex repeated",
       {{0, 0, 0}, {0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}},
       0.5,
       true},
      {"bulged open path, last vertex repeated",
       {{0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}, {3, 9, 0}},
       2.3,
       true},
      {"bulged open path, both ends repeated",
       {{0, 0, 0}, {0, 0, 0.2}, {10, 1, 0}, {12, 8, -1}, {3, 9, 0}, {3, 9, 0}},
       -0.5,
       true},
      {"first vertex three times", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, -1.0, true},
      {"repeated first vertex carrying a bulge", {{0, 0, 0.4}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1.0, true},
      {"two-vertex line, last repeated", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 1.0, true},
      {"closed outline, closing vertex repeated",
       {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}, {0, 0, 0}},
       1.0,
       true},
      {"closed outline, first vertex repeated",
       {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}, {0, 0, 0}},
       -1.0,
       true},
      {"170-degree turn, outside", kSharpTurn, 0.5, true},
      {"170-degree turn, inside", kSharpTurn, -0.5, true},
      {"170-degree turn, inside: the legs are too close", kSharpTurn, -2.3, false},
      {"closed bulged outline, outside", kBulgedClosed, 1.3, true},
      {"closed bulged outline, outside, wider", kBulgedClosed, 2.3, true},
      {"closed bulged outline, inside", kBulgedClosed, -1.3, true},
      {"closed bulged outline, inside, wider", kBulgedClosed, -2.3, true},
      {"closed outline of tight arcs, outside", kTightClosed, 0.8, true},
      {"closed outline of tight arcs, inside", kTightClosed, -0.8, true},
      {"open path of tight arcs, wider than their radii",
       {{0, 0, 0},
        {2.46655, 5.70434, -0.6055},
        {2.9529, 7.3133, 0},
        {7.9314, 6.11007, 0},
        {7.91742, 5.08312, 0.156},
        {6.79291, 3.76754, 0.1719},
        {3.51692, 5.42482, 0}},
       2.3332,
       false},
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

// A closed outline whose raw curve offset loops round a concave corner: every raw piece comes
// closer than |d|, and the offset is still found (the area the chain offset gives), never an empty
// success. A vector toolpath with an allowance is made this way.
TEST_F(OffsetDistanceTest, ClosedOutlineWhoseRawOffsetLoopsStillGivesItsOffset) {
  const Vertices hexagon = {{4.8, 0.8, 0},   {-9.9, -0.8, 0}, {-5.7, -0.7, 0}, {-7.6, -1.1, 0},
                            {-3.8, -2.2, 0}, {6.1, -2.6, 0},  {4.8, 0.8, 0}};
  const struct { double d, area; } cases[] = {{0.5, 48.84}, {2.0, 112.645}, {-0.3, 21.04}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d);
    auto source = PathOf(hexagon);
    CVessaCurves out;
    EXPECT_EQ(OffsetToContainer(*source, out, c.d, true), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_NEAR(GetArea(*out.GetAt(0)), c.area, 0.01);
    const auto [nearest, farthest] = DistanceRange(hexagon, *out.GetAt(0));
    EXPECT_NEAR(nearest, std::fabs(c.d), kOnOffset);
    EXPECT_NEAR(farthest, std::fabs(c.d), kOnOffset);
  }
}

}  // namespace
}  // namespace offset_distance
