// Whole-array transforms of a path outline. Translation, scaling and rotation keep every bulge;
// a reflection (or a matrix with a non-positive determinant) turns every arc the other way round.
#include "kernel/Point.h"
#include "kernel/Transform.h"
#include "kernel/curves/Path.h"

namespace {

// Applies f to every vertex of array, writing into out (which may be array), and negates every
// bulge when flip is set. A separate out receives the count; it must have the capacity.
template <typename F>
void MapVertices(const VessaVertexArray* array, VessaVertexArray* out, bool flip, F f) {
  if (!array || !out) return;
  if (out != array && out->capacity < array->count) return;
  const int n = array->count;
  for (int i = 0; i < n; ++i) {
    const double* v = array->vertices + 3 * i;
    const VessaPoint p = f(VessaPoint{v[0], v[1]});
    double* w = out->vertices + 3 * i;
    if (i < n - 1) w[2] = flip ? -v[2] : v[2];
    w[0] = p.x;
    w[1] = p.y;
  }
  out->count = n;
}

}  // namespace

void VessaVertexArrayTranslate(VessaVertexArray* array, const VessaPoint& v) {
  MapVertices(array, array, false, [&](const VessaPoint& p) { return VessaPoint{p.x + v.x, p.y + v.y}; });
}

void VessaVertexArrayScale(VessaVertexArray* array, const VessaPoint& centre, double factor) {
  // A negative factor is a half turn: orientation and bulges stay.
  MapVertices(array, array, false, [&](const VessaPoint& p) {
    return VessaPoint{factor * p.x + (1.0 - factor) * centre.x, factor * p.y + (1.0 - factor) * centre.y};
  });
}

void VessaVertexArrayRotate(const VessaVertexArray* array, const VessaPoint& centre, double c, double s,
                            VessaVertexArray* out) {
  MapVertices(array, out, false, [&](const VessaPoint& p) {
    VessaPoint r;
    VessaPointRotateAboutCosSin(p, centre, c, s, r);
    return r;
  });
}

void VessaVertexArrayTransform(const VessaVertexArray* array, const VessaMatrix& matrix, VessaVertexArray* out) {
  const bool flip = !(VessaMatrixDeterminant(matrix) > 0.0);
  MapVertices(array, out, flip, [&](const VessaPoint& p) {
    VessaPoint r;
    VessaMatrixApply(p, matrix, r);
    return r;
  });
}

void VessaVertexArrayMirror(VessaVertexArray* array, const VessaPoint& linePoint, const VessaPoint& normal) {
  MapVertices(array, array, true, [&](const VessaPoint& p) {
    VessaPoint r;
    VessaPointMirror(p, linePoint, normal, r);
    return r;
  });
}
