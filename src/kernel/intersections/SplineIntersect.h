// Intersections that involve a spline: spline against spline, line (and ray), arc and itself, by
// recursive subdivision over knot spans with box pruning, and on single spans a Bezier engine that
// bounds pieces by tangent regions, solves crossings by Newton and resolves thin pieces by a contact
// iteration that estimates the multiplicity; a line or an arc is met as the roots of one function
// of the spline's parameter (height over the line, distance from the circle's centre). Results are
// VessaIntersection records (Intersect.h).
#pragma once
#include "kernel/Records.h"
#include "kernel/intersections/Intersect.h"

// VessaSplineIntersectSpline, VessaSplineSelfIntersect, VessaSplineIntersectLine and
// VessaSplineIntersectArc are declared in Intersect.h; each appends records and returns the net
// number of records it added. Spline-side positions carry the knot span as segment; a line side
// runs 0 ... 1 with segment 1; an arc side runs over the whole circle 0 ... 2 with the index of the
// quarter piece (0 ... 3) as segment. Nothing is clipped to the other curve's range.

// The spline-line method with a side filter: side 1 keeps roots at or after the line's start, -1
// at or before it (working tolerance), 0 all (VessaSplineIntersectLine).
int VessaSplineIntersectRay(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                            const VessaLine* line, int side, VessaList* list);

// One span of a spline in Bezier form as the engine sees it: k homogeneous points standing for the
// parameter range [a, b] of span `span`, an offset distance, and data derived by VessaBezierPieceMake.
struct VessaBezierPiece {
  const double* points;  // borrowed, 3*k doubles
  int k;
  double a, b;
  int span;
  double offset;
  // Derived: end points (offset applied), unit end directions, turning class (-2 ... 2) and the
  // thickness (-1 when |class| is 2).
  VessaPoint start, end;
  VessaPoint startDirection, endDirection;
  int cls;
  double thickness;
};

// Fills the derived data. False when a weight fails or the polygon has no direction at all.
bool VessaBezierPieceMake(const double* points, int k, double a, double b, int span, double offset,
                          VessaBezierPiece& out);

// Crossings, contacts and common stretches of two pieces (piece1 on side 1); returns the net number
// of records added. 0 when the working tolerance is not positive (subdivision would never stop).
int VessaBezierIntersect(const VessaBezierPiece& piece1, const VessaBezierPiece& piece2, VessaList* list);
// Self-crossings of one piece (none unless its polygon turns a half turn or more).
int VessaBezierSelfIntersect(const VessaBezierPiece& piece, VessaList* list);

// Adds a record at local parameters u1 on [a1, b1] (span1) and u2 on [a2, b2] (span2). An existing
// record is the same intersection when both global parameters lie within the parameter tolerance
// of the larger multiplicity AND the points coincide (working tolerance per component): parameter
// windows alone merge distinct crossings on long curves. On a match a negative multiplicity
// replaces a positive one, a smaller distance replaces a larger one, an equal negative one cancels
// the record (removed, -1), two positive ones keep the old record (0). Otherwise the record is
// appended through VessaIntersectionAdd: 1, or 0 when that merged it or allocation failed.
int VessaBezierIntersectionAdd(VessaList* list, double u1, double a1, double b1, int span1, double u2, double a2,
                               double b2, int span2, const VessaPoint& point, double distance, int multiplicity);
