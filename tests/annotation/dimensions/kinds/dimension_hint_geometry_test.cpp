// The stored geometry each dimension kind hands to the snap hints (angles, centre, radii, point),
// checked against the geometry each was made from, and the hints a grabbed grip of a real
// dimension then offers through the editing library's hint generation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/element/CadElement.h"
#include "editing/grips/ElementGrips.h"
#include "editing/snap/DimensionSnapHints.h"
#include "editing/snap/SnapHintWriter.h"
#include "editing/snap/SnapHints.h"

namespace dimension_hint_geometry_test {

using HintGeometry = DimensionPayload::HintGeometry;
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

// Angles are compared as directions: a turn of 2 pi is the same angle.
bool SameDirection(double a, double b) {
  // The remainder brings the difference into -pi to pi. For -pi/2 and 3 pi/2 the raw difference is
  // -2 pi and the remainder 0, so they match, while 0 and pi stay half a turn apart.
  const double d = std::remainder(a - b, 2 * kPi);
  return std::fabs(d) < 1e-7;
}
// A line hint has no sense of direction: a half turn is the same line.
bool SameLineDirection(double a, double b) {
  // With a period of pi the angles 0.35 and 0.35 + pi leave a remainder of 0, while lines at right
  // angles leave pi/2 and are told apart.
  const double d = std::remainder(a - b, kPi);
  return std::fabs(d) < 1e-7;
}

// Collects the grips afresh on each call, so the point is where the grip stands now. An index past
// the end records a failure and returns the origin, since the fatal gtest macros cannot be used in
// a function that returns a value.
VessaPoint Grip(CCadElement& e, int i) {
  CPointList grips;
  EXPECT_TRUE(GetGrips(e, grips, true));
  if (i >= grips.GetSize()) {
    ADD_FAILURE() << "no grip " << i;
    return {0, 0};
  }
  return {grips[i]->x, grips[i]->y};
}
// The angle of the way from a to b in radians, between -pi and pi; swapping the two points turns
// it by half a turn.
double Direction(const VessaPoint& a, const VessaPoint& b) { return std::atan2(b.y - a.y, b.x - a.x); }
double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The makers: one dimension of each kind, with angles off the axes so that no hint coincides
// with an Ortho line (a coinciding hint would be refused as a duplicate).
void MakeLinear(CCadElement& e) {
  // The dimension line is turned by 0.3, while the two measured points lie along atan2(10, 30),
  // about 0.322. The gap is far above the 1e-7 tolerance, so a hint that followed the measured
  // points would not pass for one along the dimension line.
  annotation::LinearDimParams p;
  p.p0 = {0, 0};
  p.p1 = {30, 10};
  p.location = {5, 25};
  p.subkind = annotation::kLinearDimRotated;
  p.angle = 0.3;
  SetLinearDim(e, p);
}
constexpr VessaPoint kOrdinateOrigin{2, 3};
constexpr double kOrdinateTextAngle = 0.4;
void MakeOrdinate(CCadElement& e) {
  // The origin and the feature are different points and the text angle is fixed at 0.4, so the
  // test can tell the stored origin from the measured point.
  annotation::OrdinateDimParams p;
  p.origin = kOrdinateOrigin;
  p.feature = {20, 13};
  p.leaderEnd = {30, 40};
  p.kind = annotation::kOrdinateDimX;
  p.textAngle = kOrdinateTextAngle;
  p.textAngleFixed = 1;
  SetOrdinateDim(e, p);
}
constexpr VessaPoint kVertex{7, -1};
constexpr double kLine1 = 0.2, kLine2 = 1.3, kAngularText = 0.7;
void MakeAngular(CCadElement& e) {
  // The legs are 20 long at 0.2 and 1.3, and the arc point sits 12 from the vertex at their
  // middle, 0.75. The text is fixed at 0.7, near the bisector but clearly apart from it, so that
  // the two cannot be taken for each other.
  AngularDimParams p;
  p.vertex = kVertex;
  p.firstLeg = {kVertex.x + 20 * std::cos(kLine1), kVertex.y + 20 * std::sin(kLine1)};
  p.secondLeg = {kVertex.x + 20 * std::cos(kLine2), kVertex.y + 20 * std::sin(kLine2)};
  const double mid = (kLine1 + kLine2) / 2;
  p.arcPoint = {kVertex.x + 12 * std::cos(mid), kVertex.y + 12 * std::sin(mid)};
  p.textRotation = kAngularText;
  p.textRotationFixed = 1;
  SetAngularDim(e, p);
}
constexpr VessaPoint kArcCentre{-5, 2};
constexpr double kArcStart = 0.25, kArcEnd = 1.4, kArcText = 0.6;
void MakeArcLength(CCadElement& e) {
  // The measured arc has radius 10, but the dimension arc passes through a point 14 from the
  // centre, at 0.8 and so between the two end angles. A hint that took the measured radius for the
  // dimension arc's would fail.
  ArcLengthDimParams p;
  p.centre = kArcCentre;
  p.radius = 10;
  p.startAngle = kArcStart;
  p.endAngle = kArcEnd;
  p.arcPoint = {kArcCentre.x + 14 * std::cos(0.8), kArcCentre.y + 14 * std::sin(0.8)};
  p.textRotation = kArcText;
  p.textRotationFixed = 1;
  // A failure here leaves just this maker; the calling test goes on with the element as it is.
  ASSERT_TRUE(SetArcLengthDim(e, p));
}
constexpr VessaPoint kRadialCentre{3, 4};
constexpr double kRadialText = 0.5;
void MakeRadial(CCadElement& e) {
  // From the centre, the circle point lies at (6, 8) and the text at (12, 16), so both are on one
  // ray, at distances 10 and 20. The text rotation of 0.5 differs from the ray's angle of about
  // 0.927, which keeps the two stored angles distinguishable.
  RadialDimParams p;
  p.centre = kRadialCentre;
  p.circlePoint = {9, 12};  // radius 10 along (3, 4)
  p.textPosition = {15, 20};
  p.textRotation = kRadialText;
  p.textRotationFixed = 1;
  SetRadialDim(e, p);
}
constexpr VessaPoint kFrameAt{30, 10};
constexpr double kFrameTurn = kPi / 6;
void MakeFrame(CCadElement& e) {
  // Static, because the payload keeps the measurer's address after this function has returned.
  static const annotation::FixedWidthMeasurer fixedWidth(0.5);
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.tolerance[0][0] = "0.05";
  t.datum[0][0] = "A";
  CStileQuota style;
  style.textHeight = 2.0f;
  SetToleranceFrame(e, kFrameAt, kFrameTurn, t, style);
  CDimToleranceData& d = *annotation::GetToleranceFrameData(e);
  // The frame was first laid out before this measurer was in place, so it is regenerated; grips
  // read afterwards follow the fixed width.
  d.measurer = &fixedWidth;
  d.Regenerate(&e);
}
constexpr double kLeaderText = 0.35;
constexpr int kLeaderVertices = 3;
constexpr VessaPoint kLeaderEnd{20, 9};
void MakeLeader(CCadElement& e) {
  CPointList v;
  for (const VessaPoint& p : {VessaPoint{0, 0}, VessaPoint{10, 5}, kLeaderEnd}) v.AddXY(p.x, p.y, 1);
  SetLeader(e, v, false, CStileQuota{}, {});
  // Ties the constant to the stored vertices: the last test uses kLeaderVertices - 1 as the index
  // of the last one.
  ASSERT_EQ(annotation::GetLeaderData(e)->vertices.GetSize(), kLeaderVertices);
  annotation::GetLeaderData(e)->textRotation = kLeaderText;  // as a read record or a text turn leaves it
}

// Which fields a kind's hints read.
enum Field : unsigned {
  // One bit for each field, so a case can join several with | and the test can ask for each with
  // &. Fields whose bit is missing are not compared.
  kAngle = 1u << 0,
  kFirstAngle = 1u << 1,
  kSecondAngle = 1u << 2,
  kCentre = 1u << 3,
  kRadius = 1u << 4,
  kSecondRadius = 1u << 5,
  kPoint = 1u << 6,
};

// Makes a dimension of each listed kind, asks its payload for the hint geometry and compares the
// fields named by the mask. The expected values come from the constants used by the makers or from
// the grips, not from the payload's own answer.
TEST(DimensionHintGeometry, EachKindHandsOverTheValuesItsHintsRunAlong) {
  struct Case {
    const char* name;
    std::function<void(CCadElement&)> make;
    unsigned fields;
    // The expected values, from what the dimension was made of and where its grips stand.
    std::function<HintGeometry(CCadElement&)> expected;
  };
  const Case cases[] = {
      {"linear: the dimension line's direction", MakeLinear, kAngle,
       [](CCadElement& e) {
         HintGeometry h;
         // Measured between the two grips of the dimension line, in that order, since this field
         // is compared as a direction and a half turn would not match.
         h.angle = Direction(Grip(e, kLinearGripX1), Grip(e, kLinearGripX2));
         return h;
       }},
      {"ordinate: text angle and origin", MakeOrdinate, kAngle | kPoint,
       [](CCadElement&) {
         HintGeometry h;
         h.angle = kOrdinateTextAngle;
         h.point = kOrdinateOrigin;
         return h;
       }},
      {"angular: line angles, vertex, dimension arc radius, text rotation", MakeAngular,
       kAngle | kFirstAngle | kSecondAngle | kCentre | kRadius,
       [](CCadElement& e) {
         HintGeometry h;
         h.angle = kAngularText;
         h.firstAngle = kLine1;
         h.secondAngle = kLine2;
         h.centre = kVertex;
         // The dimension arc's radius is taken from where its start grip stands, so the hint and
         // the grip have to agree on the arc.
         h.radius = Distance(kVertex, Grip(e, kAngularGripArcStart));
         return h;
       }},
      {"arc-length: measured arc's angles and centre, dimension arc radius", MakeArcLength,
       kAngle | kFirstAngle | kSecondAngle | kCentre | kRadius,
       [](CCadElement& e) {
         HintGeometry h;
         h.angle = kArcText;
         h.firstAngle = kArcStart;
         h.secondAngle = kArcEnd;
         h.centre = kArcCentre;
         h.radius = Distance(kArcCentre, Grip(e, kArcLengthGripArcStart));
         return h;
       }},
      {"radius: ray, text rotation, centre, arrow and text point radii", MakeRadial,
       kAngle | kFirstAngle | kCentre | kRadius | kSecondRadius,
       [](CCadElement& e) {
         HintGeometry h;
         // The direction from the centre (3, 4) to the circle point (9, 12) is (6, 8), the same as
         // (3, 4): about 0.927.
         h.angle = std::atan2(4.0, 3.0);
         h.firstAngle = kRadialText;
         h.centre = kRadialCentre;
         h.radius = 10;
         // The second radius belongs to the text point and is measured at its grip; the first one,
         // 10, is that of the measured circle.
         h.secondRadius = Distance(kRadialCentre, Grip(e, kRadialGripTextPoint));
         return h;
       }},
      {"tolerance frame: rotation and insertion point", MakeFrame, kAngle | kPoint,
       [](CCadElement&) {
         HintGeometry h;
         h.angle = kFrameTurn;
         h.point = kFrameAt;
         return h;
       }},
      {"leader: text rotation", MakeLeader, kAngle,
       [](CCadElement&) {
         HintGeometry h;
         h.angle = kLeaderText;
         return h;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCadElement e(5);
    c.make(e);
    const DimensionPayload* payload = e.GetDimensionData();
    ASSERT_NE(payload, nullptr);
    HintGeometry got;
    ASSERT_TRUE(payload->GetHintGeometry(got));
    // Worked out after the dimension is made, because several of the cases read its grips.
    const HintGeometry want = c.expected(e);
    // A value the kind fills in without a bit in its mask goes unnoticed here; a new field needs
    // both a bit and a comparison.
    if (c.fields & kAngle) {
      EXPECT_TRUE(SameDirection(got.angle, want.angle)) << got.angle << " vs " << want.angle;
    }
    if (c.fields & kFirstAngle) {
      EXPECT_TRUE(SameDirection(got.firstAngle, want.firstAngle)) << got.firstAngle;
    }
    if (c.fields & kSecondAngle) {
      EXPECT_TRUE(SameDirection(got.secondAngle, want.secondAngle)) << got.secondAngle;
    }
    if (c.fields & kCentre) {
      EXPECT_NEAR(got.centre.x, want.centre.x, kTol);
      EXPECT_NEAR(got.centre.y, want.centre.y, kTol);
    }
    if (c.fields & kRadius) {
      EXPECT_NEAR(got.radius, want.radius, 1e-7);
    }
    if (c.fields & kSecondRadius) {
      EXPECT_NEAR(got.secondRadius, want.secondRadius, 1e-7);
    }
    if (c.fields & kPoint) {
      EXPECT_NEAR(got.point.x, want.point.x, kTol);
      EXPECT_NEAR(got.point.y, want.point.y, kTol);
    }
  }
}

// One hint a grab must offer: a line of a kind through a point at an angle, or (kind Circle) a
// circle about the point with the radius.
struct WantedHint {
  // The kind decides how the other two members are read: for kHintCircle they are centre and
  // radius, otherwise a point on the line and its angle in radians.
  std::int32_t kind;
  VessaPoint at;
  double angleOrRadius;
};

// Looks for one match and ignores the other hints, so a grab may offer more than the wanted one.
// An empty list gives false.
bool Offers(const CSnapHintList& list, const WantedHint& want) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const CSnapHint& h = list.GetAt(i);
    if (h.kind != want.kind) continue;
    // A circle hint keeps its centre in the first point; its second point plays no part in the
    // match.
    if (want.kind == kHintCircle) {
      if (std::hypot(h.first.x - want.at.x, h.first.y - want.at.y) < 1e-7 &&
          std::fabs(h.radius - want.angleOrRadius) < 1e-7)
        return true;
      continue;
    }
    const double angle = std::atan2(h.second.y - h.first.y, h.second.x - h.first.x);
    // The distance of the wanted point from the endless line through the hint, so the hint may
    // start anywhere along it. For a level line through (0, 0) and the point (3, 2) this is |-3 *
    // 0 + 2 * 1| = 2, and the hint is passed over.
    const double offLine =
        std::fabs(-(want.at.x - h.first.x) * std::sin(angle) + (want.at.y - h.first.y) * std::cos(angle));
    if (offLine < 1e-6 && SameLineDirection(angle, want.angleOrRadius)) return true;
  }
  return false;
}

// Grabs one grip of a freshly made dimension and checks that the generated hints include the line
// or circle its stored geometry calls for. This goes through the whole path from payload to hint
// list, where the test above stops at the payload.
TEST(DimensionHintGeometry, GrabbedGripsOfRealDimensionsOfferTheStoredGeometry) {
  struct Case {
    const char* name;
    std::function<void(CCadElement&)> make;
    bool handle;  // a handle grip, else a point grip
    int grip;
    std::function<WantedHint(CCadElement&)> wanted;
  };
  const Case cases[] = {
      {"linear text: along the dimension line", MakeLinear, false, kLinearGripText,
       [](CCadElement& e) {
         return WantedHint{kHintTangent, Grip(e, kLinearGripText),
                           Direction(Grip(e, kLinearGripX1), Grip(e, kLinearGripX2))};
       }},
      {"arc-length text: the dimension arc's circle", MakeArcLength, false, kArcLengthGripText,
       [](CCadElement& e) {
         return WantedHint{kHintCircle, kArcCentre, Distance(kArcCentre, Grip(e, kArcLengthGripArcStart))};
       }},
      {"arc-length centre handle: along the end angle", MakeArcLength, true, kArcLengthHandleCentre,
       [](CCadElement&) {
         // The line runs through the centre at the arc's end angle, 1.4; the start angle of 0.25
         // would be refused.
         return WantedHint{kHintTangent, kArcCentre, kArcEnd};
       }},
      {"angular extension point: along the second line", MakeAngular, false, kAngularGripExt1,
       [](CCadElement&) {
         return WantedHint{kHintTangent, kVertex, kLine2};
       }},
      {"angular vertex handle: the bisector", MakeAngular, true, kAngularHandleVertex,
       [](CCadElement&) {
         // The middle of 0.2 and 1.3 is 0.75, so a hint along the text rotation of 0.7 would not
         // satisfy this case.
         return WantedHint{kHintTangent, kVertex, (kLine1 + kLine2) / 2};
       }},
      {"radius text point: the circle through it", MakeRadial, false, kRadialGripTextPoint,
       [](CCadElement& e) {
         // The wanted circle passes through the text point, 20 from the centre as the maker places
         // it, and not through the measured circle point at 10.
         return WantedHint{kHintCircle, kRadialCentre, Distance(kRadialCentre, Grip(e, kRadialGripTextPoint))};
       }},
      {"tolerance frame corner: along the rotation", MakeFrame, false, 1,
       [](CCadElement& e) {
         return WantedHint{kHintTangent, Grip(e, 1), kFrameTurn};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCadElement e(5);
    c.make(e);
    // Taken before the hints are generated, so the expected place is the grip's position at the
    // moment of the grab.
    const WantedHint want = c.wanted(e);
    CSnapHintList list;
    // Handle grips and point grips go through separate functions with indices of their own, so an
    // index means nothing without this flag.
    if (c.handle)
      AddHandleGripSnapHints(e, c.grip, &list, true, {});
    else
      AddGripSnapHints(e, c.grip, &list, true, {});
    EXPECT_TRUE(Offers(list, want)) << list.GetSize() << " hints";
  }
}

// A leader keeps no handle grips of its own, so its last vertex's hints are run directly: the
// first of them goes along the stored text rotation.
TEST(DimensionHintGeometry, ALeadersLastVertexRunsAlongItsTextRotation) {
  CCadElement e(5);
  MakeLeader(e);
  CSnapHintList list;
  editing::HintWriter w(list, true, {});
  // Index 2 is the vertex at (20, 9). The writer adds to the list above, which therefore has to
  // stay alive as long as the writer is used.
  editing::AddLeaderHandleHints(e, kLeaderVertices - 1, w);
  EXPECT_TRUE(Offers(list, {kHintTangent, kLeaderEnd, kLeaderText}));
  // The second line stands at right angles to the text, at 0.35 + pi/2, through the same vertex.
  EXPECT_TRUE(Offers(list, {kHintPerpendicular, kLeaderEnd, kLeaderText + kPi / 2}));
}

}  // namespace dimension_hint_geometry_test
