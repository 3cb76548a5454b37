// The outline editor's curve edits as tables: kind changes keeping or resampling the points, and
// adding or deleting a control point, each refusal answered with its message and the curve left
// exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/PointList.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/ElementGrips.h"
#include "editing/queries/ElementMeasures.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/OutlineCurves.h"

namespace {

using wingui::kPolylineCurve;
using wingui::kSplineCurve;
using wingui::kTangentSplineCurve;

// Absolute tolerance, in drawing units, for points that must come through an edit unmoved; checks
// on resampled spacing need a much looser one.
constexpr double kTol = 1e-6;

std::vector<VessaPoint> Points(const CPointList& list) {
  std::vector<VessaPoint> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back({list[i]->x, list[i]->y});
  return out;
}
// Reads a curve's points through its grips, which is how the tests see a polyline's vertices: one
// grip per vertex, ends included, in order along the line.
std::vector<VessaPoint> Grips(CCadElement& c) {
  CPointList g;
  GetGrips(c, g, true);
  return Points(g);
}
// The size check has to be an ASSERT: it leaves this helper before the loop can index past the
// shorter list. It does not end the calling test, which carries on after the failure.
void ExpectSame(const std::vector<VessaPoint>& a, const std::vector<VessaPoint>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, kTol) << i;
    EXPECT_NEAR(a[i].y, b[i].y, kTol) << i;
  }
}

// An edge-like curve with two internal points, of any kind.
const std::vector<VessaPoint> kEdge{{0, 0}, {100, 20}, {200, 30}, {300, 20}};

// Fills c with a curve of the given kind through pts, which must not be empty because the polyline
// branch reads pts[0]. A kind that is neither polyline nor plain spline falls through to the
// tangent branch. It returns void because the ASSERT macros need that.
void MakeCurve(CCadElement& c, int kind, const std::vector<VessaPoint>& pts = kEdge) {
  CPointList list;
  for (const VessaPoint& p : pts) list.Add(CPunto2D{p.x, p.y});
  if (kind == kPolylineCurve) {
    ASSERT_TRUE(StartPolyline(c, pts[0].x, pts[0].y));
    // StartPolyline has already placed the first point, so the loop starts at 1; the four points
    // of kEdge need three added vertices.
    for (size_t i = 1; i < pts.size(); ++i) c.AddVertexXY(pts[i].x, pts[i].y);
  } else if (kind == kSplineCurve) {
    ASSERT_TRUE(c.SetSplineFitPoints(&list));
  } else {
    // Both tangents are 50 long and point along +x, a length that a later rebuild of the curve
    // would not produce by chance.
    ASSERT_TRUE(c.SetSplineFitPointsTangents(&list, {50, 0}, {50, 0}));
  }
}

// The count leaves out the two ends, so the four points of kEdge give 2 for all three kinds. An
// element that holds no curve yet must read as a polyline with 0 internal points, not as a
// negative count.
TEST(OutlineCurves, KindAndCountAreReadFromTheCurve) {
  for (int kind : {kPolylineCurve, kSplineCurve, kTangentSplineCurve}) {
    CCadElement c{0};
    MakeCurve(c, kind);
    EXPECT_EQ(wingui::GetCurveKind(c), kind);
    EXPECT_EQ(wingui::GetInternalPointCount(c), 2) << kind;
  }
  CCadElement empty{0};
  EXPECT_EQ(wingui::GetCurveKind(empty), kPolylineCurve);
  EXPECT_EQ(wingui::GetInternalPointCount(empty), 0);
}

// A kind change at the same count keeps the points the user placed.
TEST(OutlineCurves, AKindChangeAtTheSameCountKeepsThePoints) {
  struct Case {
    int from, to;
  };
  // Both possible targets are spline kinds, which is why every row can assert kTypeSpline and read
  // its points from the spline data. Changes to a polyline are in the resampling table below.
  for (const Case& k : {Case{kSplineCurve, kTangentSplineCurve}, Case{kTangentSplineCurve, kSplineCurve},
                        Case{kPolylineCurve, kSplineCurve}, Case{kPolylineCurve, kTangentSplineCurve}}) {
    SCOPED_TRACE(testing::Message() << k.from << " -> " << k.to);
    CCadElement c{0};
    MakeCurve(c, k.from);
    // Length and end angles are taken before the change because ChangeCurveKind rewrites c in
    // place, and the new tangents are measured against the old curve.
    const double length = GetLength(c);
    double a0 = 0, a1 = 0;
    ASSERT_TRUE(c.GetEndTangentAngle(0, a0) && c.GetEndTangentAngle(1, a1));
    // The 2 equals the internal count kEdge already has, and that match is what makes the change
    // keep the points instead of spreading them anew.
    ASSERT_TRUE(wingui::ChangeCurveKind(c, k.to, 2));
    ASSERT_EQ(c.GetType(), kTypeSpline);
    EXPECT_EQ(wingui::GetCurveKind(c), k.to);
    ExpectSame(Points(c.GetSplineData()->points), kEdge);
    if (k.to == kTangentSplineCurve) {
      // One third of the old curve's length, along its own end directions.
      const CSplineData& s = *c.GetSplineData();
      // From the polyline, kEdge's chords of about 101.98, 100.50 and 100.50 add up to 302.98, so
      // the start tangent comes out about 100.99 long.
      EXPECT_NEAR(std::hypot(s.startTangent.x, s.startTangent.y), length / 3.0, 1e-6);
      EXPECT_NEAR(std::atan2(s.startTangent.y, s.startTangent.x), a0, 1e-9);
      EXPECT_NEAR(std::atan2(s.endTangent.y, s.endTangent.x), a1, 1e-9);
    }
  }
}

// A new count resamples evenly along the length; the ends stay.
TEST(OutlineCurves, ANewCountResamplesTheCurveEvenly) {
  struct Case {
    int from, to, count;
  };
  // The count is of internal points only: 4 gives six points in all, while 0 leaves just the two
  // ends.
  for (const Case& k : {Case{kSplineCurve, kSplineCurve, 4}, Case{kTangentSplineCurve, kPolylineCurve, 0},
                        Case{kPolylineCurve, kTangentSplineCurve, 1}, Case{kSplineCurve, kPolylineCurve, 2}}) {
    SCOPED_TRACE(testing::Message() << k.from << " -> " << k.to << " count " << k.count);
    CCadElement c{0};
    MakeCurve(c, k.from);
    ASSERT_TRUE(wingui::ChangeCurveKind(c, k.to, k.count));
    EXPECT_EQ(wingui::GetCurveKind(c), k.to);
    EXPECT_EQ(wingui::GetInternalPointCount(c), k.count);
    // A polyline result is read through its grips and a spline result through its fit points; both
    // lists include the ends, hence count + 2 below.
    const std::vector<VessaPoint> g = k.to == kPolylineCurve ? Grips(c) : Points(c.GetSplineData()->points);
    ASSERT_EQ(g.size(), static_cast<size_t>(k.count + 2));
    EXPECT_NEAR(g.front().x, 0.0, kTol);
    EXPECT_NEAR(g.back().x, 300.0, kTol);
    EXPECT_NEAR(g.back().y, 20.0, kTol);
    // Even spacing: successive chords about equal on this gentle curve.
    for (size_t i = 2; i < g.size(); ++i)
      EXPECT_NEAR(std::hypot(g[i].x - g[i - 1].x, g[i].y - g[i - 1].y), std::hypot(g[1].x - g[0].x, g[1].y - g[0].y),
                  2.0)
          << i;
  }
}

// Asking for the kind and count the curve already has succeeds without rebuilding it. The tangents
// show this: a rebuild would make them a third of the curve's length, roughly 100, while the 50
// set by MakeCurve is still there.
TEST(OutlineCurves, NoChangeLeavesTheCurveAlone) {
  CCadElement c{0};
  MakeCurve(c, kTangentSplineCurve);
  ASSERT_TRUE(wingui::ChangeCurveKind(c, kTangentSplineCurve, 2));
  EXPECT_NEAR(c.GetSplineData()->startTangent.x, 50.0, kTol);
  EXPECT_NEAR(c.GetSplineData()->startTangent.y, 0.0, kTol);
}

// A straight polyline edge from (0, 0) to (200, 0) with a vertex at x = 100.
struct ControlPoints : ::testing::Test {
  // Collects the messages raised by the edits, so a refusal can be checked by its text and a
  // success by an empty list.
  platform::ScopedRecordingSink sink;
  CCadElement c{0};
  // The table tests call this again for each row to start from the same three vertices.
  void SetUp() override { MakeCurve(c, kPolylineCurve, {{0, 0}, {100, 0}, {200, 0}}); }
};

TEST_F(ControlPoints, AddingAPointNeedsTheCurveWithin10AndStays5InsideItsEnds) {
  struct Case {
    VessaPoint p;
    bool added;
  };
  // The line lies on y = 0 from x = 0 to 200, so y is the click's distance from it and x shows how
  // near an end it falls. (50, 11) is too far off, (4, 0) and (196, 0) are each 4 from an end, and
  // (194, -3) passes with 6 along and 3 across. The exact limits are not tried.
  for (const Case& k : {Case{{50, 9}, true}, Case{{50, 11}, false}, Case{{4, 0}, false}, Case{{6, 0}, true},
                        Case{{196, 0}, false}, Case{{194, -3}, true}}) {
    SCOPED_TRACE(testing::Message() << k.p.x << ", " << k.p.y);
    // The framework runs SetUp once per test, not per row; without this call and the cleared sink,
    // points and messages from earlier rows would upset the counts.
    SetUp();
    sink->Clear();
    const std::vector<VessaPoint> before = Grips(c);
    EXPECT_EQ(wingui::InsertControlPoint(&c, k.p), k.added);
    const std::vector<VessaPoint> after = Grips(c);
    if (k.added) {
      EXPECT_EQ(after.size(), before.size() + 1);
      EXPECT_TRUE(sink->Messages().empty());
    } else {
      ExpectSame(after, before);
      ASSERT_EQ(sink->Messages().size(), 1u);
      EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrCannotAddControlPoint));
    }
  }
}

// A null curve is a valid argument, meaning that the click hit nothing; it is refused with the
// same message as a click too far away.
TEST_F(ControlPoints, AddingWithoutACurveUnderTheClickAsks64429) {
  EXPECT_FALSE(wingui::InsertControlPoint(nullptr, {50, 0}));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrCannotAddControlPoint));
}

TEST_F(ControlPoints, OnlyAnInternalControlPointCanBeDeleted) {
  struct Case {
    int marker;
    bool deleted;
  };
  // Of the vertices at x = 0, 100 and 200 only index 1 is internal. Indices 0 and 2 on either side
  // of it are refused, and so are the two handle constants.
  for (const Case& k : {Case{wingui::kStartHandle, false}, Case{wingui::kEndHandle, false}, Case{0, false},
                        Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(k.marker);
    SetUp();
    sink->Clear();
    const std::vector<VessaPoint> before = Grips(c);
    EXPECT_EQ(wingui::DeleteControlPoint(&c, k.marker), k.deleted);
    if (k.deleted) {
      // The neighbours of the deleted vertex are joined directly, leaving one segment between the
      // unmoved ends.
      ExpectSame(Grips(c), {{0, 0}, {200, 0}});
      EXPECT_TRUE(sink->Messages().empty());
    } else {
      ExpectSame(Grips(c), before);
      ASSERT_EQ(sink->Messages().size(), 1u);
      EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrNotAControlPoint));
    }
  }
}

}  // namespace
