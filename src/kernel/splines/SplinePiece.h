// Two measures on one spline span in Bezier form: the closest point of the piece to a point (with
// the rational-function searches behind it) and the adaptive Gauss-Legendre integral of a vector
// function along the piece (lengths and similar integrals). The span loops over a whole spline are
// in SplineMeasure.h; the intersection engine uses the closest point for its overlap test.
#pragma once
#include "kernel/Records.h"

// A rational Bernstein function of m coefficients is held as m interleaved pairs (N_i, D_i), 2*m
// doubles: value sum N_i*B_i(u) / sum D_i*B_i(u) on [0, 1]. With positive denominators it lies
// between the smallest and the largest ratio N_i/D_i, the bound every search below prunes with.

// One extremum candidate (data of a VessaList, allocated with VessaAlloc; free the list with
// VessaListFreeAll(list, VessaFree)). kind: at an end the function's direction there (1 rising,
// -1 falling), doubled when the end's denominator is not above the base tolerance; inside -1 when
// the search started from the smallest control ratio, 1 from the largest; 0 for the ends of a flat
// or tiny part.
struct VessaCandidate {
  double parameter;
  int span;
  double value;
  int kind;
};

// The integrand of VessaBezierIntegrate: derivatives holds the point and its first n derivatives
// with respect to the caller's parameter; the function writes `size` doubles to out.
using VessaIntegrandFn = void (*)(const VessaPoint* derivatives, int n, double* out);

// Deepest recursion of the searches and the integration. A piece halved this often is narrower
// than any parameter a double can tell apart on [0, 1]; going on could never change an answer.
constexpr int kVessaPieceMaxDepth = 48;

// Global minimum (maximize: maximum) of the rational function over [0, 1]: its parameter and value.
// False when a denominator is not above the base tolerance, m < 2, the working tolerance is not
// positive (its pruning would never end), or memory runs out.
bool VessaRationalMinimum(const double* coefficients, int m, bool maximize, double& parameter, double& value);

// Appends to list, ordered by parameter, the interior minima and maxima of the rational function
// and the ends of [0, 1] where its slope vanishes (a constant function gives both ends, kind 0).
// Local parameters u are reported as from + (to - from)*u, each with the given span. Returns the
// number of candidates appended; 0 when a denominator fails or the working tolerance is not
// positive.
int VessaRationalExtrema(const double* coefficients, int m, double from, double to, int span, VessaList* list);

// Closest point of a homogeneous piece of k points (offset distance d) to point: its local
// parameter, optionally the foot (offset applied) and the distance. False when the closest point is
// an end of the piece that the perpendicular from the point does not reach (the foot would lie off
// the piece), when no candidate is a minimum, or when a weight fails.
bool VessaBezierClosestPoint(const double* piece, int k, double offset, const VessaPoint& point, double& parameter,
                             VessaPoint* foot, double* distance);

// Integral over the global range [from, to] (the piece's local [0, 1]) of a vector function of
// `size` doubles of the point and its first n derivatives with respect to the global parameter
// (offset d applied). Gauss-Legendre rules of 2, 4, ... 16 points until two successive estimates
// agree per component within tolerance1 + tolerance2*|estimate|, else the piece is halved. False
// when both tolerances are 0 or either is negative (agreement to 0 may never come), an evaluation
// fails, or an estimate is not finite. Halving stops at kVessaPieceMaxDepth or after 4096
// halvings: result then holds the last estimates and the return is false (tolerance not met).
// An empty range (from == to) gives 0 and true.
bool VessaBezierIntegrate(const double* piece, int k, double offset, double from, double to, int n, int size,
                          double tolerance1, double tolerance2, VessaIntegrandFn function, double* result);
