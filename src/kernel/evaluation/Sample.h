// Per-kind samplers: a stretch of a line, arc, path or spline turned into points whose chords
// stay within a chord tolerance d (drawing units), written into a caller's fixed-size arrays and
// resumable from a stop position when the arrays fill. Callers tessellate by calling again from it.
#pragma once
#include "kernel/Records.h"

// Common arguments:
// - points (and optional positions: t and segment of each point) hold `capacity` entries; `index`
//   is the number already written (in and out).
// - The result is true when the window was finished (stop = the position of the last point).
//   False when the arrays filled first: stop is the position of the last point written (the
//   first point's when nothing fitted) and the next call resumes there, writing that point again.
// - forward samples from a towards b; backward (forward false) from b towards a, writing the
//   points in the order met. Windows have a <= b.
// - A chord tolerance that is not positive (0, negative, NaN) is refused: false with nothing
//   written and stop = the window's starting end. A caller seeing false without progress must
//   stop calling, not loop.
// - Work is bounded: an arc segment is cut into at most kVessaSampleMaxArcPieces chords and a
//   spline piece is halved at most kVessaSampleMaxDepth times, whatever d is.

inline constexpr int kVessaSampleMaxArcPieces = 1 << 20;
inline constexpr int kVessaSampleMaxDepth = 20;

// The point at a and the point at b, segment index 1; the stored ends are written exactly when a
// (b) lies within the base tolerance of 0 (1). No chord tolerance: a line needs none. The points
// come in the order given, so a walk backwards passes its window's ends swapped (a > b).
bool VessaLineSample(const VessaLine& line, double a, double b, VessaPoint* points, VessaParam* positions, int capacity,
                     int& index, VessaParam& stop);

// One bulge segment (line or arc) between local parameters u0 <= u1; positions are
// segmentIndex + local parameter, segment segmentIndex.
bool VessaBulgeSegmentSample(const VessaArcGeom& segment, double u0, double u1, int segmentIndex, double d,
                             bool forward, VessaPoint* points, VessaParam* positions, int capacity, int& index,
                             VessaParam& stop);

// Kind-1 arc over the whole-circle window a..b (0..1 the stored arc, segment 0; 1..2 its
// complement, segment 1). A zero-radius arc gives its centre twice.
bool VessaArcSample(const VessaArc& arc, double a, double b, double d, bool forward, VessaPoint* points,
                    VessaParam* positions, int capacity, int& index, VessaParam& stop);

// Kind-2 path over the path window a..b, outline by outline (main first; backward last first).
// Within an outline each shared vertex is written once.
bool VessaPathSample(const VessaPath& path, double a, double b, double d, bool forward, VessaPoint* points,
                     VessaParam* positions, int capacity, int& index, VessaParam& stop);

// Spline (kinds 3, 4, 5, offset included) between two positions, span by span as Bezier pieces.
// Positions carry the knot span as segment. False (stop = last position written) also when a
// weight is not above the base tolerance or work storage cannot be had.
bool VessaSplineSample(const VessaSpline& spline, const VessaParam& a, const VessaParam& b, double d, bool forward,
                       VessaPoint* points, VessaParam* positions, int capacity, int& index, VessaParam& stop);
