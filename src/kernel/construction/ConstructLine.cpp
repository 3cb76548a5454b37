// Constructors of lines and zero-radius corners: the two kinds whose records are filled here
// directly, without the arc or spline mathematics.
#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

VessaCurve* VessaCurveNewLine(const VessaPoint& p0, const VessaPoint& p1) {
  // A NaN or infinite end would poison the box and every crossing; the sum of the vector form
  // is checked here too, so an overflow is refused like an infinite input.
  if (!VessaPointIsFinite(p0) || !VessaPointIsFinite(p1)) return nullptr;
  VessaCurve* c = VessaCurveNew();
  if (!c) return nullptr;
  VessaLine* line = VessaLineNew(p0, p1);
  if (!line) {
    VessaCurveFree(c);
    return nullptr;
  }
  c->kind = kVessaLine;
  c->geometry = line;
  // A line's segment is always 1; the end's 2 is the convention the rest of the kernel expects.
  c->start = VessaParam{0.0, 1};
  c->end = VessaParam{1.0, 2};
  VessaCurveUpdateExtents(c);
  return c;
}

VessaCurve* VessaCurveNewLineVector(const VessaPoint& p, const VessaPoint& v) {
  return VessaCurveNewLine(p, VessaPoint{p.x + v.x, p.y + v.y});
}

VessaCurve* VessaCurveNewZeroArc(const VessaPoint& point, const VessaPoint& entryDirection,
                                 const VessaPoint& exitDirection) {
  if (!VessaPointIsFinite(point) || !VessaPointIsFinite(entryDirection) || !VessaPointIsFinite(exitDirection)) {
    return nullptr;
  }
  VessaCurve* c = VessaCurveNew();
  if (!c) return nullptr;
  VessaCorner* corner = VessaCornerNew(point, entryDirection, exitDirection);
  if (!corner) {
    VessaCurveFree(c);
    return nullptr;
  }
  c->kind = kVessaCorner;
  c->geometry = corner;
  c->start = VessaParam{0.0, 0};
  c->end = VessaParam{1.0, 0};
  VessaBoxFromPoint(c->extents, point);
  return c;
}
