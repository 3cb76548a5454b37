// Step-along sampling: points of a curve from a position towards a target whose chords stay
// within a chord tolerance, written into a caller's small fixed buffer and resumable from the
// position reached. The per-kind samplers of Sample.h do the work; this adapts their windows
// (a <= b, walked forwards or backwards) to a walk from a position towards a target.
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/evaluation/Sample.h"
#include "kernel/splines/Spline.h"

void VessaCurveParamOrEnd(const VessaCurve* c, const VessaParam* position, VessaParam& out, bool forward) {
  if (position)
    out = *position;
  else if (c)
    out = forward ? c->start : c->end;
}

bool VessaCurveStepAlong(const VessaCurve* c, const double* target, VessaParam& position, double chordTolerance,
                         bool forward, VessaPoint* points, VessaParam* positions, int capacity, int& count) {
  count = 0;
  if (!c || !c->geometry || !points) return false;
  if (c->kind == kVessaCorner) return true;
  const double goal = target ? *target : (forward ? c->end.t : c->start.t);
  const VessaParam from{position.t, position.segment};
  const VessaParam to{goal, forward ? c->end.segment : c->start.segment};
  const VessaParam& a = forward ? from : to;
  const VessaParam& b = forward ? to : from;
  int index = 0;
  VessaParam stop = position;
  bool done;
  switch (c->kind) {
    // A line has one chord whichever way it is walked: its sampler writes the two ends in the
    // order given.
    case kVessaLine:
      done = VessaLineSample(*VessaCurveLine(c), from.t, to.t, points, positions, capacity, index, stop);
      break;
    case kVessaArc:
      done = VessaArcSample(*VessaCurveArc(c), a.t, b.t, chordTolerance, forward, points, positions, capacity, index,
                            stop);
      break;
    case kVessaPath:
      done = VessaPathSample(*VessaCurvePath(c), a.t, b.t, chordTolerance, forward, points, positions, capacity, index,
                             stop);
      break;
    default:
      done = VessaSplineSample(*VessaCurveSpline(c), a, b, chordTolerance, forward, points, positions, capacity, index,
                               stop);
      break;
  }
  count = index;
  if (done) {
    position.t = goal;
    VessaCurveParamSegment(c, position);
    return true;
  }
  // Nothing written (a refused tolerance or a failed evaluation) leaves the position where it was,
  // so a caller sees no progress and stops.
  if (index > 0) position = stop;
  const double base = g_vessaBaseTolerance;
  return forward ? position.t >= goal - base : position.t <= goal + base;
}
