// The snap hints of the dimension kinds, leader texts and leaders for a grabbed point grip or
// handle grip: lines along and across the stored angles at the grips, circles about the stored
// centre, and the Ortho and 45-degree lines. Grips are numbered as the payload lists them; the
// angles, centre and radii come from the payload's hint geometry.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"
#include "editing/DimensionSnapHints.h"

namespace {

using HintGeometry = DimensionPayload::HintGeometry;

// There is no range check here: callers must first compare the list's size with GripsNeeded, or
// with the index itself.
VessaPoint PointOf(const CPointList& points, int i) { return {points[i]->x, points[i]->y}; }
double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The arc-shaped kinds (arc-length 18, angular 20) share their grips 2 to 5: the dimension arc's
// ends at the two angles, its middle grip and the text position.
void ArcKindHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  // Grabbing either end of the arc gives the hints of both ends, so cases 2 and 3 share one body.
  // Grips 0 and 1 never arrive here, because the caller handles them itself for each kind.
  switch (g) {
    case 2:
    case 3:
      w.Tangent(PointOf(p, 2), h.firstAngle);
      w.Tangent(PointOf(p, 3), h.secondAngle);
      w.Ortho(PointOf(p, 2));
      w.Ortho(PointOf(p, 3));
      break;
    case 4: w.TangentLine(h.centre, PointOf(p, 4)); break;
    case 5:
      w.Across(PointOf(p, 2), h.firstAngle);
      w.Across(PointOf(p, 3), h.secondAngle);
      // This direction is worked out from the present text position to the centre, unlike the two
      // above, which use the stored angles.
      w.Across(PointOf(p, 5), DirectionOf(PointOf(p, 5), h.centre));
      w.Circle(h.centre, h.radius);
      for (const int i : {2, 3, 5}) w.Ortho(PointOf(p, i));
      break;
    default: break;
  }
}

void LinearHints(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  // Either of grips 0 and 1 brings up the hints of both, so the grabbed point can be lined up with
  // its partner. Grips 2 and 3 add nothing, though their points are used when grip 4 is grabbed.
  if (g == 0 || g == 1) {
    const VessaPoint a = PointOf(p, 0), b = PointOf(p, 1);
    w.Across(a, h.angle);
    w.Across(b, h.angle);
    // The same a-to-b direction is used at both points, so the two hints run parallel.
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
    // The two grips lie on circles of their own about one centre: grip 0 takes the first radius,
    // grip 1 the second.
    w.Circle(h.centre, g == 0 ? h.radius : h.secondRadius);
    w.Ortho(grip);
    w.Ortho(h.centre);
  } else if (g == 2) {
    // Grip 2 is hinted relative to grip 1, by the stored angle and by the direction from 1 to 2;
    // the centre plays no part.
    const VessaPoint a = PointOf(p, 1), b = PointOf(p, 2);
    w.Across(a, h.angle);
    w.Across(a, DirectionOf(a, b));
    w.Ortho(a);
    w.Ortho(b);
  }
}

// The grip count each kind's table needs; fewer grips (a payload that lists none) add nothing.
int GripsNeeded(int type, int g) {
  // Each count is one more than the highest grip index the kind's code reads, whichever grip is
  // grabbed: the linear kind reads up to grip 4 and needs 5, the arc kinds read up to 5 and need
  // 6. A new hint that reads a higher grip must raise its count here. Other kinds need only the
  // grabbed grip itself.
  switch (type) {
    case kTypeDimLinear: return 5;
    case kTypeDimArcLength:
    case kTypeDimAngular: return 6;
    case kTypeDimOrdinate: return 2;
    case kTypeDimRadial: return 3;
    default: return g + 1;
  }
}

}  // namespace

void AddDimensionGripHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  CPointList p;
  HintGeometry h;
  const int type = element.GetType();
  // The order matters: the payload is tested before it is used, and AppendPointGrips fills p
  // before its size is compared. After this line the grip indexes used below are within the list.
  if (!payload || !payload->AppendPointGrips(p) || p.GetSize() < GripsNeeded(type, g)) return;
  // The ordinate hints here use grip points alone, so that kind goes on without hint geometry; the
  // other kinds stop when there is none.
  if (type != kTypeDimOrdinate && !payload->GetHintGeometry(h)) return;
  switch (type) {
    case kTypeDimLinear: LinearHints(p, g, h, w); break;
    case kTypeDimArcLength:
    case kTypeDimAngular:
      if (g > 1) {
        ArcKindHints(p, g, h, w);
      } else if (type == kTypeDimArcLength) {
        w.Across(PointOf(p, 0), h.firstAngle);
        w.Across(PointOf(p, 1), h.secondAngle);
        w.Ortho(PointOf(p, 0));
        w.Ortho(PointOf(p, 1));
      } else {
        // The radii are measured from the grips, not taken from the payload, so each circle passes
        // through its grip. A centre at (0, 0) and grip 0 at (3, 4) give a radius of 5.
        w.Circle(h.centre, Distance(h.centre, PointOf(p, 0)));
        w.Circle(h.centre, Distance(h.centre, PointOf(p, 1)));
        w.Across(h.centre, h.firstAngle);
        w.Across(h.centre, h.secondAngle);
        w.Ortho(h.centre);
      }
      break;
    case kTypeDimOrdinate:
      if (g == 0 || g == 1) {
        for (const int i : {0, 1}) w.OrthoAlways(PointOf(p, i));
        for (const int i : {0, 1}) w.Polar45(PointOf(p, i));
      }
      break;
    case kTypeDimRadial: RadialHints(p, g, h, w); break;
    default: break;
  }
}

void AddLeaderTextGripHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  HintGeometry h;
  const VessaCurve* curve = element.GetCurve();
  const int segments = element.GetSegmentCount(curve);
  // Grip 0 gets no hints, because the segment looked up below is the one before the grip. The null
  // test on payload must stay ahead of the GetHintGeometry call.
  if (g <= 0 || segments <= 0 || !payload || !payload->GetHintGeometry(h)) return;
  CSegmento s;
  // Segment g - 1 is the one that ends at vertex g, and a larger g falls back to the last segment.
  // With 3 segments, g = 2 reads segment 1 and g = 6 reads segment 2.
  if (!element.GetSegment(s, g - 1 < segments ? g - 1 : segments - 1, false, curve)) return;
  w.Across(s.end, h.angle);
  w.OrthoAnd45(s.end);
}

namespace {

// Arc-length and angular handle 0: the text position (grip 5) along its angle and towards the
// centre, the dimension arc's ends along the two angles.
void ArcKindTextHandle(const CPointList& p, const HintGeometry& h, HintWriter& w) {
  // Reads grip 5, so the caller must have checked that the list holds six grips.
  const VessaPoint text = PointOf(p, 5);
  w.Across(text, h.angle);
  w.Across(text, DirectionOf(text, h.centre));
  w.Across(PointOf(p, 2), h.firstAngle);
  w.Across(PointOf(p, 3), h.secondAngle);
  w.Ortho(text);
}

void RadialHandle(const CPointList& p, int g, const HintGeometry& h, HintWriter& w) {
  // Handle 0 works from grips 1 and 2, handle 1 from the centre alone; any other handle adds
  // nothing.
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

}  // namespace

void AddDimensionHandleHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  CPointList p;
  HintGeometry h;
  const int type = element.GetType();
  // Geometry is required for every kind here, the ordinate included, since its handles read the
  // stored angle and point.
  if (!payload || !payload->GetHintGeometry(h)) return;
  // Handled before the grip list is asked for: this kind needs only the stored point and angle, so
  // it gets its hints even when the payload lists no grips.
  if (type == kTypeDimTolerance) {
    w.Across(h.point, h.angle);
    w.OrthoAnd45(h.point);
    return;
  }
  // Here g numbers a handle, not a grip, so it must not be passed on as a grip index. The kinds
  // with a fixed count ignore the 0.
  if (!payload->AppendPointGrips(p) || p.GetSize() < GripsNeeded(type, 0)) return;
  switch (type) {
    case kTypeDimLinear:
      w.Across(PointOf(p, 4), h.angle);
      w.OrthoAnd45(PointOf(p, 4));
      break;
    case kTypeDimArcLength:
    case kTypeDimAngular:
      if (g == 0) {
        ArcKindTextHandle(p, h, w);
      } else if (g == 1) {
        w.Across(h.centre, h.firstAngle);
        w.Across(h.centre, h.secondAngle);
        // The angular kind's bisector.
        if (type == kTypeDimAngular) w.Across(h.centre, (h.firstAngle + h.secondAngle) / 2);
        w.Ortho(h.centre);
      }
      break;
    case kTypeDimOrdinate:
      if (g == 0) {
        w.Across(PointOf(p, 1), h.angle);
        w.OrthoAnd45(PointOf(p, 1));
      } else if (g == 1) {
        w.OrthoAlways(h.point);
        w.Polar45(h.point);
      }
      break;
    case kTypeDimRadial: RadialHandle(p, g, h, w); break;
    default: break;
  }
}

void AddLeaderHandleHints(CCadElement& element, int g, HintWriter& w) {
  const DimensionPayload* payload = element.GetDimensionData();
  CPointList v;
  // Each vertex has a handle of the same number, so g must be an index into the list; this also
  // rules out an empty list.
  if (!payload || !payload->AppendPointGrips(v) || g < 0 || g >= v.GetSize()) return;
  const int last = v.GetSize() - 1;
  int a = g;
  // The last vertex starts no segment, so it borrows the one that ends at it. With 4 vertices, g =
  // 1 uses segment 1 to 2, and g = 3 steps back to segment 2 to 3, which keeps a + 1 within the
  // list.
  if (g == last) {
    HintGeometry h;
    // Missing geometry only drops this one hint; the hints about the segment's middle still
    // follow.
    if (payload->GetHintGeometry(h)) w.Across(PointOf(v, last), h.angle);
    // A single vertex has no segment, and stepping back would give index -1, so its hints go on
    // the vertex itself.
    if (v.GetSize() < 2) {
      w.OrthoAnd45(PointOf(v, last));
      return;
    }
    a = last - 1;
  }
  const VessaPoint from = PointOf(v, a), to = PointOf(v, a + 1);
  const VessaPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  // The grabbed vertex is one end of the segment, so this direction runs along it towards that
  // vertex. From (0, 0) to (4, 2) the middle is (2, 1), and with g at the first vertex the
  // direction points back to (0, 0).
  w.Across(middle, DirectionOf(middle, PointOf(v, g)));
  w.OrthoAnd45(middle);
}
