// Element curves and display curves: the long segments of construction lines and rays, the
// polylines of elliptical arcs, ellipses and splines (within the model tolerance), the rounded
// outline of a smart shape, lazy building and caching, and appending curves to paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "../GeometryTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PathHelpers.h"
#include "drawing/element/Tessellate.h"
#include "drawing/values/Segment.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr double kPi = std::numbers::pi;

class CadElementCurves : public ElementGeometryTest {};

std::unique_ptr<CCadElement> MakeLineOfType(std::int16_t type, VessaPoint a, VessaPoint b) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetLineCurve(a, b);
  e->SetCurve(e->DetachCurve(), type);
  return e;
}

// Every chord of the polyline stays within tol of the curve: its vertices and chord midpoints
// project onto the curve no farther than tol.
void ExpectPolylineFollows(const VessaCurve* polyline, const VessaCurve* curve, double tol) {
  const auto v = PathVertices(polyline);
  ASSERT_GE(v.size(), 2u);
  for (std::size_t i = 0; i < v.size(); ++i) {
    VessaParam position = curve->start;
    VessaPoint foot;
    VessaCurveProject(curve, v[i], &position, foot);
    EXPECT_LT(std::hypot(foot.x - v[i].x, foot.y - v[i].y), 1e-6) << "vertex " << i;
    if (i + 1 < v.size()) {
      const VessaPoint mid{(v[i].x + v[i + 1].x) / 2, (v[i].y + v[i + 1].y) / 2};
      position = curve->start;
      VessaCurveProject(curve, mid, &position, foot);
      EXPECT_LE(std::hypot(foot.x - mid.x, foot.y - mid.y), tol * 1.001) << "chord " << i;
    }
  }
}

TEST_F(CadElementCurves, RaysAndConstructionLinesAreShownAsLongSegments) {
  SetToleranceFactor(10000);
  struct Case {
    std::int16_t type;
    VessaPoint a, b;
    VessaPoint from, to;
  };
  const double r = 20000 / std::sqrt(2.0);
  for (const Case& c : {Case{kTypeRay, {0, 0}, {1, 0}, {0, 0}, {20000, 0}},
                        Case{kTypeConstructionLine, {0, 0}, {1, 0}, {-20000, 0}, {20000, 0}},
                        Case{kTypeRay, {1, 1}, {2, 2}, {1, 1}, {1 + r, 1 + r}},
                        Case{kTypeConstructionLine, {5, 5}, {5, 2}, {5, 20005}, {5, -19995}},
                        // Coincident points: atan2(0, 0) = 0 points the line along +x.
                        Case{kTypeRay, {3, 3}, {3, 3}, {3, 3}, {20003, 3}}}) {
    auto e = MakeLineOfType(c.type, c.a, c.b);
    const VessaCurve* shown = e->GetCurve(0);
    ASSERT_NE(shown, nullptr);
    const auto v = PathVertices(shown);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_POINT_NEAR(v[0], c.from.x, c.from.y, 1e-6);
    EXPECT_POINT_NEAR(v[1], c.to.x, c.to.y, 1e-6);
    // The defining segment stays what it was.
    VessaPoint end;
    ASSERT_TRUE(VessaCurveEndPoint(e->GetCurve(1), end));
    EXPECT_POINT_NEAR(end, c.b.x, c.b.y, 0);
  }
}

TEST_F(CadElementCurves, DisplayCurveIsBuiltOnFirstUseAndKept) {
  auto owned = MakeLineOfType(kTypeConstructionLine, {0, 0}, {1, 1});
  CCadElement& e = *owned;
  EXPECT_EQ(e.GetCurve(2), nullptr);
  VessaCurve* shown = e.GetCurve(0);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(e.GetCurve(2), shown);
  EXPECT_EQ(e.GetCurve(0), shown);
  EXPECT_NE(e.GetCurve(1), shown);
  // A geometry change drops it; the next use builds it from the new geometry.
  e.SetLineCurve({0, 0}, {0, 1});
  EXPECT_EQ(e.GetCurve(2), nullptr);
  const auto v = PathVertices(e.GetCurve(0));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0].x, 0, 1e-9);
  // Lines and circles have no display curve: mode 0 is the curve itself.
  auto ownedLine = MakeLineOfType(kTypeLine, {0, 0}, {1, 1});
  CCadElement& line = *ownedLine;
  EXPECT_EQ(line.GetCurve(0), line.GetCurve(1));
  EXPECT_EQ(line.GetCurve(2), nullptr);
}

TEST_F(CadElementCurves, EllipticalArcStepFollowsTheToleranceWithinItsBounds) {
  struct Case {
    double a, b, start, end;
    double step;
  };
  // A chord over a parameter step h lies within h^2 a / 8 of the ellipse: h = sqrt(8 x 0.02 / a),
  // at most 0.3925 (16 points a turn), and the sweep is cut into equal steps no longer than that.
  const double h10 = std::sqrt(8 * 0.02 / 10);  // about 0.1265
  for (const Case c : {Case{10, 10, 0, kPi / 2, h10}, Case{10, 10, 1, 1 + kPi, h10},
                       Case{10000, 5000, 0, 1.0, std::sqrt(8 * 0.02 / 10000)}, Case{5000, 10000, 0, 1.0, 0.004},
                       Case{0.1, 0.1, 0, 2 * kPi, 0.3925}, Case{0.005, 0.004, 0, 2 * kPi, 0.3925},
                       Case{400, 100, 0.2, 0.45, std::sqrt(8 * 0.02 / 400)}}) {
    CCadElement e(1);
    EllipticalArcArgs arc;
    arc.centre = {2, 1};
    arc.a = c.a;
    arc.b = c.b;
    arc.rotation = 0.3;
    arc.start = c.start;
    arc.end = c.end;
    arc.startIsParameter = arc.endIsParameter = true;
    e.SetEllipticalArc(arc);
    const auto v = PathVertices(e.GetCurve(0));
    const int steps = static_cast<int>(std::ceil((c.end - c.start) / c.step - 1e-12));
    ASSERT_EQ(static_cast<int>(v.size()), steps + 1) << c.a;
    // The points are taken on the ellipse as the kernel reads it back (a round one may come back
    // with another axis angle).
    VessaPoint centre;
    double ra = 0, rb = 0, phi = 0;
    ASSERT_TRUE(VessaCurveGetEllipseData(e.GetCurve(1), centre, ra, rb, phi));
    EXPECT_POINT_NEAR(centre, 2, 1, 1e-9);
    const double cf = std::cos(phi), sf = std::sin(phi);
    auto at = [&](double u) {
      const double x = ra * std::cos(u), y = rb * std::sin(u);
      return VessaPoint{centre.x + x * cf - y * sf, centre.y + x * sf + y * cf};
    };
    const VessaPoint first = at(c.start), second = at(c.start + (c.end - c.start) / steps), last = at(c.end);
    EXPECT_POINT_NEAR(v.front(), first.x, first.y, 1e-9);
    EXPECT_POINT_NEAR(v[1], second.x, second.y, 1e-9);
    EXPECT_POINT_NEAR(v.back(), last.x, last.y, 1e-9);
  }
}

TEST_F(CadElementCurves, EllipsesAndSplinesAreTessellatedWithinTheModelTolerance) {
  for (const double tolerance : {0.02, 0.5}) {
    SetModelTolerance(tolerance);
    CCadElement ellipse(1);
    ellipse.SetEllipse({3, -2}, 40, 15, 0.7);
    const VessaCurve* shown = ellipse.GetCurve(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, kVessaPath);
    ExpectPolylineFollows(shown, ellipse.GetCurve(1), tolerance);
    const auto v = PathVertices(shown);
    EXPECT_POINT_NEAR(v.front(), v.back().x, v.back().y, 1e-9);  // closed

    CCadElement spline(2);
    CPointList pts;
    for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{10, 8}, VessaPoint{25, -3}, VessaPoint{40, 6}}) {
      pts.AddXY(p.x, p.y, 1);
    }
    ASSERT_EQ(spline.SetSplineFitPoints(&pts), 1);
    ExpectPolylineFollows(spline.GetCurve(0), spline.GetCurve(1), tolerance);
    const auto sv = PathVertices(spline.GetCurve(0));
    EXPECT_POINT_NEAR(sv.front(), 0, 0, 1e-9);
    EXPECT_POINT_NEAR(sv.back(), 40, 6, 1e-9);
  }
}

TEST_F(CadElementCurves, TessellatedCircleStaysWithinTheChordTolerance) {
  VessaCurvePtr circle(VessaCurveNewCircle({1, 1}, 10));
  VessaCurvePtr polyline = TessellateCurve(circle.get(), 0.01);
  ASSERT_NE(polyline, nullptr);
  ExpectPolylineFollows(polyline.get(), circle.get(), 0.01);
  EXPECT_EQ(TessellateCurve(nullptr, 0.01), nullptr);
}

TEST_F(CadElementCurves, SmartShapeWithoutSetbacksIsItsPolygon) {
  CCadElement e(1);
  CSmartShapeData control;
  for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{20, 0}, VessaPoint{20, 10}, VessaPoint{0, 10}}) {
    control.points.AddXY(p.x, p.y, 1);
  }
  e.SetSmartShape(control);
  const auto v = PathVertices(e.GetCurve(0));
  const std::vector<VessaPoint> expected = {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}};
  ASSERT_EQ(v.size(), expected.size());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_POINT_NEAR(v[i], expected[i].x, expected[i].y, 0) << i;
  double cx = 0, cy = 0;
  ASSERT_TRUE(e.GetSmartShapeCentre(cx, cy));
  EXPECT_EQ(cx, 10.0);
  EXPECT_EQ(cy, 5.0);
}

TEST_F(CadElementCurves, SmartShapeSetbacksAreClampedToTheirSides) {
  CCadElement e(1);
  CSmartShapeData control;
  // Sides along x are 20 long (limit 9), sides along y 1.5 long (limit 0).
  for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{20, 0}, VessaPoint{20, 1.5}, VessaPoint{0, 1.5}}) {
    control.points.AddXY(p.x, p.y, 1);
  }
  control.radiusA = {3, 12, 9, 0.5};
  control.radiusB = {0.2, 0.2, 0.2, 0.2};
  e.SetSmartShape(control);
  double x[5], y[5], rA[4], rB[4], Rx[4], Ry[4], Qx[4], Qy[4];
  ASSERT_TRUE(e.GetSmartShapeFrame(x, y, rA, rB, Rx, Ry, Qx, Qy));
  EXPECT_EQ(x[4], x[0]);
  EXPECT_EQ(y[4], y[0]);
  const double expectedA[4] = {3, 9, 9, 0.5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rA[i], expectedA[i]) << i;
    EXPECT_EQ(rB[i], 0.0) << i;
  }
  // Corner 0: R towards P3 by rB, Q towards P1 by rA. Corner 1: R towards P0 by rA.
  EXPECT_POINT_NEAR((VessaPoint{Qx[0], Qy[0]}), 3, 0, 1e-12);
  EXPECT_POINT_NEAR((VessaPoint{Rx[0], Ry[0]}), 0, 0, 1e-12);
  EXPECT_POINT_NEAR((VessaPoint{Rx[1], Ry[1]}), 11, 0, 1e-12);
  EXPECT_POINT_NEAR((VessaPoint{Qx[2], Qy[2]}), 11, 1.5, 1e-12);
}

TEST_F(CadElementCurves, SmartShapeCornersAreRoundedAndTheOutlineClosed) {
  CCadElement e(1);
  CSmartShapeData control;
  for (const VessaPoint p : {VessaPoint{0, 0}, VessaPoint{40, 0}, VessaPoint{40, 20}, VessaPoint{0, 20}}) {
    control.points.AddXY(p.x, p.y, 1);
  }
  control.radiusA = {5, 5, 5, 5};
  control.radiusB = {5, 5, 5, 5};
  e.SetSmartShape(control);
  const VessaCurve* outline = e.GetCurve(0);
  ASSERT_NE(outline, nullptr);
  const auto v = PathVertices(outline);
  ASSERT_GT(v.size(), 9u);  // more than the eight tangent points: the corners are curves
  EXPECT_POINT_NEAR(v.front(), 5, 0, 1e-9);
  EXPECT_POINT_NEAR(v.back(), 5, 0, 1e-9);
  EXPECT_TRUE(e.IsClosed());
  // No corner point itself is on the outline, and the outline stays inside the frame.
  for (const VessaPoint& p : v) {
    EXPECT_GE(p.x, -1e-9);
    EXPECT_LE(p.x, 40 + 1e-9);
    EXPECT_GE(p.y, -1e-9);
    EXPECT_LE(p.y, 20 + 1e-9);
    EXPECT_FALSE(std::hypot(p.x, p.y) < 1.0);
  }
  // Freed, it is rebuilt on the next use.
  VessaCurvePtr detached = e.DetachDisplayCurve();
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(e.GetCurve(1), nullptr);
  ASSERT_NE(e.GetCurve(0), nullptr);
  EXPECT_EQ(PathVertices(e.GetCurve(0)).size(), v.size());
}

TEST_F(CadElementCurves, CurveOwnershipChanges) {
  CCadElement e(1);
  e.SetCircleCurve({0, 0}, 5);
  VessaCurvePtr taken = e.DetachCurve();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(e.GetCurve(), nullptr);
  e.SetCurve(static_cast<const VessaCurve*>(taken.get()), -1);  // a clone
  ASSERT_NE(e.GetCurve(), nullptr);
  EXPECT_NE(e.GetCurve(), taken.get());
  EXPECT_EQ(e.GetType(), kTypeCircle);
  e.SetCurve(std::move(taken), kTypePolyline);  // replaces (and frees) the clone
  EXPECT_EQ(e.GetType(), kTypePolyline);
  EXPECT_EQ(e.DetachDisplayCurve(), nullptr);  // a polyline has none

  auto ownedRay = MakeLineOfType(kTypeRay, {0, 0}, {1, 0});
  CCadElement& ray = *ownedRay;
  ASSERT_NE(ray.GetCurve(0), nullptr);
  VessaCurvePtr shown = ray.DetachDisplayCurve();
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(ray.GetCurve(2), nullptr);
  EXPECT_NE(ray.GetCurve(1), nullptr);
  // A new defining curve drops the display curve built from the old one.
  ASSERT_NE(ray.GetCurve(0), nullptr);
  ray.SetCurve(VessaCurvePtr(VessaCurveNewLine({0, 0}, {0, 1})), -1);
  EXPECT_EQ(ray.GetCurve(2), nullptr);
  const auto v = PathVertices(ray.GetCurve(0));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[1].x, 0, 1e-6);
}

TEST_F(CadElementCurves, CurveEndPoints) {
  VessaCurvePtr single = NewPathCurve(3, 4);
  VessaPoint p;
  EXPECT_TRUE(GetCurveStartPoint(single.get(), p));
  EXPECT_POINT_NEAR(p, 3, 4, 0);
  EXPECT_FALSE(GetCurveEndPoint(single.get(), p));
  ASSERT_TRUE(AppendPathPoint(single.get(), 7, 4));
  EXPECT_TRUE(GetCurveEndPoint(single.get(), p));
  EXPECT_POINT_NEAR(p, 7, 4, 0);
  VessaCurvePtr line(VessaCurveNewLine({1, 2}, {3, 4}));
  EXPECT_TRUE(GetCurveEndPoint(line.get(), p));
  EXPECT_POINT_NEAR(p, 3, 4, 0);
  EXPECT_FALSE(GetCurveStartPoint(nullptr, p));
}

TEST_F(CadElementCurves, AppendingCurvesToAPath) {
  VessaCurvePtr path = NewPathCurve(0, 0);
  AppendPathPoint(path.get(), 10, 0);
  // A line that starts elsewhere is joined by a straight segment.
  VessaCurvePtr line(VessaCurveNewLine({10, 5}, {20, 5}));
  CCadElement::AppendCurveToPath(line.get(), path.get());
  // A path with an arc keeps its arc.
  CCadElement arc(2);
  arc.AddVertexXY(20, 5);
  arc.AddArc3P({20, 5}, {25, 10}, {30, 5});
  CCadElement::AppendCurveToPath(arc.GetCurve(), path.get());
  const auto v = PathVertices(path.get());
  const std::vector<VessaPoint> expected = {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {30, 5}};
  ASSERT_EQ(v.size(), expected.size());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_POINT_NEAR(v[i], expected[i].x, expected[i].y, 1e-9) << i;
  EXPECT_NEAR(PathBulge(path.get(), 3), PathBulge(arc.GetCurve(), 0), 1e-9);
  CCadElement::AppendCurveToPath(nullptr, path.get());
  EXPECT_EQ(PathVertices(path.get()).size(), expected.size());
}

TEST_F(CadElementCurves, ArcHelpers) {
  VessaPoint s, m, e;
  ArcThreePoints({1, 1}, 2, 0, kPi, s, m, e);
  EXPECT_POINT_NEAR(s, 3, 1, 1e-12);
  EXPECT_POINT_NEAR(m, 1, 3, 1e-12);
  EXPECT_POINT_NEAR(e, -1, 1, 1e-12);
  CSegmento segment;
  ASSERT_TRUE(ArcSegmentThroughPoints(segment, {3, 1}, {1, 3}, {-1, 1}));
  EXPECT_TRUE(segment.IsArc());
  EXPECT_POINT_NEAR(segment.centre, 1, 1, 1e-9);
  EXPECT_NEAR(segment.radius, 2, 1e-9);
  EXPECT_NEAR(segment.sweep, kPi, 1e-9);
  EXPECT_EQ(CCadElement(1).GetSegmentCount(), 0);
}

}  // namespace
