// Circular arcs in the kernel's five-number form (start, bulge = tan(sweep/4), end): the rational
// quadratic parametrisation, derived values, projection, pieces, constructors, transforms, offsets.
// Functions take VessaArcGeom so a path segment (copied from vertex storage) works in place.
#pragma once
#include "kernel/Records.h"

// The arc is P(t) = (B0*P0 + B1*w*Q + B2*P1) / (B0 + B1*w + B2), 0 <= t <= 1, with B the quadratic
// Bernstein basis, w = cos(sweep/2) and Q the apex of the control triangle. t = 0.5 is the angular
// midpoint; t is not proportional to the angle. An arc is "straight" when |4b| is not above the
// base tolerance: centre = end point, radius -1, length = chord.

// Five numbers of a kind-1 record and back (the degenerate flag is left alone by VessaArcSetGeom).
inline VessaArcGeom VessaArcGeomOf(const VessaArc& arc) { return {arc.start, arc.bulge, arc.end}; }
inline void VessaArcSetGeom(const VessaArcGeom& geom, VessaArc& arc) {
  arc.start = geom.start;
  arc.bulge = geom.bulge;
  arc.end = geom.end;
}

// ---- Construction (ArcBuild.cpp). "Set"/"From" fill a caller's record, "New" allocates one from
// the arc pool (free with VessaArcFree) with degenerate = 0 unless stated, null when refused.
// Every "New", and every "From" that returns bool, refuses NaN or infinite input and a result
// that overflows; the void "Set"/"From" functions take finite input on trust.

// Exactly these three values.
void VessaArcFromBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge, VessaArcGeom& out);
// The same on a kind-1 record; clears its degenerate flag.
void VessaArcSetFromBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge, VessaArc& arc);
VessaArc* VessaArcNewBulge(const VessaPoint& p0, const VessaPoint& p1, double bulge);

// Arc from p0 through q to p1. Collinear points (or coincident ends) give bulge 0; never refused.
void VessaArcFrom3Points(const VessaPoint& p0, const VessaPoint& q, const VessaPoint& p1, VessaArcGeom& out);
VessaArc* VessaArcNew3Points(const VessaPoint& p0, const VessaPoint& q, const VessaPoint& p1);

// Arc from p0 leaving along tangent, ending at p1. Refused (bulge set to 0, false) when p0 and p1
// coincide or the tangent is zero (working tolerance per component), or when the tangent points
// straight back along the chord (no finite bulge reaches p1 that way).
bool VessaArcFromStartTangent(const VessaPoint& p0, const VessaPoint& tangent, const VessaPoint& p1, VessaArcGeom& out);
VessaArc* VessaArcNewStartTangentEnd(const VessaPoint& p0, const VessaPoint& tangent, const VessaPoint& p1);
// Arc from start to end whose tangent at end is endTangent (built backwards, then reversed).
VessaArc* VessaArcNewEndTangentStart(const VessaPoint& start, const VessaPoint& end, const VessaPoint& endTangent);

// Arc from p0 to p1 about centre, orientation 1 counter-clockwise, anything else clockwise (the
// long way when asked). Ends not on one circle (squared distances differ by more than the working
// tolerance): the arc leaves p0 perpendicular to its radius and ends exactly at p1, so its centre
// differs from the one given. False only when that start-tangent construction is refused.
bool VessaArcFromCentre(const VessaPoint& p0, const VessaPoint& p1, const VessaPoint& centre, int orientation,
                        VessaArcGeom& out);
VessaArc* VessaArcNewCentreStartEnd(const VessaPoint& centre, const VessaPoint& p0, const VessaPoint& p1,
                                    int orientation);

// Arc about centre of radius r from angle startAngle turning |sweep| (radians) counter-clockwise
// (orientation 1) or clockwise. Returns the end parameter: 2 for a full circle (sweep at least
// 2*pi - base tolerance; the record then holds the first half circle), else 1. A radius not above
// the working tolerance sets degenerate = 1 and uses the proxy radius
// factor*0.05 / max(|sin(sweep/2)|, 0.01), factor = working / base tolerance.
double VessaArcSetByAngles(const VessaPoint& centre, double r, double startAngle, double sweep, int orientation,
                           VessaArc& arc);
// endParameter may be null.
VessaArc* VessaArcNewByAngles(const VessaPoint& centre, double r, double startAngle, double sweep, int orientation,
                              double* endParameter);

// Circles are stored as their first half: counter-clockwise from (cx + r, cy) to (cx - r, cy).
void VessaCircleFromRadius(const VessaPoint& centre, double r, VessaArcGeom& out);
// Radius not above the working tolerance: degenerate = 1 with proxy radius factor*0.1.
void VessaCircleSet(const VessaPoint& centre, double r, VessaArc& arc);
VessaArc* VessaCircleNew(const VessaPoint& centre, double r);
// Half circle from q to the diametrically opposite point, counter-clockwise.
void VessaCircleFromPoint(const VessaPoint& centre, const VessaPoint& q, VessaArcGeom& out);
// q on the centre (working tolerance per component): degenerate as VessaCircleSet with r = 0.
void VessaCircleSetThroughPoint(const VessaPoint& centre, const VessaPoint& q, VessaArc& arc);
VessaArc* VessaCircleNewThroughPoint(const VessaPoint& centre, const VessaPoint& q);

// ---- Evaluation and derived values (ArcEval.cpp). Closed form, no iteration.

// P(t) and the exact dP/dt; either output may be null. Always true.
bool VessaArcPointTangent(const VessaArcGeom& arc, double t, VessaPoint* point, VessaPoint* derivative);
// out[0..m]: P(t) and its derivatives of order 1..m. Always true for m >= 0.
bool VessaArcEvaluate(const VessaArcGeom& arc, double t, int m, VessaPoint* out);
// out[0..m] by the quotient rule on the homogeneous power form (orders above 2 of the homogeneous
// curve are zero). False when m < 0.
bool VessaArcHigherDerivatives(const VessaArcGeom& arc, double t, int m, VessaPoint* out);
// Homogeneous control points (w*x, w*y, w): out[0..8] = (x0, y0, 1), middle, (x1, y1, 1).
void VessaArcControlPoints(const VessaArcGeom& arc, double* out);
// out[0..2] = (w*Mx + (s/2)*dy, w*My - (s/2)*dx, w), M the chord midpoint, s = sin(sweep/2).
void VessaArcMiddleControlPoint(const VessaArcGeom& arc, double* out);

// Centre (the end point for a straight arc).
void VessaArcCentre(const VessaArcGeom& arc, VessaPoint& out);
// chord*(1 + b^2)/(4|b|); -1 for a straight arc.
double VessaArcRadius(const VessaArcGeom& arc);
// chord*atan(b)*(1 + b^2)/b; the chord for a straight arc.
double VessaArcLength(const VessaArcGeom& arc);
// Signed curvature 4b/(chord*(1 + b^2)); 0 when the chord is not above the working tolerance.
double VessaArcCurvature(const VessaArcGeom& arc);
// +1 when b > 0, else -1.
int VessaArcOrientation(const VessaArcGeom& arc);
double VessaArcBulge(const VessaArcGeom& arc);
// Any output may be null.
void VessaArcGetEnds(const VessaArcGeom& arc, VessaPoint* start, VessaPoint* end, double* bulge);
// Tangent directions at the ends, each of the chord's length (the chord turned by -sweep/2, +sweep/2).
void VessaArcStartDirection(const VessaArcGeom& arc, VessaPoint& out);
void VessaArcEndDirection(const VessaArcGeom& arc, VessaPoint& out);
// |angle| swept between curve parameters a <= x of the range 0..2 (above 1: the complement).
double VessaArcSweep(const VessaArcGeom& arc, double a, double x);
// Any output may be null. False for a straight arc. startAngle in [0, 2*pi) from the centre to
// the start point; sweep signed, 4*atan(b); orientation +1/-1.
bool VessaArcGetData(const VessaArcGeom& arc, VessaPoint* centre, VessaPoint* end, double* radius, double* startAngle,
                     double* sweep, int* orientation);

// ---- Projection, hit test, extremes and boxes (ArcQuery.cpp).

// Parameter of the arc point on the ray from the centre through q (the nearest arc point when it
// exists). False when that point is not on the arc (t outside [-base, 1 + base]) or q is the centre.
bool VessaArcProject(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint* point);
// Nearest point of the part between parameters lo <= hi: the projection when it falls inside
// (base tolerance), else the nearer of P(lo) and P(hi), P(lo) on a tie. False only when lo > hi.
bool VessaArcNearestInWindow(const VessaArcGeom& arc, double lo, double hi, const VessaPoint& q, double& t,
                             VessaPoint& point);
// True when the projection exists and |dx| + |dy| to it is within tolerance; distance (Euclidean)
// may be null.
bool VessaArcHitTest(const VessaArcGeom& arc, const VessaPoint& q, double tolerance, double& t, double* distance);
// Parameters in [-base, 1 + base] where coordinate 0 (x) or 1 (y) turns, ascending, found from the
// angles (exact on arcs close to a full circle); returns the count (0..2). None for bulge 0.
int VessaArcExtremeParams(const VessaArcGeom& arc, int coordinate, double* out);
// Box of the arc between parameters 0 <= a <= x <= 1.
void VessaArcBox(const VessaArcGeom& arc, double a, double x, VessaBox& box);
// Adds P(x) and the turning points with a - base <= u <= x + base to box.
void VessaArcBoxAddExtremes(const VessaArcGeom& arc, double a, double x, VessaBox& box);
// Adds P(a) and then as VessaArcBoxAddExtremes.
void VessaArcBoxExtend(const VessaArcGeom& arc, double a, double x, VessaBox& box);

// ---- Pieces, reversal, complement, spline control points (ArcOps.cpp). out may be arc.

// Piece between parameters a and x: ends P(a), P(x), bulge VessaSubArcBulge(b, a, x).
void VessaArcPiece(const VessaArcGeom& arc, double a, double x, VessaArcGeom& out);
// Ends swapped, bulge negated.
void VessaArcReverse(const VessaArcGeom& arc, VessaArcGeom& out);
// The rest of the circle the same way round: P1 -> P0 with bulge 1/b. False for a straight arc.
bool VessaArcComplement(const VessaArcGeom& arc, VessaArcGeom& out);
// Homogeneous control points of the arc as Bezier pieces, three doubles each (room for 27):
// full circle 9 (arc and complement halved), at most a half circle 3, otherwise 5 (halved).
int VessaArcBezierPoints(const VessaArcGeom& arc, bool fullCircle, double* out);

// ---- Transforms and offsets (ArcTransform.cpp). out may be arc.

void VessaArcTranslate(const VessaArcGeom& arc, const VessaPoint& v, VessaArcGeom& out);
// P <- factor*P + v (the curve level passes v = (1 - factor)*scale centre); bulge unchanged.
void VessaArcScale(const VessaArcGeom& arc, const VessaPoint& v, double factor, VessaArcGeom& out);
void VessaArcRotate(const VessaArcGeom& arc, const VessaPoint& centre, double c, double s, VessaArcGeom& out);
// Mirror in the line through linePoint with unit normal; bulge negated.
void VessaArcMirror(const VessaArcGeom& arc, const VessaPoint& linePoint, const VessaPoint& normal, VessaArcGeom& out);
// False (out unchanged) when the matrix does not keep circles; bulge negated when det <= 0.
bool VessaArcTransform(const VessaArcGeom& arc, const VessaMatrix& matrix, VessaArcGeom& out);

// Each end moved by x along the arc's right-hand normal there, bulge kept (x > 0 grows a
// counter-clockwise arc). False when the chord is zero or the offset reaches the centre.
bool VessaArcOffsetEnds(const VessaArcGeom& arc, double x, VessaArcGeom& out);
// Points moved towards/away from the centre so that the new radius is y: P <- (1 - y/r)*C + (y/r)*P.
void VessaArcScaleAboutCentre(const VessaArcGeom& arc, double y, VessaArcGeom& out);
// Zero-radius arc offset by x: the rounding arc of radius |x| on the outside of the turn, flag
// cleared. False (out = copy of arc) when x lies on the inside of the turn.
bool VessaArcOffsetDegenerate(const VessaArc& arc, double x, VessaArc& out);
// Offset of a kind-1 record by x. An offset that collapses the arc gives a copy of the arc flagged
// degenerate (a zero-radius corner at the centre keeping the directions) and succeeds; a straight
// record gives the parallel straight record. False only for a degenerate arc offset inwards.
bool VessaArcOffset(const VessaArc& arc, double x, VessaArc& out);
