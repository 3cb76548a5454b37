// The side profile of every tool type, drawn as polyline elements in the tool's own frame (mm,
// tip centre at the origin), and the cutting width at a depth read off that profile.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "cam/CamUnits.h"
#include "cam/tools/Tool.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementIntersect.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The flank and rim probes reach this far (mm); the cove's rim probe a little farther.
constexpr double kFlankProbeLength = 100.0;
constexpr double kCoveRimProbeHeight = 110.0;
// The horizontal probe of the cutting width spans this far to either side of the axis (mm).
constexpr double kWidthProbeHalfLength = 10000.0;

// Builds one half-profile element in the container: start, line to and arcs (degrees).
class HalfProfile {
 public:
  HalfProfile(CVessaCurves& container, double x, double y) : e_(*container.NewElement()) { StartPolyline(e_, x, y); }
  HalfProfile& LineTo(double x, double y) {
    e_.AddVertexXY(x, y);
    return *this;
  }
  // Counter-clockwise for a positive sweep, clockwise for a negative one.
  HalfProfile& Arc(double cx, double cy, double r, double startDegrees, double sweepDegrees) {
    e_.AddArcSegment(VessaPoint{cx, cy}, r, startDegrees * kDegree, sweepDegrees * kDegree, sweepDegrees > 0 ? 1 : -1,
                     false);
    return *this;
  }
  HalfProfile& ArcRadians(double cx, double cy, double r, double startRadians, double sweepRadians) {
    e_.AddArcSegment(VessaPoint{cx, cy}, r, startRadians, sweepRadians, sweepRadians > 0 ? 1 : -1, false);
    return *this;
  }
  CCadElement& Element() { return e_; }

 private:
  CCadElement& e_;
};

CPunto2D P(double x, double y) { return CPunto2D{x, y}; }

// The first crossing of two temporary elements; false when they do not meet.
bool FirstCrossing(CCadElement& a, CCadElement& b, CPunto2D& at) {
  CPointList points;
  if (Intersect(a, b, points, false) == 0 || points.GetSize() == 0) return false;
  at = *points.GetAt(0);
  return true;
}

bool LineElement(CCadElement& e, double x0, double y0, double x1, double y1) {
  return SetLine(e, P(x0, y0), P(x1, y1), kTypeLine) != 0 && e.GetType() == kTypeLine;
}

// The cone of half angle A that continues the tip of types 4, 5 and 6 from E to the rim; false
// (the container emptied) when it never reaches the rim.
bool AddFlank(CVessaCurves& c, HalfProfile& half, const CTool& t, double ex, double ey) {
  const double d2 = t.diameter / 2;
  const double a = (90.0 - t.angle) * kDegree;
  CCadElement flank(0), rim(0);
  CPunto2D p;
  if (!LineElement(flank, ex, ey, ex + kFlankProbeLength * std::cos(a), ey + kFlankProbeLength * std::sin(a)) ||
      !LineElement(rim, d2, 0, d2, kFlankProbeLength) || !FirstCrossing(flank, rim, p)) {
    c.RemoveAll();
    return false;
  }
  half.LineTo(p.x, p.y).LineTo(d2, d2 + p.y);
  return true;
}

void DrawRaisedPanelOgee(CVessaCurves& c, const CTool& t) {
  const double D = t.diameter, d = t.innerDiameter, H = t.height, h = t.minorHeight;
  if (H < kToolShapeTolerance || std::fabs(H - h) < kToolShapeTolerance) {
    HalfProfile(c, 0, 0).LineTo(D / 2, 0).LineTo(D / 2, D / 2);
    return;
  }
  const double tt = h * std::tan(t.angle * kDegree);
  if (!(D + kToolShapeTolerance >= 2 * tt + d && D >= d)) return;
  const double a = (D - d - 2 * tt) / 4;
  const double b = (H - h) / 2;
  // Arcs of no radius give no S-curve (and no scale to fit it): nothing is drawn.
  if (a < kToolShapeTolerance) return;
  if (a >= b) {
    HalfProfile s(c, 0, 0);
    s.LineTo(d / 2, 0).Arc(d / 2, a, a, -90, 90).Arc(D / 2 - tt, a, a, 180, -90);
    ScaleElementXY(s.Element(), P(0, 0), 1.0, b / a, c);
    HalfProfile(c, D / 2 - tt, H - h).LineTo(D / 2, H).LineTo(D / 2, D / 2 + H);
    return;
  }
  HalfProfile(c, 0, 0)
      .LineTo(d / 2, 0)
      .Arc(d / 2, a, a, -90, 90)
      .LineTo(D / 2 - a - tt, H - h - a)
      .Arc(D / 2 - tt, H - h - a, a, 180, -90)
      .LineTo(D / 2, H)
      .LineTo(D / 2, D / 2 + H);
}

void DrawRaisedPanelCove(CVessaCurves& c, const CTool& t) {
  const double D = t.diameter, d = t.innerDiameter, R = t.radius;
  CCadElement cove(0), rim(0);
  CPunto2D p;
  if (SetArcOrPolyline(cove, P(d / 2, R), R, -std::numbers::pi / 2, std::numbers::pi / 2, 1) == 0) return;
  if (!LineElement(rim, D / 2, 0, D / 2, kCoveRimProbeHeight) || !FirstCrossing(cove, rim, p)) return;
  const double g = std::atan2(p.y - R, p.x - d / 2);
  HalfProfile(c, 0, 0)
      .LineTo(d / 2, 0)
      .ArcRadians(d / 2, R, R, -std::numbers::pi / 2, g + std::numbers::pi / 2)
      .LineTo(D / 2, D / 6 + R);
}

// The right half-profile of the tool's type; nothing when its condition fails.
// long function: one short profile per tool type, read side by side.
void DrawHalfProfile(CVessaCurves& c, const CTool& t) {
  const double D = t.diameter, R = t.radius, A = t.angle, F = t.flatRadius, d = t.innerDiameter;
  const double D2 = D / 2;
  switch (t.type) {
    case kToolBallNose:
      HalfProfile(c, 0, 0).Arc(0, D2, D2, -90, 90).LineTo(D2, D);
      return;
    case kToolSlotDrill:
      HalfProfile(c, 0, 0).LineTo(D2, 0).LineTo(D2, D);
      return;
    case kToolRadiusedSlotDrill:
      if (D + kToolShapeTolerance >= 2 * R)
        HalfProfile(c, 0, 0).LineTo(D2 - R, 0).Arc(D2 - R, R, R, -90, 90).LineTo(D2, D2 + R);
      return;
    case kToolVBit: {
      const double rise = D2 * std::tan((90.0 - A / 2) * kDegree);
      HalfProfile(c, 0, 0).LineTo(D2, rise).LineTo(D2, D2 + rise);
      return;
    }
    case kToolRadiusedEngraving: {
      if (!(D + kToolShapeTolerance >= 2 * R)) return;
      HalfProfile half(c, 0, 0);
      half.Arc(0, R, R, -90, 90 - A);
      AddFlank(c, half, t, R * std::cos(A * kDegree), R - R * std::sin(A * kDegree));
      return;
    }
    case kToolFlatEngraving: {
      if (!(D + kToolShapeTolerance >= 2 * F)) return;
      HalfProfile half(c, 0, 0);
      half.LineTo(F, 0);
      AddFlank(c, half, t, F, 0);
      return;
    }
    case kToolRadiusedFlatEngraving: {
      if (!(D + kToolShapeTolerance >= 2 * (R + F))) return;
      HalfProfile half(c, 0, 0);
      half.LineTo(F, 0).Arc(F, R, R, -90, 90 - A);
      AddFlank(c, half, t, F + R * std::cos(A * kDegree), R - R * std::sin(A * kDegree));
      return;
    }
    case kToolOgee:
      if (D + kToolShapeTolerance >= 4 * R + d)
        HalfProfile(c, 0, 0)
            .LineTo(d / 2, 0)
            .Arc(d / 2, R, R, -90, 90)
            .Arc(d / 2 + 2 * R, R, R, 180, -90)
            .LineTo(D2, D2 + 2 * R);
      return;
    case kToolRomanOgee:
      if (D + kToolShapeTolerance >= d + 2 * t.step + 4 * R)
        HalfProfile(c, 0, 0)
            .LineTo(d / 2, 0)
            .Arc(d / 2 + R, 0, R, 180, -90)
            .Arc(d / 2 + R, 2 * R, R, -90, 90)
            .LineTo(D2, 2 * R)
            .LineTo(D2, D2 + 2 * R);
      return;
    case kToolRoundover:
      if (D + kToolShapeTolerance >= 2 * R + d)
        HalfProfile(c, 0, 0).LineTo(d / 2, 0).Arc(d / 2 + R, 0, R, 180, -90).LineTo(D2, D2 + R);
      return;
    case kToolRaisedPanelOgee:
      DrawRaisedPanelOgee(c, t);
      return;
    case kToolRaisedPanelCove:
      DrawRaisedPanelCove(c, t);
      return;
    case kToolRaisedPanelStraight: {
      const double tt = t.minorHeight * std::tan(A * kDegree);
      if (D + kToolShapeTolerance >= 2 * tt + d && D >= d)
        HalfProfile(c, 0, 0)
            .LineTo(d / 2, 0)
            .LineTo(D2 - tt, t.height - t.minorHeight)
            .LineTo(D2, t.height)
            .LineTo(D2, D2 + t.height);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void CTool::DrawShape(CVessaCurves& container) const {
  if (diameter < kToolShapeTolerance || type < 0 || type >= kToolTypeCount) return;
  const int before = container.GetSize();
  DrawHalfProfile(container, *this);
  // The left side: a mirrored copy of every half-profile about the tool axis.
  const int halves = container.GetSize();
  for (int i = before; i < halves; ++i) {
    CCadElement* half = container.GetAt(i);
    if (!half || half->IsErased()) continue;
    CCadElement* mirrored = container.NewElement();
    mirrored->Copy(*half);
    MirrorElement(*mirrored, P(0, 0), P(0, 1));
  }
  container.RecomputeExtents(false);
}

void CTool::DrawShape(CDisegno& drawing) const {
  if (CVessaCurves* c = drawing.GetContainer()) DrawShape(*c);
}

double CTool::GetCuttingWidth(double depth, bool inches) const {
  CVessaCurves profile;
  DrawShape(profile);
  if (profile.GetSize() == 0) return 0.0;
  CCadElement probe(0);
  double m = 0.0;
  if (LineElement(probe, kWidthProbeHalfLength, depth, -kWidthProbeHalfLength, depth)) {
    CPointList points;
    for (int i = 0; i < profile.GetSize(); ++i)
      if (CCadElement* e = profile.GetAt(i); e && !e->IsErased()) Intersect(*e, probe, points, false);
    for (int i = 0; i < points.GetSize(); ++i) m = std::max(m, points.GetAt(i)->x);
  }
  const double width = m >= kToolShapeTolerance ? 2 * m : profile.GetExtents(false).Width();
  return inches ? width * cam::kInchesPerMillimetre : width;
}

bool CTool::HasValidShape() const {
  CVessaCurves profile;
  DrawShape(profile);
  return profile.GetSize() > 0;
}
