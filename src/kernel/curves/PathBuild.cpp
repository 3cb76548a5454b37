// Filling a path outline and growing it vertex by vertex: lines, arcs by bulge, through a point,
// tangent to the last segment or about a centre; removing the last vertex; reading a segment.
// Storage is x, y, bulge per vertex with no bulge slot for the last one (Curve.h allocates it).
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"

namespace {

// Writes only x and y: the last vertex of a full array has no bulge slot.
void WriteVertex(VessaVertexArray* a, int i, const VessaPoint& p) {
  a->vertices[3 * i] = p.x;
  a->vertices[3 * i + 1] = p.y;
}

VessaPoint LastVertex(const VessaVertexArray* a) {
  const int i = a->count - 1;
  return {a->vertices[3 * i], a->vertices[3 * i + 1]};
}

VessaPoint UnitOrZero(const VessaPoint& v) {
  VessaPoint u{0.0, 0.0};
  VessaVectorNormalize(v, u);
  return u;
}

}  // namespace

bool VessaPathSetVertices(const VessaPoint* points, int n, VessaVertexArray* array) {
  if (!array || n < 0 || n > array->capacity || (n > 0 && !points)) return false;
  if (!VessaPointsAreFinite(points, n)) return false;
  for (int i = 0; i < n; ++i) {
    WriteVertex(array, i, points[i]);
    if (i < n - 1) array->vertices[3 * i + 2] = 0.0;
  }
  array->count = n;
  return true;
}

void VessaPathSetFirst(VessaVertexArray* array, const VessaPoint& point) {
  if (!array || array->capacity < 1 || !array->vertices) return;
  WriteVertex(array, 0, point);
  if (array->count < 1) array->count = 1;
}

VessaVertexArray* VessaPathAppendVertex(VessaVertexArray* array, const VessaPoint& point, double bulge) {
  // Every append ends here, so a NaN or infinite vertex or bulge (also one computed from a NaN
  // through-point) never enters an outline.
  if (!VessaPointIsFinite(point) || !std::isfinite(bulge)) return nullptr;
  if (!array || !VessaVertexArrayGrow(array, 1)) return nullptr;
  const int n = array->count;
  if (n > 0) array->vertices[3 * (n - 1) + 2] = bulge;
  WriteVertex(array, n, point);
  array->count = n + 1;
  return array;
}

VessaVertexArray* VessaPathLineTo(VessaVertexArray* array, const VessaPoint& point) {
  return VessaPathAppendVertex(array, point, 0.0);
}

VessaVertexArray* VessaPathAppendArc(VessaVertexArray* array, const VessaArcGeom* arc) {
  if (!array) return nullptr;
  if (!arc) return array;
  return VessaPathAppendVertex(array, arc->end, arc->bulge);
}

VessaVertexArray* VessaPathArcThrough(VessaVertexArray* array, const VessaPoint& middle, const VessaPoint& end) {
  // A NaN middle point would pass as collinear and append a straight segment.
  if (!array || array->count < 1 || !VessaPointIsFinite(middle)) return nullptr;
  // Ends within the base tolerance with the middle away from them ask for a whole turn, which no
  // segment holds: refused, never the short way between the two "equal" ends.
  const VessaPoint start = LastVertex(array);
  const double b = g_vessaBaseTolerance;
  if (VessaPointDistance(start, end) <= b && VessaPointDistance(start, middle) > b) return nullptr;
  VessaArcGeom arc;
  VessaArcFrom3Points(start, middle, end, arc);
  return VessaPathAppendArc(array, &arc);
}

VessaVertexArray* VessaPathTangentArc(VessaVertexArray* array, const VessaPoint& end) {
  VessaArcGeom last;
  if (!VessaPathLastSegment(array, last)) return nullptr;
  VessaPoint tangent;
  VessaArcEndDirection(last, tangent);
  VessaArcGeom arc;
  if (!VessaArcFromStartTangent(last.end, tangent, end, arc)) return nullptr;
  return VessaPathAppendArc(array, &arc);
}

VessaVertexArray* VessaPathArcAround(VessaVertexArray* array, const VessaPoint& centre, const VessaPoint& end) {
  VessaArcGeom last;
  if (!VessaPathLastSegment(array, last)) return nullptr;
  VessaArcGeom ccw, cw;
  if (!VessaArcFromCentre(last.end, end, centre, 1, ccw) || !VessaArcFromCentre(last.end, end, centre, -1, cw)) {
    return nullptr;
  }
  VessaPoint lastEnd, ccwEnd, cwStart;
  VessaArcEndDirection(last, lastEnd);
  VessaArcEndDirection(ccw, ccwEnd);
  VessaArcStartDirection(cw, cwStart);
  const VessaPoint e = UnitOrZero(lastEnd);
  const double cwScore = VessaVectorDot(e, UnitOrZero(cwStart)), ccwScore = VessaVectorDot(e, UnitOrZero(ccwEnd));
  bool takeClockwise = cwScore >= ccwScore;
  if (std::fabs(cwScore - ccwScore) <= g_vessaBaseTolerance) {
    // A half turn ties the two scores whichever way round it goes; the arc that continues the
    // last segment is the one that starts along it.
    VessaPoint ccwStart;
    VessaArcStartDirection(ccw, ccwStart);
    takeClockwise = cwScore >= VessaVectorDot(e, UnitOrZero(ccwStart));
  }
  return VessaPathAppendArc(array, takeClockwise ? &cw : &ccw);
}

VessaVertexArray* VessaPathRemoveLast(VessaVertexArray* array) {
  // A two-vertex outline may shrink to a single vertex (a point); fewer has nothing to drop.
  if (!array || array->count < 2) return nullptr;
  --array->count;
  return array;
}

void VessaPathReadSegment(const VessaVertexArray* array, int i, VessaArcGeom& out) {
  const double* v = array->vertices + 3 * i;
  out = {{v[0], v[1]}, v[2], {v[3], v[4]}};
}

bool VessaPathSegmentAt(const VessaVertexArray* array, int& index, VessaArcGeom& out) {
  if (!array || index < 0) return false;
  const int segments = array->count - 1;
  if (index < segments) {
    VessaPathReadSegment(array, index, out);
    return true;
  }
  index -= segments > 0 ? segments : 0;
  return false;
}

bool VessaPathLastSegment(const VessaVertexArray* array, VessaArcGeom& out) {
  if (!array || array->count < 2) return false;
  VessaPathReadSegment(array, array->count - 2, out);
  return true;
}
