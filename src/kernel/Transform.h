// In-place transforms of a curve (move, rotate, scale, mirror, general affine matrix) and the
// 2x3 matrix record they use. Every transform keeps kind, positions and user word, except where a
// matrix does not keep circles: arcs, and paths holding arcs, then become rational splines.
#pragma once
#include "kernel/Records.h"

// Curve transforms; each returns the curve (null curve gives null) and recomputes its extents.
// A NaN or infinite parameter (vector, centre, factor, angle, line, matrix entry) is refused:
// null, the curve unchanged.
// A move whose result would not be finite (coordinates overflowing) is refused the same way.
VessaCurve* VessaCurveTranslate(VessaCurve* curve, const VessaPoint& v);
// Counter-clockwise for positive angles (radians).
VessaCurve* VessaCurveRotate(VessaCurve* curve, const VessaPoint& centre, double angle);
VessaCurve* VessaCurveRotateCosSin(VessaCurve* curve, const VessaPoint& centre, double c, double s);
// Uniform: p -> s*p + (1 - s)*centre. A spline's offset distance is left as it is.
VessaCurve* VessaCurveScale(VessaCurve* curve, const VessaPoint& centre, double s);
// Reflection in the line p0 -> p1; coincident points keep every point but still flip bulges and
// a spline's offset distance.
VessaCurve* VessaCurveMirror(VessaCurve* curve, const VessaPoint& p0, const VessaPoint& p1);
// Reflection in the line through q with unit normal n.
VessaCurve* VessaCurveMirrorNormal(VessaCurve* curve, const VessaPoint& q, const VessaPoint& n);
// General affine map. Null, curve unchanged, when an arc cannot be converted or a spline with an
// offset distance meets a matrix that is not a similarity.
VessaCurve* VessaCurveTransform(VessaCurve* curve, const VessaMatrix& matrix);

// Identity matrix owned by the caller (free with VessaFree); null when memory runs out.
VessaMatrix* VessaMatrixNew();
// Scale by sx, sy about centre.
void VessaMatrixSetScale(const VessaPoint& centre, double sx, double sy, VessaMatrix& matrix);
void VessaMatrixApply(const VessaPoint& p, const VessaMatrix& matrix, VessaPoint& out);
// h and out are homogeneous points (w*x, w*y, w); out may be h.
void VessaMatrixApplyHomogeneous(const double* h, const VessaMatrix& matrix, double* out);
double VessaMatrixDeterminant(const VessaMatrix& matrix);
// All six entries finite.
bool VessaMatrixIsFinite(const VessaMatrix& matrix);
bool VessaMatrixKeepsOrientation(const VessaMatrix& matrix);
// Rotation, reflection or uniform scale (with translation), within the base tolerance.
bool VessaMatrixIsSimilarity(const VessaMatrix& matrix);
// Linear size factor of a similarity: sqrt(|det|) carrying the sign of det (a reflection turns
// the right-hand side into the left-hand side, so a signed offset distance changes sign).
double VessaMatrixLinearFactor(const VessaMatrix& matrix);

// Both ends moved by d along the line's unit right-hand normal. out may be line.
void VessaLineOffset(const VessaLine& line, double d, VessaLine& out);
