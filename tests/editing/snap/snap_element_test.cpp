// Object snaps on one element: every mode on every element type it applies to (and a type it
// does not), with the point the mode's rule gives, then the gates that keep an element out.
#include <gtest/gtest.h>

#include <numbers>
#include <optional>

#include "../AngleTestSupport.h"
#include "../GripTestSupport.h"
#include "editing/snap/SnapElement.h"

namespace snap_element_test {

constexpr double kDeg = kPi / 180;
// Default for every table row and for the gates test. The gate cursors at 2.1 and 4.1 were placed
// against this value, so they have to move with it.
constexpr double kAperture = 2.0;
// Set on each element of the mode table and expected back in the candidate's subKind, which ties a
// candidate to the element it came from.
constexpr std::int32_t kElementId = 41;

// A radius dimension whose payload keeps the centre (12, 34), framed by a 10 x 5 box from (0, 0).
class CentreDimension : public GripHookDimension {
 public:
  CentreDimension() : GripHookDimension(false) {}
  int TypeCode() const override { return kTypeDimRadial; }
  // The class adds no state of its own, so a new object serves as the copy.
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<CentreDimension>(); }
  // (12, 34) lies well outside the 10 x 5 frame, so a snap that lands there can only have come
  // from the payload and not from the frame's curve.
  bool GetSnapCentre(VessaPoint& centre) const override {
    centre = {12, 34};
    return true;
  }
};

// The frame element dies when this function returns, so its curve is cloned before the dimension
// takes it.
std::unique_ptr<CCadElement> MakeRadialDimension() {
  auto frame = MakePolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(kTypeDimRadial, CloneCurve(frame->GetCurve()), std::make_unique<CentreDimension>());
  return e;
}

ElementMaker Line() {
  return [] { return MakeLine({0, 0}, {10, 0}); };
}
// Runs counter-clockwise from (10, 0) to (0, 10), with its middle at 45 degrees, about (7.07,
// 7.07).
ElementMaker QuarterArc() {
  return [] { return MakeArc({10, 0}, {0, 0}, kPi / 2); };
}
// The start point is computed on a circle of radius 10 and the sweep is the difference of the two
// angles, so ArcDegrees(80, 100) sweeps 20 degrees across the top. The angles are captured by
// value because the maker runs after this function has returned.
ElementMaker ArcDegrees(double from, double to) {
  return [=] { return MakeArc({10 * std::cos(from * kDeg), 10 * std::sin(from * kDeg)}, {0, 0}, (to - from) * kDeg); };
}
ElementMaker Circle() {
  return [] { return MakeCircle({5, 5}, 2); };
}
// (0, 0) to (10, 0) as a half circle below about (5, 0), then straight on to (20, 0).
ElementMaker BulgedPolyline() {
  // The third number is the bulge of the segment that starts at that vertex. A bulge of 1 is a
  // half circle on the right-hand side of the travel direction, so going from (0, 0) to (10, 0) it
  // dips to (5, -5) with radius 5.
  return [] { return MakePolyline({{0, 0, 1}, {10, 0}, {20, 0}}); };
}
ElementMaker Corner() {
  return [] { return MakePolyline({{0, 0}, {10, 0}, {10, 10}}); };
}
// A closed outline whose top side and left side are arcs; (10, 10) is a convex corner.
ElementMaker BulgedOutline() {
  // Negative bulges curve to the left of the travel direction, which is into this
  // counter-clockwise outline. The top side therefore sags below y = 10, and the corner (10, 10)
  // stays the nearest point for a cursor outside it at (10.5, 10.8).
  return [] { return MakePolyline({{0, 0}, {10, 0}, {10, 10, -0.5}, {0, 10, -0.3}, {0, 0}}); };
}
ElementMaker Point() {
  return [] { return MakePointAt(3, 4, false); };
}

// One row of the mode table. Rows are aggregate-initialised in field order, so a row that changes
// a late field such as aperture must also spell out tolerance, from and deferred before it.
struct Case {
  const char* name;
  // A maker rather than an element, so each row gets a fresh one whose id and drawn flag the loop
  // can set.
  ElementMaker make;
  std::uint32_t mode;
  VessaPoint cursor;
  std::optional<VessaPoint> expected;  // none: the mode offers nothing here
  // Loosened only by ellipse rows: 1e-6 for axis and end points, 0.05 for the tangent found on
  // sampled arcs.
  double tolerance = 1e-9;
  // The point a perpendicular or tangent is drawn from; the rows of other modes leave it at the
  // origin or repeat that value.
  VessaPoint from{0, 0};
  // When set, the perpendicular row expects the curve point nearest the cursor instead of the foot
  // seen from `from`, and the tangent row on a circle does likewise with the contact.
  bool deferred = false;
  double aperture = kAperture;
  std::uint32_t recorded = 0;  // the candidate's mode when it is not the mode asked for
};

const std::optional<VessaPoint> kNone;

// Each row asks for a single mode, so whatever lands in the list was put there by that mode. A row
// with a point needs a true answer and exactly one candidate; a row without one needs a false
// answer and an empty list.
TEST_F(EditingTest, EachModeOffersItsPointOnEachTypeItAppliesTo) {
  // The coordinates of the quarter arc's middle: 10 * cos 45 = 10 * sin 45, about 7.071.
  const double r2 = 10 / std::numbers::sqrt2;
  const Case cases[] = {
      // end point
      {"end: line", Line(), kSnapEndPoint, {9, 0.5}, VessaPoint{10, 0}},
      {"end: arc", QuarterArc(), kSnapEndPoint, {0.5, 9.8}, VessaPoint{0, 10}, 1e-9},
      {"end: polyline", Corner(), kSnapEndPoint, {10.2, 9}, VessaPoint{10, 10}},
      {"end: spline's last fit point",
       [] { return MakeSplineThrough(false); },
       kSnapEndPoint,
       {29, 4.8},
       VessaPoint{30, 5}},
      {"end: elliptical arc",
       [] { return MakeEllipseArc(0, kPi / 2); },
       kSnapEndPoint,
       {0.5, 10},
       VessaPoint{0, 10},
       1e-6},
      {"end: none on a circle", Circle(), kSnapEndPoint, {7, 5}, kNone},
      {"end: none on a construction line",
       [] {
         // The cursor is only 0.54 from the defining point (10, 0), well inside the aperture, so
         // the empty answer is due to the type and not to the distance.
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       },
       kSnapEndPoint,
       {9.5, 0.2},
       kNone},
      {"end: none on a region", [] { return MakeRegionWithHole(); }, kSnapEndPoint, {0.5, 0.5}, kNone},
      // mid point
      {"middle: line", Line(), kSnapMidPoint, {4, 0.5}, VessaPoint{5, 0}},
      {"middle: arc at half its sweep", QuarterArc(), kSnapMidPoint, {7.2, 7.2}, VessaPoint{r2, r2}, 1e-9},
      {"middle: polyline's nearer segment", Corner(), kSnapMidPoint, {10.3, 6}, VessaPoint{10, 5}},
      {"middle: region's hole", [] { return MakeRegionWithHole(); }, kSnapMidPoint, {50, 41}, VessaPoint{50, 40}},
      {"middle: none on a circle", Circle(), kSnapMidPoint, {7, 5}, kNone},
      {"middle: arc of 358 degrees, half way round",
       ArcDegrees(0, 358),
       kSnapMidPoint,
       {-9.9, 0.3},
       VessaPoint{10 * std::cos(179 * kDeg), 10 * std::sin(179 * kDeg)},
       1e-9},
      // centre
      {"centre: a line's middle", Line(), kSnapCentre, {4, 0.5}, VessaPoint{5, 0}},
      {"centre: circle", Circle(), kSnapCentre, {7.2, 5}, VessaPoint{5, 5}},
      {"centre: point", Point(), kSnapCentre, {3.2, 4}, VessaPoint{3, 4}},
      {"centre: arc", QuarterArc(), kSnapCentre, {7.2, 7.2}, VessaPoint{0, 0}, 1e-9},
      {"centre: polyline's arc segment", BulgedPolyline(), kSnapCentre, {5, -4.9}, VessaPoint{5, 0}, 1e-9},
      {"centre: ellipse", [] { return MakeEllipseArc(0, 0); }, kSnapCentre, {20.2, 0}, VessaPoint{0, 0}},
      {"centre: smart shape's control points", [] { return MakeShape(0); }, kSnapCentre, {10, 10.2}, VessaPoint{10, 5}},
      {"centre: rich-text box", [] { return MakeBox(false); }, kSnapCentre, {12, 22}, VessaPoint{10, 20}},
      {"centre: raster image", [] { return MakeBox(true); }, kSnapCentre, {12, 22}, VessaPoint{10, 20}},
      {"centre: radius dimension's own", MakeRadialDimension, kSnapCentre, {5, 0.2}, VessaPoint{12, 34}},
      {"centre: none on a straight polyline", Corner(), kSnapCentre, {10.2, 5}, kNone},
      {"centre: none on a construction line",
       [] {
         // The same two points as the plain line, which does offer (5, 0) as its centre; the
         // cursor is 0.2 from that spot.
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       },
       kSnapCentre,
       {5, 0.2},
       kNone},
      // quadrant
      {"quadrant: none inside an arc from 10 to 80 degrees", ArcDegrees(10, 80), kSnapQuadrant, {7.2, 7.2}, kNone},
      {"quadrant: the 90-degree point of an arc from 80 to 100",
       ArcDegrees(80, 100),
       kSnapQuadrant,
       {0.5, 9.9},
       VessaPoint{0, 10},
       1e-9},
      {"quadrant: circle", Circle(), kSnapQuadrant, {5.3, 7.1}, VessaPoint{5, 7}},
      {"quadrant: polyline's half circle", BulgedPolyline(), kSnapQuadrant, {5.2, -4.9}, VessaPoint{5, -5}, 1e-9},
      {"quadrant: ellipse's minor axis end",
       [] { return MakeEllipseArc(0, 0); },
       kSnapQuadrant,
       {0.3, 10.1},
       VessaPoint{0, 10},
       1e-6},
      {"quadrant: elliptical arc across parameter 0",
       [] { return MakeEllipseArc(6, 7); },
       kSnapQuadrant,
       {20.1, 0.3},
       VessaPoint{20, 0},
       1e-6},
      {"quadrant: none on a line", Line(), kSnapQuadrant, {5, 0.2}, kNone},
      // perpendicular
      {"perpendicular: line", Line(), kSnapPerpendicular, {4, 0.3}, VessaPoint{5, 0}, 1e-9, {5, 10}},
      {"perpendicular: circle, the foot nearer the cursor",
       Circle(),
       kSnapPerpendicular,
       {3.1, 5.2},
       VessaPoint{3, 5},
       1e-9,
       {20, 5}},
      {"perpendicular: construction line beyond its points",
       [] {
         // The line is unbounded, so the foot dropped from (30, 10) is (30, 0), although the two
         // defining points stop at x = 10.
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       },
       kSnapPerpendicular,
       {30, 0.2},
       VessaPoint{30, 0},
       1e-9,
       {30, 10}},
      {"perpendicular: region's hole",
       [] { return MakeRegionWithHole(); },
       kSnapPerpendicular,
       {50.5, 40.5},
       VessaPoint{50, 40},
       1e-9,
       {50, 50}},
      {"perpendicular deferred: the nearest point",
       Line(),
       kSnapPerpendicular,
       {4, 0.3},
       VessaPoint{4, 0},
       1e-9,
       {5, 10},
       true,
       kAperture,
       kSnapDeferredPerpendicular},
      // tangent
      {"tangent: circle",
       [] {
         // Seen from (10, 0), the contacts of a circle of radius 5 lie at plus and minus acos(5 /
         // 10) = 60 degrees, that is (2.5, 4.33) and (2.5, -4.33). The cursor at (2.5, 4.5) picks
         // the upper one.
         return MakeCircle({0, 0}, 5);
       },
       kSnapTangent,
       {2.5, 4.5},
       VessaPoint{2.5, 5 * std::sqrt(3.0) / 2},
       1e-9,
       {10, 0}},
      {"tangent: none from inside a circle",
       [] {
         // Same circle and cursor as the row before, but the start point (1, 0) is inside the
         // radius of 5, from where no tangent exists.
         return MakeCircle({0, 0}, 5);
       },
       kSnapTangent,
       {2.5, 4.5},
       kNone,
       1e-9,
       {1, 0}},
      {"tangent: arc, the contact inside its sweep",
       QuarterArc(),
       kSnapTangent,
       {5.2, 8.7},
       VessaPoint{5, 5 * std::sqrt(3.0)},
       1e-9,
       {20, 0}},
      {"tangent: ellipse by sampled arcs",
       [] { return MakeEllipseArc(0, 0); },
       kSnapTangent,
       {18.9, 3.4},
       VessaPoint{20 * std::sqrt(8.0) / 3, 10.0 / 3},
       0.05,
       {0, 30}},
      {"tangent deferred: the nearest point",
       [] {
         // With the tangent put off, the start point (10, 0) has no say: the result is (0, 5),
         // straight below the cursor, and not the contact (2.5, 4.33). The candidate is recorded
         // under the deferred mode.
         return MakeCircle({0, 0}, 5);
       },
       kSnapTangent,
       {0, 5.5},
       VessaPoint{0, 5},
       1e-9,
       {10, 0},
       true,
       kAperture,
       kSnapDeferredTangent},
      {"tangent deferred: none on a line", Line(), kSnapTangent, {4, 0.3}, kNone, 1e-9, {5, 10}, true},
      // nearest
      {"nearest: line", Line(), kSnapNearest, {4, 0.3}, VessaPoint{4, 0}},
      {"nearest: circle", Circle(), kSnapNearest, {7.3, 5}, VessaPoint{7, 5}, 1e-9},
      {"nearest: region's hole", [] { return MakeRegionWithHole(); }, kSnapNearest, {50, 41}, VessaPoint{50, 40}},
      {"nearest: just outside a closed polyline's corner",
       BulgedOutline(),
       kSnapNearest,
       {10.5, 10.8},
       VessaPoint{10, 10},
       1e-9},
      {"nearest: beyond an open polyline's end", Corner(), kSnapNearest, {10.4, 10.6}, VessaPoint{10, 10}, 1e-9},
      {"nearest: point within the aperture value",
       Point(),
       kSnapNearest,
       {4, 4},
       VessaPoint{3, 4},
       1e-9,
       {0, 0},
       false,
       3},
      {"nearest: point whose squared distance reaches the aperture value",
       Point(),
       kSnapNearest,
       {5, 4},
       kNone,
       1e-9,
       {0, 0},
       false,
       3},
      // node
      {"node: point", Point(), kSnapNode, {3.2, 4}, VessaPoint{3, 4}},
      {"node: none on a line", Line(), kSnapNode, {4, 0.3}, kNone},
      // insertion
      {"insertion: single-line text", [] { return MakeTextAt(5, 5); }, kSnapInsertion, {6, 6}, VessaPoint{5, 5}},
      {"insertion: none on a line", Line(), kSnapInsertion, {4, 0.3}, kNone},
      // vertex
      {"vertex: polyline corner", Corner(), kSnapVertex, {9.6, 0.3}, VessaPoint{10, 0}},
      {"vertex: spline's inner fit point",
       [] { return MakeSplineThrough(false); },
       kSnapVertex,
       {10, 5.3},
       VessaPoint{10, 5}},
      {"vertex: region's hole corner",
       [] { return MakeRegionWithHole(); },
       kSnapVertex,
       {40.5, 40.3},
       VessaPoint{40, 40}},
      {"vertex: none on a circle", Circle(), kSnapVertex, {7, 5}, kNone},
      // the modes that need two elements or the element under construction are not this call's
      {"intersection: not per element", Line(), kSnapIntersection, {4, 0.3}, kNone},
      {"extended intersection: not per element", Line(), kSnapExtendedIntersection, {4, 0.3}, kNone},
      {"extended self-intersection: not per element", Line(), kSnapExtendedSelfIntersection, {4, 0.3}, kNone},
      {"extension: not per element", Line(), kSnapExtension, {4, 0.3}, kNone},
      {"parallel: not per element", Line(), kSnapParallel, {4, 0.3}, kNone},
      {"deferred perpendicular: asked through the perpendicular bit only",
       Line(),
       kSnapDeferredPerpendicular,
       {4, 0.3},
       kNone},
      {"deferred tangent: asked through the tangent bit only", Line(), kSnapDeferredTangent, {4, 0.3}, kNone},
  };
  // Collects the modes the rows ask for. The comparison after the loop fails when a mode in
  // kAllSnapModes has no row here.
  std::uint32_t covered = 0;
  for (const Case& c : cases) {
    auto e = c.make();
    e->SetId(kElementId);
    // Needed for any snap at all, since an element not marked as drawn is passed over.
    e->SetDrawn(true);
    CElencoOSnap list;
    const editing::SnapRequest request{c.cursor, c.aperture, c.mode, c.from, c.deferred};
    const bool found = Snap(*e, request, list);
    // Done before the early continue, so modes whose rows all expect nothing still count as
    // covered.
    covered |= c.mode;
    // Answer and list are both checked because they can disagree: a node candidate may be in the
    // list while the call returns false.
    if (!c.expected) {
      EXPECT_FALSE(found) << c.name;
      EXPECT_TRUE(list.IsEmpty()) << c.name;
      continue;
    }
    EXPECT_TRUE(found) << c.name;
    // Fatal on purpose, because the next line reads entry 0.
    ASSERT_EQ(list.GetSize(), 1) << c.name;
    const COSnapCandidato& got = list.GetAt(0);
    // A recorded value of 0 means the candidate carries the mode that was asked for; only the
    // deferred rows set another.
    EXPECT_EQ(got.mode, c.recorded ? c.recorded : c.mode) << c.name;
    EXPECT_EQ(got.subKind, kElementId) << c.name;
    EXPECT_NEAR(got.point.x, c.expected->x, c.tolerance) << c.name;
    EXPECT_NEAR(got.point.y, c.expected->y, c.tolerance) << c.name;
  }
  EXPECT_EQ(covered, kAllSnapModes);
}

// Each gate row breaks one condition on a line that would otherwise snap, so a failure points at
// one gate.
TEST_F(EditingTest, ElementsOffScreenErasedOrFarAwayNeverSnap) {
  // Asks for all modes with the cursor 0.3 from the line, so no single mode can slip past a gate
  // unnoticed.
  const editing::SnapRequest everything{{4, 0.3}, kAperture, kAllSnapModes, {5, 10}, false};
  struct Gate {
    const char* name;
    bool drawn;
    std::int16_t erased;
    VessaPoint cursor;
  };
  // With an aperture of 2, the cursor at 4.1 is past twice that value, while the one at 2.1 falls
  // between once and twice, so the coarse and the finer limit are each exercised.
  const Gate gates[] = {
      {"off screen in the last paint, under the cursor", false, 0, {4, 0.3}},
      {"erased", true, 1, {4, 0.3}},
      {"beyond twice the aperture", true, 0, {4, 4.1}},
      {"beyond the aperture", true, 0, {4, 2.1}},
  };
  for (const Gate& g : gates) {
    auto e = MakeLine({0, 0}, {10, 0});
    e->SetDrawn(g.drawn);
    e->SetErased(g.erased);
    CElencoOSnap list;
    // A copy, so that only the cursor differs between rows.
    editing::SnapRequest request = everything;
    request.cursor = g.cursor;
    EXPECT_FALSE(Snap(*e, request, list)) << g.name;
    EXPECT_TRUE(list.IsEmpty()) << g.name;
  }
  // An element that was never given geometry. It is marked as drawn so that the missing curve is
  // the only reason left to refuse it.
  auto none = std::make_unique<CCadElement>(1);
  none->SetDrawn(true);
  CElencoOSnap list;
  EXPECT_FALSE(Snap(*none, everything, list)) << "no curve";
}

// A caller can't take a false answer to mean an empty list: the node candidate is added under a
// wider test than the one that decides the answer.
TEST_F(EditingTest, APointJustOutsideTheApertureKeepsItsNodeButTheCallAnswersFalse) {
  auto point = MakePointAt(3, 4, false);
  point->SetDrawn(true);
  CElencoOSnap list;
  // 0.9 off in x and in y: inside the aperture square, 1.27 away, so only the wider pick passes.
  const editing::SnapRequest request{{3.9, 4.9}, 1.0, kSnapNode | kSnapNearest | kSnapCentre, {0, 0}, false};
  EXPECT_FALSE(Snap(*point, request, list));
  // The nearest mode compares the squared distance with the aperture value, here 0.81 + 0.81 =
  // 1.62 against 1.0, so it adds nothing, and the centre mode adds nothing either.
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0).mode, kSnapNode);
  EXPECT_EQ(list.GetAt(0).point.x, 3.0);
}

TEST_F(EditingTest, EachHandlerKeepsOnlyItsBestPoint) {
  // Left open, so its ends are (0, 0) and (0, 10), and there is no segment down the left side
  // whose middle could compete.
  auto e = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  e->SetDrawn(true);
  CElencoOSnap list;
  // The cursor is 0.2 from the top segment, which lets the element through. The end point expected
  // below is about 9.5 away and the middle 4.5, so the aperture limits the distance to the element
  // and not to these points.
  const editing::SnapRequest request{{9.5, 9.8}, kAperture, kSnapVertex | kSnapEndPoint | kSnapMidPoint, {0, 0}, false};
  ASSERT_TRUE(Snap(*e, request, list));
  ASSERT_EQ(list.GetSize(), 3) << "one candidate per mode";
  // The open end (0, 10) beats the start; the corner (10, 10) is the nearest vertex; the top
  // segment's middle (5, 10) is 4.5 away, the right one's (10, 5) 4.8.
  const std::pair<std::uint32_t, VessaPoint> want[] = {
      {kSnapEndPoint, {0, 10}}, {kSnapMidPoint, {5, 10}}, {kSnapVertex, {10, 10}}};
  // The list order is fixed by the call: end, middle, vertex, although the request names the
  // vertex bit first.
  for (int i = 0; i < list.GetSize(); ++i) {
    EXPECT_EQ(list.GetAt(i).mode, want[i].first) << "in the call's mode order";
    EXPECT_EQ(list.GetAt(i).point.x, want[i].second.x) << want[i].first;
    EXPECT_EQ(list.GetAt(i).point.y, want[i].second.y) << want[i].first;
  }
}

// Such lines have no usable ends or middle, so their two defining points must not leak out as
// candidates of other modes.
TEST_F(EditingTest, ConstructionLinesAndRaysOfferOnlyPerpendicularAndNearestPoints) {
  for (std::int16_t type : {kTypeConstructionLine, kTypeRay}) {
    auto e = MakeLine({0, 0}, {10, 0}, type);
    e->SetDrawn(true);
    CElencoOSnap list;
    // The foot from (20, 10) is (20, 0), beyond the second defining point but still on the ray
    // that starts at (0, 0), so both types can offer it. The cursor sits by (5, 0), where a plain
    // line would give a middle.
    const editing::SnapRequest request{{5, 0.3}, kAperture, kAllSnapModes, {20, 10}, false};
    ASSERT_TRUE(Snap(*e, request, list)) << type;
    // Merging the bits makes the check independent of candidate order while still catching any
    // extra mode.
    std::uint32_t modes = 0;
    for (int i = 0; i < list.GetSize(); ++i) modes |= list.GetAt(i).mode;
    EXPECT_EQ(modes, kSnapPerpendicular | kSnapNearest) << type;
  }
}

// The sweep is signed: 90 with a sweep of -90 covers 0 to 90 clockwise, so 45 is inside and 135 is
// not. Angles are compared modulo a full turn: 350 with a sweep of 20 ends at 10, so 355 and 0 are
// inside and 20 is not. A start of two turns plus 10 degrees acts like 10.
TEST(SnapRules, AngleWithinArcExcludesBothEndsAndWrapsAroundTheTurn) {
  struct Case {
    double start, sweep, angle;
    bool inside;
  };
  const Case cases[] = {
      {10 * kDeg, 70 * kDeg, 45 * kDeg, true},
      {10 * kDeg, 70 * kDeg, 90 * kDeg, false},
      {10 * kDeg, 70 * kDeg, 10 * kDeg, false},
      {10 * kDeg, 70 * kDeg, 80 * kDeg, false},
      {350 * kDeg, 20 * kDeg, 0, true},
      {350 * kDeg, 20 * kDeg, 355 * kDeg, true},
      {350 * kDeg, 20 * kDeg, 20 * kDeg, false},
      {90 * kDeg, -90 * kDeg, 45 * kDeg, true},
      {90 * kDeg, -90 * kDeg, 135 * kDeg, false},
      {0, kPi, -90 * kDeg, false},
      {0, -kPi, -90 * kDeg, true},
      {-30 * kDeg, 60 * kDeg, 0, true},
      {4 * kPi + 10 * kDeg, 70 * kDeg, 45 * kDeg, true},
  };
  // The failure text divides by kDeg to show degrees, while the function itself works in radians.
  for (const Case& c : cases)
    EXPECT_EQ(AngleWithinArc(c.start, c.sweep, c.angle), c.inside)
        << c.start / kDeg << " + " << c.sweep / kDeg << " at " << c.angle / kDeg;
}

// The calls form a sequence: best and kept are updated by an accepted point and left alone by a
// refused one, so each expectation depends on those before it.
TEST(SnapRules, KeepNearerPointWantsStrictlyNearerInsideTheSquare) {
  const VessaPoint cursor{0, 0};
  // A start value larger than the first squared distance, so the first point is accepted.
  double best = kSnapFarSquared;
  VessaPoint kept{99, 99};
  EXPECT_TRUE(KeepNearerPoint(kNoSnapSquare, {3, 4}, cursor, best, kept));
  // The running best is a squared distance: 3 * 3 + 4 * 4 = 25, not 5.
  EXPECT_EQ(best, 25.0);
  // (-4, 3) also gives 25, and an equal distance does not replace the kept point.
  EXPECT_FALSE(KeepNearerPoint(kNoSnapSquare, {-4, 3}, cursor, best, kept)) << "a tie keeps the earlier";
  EXPECT_EQ(kept.x, 3.0);
  // Its squared distance of 2.5 beats 25, but the y gap of 1.5 exceeds the half side of 1, so the
  // square check alone refuses it.
  EXPECT_FALSE(KeepNearerPoint(1.0, {0.5, 1.5}, cursor, best, kept)) << "outside the square though nearer";
  // The y gap equals the half side exactly and the squared distance is 1.25, so both checks pass.
  EXPECT_TRUE(KeepNearerPoint(1.0, {0.5, 1.0}, cursor, best, kept)) << "the square's edge is inside";
  EXPECT_EQ(kept.y, 1.0);
}

TEST_F(EditingTest, GapsToTheCurveAreMeasuredToItsNearestPoint) {
  auto line = MakeLine({0, 0}, {10, 0});
  // The nearest point is (3, 0), leaving gaps of 0 in x and 4 in y, so the Manhattan and straight
  // distances agree.
  EXPECT_DOUBLE_EQ(ManhattanGapToCurve(*line, {3, 4}), 4.0);
  EXPECT_DOUBLE_EQ(DistanceToCurve(*line, {3, 4}), 4.0);
  auto circle = MakeCircle({0, 0}, 5);
  // (6, 8) is 10 from the centre, so the nearest curve point is (3, 4). The gaps of 3 and 4 add up
  // to 7, whereas the straight distance is 5.
  EXPECT_NEAR(ManhattanGapToCurve(*circle, {6, 8}), 5 * 0.6 + 5 * 0.8, 1e-9);
  EXPECT_NEAR(DistanceToCurve(*circle, {6, 8}), 5.0, 1e-9);
  // With no curve to measure to, the function answers with a marker value, which callers have to
  // tell apart from a real gap.
  CCadElement empty(1);
  EXPECT_EQ(ManhattanGapToCurve(empty, {0, 0}), kNoCurveGap);
}

}  // namespace snap_element_test
