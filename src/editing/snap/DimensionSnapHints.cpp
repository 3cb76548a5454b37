// The snap hints of the dimension kinds, leader texts and leaders for a grabbed point grip or
// handle grip: lines along and across the stored angles at the grips, circles about the stored
// centre, and the Ortho and 45-degree lines. Grips are numbered as the payload lists them; the
// angles, centre and radii come from the payload's hint geometry.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/snap/DimensionSnapHints.h"

using namespace editing;

namespace {

using HintGeometry = DimensionPayload::HintGeometry;

VessaPoint PointOf(const CPointList& points, int i) { return {points[i]->x, points[i]->y}; }
double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The arc-shaped kinds (arc-length 18, angular 20) share their grips 2 to 5: the dimension arc's
// ends at the two angles, its middle grip and the text position.
void ArcKindHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  switch (g) {
    case 2:
    case 3:
      w.Tangent(PointOf(p, 2), h.firstAngle);
      w.Tangent(PointOf(p, 3), h.secondAngle);
      w.Ortho(PointOf(p, 2));
      w.Ortho(PointOf(p, 3));
      break;
    case 4:
      w.TangentLine(h.centre, PointOf(p, 4));
      break;
    case 5:
      w.Across(PointOf(p, 2), h.firstAngle);
      w.Across(PointOf(p, 3), h.secondAngle);
      w.Across(PointOf(p, 5), DirectionOf(PointOf(p, 5), h.centre));
      w.Circle(h.centre, h.radius);
      for (const int i : {2, 3, 5}) w.Ortho(PointOf(p, i));
      break;
    default:
      break;
  }
}

void LinearHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0 || g == 1) {
    const VessaPoint a = PointOf(p, 0), b = PointOf(p, 1);
    w.Across(a, h.angle);
    w.Across(b, h.angle);
    w.Across(a, DirectionOf(a, b));
    w.Across(b, DirectionOf(a, b));
    w.Ortho(a);
    w.Ortho(b);
  } else if (g == 4) {
    for (const int i : {2, 3, 4}) w.Across(PointOf(p, i), h.angle);
    for (const int i : {2, 3, 4}) w.Ortho(PointOf(p, i));
  }
}

void RadialHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0 || g == 1) {
    const VessaPoint grip = PointOf(p, g);
    w.Across(grip, h.angle);
    w.Perpendicular(h.centre, h.angle);
    w.Circle(h.centre, g == 0 ? h.radius : h.secondRadius);
    w.Ortho(grip);
    w.Ortho(h.centre);
  } else if (g == 2) {
    const VessaPoint a = PointOf(p, 1), b = PointOf(p, 2);
    w.Across(a, h.angle);
    w.Across(a, DirectionOf(a, b));
    w.Ortho(a);
    w.Ortho(b);
  }
}

}  // namespace

void editing::AddLeaderTextGripHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  HintGeometry h;
  const VessaCurve* curve = element.GetCurve();
  const int segments = element.GetSegmentCount(curve);
  if (g <= 0 || segments <= 0 || !payload || !payload->GetHintGeometry(h)) return;
  CSegmento s;
  if (!element.GetSegment(s, g - 1 < segments ? g - 1 : segments - 1, false, curve)) return;
  w.Across(s.end, h.angle);
  w.OrthoAnd45(s.end);
}

namespace {

// Arc-length and angular handle 0: the text position (grip 5) along its angle and towards the
// centre, the dimension arc's ends along the two angles.
void ArcKindTextHandle(const CPointList& p, const HintGeometry& h, HintWriter& w) {
  const VessaPoint text = PointOf(p, 5);
  w.Across(text, h.angle);
  w.Across(text, DirectionOf(text, h.centre));
  w.Across(PointOf(p, 2), h.firstAngle);
  w.Across(PointOf(p, 3), h.secondAngle);
  w.Ortho(text);
}

void RadialHandle(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0) {
    const VessaPoint a = PointOf(p, 1), b = PointOf(p, 2);
    w.Across(b, h.firstAngle);
    w.Across(b, h.angle);
    w.Across(a, DirectionOf(a, b));
    w.OrthoAnd45(b);
  } else if (g == 1) {
    w.Across(h.centre, h.angle);
    w.OrthoAnd45(h.centre);
  }
}

// ---- grip hints of each kind (grips as the payload lists them)

void ArcLengthGripHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g > 1) {
    ArcKindHints(p, g, h, w);
    return;
  }
  w.Across(PointOf(p, 0), h.firstAngle);
  w.Across(PointOf(p, 1), h.secondAngle);
  w.Ortho(PointOf(p, 0));
  w.Ortho(PointOf(p, 1));
}

void AngularGripHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g > 1) {
    ArcKindHints(p, g, h, w);
    return;
  }
  w.Circle(h.centre, Distance(h.centre, PointOf(p, 0)));
  w.Circle(h.centre, Distance(h.centre, PointOf(p, 1)));
  w.Across(h.centre, h.firstAngle);
  w.Across(h.centre, h.secondAngle);
  w.Ortho(h.centre);
}

void OrdinateGripHints(const CPointList& p, int g, const HintGeometry&, HintWriter& w) {
  if (g == 0 || g == 1) {
    for (const int i : {0, 1}) w.OrthoAlways(PointOf(p, i));
    for (const int i : {0, 1}) w.Polar45(PointOf(p, i));
  }
}

// ---- handle hints of each kind

void ToleranceHandle(const CPointList&, int, const HintGeometry& h, HintWriter& w) {
  w.Across(h.point, h.angle);
  w.OrthoAnd45(h.point);
}

void LinearHandle(const CPointList& p, int, const HintGeometry& h, HintWriter& w) {
  w.Across(PointOf(p, 4), h.angle);
  w.OrthoAnd45(PointOf(p, 4));
}

// Handle 1 of the arc kinds: along the two angles (and the angular kind's bisector) at the centre.
void ArcKindCentreHandle(const HintGeometry& h, bool bisector, HintWriter& w) {
  w.Across(h.centre, h.firstAngle);
  w.Across(h.centre, h.secondAngle);
  if (bisector) w.Across(h.centre, (h.firstAngle + h.secondAngle) / 2);
  w.Ortho(h.centre);
}

void ArcLengthHandle(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0) {
    ArcKindTextHandle(p, h, w);
  } else if (g == 1) {
    ArcKindCentreHandle(h, false, w);
  }
}

void AngularHandle(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0) {
    ArcKindTextHandle(p, h, w);
  } else if (g == 1) {
    ArcKindCentreHandle(h, true, w);
  }
}

void OrdinateHandle(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  if (g == 0) {
    w.Across(PointOf(p, 1), h.angle);
    w.OrthoAnd45(PointOf(p, 1));
  } else if (g == 1) {
    w.OrthoAlways(h.point);
    w.Polar45(h.point);
  }
}

using KindHints = void (*)(const CPointList& p, int g, const HintGeometry& h, HintWriter& w);

// What each dimension kind's grips and handles offer. Leader texts and leaders have hints of
// their own (below); the other types none.
struct DimensionKindHints {
  int gripsNeeded = 0;            // the grip count the kind's hints read; 0: up to the grabbed grip
  bool gripsNeedGeometry = true;  // the grip hints read the payload's hint geometry
  bool handleNeedsGrips = true;
  KindHints grip = nullptr;
  KindHints handle = nullptr;
};

constexpr drawing::PerTypeTable<DimensionKindHints> kDimensionHints{{
    {{kTypeDimLinear}, {.gripsNeeded = 5, .grip = LinearHints, .handle = LinearHandle}},
    {{kTypeDimArcLength}, {.gripsNeeded = 6, .grip = ArcLengthGripHints, .handle = ArcLengthHandle}},
    {{kTypeDimOrdinate},
     {.gripsNeeded = 2, .gripsNeedGeometry = false, .grip = OrdinateGripHints, .handle = OrdinateHandle}},
    {{kTypeDimAngular}, {.gripsNeeded = 6, .grip = AngularGripHints, .handle = AngularHandle}},
    {{kTypeDimRadial}, {.gripsNeeded = 3, .grip = RadialHints, .handle = RadialHandle}},
    {{kTypeDimTolerance}, {.handleNeedsGrips = false, .handle = ToleranceHandle}},
    {{kTypeDimLeader}, {}},
    {{kTypeLine,     kTypeConstructionLine, kTypeRay,      kTypeArc,        kTypeCircle, kTypePolyline, kTypeSpline,
      kTypeEllipse,  kTypeEllipticalArc,    kTypePoint,    kTypeSmartShape, kTypeRegion, kTypeText,     kTypeCurveText,
      kTypeRichText, kTypeRasterImage,      kTypeBlockRef, kTypeAttribute,  kTypeXRef,   kTypePrintArea},
     {}},
}};

// Fewer grips than the kind's hints read (a payload that lists none) add nothing.
int GripsNeeded(const DimensionKindHints& kind, int g) { return kind.gripsNeeded > 0 ? kind.gripsNeeded : g + 1; }

}  // namespace

void editing::AddDimensionGripHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  const DimensionKindHints& kind = kDimensionHints[element.GetType()];
  CPointList p;
  HintGeometry h;
  if (!payload || !payload->AppendPointGrips(p) || p.GetSize() < GripsNeeded(kind, g)) return;
  if (kind.gripsNeedGeometry && !payload->GetHintGeometry(h)) return;
  if (kind.grip) kind.grip(p, g, h, w);
}

void editing::AddDimensionHandleHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  const DimensionKindHints& kind = kDimensionHints[element.GetType()];
  CPointList p;
  HintGeometry h;
  if (!payload || !payload->GetHintGeometry(h)) return;
  if (kind.handleNeedsGrips && (!payload->AppendPointGrips(p) || p.GetSize() < GripsNeeded(kind, 0))) return;
  if (kind.handle) kind.handle(p, g, h, w);
}

void editing::AddLeaderHandleHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  CPointList v;
  if (!payload || !payload->AppendPointGrips(v) || g < 0 || g >= v.GetSize()) return;
  const int last = v.GetSize() - 1;
  int a = g;
  if (g == last) {
    HintGeometry h;
    if (payload->GetHintGeometry(h)) w.Across(PointOf(v, last), h.angle);
    if (v.GetSize() < 2) {
      w.OrthoAnd45(PointOf(v, last));
      return;
    }
    a = last - 1;
  }
  const VessaPoint from = PointOf(v, a), to = PointOf(v, a + 1);
  const VessaPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  w.Across(middle, DirectionOf(middle, PointOf(v, g)));
  w.OrthoAnd45(middle);
}
