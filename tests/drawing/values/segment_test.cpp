// Segment records, segment lists with their nearest end point, the line intersection of two
// segments and the sorted vertex index.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/values/Segment.h"
#include "drawing/values/SortedPointIndex.h"

namespace {

// Builds line and arc segments field by field and checks what the segment, segment list,
// intersection and vertex index code answers for them. The Line and Arc builders supply the
// records that the list and nearest-point tests add to their containers, while the intersection
// cases run as a table through one parameterised body. Values that pass through trigonometry are
// compared with a tolerance, and table or stored coordinates mostly by equality. The list and
// index tests build on their own earlier steps, so the order of calls inside them matters.
constexpr double kPi = std::numbers::pi;

// Sets the two end points and nothing else, so the tests rely on a fresh record counting as a
// straight segment.
CSegmento Line(double x0, double y0, double x1, double y1) {
  CSegmento s;
  s.start = {x0, y0};
  s.end = {x1, y1};
  return s;
}

// Arc of radius r about the origin from angle a0 (radians), counter-clockwise for a positive sweep.
CSegmento Arc(double r, double a0, double sweep) {
  CSegmento s;
  s.kind = 1;
  s.radius = r;
  s.startAngle = a0;
  s.sweep = sweep;
  // The direction repeats the sign of sweep, and a zero sweep would count as -1. Both end points
  // come from the same angles, so the record agrees with itself: Arc(2, 0, kPi / 2) runs from (2,
  // 0) to (0, 2).
  s.orientation = sweep > 0 ? 1 : -1;
  s.start = {r * std::cos(a0), r * std::sin(a0)};
  s.end = {r * std::cos(a0 + sweep), r * std::sin(a0 + sweep)};
  return s;
}

TEST(Segment, LinePointAtDistance) {
  const CSegmento s = Line(0, 0, 10, 0);
  double x = -1, y = -1;
  EXPECT_EQ(s.PointAtDistance(3, x, y), 1);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 0);
  // A distance past the length of 10 gives 0 instead of being clamped to the end. A segment of
  // zero length gives 0 even for distance 0.
  EXPECT_EQ(s.PointAtDistance(10.5, x, y), 0);
  EXPECT_EQ(Line(1, 1, 1, 1).PointAtDistance(0, x, y), 0);
}

TEST(Segment, ArcLengthMidAndPointFromItsStart) {
  CSegmento s = Arc(2, 0, kPi / 2);
  EXPECT_NEAR(s.GetLength(), kPi, 1e-12);
  s.ComputeMid();
  // Half of the sweep is kPi / 4, and 2 * cos(kPi / 4) is the square root of 2, the same for y.
  EXPECT_NEAR(s.mid.x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(s.mid.y, std::sqrt(2.0), 1e-12);
  double x = 0, y = 0;
  // The length is radius times sweep, 2 * kPi / 2 = kPi, so this distance lands exactly on the end
  // point (0, 2) and must still be accepted.
  ASSERT_EQ(s.PointAtDistance(kPi, x, y), 1);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  // Clockwise arcs walk from their start too.
  const CSegmento cw = Arc(1, kPi / 2, -kPi / 2);
  // At radius 1 distance and angle are the same number, so the walk goes from kPi / 2 down to kPi
  // / 4.
  ASSERT_EQ(cw.PointAtDistance(kPi / 4, x, y), 1);
  EXPECT_NEAR(x, std::cos(kPi / 4), 1e-12);
  EXPECT_NEAR(y, std::sin(kPi / 4), 1e-12);
}

TEST(Segment, DirectionOfTravelAtEnds) {
  EXPECT_NEAR(Line(0, 0, 0, 5).GetStartAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(Line(0, 0, -5, 0).GetEndAngle(), kPi, 1e-12);
  const CSegmento ccw = Arc(1, 0, kPi / 2);  // from (1,0) up and round to (0,1)
  EXPECT_NEAR(ccw.GetStartAngle(), kPi / 2, 1e-12);
  // Travel at (0, 1) is towards -x, which can be given as kPi or -kPi; fabs accepts both.
  EXPECT_NEAR(std::fabs(ccw.GetEndAngle()), kPi, 1e-12);
  const CSegmento cw = Arc(1, 0, -kPi / 2);  // from (1,0) down to (0,-1)
  EXPECT_NEAR(cw.GetStartAngle(), -kPi / 2, 1e-12);
  EXPECT_NEAR(std::fabs(cw.GetEndAngle()), kPi, 1e-12);
}

TEST(Segment, ClosedNeedsTwoSegmentsMeeting) {
  CElencoSegmenti list;
  list.Add(Arc(1, 0, 2 * kPi));
  EXPECT_FALSE(list.IsClosed());  // a lone full circle is not a closed list
  CElencoSegmenti tri;
  tri.Add(Line(0, 0, 1, 0));
  tri.Add(Line(1, 0, 0, 1));
  // The chain ends at (0, 1) but began at (0, 0), so two joined segments are not enough.
  EXPECT_FALSE(tri.IsClosed());
  // This end stops 0.00000005 away from the first start, so closing is judged with a tolerance,
  // not by equality.
  tri.Add(Line(0, 1, 0, 0.00000005));
  EXPECT_TRUE(tri.IsClosed());
  tri.RemoveAt(2);
  tri.InsertAt(0, Line(0, 1, 0, 0));
  EXPECT_EQ(tri.GetAt(0)->start.y, 1);
  // Removing one and inserting one leaves three segments, at 0 to 2, so 3 is just past the end.
  EXPECT_EQ(tri.GetAt(3), nullptr);
}

TEST(Segment, NearestEndPointPrefersFirstMet) {
  CElencoListeSegmenti lists;
  int list = 9, seg = 9;
  VessaPoint p{};
  EXPECT_FALSE(lists.FindNearestEndPoint(0, 0, list, seg, p));
  CElencoSegmenti* open = lists.AddNew();
  open->Add(Line(10, 0, 20, 0));
  open->Add(Line(20, 0, 20, 10));
  CElencoSegmenti* closed = lists.AddNew();
  closed->Add(Line(0, 0, 5, 0));
  closed->Add(Line(5, 0, 0, 5));
  closed->Add(Line(0, 5, 0, 0));
  struct Case {
    double x, y;
    int list, seg;
    double px, py;
  };
  // A segment index of -1 stands for the start point of the list, and other indexes mean the end
  // of that segment. Near (0.1, 0.1) the closed list has its start and the end of segment 2 both
  // at (0, 0), and the start wins. (19, 1) is nearest to (20, 0), which is reported as the end of
  // segment 0 rather than the start of segment 1.
  for (const Case c : {Case{0.1, 0.1, 1, -1, 0, 0}, Case{19, 9, 0, 1, 20, 10}, Case{11, 1, 0, -1, 10, 0},
                       Case{5, 1, 1, 0, 5, 0}, Case{19, 1, 0, 0, 20, 0}}) {
    ASSERT_TRUE(lists.FindNearestEndPoint(c.x, c.y, list, seg, p));
    EXPECT_EQ(list, c.list) << c.x << "," << c.y;
    EXPECT_EQ(seg, c.seg) << c.x << "," << c.y;
    EXPECT_EQ(p.x, c.px);
    EXPECT_EQ(p.y, c.py);
  }
  lists.DeleteAll();
  EXPECT_EQ(lists.GetSize(), 0);
}

struct CrossCase {
  const char* name;
  VessaPoint a1, a2, b1, b2;
  int result;
  VessaPoint point;
};

class IntersectTest : public testing::TestWithParam<CrossCase> {};

TEST_P(IntersectTest, LinesThroughSegments) {
  const CrossCase& c = GetParam();
  VessaPoint p{-99, -99};
  EXPECT_EQ(IntersectLineSegments(c.a1, c.a2, c.b1, c.b2, p), c.result);
  // The point is compared only where an intersection is expected; entries with result 0 leave
  // theirs blank.
  if (c.result == 1) {
    EXPECT_NEAR(p.x, c.point.x, 1e-9);
    EXPECT_NEAR(p.y, c.point.y, 1e-9);
  }
}

// The segments stand for their whole lines: VerticalAndSlanted meets at (2, 2), beyond the ends of
// both. Parallel lines and a segment of zero length give 0. Segments on one line give 1 when they
// overlap and 0 when they lie apart.
INSTANTIATE_TEST_SUITE_P(Cases, IntersectTest,
                         testing::Values(CrossCase{"Diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, {1, 1}},
                                         CrossCase{"Parallel", {0, 0}, {1, 1}, {5, 0}, {6, 1}, 0, {}},
                                         CrossCase{"CollinearOverlap", {0, 0}, {20, 0}, {15, 0}, {16, 0}, 1, {8, 0}},
                                         CrossCase{"CollinearApart", {0, 0}, {1, 0}, {5, 0}, {6, 0}, 0, {}},
                                         CrossCase{"VerticalAndHorizontal", {0, 0}, {0, 1}, {-1, 5}, {1, 5}, 1, {0, 5}},
                                         CrossCase{"HorizontalAndVertical", {-1, 5}, {1, 5}, {3, 0}, {3, 1}, 1, {3, 5}},
                                         CrossCase{"VerticalCollinear", {0, 0}, {0, 1}, {0, 2}, {0, 3}, 0, {}},
                                         CrossCase{"VerticalAndSlanted", {2, 0}, {2, 1}, {0, 0}, {1, 1}, 1, {2, 2}},
                                         CrossCase{"PointSegment", {1, 1}, {1, 1}, {0, 0}, {3, 3}, 0, {}}),
                         [](const testing::TestParamInfo<CrossCase>& info) { return std::string(info.param.name); });

TEST(SortedPointIndex, InsertFindAndRemoveByElement) {
  CIndicePunti index;
  CPunto2D p;
  p.x = 1.5;
  EXPECT_EQ(index.Insert(7, 1, p), 0);
  EXPECT_EQ(index.Insert(9, 0, p), 1);
  EXPECT_EQ(index.Insert(7, 5, p), 1);
  // Entries sort by element id and then by the second number, so the order is now (7,1), (7,3),
  // (7,5), (9,0). Insert returns the position taken, or -1 when the pair is already there.
  EXPECT_EQ(index.Insert(7, 3, p), 1);
  EXPECT_EQ(index.Insert(7, 3, p), -1);
  bool found = false;
  // A missing key gives the place where it would go: (7,4) belongs before (7,5), at 2.
  EXPECT_EQ(index.Find(7, 4, found), 2);
  EXPECT_FALSE(found);
  EXPECT_EQ(index.Find(9, 0, found), 3);
  EXPECT_TRUE(found);
  EXPECT_EQ(index.GetAt(0)->point.x, 1.5);
  // All three entries of element 7 go at once, and the entry of element 9 moves down to position
  // 0.
  index.RemoveElement(7);
  ASSERT_EQ(index.GetSize(), 1);
  EXPECT_EQ(index.GetAt(0)->elementId, 9);
  EXPECT_EQ(index.GetAt(1), nullptr);
}

TEST(SortedPointIndex, ToggleAndExtremeIds) {
  CIndicePunti index;
  const CPunto2D p;
  // Keys at both ends of the int32 range must still sort; a subtraction would overflow.
  index.Insert(INT32_MAX, 0, p);
  index.Insert(INT32_MIN, 0, p);
  index.Insert(0, 0, p);
  EXPECT_EQ(index.GetAt(0)->elementId, INT32_MIN);
  EXPECT_EQ(index.GetAt(2)->elementId, INT32_MAX);
  bool found = false;
  const int pos = index.Find(0, 0, found);
  ASSERT_TRUE(found);
  index.RemoveAt(pos);  // the view's toggle off
  EXPECT_EQ(index.GetSize(), 2);
  index.RemoveAll();
  EXPECT_EQ(index.GetSize(), 0);
}

}  // namespace
