// Element geometric queries on tables of worked cases: extents, closedness by type and by the
// model tolerance, end points and tangents, points at parameters, projection, path segments and
// vertices, the nearest vertex and the key points of each type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../GeometryTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "kernel/construction/Construct.h"

namespace cad_element_queries_test {

// Builds small elements from known coordinates, puts a geometric question to each and compares the
// answer with a value worked by hand or, for projection, with a dense sampling of the outline.
// Several tests run a table of local Case records through one loop and name the case on failure.
// The builders assemble a curve inside an element, detach it and set it again under a type code,
// because many answers depend on the type and not on the curve alone. Where a ray's display line
// is read, the tolerance factor has to be set before the ray is built.
constexpr double kPi = std::numbers::pi;

class CadElementQueries : public ElementGeometryTest {};

// Vertices are added one by one to the element's own curve; taking the curve out and setting it
// again is what gives it the polyline type here.
std::unique_ptr<CCadElement> Polyline(std::initializer_list<VessaPoint> pts) {
  auto e = std::make_unique<CCadElement>(1);
  for (const VessaPoint& p : pts) e->AddVertex(p);
  e->SetCurve(e->DetachCurve(), kTypePolyline);
  return e;
}

// Serves lines, construction lines and rays alike: a and b define the curve and only the type code
// differs.
std::unique_ptr<CCadElement> Line(std::int16_t type, VessaPoint a, VessaPoint b) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetLineCurve(a, b);
  e->SetCurve(e->DetachCurve(), type);
  return e;
}

// A dimension payload whose generated parts reach to (50, 60).
class ReachingDimension : public DimensionPayload {
 public:
  // Must equal the code passed to SetGeometry, which refuses a dimension payload of another type.
  int TypeCode() const override { return kTypeDimLinear; }
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<ReachingDimension>(); }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  // Raises only the maxima and never lowers them, so the left and bottom of the result must come
  // from the frame curve.
  void ExtendExtents(VessaBox& box) override {
    box.maxX = std::max(box.maxX, 50.0);
    box.maxY = std::max(box.maxY, 60.0);
  }
};

TEST_F(CadElementQueries, Extents) {
  const CRettangolo line = Line(kTypeLine, {0, 0}, {10, 5})->GetExtents();
  EXPECT_EQ(line.left, 0.0);
  // The y axis points up: top holds the larger y and bottom the smaller.
  EXPECT_EQ(line.top, 5.0);
  EXPECT_EQ(line.right, 10.0);
  EXPECT_EQ(line.bottom, 0.0);
  // Unbounded types report a zero rectangle, the same answer as an element without geometry, so a
  // caller cannot tell the two apart by IsZero.
  for (const std::int16_t infinite : {kTypeConstructionLine, kTypeRay}) {
    const CRettangolo r = Line(infinite, {0, 0}, {10, 5})->GetExtents();
    EXPECT_TRUE(r.IsZero()) << infinite;
  }
  EXPECT_TRUE(CCadElement(1).GetExtents().IsZero());

  CCadElement circle(2);
  circle.SetCircleCurve({1, 2}, 3);
  const CRettangolo c = circle.GetExtents();
  // Centre (1, 2) and radius 3 give x from 1 - 3 = -2 to 1 + 3 = 4, and y from -1 to 5.
  EXPECT_NEAR(c.left, -2, 1e-9);
  EXPECT_NEAR(c.top, 5, 1e-9);
  EXPECT_NEAR(c.right, 4, 1e-9);
  EXPECT_NEAR(c.bottom, -1, 1e-9);

  // A dimension's generated parts widen its frame's extents, never narrow them.
  CCadElement dimension(3);
  ASSERT_TRUE(dimension.SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewLine({-5, -5}, {10, 10})),
                                    std::make_unique<ReachingDimension>()));
  // The frame spans -5 to 10 on both axes; the payload lifts the right side to 50 and the top to
  // 60.
  const CRettangolo d = dimension.GetExtents();
  EXPECT_EQ(d.left, -5.0);
  EXPECT_EQ(d.bottom, -5.0);
  EXPECT_EQ(d.right, 50.0);
  EXPECT_EQ(d.top, 60.0);

  EXPECT_NEAR(Line(kTypeLine, {0, 0}, {10, 5})->GetRelativeTolerance(), 0.02 / 10.02, 1e-15);
}

TEST_F(CadElementQueries, ClosednessByType) {
  struct Case {
    const char* name;
    std::unique_ptr<CCadElement> element;
    bool closed;
  };
  std::vector<Case> cases;
  // The type decides before any distance does: a line stays open even when both its ends coincide.
  cases.push_back({"line back on itself", Line(kTypeLine, {0, 0}, {0, 0}), false});
  cases.push_back({"ray", Line(kTypeRay, {0, 0}, {1, 0}), false});
  // This case and the next differ only in the gap left at the end, so the limit for paths of
  // several segments lies between 0.01 and 0.05.
  cases.push_back({"end within 0.01", Polyline({{0, 0}, {10, 0}, {0.01, 0}}), true});
  cases.push_back({"end 0.05 away", Polyline({{0, 0}, {10, 0}, {0.05, 0}}), false});
  cases.push_back({"square", Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), true});
  auto circle = std::make_unique<CCadElement>(1);
  circle->SetCircleCurve({0, 0}, 1);
  cases.push_back({"circle", std::move(circle), true});
  auto ellipse = std::make_unique<CCadElement>(1);
  ellipse->SetEllipse({0, 0}, 3, 1, 0);
  cases.push_back({"ellipse", std::move(ellipse), true});
  auto point = std::make_unique<CCadElement>(1);
  point->SetPoint(PointArgs{});
  cases.push_back({"point", std::move(point), true});
  // One segment: the kernel's own test (working tolerance) decides.
  auto halfCircle = std::make_unique<CCadElement>(1);
  halfCircle->AddArc3P({0, 0}, {5, 5}, {10, 0});
  halfCircle->SetCurve(halfCircle->DetachCurve(), kTypeArc);
  cases.push_back({"half circle", std::move(halfCircle), false});
  auto loop = std::make_unique<CCadElement>(1);
  loop->AddVertexXY(0, 0);
  loop->AppendVertex(0.001, 0);  // a one-segment polyline whose end is its start
  loop->UpdateCurveExtents();
  loop->SetCurve(loop->DetachCurve(), kTypePolyline);
  cases.push_back({"one segment back to the start", std::move(loop), true});
  CPointList ring;
  // The last fit point repeats the first. A spline fitted through these points with the ordinary
  // call is expected to count as closed, without being asked to close.
  for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{10, 0}, VessaPoint{10, 10}, VessaPoint{0, 0}}) {
    ring.AddXY(p.x, p.y, 1);
  }
  auto openSpline = std::make_unique<CCadElement>(1);
  openSpline->SetSplineFitPoints(&ring);
  cases.push_back({"spline through its first point", std::move(openSpline), true});
  CPointList arcLike;
  // The same three points feed both splines below, so their different answers come from the call
  // that builds them and not from the data.
  for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{10, 5}, VessaPoint{20, 0}}) arcLike.AddXY(p.x, p.y, 1);
  auto closedSpline = std::make_unique<CCadElement>(1);
  closedSpline->SetSplineClosed(&arcLike);
  cases.push_back({"closed spline", std::move(closedSpline), true});
  auto openArcSpline = std::make_unique<CCadElement>(1);
  openArcSpline->SetSplineFitPoints(&arcLike);
  cases.push_back({"open spline", std::move(openArcSpline), false});
  cases.push_back({"no geometry", std::make_unique<CCadElement>(1), false});
  for (Case& c : cases) EXPECT_EQ(c.element->IsClosed(), c.closed) << c.name;
}

TEST_F(CadElementQueries, EndPointsAndTangents) {
  auto path = std::make_unique<CCadElement>(1);
  path->AddVertexXY(0, 0);
  path->AddVertexXY(10, 0);
  path->AddArc3P({10, 0}, {15, 5}, {20, 0});  // clockwise half circle about (15, 0)
  struct Case {
    int which;
    VessaPoint point;
    double angle;
  };
  // Index 0 is the start and 1 the end, and tangents point along the direction of travel. The path
  // leaves (0, 0) along x, angle 0, and the clockwise arc reaches (20, 0) heading straight down,
  // angle -pi / 2.
  for (const Case c : {Case{0, {0, 0}, 0}, Case{1, {20, 0}, -kPi / 2}}) {
    double x = 0, y = 0, angle = 0, tx = 0, ty = 0;
    ASSERT_TRUE(path->GetEndPointXY(c.which, x, y));
    // The extra parentheses keep the commas inside the braces from splitting the macro argument.
    EXPECT_POINT_NEAR((VessaPoint{x, y}), c.point.x, c.point.y, 1e-12);
    ASSERT_TRUE(path->GetEndTangent(c.which, tx, ty));
    ASSERT_TRUE(path->GetEndTangentAngle(c.which, angle));
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.which;
  }
  CCadElement empty(2);
  // Starts at 5 so that the 0 found below shows that a failed call still overwrites its output.
  double angle = 5;
  EXPECT_FALSE(empty.GetEndTangentAngle(0, angle));
  EXPECT_EQ(angle, 0.0);
  VessaPoint p;
  EXPECT_FALSE(empty.GetEndPoint(1, p));

  // A ray's end point is the far end of its display line; its defining curve can be asked directly.
  SetToleranceFactor(10000);
  auto ray = Line(kTypeRay, {1, 0}, {2, 0});
  ASSERT_TRUE(ray->GetEndPoint(1, p));
  // The display line is expected to reach 2 x 10000 units from the start at x = 1, hence 20001.
  EXPECT_POINT_NEAR(p, 20001, 0, 1e-6);
  ASSERT_TRUE(ray->GetEndPoint(1, p, ray->GetCurve(1)));
  EXPECT_POINT_NEAR(p, 2, 0, 0);
}

TEST_F(CadElementQueries, PointsAtParametersAndProjection) {
  auto path = Polyline({{0, 0}, {10, 0}, {10, 10}});
  struct Case {
    double t;
    int segment;
    VessaPoint expected;
  };
  // A parameter is the segment index plus the fraction along that segment: 1.25 is a quarter of
  // the way from (10, 0) to (10, 10), so (10, 2.5). The last parameter, 2, goes with segment 1,
  // since there is no segment 2.
  for (const Case c : {Case{0, 0, {0, 0}}, Case{0.5, 0, {5, 0}}, Case{1.25, 1, {10, 2.5}}, Case{2, 1, {10, 10}}}) {
    double x = 0, y = 0;
    ASSERT_TRUE(path->PointAtParameter(c.t, c.segment, x, y)) << c.t;
    EXPECT_POINT_NEAR((VessaPoint{x, y}), c.expected.x, c.expected.y, 1e-12) << c.t;
  }
  int segment = -1;
  double t = -1;
  VessaPoint foot;
  ASSERT_TRUE(path->ProjectPoint(segment, t, {12, 4}, &foot));
  EXPECT_EQ(segment, 1);
  // The foot (10, 4) lies 4 / 10 along segment 1, so t = 1 + 0.4.
  EXPECT_NEAR(t, 1.4, 1e-9);
  EXPECT_POINT_NEAR(foot, 10, 4, 1e-9);
  // The foot argument may be left out. The point (3, -2) drops to (3, 0), 0.3 of the way along
  // segment 0.
  ASSERT_TRUE(path->ProjectPoint(segment, t, {3, -2}));
  EXPECT_EQ(segment, 0);
  EXPECT_NEAR(t, 0.3, 1e-9);
}

// The closed outline (0, 0) (10, 0) (10, 10) (0, 10) whose top side is an arc of the given bulge
// (positive bows it out) and whose left side bows in (bulge -0.3).
std::unique_ptr<CCadElement> BulgedOutline(double top) {
  auto e = std::make_unique<CCadElement>(1);
  e->AddVertexXY(0, 0);
  e->AppendVertexBulge(10, 0, 0);
  e->AppendVertexBulge(10, 10, 0);
  // A bulge shapes the side that arrives at its vertex: top bends the side from (10, 10) to (0,
  // 10), and the -0.3 below bends the one that returns to (0, 0).
  e->AppendVertexBulge(0, 10, top);
  e->AppendVertexBulge(0, 0, -0.3);
  e->SetCurve(e->DetachCurve(), kTypePolyline);
  return e;
}

// Just outside the corner (10, 10) neither side has a perpendicular foot. With the top bowing in,
// the corner is the nearest point (1.65 away); bowed out, the top arc passes nearer (1.57 away).
// Either way the answer is true and not the foot on the far left side, 10.45 away.
TEST_F(CadElementQueries, ProjectionJustOutsideACornerFindsTheNearestPoint) {
  // The point is 0.88 right of the corner and 1.40 above it, so sqrt(0.7744 + 1.96) = 1.654 away.
  const VessaPoint q{10.88, 11.40};
  for (const double top : {-0.5, 0.5}) {
    SCOPED_TRACE(testing::Message() << "top bulge " << top);
    auto path = BulgedOutline(top);
    int segment = -1;
    double t = -1;
    VessaPoint foot{};
    ASSERT_TRUE(path->ProjectPoint(segment, t, q, &foot));
    if (top < 0) {
      EXPECT_POINT_NEAR(foot, 10, 10, 1e-9);
    } else {
      // A bulge of 0.5 on a side 10 long rises 2.5, which gives radius 6.25 about (5, 6.25). The
      // query point is 7.816 from that centre, so 7.816 - 6.25 = 1.566 from the arc.
      EXPECT_NEAR(std::hypot(q.x - foot.x, q.y - foot.y), 1.566, 1e-3);
    }
  }
}

// Points all round both outlines and on both sides of them: the projection always answers, and
// its foot is as near as the nearest of a dense sampling of the outline (never farther than it).
TEST_F(CadElementQueries, ProjectionOfAnyPointIsTheNearestPointOfTheOutline) {
  for (const double top : {-0.5, 0.5}) {
    SCOPED_TRACE(testing::Message() << "top bulge " << top);
    auto path = BulgedOutline(top);
    std::vector<VessaPoint> samples;
    for (int segment = 0; segment < 4; ++segment) {
      // Both ends of each side are included, so the corners themselves are among the samples.
      for (int k = 0; k <= 2000; ++k) {
        double x = 0, y = 0;
        ASSERT_TRUE(path->PointAtParameter(segment + k / 2000.0, segment, x, y));
        samples.push_back({x, y});
      }
    }
    for (double a = 0; a < 2 * kPi; a += kPi / 36) {
      // Query points go round (5, 5) in steps of 5 degrees. The corners are 7.07 from there, so
      // radii 7.0 and 7.5 pass just inside and just outside them; 4 crosses the sides that bow in,
      // and 12 stays well clear of the outline.
      for (const double r : {4.0, 7.0, 7.5, 8.0, 12.0}) {
        const VessaPoint q{5 + r * std::cos(a), 5 + r * std::sin(a)};
        SCOPED_TRACE(testing::Message() << "(" << q.x << ", " << q.y << ")");
        double nearest = HUGE_VAL;
        for (const VessaPoint& s : samples) nearest = std::min(nearest, std::hypot(q.x - s.x, q.y - s.y));
        int segment = -1;
        double t = -1;
        VessaPoint foot{};
        ASSERT_TRUE(path->ProjectPoint(segment, t, q, &foot));
        const double got = std::hypot(q.x - foot.x, q.y - foot.y);
        // Samples lie on the outline, so the true nearest point cannot be farther than the best of
        // them. The lower bound needs more slack, because the true foot may fall between two
        // samples, 0.005 apart on a straight side.
        EXPECT_LE(got, nearest + 1e-9);
        EXPECT_GE(got, nearest - 0.01) << "the foot is not on the outline";
      }
    }
  }
}

TEST_F(CadElementQueries, SegmentsOfPathsAndLines) {
  auto path = std::make_unique<CCadElement>(1);
  path->AddVertexXY(0, 0);
  path->AddVertexXY(10, 0);
  path->AddArc3P({10, 0}, {15, 5}, {20, 0});
  path->SetCurve(path->DetachCurve(), kTypePolyline);
  EXPECT_EQ(path->GetPolylineSegmentCount(), 2);
  CSegmento s;
  ASSERT_TRUE(path->GetSegment(s, 1, true));
  EXPECT_TRUE(s.IsArc());
  EXPECT_POINT_NEAR(s.start, 10, 0, 1e-12);
  EXPECT_POINT_NEAR(s.end, 20, 0, 1e-12);
  EXPECT_POINT_NEAR(s.centre, 15, 0, 1e-9);
  EXPECT_POINT_NEAR(s.mid, 15, 5, 1e-9);
  EXPECT_NEAR(s.radius, 5, 1e-9);
  // Clockwise travel gives a negative sweep, and the orientation carries the same sign.
  EXPECT_NEAR(s.sweep, -kPi, 1e-9);
  EXPECT_EQ(s.orientation, -1);
  EXPECT_FALSE(path->GetSegment(s, 2, false));  // index equal to the segment count
  EXPECT_FALSE(path->GetSegment(s, -1, false));

  CElencoSegmenti list;
  ASSERT_TRUE(path->GetSegments(list, false));
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_FALSE(list.GetAt(0)->IsArc());
  // Tolerance 0: neighbouring segments must meet at exactly the same coordinates.
  EXPECT_POINT_NEAR(list.GetAt(1)->start, list.GetAt(0)->end.x, list.GetAt(0)->end.y, 0);

  auto line = Line(kTypeLine, {1, 2}, {3, 4});
  ASSERT_TRUE(line->GetSegments(list, true));
  // The list still held two segments from the path, so a size of 1 shows that GetSegments replaces
  // the contents and does not append.
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_POINT_NEAR(list.GetAt(0)->start, 1, 2, 0);
  EXPECT_POINT_NEAR(list.GetAt(0)->mid, 2, 3, 1e-12);
  // A line can be read as one segment, yet the polyline count stays 0 for it.
  EXPECT_EQ(line->GetPolylineSegmentCount(), 0);

  CCadElement circle(2);
  circle.SetCircleCurve({0, 0}, 1);
  EXPECT_FALSE(circle.GetSegment(s, 0, false));
  EXPECT_FALSE(circle.GetSegments(list, false));
  // A refused call also empties the list, so no segment of the earlier line is left behind.
  EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(CadElementQueries, VerticesAndTheNearestOne) {
  auto path = Polyline({{0, 0}, {10, 0}, {10, 10}});
  CPointList vertices;
  // A stale entry: the size of 3 below shows that GetVertices clears the list first, unlike
  // GetKeyPoints, which appends.
  vertices.AddXY(99, 99, 1);
  ASSERT_TRUE(path->GetVertices(vertices));
  ASSERT_EQ(vertices.GetSize(), 3);
  EXPECT_EQ(vertices[2]->y, 10.0);
  EXPECT_EQ(vertices[0]->flag, 1);

  struct Case {
    VessaPoint query;
    int index;
  };
  // The first two queries are ties, 5 away from two vertices each, and the lower index wins. The
  // point (9, 9) is nearest to vertex 2 at sqrt(2), and the last one lies outside the path.
  for (const Case c : {Case{{5, 0}, 0}, Case{{10, 5}, 1}, Case{{9, 9}, 2}, Case{{-3, -3}, 0}}) {
    VessaPoint found;
    int index = -1;
    ASSERT_TRUE(path->FindNearestVertex(c.query.x, c.query.y, found, index));
    EXPECT_EQ(index, c.index) << c.query.x << " " << c.query.y;
  }
  auto line = Line(kTypeLine, {0, 0}, {1, 1});
  VessaPoint found;
  int index = -1;
  // Vertex queries apply to paths: a line is refused although it has end points, and its failed
  // GetVertices empties the list.
  EXPECT_FALSE(line->FindNearestVertex(0, 0, found, index));
  EXPECT_FALSE(line->GetVertices(vertices));
  EXPECT_TRUE(vertices.IsEmpty());
}

TEST_F(CadElementQueries, KeyPointsByType) {
  struct Case {
    const char* name;
    std::unique_ptr<CCadElement> element;
    std::vector<VessaPoint> points;
  };
  std::vector<Case> cases;
  SetToleranceFactor(10000);
  cases.push_back({"line", Line(kTypeLine, {0, 0}, {3, 4}), {{0, 0}, {3, 4}}});
  cases.push_back({"construction line", Line(kTypeConstructionLine, {1, 1}, {2, 1}), {{1, 1}, {2, 1}}});
  auto circle = std::make_unique<CCadElement>(1);
  circle->SetCircleCurve({5, 6}, 2);
  cases.push_back({"circle", std::move(circle), {{5, 6}}});
  auto point = std::make_unique<CCadElement>(1);
  PointArgs p;
  p.position = {7, 8};
  point->SetPoint(p);
  cases.push_back({"point", std::move(point), {{7, 8}}});
  cases.push_back({"polyline", Polyline({{0, 0}, {4, 0}, {4, 4}}), {{0, 0}, {4, 0}, {4, 4}}});
  auto ellipse = std::make_unique<CCadElement>(1);
  ellipse->SetEllipse({0, 0}, 3, 1, 0);
  // An ellipse has no key points, but the call still succeeds; false is the answer for an element
  // without geometry, as checked at the end.
  cases.push_back({"ellipse", std::move(ellipse), {}});
  for (Case& c : cases) {
    CPointList out;
    out.AddXY(-1, -1, 0);  // key points are appended to what the list holds
    EXPECT_TRUE(c.element->GetKeyPoints(out)) << c.name;
    // One more than expected, for the entry put in beforehand. Results are therefore read from
    // index i + 1.
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.points.size()) + 1) << c.name;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_POINT_NEAR((VessaPoint{out[static_cast<int>(i) + 1]->x, out[static_cast<int>(i) + 1]->y}), c.points[i].x,
                        c.points[i].y, 1e-9)
          << c.name << " " << i;
      EXPECT_EQ(out[static_cast<int>(i) + 1]->flag, 1) << c.name;
    }
  }
  CCadElement spline(1);
  CPointList fit;
  // A spline answers with its fit points, not its control points. Different tags show that each
  // point brings its own tag along.
  fit.AddXYTag(0, 0, 7);
  fit.AddXYTag(5, 5, 8);
  fit.AddXYTag(10, 0, 9);
  ASSERT_EQ(spline.SetSplineFitPoints(&fit), 1);
  CPointList out;
  ASSERT_TRUE(spline.GetKeyPoints(out));
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(out[1]->tag, 8);
  EXPECT_EQ(out[1]->x, 5.0);
  CPointList none;
  EXPECT_FALSE(CCadElement(1).GetKeyPoints(none));
}

}  // namespace cad_element_queries_test
