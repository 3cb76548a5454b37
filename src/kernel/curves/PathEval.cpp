// Locating a parameter on one path outline and evaluating, measuring and bending there: every
// segment is read out of the vertex storage and handed to the arc code.
#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Path.h"

bool VessaPathLocate(const VessaVertexArray* array, double& t, int& segment) {
  if (!array) return false;
  const int segments = array->count - 1;
  // The base tolerance pulls a parameter sitting on a joint back onto the segment it ends.
  const double u = t - g_vessaBaseTolerance;
  if (u < 0.0) {
    segment = 0;
    t = 0.0;
    return segments > 0;
  }
  if (!(u < segments)) return false;  // also keeps a huge or NaN t out of the integer cast
  segment = static_cast<int>(u);
  return true;
}

bool VessaPathEvaluate(const VessaVertexArray* array, double t, int m, VessaPoint* out) {
  if (!array || array->count < 1 || m < 0) return false;
  if (array->count == 1) {
    out[0] = {array->vertices[0], array->vertices[1]};
    for (int r = 1; r <= m; ++r) out[r] = {0.0, 0.0};
    return true;
  }
  int i = 0;
  if (!VessaPathLocate(array, t, i)) return false;
  VessaArcGeom seg;
  VessaPathReadSegment(array, i, seg);
  return VessaArcEvaluate(seg, t - i, m, out);
}

bool VessaPathPointTangent(const VessaVertexArray* array, double t, VessaPoint* point, VessaPoint* derivative) {
  int i = 0;
  if (!VessaPathLocate(array, t, i)) return false;
  VessaArcGeom seg;
  VessaPathReadSegment(array, i, seg);
  return VessaArcPointTangent(seg, t - i, point, derivative);
}

bool VessaPathCurvature(const VessaVertexArray* array, double t, double& out) {
  int i = 0;
  if (!VessaPathLocate(array, t, i)) return false;
  VessaArcGeom seg;
  VessaPathReadSegment(array, i, seg);
  out = VessaArcCurvature(seg);
  return true;
}

double VessaPathLengthBetween(const VessaVertexArray* array, double a, double b, double offset) {
  if (!array || array->count < 2) return 0.0;
  const double last = array->count - 1;
  const double a1 = std::fmin(std::fmax(a - offset, 0.0), last);
  const double b1 = std::fmin(std::fmax(b - offset, 0.0), last);
  if (!(b1 > a1)) return 0.0;
  const int i = static_cast<int>(a1);  // below last, since a1 < b1 <= last
  const int j = static_cast<int>(std::trunc(b1));
  VessaArcGeom seg, piece;
  VessaPathReadSegment(array, i, seg);
  if (i == j) {
    VessaArcPiece(seg, a1 - i, b1 - i, piece);
    return VessaArcLength(piece);
  }
  VessaArcPiece(seg, a1 - i, 1.0, piece);
  double length = VessaArcLength(piece);
  for (int k = i + 1; k < j; ++k) {
    VessaPathReadSegment(array, k, seg);
    length += VessaArcLength(seg);
  }
  if (b1 - j > g_vessaBaseTolerance) {
    VessaPathReadSegment(array, j, seg);
    VessaArcPiece(seg, 0.0, b1 - j, piece);
    length += VessaArcLength(piece);
  }
  return length;
}
