// Offset of one kernel curve by a signed distance d (positive: right of the direction of travel,
// below a curve running in +x). Lines, arcs and corners give one curve; paths and splines a list,
// since their offsets split where they fold back. Results are new curves owned by the caller,
// each with the source's user word; the source is never changed (beyond filling a spline's
// curvature-extremum cache, which is part of the record's lazy state). A NaN or infinite d gives
// nothing (0, null, false).
#pragma once
#include "kernel/Records.h"
#include "kernel/offsets/SplineOffset.h"

// Appends the offset curves to list; returns how many (0 when the offset fails).
int VessaCurveOffsetToList(const VessaCurve* curve, double d, VessaList* list);

// One offset curve or null: a path whose offset is not exactly one curve gives null, an arc
// offset into or through its centre gives null, a corner with |d| within the working tolerance
// gives null.
VessaCurve* VessaCurveOffset(const VessaCurve* curve, double d);

// Fills result (a curve record; any geometry it holds is replaced) with the offset of a line,
// arc, zero-radius corner (becoming a kind-1 rounding arc) or spline (a copy with the offset
// distance grown by d). False for paths and for the failures above.
bool VessaCurveOffsetGeometry(const VessaCurve* curve, double d, VessaCurve* result);

// Steps of the list offset, by kind.
// Path: a clone when |d| is within the working tolerance, else one path per offset outline.
int VessaPathOffsetToList(const VessaCurve* path, double d, VessaList* list);
// Spline of order 3 or more: one offset copy per interval on which the offset does not fold back.
int VessaSplineOffsetToList(const VessaCurve* spline, double d, VessaList* list);
// The piece for one interval: the offset of source for the first piece (previous null), a clone
// of the previous piece after that, its range set to the interval and the source's extremum
// cache carried over. Null when it cannot be made.
VessaCurve* VessaSplineOffsetPiece(const VessaCurve* source, double d, const VessaCurve* previous,
                                   const VessaInterval& interval);
// Order-2 spline (a polygon): one new order-2 spline per run of offset vertices that runs forward.
int VessaLinearSplineOffsetToList(const VessaCurve* spline, double d, VessaList* list);
