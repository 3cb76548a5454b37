// Dragging path vertices: the drag state's entries, arcs beside a dragged vertex that keep the
// middle point they had when the drag began, moves refused near an arc's far end, and region
// loops that stay closed or are put back when the boundary would cross itself.
#include <gtest/gtest.h>

#include <cmath>

#include "../PolylineTestSupport.h"
#include "editing/grips/GripDragState.h"
#include "editing/vertices/VertexGripMove.h"
#include "kernel/curves/Arc.h"

namespace {

class VertexGripMove : public EditingTest {};

VessaPoint ArcMiddle(const editing::PathVertexList::Vertex& from, const editing::PathVertexList::Vertex& to) {
  VessaPoint middle{NAN, NAN};
  VessaArcPointTangent(VessaArcGeom{{from.x, from.y}, from.bulge, {to.x, to.y}}, 0.5, &middle, nullptr);
  return middle;
}

// How far point lies off the circle of the arc from vertex i to vertex i + 1.
double OffArc(const std::vector<editing::PathVertexList::Vertex>& v, std::size_t i, const VessaPoint& point) {
  VessaArcGeom arc{{v[i].x, v[i].y}, v[i].bulge, {v[i + 1].x, v[i + 1].y}};
  VessaPoint centre;
  VessaArcCentre(arc, centre);
  return std::fabs(std::hypot(point.x - centre.x, point.y - centre.y) - VessaArcRadius(arc));
}

TEST_F(VertexGripMove, DragStateEntries) {
  CGripDragState state;
  state.AddEntry();
  state.AddEntry();
  state.SetCurrentEntry(1);
  bool taken = true;
  CPunto2D* before = state.GetPointBefore(taken);
  ASSERT_NE(before, nullptr);
  EXPECT_FALSE(taken);
  before->x = 3;
  state.SetTakenBefore();
  EXPECT_EQ(state.GetPointBefore(taken)->x, 3.0);
  EXPECT_TRUE(taken);
  state.GetPointAfter(taken);
  EXPECT_FALSE(taken) << "the two points are taken separately";
  state.SetCurrentEntry(0);
  state.GetPointBefore(taken);
  EXPECT_FALSE(taken) << "entries are separate";

  state.RemoveAll();
  EXPECT_EQ(state.GetSize(), 0);
  state.AddEntry();
  state.SetCurrentEntry(0);
  const CPunto2D* fresh = state.GetPointAfter(taken);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(taken);
  EXPECT_EQ(fresh->x, 0.0);
  EXPECT_EQ(fresh->y, 0.0);
  EXPECT_EQ(fresh->flag, 1);

  for (int outside : {-1, 1}) {
    state.SetCurrentEntry(outside);
    EXPECT_EQ(state.GetPointBefore(taken), nullptr) << outside;
    EXPECT_FALSE(taken);
    state.SetTakenAfter();  // names no entry: nothing to mark
  }
}

TEST_F(VertexGripMove, ArcMiddleIsOnTheBulgeSide) {
  // A positive bulge runs counter-clockwise: from (0, 0) to (10, 0) it passes below the chord.
  const std::vector<editing::PathVertexList::Vertex> v{{0, 0, 1.0}, {10, 0, 0}};
  const VessaPoint middle = ArcMiddle(v[0], v[1]);
  EXPECT_NEAR(middle.x, 5.0, 1e-12);
  EXPECT_NEAR(middle.y, -5.0, 1e-12);
}

TEST_F(VertexGripMove, ArcKeepsItsFirstMiddlePointAcrossADrag) {
  const VessaPoint cursors[] = {{12, 1}, {14, -2}, {11, 3}};
  auto dragged = MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
  auto undragged = MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
  const auto start = VerticesOf(dragged->GetCurve());
  const VessaPoint middle = ArcMiddle(start[0], start[1]);
  CGripDragState state;
  state.AddEntry();
  state.SetCurrentEntry(0);
  for (const VessaPoint& cursor : cursors) {
    ASSERT_TRUE(editing::MoveVertexGrip(*dragged, cursor, 1, &state));
    ASSERT_TRUE(editing::MoveVertexGrip(*undragged, cursor, 1, nullptr));
    const auto v = VerticesOf(dragged->GetCurve());
    EXPECT_EQ(v[1].x, cursor.x);
    EXPECT_EQ(v[1].y, cursor.y);
    EXPECT_EQ(v[2].x, 10.0) << "the straight neighbour just follows";
    EXPECT_LT(OffArc(v, 0, middle), 1e-9) << cursor.x;
  }
  // Without a drag state each move keeps the middle of the arc it found: the shape drifts.
  EXPECT_GT(OffArc(VerticesOf(undragged->GetCurve()), 0, middle), 1e-3);
  EXPECT_TRUE(dragged->IsModified());
}

TEST_F(VertexGripMove, MovesNearAnArcsFarEndAreRefused) {
  struct Case {
    const char* name;
    std::vector<TestVertex> vertices;
    VessaPoint cursor;
    VessaPoint expected;  // where vertex 1 ends up
  };
  // The drawing tolerance is 0.02, measured as |dx| + |dy|.
  const Case cases[] = {
      {"onto the arc's start", {{0, 0, 0.5}, {10, 0}, {10, 10}}, {0.01, 0.009}, {10, 0}},
      {"just outside the tolerance", {{0, 0, 0.5}, {10, 0}, {10, 10}}, {0.015, 0.006}, {0.015, 0.006}},
      {"onto the next arc's end", {{0, 0, 0.5}, {10, 0, -0.4}, {20, 0}}, {19.995, 0.005}, {10, 0}},
      {"straight neighbours take any position", {{0, 0}, {10, 0}, {10, 10}}, {0.001, 0}, {0.001, 0}},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline(c.vertices);
    ASSERT_TRUE(editing::MoveVertexGrip(*e, c.cursor, 1, nullptr)) << c.name;
    const auto v = VerticesOf(e->GetCurve());
    EXPECT_EQ(v[1].x, c.expected.x) << c.name;
    EXPECT_EQ(v[1].y, c.expected.y) << c.name;
    if (c.expected.x == c.vertices[1].x) {
      // A refused move leaves both neighbouring arcs as they were, not one bent to the cursor.
      EXPECT_NEAR(v[0].bulge, c.vertices[0].bulge, 1e-12) << c.name;
      EXPECT_NEAR(v[1].bulge, c.vertices[1].bulge, 1e-12) << c.name;
    }
  }
}

TEST_F(VertexGripMove, RegionLoopsStayClosedOrAreRestored) {
  auto boundary = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  auto hole = MakePolyline({{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}});
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  // Grips: the boundary's five vertices 0..4, then the hole's vertices after its start, 5..8.
  ASSERT_TRUE(editing::MoveVertexGrip(region, {-5, -5}, 0, nullptr));
  auto b = VerticesOf(region.GetCurve());
  EXPECT_EQ(b.front().x, -5.0);
  EXPECT_EQ(b.back().x, -5.0) << "the closing vertex follows the first";
  EXPECT_EQ(b.back().y, -5.0);

  ASSERT_TRUE(editing::MoveVertexGrip(region, {38, 37}, 8, nullptr));
  const auto h = VerticesOf(region.GetHole(0)->GetCurve());
  EXPECT_EQ(h.back().x, 38.0);
  EXPECT_EQ(h.front().x, 38.0) << "the first vertex follows the closing one";
  EXPECT_EQ(h.front().y, 37.0);

  const auto kept = VerticesOf(region.GetCurve());
  EXPECT_FALSE(editing::MoveVertexGrip(region, {50, -50}, 2, nullptr)) << "the boundary would cross itself";
  b = VerticesOf(region.GetCurve());
  ASSERT_EQ(b.size(), kept.size());
  for (std::size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].x, kept[i].x) << i;
  EXPECT_EQ(region.GetHoleCount(), 1);
  EXPECT_FALSE(editing::MoveVertexGrip(region, {0, 0}, 9, nullptr)) << "no such grip";
}

}  // namespace
