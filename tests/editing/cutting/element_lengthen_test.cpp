// Lengthening and shortening: the drawing tolerance as the shortest result, the fixed end kept,
// arcs and elliptical arcs along their curves, open polylines grown at an end segment without
// touching the others or cut at the point along the path (also where the path passes it twice),
// refused types, the element's own state kept, and the path pieces before and after a position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "../AngleTestSupport.h"
#include "../ConstructionTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace element_lengthen_test {

class ElementLengthen : public ConstructionTest {};

// Vertices with the bulge of the segment that leaves each one.
std::unique_ptr<CCadElement> Polyline(std::initializer_list<editing::PathVertexList::Vertex> vertices) {
  editing::PathVertexList list;
  double bulge = 0;
  for (const auto& v : vertices) {
    if (list.IsEmpty()) {
      list.AddPoint({v.x, v.y}, false);
    } else {
      list.AddBulge({v.x, v.y}, bulge);
    }
    bulge = v.bulge;
  }
  auto e = std::make_unique<CCadElement>(1);
  EXPECT_EQ(SetPolylineCurve(*e, list.ToCurve()), 1);
  return e;
}

VessaPoint Start(CCadElement& e) {
  VessaPoint p{0, 0};
  EXPECT_TRUE(e.GetEndPoint(0, p, e.GetCurve()));
  return p;
}

VessaPoint End(CCadElement& e) {
  VessaPoint p{0, 0};
  EXPECT_TRUE(e.GetEndPoint(1, p, e.GetCurve()));
  return p;
}

TEST_F(ElementLengthen, LineShortenedDownToTheDrawingTolerance) {
  struct Case {
    double distance;
    int atEnd;
    int result;
    VessaPoint start, end;
  } cases[] = {
      {-9.99, 1, 0, {0, 0}, {10, 0}},  // 0.01 would remain
      {-9.98, 1, 1, {0, 0}, {0.02, 0}},
      {-9.98, 0, 1, {9.98, 0}, {10, 0}},
      {5, 1, 1, {0, 0}, {15, 0}},
      {5, 0, 1, {-5, 0}, {10, 0}},
      {std::numeric_limits<double>::quiet_NaN(), 1, 0, {0, 0}, {10, 0}},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    ASSERT_EQ(SetLine(e, {0, 0}, {10, 0}, kTypeLine), 1);
    EXPECT_EQ(Lengthen(e, c.distance, c.atEnd), c.result) << c.distance << " at end " << c.atEnd;
    EXPECT_EQ(e.GetType(), kTypeLine);
    EXPECT_TRUE(Near(Start(e), c.start.x, c.start.y, 1e-12)) << c.distance << " at end " << c.atEnd;
    EXPECT_TRUE(Near(End(e), c.end.x, c.end.y, 1e-12)) << c.distance << " at end " << c.atEnd;
  }
}

TEST_F(ElementLengthen, TheElementKeepsItsIdSelectionAndAttributes) {
  CCadElement e(1);
  ASSERT_EQ(SetLine(e, {0, 0}, {10, 0}, kTypeLine), 1);
  e.SetId(77);
  e.SetLayer(3);
  e.Select(true, 1);
  ASSERT_EQ(Lengthen(e, 2, 1), 1);
  EXPECT_EQ(e.GetId(), 77);
  EXPECT_EQ(e.GetLayer(), 3);
  EXPECT_TRUE(e.IsSelectedActive());
  EXPECT_TRUE(e.IsModified());
}

TEST_F(ElementLengthen, ArcsGrowAlongTheirCircle) {
  CCadElement small(1);
  ASSERT_EQ(SetArcCentreSweep(small, {1, 0}, {0, 0}, 5.0), 1);  // radius 1, length 5
  EXPECT_EQ(Lengthen(small, 2, 1), 0);                          // 7 > 2 pi
  struct Case {
    int atEnd;
    VessaPoint fixed;
  } cases[] = {{1, {10, 0}}, {0, {0, 10}}};
  for (const Case& c : cases) {
    CCadElement arc(1);
    ASSERT_EQ(SetArcCentreSweep(arc, {10, 0}, {0, 0}, kPi / 2), 1);
    ASSERT_EQ(Lengthen(arc, 1.0, c.atEnd), 1);
    EXPECT_EQ(arc.GetType(), kTypeArc);
    EXPECT_NEAR(GetLength(arc), 5 * kPi + 1.0, 1e-9);
    EXPECT_TRUE(Near(c.atEnd ? Start(arc) : End(arc), c.fixed.x, c.fixed.y, 1e-9));
  }
}

TEST_F(ElementLengthen, EllipticalArcsIterateToTheLength) {
  for (int atEnd : {1, 0}) {
    for (double distance : {5.0, -3.0}) {
      CCadElement e(1);
      EllipticalArcArgs args;
      args.a = 20;
      args.b = 10;
      args.start = 0.3;
      args.end = kPi / 2;
      args.startIsParameter = args.endIsParameter = true;
      e.SetEllipticalArc(args);
      const double before = GetLength(e);
      const CEllipticalArcData range = *e.GetEllipticalArcData();
      ASSERT_EQ(Lengthen(e, distance, atEnd), 1) << distance << " at end " << atEnd;
      EXPECT_NEAR(GetLength(e), before + distance, 0.02) << distance << " at end " << atEnd;
      // The fixed end keeps its parameter (a start moved below 0 wraps both by a whole turn).
      const CEllipticalArcData& now = *e.GetEllipticalArcData();
      const double moved = atEnd ? now.start - range.start : now.end - range.end;
      EXPECT_NEAR(std::remainder(moved, 2 * kPi), 0, 1e-12) << distance << " at end " << atEnd;
    }
  }
  CCadElement e(1);
  EllipticalArcArgs args;
  args.a = 20;
  args.b = 10;
  args.end = kPi;
  args.startIsParameter = args.endIsParameter = true;
  e.SetEllipticalArc(args);
  EXPECT_EQ(Lengthen(e, 200, 1), 0);  // beyond the whole ellipse
  EXPECT_DOUBLE_EQ(e.GetEllipticalArcData()->end, kPi);
}

TEST_F(ElementLengthen, PolylinesGrowTheirEndSegmentOnly) {
  // A short arc in the middle (radius 10, sweep 0.05): rebuilding the path through the segment
  // appenders would straighten it.
  const double smallArc = std::tan(0.05 / 4);
  const double quarter = std::tan(kPi / 8);
  struct Case {
    int atEnd;
    double length;
  } cases[] = {{1, 3.0}, {0, 3.0}};
  for (const Case& c : cases) {
    auto e = Polyline({{0, 0, quarter}, {10, 10, 0}, {20, 10, smallArc}, {20.5, 10, 0}, {35, 10, 0}});
    const double before = GetLength(*e);
    ASSERT_EQ(Lengthen(*e, c.length, c.atEnd), 1);
    EXPECT_NEAR(GetLength(*e), before + c.length, 1e-9);
    EXPECT_EQ(MainBulge(e->GetCurve(), 2), smallArc);
    const std::vector<VessaPoint> v = MainVertices(e->GetCurve());
    ASSERT_EQ(v.size(), 5u);
    if (c.atEnd) {
      EXPECT_TRUE(Near(v.back(), 38, 10, 1e-12));
      EXPECT_EQ(MainBulge(e->GetCurve(), 0), quarter);
    } else {
      // The first segment is a quarter arc about (0, 10): it now sweeps further back round its centre.
      const double sweep = (kPi / 2) * (5 * kPi + 3.0) / (5 * kPi);
      EXPECT_NEAR(MainBulge(e->GetCurve(), 0), std::tan(sweep / 4), 1e-12);
      EXPECT_NEAR(std::hypot(v.front().x, v.front().y - 10), 10, 1e-9);
      EXPECT_TRUE(Near(v[1], 10, 10, 0));
    }
  }
}

TEST_F(ElementLengthen, PolylinesAreCutAtThePointAlongThePath) {
  // The last segment passes (5, 0), which the first segment passes too.
  auto make = [] { return Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}, {5, -5, 0}}); };
  struct Case {
    double distance;
    int atEnd;
    std::size_t vertices;
    VessaPoint start, end;
  } cases[] = {
      {-5, 1, 5, {0, 0}, {5, 0}},
      {-15, 1, 4, {0, 0}, {5, 10}},
      {-5, 0, 5, {5, 0}, {5, -5}},
      {-12.5, 0, 4, {10, 2.5}, {5, -5}},
  };
  for (const Case& c : cases) {
    auto e = make();
    ASSERT_EQ(Lengthen(*e, c.distance, c.atEnd), 1) << c.distance << " at end " << c.atEnd;
    EXPECT_NEAR(GetLength(*e), 40 + c.distance, 1e-9) << c.distance << " at end " << c.atEnd;
    EXPECT_EQ(MainVertices(e->GetCurve()).size(), c.vertices) << c.distance << " at end " << c.atEnd;
    EXPECT_TRUE(Near(Start(*e), c.start.x, c.start.y, 1e-9)) << c.distance << " at end " << c.atEnd;
    EXPECT_TRUE(Near(End(*e), c.end.x, c.end.y, 1e-9)) << c.distance << " at end " << c.atEnd;
  }
  // A cut through an arc keeps its circle.
  auto arc = Polyline({{0, 0, 1.0}, {20, 0, 0}});  // a half circle about (10, 0)
  ASSERT_EQ(Lengthen(*arc, -5 * kPi, 1), 1);
  EXPECT_NEAR(GetLength(*arc), 5 * kPi, 1e-9);
  EXPECT_TRUE(Near(End(*arc), 10, -10, 1e-9));
}

TEST_F(ElementLengthen, TypesThatCannotBeLengthenedAreRefused) {
  CCadElement circle(1);
  circle.SetCircleCurve({0, 0}, 5);
  CCadElement spline(1);
  CPointList fit;
  fit.AddXY(0, 0, 1);
  fit.AddXY(10, 5, 1);
  fit.AddXY(20, 0, 1);
  ASSERT_EQ(spline.SetSplineFitPoints(&fit), 1);
  CCadElement closed(1);
  ASSERT_EQ(SetRectangle(closed, {0, 0}, 10, 10, 0, 0), 1);
  CCadElement ray(1);
  ASSERT_EQ(SetLine(ray, {0, 0}, {1, 0}, kTypeRay), 1);
  for (CCadElement* e : {&circle, &spline, &closed, &ray}) {
    EXPECT_FALSE(CanLengthen(*e)) << e->GetType();
    const double before = GetLength(*e);
    EXPECT_EQ(Lengthen(*e, 1, 1), 0) << e->GetType();
    EXPECT_DOUBLE_EQ(GetLength(*e), before);
  }
}

TEST_F(ElementLengthen, PathPartsAtAPositionSplitTheLength) {
  // A straight segment, a half circle about (15, 0) and another straight segment.
  auto path = Polyline({{0, 0, 0}, {10, 0, 1.0}, {20, 0, 0}, {20, 10, 0}});
  const double total = GetLength(*path);
  for (double t : {0.5, 1.0, 1.3, 1.5, 2.25}) {
    const VessaParam position{t, static_cast<int>(t)};
    VessaCurvePtr before = PathPartTo(path->GetCurve(), position);
    VessaCurvePtr after = PathPartFrom(path->GetCurve(), position);
    ASSERT_TRUE(before && after) << t;
    VessaParam at = position;
    VessaPoint point, end, start;
    ASSERT_TRUE(VessaCurvePointAt(path->GetCurve(), at, point));
    ASSERT_TRUE(VessaCurveEndPoint(before.get(), end));
    ASSERT_TRUE(VessaCurveStartPoint(after.get(), start));
    EXPECT_TRUE(Near(end, point.x, point.y, 1e-9)) << t;
    EXPECT_TRUE(Near(start, point.x, point.y, 1e-9)) << t;
    EXPECT_NEAR(VessaCurveLength(before.get()) + VessaCurveLength(after.get()), total, 1e-9) << t;
  }
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {1, 0}));
  EXPECT_FALSE(PathPartTo(line.get(), VessaParam{0.5, 0}));
}

}  // namespace element_lengthen_test
