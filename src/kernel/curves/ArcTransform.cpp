// Arc transforms (only maps that keep circles; the bulge flips under a reflection) and offsets:
// an arc offset past its centre becomes a zero-radius corner that keeps its directions, and a
// zero-radius arc offset outwards becomes the rounding arc of the corner.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/curves/Arc.h"

void VessaArcTranslate(const VessaArcGeom& arc, const VessaPoint& v, VessaArcGeom& out) {
  out = {{arc.start.x + v.x, arc.start.y + v.y}, arc.bulge, {arc.end.x + v.x, arc.end.y + v.y}};
}

void VessaArcScale(const VessaArcGeom& arc, const VessaPoint& v, double factor, VessaArcGeom& out) {
  // A negative factor is a half turn, which keeps the orientation: the bulge stays.
  out = {{factor * arc.start.x + v.x, factor * arc.start.y + v.y},
         arc.bulge,
         {factor * arc.end.x + v.x, factor * arc.end.y + v.y}};
}

void VessaArcRotate(const VessaArcGeom& arc, const VessaPoint& centre, double c, double s, VessaArcGeom& out) {
  VessaPoint p0, p1;
  VessaPointRotateAboutCosSin(arc.start, centre, c, s, p0);
  VessaPointRotateAboutCosSin(arc.end, centre, c, s, p1);
  out = {p0, arc.bulge, p1};
}

void VessaArcMirror(const VessaArcGeom& arc, const VessaPoint& linePoint, const VessaPoint& normal, VessaArcGeom& out) {
  VessaPoint p0, p1;
  VessaPointMirror(arc.start, linePoint, normal, p0);
  VessaPointMirror(arc.end, linePoint, normal, p1);
  out = {p0, -arc.bulge, p1};
}

bool VessaArcTransform(const VessaArcGeom& arc, const VessaMatrix& matrix, VessaArcGeom& out) {
  if (!VessaMatrixIsSimilarity(matrix)) return false;
  VessaPoint p0, p1;
  VessaMatrixApply(arc.start, matrix, p0);
  VessaMatrixApply(arc.end, matrix, p1);
  out = {p0, VessaMatrixDeterminant(matrix) > 0.0 ? arc.bulge : -arc.bulge, p1};
  return true;
}

bool VessaArcOffsetEnds(const VessaArcGeom& arc, double x, VessaArcGeom& out) {
  const double dx = arc.end.x - arc.start.x, dy = arc.end.y - arc.start.y;
  if (std::fabs(dx) <= g_vessaWorkingTolerance && std::fabs(dy) <= g_vessaWorkingTolerance) return false;
  const double b = arc.bulge;
  const double s = 2.0 * b / (1.0 + b * b), w = (1.0 - b * b) / (1.0 + b * b);
  const double c = std::hypot(dx, dy);
  // s/c = 1/(2r) signed by the turn, so s*x/c <= -1/2 means the offset reaches the centre.
  if (!(s * x / c > g_vessaBaseTolerance - 0.5)) return false;
  const double k = x / c;
  out = {{arc.start.x + k * (w * dy - s * dx), arc.start.y + k * (-w * dx - s * dy)},
         b,
         {arc.end.x + k * (w * dy + s * dx), arc.end.y + k * (-w * dx + s * dy)}};
  return true;
}

void VessaArcScaleAboutCentre(const VessaArcGeom& arc, double y, VessaArcGeom& out) {
  VessaPoint c;
  VessaArcCentre(arc, c);
  const double f = y / VessaArcRadius(arc);
  out = {{(1.0 - f) * c.x + f * arc.start.x, (1.0 - f) * c.y + f * arc.start.y},
         arc.bulge,
         {(1.0 - f) * c.x + f * arc.end.x, (1.0 - f) * c.y + f * arc.end.y}};
}

bool VessaArcOffsetDegenerate(const VessaArc& arc, double x, VessaArc& out) {
  out = arc;
  // The rounding arc lies on the outside of the turn: right of a left (b > 0) turn.
  const double y = arc.bulge > 0.0 ? x : -x;
  if (!(y > 0.0)) return false;
  const VessaArcGeom g = VessaArcGeomOf(arc);
  if (!(VessaArcRadius(g) > 0.0)) return false;  // a straight proxy has no centre to scale about
  VessaArcGeom scaled;
  VessaArcScaleAboutCentre(g, y, scaled);
  VessaArcSetGeom(scaled, out);
  out.degenerate = 0;
  return true;
}

bool VessaArcOffset(const VessaArc& arc, double x, VessaArc& out) {
  if (arc.degenerate) return VessaArcOffsetDegenerate(arc, x, out);
  const VessaArc source = arc;  // out may be arc
  out = source;
  VessaArcGeom moved;
  const VessaArcGeom g = VessaArcGeomOf(source);
  if (VessaArcOffsetEnds(g, x, moved)) {
    // A straight record offsets to the parallel straight record; its radius of -1 is no collapse.
    const bool straight = !(std::fabs(4.0 * g.bulge) > g_vessaBaseTolerance);
    if (straight || VessaArcRadius(moved) > g_vessaWorkingTolerance) {
      VessaArcSetGeom(moved, out);
      out.degenerate = 0;
      return true;
    }
  }
  out.degenerate = 1;
  return true;
}
