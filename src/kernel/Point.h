// Points and vectors of two doubles, the angle of a vector, and the four pure functions that
// convert between an arc's own parameter and angles along it (b is the arc's bulge).
// Outputs may be the same record as an input.
#pragma once
#include <cmath>

#include "kernel/Records.h"
#include "kernel/Tolerance.h"

void VessaPointMake(double x, double y, VessaPoint& out);
void VessaPointCopy(const VessaPoint& p, VessaPoint& out);
void VessaPointAddScaled(const VessaPoint& p, const VessaPoint& v, double s, VessaPoint& out);
void VessaPointSubtract(const VessaPoint& a, const VessaPoint& b, VessaPoint& out);
void VessaVectorNegate(const VessaPoint& v, VessaPoint& out);
void VessaPointMidpoint(const VessaPoint& a, const VessaPoint& b, VessaPoint& out);
double VessaVectorDot(const VessaPoint& a, const VessaPoint& b);
double VessaVectorCross(const VessaPoint& a, const VessaPoint& b);
double VessaVectorLength(const VessaPoint& v);
double VessaPointDistance(const VessaPoint& a, const VessaPoint& b);
double VessaPointDistanceSquared(const VessaPoint& a, const VessaPoint& b);
double VessaPointManhattanDistance(const VessaPoint& a, const VessaPoint& b);
// Both |dx| and |dy| below the fixed zero length: the two points are one vertex (a vertex that
// repeats its predecessor).
inline bool VessaSameVertex(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) < tolerance::kZeroLength && std::fabs(a.y - b.y) < tolerance::kZeroLength;
}
// Both coordinates finite (no NaN, no infinity): what every constructor demands of its input.
bool VessaPointIsFinite(const VessaPoint& p);
// Every one of n points finite; true for n <= 0.
bool VessaPointsAreFinite(const VessaPoint* points, int n);
// Unit vector; false (out untouched) when |x| + |y| is not above the base tolerance.
bool VessaVectorNormalize(const VessaPoint& v, VessaPoint& out);
// v / (|x| + |y|); false when |x| + |y| is not above the working tolerance.
bool VessaVectorNormalizeL1(const VessaPoint& v, VessaPoint& out);
// Angle of the vector (x, y) in [0, 2*pi). Note the order: y first.
double VessaVectorAngle(double y, double x);
// Angle of v after normalising; 0 when v cannot be normalised.
double VessaVectorDirectionAngle(const VessaPoint& v);
void VessaPointRotate(const VessaPoint& p, double angle, VessaPoint& out);
void VessaPointRotateCosSin(const VessaPoint& p, double c, double s, VessaPoint& out);
void VessaPointRotateAbout(const VessaPoint& p, const VessaPoint& centre, double angle, VessaPoint& out);
void VessaPointRotateAboutCosSin(const VessaPoint& p, const VessaPoint& centre, double c, double s, VessaPoint& out);
// Reflection in the line through q with unit normal n.
void VessaPointMirror(const VessaPoint& p, const VessaPoint& q, const VessaPoint& n, VessaPoint& out);
void VessaPointMirrorOrigin(const VessaPoint& p, const VessaPoint& n, VessaPoint& out);
// Parameter of the foot of p on the line a -> b (a and b must differ); out, when given, the foot.
double VessaPointProjectOnLine(const VessaPoint& a, const VessaPoint& b, const VessaPoint& p, VessaPoint* out);
// 1 right of the line through q with direction d, 0 within the working band, -1 left.
int VessaPointSideOfLine(const VessaPoint& p, const VessaPoint& q, const VessaPoint& d);
void VessaPointLineCoordinates(const VessaPoint& a, const VessaPoint& b, const VessaPoint& p, double& along,
                               double& across);

// Signed included angle 4*atan(b).
double VessaBulgeToAngle(double b);
// Parameter reached after turning phi from the arc's start; b must be non-zero.
double VessaArcParamAtAngle(double phi, double b);
// Bulge of the piece of the arc between parameters t0 and t1.
double VessaSubArcBulge(double b, double t0, double t1);
// Parameter between t0 and t1 at fraction u (u = 1/2: angular midpoint of the piece).
double VessaArcBlendParam(double b, double u, double t0, double t1);
