// Path intersection walkers: every segment of every outline against a line, an arc, the segments
// of another path or the other segments of the same path, through the closed-form segment
// primitives; results become records in path parameters, merged only where both positions agree.
#include <cmath>
#include <vector>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/EvaluateInternal.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/intersections/PathIntersect.h"

namespace {

using vessa_eval::SegmentCount;
using vessa_eval::SegmentOf;
using vessa_eval::VertexOf;

struct Outline {
  const VessaVertexArray* array;
  int offset;
};

std::vector<Outline> OutlinesOf(const VessaPath* path) {
  std::vector<Outline> out;
  vessa_eval::ForEachOutline(path, [&](const VessaVertexArray& array, int offset) {
    out.push_back(Outline{&array, offset});
    return false;
  });
  return out;
}

// Results of one primitive call (the primitives write at most two).
struct Hits {
  double u[2];
  double v[2];
  VessaPoint points[2];
  int codes[2];
  int count = 0;
};

// The walk of one call: records it added so far, for the merge scan.
struct Walk {
  VessaList* list;
  int added = 0;

  void Add(double t1, int segment1, double t2, int segment2, const VessaPoint& point, int multiplicity) {
    if (VessaPathIntersectionAdd(t1, segment1, t2, segment2, point, multiplicity, added, list)) ++added;
  }
};

// Segment against segment; a common stretch gives its end records.
Hits SegmentPair(const VessaArcGeom& s1, const VessaArcGeom& s2, bool withOverlap) {
  Hits h;
  h.count = VessaSegmentSegmentIntersect(s1, s2, h.u, h.v, h.points, h.codes);
  if (h.count < 0) h.count = withOverlap ? VessaSegmentSegmentOverlap(s1, s2, h.u, h.v, h.points, h.codes) : 0;
  if (h.count < 0) h.count = 0;
  return h;
}

// Segment i of outline a and segment j of outline b (a before or equal to b in the path) follow
// each other along the path, sharing the vertex between them.
bool Consecutive(const Outline& a, int i, const Outline& b, int j) {
  if (a.array == b.array) return j == i + 1;
  const int lastOfA = SegmentCount(*a.array) - 1;
  if (b.offset != a.offset + lastOfA + 1 || i != lastOfA || j != 0) return false;
  return vessa_eval::SamePoint(VertexOf(*a.array, lastOfA + 1), VertexOf(*b.array, 0));
}

// Two outlines (distinct, or the same one with i < j only) of one path against each other.
void SelfPair(const Outline& a, const Outline& b, Walk& walk) {
  const bool same = a.array == b.array;
  const int na = SegmentCount(*a.array), nb = SegmentCount(*b.array);
  for (int i = 0; i < na; ++i) {
    const VessaArcGeom si = SegmentOf(*a.array, i);
    for (int j = same ? i + 1 : 0; j < nb; ++j) {
      const VessaArcGeom sj = SegmentOf(*b.array, j);
      // Within one outline a common stretch is no crossing; between outlines it is reported
      // like any two paths' stretches.
      const Hits h = SegmentPair(si, sj, !same);
      const bool neighbours = Consecutive(a, i, b, j);
      for (int r = 0; r < h.count; ++r) {
        // Neighbours always meet at their shared vertex; only a meeting elsewhere is a crossing.
        // The test is on the point, not on the parameters: a parameter window on long segments
        // spans millimetres and would hide a real crossing near the vertex.
        if (neighbours && vessa_eval::SamePoint(h.points[r], si.end)) continue;
        walk.Add(a.offset + i + h.u[r], i, b.offset + j + h.v[r], j, h.points[r], h.codes[r]);
      }
    }
  }
}

}  // namespace

bool VessaPathIntersectionAdd(double t1, int segment1, double t2, int segment2, const VessaPoint& point,
                              int multiplicity, int n, VessaList* list) {
  if (!list) return false;
  // The records of this walk are the last n of the list; anything before them is the caller's.
  VessaListNode* node = list->last;
  for (int k = 0; k < n && node; ++k, node = node->previous) {
    auto* r = static_cast<VessaIntersection*>(VessaListData(node));
    const int larger = multiplicity > r->multiplicity ? multiplicity : r->multiplicity;
    const double tol = VessaIntersectionParamTolerance(larger);
    // The same intersection only when both positions coincide. One shared parameter is not
    // enough: a long segment crossed twice 5 mm apart has parameters 0.005 apart.
    if (std::fabs(r->param1.t - t1) > tol || std::fabs(r->param2.t - t2) > tol) continue;
    if (multiplicity < 0) r->multiplicity = multiplicity;
    return false;
  }
  auto* record = static_cast<VessaIntersection*>(VessaAlloc(sizeof(VessaIntersection)));
  if (!record) return false;
  *record = VessaIntersection{point, 0.0, VessaParam{t1, segment1}, VessaParam{t2, segment2}, multiplicity, 0};
  if (!VessaListAppend(list, record)) {
    VessaFree(record);
    return false;
  }
  return true;
}

int VessaPathIntersectPath(const VessaPath* path1, const VessaPath* path2, VessaList* list) {
  if (!list || !path1 || !path2) return 0;
  Walk walk{list};
  const std::vector<Outline> first = OutlinesOf(path1), second = OutlinesOf(path2);
  for (const Outline& o2 : second) {
    for (const Outline& o1 : first) {
      const int n1 = SegmentCount(*o1.array), n2 = SegmentCount(*o2.array);
      for (int i = 0; i < n1; ++i) {
        const VessaArcGeom s1 = SegmentOf(*o1.array, i);
        for (int j = 0; j < n2; ++j) {
          const Hits h = SegmentPair(s1, SegmentOf(*o2.array, j), true);
          for (int r = 0; r < h.count; ++r) {
            walk.Add(o1.offset + i + h.u[r], i, o2.offset + j + h.v[r], j, h.points[r], h.codes[r]);
          }
        }
      }
    }
  }
  return walk.added;
}

int VessaPathSelfIntersect(const VessaPath* path, VessaList* list) {
  if (!list || !path) return 0;
  Walk walk{list};
  const std::vector<Outline> outlines = OutlinesOf(path);
  const int count = static_cast<int>(outlines.size());
  // Each pair of outlines once: a crossing of two outlines is one self-intersection, not two
  // records with the parameters exchanged.
  for (int a = 0; a < count; ++a) {
    for (int b = a; b < count; ++b) SelfPair(outlines[a], outlines[b], walk);
  }
  return walk.added;
}

int VessaPathIntersectLine(const VessaPath* path, const VessaLine* line, VessaList* list) {
  if (!list || !path || !line) return 0;
  Walk walk{list};
  for (const Outline& o : OutlinesOf(path)) {
    for (int i = 0; i < SegmentCount(*o.array); ++i) {
      Hits h;
      h.count = VessaSegmentLineIntersect(SegmentOf(*o.array, i), *line, h.u, h.v, h.points, h.codes);
      for (int r = 0; r < h.count; ++r) walk.Add(o.offset + i + h.u[r], i, h.v[r], 1, h.points[r], h.codes[r]);
    }
  }
  return walk.added;
}

int VessaPathIntersectArc(const VessaPath* path, const VessaArc* arc, bool withComplement, VessaList* list) {
  if (!list || !path || !arc) return 0;
  Walk walk{list};
  const VessaArcGeom stored = VessaArcGeomOf(*arc);
  VessaArcGeom rest;
  const bool hasRest = withComplement && VessaArcComplement(stored, rest);
  for (const Outline& o : OutlinesOf(path)) {
    for (int i = 0; i < SegmentCount(*o.array); ++i) {
      const VessaArcGeom s = SegmentOf(*o.array, i);
      for (int side = 0; side < (hasRest ? 2 : 1); ++side) {
        const Hits h = SegmentPair(s, side == 0 ? stored : rest, true);
        // The arc's start is met at 0 and again at 2 (the complement's end): both are reported,
        // since which one lies in the arc's range is decided by the clip that knows the range.
        for (int r = 0; r < h.count; ++r)
          walk.Add(o.offset + i + h.u[r], i, side + h.v[r], side, h.points[r], h.codes[r]);
      }
    }
  }
  return walk.added;
}
