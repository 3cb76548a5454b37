// Real roots of a polynomial in Bernstein form on [0, 1], and the curvature extrema of one
// Bezier piece that fill a spline's curvature-extremum cache (the brackets the spline offset
// searches for cusps between). Root and extremum records are VessaAlloc blocks the caller frees.
#pragma once
#include "kernel/Records.h"

// One root of a Bernstein polynomial, the data of a VessaList node.
// multiplicity: 1, 2, ... for a point root at t; -1 for an interval [t, end] on which the
// polynomial vanishes (within the working tolerance); -2 for such an interval at which the
// polynomial does not change sign.
struct VessaBernsteinRoot {
  double t;
  double end;
  int multiplicity;
};

// Roots of the polynomial with the m coefficients c[0] ... c[m-1] (degree m - 1) on [0, 1],
// appended to list in increasing parameter (free the records with VessaFree). Returns the number
// of records appended (an interval counts once), or -1 when work storage runs out (the records
// found so far stay). Degree 1 and 2 use the closed forms of Roots.h; from degree 3 on, leading
// (trailing) coefficients within the working tolerance are a root at 0 (1) of that multiplicity,
// a polynomial whose coefficients all lie within it is the interval [0, 1], and the interior is
// searched by subdivision with Newton and a multiple-root iteration, every loop capped.
int VessaBernsteinRoots(const double* c, int m, VessaList* list);

// Curvature extrema of one non-rational Bezier piece (k homogeneous control points of weight 1)
// spanning the spline parameters rangeStart ... rangeEnd of knot span `span`: appends
// VessaCurvatureExtremum records (offset-free curvature) to cache and returns their number.
// sign is in and out: the sign of the curvature derivative at the end of the previous span (0
// before the first) and, on return, at the end of this one; when it flips at the span start an
// extremum is recorded there. An entry within the base tolerance of the cache's last entry is not
// added again. -1 when work storage runs out. Pieces of order below 3 have no extrema (0).
int VessaBezierCurvatureExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                                VessaList* cache);
// The same for a rational piece (any positive weights).
int VessaRationalCurvatureExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                                  VessaList* cache);
