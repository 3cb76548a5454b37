// Cubic spline interpolation: the control points and knots of the open cubic through n
// points with end conditions and of the closed cubic through n points, their parametrisations, the
// estimated end derivatives, and the tridiagonal and cyclic tridiagonal solvers they rest on. The
// curve constructors (Construct.h) wrap the results into curves with weight 1.
//
// Open: n >= 2 points Q0 ... Q(n-1) give n + 2 control points and n + 6 knots; Q_j is the curve
// point at u_j = knots[j+3]. Closed: n >= 2 points give n + 3 control points and n + 7 knots and the
// curve runs Q0 ... Q(n-1) back to Q0 (Q0 is not repeated in the input), C2 at the closure.
//
// Parametrisations: 0 centripetal (square roots of the chords), 1 uniform (unclamped, -3, -2, ...),
// 2 clamped uniform, 3 chord length, 4 (open only) the caller's knots, unchanged. The parameters are
// scaled so that the last data parameter is n - 1 (open) or n (closed). Types 0 and 3 fail when a
// chord is not above the base tolerance (two equal consecutive points, or closed with the last point
// equal to the first); types 1 and 2 accept equal points.
//
// End conditions (open): 0 estimated (parabola through the first or last three points; n = 2 the
// chord), 1 the given vector (its length matters), 2 the chord projected onto the given direction.
// Every failure is a false result; no partial output is meaningful then. The whole interpolations
// fail on NaN or infinite points, used end vectors or caller's knots, and on a result that
// overflows.
#pragma once
#include "kernel/Records.h"

// ---- Knot vectors ------------------------------------------------------------------------------

// n + 6 knots of an open interpolation; type 4 leaves knots as the caller filled them.
bool VessaInterpolationKnots(const VessaPoint* points, int n, int type, double* knots);
// n + 7 knots of a closed interpolation; type 4 and other values fail.
bool VessaClosedInterpolationKnots(const VessaPoint* points, int n, int type, double* knots);

// ---- End derivatives -----------------------------------------------------------------------------

// Derivative at parameter a of the parabola through (a, A), (b, B), (c, C); false when |b - a| or
// |c - b| is not above the base tolerance.
bool VessaParabolaDerivative(const VessaPoint& A, const VessaPoint& B, const VessaPoint& C, double a, double b,
                             double c, VessaPoint& out);
// The chord B - A projected onto the direction V: V*((B - A).V)/|V|^2 (V must not vanish).
void VessaProjectChordOnDirection(const VessaPoint& A, const VessaPoint& B, const VessaPoint& V, VessaPoint& out);
// Start (end) derivative of an open interpolation by its condition type; vector may be null for
// type 0. Type 2 fails when the direction vanishes (base tolerance); other types fail.
bool VessaStartDerivative(const VessaPoint* points, int n, const double* knots, const VessaPoint* vector, int type,
                          VessaPoint& out);
bool VessaEndDerivative(const VessaPoint* points, int n, const double* knots, const VessaPoint* vector, int type,
                        VessaPoint& out);

// ---- Solving ---------------------------------------------------------------------------------------

// Control points D0 ... D(n+1) of the open interpolation with end derivatives t0, t1 (the
// curve's derivatives at u_0 and u_(n-1)). A knot vector that is not clamped at an end (types 1
// and 4) is clamped for the solve and the end control points re-expressed afterwards
// (VessaUnclampEnd), so the curve passes through every point for every parametrisation.
bool VessaSolveOpenInterpolation(const VessaPoint* points, int n, const double* knots, const VessaPoint& t0,
                                 const VessaPoint& t1, VessaPoint* control);
// Control points D0 ... D(n+2) of the closed interpolation (clamping and unclamping as above).
bool VessaSolveClosedInterpolation(const VessaPoint* points, int n, const double* knots, VessaPoint* control);
// The same on a knot vector clamped at both ends: D0 = D(n+2) = Q0, D(n+1) tied to D1 by tangent
// continuity at Q0, second-derivative continuity there closing the cyclic system.
bool VessaSolveClampedClosedInterpolation(const VessaPoint* points, int n, const double* knots, VessaPoint* control);
// Re-expresses the three end control points A (the end), B, C of a cubic clamped at that end for
// the unclamped knots a ... e read from the end inwards (a, b the original outer knots, c the end
// of the range, d, e the next two): first = the new A, second = the new B; C is unchanged.
void VessaUnclampEnd(const VessaPoint& A, const VessaPoint& B, const VessaPoint& C, double a, double b, double c,
                     double d, double e, VessaPoint& first, VessaPoint& second);

// The whole open interpolation: knots (type 4: as given in knots), end derivatives, solve.
// control receives n + 2 points, knots n + 6 values.
bool VessaInterpolateOpen(const VessaPoint* points, int n, int type, const VessaPoint* startVector, int startType,
                          const VessaPoint* endVector, int endType, VessaPoint* control, double* knots);
// The whole closed interpolation: control receives n + 3 points, knots n + 7 values.
bool VessaInterpolateClosed(const VessaPoint* points, int n, int type, VessaPoint* control, double* knots);

// ---- Linear solvers ---------------------------------------------------------------------------------
// Row i of a tridiagonal system: sub[i]*X[i-1] + diag[i]*X[i] + super[i]*X[i+1] = rhs[i], each X and
// rhs of `dimension` doubles (all coordinates solved at once). sub[0] and super[m-1] are unused. A
// pivot not above the base tolerance in absolute value fails. out may alias rhs.

// Forward elimination: pivots (m doubles) and multipliers (m doubles) for the substitution.
bool VessaTridiagonalFactor(const double* sub, const double* diag, const double* super, int m, double* pivots,
                            double* multipliers);
void VessaTridiagonalSubstitute(const double* super, const double* pivots, const double* multipliers, const double* rhs,
                                int m, int dimension, double* out);
bool VessaTridiagonalSolve(const double* sub, const double* diag, const double* super, const double* rhs, int m,
                           int dimension, double* out);

// Cyclic: as above with the corners: sub[0] multiplies X[m-1] in row 0 and super[m-1] multiplies X[0]
// in row m-1. Factor fills `factors` (5*m doubles, read only by the substitution).
bool VessaCyclicTridiagonalFactor(const double* sub, const double* diag, const double* super, int m, double* factors);
void VessaCyclicTridiagonalSubstitute(const double* factors, const double* rhs, int m, int dimension, double* out);
bool VessaCyclicTridiagonalSolve(const double* sub, const double* diag, const double* super, const double* rhs, int m,
                                 int dimension, double* out);
