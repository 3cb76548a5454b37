// Path outlines: locating and evaluating parameters (also across a following outline), length,
// hit test, projection, boxes, appending lines and arcs, removing, whole-array transforms, and
// the empty and single-vertex outlines. Start-up tolerances throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"

namespace path_test {

constexpr double kPi = std::numbers::pi;

// An owned outline built from (x, y, bulge) triples; the last bulge is ignored.
struct Outline {
  VessaVertexArray a{};
  explicit Outline(std::vector<std::vector<double>> v) {
    VessaVertexArrayNew(&a, 2);
    for (const auto& p : v) {
      if (a.count == 0) {
        VessaPathSetFirst(&a, {p[0], p[1]});
      } else {
        VessaPathAppendVertex(&a, {p[0], p[1]}, 0);
      }
    }
    for (std::size_t i = 0; i + 1 < v.size(); ++i) a.vertices[3 * i + 2] = v[i].size() > 2 ? v[i][2] : 0.0;
  }
  ~Outline() { VessaVertexArrayFreeVertices(&a); }
  Outline(const Outline&) = delete;
  Outline& operator=(const Outline&) = delete;
};

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

// (0,0) -> (10,0) straight, then a counter-clockwise half circle to (10,10) about (10,5).
std::vector<std::vector<double>> LineThenHalfCircle() { return {{0, 0, 0}, {10, 0, 1}, {10, 10}}; }

TEST_F(PathTest, EvaluatesAlongSegments) {
  Outline p(LineThenHalfCircle());
  struct Case {
    double t;
    bool ok;
    double x, y;
  };
  const Case cases[] = {
      {0, true, 0, 0},   {0.25, true, 2.5, 0}, {1, true, 10, 0},   {1.5, true, 15, 5},
      {2, true, 10, 10}, {-0.3, true, 0, 0},   {2.5, false, 0, 0}, {1e9, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "t = " << k.t);
    VessaPoint out[3];
    ASSERT_EQ(VessaPathEvaluate(&p.a, k.t, 2, out), k.ok);
    if (!k.ok) continue;
    EXPECT_NEAR(out[0].x, k.x, 1e-9);
    EXPECT_NEAR(out[0].y, k.y, 1e-9);
  }
  double t = 2, k = 0;
  int segment = -1;
  ASSERT_TRUE(VessaPathLocate(&p.a, t, segment));
  EXPECT_EQ(segment, 1);  // the end of the outline belongs to its last segment
  ASSERT_TRUE(VessaPathCurvature(&p.a, 1.5, k));
  EXPECT_NEAR(k, 0.2, 1e-12);
  ASSERT_TRUE(VessaPathCurvature(&p.a, 0.5, k));
  EXPECT_EQ(k, 0.0);
}

// The walk the curve level does: try each outline in turn with the parameter reduced by the
// segments of the outlines before it.
bool EvaluateAcross(const VessaVertexArray* outlines[], int n, double t, VessaPoint& out) {
  for (int i = 0; i < n; ++i) {
    double local = t;
    int segment = 0;
    if (VessaPathLocate(outlines[i], local, segment)) return VessaPathEvaluate(outlines[i], t, 0, &out);
    t -= outlines[i]->count - 1;
  }
  return false;
}

TEST_F(PathTest, ParameterLocationContinuesIntoTheNextOutline) {
  Outline main({{0, 0}, {1, 0}, {2, 0}});
  Outline sub({{2, 0}, {2, 1}, {2, 2}, {3, 2}});  // starts on the main outline's last vertex
  const VessaVertexArray* outlines[] = {&main.a, &sub.a};
  struct Case {
    double t;
    bool ok;
    double x, y;
  };
  const Case cases[] = {
      {0.5, true, 0.5, 0}, {2, true, 2, 0}, {2.5, true, 2, 0.5},
      {4.5, true, 2.5, 2}, {5, true, 3, 2}, {5.5, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "t = " << k.t);
    VessaPoint p{};
    ASSERT_EQ(EvaluateAcross(outlines, 2, k.t, p), k.ok);
    if (!k.ok) continue;
    EXPECT_NEAR(p.x, k.x, 1e-12);
    EXPECT_NEAR(p.y, k.y, 1e-12);
  }
  int index = 3;
  VessaArcGeom seg;
  EXPECT_FALSE(VessaPathSegmentAt(&main.a, index, seg));
  EXPECT_EQ(index, 1);  // reduced by the main outline's two segments
  ASSERT_TRUE(VessaPathSegmentAt(&sub.a, index, seg));
  EXPECT_EQ(seg.start.y, 1.0);
  EXPECT_EQ(seg.end.y, 2.0);
  index = -1;
  EXPECT_FALSE(VessaPathSegmentAt(&main.a, index, seg));
  // Lengths and boxes of the second outline take the path parameter and the outline's start.
  EXPECT_NEAR(VessaPathLengthBetween(&sub.a, 2.5, 4.5, 2), 2.0, 1e-12);
  VessaBox box;
  ASSERT_TRUE(VessaPathBox(&sub.a, 3, 5, 2, box));
  EXPECT_EQ(box.minY, 1.0);
  EXPECT_EQ(box.maxX, 3.0);
}

TEST_F(PathTest, LengthBetweenParameters) {
  Outline p(LineThenHalfCircle());
  struct Case {
    double a, b, length;
  };
  const Case cases[] = {
      {0.5, 0.5, 0}, {0, 1, 10},          {0.25, 0.75, 5}, {0, 2, 10 + 5 * kPi}, {0.5, 1.5, 5 + 2.5 * kPi},
      {-3, 0.5, 5},  {1.5, 9, 2.5 * kPi}, {1.5, 0.5, 0},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(VessaPathLengthBetween(&p.a, k.a, k.b, 0), k.length, 1e-9) << k.a << " .. " << k.b;
  }
}

TEST_F(PathTest, EmptyAndSingleVertexOutlines) {
  VessaVertexArray empty{};
  VessaVertexArrayNew(&empty, 4);
  VessaPoint out[2];
  VessaBox box;
  EXPECT_FALSE(VessaPathEvaluate(&empty, 0, 1, out));
  EXPECT_FALSE(VessaPathBox(&empty, 0, 0, 0, box));
  EXPECT_EQ(VessaPathLengthBetween(&empty, 0, 1, 0), 0.0);
  EXPECT_EQ(VessaPathRemoveLast(&empty), nullptr);
  VessaParam pos{};
  EXPECT_FALSE(VessaPathProject(&empty, 0, 0, 0, {1, 1}, pos, nullptr));

  VessaPathSetFirst(&empty, {3, 4});  // now a single vertex: a point
  ASSERT_EQ(empty.count, 1);
  ASSERT_TRUE(VessaPathEvaluate(&empty, 0, 1, out));
  EXPECT_EQ(out[0].x, 3.0);
  EXPECT_EQ(out[1].x, 0.0);
  EXPECT_EQ(out[1].y, 0.0);
  ASSERT_TRUE(VessaPathBox(&empty, 0, 0, 0, box));
  EXPECT_EQ(box.minX, 3.0);
  EXPECT_EQ(box.maxY, 4.0);
  EXPECT_EQ(VessaPathTangentArc(&empty, {5, 5}), nullptr);
  EXPECT_EQ(VessaPathArcAround(&empty, {5, 5}, {6, 6}), nullptr);
  EXPECT_EQ(VessaPathRemoveLast(&empty), nullptr);
  ASSERT_NE(VessaPathLineTo(&empty, {6, 8}), nullptr);
  ASSERT_NE(VessaPathRemoveLast(&empty), nullptr);
  EXPECT_EQ(empty.count, 1);
  VessaVertexArrayFreeVertices(&empty);
}

TEST_F(PathTest, HitTestFirstOrNearest) {
  Outline p(LineThenHalfCircle());
  VessaParam pos{};
  // A point on the joint: the first segment's end in first-hit mode.
  ASSERT_TRUE(VessaPathHitTest(&p.a, 0, 2, 0, {10, 0.001}, 0.01, pos, nullptr));
  EXPECT_NEAR(pos.t, 1.0, 1e-9);
  // Near the joint but nearer the arc: the nearest mode prefers the arc.
  double best = 1e300;
  ASSERT_TRUE(VessaPathHitTest(&p.a, 0, 2, 0, {15.004, 5}, 0.01, pos, &best));
  EXPECT_NEAR(pos.t, 1.5, 1e-9);
  EXPECT_EQ(pos.segment, 1);
  EXPECT_NEAR(best, 0.004, 1e-9);
  // Outside the used range, or too far away.
  EXPECT_FALSE(VessaPathHitTest(&p.a, 0, 1.2, 0, {15, 5}, 0.01, pos, nullptr));
  EXPECT_FALSE(VessaPathHitTest(&p.a, 0, 2, 0, {5, 0.5}, 0.01, pos, nullptr));
  // The range and the reported position are path parameters shifted by the outline's start.
  ASSERT_TRUE(VessaPathHitTest(&p.a, 3, 5, 3, {15, 5}, 0.01, pos, nullptr));
  EXPECT_NEAR(pos.t, 4.5, 1e-9);
}

TEST_F(PathTest, ProjectPicksTheNearestPointInRange) {
  Outline p(LineThenHalfCircle());
  struct Case {
    const char* name;
    double a, b;
    VessaPoint q;
    bool ok;
    double t;
  };
  const Case cases[] = {
      {"onto the arc", 0, 2, {20, 5}, true, 1.5},
      {"onto the line", 0, 2, {4, -3}, true, 0.4},
      {"line foot before the range: the range's start", 0.5, 2, {4, -3}, true, 0.5},
      {"arc beyond the range: the range's end", 0, 0.2, {20, 5}, true, 0.2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaParam pos{};
    VessaPoint foot{};
    ASSERT_EQ(VessaPathProject(&p.a, k.a, k.b, 0, k.q, pos, &foot), k.ok);
    if (k.ok) {
      EXPECT_NEAR(pos.t, k.t, 1e-9);
    }
  }
  // Beyond the line's end only the arc has a foot.
  VessaParam pos{};
  VessaPoint foot{};
  ASSERT_TRUE(VessaPathProject(&p.a, 0, 2, 0, {12, -1}, pos, &foot));
  EXPECT_GT(pos.t, 1.0);
  EXPECT_LT(pos.t, 1.5);
  EXPECT_NEAR(std::hypot(foot.x - 10, foot.y - 5), 5, 1e-9);
  EXPECT_NEAR(std::hypot(foot.x - 12, foot.y + 1), std::sqrt(40.0) - 5, 1e-9);
}

TEST_F(PathTest, BoxesOfWindows) {
  Outline p(LineThenHalfCircle());
  struct Case {
    double a, b;
    VessaBox box;
  };
  const Case cases[] = {
      {0, 2, {0, 0, 15, 10}},
      {0.5, 1.5, {5, 0, 15, 5}},
      {1.5, 2, {10, 5, 15, 10}},
      {0, 0.5, {0, 0, 5, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a << " .. " << k.b);
    VessaBox b;
    ASSERT_TRUE(VessaPathBox(&p.a, k.a, k.b, 0, b));
    EXPECT_NEAR(b.minX, k.box.minX, 1e-9);
    EXPECT_NEAR(b.minY, k.box.minY, 1e-9);
    EXPECT_NEAR(b.maxX, k.box.maxX, 1e-9);
    EXPECT_NEAR(b.maxY, k.box.maxY, 1e-9);
  }
  VessaBox b{-1, -1, 0, 0};
  ASSERT_TRUE(VessaPathBoxExtend(&p.a, 1.5, 2, 0, b));
  EXPECT_EQ(b.minX, -1.0);
  EXPECT_NEAR(b.maxX, 15, 1e-9);
}

TEST_F(PathTest, AppendingArcs) {
  Outline p({{0, 0}, {10, 0}});
  // Through a point: a half circle over the top.
  ASSERT_NE(VessaPathArcThrough(&p.a, {15, 5}, {10, 10}), nullptr);
  VessaArcGeom seg;
  ASSERT_TRUE(VessaPathLastSegment(&p.a, seg));
  EXPECT_NEAR(seg.bulge, 1, 1e-12);
  // Tangent continuation: leaves (10, 10) heading -x like the half circle ends.
  ASSERT_NE(VessaPathTangentArc(&p.a, {0, 20}), nullptr);
  VessaArcGeom before, after;
  int i = 1;
  ASSERT_TRUE(VessaPathSegmentAt(&p.a, i, before));
  i = 2;
  ASSERT_TRUE(VessaPathSegmentAt(&p.a, i, after));
  VessaPoint e, s;
  VessaArcEndDirection(before, e);
  VessaArcStartDirection(after, s);
  EXPECT_NEAR(std::atan2(e.y, e.x), std::atan2(s.y, s.x), 1e-12);
  EXPECT_LT(after.bulge, 0.0);  // heading -x towards (0, 20) is a right turn
  // Refused tangent arc (end on the last vertex) appends nothing.
  const int count = p.a.count;
  EXPECT_EQ(VessaPathTangentArc(&p.a, {0, 20}), nullptr);
  EXPECT_EQ(p.a.count, count);
  ASSERT_EQ(VessaPathAppendArc(&p.a, nullptr), &p.a);
  EXPECT_EQ(p.a.count, count);
  // Many appends keep the earlier vertices while the storage grows.
  for (int k = 0; k < 40; ++k) ASSERT_NE(VessaPathLineTo(&p.a, {double(k), 30}), nullptr);
  EXPECT_EQ(p.a.count, count + 40);
  EXPECT_EQ(p.a.vertices[3], 10.0);
  EXPECT_NEAR(p.a.vertices[5], 1, 1e-12);
}

TEST_F(PathTest, ArcAroundContinuesTheLastSegment) {
  struct Case {
    const char* name;
    VessaPoint centre, end;
    double bulge;
  };
  const double q = std::tan(kPi / 8);
  const Case cases[] = {
      {"left turn", {10, 10}, {20, 10}, q},
      {"right turn", {10, -10}, {20, -10}, -q},
      {"left half turn", {10, 10}, {10, 20}, 1},
      {"right half turn", {10, -10}, {10, -20}, -1},
      {"left three quarters", {10, 10}, {0, 10}, std::tan(3 * kPi / 8)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Outline p({{0, 0}, {10, 0}});
    ASSERT_NE(VessaPathArcAround(&p.a, k.centre, k.end), nullptr);
    VessaArcGeom seg;
    ASSERT_TRUE(VessaPathLastSegment(&p.a, seg));
    EXPECT_NEAR(seg.bulge, k.bulge, 1e-9);
  }
}

TEST_F(PathTest, WholeArrayTransforms) {
  Outline p(LineThenHalfCircle());
  VessaVertexArrayMirror(&p.a, {0, 0}, {0, 1});  // about the x axis
  EXPECT_EQ(p.a.vertices[5], -1.0);
  EXPECT_EQ(p.a.vertices[7], -10.0);
  VessaVertexArrayScale(&p.a, {0, 0}, -1);  // half turn: bulges stay
  EXPECT_EQ(p.a.vertices[5], -1.0);
  EXPECT_EQ(p.a.vertices[7], 10.0);
  VessaVertexArrayTranslate(&p.a, {1, 2});
  EXPECT_EQ(p.a.vertices[0], 1.0);
  EXPECT_EQ(p.a.vertices[1], 2.0);
  Outline r({{0, 0}, {0, 0}, {0, 0}});
  VessaVertexArrayRotate(&p.a, {1, 2}, 0, 1, &r.a);  // quarter turn about the first vertex
  EXPECT_NEAR(r.a.vertices[3], 1, 1e-12);
  EXPECT_NEAR(r.a.vertices[4], -8, 1e-12);
  EXPECT_EQ(r.a.vertices[5], -1.0);
  VessaVertexArrayTransform(&r.a, VessaMatrix{1, 0, 0, 0, -1, 0}, &r.a);
  EXPECT_EQ(r.a.vertices[5], 1.0);
  EXPECT_NEAR(r.a.vertices[4], 8, 1e-12);
}

}  // namespace path_test
