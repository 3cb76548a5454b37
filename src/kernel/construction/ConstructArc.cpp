// Constructors of arc and circle curves (kind 1). The arc records come from the arc builders;
// here they get their curve record, their positions (a full circle runs to 2) and their extents.
#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Wraps a freshly built arc record (null: refused or out of memory) into a finished curve.
VessaCurve* WrapArc(VessaArc* arc, double endParameter) {
  if (!arc) return nullptr;
  VessaCurve* c = VessaCurveNewArcKind();
  if (!c) {
    // No curve has taken the record yet, so it must be freed here. Once it is stored in geometry,
    // it goes wherever the curve goes.
    VessaArcFree(arc);
    return nullptr;
  }
  c->geometry = arc;
  // Must be set before VessaCurveFinishArc, which derives the end segment from it and resets only
  // the start.
  c->end.t = endParameter;
  return VessaCurveFinishArc(c);
}

// Compares each axis separately, limits included: points one working tolerance apart in both x and
// y still match, though their distance is about 1.41 tolerances. A NaN coordinate makes the result
// false.
bool SamePoint(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) <= g_vessaWorkingTolerance && std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

}  // namespace

VessaCurve* VessaCurveNewArcKind() {
  VessaCurve* c = VessaCurveNew();
  if (c) c->kind = kVessaArc;
  return c;
}

VessaCurve* VessaCurveFinishArc(VessaCurve* c) {
  if (!c) return nullptr;
  if (!c->geometry) {
    VessaCurveFree(c);
    return nullptr;
  }
  c->start = VessaParam{0.0, 0};
  // An end parameter of 2.0 gives segment 1 and 1.0 gives segment 0; the margin keeps a value that
  // rounding left just above 1.0 in segment 0.
  c->end.segment = c->end.t > 1.0 + g_vessaBaseTolerance ? 1 : 0;
  VessaCurveUpdateExtents(c);
  return c;
}

VessaCurve* VessaCurveNewArcByAngles(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                     int orientation) {
  double endParameter = 1.0;
  // The sign of sweep is dropped, so orientation alone sets the direction: -1.5 and 1.5 give the
  // same arc. The call stands in its own statement because it may change endParameter, which
  // WrapArc then takes by value.
  VessaArc* arc = VessaArcNewByAngles(centre, radius, startAngle, std::fabs(sweep), orientation, &endParameter);
  return WrapArc(arc, endParameter);
}

VessaCurve* VessaCurveNewArcBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge) {
  return WrapArc(VessaArcNewBulge(p0, p1, bulge), 1.0);
}

VessaCurve* VessaCurveNewArc3Points(const VessaPoint& p0, const VessaPoint& p1, const VessaPoint& p2) {
  return WrapArc(VessaArcNew3Points(p0, p1, p2), 1.0);
}

VessaCurve* VessaCurveNewArcStartTangentEnd(const VessaPoint& start, const VessaPoint& tangent, const VessaPoint& end) {
  return WrapArc(VessaArcNewStartTangentEnd(start, tangent, end), 1.0);
}

VessaCurve* VessaCurveNewArcEndTangentStart(const VessaPoint& start, const VessaPoint& end,
                                            const VessaPoint& endTangent) {
  return WrapArc(VessaArcNewEndTangentStart(start, end, endTangent), 1.0);
}

VessaCurve* VessaCurveNewArcCentreStartEnd(const VessaPoint& centre, const VessaPoint& start, const VessaPoint& end,
                                           int orientation) {
  // Coinciding ends leave no chord to tell a tiny arc from a whole turn; the full circle is
  // chosen, and orientation plays no part in it.
  if (SamePoint(start, end)) return VessaCurveNewCircleThroughPoint(centre, start);
  return WrapArc(VessaArcNewCentreStartEnd(centre, start, end, orientation), 1.0);
}

VessaCurve* VessaCurveNewCircle(const VessaPoint& centre, double radius) {
  return WrapArc(VessaCircleNew(centre, radius), 2.0);
}

VessaCurve* VessaCurveNewCircleThroughPoint(const VessaPoint& centre, const VessaPoint& point) {
  return WrapArc(VessaCircleNewThroughPoint(centre, point), 2.0);
}

VessaCurve* VessaCurveNewComplementArc(const VessaCurve* arc) {
  if (!arc || arc->kind != kVessaArc || !arc->geometry) return nullptr;
  const VessaArc& source = *VessaCurveArc(arc);
  // A straight record has no circle, hence no complement.
  if (std::fabs(source.bulge) <= g_vessaBaseTolerance) return nullptr;
  VessaArcGeom rest;
  if (!VessaArcComplement(VessaArcGeomOf(source), rest)) return nullptr;
  // Allocated only once the complement is known to exist, so the earlier returns have nothing to
  // free.
  VessaArc* record = VessaArcAlloc();
  if (!record) return nullptr;
  VessaArcSetFromBulge(rest.start, rest.end, rest.bulge, *record);
  // Copied after the record is filled, so that the source's flag is the one that stands.
  record->degenerate = source.degenerate;
  return WrapArc(record, 1.0);
}
