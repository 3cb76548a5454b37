// One path outline offset segment by segment: how consecutive offset segments are joined (a
// smooth continuation, an arc across the gap on the outer side of a corner, a trim at the
// crossing on the inner side) and where the outline has to end because a trim fails.
#include "kernel/offsets/PathOffset.h"

#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Path.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/splines/Spline.h"

namespace {

VessaArcGeom SourceSegment(const double* v, int i) {
  const double* s = v + 3 * i;
  return {{s[0], s[1]}, s[2], {s[3], s[4]}};
}

VessaPoint SourceVertex(const double* v, int i) { return {v[3 * i], v[3 * i + 1]}; }

VessaPoint OutputVertex(const VessaVertexArray* a, int i) { return {a->vertices[3 * i], a->vertices[3 * i + 1]}; }

bool SameWithin(const VessaPoint& a, const VessaPoint& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Writes a trimmed last segment back: its bulge and its end vertex (its start is unchanged).
void WriteLastSegment(VessaVertexArray* a, const VessaArcGeom& segment) {
  double* s = a->vertices + 3 * (a->count - 2);
  s[2] = segment.bulge;
  s[3] = segment.end.x;
  s[4] = segment.end.y;
}

// Writes a trimmed first segment back: its start vertex and its bulge.
void WriteFirstSegment(VessaVertexArray* a, const VessaArcGeom& segment) {
  a->vertices[0] = segment.start.x;
  a->vertices[1] = segment.start.y;
  a->vertices[2] = segment.bulge;
}

// (L - V) x (S - V) / d^2 in the orientation the join rules use: the sign tells on which side of
// the corner V the two offset ends lie; d^2 makes it independent of the distance's size.
double CornerTurn(const VessaPoint& v, const VessaPoint& l, const VessaPoint& s, double d) {
  return ((s.y - v.y) * (l.x - v.x) - (s.x - v.x) * (l.y - v.y)) / (d * d);
}

// The offset of the source's first vertex along the normal of segment 0 at its start.
bool FirstOffsetVertex(const double* v, double d, VessaPoint& out) {
  VessaPoint c[2];
  VessaArcEvaluate(SourceSegment(v, 0), 0.0, 1, c);
  return VessaOffsetDerivatives(c, 0, d, &out);
}

// Joins the new offset segment q of source segment i (i >= 1) onto the output. Returns -1 when it
// was joined, otherwise the number of source vertices consumed when the outline must end here.
int JoinSegment(const double* v, int i, double d, VessaArcGeom q, VessaVertexArray* out) {
  const double base = g_vessaBaseTolerance;
  const VessaPoint corner = SourceVertex(v, i);
  const VessaPoint last = OutputVertex(out, out->count - 1);
  const VessaPoint& next = q.start;
  // Ends that meet within the working tolerance need no bridge: a tangent arc over nothing is
  // refused, and refusing it would end the outline at a corner that is smooth.
  if (SameWithin(last, next, g_vessaWorkingTolerance)) return VessaPathAppendArc(out, &q) ? -1 : i;
  const double r = CornerTurn(corner, last, next, d);
  VessaArcGeom previous;
  VessaPathLastSegment(out, previous);
  if (std::fabs(r) <= base) {
    const double along = (next.x - corner.x) * (last.x - corner.x) + (next.y - corner.y) * (last.y - corner.y);
    if (along > 0.0) {
      // Both ends on one side of the corner: the offsets continue each other. When a collapsed
      // segment between them was skipped they lie apart on one normal; join them along it rather
      // than let the appended segment start somewhere it does not.
      if (!VessaPathLineTo(out, next)) return i;
      if (!VessaPathAppendArc(out, &q)) return i + 1;
      return -1;
    }
    // The path turns back on itself at the corner: trim when the offsets cross, else go round.
    if (VessaOffsetSegmentsTrim(previous, q) == 1) {
      WriteLastSegment(out, previous);
      return VessaPathAppendArc(out, &q) ? -1 : i + 1;
    }
    if (!VessaPathTangentArc(out, next)) return i + 1;
    return VessaPathAppendArc(out, &q) ? -1 : i + 1;
  }
  if ((r > 0.0) == (d > 0.0)) {
    // The offsets leave a gap on the offset side: bridge it with the arc that continues the
    // previous segment.
    if (!VessaPathTangentArc(out, next)) return i + 1;
    return VessaPathAppendArc(out, &q) ? -1 : i + 1;
  }
  // The offsets overlap: cut both back to their crossing.
  switch (VessaOffsetSegmentsTrim(previous, q)) {
    case 1:
      WriteLastSegment(out, previous);
      return VessaPathAppendArc(out, &q) ? -1 : i + 1;
    case 0:
    case -2:
      return i + 1;
    default:
      return i;
  }
}

void CloseOutline(const double* v, double d, VessaVertexArray* out) {
  if (out->count < 3) return;
  const VessaPoint corner = SourceVertex(v, 0);
  const VessaPoint first = OutputVertex(out, 0), last = OutputVertex(out, out->count - 1);
  const double r = CornerTurn(corner, last, first, d);
  if (!(std::fabs(r) > g_vessaBaseTolerance)) return;
  if ((r > 0.0) == (d > 0.0)) {
    VessaPathArcAround(out, corner, first);
    return;
  }
  VessaArcGeom previous, following;
  VessaPathLastSegment(out, previous);
  VessaPathReadSegment(out, 0, following);
  if (VessaOffsetSegmentsTrim(previous, following) == 1) {
    WriteLastSegment(out, previous);
    WriteFirstSegment(out, following);
  }
}

}  // namespace

int VessaOffsetSegmentsTrim(VessaArcGeom& previous, VessaArcGeom& next) {
  double p[2] = {0, 0}, q[2] = {0, 0};
  VessaPoint points[2];
  int codes[2] = {0, 0};
  const int n = VessaSegmentSegmentIntersect(previous, next, p, q, points, codes);
  if (n <= 0) return -3;  // no crossing, or both on one circle
  double u = p[0], w = q[0];
  if (n >= 2) {
    // The crossing that cuts off the overlap lies late on previous and early on next.
    if (p[1] <= p[0] && q[1] >= q[0]) {
      u = p[0];
      w = q[0];
    } else if (p[1] > p[0] && q[1] < q[0]) {
      u = p[1];
      w = q[1];
    } else {
      return 0;
    }
  }
  const double base = g_vessaBaseTolerance;
  if (u <= base) return -1;
  if (w >= 1.0 - base) return -2;
  VessaArcPiece(previous, 0.0, u, previous);
  VessaArcPiece(next, w, 1.0, next);
  return 1;
}

int VessaVertexArrayOffset(const double* v, int n, double d, VessaVertexArray* out) {
  if (!v || !out || n < 2) return n > 0 ? n : 0;
  out->count = 0;
  VessaPoint first;
  if (FirstOffsetVertex(v, d, first)) VessaPathSetFirst(out, first);
  for (int i = 0; i + 1 < n; ++i) {
    VessaArcGeom q;
    if (!VessaArcOffsetEnds(SourceSegment(v, i), d, q)) continue;  // the segment collapses
    if (out->count < 2) {
      // Segment 0, or the first that survives when the leading ones collapsed: the outline
      // starts at its offset start.
      if (i > 0 || out->count == 0) VessaPathSetFirst(out, q.start);
      if (!VessaPathAppendArc(out, &q)) return i;
      continue;
    }
    const int consumed = JoinSegment(v, i, d, q, out);
    if (consumed >= 0) return consumed;
  }
  if (SameWithin(SourceVertex(v, 0), SourceVertex(v, n - 1), g_vessaWorkingTolerance)) CloseOutline(v, d, out);
  return n;
}
