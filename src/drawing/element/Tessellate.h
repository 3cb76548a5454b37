// TessellateCurve: any kernel curve as a path of straight segments within a chord tolerance. The
// element code draws splines and ellipses through it; the element operations above reuse it. Built
// on the kernel's step-along sampling (VessaCurveStepAlong), ten points per step.
#pragma once
#include "drawing/values/OwnedCurve.h"

// A new path from the curve's start to its end whose chords stay within chordTolerance (drawing
// units) of the curve. Points within 0.0000001 (|dx| + |dy|) of the previous one are not
// appended. The tolerance is never finer than a ten-millionth of the curve's size, which bounds
// the work whatever the coordinates. Empty when there is no curve, its extents are not finite,
// or it cannot be sampled within a bounded number of points.
VessaCurvePtr TessellateCurve(const VessaCurve* curve, double chordTolerance);

// The chord tolerance a curve of this size (its larger extent) is flattened with: the one asked
// for, but never below a ten-millionth of the size nor below a billionth of a unit.
double ChordToleranceForSize(double size, double chordTolerance);
