// Closing paths: an end vertex dragged onto the other end (an arc there keeps its middle point), a
// closing vertex appended, a nearly closed path snapped shut, and a closing arc turned round.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../PolylineTestSupport.h"
#include "editing/polylines/PolylineClose.h"
#include "kernel/curves/Arc.h"

namespace {

// These tests close small paths in four ways and compare the vertex list read with VerticesOf
// afterwards with the one the path started with. ClosePath moves an end, CloseWithVertex adds one,
// SnapClosePath removes a tiny gap and FixClosingArc rewrites only the bulge of the last segment.
// Coordinates that must land on another vertex are compared exactly, while recomputed bulges get a
// tolerance. Refusals must return false and leave the last vertex where it was.
class PolylineClose : public EditingTest {};

// The bulge is taken from the first vertex, because a vertex stores the bulge of the segment after
// it; the bulge of the second is ignored. The point starts as NAN, so if the call leaves it unset,
// later nearness checks fail instead of passing by luck.
VessaPoint ArcMiddle(const editing::PathVertexList::Vertex& from, const editing::PathVertexList::Vertex& to) {
  VessaPoint middle{NAN, NAN};
  VessaArcPointTangent(VessaArcGeom{{from.x, from.y}, from.bulge, {to.x, to.y}}, 0.5, &middle, nullptr);
  return middle;
}

TEST_F(PolylineClose, ClosePathMovesOneEndOntoTheOther) {
  struct Case {
    const char* name;
    bool moveEnd;
    TestVertex start, end;  // where the two end vertices must be afterwards
  };
  // Whichever end moves, both ends must finish on the one that stayed: (1, 9) goes to (0, 0) in
  // the first case, and (0, 0) goes to (1, 9) in the second. The count stays at 4 because a vertex
  // is moved, not added.
  const Case cases[] = {
      {"last vertex onto the start", true, {0, 0}, {0, 0}},
      {"first vertex onto the end", false, {1, 9}, {1, 9}},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {1, 9}});
    ASSERT_TRUE(ClosePath(*e, c.moveEnd)) << c.name;
    const auto v = VerticesOf(e->GetCurve());
    ASSERT_EQ(v.size(), 4u) << c.name;
    EXPECT_EQ(v.front().x, c.start.x) << c.name;
    EXPECT_EQ(v.front().y, c.start.y) << c.name;
    EXPECT_EQ(v.back().x, c.end.x) << c.name;
    EXPECT_EQ(v.back().y, c.end.y) << c.name;
    EXPECT_EQ(v[1].x, 10.0) << "inner vertices stay";
    EXPECT_TRUE(e->IsClosed()) << c.name;
    EXPECT_TRUE(e->IsModified()) << c.name;
  }
}

TEST_F(PolylineClose, AClosingArcKeepsItsMiddlePoint) {
  // The last segment bulges out on the left; dragging its end onto the start keeps the arc
  // passing through the middle point it had.
  auto e = MakePolyline({{0, 0}, {10, 0}, {10, 10, 0.4}, {0, 8}});
  const auto before = VerticesOf(e->GetCurve());
  // The middle must be measured before ClosePath, since the call moves the end vertex and changes
  // the bulge this point is computed from.
  const VessaPoint middle = ArcMiddle(before[2], before[3]);
  ASSERT_TRUE(ClosePath(*e, true));
  const auto after = VerticesOf(e->GetCurve());
  EXPECT_EQ(after[3].x, 0.0);
  EXPECT_EQ(after[3].y, 0.0);
  // A straight segment has no centre or radius, so the bulge has to be clearly away from zero
  // before the circle is evaluated below.
  ASSERT_TRUE(std::fabs(after[2].bulge) > 1e-3) << "still an arc";
  VessaArcGeom arc{{after[2].x, after[2].y}, after[2].bulge, {after[3].x, after[3].y}};
  VessaPoint centre;
  VessaArcCentre(arc, centre);
  // The old middle point lies on the new arc's circle exactly when its distance from the centre
  // equals the radius. The bulge itself may change, since the chord now runs from (10, 10) to (0,
  // 0) instead of to (0, 8).
  EXPECT_NEAR(std::hypot(middle.x - centre.x, middle.y - centre.y), VessaArcRadius(arc), 1e-9);
}

TEST_F(PolylineClose, RefusedClosing) {
  struct Case {
    const char* name;
    std::int16_t type;
    std::vector<TestVertex> vertices;
  };
  // In the last case the final arc starts at (0.005, 0.005), so moving its end to (0, 0) would
  // leave a chord of about 0.007, shorter than the drawing tolerance of 0.02. The two-vertex case
  // would put both ends of its only segment on one point.
  const Case cases[] = {
      {"already closed", kTypePolyline, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
      {"closed within the drawing tolerance", kTypePolyline, {{0, 0}, {10, 0}, {10, 10}, {0.01, 0}}},
      {"one segment would fold onto itself", kTypePolyline, {{0, 0}, {10, 0}}},
      {"the arc's far end lies on the target", kTypePolyline, {{0, 0}, {10, 0}, {0.005, 0.005, 0.5}, {5, -5}}},
  };
  for (const Case& c : cases) {
    auto e = MakePath(c.type, c.vertices);
    const auto before = VerticesOf(e->GetCurve());
    // back() on an empty vector is undefined, so the vertices must be there before the last ones
    // are compared.
    ASSERT_FALSE(before.empty()) << c.name;
    EXPECT_FALSE(ClosePath(*e, true)) << c.name;
    const auto after = VerticesOf(e->GetCurve());
    ASSERT_EQ(after.size(), before.size()) << c.name;
    EXPECT_EQ(after.back().x, before.back().x) << c.name;
    EXPECT_EQ(after.back().y, before.back().y) << c.name;
  }
  // A line element is refused by both ways of closing.
  auto line = MakeLine({0, 0}, {5, 5});
  EXPECT_FALSE(ClosePath(*line, true));
  EXPECT_FALSE(CloseWithVertex(*line));
}

TEST_F(PolylineClose, OpenRegionBoundaryCloses) {
  for (bool moveEnd : {true, false}) {
    auto square = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    CCadElement region(1);
    ASSERT_EQ(region.SetRegion(*square, true, false, 0), 1);
    // A boundary read from a damaged drawing: its closing vertex is off the start.
    VessaVertexArray& a = VessaCurvePath(region.GetCurve())->main;
    // The start is read back from the stored array, so the test does not depend on which corner
    // the region begins at.
    const VessaPoint start{a.vertices[0], a.vertices[1]};
    const VessaPoint open{start.x + 0.5, start.y + 0.25};
    a.vertices[3 * (a.count - 1)] = open.x;
    a.vertices[3 * (a.count - 1) + 1] = open.y;
    ASSERT_FALSE(region.IsClosed());
    ASSERT_TRUE(ClosePath(region, moveEnd)) << moveEnd;
    const auto v = VerticesOf(region.GetCurve());
    // With moveEnd the shifted vertex returns to the start; without it the start follows to the
    // shifted position, so the expected point is the end that did not move.
    const VessaPoint expected = moveEnd ? start : open;
    EXPECT_EQ(v.front().x, expected.x) << moveEnd;
    EXPECT_EQ(v.front().y, expected.y) << moveEnd;
    EXPECT_EQ(v.back().x, expected.x) << moveEnd;
    EXPECT_EQ(v.back().y, expected.y) << moveEnd;
  }
}

TEST_F(PolylineClose, CloseWithVertexAppendsTheStart) {
  struct Case {
    const char* name;
    std::int16_t type;
    std::vector<TestVertex> vertices;
    bool changed;
    std::size_t vertexCount;
  };
  // The single segment becomes (0, 0), (10, 0), (0, 0), a shape ClosePath refuses to make but
  // appending a vertex allows. The closed polyline already ends at the origin, so the checks on
  // the last vertex hold there without a change.
  const Case cases[] = {
      {"open polyline", kTypePolyline, {{0, 0}, {10, 0}, {10, 10}}, true, 4},
      {"a single segment goes out and back", kTypePolyline, {{0, 0}, {10, 0}}, true, 3},
      {"closed polyline", kTypePolyline, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, false, 4},
      {"open region boundary", kTypeRegion, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 5},
  };
  for (const Case& c : cases) {
    auto e = MakePath(c.type, c.vertices);
    EXPECT_EQ(CloseWithVertex(*e), c.changed) << c.name;
    const auto v = VerticesOf(e->GetCurve());
    ASSERT_EQ(v.size(), c.vertexCount) << c.name;
    EXPECT_EQ(v.back().x, 0.0) << c.name;
    EXPECT_EQ(v.back().y, 0.0) << c.name;
    EXPECT_EQ(e->GetType(), c.type) << c.name;
  }
}

TEST_F(PolylineClose, SnapClosePathMakesTheEndsOne) {
  struct Case {
    const char* name;
    VessaPoint last;
    bool changed;
  };
  // The drawing tolerance is 0.02: a gap below it counts as closed and is snapped shut.
  const Case cases[] = {
      {"gap of a hundredth", {0.01, -0.01}, true},
      {"gap at the geometric zero", {1e-8, 0}, true},
      {"already exact", {0, 0}, false},
      {"open", {0.5, 0}, false},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline({{0, 0}, {10, 0}, {10, 10, 0.3}, {c.last.x, c.last.y}});
    EXPECT_EQ(SnapClosePath(*e), c.changed) << c.name;
    const auto v = VerticesOf(e->GetCurve());
    if (c.changed) {
      EXPECT_EQ(v.back().x, 0.0) << c.name;
      EXPECT_EQ(v.back().y, 0.0) << c.name;
      // The end moves by at most about 0.014 against a chord of about 14.1, so the bulge may shift
      // slightly but has to stay close to 0.3.
      EXPECT_NEAR(v[2].bulge, 0.3, 5e-3) << c.name << ": the arc keeps its shape";
    } else {
      EXPECT_EQ(v.back().x, c.last.x) << c.name;
    }
  }
}

TEST_F(PolylineClose, FixClosingArcTurnsTheLongArcRound) {
  struct Case {
    const char* name;
    double bulge;
    bool changed;
  };
  // tan(sweep / 4): 2 is a sweep of about 4.43 rad, 1 exactly half a turn.
  const Case cases[] = {
      {"counter-clockwise beyond half a turn", 2.0, true},
      {"clockwise beyond half a turn", -2.0, true},
      {"half a turn exactly", 1.0, false},
      {"short arc", 0.3, false},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline({{0, 0}, {10, 0}, {10, 10, c.bulge}, {0, 0}});
    EXPECT_EQ(FixClosingArc(*e), c.changed) << c.name;
    const auto v = VerticesOf(e->GetCurve());
    ASSERT_EQ(v.size(), 4u) << c.name;
    EXPECT_EQ(v[3].x, 0.0) << c.name << ": the ends stay exactly";
    EXPECT_EQ(v[3].y, 0.0) << c.name;
    // An arc that is not turned must keep its bulge bit for bit; the sweep formula below applies
    // only to turned arcs.
    if (!c.changed) {
      EXPECT_EQ(v[2].bulge, c.bulge) << c.name;
      continue;
    }
    const double sweep = 4.0 * std::atan(c.bulge);
    // The replacement joins the same two ends the other way round, so its sweep differs by a full
    // turn. A bulge of 2 gives 4.43 - 6.28 = -1.85 rad, which is a bulge of -0.5.
    const double expected = sweep > 0 ? sweep - 2.0 * std::numbers::pi : sweep + 2.0 * std::numbers::pi;
    EXPECT_NEAR(4.0 * std::atan(v[2].bulge), expected, 1e-12) << c.name;
    EXPECT_LT(std::fabs(v[2].bulge), 1.0) << c.name;
  }
  // The last vertex is 5 away from the start, so even an arc beyond half a turn is left alone:
  // only a closed path has a closing arc.
  auto open = MakePolyline({{0, 0}, {10, 0}, {10, 10, 2.0}, {0, 5}});
  EXPECT_FALSE(FixClosingArc(*open));
}

}  // namespace
