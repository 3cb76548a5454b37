// Point queries and boxes on one path outline, segment by segment through the arc code: hit test
// (first hit or strictly nearest), projection (strictly nearest foot) and the box of a window.
// Windows are path parameters widened by the base tolerance; offset is where the outline starts.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Path.h"

namespace {

// Truncation picks the segment: 2.75 gives index 2, a joint at 3.0 gives 3, and a t at or below
// zero gives 0. Both members count from the start of the whole path, since callers add offset
// first.
VessaParam PositionAt(double t) { return {t, t > 0.0 ? static_cast<int>(t) : 0}; }

}  // namespace

// With best null the first hit in segment order ends the search. Otherwise *best is read as well
// as written: the caller sets it beforehand, and a hit has to beat it, so one value can be carried
// across several outlines.
bool VessaPathHitTest(const VessaVertexArray* array, double a, double b, double offset, const VessaPoint& point,
                      double tolerance, VessaParam& position, double* best) {
  if (!array) return false;
  const double base = g_vessaBaseTolerance;
  bool found = false;
  for (int i = 0; i < array->count - 1; ++i) {
    VessaArcGeom seg;
    VessaPathReadSegment(array, i, seg);
    double local = 0.0, distance = 0.0;
    if (!VessaArcHitTest(seg, point, tolerance, local, &distance)) continue;
    // The local parameter becomes a path parameter: offset 4, segment 1 and local 0.5 give 5.5,
    // which is what a and b are compared with.
    const double t = offset + i + local;
    if (t < a - base || t > b + base) continue;
    if (!best) {
      position = PositionAt(t);
      return true;
    }
    // Strictly smaller, so on a tie the earlier segment, or the outline that set *best before,
    // keeps the position.
    if (distance < *best) {
      *best = distance;
      position = PositionAt(t);
      found = true;
    }
  }
  return found && *best <= tolerance;
}

bool VessaPathProject(const VessaVertexArray* array, double a, double b, double offset, const VessaPoint& point,
                      VessaParam& position, VessaPoint* foot) {
  if (!array) return false;
  bool found = false;
  double nearest = 0.0;
  for (int i = 0; i < array->count - 1; ++i) {
    VessaArcGeom seg;
    VessaPathReadSegment(array, i, seg);
    double local = 0.0;
    VessaPoint p;
    // The window is cut to this segment's own range. With a = 1.25, b = 3 and offset 0, segment 1
    // gets 0.25 to 1, while segment 0 gets lo 1.25 above hi 1, an empty window.
    const double lo = std::fmax(a - offset - i, 0.0), hi = std::fmin(b - offset - i, 1.0);
    if (!VessaArcNearestInWindow(seg, lo, hi, point, local, p)) continue;
    const double distance = VessaPointDistance(point, p);
    // The first foot is taken whatever its distance, because nearest holds no real value until
    // then.
    if (found && !(distance < nearest)) continue;
    found = true;
    nearest = distance;
    position = PositionAt(offset + i + local);
    if (foot) *foot = p;
  }
  return found;
}

// Here a and b are already free of the offset, and box must hold the box of segment first, since
// this can merely enlarge it.
void VessaPathBoxMiddle(const VessaVertexArray* array, int first, double a, double b, VessaBox& box) {
  for (int i = first + 1; i <= array->count - 2; ++i) {
    const double lo = std::fmax(a - i, 0.0), hi = std::fmin(b - i, 1.0);
    // Equal bounds pass: with b = 2, segment 2 gets 0 to 0 and adds just its start point.
    if (lo > hi) continue;
    VessaArcGeom seg;
    VessaPathReadSegment(array, i, seg);
    VessaArcBoxExtend(seg, lo, hi, box);
  }
}

namespace {

bool OutlineBox(const VessaVertexArray* array, double a, double b, double offset, VessaBox& box, bool extend) {
  if (!array || array->count < 1) return false;
  if (array->count == 1) {
    // A lone vertex has no segments, so its point is the box whatever the window.
    const VessaPoint p{array->vertices[0], array->vertices[1]};
    if (extend) {
      VessaBoxAddPoint(box, p);
    } else {
      VessaBoxFromPoint(box, p);
    }
    return true;
  }
  const double last = array->count - 1;
  // Clamping turns a window beyond the outline into its end point: with last = 3, a window 5 to 6
  // becomes 3 to 3.
  const double a1 = std::fmin(std::fmax(a - offset, 0.0), last);
  const double b1 = std::fmin(std::fmax(b - offset, 0.0), last);
  // The limit last - 1 keeps a1 = last on a real segment: for last = 3 it is segment 2, read from
  // local 1.
  const int first = static_cast<int>(std::fmin(std::trunc(a1), last - 1));
  VessaArcGeom seg;
  VessaPathReadSegment(array, first, seg);
  const double from = a1 - first, to = std::fmin(b1 - first, 1.0);
  if (extend) {
    VessaArcBoxExtend(seg, from, to, box);
  } else {
    VessaArcBox(seg, from, to, box);
  }
  VessaPathBoxMiddle(array, first, a1, b1, box);
  return true;
}

}  // namespace

bool VessaPathBox(const VessaVertexArray* array, double a, double b, double offset, VessaBox& box) {
  return OutlineBox(array, a, b, offset, box, false);
}

bool VessaPathBoxExtend(const VessaVertexArray* array, double a, double b, double offset, VessaBox& box) {
  return OutlineBox(array, a, b, offset, box, true);
}
