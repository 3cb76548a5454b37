// The 2x3 affine matrix: construction, application to plain and homogeneous points, and the
// tests (orientation, similarity) that decide how bulges and offset distances follow a transform.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/curves/Curve.h"

VessaMatrix* VessaMatrixNew() {
  auto* m = static_cast<VessaMatrix*>(VessaAlloc(sizeof(VessaMatrix)));
  if (m) *m = VessaMatrix{1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  return m;
}

void VessaMatrixSetScale(const VessaPoint& centre, double sx, double sy, VessaMatrix& m) {
  m.a = sx;
  m.b = 0.0;
  m.tx = (1.0 - sx) * centre.x;
  m.c = 0.0;
  m.d = sy;
  m.ty = (1.0 - sy) * centre.y;
}

void VessaMatrixApply(const VessaPoint& p, const VessaMatrix& m, VessaPoint& out) {
  const double x = m.a * p.x + m.b * p.y + m.tx;
  const double y = m.c * p.x + m.d * p.y + m.ty;
  out.x = x;
  out.y = y;
}

void VessaMatrixApplyHomogeneous(const double* h, const VessaMatrix& m, double* out) {
  const double w = h[2];
  const double x = m.a * h[0] + m.b * h[1] + m.tx * w;
  const double y = m.c * h[0] + m.d * h[1] + m.ty * w;
  out[0] = x;
  out[1] = y;
  out[2] = w;
}

double VessaMatrixDeterminant(const VessaMatrix& m) { return m.a * m.d - m.c * m.b; }

bool VessaMatrixIsFinite(const VessaMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.tx) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.ty);
}

bool VessaMatrixKeepsOrientation(const VessaMatrix& m) { return VessaMatrixDeterminant(m) > 0.0; }

bool VessaMatrixIsSimilarity(const VessaMatrix& m) {
  // Equal column lengths and orthogonal columns, relative to the matrix's own size.
  const double g = m.a * m.a + m.c * m.c;
  const double n = m.b * m.b + m.d * m.d;
  const double e = (g + n) * g_vessaBaseTolerance;
  return std::fabs(g - n) <= e && std::fabs(m.a * m.b + m.c * m.d) <= e;
}

double VessaMatrixLinearFactor(const VessaMatrix& m) {
  const double det = VessaMatrixDeterminant(m);
  const double f = std::sqrt(std::fabs(det));
  return det < 0.0 ? -f : f;
}

void VessaLineOffset(const VessaLine& line, double d, VessaLine& out) {
  VessaPoint u{line.x1 - line.x0, line.y1 - line.y0};
  VessaPoint n{0.0, 0.0};
  // A zero-length line has no normal: its ends stay where they are.
  if (VessaVectorNormalize(u, u)) n = VessaPoint{u.y, -u.x};
  out.x0 = line.x0 + d * n.x;
  out.y0 = line.y0 + d * n.y;
  out.x1 = line.x1 + d * n.x;
  out.y1 = line.y1 + d * n.y;
}
