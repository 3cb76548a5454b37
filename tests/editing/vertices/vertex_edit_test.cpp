// Vertex editing of single elements: moving listed vertices by type, deleting and inserting one
// vertex of polylines, splines and regions, and the refusals that must leave the element as it was.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "../TransformTestSupport.h"
#include "drawing/element/CadElement.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/vertices/VertexEdit.h"

namespace {

using VertexEditTest = EditingTest;

// The size check is fatal, so the loop below can't index past either list. It ends only this
// helper, though, and the calling test goes on. Each failure prints the index of the vertex that
// is off.
void ExpectVertices(const VessaCurve* path, const std::vector<VessaPoint>& expected, double tol = 1e-12) {
  const std::vector<VessaPoint> got = MainVertices(path);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], expected[i].x, expected[i].y, tol)) << i;
}

// Builds a spline through the given fit points. The check is non-fatal because gtest's ASSERT
// macros only compile in functions returning void, so the element is returned even when the fit
// points were refused.
std::unique_ptr<CCadElement> MakeSpline(const std::vector<VessaPoint>& fit) {
  CPointList points;
  for (const VessaPoint& p : fit) points.AddXY(p.x, p.y, 1);
  auto e = std::make_unique<CCadElement>(1);
  EXPECT_EQ(e->SetSplineFitPoints(&points), 1);
  return e;
}

// An element without spline data gives an empty list, so a caller's size check fails instead of a
// null pointer being read.
std::vector<VessaPoint> FitPoints(const CCadElement& e) {
  std::vector<VessaPoint> out;
  if (const CSplineData* s = e.GetSplineData())
    for (int i = 0; i < s->points.GetSize(); ++i) out.push_back({s->points[i]->x, s->points[i]->y});
  return out;
}

// The square (0,0)..(10,10) counter-clockwise; with hole, the square (4,4)..(6,6) clockwise in it.
// Overall vertex numbers: boundary 0..4, then the hole's vertices from 1 as 5..8.
std::unique_ptr<CCadElement> MakeSquareRegion(bool hole) {
  auto region = std::make_unique<CCadElement>(1);
  auto boundary = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(region->SetRegion(*boundary, true, false, 0), 1);
  if (hole) {
    auto h = MakePolyline({{4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}});
    EXPECT_EQ(region->AddHole(*h, true, false, 0), 1);
  }
  return region;
}

// Every case starts from a fresh three-vertex path and moves by (1, 2). The expected vertices
// therefore show whether an index was applied once, applied twice or skipped.
TEST_F(VertexEditTest, MovingListedPathVerticesMovesEachOnce) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> indices;
    bool changed;
    std::vector<VessaPoint> vertices;
  };
  // With {1, 1}, vertex (10, 0) must land on (11, 2); applying the move once per listing would
  // give (12, 4). Indices -1 and 3 fall outside 0..2 and are passed over without spoiling the
  // valid index beside them.
  const Case cases[] = {
      {"first and last", {0, 2}, true, {{1, 2}, {10, 0}, {11, 12}}},
      {"listed twice", {1, 1}, true, {{0, 0}, {11, 2}, {10, 10}}},
      {"out of range ignored", {-1, 3, 1}, true, {{0, 0}, {11, 2}, {10, 10}}},
      {"nothing in range", {3, 7}, false, {{0, 0}, {10, 0}, {10, 10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto p = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
    // Cleared before the move so that the IsModified check below reflects MoveVertices alone,
    // including the case where nothing may be marked as changed.
    p->SetModifiedFlag(false);
    EXPECT_EQ(MoveVertices(*p, 1, 2, k.indices), k.changed);
    ExpectVertices(p->GetCurve(), k.vertices);
    EXPECT_EQ(p->IsModified(), k.changed);
    if (k.changed) {
      // The last vertex is the highest in every changed case, so its y must be the top extent.
      // Only the first case really tests the update, since there the top rises from 10 to 12; in
      // the others it stays at 10.
      EXPECT_NEAR(p->GetExtents().top, k.vertices.back().y, 1e-12) << "extents recomputed";
    }
  }
}

// A line has just vertices 0 and 1, its start and end. Moving the end by (0, 5) takes it to (10,
// 5) and the element stays a line. Index 2 names nothing, so the call returns false and the end
// stays put.
TEST_F(VertexEditTest, ALineMovesItsStartOrEnd) {
  auto line = MakeLine({0, 0}, {10, 0});
  EXPECT_TRUE(MoveVertices(*line, 0, 5, {1}));
  EXPECT_EQ(line->GetType(), kTypeLine);
  EXPECT_TRUE(Near(EndOf(*line, 0), 0, 0, 1e-12));
  EXPECT_TRUE(Near(EndOf(*line, 1), 10, 5, 1e-12));
  EXPECT_FALSE(MoveVertices(*line, 0, 5, {2}));
  EXPECT_TRUE(Near(EndOf(*line, 1), 10, 5, 1e-12));
}

TEST_F(VertexEditTest, SplineFitPointsMoveOnlyWhereTheyKeepTheirDistance) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> indices;
    double dx, dy;
    bool changed;
    std::vector<VessaPoint> fit;
  };
  // The refused moves would make two neighbouring fit points coincide: (0, 0) + (10, 5) is the
  // second point, and (10, 5) + (10, -5) is the last. Moving the first two together by (0, 3)
  // keeps the distance between them and is accepted.
  const Case cases[] = {
      {"middle point", {1}, 0, 3, true, {{0, 0}, {10, 8}, {20, 0}}},
      {"first onto the second", {0}, 10, 5, false, {{0, 0}, {10, 5}, {20, 0}}},
      {"middle onto the last", {1}, 10, -5, false, {{0, 0}, {10, 5}, {20, 0}}},
      {"first and middle", {0, 1}, 0, 3, true, {{0, 3}, {10, 8}, {20, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto s = MakeSpline({{0, 0}, {10, 5}, {20, 0}});
    EXPECT_EQ(MoveVertices(*s, k.dx, k.dy, k.indices), k.changed);
    const auto fit = FitPoints(*s);
    ASSERT_EQ(fit.size(), k.fit.size());
    for (std::size_t i = 0; i < fit.size(); ++i) EXPECT_TRUE(Near(fit[i], k.fit[i].x, k.fit[i].y, 1e-12)) << i;
  }
}

TEST_F(VertexEditTest, RegionVerticesMoveOnTheirLoopAndAnInvalidResultIsRefused) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> indices;
    double dx, dy;
    bool changed;
    int loop;  // -1 boundary, else the hole whose vertices are checked
    int vertex;
    VessaPoint expected;
  };
  // Index 6 is the hole's own vertex 2, as 5 is its vertex 1. The closing vertex shares its point
  // with the first, so {0, 4} must give (1, 1), not (2, 2). The refusals: vertex 1 would go to
  // (-10, 5), and its edge on to (10, 10) would cross the left side at (0, 7.5); the hole corner
  // would go to (16, 6), beyond the right side at x = 10.
  const Case cases[] = {
      {"first vertex moves the closing one", {0}, 1, 1, true, -1, 4, {1, 1}},
      {"first and closing listed move once", {0, 4}, 1, 1, true, -1, 0, {1, 1}},
      {"hole vertex", {6}, 0.5, 0, true, 0, 2, {6.5, 6}},
      {"boundary crossing itself", {1}, -20, 5, false, -1, 1, {10, 0}},
      {"hole leaving the boundary", {6}, 10, 0, false, 0, 2, {6, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto region = MakeSquareRegion(true);
    const std::vector<VessaPoint> before = MainVertices(region->GetCurve());
    EXPECT_EQ(MoveVertices(*region, k.dx, k.dy, k.indices), k.changed);
    const VessaCurve* loop = k.loop < 0 ? region->GetCurve() : region->GetHole(k.loop)->GetCurve();
    const std::vector<VessaPoint> after = MainVertices(loop);
    // Fatal, so that a loop that lost vertices stops the test before after[k.vertex] reads past
    // the end.
    ASSERT_GT(after.size(), static_cast<std::size_t>(k.vertex));
    EXPECT_TRUE(Near(after[k.vertex], k.expected.x, k.expected.y, 1e-12));
    EXPECT_TRUE(region->IsValidRegion());
    // A refusal must leave the boundary whole, also when the hole was the loop being moved; the
    // hole's own vertex is covered by the position check above.
    if (!k.changed) {
      ExpectVertices(region->GetCurve(), before);
    }
  }
}

// A leader payload that records the vertex move it was asked for.
class RecordingLeader : public DimensionPayload {
 public:
  // The vector is borrowed, not owned, and must outlive the leader and its clones. The test below
  // declares it before the element, so it is destroyed after it.
  explicit RecordingLeader(std::vector<std::int32_t>* moved) : moved_(moved) {}
  int TypeCode() const override { return kTypeDimLeader; }
  // A clone writes to the same vector, so the move is recorded even if it reaches a copy of the
  // payload.
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<RecordingLeader>(moved_); }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  // Replaces the earlier record with the indices received and then packs the offset into one last
  // number, dx * 10 + dy, so (2, 3) is stored as 23.
  bool MoveVertices(const std::int32_t* indices, int count, double dx, double dy) override {
    moved_->assign(indices, indices + count);
    moved_->push_back(static_cast<std::int32_t>(dx * 10 + dy));
    return true;
  }

 private:
  std::vector<std::int32_t>* moved_;
};

TEST_F(VertexEditTest, LeadersMoveThroughTheirPayloadAndOtherTypesByTheirOwnRule) {
  std::vector<std::int32_t> moved;
  CCadElement leader(1);
  editing::PathVertexList frame;
  frame.AddPoint({0, 0}, false), frame.AddPoint({5, 5});
  ASSERT_TRUE(leader.SetGeometry(kTypeDimLeader, frame.ToCurve(),
                                 ElementPayload{std::unique_ptr<DimensionPayload>(new RecordingLeader(&moved))}));
  EXPECT_TRUE(MoveVertices(leader, 2, 3, {1, 0, 1}));
  // The second 1 is dropped and the order of first listing is kept before the payload sees the
  // indices. The element's own path stays unchanged, because moving it is left to the payload,
  // which here only records.
  EXPECT_EQ(moved, (std::vector<std::int32_t>{1, 0, 23}));
  ExpectVertices(leader.GetCurve(), {{0, 0}, {5, 5}});

  // An arc has no path vertices to move; a circle neither.
  CCadElement arc(2);
  arc.SetGeometry(kTypeArc, VessaCurvePtr(VessaCurveNewArcByAngles({0, 0}, 5, 0, kPi / 2, 1)), ElementPayload{});
  EXPECT_FALSE(MoveVertices(arc, 1, 1, {0, 1}));
  EXPECT_FALSE(MoveVertices(*MakeCircle({0, 0}, 3), 1, 1, {0}));
}

TEST_F(VertexEditTest, DeletingAPolylineVertex) {
  struct Case {
    const char* name;
    std::vector<TestVertex> path;
    int index;
    int result;
    std::vector<VessaPoint> vertices;
    double firstBulge;
  };
  // Deleting vertex 1 of the two-arc path joins its segments into one from (0, 0) to (20, 0) that
  // takes the first bulge, 0.5, not -0.3. Deleting the first vertex of the closed square makes
  // (10, 0) both start and closing vertex. The closed path of two arcs refuses, as one segment
  // from a point back to itself would remain.
  const Case cases[] = {
      {"first of two segments", {{0, 0}, {10, 0}, {10, 10}}, 0, 1, {{10, 0}, {10, 10}}, 0},
      {"last of two segments", {{0, 0}, {10, 0}, {10, 10}}, 2, 1, {{0, 0}, {10, 0}}, 0},
      {"middle keeps the bulge before it", {{0, 0, 0.5}, {10, 0, -0.3}, {20, 0}}, 1, 1, {{0, 0}, {20, 0}}, 0.5},
      {"one segment refuses", {{0, 0}, {10, 0}}, 0, 0, {{0, 0}, {10, 0}}, 0},
      {"index past the end", {{0, 0}, {10, 0}, {10, 10}}, 3, 0, {{0, 0}, {10, 0}, {10, 10}}, 0},
      {"closed stays closed",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       0,
       1,
       {{10, 0}, {10, 10}, {0, 10}, {10, 0}},
       0},
      {"closed of two arcs refuses", {{0, 0, 1}, {10, 0, 1}, {0, 0}}, 1, 0, {{0, 0}, {10, 0}, {0, 0}}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto p = MakePolyline(k.path);
    EXPECT_EQ(DeleteVertex(*p, k.index), k.result);
    ExpectVertices(p->GetCurve(), k.vertices);
    EXPECT_DOUBLE_EQ(MainBulge(p->GetCurve(), 0), k.firstBulge);
  }
}

TEST_F(VertexEditTest, DeletingSplineFitPointsAndRegionVertices) {
  auto s = MakeSpline({{0, 0}, {10, 5}, {20, 0}});
  EXPECT_TRUE(CanDeleteVertex(*s));
  // Three fit points have indices 0..2, so 3 is refused. Deleting the middle one leaves (0, 0) and
  // (20, 0), a curve of length 20, and with only two points left no further deletion is allowed.
  EXPECT_EQ(DeleteVertex(*s, 3), 0);
  EXPECT_EQ(DeleteVertex(*s, 1), 1);
  EXPECT_EQ(FitPoints(*s).size(), 2u);
  EXPECT_NEAR(GetLength(*s), 20, 1e-9);
  EXPECT_FALSE(CanDeleteVertex(*s));
  EXPECT_EQ(DeleteVertex(*s, 0), 0);

  auto region = MakeSquareRegion(false);
  EXPECT_EQ(DeleteVertex(*region, 1), 1);
  // Three corners plus the closing vertex. Whichever corner goes, half of the 10 by 10 square
  // remains, hence the area of 50.
  EXPECT_EQ(MainVertices(region->GetCurve()).size(), 4u);
  EXPECT_NEAR(GetArea(*region), 50, 1e-9);
  EXPECT_FALSE(CanDeleteVertex(*region)) << "a triangle keeps its three corners";

  // Cutting the corner the hole sits in would leave the hole outside: refused, nothing changes.
  auto holed = std::make_unique<CCadElement>(1);
  auto boundary = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  ASSERT_EQ(holed->SetRegion(*boundary, true, false, 0), 1);
  // Without the corner (10, 10) the boundary's new edge runs along x + y = 10. Every hole vertex
  // has x + y of at least 16, so the whole hole would lie beyond it.
  auto hole = MakePolyline({{8, 8}, {9.5, 9.5}, {9.5, 8}, {8, 8}});
  ASSERT_EQ(holed->AddHole(*hole, true, false, 0), 1);
  const auto before = MainVertices(holed->GetCurve());
  // The corner is looked up by position, so the test doesn't depend on where the region's vertex
  // numbering starts. The fatal check after the loop keeps -1 from reaching DeleteVertex.
  int corner = -1;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (Near(before[i], 10, 10, 1e-12)) corner = static_cast<int>(i);
  ASSERT_GE(corner, 0);
  EXPECT_EQ(DeleteVertex(*holed, corner), 0);
  EXPECT_EQ(MainVertices(holed->GetCurve()).size(), before.size());
  EXPECT_TRUE(holed->IsValidRegion());
}

TEST_F(VertexEditTest, InsertingIntoAnOpenPolyline) {
  struct Case {
    const char* name;
    VessaPoint point;
    int result;
    std::vector<VessaPoint> vertices;
  };
  // A point next to a segment goes between that segment's ends. (10, 15) lies past the last vertex
  // and is appended. (-1, 3) has the start (0, 0) as its nearest point on the path, so it becomes
  // the new first vertex rather than splitting the first segment.
  const Case cases[] = {
      {"on a segment", {5, 0}, 1, {{0, 0}, {5, 0}, {10, 0}, {10, 10}}},
      {"beside a segment", {5, 1}, 1, {{0, 0}, {5, 1}, {10, 0}, {10, 10}}},
      {"at an existing vertex", {10, 0}, 0, {{0, 0}, {10, 0}, {10, 10}}},
      {"beyond the end", {10, 15}, 1, {{0, 0}, {10, 0}, {10, 10}, {10, 15}}},
      {"before the start", {-5, 0}, 1, {{-5, 0}, {0, 0}, {10, 0}, {10, 10}}},
      {"nearer the start than the curve", {-1, 3}, 1, {{-1, 3}, {0, 0}, {10, 0}, {10, 10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto p = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(InsertVertex(*p, k.point), k.result);
    ExpectVertices(p->GetCurve(), k.vertices);
  }
}

TEST_F(VertexEditTest, InsertingOnAnArcKeepsItsShapeAndAClosedPathOnlyTakesPointsOnIt) {
  auto p = MakePolyline({{0, 0}, {10, 0, 1}, {20, 0}});  // a half circle below (10,0)-(20,0)
  const double length = GetLength(*p);
  // The lowest point of the half circle with centre (15, 0) and radius 5. Splitting there must
  // give two quarter arcs with the same total length, 10 + 5 * pi, about 25.7; straight pieces
  // would give only about 24.1.
  const VessaPoint onArc{15, -5};
  EXPECT_EQ(InsertVertex(*p, onArc), 1);
  EXPECT_EQ(MainVertices(p->GetCurve()).size(), 4u);
  EXPECT_NEAR(GetLength(*p), length, 1e-9);

  auto closed = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  // A closed path has no open end to extend, so this point 1 below the bottom side goes between
  // (0, 0) and (10, 0), and the path stays closed.
  EXPECT_EQ(InsertVertex(*closed, {5, -1}), 1);
  ExpectVertices(closed->GetCurve(), {{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

TEST_F(VertexEditTest, InsertingSplineFitPointsAndRegionVertices) {
  auto s = MakeSpline({{0, 0}, {10, 5}, {20, 0}});
  int segment = 0;
  double t = 0;
  VessaPoint onCurve{0, 0};
  // Projecting first gives a point that lies on the curve itself. It falls between the second and
  // third fit points, so it must become fit[2]. The segment and parameter are outputs this test
  // doesn't use.
  s->ProjectPoint(segment, t, {15, 5}, &onCurve);
  EXPECT_EQ(InsertVertex(*s, onCurve), 1);
  auto fit = FitPoints(*s);
  ASSERT_EQ(fit.size(), 4u);
  EXPECT_TRUE(Near(fit[2], onCurve.x, onCurve.y, 1e-12)) << "between the fit points it lies between";
  EXPECT_EQ(InsertVertex(*s, {10.001, 5}), 0) << "at a fit point";
  // Beyond the last fit point (20, 0), so it is appended. The refused point just before was 0.001
  // from the fit point (10, 5) and added nothing, which is why five points are expected here.
  EXPECT_EQ(InsertVertex(*s, {25, -1}), 1);
  fit = FitPoints(*s);
  ASSERT_EQ(fit.size(), 5u);
  EXPECT_TRUE(Near(fit.back(), 25, -1, 1e-12));

  auto region = MakeSquareRegion(true);
  const std::size_t boundaryCount = MainVertices(region->GetCurve()).size();
  const std::size_t holeCount = MainVertices(region->GetHole(0)->GetCurve()).size();
  // The nearest loop takes the vertex. (5, 0.5) is 0.5 from the boundary and 3.5 from the hole;
  // (5, 4.2) is 0.2 from the hole's side at y = 4 and 4.2 from the boundary.
  EXPECT_EQ(InsertVertex(*region, {5, 0.5}), 1);
  EXPECT_EQ(MainVertices(region->GetCurve()).size(), boundaryCount + 1);
  EXPECT_EQ(InsertVertex(*region, {5, 4.2}), 1);
  EXPECT_EQ(MainVertices(region->GetHole(0)->GetCurve()).size(), holeCount + 1);
  EXPECT_EQ(InsertVertex(*region, {4, 4}), 0) << "at a hole's corner";
  EXPECT_TRUE(region->IsValidRegion());
  EXPECT_EQ(CanInsertVertex(*region), 1);
  EXPECT_EQ(CanInsertVertex(*MakeLine({0, 0}, {1, 0})), 0);
  EXPECT_EQ(InsertVertex(*MakeLine({0, 0}, {1, 0}), {0.5, 0}), 0);
}

}  // namespace
