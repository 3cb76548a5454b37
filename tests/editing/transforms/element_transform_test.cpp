// Element transforms: a mirrored arc covers the mirrored points (not the complementary arc);
// circles and arcs under separate factors become ellipses and elliptical arcs with their ends in
// the mapped places (exchanged under factors of opposite sign); a polyline with arcs splits into
// pieces and its source goes only once every piece was made; dimension styles keep their scale
// under a turn; machining data follows its element; a circle opened at its seam is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "../AngleTestSupport.h"
#include "../TransformTestSupport.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/construction/Construct.h"
#include "platform/messages/Message.h"

namespace element_transform_test {

constexpr double kTol = 1e-6;

class ElementTransform : public TransformTest {};

// A quarter arc about the origin from (1, 0) to (0, 1), counter-clockwise.
void QuarterArc(CCadElement& e) {
  ASSERT_EQ(SetArcCentreSweep(e, Pt(1, 0), Pt(0, 0), kPi / 2), 1);
  ASSERT_EQ(e.GetType(), kTypeArc);
}

TEST_F(ElementTransform, ArcMirroredInTheYAxisCoversTheMirroredQuarter) {
  CCadElement arc(1);
  QuarterArc(arc);
  Mirror(arc, Pt(0, 0), Pt(0, 1));
  EXPECT_EQ(arc.GetType(), kTypeArc);
  // Start and end may trade places; the arc must be the quarter from pi/2 to pi.
  const VessaPoint a = EndOf(arc, 0), b = EndOf(arc, 1);
  EXPECT_TRUE((Near(a, 0, 1, kTol) && Near(b, -1, 0, kTol)) || (Near(a, -1, 0, kTol) && Near(b, 0, 1, kTol)));
  EXPECT_NEAR(GetLength(arc), kPi / 2, kTol);
  CRettangolo box = arc.GetExtents();
  EXPECT_LT(box.right, kTol) << "the arc reaches into x > 0: the complementary arc";
}

TEST_F(ElementTransform, MirrorLineShorterThanTheToleranceChangesNothing) {
  CCadElement arc(1);
  QuarterArc(arc);
  arc.SetModifiedFlag(false);
  Mirror(arc, Pt(0, 0), Pt(0, 0.001));
  EXPECT_FALSE(arc.IsModified());
  EXPECT_TRUE(Near(EndOf(arc, 0), 1, 0, kTol));
}

TEST_F(ElementTransform, CircleUnderSeparateFactors) {
  struct Case {
    double sx, sy;
    std::int16_t type;
    double axis1, axis2;  // radius twice for a circle
  } cases[] = {
      {2, 2, kTypeCircle, 4, 4}, {2, 1, kTypeEllipse, 4, 2}, {-2, 2, kTypeCircle, 4, 4}, {1, -3, kTypeEllipse, 2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "factors " << c.sx << ", " << c.sy);
    CCadElement circle(1);
    circle.SetCircleCurve({1, 1}, 2);
    ScaleXY(circle, Pt(0, 0), c.sx, c.sy, nullptr, nullptr, 1);
    ASSERT_EQ(circle.GetType(), c.type);
    VessaPoint centre{0, 0};
    if (c.type == kTypeCircle) {
      double r = 0, start = 0, sweep = 0;
      ASSERT_TRUE(circle.GetCircleDefinition(centre, r, start, sweep));
      EXPECT_NEAR(r, c.axis1, kTol);
    } else {
      double a = 0, b = 0, rotation = 0;
      ASSERT_TRUE(circle.GetEllipseDefinition(centre, a, b, rotation));
      // The kernel may name either axis first: compare the pair along x and y.
      const double alongX = std::fabs(std::cos(rotation)) > 0.5 ? a : b;
      const double alongY = std::fabs(std::cos(rotation)) > 0.5 ? b : a;
      EXPECT_NEAR(alongX, c.axis1, kTol);
      EXPECT_NEAR(alongY, c.axis2, kTol);
    }
    EXPECT_TRUE(Near(centre, c.sx, c.sy, kTol));
  }
}

// Separate factors turn the quarter arc into a quarter ellipse whose ends are the mapped ends,
// in the order that runs counter-clockwise over the mapped quarter.
TEST_F(ElementTransform, ArcUnderSeparateFactorsKeepsItsMappedEnds) {
  struct Case {
    double sx, sy;
    VessaPoint start, end;
  } cases[] = {
      {2, 1, {2, 0}, {0, 1}},
      {-2, 1, {0, 1}, {-2, 0}},  // opposite signs: the ends trade places
      {2, -1, {0, -1}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "factors " << c.sx << ", " << c.sy);
    CCadElement arc(1);
    QuarterArc(arc);
    ScaleXY(arc, Pt(0, 0), c.sx, c.sy, nullptr, nullptr, 1);
    ASSERT_EQ(arc.GetType(), kTypeEllipticalArc);
    EXPECT_TRUE(Near(EndOf(arc, 0), c.start.x, c.start.y, 1e-4));
    EXPECT_TRUE(Near(EndOf(arc, 1), c.end.x, c.end.y, 1e-4));
    const CEllipticalArcData* data = arc.GetEllipticalArcData();
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->end - data->start, kPi / 2, 1e-6) << "a quarter of the ellipse, not three";
    // An elliptical arc mapped again lands on the first quarter of the ellipse with axes 1 and 2.
    ScaleXY(arc, Pt(0, 0), 1 / c.sx, 2 / c.sy, nullptr, nullptr, 1);
    EXPECT_TRUE(Near(EndOf(arc, 0), 1, 0, 1e-4));
    EXPECT_TRUE(Near(EndOf(arc, 1), 0, 2, 1e-4));
  }
}

// A straight segment (0,0)-(10,0) followed by a half circle up to (10,10).
CCadElement& PolylineWithArc(CVessaCurves& c) {
  CCadElement& e = *c.NewElement();
  EXPECT_EQ(StartPolyline(e, 0, 0), 1);
  e.AddVertexXY(10, 0);
  e.AddArcSegment({10, 5}, 5, -kPi / 2, kPi, 1, false);
  e.SetColor(3);
  return e;
}

TEST_F(ElementTransform, PolylineWithArcsSplitsUnderUnevenFactors) {
  CVessaCurves c;
  CCadElement& source = PolylineWithArc(c);
  ScaleXY(source, Pt(0, 0), 2, 1, &c, nullptr, 1);
  EXPECT_TRUE(source.IsErased());
  ASSERT_EQ(c.GetSize(), 3);
  CCadElement& run = *c.GetAt(1);
  CCadElement& arc = *c.GetAt(2);
  EXPECT_EQ(run.GetType(), kTypePolyline);
  EXPECT_EQ(arc.GetType(), kTypeEllipticalArc);
  EXPECT_EQ(run.GetColor(), 3);
  EXPECT_EQ(arc.GetColor(), 3);
  EXPECT_TRUE(Near(EndOf(run, 0), 0, 0, kTol));
  EXPECT_TRUE(Near(EndOf(run, 1), 20, 0, kTol));
  EXPECT_TRUE(Near(EndOf(arc, 0), 20, 0, 1e-4));
  EXPECT_TRUE(Near(EndOf(arc, 1), 20, 10, 1e-4));
}

TEST_F(ElementTransform, PolylineWithArcsStaysWholeUnderEqualFactors) {
  CVessaCurves c;
  CCadElement& source = PolylineWithArc(c);
  ScaleXY(source, Pt(0, 0), 2, 2, &c, nullptr, 1);
  EXPECT_FALSE(source.IsErased());
  EXPECT_EQ(c.GetSize(), 1);
  EXPECT_TRUE(Near(EndOf(source, 1), 20, 20, kTol));
}

TEST_F(ElementTransform, FailedSplitLeavesTheDrawingAsItWas) {
  CVessaCurves c;
  CCadElement& source = PolylineWithArc(c);
  // The arc's end is damaged: the straight piece before it can be made, the arc cannot.
  VessaVertexArray& v = VessaCurvePath(source.GetCurve())->main;
  v.vertices[3 * (v.count - 1)] = std::numeric_limits<double>::quiet_NaN();
  ScaleXY(source, Pt(0, 0), 2, 1, &c, nullptr, 1);
  EXPECT_FALSE(source.IsErased());
  EXPECT_EQ(c.GetSize(), 1) << "pieces of a failed split were left behind";
  EXPECT_TRUE(Near(EndOf(source, 0), 0, 0, kTol));
}

TEST_F(ElementTransform, ContainerScaleXYSplitsWhileItWalks) {
  CVessaCurves c;
  PolylineWithArc(c);
  PolylineWithArc(c);
  c.ScaleXYAll(Pt(0, 0), 2, 1);
  ASSERT_EQ(c.GetSize(), 6);
  int erased = 0, ellipticalArcs = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    erased += c.GetAt(i)->IsErased();
    ellipticalArcs += c.GetAt(i)->GetType() == kTypeEllipticalArc;
  }
  EXPECT_EQ(erased, 2);
  EXPECT_EQ(ellipticalArcs, 2);
  // The pieces were mapped once, when made: the arc ends at (20, 10), not (40, 10).
  EXPECT_TRUE(Near(EndOf(*c.GetAt(3), 1), 20, 10, 1e-4));
}

// The style scale is the map's size: a quarter turn has a zero diagonal and still size 1.
TEST_F(ElementTransform, DimensionStyleScaleIsTheSizeOfTheMap) {
  struct Case {
    const char* name;
    CMatrice2D m;
    double k;
  };
  CMatrice2D turn, stretch, mirror;
  turn.RotateAbout(5, 5, kPi / 2);
  stretch.ScaleAbout(0, 0, 2, 8);
  mirror.Mirror(Pt(0, 0), Pt(1, 1));
  for (const Case& c : {Case{"quarter turn", turn, 1.0}, Case{"stretch", stretch, 4.0}, Case{"mirror", mirror, 1.0}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    double k = -1;
    CCadElement dim(1);
    ASSERT_TRUE(dim.SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewLine({0, 0}, {10, 0})),
                                std::make_unique<RecordingDimension>(&log, &k)));
    Transform(dim, c.m, nullptr, nullptr, 1);
    ASSERT_EQ(log, std::vector<std::string>{"transform"});
    EXPECT_NEAR(k, c.k, 1e-12);
  }
}

TEST_F(ElementTransform, EveryOperationReachesTheDimensionPayload) {
  std::vector<std::string> log;
  double k = 0;
  CCadElement dim(1);
  ASSERT_TRUE(dim.SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewLine({0, 0}, {10, 0})),
                              std::make_unique<RecordingDimension>(&log, &k)));
  Move(dim, 1, 2);
  Rotate(dim, Pt(0, 0), 0.3);
  Scale(dim, Pt(0, 0), 3);
  Mirror(dim, Pt(0, 0), Pt(0, 1));
  ScaleXY(dim, Pt(0, 0), 2, 8, nullptr, nullptr, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "rotate", "scale", "mirror", "scaleXY"}));
  EXPECT_NEAR(k, 4.0, 1e-12);
}

TEST_F(ElementTransform, MachiningFollowsItsElement) {
  CCadElement line(1);
  ASSERT_EQ(SetLine(line, Pt(0, 0), Pt(10, 0), kTypeLine), 1);
  auto owned = std::make_unique<RecordingMachining>();
  RecordingMachining& machining = *owned;
  line.SetMachining(std::move(owned));
  CCadElement& path = *machining.toolpaths->NewElement();
  ASSERT_EQ(SetLine(path, Pt(0, 1), Pt(10, 1), kTypeLine), 1);

  Move(line, 5, 0);
  EXPECT_TRUE(Near(machining.bridge, 5, 0, kTol));
  EXPECT_TRUE(Near(EndOf(path, 0), 5, 1, kTol));
  Rotate(line, Pt(0, 0), kPi);
  EXPECT_EQ(machining.turned, 1);
  EXPECT_TRUE(Near(EndOf(path, 0), -5, -1, kTol));
  Mirror(line, Pt(0, 0), Pt(0, 1));
  EXPECT_EQ(machining.mirrored, 1);
  EXPECT_TRUE(Near(EndOf(path, 0), 5, -1, kTol));
  // A move the curve cannot take (its coordinates would overflow) moves nothing else either.
  {
    platform::ScopedRecordingSink sink;
    ASSERT_TRUE(Move(line, 1e308, 0));
    EXPECT_FALSE(Move(line, 1e308, 0));
    EXPECT_TRUE(Near(machining.bridge, 1e308, 0, 1e292)) << "the bridges stay with the curve";
    EXPECT_TRUE(Near(EndOf(path, 0), 1e308, -1, 1e292)) << "the toolpath stays with the curve";
    EXPECT_EQ(sink->Messages().size(), 1u);
    ASSERT_TRUE(Move(line, -1e308, 0));
  }
  // Toolpaths are made for one size: a scale drops them to be generated again.
  Scale(line, Pt(0, 0), 2);
  EXPECT_EQ(machining.scaled, 1);
  EXPECT_EQ(machining.toolpaths->GetSize(), 0);
}

TEST_F(ElementTransform, TrimmingACircleAtItsSeamIsRefused) {
  struct Case {
    const char* name;
    double angle;  // of the trim point
    bool fromStart;
    int result;
    double sweep;  // of the arc left
  } cases[] = {
      {"start at the seam", 0.0, true, 0, 0},
      {"end at the seam", 0.0, false, 0, 0},
      {"start at a quarter", kPi / 2, true, 1, 3 * kPi / 2},
      {"end at a quarter", kPi / 2, false, 1, kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCadElement circle(1);
    circle.SetCircleCurve({0, 0}, 2);
    VessaParam q{0, 0};
    VessaPoint foot{0, 0};
    circle.ProjectPoint(q.segment, q.t, {2 * std::cos(c.angle), 2 * std::sin(c.angle)}, &foot);
    ASSERT_TRUE(Near(foot, 2 * std::cos(c.angle), 2 * std::sin(c.angle), 1e-6));
    const int result = c.fromStart ? TrimStartAt(circle, q) : TrimEndAt(circle, q);
    EXPECT_EQ(result, c.result);
    if (!c.result) {
      EXPECT_EQ(circle.GetType(), kTypeCircle);
      continue;
    }
    EXPECT_EQ(circle.GetType(), kTypeArc);
    EXPECT_NEAR(GetLength(circle), 2 * c.sweep, 1e-6);
  }
}

}  // namespace element_transform_test
