// Path outline offsets: the trim of two offset segments at their crossing, squares and an L-shape
// offset outwards (arcs round the convex corners) and inwards (trims), an outline that splits
// when its trims fail, a path with arcs, and a path that turns back on itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/offsets/PathOffset.h"

namespace {

struct Vertex {
  double x, y, bulge;
};
using Outline = std::vector<Vertex>;

// The vertex storage of an outline (bulge of the last vertex ignored).
std::vector<double> Storage(const Outline& outline) {
  std::vector<double> v;
  for (const Vertex& p : outline) v.insert(v.end(), {p.x, p.y, p.bulge});
  return v;
}

std::vector<Outline> OffsetPieces(const Outline& source, double d) {
  std::vector<double> storage = Storage(source);
  VessaVertexArray array{storage.data(), static_cast<int>(source.size()), static_cast<int>(source.size())};
  VessaList* list = VessaListNew();
  const int made = VessaVertexArrayOffsetPieces(&array, d, list);
  EXPECT_EQ(made, VessaListCount(list));
  std::vector<Outline> out;
  for (VessaListNode* node = list->first; node; node = node->next) {
    const auto* a = static_cast<const VessaVertexArray*>(node->data);
    Outline o;
    for (int i = 0; i < a->count; ++i) {
      o.push_back({a->vertices[3 * i], a->vertices[3 * i + 1], i + 1 < a->count ? a->vertices[3 * i + 2] : 0.0});
    }
    out.push_back(o);
  }
  VessaListFreeAll(list, VessaVertexArrayFreeData);
  return out;
}

VessaArcGeom Segment(const Outline& o, int i) { return {{o[i].x, o[i].y}, o[i].bulge, {o[i + 1].x, o[i + 1].y}}; }

double Length(const Outline& o) {
  double sum = 0;
  for (int i = 0; i + 1 < static_cast<int>(o.size()); ++i) sum += VessaArcLength(Segment(o, i));
  return sum;
}

double SegmentDistance(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const VessaPoint ab{b.x - a.x, b.y - a.y};
  const double t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / VessaVectorDot(ab, ab), 0.0, 1.0);
  return VessaPointDistance(p, {a.x + t * ab.x, a.y + t * ab.y});
}

// Distance from p to a source outline of straight segments.
double PolylineDistance(const VessaPoint& p, const Outline& source) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 1 < source.size(); ++i)
    best = std::min(best, SegmentDistance(p, {source[i].x, source[i].y}, {source[i + 1].x, source[i + 1].y}));
  return best;
}

// Points along every segment of an outline.
std::vector<VessaPoint> Samples(const Outline& o) {
  std::vector<VessaPoint> out;
  for (int i = 0; i + 1 < static_cast<int>(o.size()); ++i) {
    for (int j = 0; j <= 16; ++j) {
      VessaPoint p;
      VessaArcPointTangent(Segment(o, i), j / 16.0, &p, nullptr);
      out.push_back(p);
    }
  }
  return out;
}

bool Closed(const Outline& o) {
  return std::fabs(o.front().x - o.back().x) < 1e-9 && std::fabs(o.front().y - o.back().y) < 1e-9;
}

const Outline kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
// Counter-clockwise L: five convex corners and one concave one at (10, 10).
const Outline kL = {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}, {0, 0, 0}};

class PathOffsetTest : public kernel_test::KernelFixture {};

TEST_F(PathOffsetTest, TrimTable) {
  struct Case {
    const char* name;
    VessaArcGeom previous, next;
    int result;
    VessaPoint cut;  // where both end up meeting when the result is 1
  };
  const Case cases[] = {
      {"crossing lines", {{0, 0}, 0, {10, 0}}, {{8, -2}, 0, {8, 5}}, 1, {8, 0}},
      {"apart", {{0, 0}, 0, {10, 0}}, {{12, -2}, 0, {12, 5}}, -3, {}},
      {"crossing at the previous start", {{0, 0}, 0, {10, 0}}, {{0, -1}, 0, {0, 1}}, -1, {}},
      {"crossing at the next end", {{0, 0}, 0, {10, 0}}, {{5, -1}, 0, {5, 0}}, -2, {}},
      {"two crossings in the same order", {{-10, 0}, 0, {10, 0}}, {{-4, -3}, -2, {4, -3}}, 0, {}},
      {"two crossings, late on previous and early on next", {{-10, 0}, 0, {10, 0}}, {{4, -3}, 2, {-4, -3}}, 1, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VessaArcGeom p = c.previous, q = c.next;
    ASSERT_EQ(VessaOffsetSegmentsTrim(p, q), c.result);
    if (c.result != 1) {
      EXPECT_EQ(p.end.x, c.previous.end.x);
      EXPECT_EQ(q.start.y, c.next.start.y);
      continue;
    }
    EXPECT_POINT_NEAR(p.start, c.previous.start, 1e-12);
    EXPECT_POINT_NEAR(p.end, c.cut, 1e-9);
    EXPECT_POINT_NEAR(q.start, c.cut, 1e-9);
    EXPECT_POINT_NEAR(q.end, c.next.end, 1e-12);
  }
}

TEST_F(PathOffsetTest, SquareOutwardGetsAnArcAtEveryCorner) {
  const std::vector<Outline> got = OffsetPieces(kSquare, 1.0);
  ASSERT_EQ(got.size(), 1u);
  const Outline& o = got[0];
  ASSERT_EQ(o.size(), 9u) << "four sides and four quarter arcs, the last closing at the start vertex";
  EXPECT_TRUE(Closed(o));
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(o[i].bulge, i % 2 ? std::tan(M_PI / 8) : 0.0, 1e-9) << "segment " << i;
  EXPECT_NEAR(Length(o), 40 + 2 * M_PI, 1e-9);
  for (const VessaPoint& p : Samples(o)) EXPECT_NEAR(PolylineDistance(p, kSquare), 1.0, 1e-9);
}

TEST_F(PathOffsetTest, SquareInwardTrimsEveryCorner) {
  const std::vector<Outline> got = OffsetPieces(kSquare, -1.0);
  ASSERT_EQ(got.size(), 1u);
  const Outline expected = {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}};
  ASSERT_EQ(got[0].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(got[0][i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[0][i].y, expected[i].y, 1e-9) << i;
    EXPECT_EQ(got[0][i].bulge, 0.0) << i;
  }
}

TEST_F(PathOffsetTest, SquareInwardBeyondHalfItsSideSplits) {
  // Each offset side runs across the square; the trim of the second corner finds no crossing on
  // the trimmed piece, so the outline ends and a new one starts from the third vertex.
  const std::vector<Outline> got = OffsetPieces(kSquare, -6.0);
  ASSERT_EQ(got.size(), 2u);
  const Outline expected[2] = {{{0, 6, 0}, {4, 6, 0}, {4, 10, 0}}, {{10, 4, 0}, {6, 4, 0}, {6, 0, 0}}};
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(got[k].size(), expected[k].size()) << "outline " << k;
    for (std::size_t i = 0; i < expected[k].size(); ++i) {
      EXPECT_NEAR(got[k][i].x, expected[k][i].x, 1e-9);
      EXPECT_NEAR(got[k][i].y, expected[k][i].y, 1e-9);
    }
  }
}

TEST_F(PathOffsetTest, LShapeBothWays) {
  struct Case {
    double d;
    std::size_t vertices;
    double length;
  };
  // Outwards the five convex corners get quarter arcs and the concave one is trimmed (both its
  // sides lose d); inwards the convex corners are trimmed (each side loses d at both such ends)
  // and the concave corner gets the arc.
  const Case cases[] = {
      {1.0, 12, 80 - 2 + 5 * M_PI / 2},
      {-1.0, 8, 80 - 10 + M_PI / 2},
      {2.0, 12, 80 - 4 + 5 * M_PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d = " << c.d);
    const std::vector<Outline> got = OffsetPieces(kL, c.d);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), c.vertices);
    EXPECT_TRUE(Closed(got[0]));
    EXPECT_NEAR(Length(got[0]), c.length, 1e-9);
    for (const VessaPoint& p : Samples(got[0])) EXPECT_NEAR(PolylineDistance(p, kL), std::fabs(c.d), 1e-9);
  }
}

TEST_F(PathOffsetTest, SlotWithArcEnds) {
  // Two sides joined by half circles of radius 5: every point lies 5 from the spine
  // (0, 5)-(10, 5), so the offset by d lies 5 + d from it and its arcs have radius 5 + d.
  const Outline slot = {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}, {0, 0, 0}};
  for (double d : {1.0, -2.0, 4.0}) {
    SCOPED_TRACE(::testing::Message() << "d = " << d);
    const std::vector<Outline> got = OffsetPieces(slot, d);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), 5u) << "tangent joins need no bridges";
    EXPECT_TRUE(Closed(got[0]));
    EXPECT_NEAR(VessaArcRadius(Segment(got[0], 1)), 5 + d, 1e-9);
    EXPECT_NEAR(Length(got[0]), 20 + 2 * M_PI * (5 + d), 1e-9);
    for (const VessaPoint& p : Samples(got[0])) EXPECT_NEAR(SegmentDistance(p, {0, 5}, {10, 5}), 5 + d, 1e-9);
  }
  // Inwards beyond the radius the arcs collapse and are skipped; what remains never cuts across
  // the slot: every straight piece runs along an axis.
  for (const Outline& o : OffsetPieces(slot, -6.0)) {
    for (int i = 0; i + 1 < static_cast<int>(o.size()); ++i) {
      if (o[i].bulge != 0.0) continue;
      EXPECT_TRUE(std::fabs(o[i].x - o[i + 1].x) < 1e-9 || std::fabs(o[i].y - o[i + 1].y) < 1e-9)
          << "segment " << i << " from (" << o[i].x << ", " << o[i].y << ") to (" << o[i + 1].x << ", " << o[i + 1].y
          << ")";
    }
  }
}

TEST_F(PathOffsetTest, OutlineStartsAtTheFirstSegmentThatSurvives) {
  // The slot entered at its right-hand half circle: offset inwards beyond the radius the first
  // segment collapses, and the outline begins with the offset of the side after it.
  const Outline slot = {{10, 0, 1}, {10, 10, 0}, {0, 10, 1}, {0, 0, 0}, {10, 0, 0}};
  const std::vector<Outline> got = OffsetPieces(slot, -6.0);
  ASSERT_FALSE(got.empty());
  ASSERT_GE(got[0].size(), 2u);
  EXPECT_NEAR(got[0][0].x, 10.0, 1e-9);
  EXPECT_NEAR(got[0][0].y, 4.0, 1e-9);
  EXPECT_NEAR(got[0][1].x, 0.0, 1e-9);
  EXPECT_NEAR(got[0][1].y, 4.0, 1e-9);
}

TEST_F(PathOffsetTest, PathTurningBackGoesRoundTheTurn) {
  const Outline there_and_back = {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}};
  const std::vector<Outline> got = OffsetPieces(there_and_back, 1.0);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].size(), 4u);
  EXPECT_NEAR(std::fabs(got[0][1].bulge), 1.0, 1e-9) << "a half circle round the turning vertex";
  EXPECT_NEAR(Length(got[0]), 20 + M_PI, 1e-9);
  for (const VessaPoint& p : Samples(got[0])) EXPECT_NEAR(SegmentDistance(p, {0, 0}, {10, 0}), 1.0, 1e-9);
}

TEST_F(PathOffsetTest, NearlyStraightJoinsDoNotSplitTheOutline) {
  // A polyline through points of a gentle curve: neighbouring offsets meet within the working
  // tolerance on both sides; the outline must stay in one piece.
  Outline gentle;
  for (int i = 0; i <= 50; ++i) gentle.push_back({i * 1.0, 1e-5 * i * i, 0});
  for (double d : {0.5, -0.5}) {
    const std::vector<Outline> got = OffsetPieces(gentle, d);
    ASSERT_EQ(got.size(), 1u) << "d = " << d;
    EXPECT_NEAR(got[0].front().x, 0.0, 1e-3);
    EXPECT_NEAR(got[0].back().x, 50.0, 0.1);
  }
}

TEST_F(PathOffsetTest, WholePathPiecesAndTheirRelease) {
  VessaPath* path = VessaPathNewRecord(5);
  ASSERT_NE(path, nullptr);
  const VessaPoint corners[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  VessaPathSetVertices(corners, 5, &path->main);
  path->main.count = 5;
  VessaList* pieces = VessaPathOffsetPieces(path, -1.0);
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(VessaListCount(pieces), 1);
  VessaListFreeAll(pieces, VessaVertexArrayFreeData);
  VessaPathFree(path);
}

}  // namespace
