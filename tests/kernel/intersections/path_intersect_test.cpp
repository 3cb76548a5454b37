// Path intersection walkers: path against line, arc and path over every outline (sub-paths
// included), path self-intersection (figure eights, closing vertices, outline junctions), the
// record merge that keeps distinct crossings on long segments, and no leaked records or curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/PathIntersect.h"
#include "kernel/splines/Spline.h"

namespace {

class PathIntersectTest : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    list_ = VessaListNew();
  }
  void TearDown() override {
    VessaListFreeAll(list_, VessaFree);
    KernelFixture::TearDown();
  }

  std::vector<VessaIntersection> Records() const {
    std::vector<VessaIntersection> out;
    for (VessaListNode* n = VessaListFirst(list_); n; n = VessaListNext(n)) {
      out.push_back(*static_cast<VessaIntersection*>(VessaListData(n)));
    }
    return out;
  }
  // Records ordered by the first parameter, for comparing with a table.
  std::vector<VessaIntersection> SortedRecords() const {
    auto r = Records();
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.param1.t < b.param1.t; });
    return r;
  }

  VessaList* list_ = nullptr;
};

VessaCurvePtr Polyline(std::vector<VessaPoint> points) {
  return VessaCurvePtr(VessaCurveNewPathFromVertices(points.data(), static_cast<int>(points.size())));
}

// Adds an outline to a path curve, as long polylines are stored: it starts at the last vertex of
// the outline before it. The range is extended to cover it.
void AddSubPath(VessaCurve* path, std::vector<VessaPoint> points) {
  VessaPath* p = VessaCurvePath(path);
  VessaVertexArray* sub = VessaVertexArrayNew(nullptr, static_cast<int>(points.size()));
  VessaPathSetVertices(points.data(), static_cast<int>(points.size()), sub);
  if (!p->subpaths) p->subpaths = VessaListNew();
  VessaListAppend(p->subpaths, sub);
  VessaCurveSetEndParameter(path, path->end.t + static_cast<double>(points.size() - 1));
}

// The faulty merge joined two records when either parameter was within the working tolerance:
// on a 1000 mm segment two crossings 5 mm apart are 0.005 apart in its parameter.
TEST_F(PathIntersectTest, TwoCrossingsFiveMillimetresApartOnALongSegmentAreBothKept) {
  VessaCurvePtr path = Polyline({{0, 0}, {1000, 0}});
  // Radius sqrt(7.25) about (500, 1): the circle meets y = 0 at x = 497.5 and 502.5.
  VessaArc circle{};
  VessaCircleSet({500, 1}, std::sqrt(7.25), circle);
  EXPECT_EQ(VessaPathIntersectArc(VessaCurvePath(path.get()), &circle, true, list_), 2);
  auto r = SortedRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].param1.t, 0.4975, 1e-9);
  EXPECT_NEAR(r[1].param1.t, 0.5025, 1e-9);

  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  VessaCurvePtr zigzag = Polyline({{497.5, 10}, {497.5, -10}, {502.5, -10}, {502.5, 10}});
  EXPECT_EQ(VessaPathIntersectPath(VessaCurvePath(path.get()), VessaCurvePath(zigzag.get()), list_), 2);
  r = SortedRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].param1.t, 0.4975, 1e-9);
  EXPECT_NEAR(r[0].param2.t, 0.5, 1e-9);
  EXPECT_NEAR(r[1].param1.t, 0.5025, 1e-9);
  EXPECT_NEAR(r[1].param2.t, 2.5, 1e-9);
}

// The start of the stored arc is parameter 0 on the arc and 2 at the end of its complement: the
// walker reports both (only the arc's range tells which one is meant); the public entry point
// keeps one for a whole circle and the one inside the range for a piece of it.
TEST_F(PathIntersectTest, CrossingAtTheCircleStartIsFoundAtZeroAndTwo) {
  VessaCurvePtr path = Polyline({{5, 0}, {15, 0}});
  VessaArc circle{};
  VessaCircleSet({0, 0}, 10, circle);  // stored half starts at (10, 0)
  EXPECT_EQ(VessaPathIntersectArc(VessaCurvePath(path.get()), &circle, true, list_), 2);
  auto r = Records();
  ASSERT_EQ(r.size(), 2u);
  for (const auto& record : r) EXPECT_NEAR(record.param1.t, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(r[0].param2.t - r[1].param2.t), 2.0, 1e-9);

  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  VessaCurvePtr whole(VessaCurveNewCircle({0, 0}, 10));
  EXPECT_EQ(VessaCurveIntersect(whole.get(), path.get(), list_), 1);
  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  whole->start = VessaParam{0.3, 0};
  VessaCurveUpdateExtents(whole.get());
  EXPECT_EQ(VessaCurveIntersect(whole.get(), path.get(), list_), 1);
  r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].param1.t, 2.0, 1e-9);
}

TEST_F(PathIntersectTest, RecordsMergeOnlyWhenBothPositionsCoincide) {
  const VessaPoint p{1, 1};
  EXPECT_TRUE(VessaPathIntersectionAdd(0.4975, 0, 0.5, 0, p, 1, 0, list_));
  EXPECT_TRUE(VessaPathIntersectionAdd(0.5025, 0, 0.5, 2, p, 1, 1, list_));  // same t2 only
  EXPECT_TRUE(VessaPathIntersectionAdd(0.4975, 0, 2.5, 2, p, 1, 2, list_));  // same t1 only
  EXPECT_FALSE(VessaPathIntersectionAdd(0.4975 + 1e-8, 0, 0.5, 0, p, 1, 3, list_));
  // A common stretch found again marks the record as a stretch end.
  EXPECT_FALSE(VessaPathIntersectionAdd(0.5025, 0, 0.5, 2, p, -2, 3, list_));
  const auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].multiplicity, 1);
  EXPECT_EQ(r[1].multiplicity, -2);
  EXPECT_EQ(r[0].distance, 0.0);
  EXPECT_EQ(r[0].nearTangent, 0);
  // Records of the caller from before this walk are not scanned (n counts this walk's records).
  EXPECT_TRUE(VessaPathIntersectionAdd(0.4975, 0, 0.5, 0, p, 1, 0, list_));
}

TEST_F(PathIntersectTest, LineThroughAVertexIsReportedOnce) {
  VessaCurvePtr path = Polyline({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
  const VessaLine line{-5, 10, 35, 10};  // through vertices 1 and 3
  EXPECT_EQ(VessaPathIntersectLine(VessaCurvePath(path.get()), &line, list_), 2);
  const auto r = SortedRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].param1.t, 1.0, 1e-9);
  EXPECT_NEAR(r[0].param2.t, 15.0 / 40.0, 1e-9);
  EXPECT_EQ(r[0].param2.segment, 1);
  EXPECT_NEAR(r[1].param1.t, 3.0, 1e-9);
}

// Parameters run on over the sub-paths; the segment index is the one within the outline.
TEST_F(PathIntersectTest, CrossingOnASubPathCarriesTheRunningParameterAndItsOwnSegment) {
  VessaCurvePtr path = Polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});  // 4 segments
  AddSubPath(path.get(), {{40, 0}, {40, 10}, {50, 10}, {50, 20}});
  const VessaLine line{44, -100, 44, 100};
  EXPECT_EQ(VessaPathIntersectLine(VessaCurvePath(path.get()), &line, list_), 1);
  const auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].param1.t, 5.4, 1e-9);
  EXPECT_EQ(r[0].param1.segment, 1);
  EXPECT_NEAR(r[0].point.x, 44, 1e-9);
  EXPECT_NEAR(r[0].point.y, 10, 1e-9);
}

TEST_F(PathIntersectTest, ArcAndItsComplementAgainstEveryOutline) {
  VessaCurvePtr path = Polyline({{-20, 5}, {20, 5}});
  AddSubPath(path.get(), {{20, 5}, {20, -5}, {-20, -5}});
  VessaArc arc{};
  VessaArcSetByAngles({0, 0}, 10, 0, std::acos(-1.0), 1, arc);  // upper half, complement lower half
  EXPECT_EQ(VessaPathIntersectArc(VessaCurvePath(path.get()), &arc, false, list_), 2);
  for (const auto& r : Records()) {
    EXPECT_GT(r.point.y, 0);
    EXPECT_EQ(r.param2.segment, 0);
    EXPECT_LT(r.param2.t, 1.0);
  }
  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  EXPECT_EQ(VessaPathIntersectArc(VessaCurvePath(path.get()), &arc, true, list_), 4);
  const auto r = SortedRecords();
  ASSERT_EQ(r.size(), 4u);
  // The lower crossings lie on the sub-path's second segment (parameters 2..3) and the complement.
  for (int i = 2; i < 4; ++i) {
    EXPECT_GT(r[i].param1.t, 2.0);
    EXPECT_EQ(r[i].param1.segment, 1);
    EXPECT_EQ(r[i].param2.segment, 1);
    EXPECT_GT(r[i].param2.t, 1.0);
    EXPECT_NEAR(r[i].point.y, -5, 1e-9);
  }
}

TEST_F(PathIntersectTest, PathAgainstPathThroughAllOutlines) {
  VessaCurvePtr first = Polyline({{0, 0}, {10, 0}});
  AddSubPath(first.get(), {{10, 0}, {10, 10}, {0, 10}});
  VessaCurvePtr second = Polyline({{5, -5}, {5, 15}});
  AddSubPath(second.get(), {{5, 15}, {15, 5}});
  EXPECT_EQ(VessaPathIntersectPath(VessaCurvePath(first.get()), VessaCurvePath(second.get()), list_), 3);
  const auto r = SortedRecords();
  ASSERT_EQ(r.size(), 3u);
  struct Expected {
    double t1;
    int segment1;
    double t2;
    int segment2;
  };
  // The second one lies on the vertex (10, 10) between the sub-path's segments: found on both,
  // reported once.
  const Expected expected[] = {{0.5, 0, 0.25, 0}, {2.0, 0, 1.5, 0}, {2.5, 1, 0.75, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r[i].param1.t, expected[i].t1, 1e-9) << i;
    EXPECT_EQ(r[i].param1.segment, expected[i].segment1) << i;
    EXPECT_NEAR(r[i].param2.t, expected[i].t2, 1e-9) << i;
    EXPECT_EQ(r[i].param2.segment, expected[i].segment2) << i;
  }
}

TEST_F(PathIntersectTest, CommonStretchOfTwoPathsGivesItsEnds) {
  VessaCurvePtr first = Polyline({{0, 0}, {10, 0}});
  VessaCurvePtr second = Polyline({{5, 5}, {5, 0}, {15, 0}});
  EXPECT_EQ(VessaPathIntersectPath(VessaCurvePath(first.get()), VessaCurvePath(second.get()), list_), 2);
  const auto r = SortedRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].param1.t, 0.5, 1e-9);
  EXPECT_NEAR(r[1].param1.t, 1.0, 1e-9);
  EXPECT_EQ(r[1].multiplicity, -2);
}

// Self-intersections: a table of polylines, open and closed, on one outline or spread over
// outlines; the shared vertices of neighbours and of outline junctions are no crossings.
TEST_F(PathIntersectTest, SelfIntersectionOfFigureEightsAndClosedOutlines) {
  struct Case {
    const char* name;
    std::vector<VessaPoint> main;
    std::vector<std::vector<VessaPoint>> subs;
    std::vector<VessaPoint> crossings;
  };
  const std::vector<Case> cases = {
      {"open figure eight", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {}, {{5, 5}}},
      {"closed figure eight", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, {}, {{0, 0}, {5, 5}}},
      {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {}, {{0, 0}}},
      {"simple open", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, {}},
      {"figure eight over two outlines", {{0, 0}, {10, 10}, {10, 0}}, {{{10, 0}, {0, 10}, {0, 0}}}, {{0, 0}, {5, 5}}},
      {"crossing within a sub-path", {{-10, 0}, {0, 0}}, {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, {{5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VessaCurvePtr path = Polyline(c.main);
    for (const auto& s : c.subs) AddSubPath(path.get(), s);
    VessaList* list = VessaListNew();
    const int n = VessaPathSelfIntersect(VessaCurvePath(path.get()), list);
    EXPECT_EQ(n, static_cast<int>(c.crossings.size()));
    std::vector<VessaPoint> found;
    for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
      const auto* r = static_cast<VessaIntersection*>(VessaListData(node));
      found.push_back(r->point);
      EXPECT_LT(r->param1.t, r->param2.t);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.x + a.y < b.x + b.y; });
    ASSERT_EQ(found.size(), c.crossings.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_POINT_NEAR(found[i], c.crossings[i], 1e-9);
    VessaListFreeAll(list, VessaFree);
  }
}

// Neighbouring segments that meet again away from their shared vertex do cross there.
TEST_F(PathIntersectTest, NeighboursCrossingAwayFromTheirVertexAreReported) {
  VessaCurvePtr path = Polyline({{-20, 0}, {0, 0}});
  VessaCurvePathArcTo(path.get(), {-5, 5}, {-10, -5});  // leaves the vertex upwards, comes down across the line
  EXPECT_EQ(VessaPathSelfIntersect(VessaCurvePath(path.get()), list_), 1);
  const auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].point.y, 0.0, 1e-9);
  EXPECT_LT(r[0].point.x, -1.0);
  EXPECT_EQ(r[0].param1.segment, 0);
  EXPECT_EQ(r[0].param2.segment, 1);
}

// The walkers behind the public entry points: a closed figure eight through the curve-level
// self-intersection, and clipped crossings with a line and an arc.
TEST_F(PathIntersectTest, PublicEntryPointsUseTheWalkers) {
  VessaCurvePtr eight = Polyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
  EXPECT_EQ(VessaCurveSelfIntersect(eight.get(), list_), 2);
  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  VessaCurvePtr line(VessaCurveNewLine({-5, 3}, {15, 3}));
  EXPECT_EQ(VessaCurveIntersect(eight.get(), line.get(), list_), 4);
  VessaListFreeAll(list_, VessaFree);
  list_ = VessaListNew();
  VessaCurvePtr circle(VessaCurveNewCircle({5, 5}, 2));
  EXPECT_EQ(VessaCurveIntersect(circle.get(), eight.get(), list_), 4);
  for (const auto& r : Records()) {
    EXPECT_GE(r.param1.t, 0.0);
    EXPECT_LE(r.param1.t, 2.0);
    EXPECT_NEAR(std::hypot(r.point.x - 5, r.point.y - 5), 2.0, 1e-9);
  }
}

// A closed path meets a curve through its closing vertex at both ends of its range; the public
// entry point reports that point once, whichever side the path is given on.
TEST_F(PathIntersectTest, ClosingVertexIsReportedOnceInBothArgumentOrders) {
  const double root50 = std::sqrt(50.0);
  const double degree = std::acos(-1.0) / 180.0;
  struct Case {
    const char* name;
    VessaCurve* other;
    int crossings;
  };
  // Corner (0, 0) closes the square; (5, -5) with radius sqrt(50) runs through (0, 0) and (10, 0).
  const Case cases[] = {
      {"diagonal line", VessaCurveNewLine({-5, -5}, {15, 15}), 2},
      {"line touching the corner", VessaCurveNewLine({-5, 5}, {5, -5}), 1},
      {"line along the closing side", VessaCurveNewLine({-5, 0}, {5, 0}), 2},
      {"circle through two corners", VessaCurveNewCircle({5, -5}, root50), 2},
      {"arc through the closing corner", VessaCurveNewArcByAngles({5, -5}, root50, 100 * degree, 100 * degree, 1), 1},
  };
  VessaCurvePtr square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  for (const Case& c : cases) {
    VessaCurvePtr other(c.other);
    ASSERT_NE(other, nullptr) << c.name;
    for (const bool pathFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (pathFirst ? ", path first" : ", path second"));
      VessaListFreeAll(list_, VessaFree);
      list_ = VessaListNew();
      const int n = pathFirst ? VessaCurveIntersect(square.get(), other.get(), list_)
                              : VessaCurveIntersect(other.get(), square.get(), list_);
      EXPECT_EQ(n, c.crossings);
      int atCorner = 0;
      for (const auto& r : Records()) {
        if (std::hypot(r.point.x, r.point.y) > 1e-9) continue;
        ++atCorner;
        EXPECT_NEAR(pathFirst ? r.param1.t : r.param2.t, 0.0, 1e-9) << "the report at the start is kept";
      }
      EXPECT_EQ(atCorner, 1);
    }
  }
}

}  // namespace
