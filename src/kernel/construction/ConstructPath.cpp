// Path curves (kind 2): constructors, the appends that grow the last outline vertex by vertex
// (the end position moves with them), and the split of a path into line and arc curves.
#include <algorithm>
#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/EvaluateInternal.h"

using namespace vessa_eval;

namespace {

// Appends go to the last sub-path that holds a vertex, else to the main outline.
VessaVertexArray* LastArray(VessaCurve* c) {
  VessaPath* path = VessaCurvePath(c);
  if (path->subpaths && path->subpaths->last) {
    // Only the list's last entry is examined. When it is null or holds no vertex, the main outline
    // is returned, so a result with count 0 can only be the main outline.
    auto* a = static_cast<VessaVertexArray*>(path->subpaths->last->data);
    if (a && a->count >= 1) return a;
  }
  return &path->main;
}

bool IsPath(const VessaCurve* c) { return c && c->kind == kVessaPath && c->geometry; }

// After a successful append: one more segment, and the box grows by it.
VessaCurve* Appended(VessaCurve* c, VessaVertexArray* a, int countBefore) {
  // Position and segment index move together, which keeps the relation set in VessaCurveNewPath: a
  // one-vertex path ends at t 0 in segment -1, and its first append makes that t 1 in segment 0.
  c->end.t += 1.0;
  c->end.segment += 1;
  // A first vertex has no segment to measure, and the box must start at that point; extending the
  // zero box of an empty path would wrongly take in the origin.
  if (countBefore == 0) {
    VessaBoxFromPoint(c->extents, VertexOf(*a, a->count - 1));
  } else {
    VessaArcGeom g;
    // The new segment starts at the last vertex but one. Measuring it as an arc also catches a
    // bulge that reaches beyond both end points.
    VessaPathReadSegment(a, a->count - 2, g);
    VessaArcBoxExtend(g, 0.0, 1.0, c->extents);
  }
  return c;
}

// Global segment g of the path, or false past the last outline.
bool GlobalSegment(const VessaPath* path, int g, VessaArcGeom& out) {
  if (g < 0) return false;
  return ForEachOutline(path, [&](const VessaVertexArray& a, int offset) {
    // The offset is the global number of the outline's first segment: with offset 3, g = 4 is
    // local segment 1.
    const int local = g - offset;
    if (local >= 0 && local < SegmentCount(a)) {
      out = SegmentOf(a, local);
      return true;
    }
    return false;
  });
}

}  // namespace

// Sets the vertex count without filling in coordinates, so a caller passing count > 0 must write
// the vertices and then the extents. A capacity below count is raised to it.
VessaCurve* VessaCurveNewPath(int capacity, int count) {
  if (count < 0) return nullptr;
  VessaCurve* c = VessaCurveNew();
  if (!c) return nullptr;
  VessaPath* path = VessaPathNewRecord(std::max(capacity, count));
  if (!path) {
    VessaCurveFree(c);
    return nullptr;
  }
  path->main.count = count;
  c->kind = kVessaPath;
  c->geometry = path;
  c->start = VessaParam{0.0, 0};
  // Four vertices give t 3 in segment 2. An empty path gets t -1 and segment -2, so that its first
  // append arrives at t 0, segment -1.
  c->end = VessaParam{static_cast<double>(count - 1), count - 2};
  c->extents = VessaBox{0.0, 0.0, 0.0, 0.0};
  return c;
}

// A negative count is treated as zero and gives an empty path; points may be null only when there
// is nothing to read.
VessaCurve* VessaCurveNewPathFromVertices(const VessaPoint* points, int count) {
  if (count > 0 && !points) return nullptr;
  VessaCurve* c = VessaCurveNewPath(std::max(count, 0), std::max(count, 0));
  if (!c) return nullptr;
  // Refused input (a NaN or infinite point) leaves no half-filled path behind.
  if (count > 0 && !VessaPathSetVertices(points, count, &VessaCurvePath(c)->main)) {
    VessaCurveFree(c);
    return nullptr;
  }
  VessaCurveUpdateExtents(c);
  return c;
}

VessaCurve* VessaCurveNewPathAt(const VessaPoint& point, int capacity) {
  if (!VessaPointIsFinite(point)) return nullptr;
  VessaCurve* c = VessaCurveNewPath(std::max(capacity, 1), 1);
  if (!c) return nullptr;
  VessaPathSetFirst(&VessaCurvePath(c)->main, point);
  VessaBoxFromPoint(c->extents, point);
  return c;
}

VessaCurve* VessaCurveNewPathAtPoint(const VessaPoint& point) { return VessaCurveNewPathAt(point, 10); }

VessaCurve* VessaCurvePathLineTo(VessaCurve* c, const VessaPoint& point) {
  if (!IsPath(c)) return nullptr;
  VessaVertexArray* a = LastArray(c);
  // Taken before the append changes the count, because Appended needs to know whether a vertex was
  // already there. A refused append returns null before the end position or box is touched, and
  // the curve still belongs to the caller.
  const int before = a->count;
  if (!VessaPathLineTo(a, point)) return nullptr;
  return Appended(c, a, before);
}

VessaCurve* VessaCurvePathArcTo(VessaCurve* c, const VessaPoint& through, const VessaPoint& to) {
  if (!IsPath(c)) return nullptr;
  VessaVertexArray* a = LastArray(c);
  const int before = a->count;
  // An arc needs a vertex to start from.
  if (before < 1 || !VessaPathArcThrough(a, through, to)) return nullptr;
  return Appended(c, a, before);
}

VessaCurve* VessaCurvePathTangentArcTo(VessaCurve* c, const VessaPoint& to) {
  if (!IsPath(c)) return nullptr;
  VessaVertexArray* a = LastArray(c);
  const int before = a->count;
  // The tangent comes from the preceding segment, so two vertices must exist.
  if (before < 2 || !VessaPathTangentArc(a, to)) return nullptr;
  return Appended(c, a, before);
}

VessaCurve* VessaCurvePathRemoveLast(VessaCurve* c) {
  if (!IsPath(c)) return nullptr;
  if (!VessaPathRemoveLast(LastArray(c))) return nullptr;
  c->end.t -= 1.0;
  c->end.segment -= 1;
  // Unlike an append, a removal may shrink the box, which cannot be done from the removed segment
  // alone.
  VessaCurveUpdateExtents(c);
  return c;
}

// Counts i from the segment where the used part starts: with start segment 2, i = 1 reads global
// segment 3. The caller owns the new curve; null past the end segment is what stops
// VessaCurveExplodePath.
VessaCurve* VessaCurvePathSegmentCurve(const VessaCurve* c, int i) {
  if (!IsPath(c) || i < 0) return nullptr;
  const int s = c->start.segment, e = c->end.segment;
  const int g = s + i;
  if (g > e) return nullptr;
  VessaArcGeom seg;
  if (!GlobalSegment(VessaCurvePath(c), g, seg)) return nullptr;
  const bool isArc = std::fabs(seg.bulge) > g_vessaBaseTolerance;
  VessaCurve* piece =
      isArc ? VessaCurveNewArcBulge(seg.start, seg.end, seg.bulge) : VessaCurveNewLine(seg.start, seg.end);
  if (!piece) return nullptr;
  // Subtracting the segment number gives the local parameter: a path starting at t 2.25 in segment
  // 2 gives a piece starting at 0.25. One segment can be both first and last, so the two tests are
  // independent.
  if (g == s) piece->start.t = c->start.t - s;
  if (g == e) {
    piece->end.t = c->end.t - e;
    if (!isArc && piece->end.t < 1.0 - g_vessaBaseTolerance) piece->end.segment = 1;
  }
  // The constructors measured the whole segment, so the box is taken again after trimming.
  VessaCurveUpdateExtents(piece);
  return piece;
}

VessaList* VessaCurveExplodePath(const VessaCurve* c, VessaList* list) {
  if (!IsPath(c)) return nullptr;
  // Pieces are added to the caller's list when one is given.
  VessaList* out = list ? list : VessaListNew();
  if (!out) return nullptr;
  for (int i = 0;; ++i) {
    VessaCurve* piece = VessaCurvePathSegmentCurve(c, i);
    if (!piece) break;
    // A piece the list did not take is still owned here; those already appended stay in the
    // returned list.
    if (!VessaListAppend(out, piece)) {
      VessaCurveFree(piece);
      break;
    }
  }
  return out;
}
