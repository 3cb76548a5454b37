// Smooth joints of a path: whether the direction turns at a vertex, and the slight shrinking of
// arcs that run tangentially into a straight segment (an offset of such a joint otherwise meets
// the straight segment's offset in a sliver the kernel refuses).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "editing/polylines/PathSegments.h"
#include "editing/polylines/PolylineCleanup.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Paths with this many vertices or fewer are left alone.
constexpr int kMinimumVertices = 3;
// A bulge is shrunk to no less than this share of itself.
constexpr double kLeastShrinkFactor = 0.99;

// The direction in which segment i of the main outline leaves its start (atEnd false) or arrives
// at its end. Taken from the segment itself: a parameter step just before or after a vertex would
// be snapped onto the vertex by the kernel's base tolerance and read the same segment twice.
bool SegmentDirection(const VessaCurve* c, int i, bool atEnd, double& angle) {
  const VessaVertexArray& a = VessaCurvePath(c)->main;
  if (i < 0 || i > a.count - 2) return false;
  VessaArcGeom segment;
  VessaPathReadSegment(&a, i, segment);
  VessaPoint direction;
  if (atEnd) {
    VessaArcEndDirection(segment, direction);
  } else {
    VessaArcStartDirection(segment, direction);
  }
  if (direction.x == 0.0 && direction.y == 0.0) return false;
  angle = std::atan2(direction.y, direction.x);
  return true;
}

// The difference of two directions brought into (-pi, pi].
double TurnBetween(double before, double after) {
  double turn = after - before;
  while (turn > std::numbers::pi) turn -= 2.0 * std::numbers::pi;
  while (turn <= -std::numbers::pi) turn += 2.0 * std::numbers::pi;
  return turn;
}

// The chord the bulge is measured against: the arc's own, or half the extents' size for an arc
// whose ends coincide.
double ShrinkReference(CCadElement& element, const VessaVertexArray& a, int v) {
  const double chord =
      std::hypot(a.vertices[3 * (v + 1)] - a.vertices[3 * v], a.vertices[3 * (v + 1) + 1] - a.vertices[3 * v + 1]);
  if (chord > tolerance::kZeroLength) return chord;
  const CRettangolo extents = element.GetExtents();
  return (extents.Width() + extents.Height()) / 2.0;
}

}  // namespace

bool IsSmoothJoint(CCadElement& element, const VessaCurve* curve, int index, double angle) {
  const VessaCurve* c = curve ? curve : element.GetCurve(0);
  if (!c || c->kind != kVessaPath) return false;
  const int segments = VessaCurveGetPathVertexCount(c) - 1;
  if (segments < 1 || index < 0 || index > segments) return false;
  const bool atEnd = index == 0 || index == segments;
  if (atEnd && !VessaCurveIsClosed(c)) return false;
  // At the ends of a closed path the joint is between the last segment and the first.
  const int before = index == 0 ? segments - 1 : index - 1;
  const int after = index == segments ? 0 : index;
  double inAngle = 0, outAngle = 0;
  if (!SegmentDirection(c, before, true, inAngle) || !SegmentDirection(c, after, false, outAngle)) return false;
  return std::fabs(TurnBetween(inAngle, outAngle)) < angle;
}

bool ShrinkTangentBulges(CCadElement& element, double angle, VessaCurve* curve) {
  VessaCurve* c = curve ? curve : element.GetCurve(0);
  if (!c || c->kind != kVessaPath || !c->geometry) return false;
  VessaVertexArray& a = VessaCurvePath(c)->main;
  const int count = a.count;
  if (count <= kMinimumVertices) return false;
  const int lastSegment = count - 2;
  const double tolerance = GetModelTolerance();
  bool changed = false;
  for (int v = 0; v <= lastSegment; ++v) {
    double& bulge = a.vertices[3 * v + 2];
    if (!(std::fabs(bulge) > tolerance::kZeroFactor)) continue;
    // The segments around this one, the first following the last (the last vertex's bulge slot
    // belongs to no segment).
    const double next = a.vertices[3 * (v < lastSegment ? v + 1 : 0) + 2];
    const double previous = a.vertices[3 * (v > 0 ? v - 1 : lastSegment) + 2];
    if (std::fabs(next) > tolerance::kZeroFactor && std::fabs(previous) > tolerance::kZeroFactor) continue;
    if (!IsSmoothJoint(element, c, v, angle) && !IsSmoothJoint(element, c, v + 1, angle)) continue;
    const double reference = ShrinkReference(element, a, v);
    bulge *= std::max(1.0 - tolerance / std::fabs(reference * bulge), kLeastShrinkFactor);
    changed = true;
  }
  if (changed) {
    VessaCurveUpdateExtents(c);
    element.SetModifiedFlag(true);
    element.InvalidateCaches();
  }
  return changed;
}
