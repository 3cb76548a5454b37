// Duplicate vertices, straight-run merging and spike removal on paths. Runs are tested against
// the chord from their start to their candidate end with the kernel's line projection, so a
// vertex whose foot falls beyond either end of the chord stops the run.
#include "editing/polylines/PolylineCleanup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "editing/polylines/PathSegments.h"
#include "editing/polylines/SimplifyRun.h"
#include "kernel/Point.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// Paths with this many segments or fewer are left as they are.
constexpr int kMinimumSegmentsToClean = 3;
// The Point element a polyline collapses to: a plain marker of the documented default scale.
constexpr double kCollapsedPointScale = 5.0;

bool IsPath(const VessaCurve* c) { return c && c->kind == kVessaPath && c->geometry; }

// A closed path whose first and last pieces are straight loses its closing vertex when that vertex
// lies strictly within tolerance of the chord from the last piece's start to the first piece's end.
void MergeClosingVertex(std::vector<PathPiece>& pieces, double tolerance) {
  if (pieces.empty() || !IsStraightPiece(pieces.front()) || !IsStraightPiece(pieces.back())) return;
  if (!VessaSameVertex(pieces.front().start, pieces.back().end)) return;
  double distance = 0;
  if (!ProjectOnChord(pieces.back().start, pieces.front().end, pieces.front().start, distance)) return;
  if (!(distance < tolerance)) return;
  pieces.front().start = pieces.back().start;
  pieces.pop_back();
}

// The merged pieces, or false when no run could be merged.
bool MergeStraightRuns(const std::vector<PathPiece>& pieces, double tolerance, std::vector<PathPiece>& merged) {
  merged.clear();
  merged.reserve(pieces.size());
  const int count = static_cast<int>(pieces.size());
  bool changed = false;
  SimplifyRun run(pieces, tolerance);
  for (int l = 0; l < count;) {
    const int n = (l < count - 1 && IsStraightPiece(pieces[static_cast<std::size_t>(l)])) ? run.Extend(l) : l;
    if (n > l) {
      merged.push_back({pieces[static_cast<std::size_t>(l)].start, pieces[static_cast<std::size_t>(n)].end, 0.0});
      changed = true;
    } else {
      merged.push_back(pieces[static_cast<std::size_t>(l)]);
    }
    l = n + 1;
  }
  return changed;
}

bool SimplifyElementPath(CCadElement& element, const VessaCurve* path, double tolerance) {
  std::vector<PathPiece> pieces;
  if (!IsPath(path) || !ReadPathPieces(path, pieces) || static_cast<int>(pieces.size()) <= kMinimumSegmentsToClean) {
    return false;
  }
  std::vector<PathPiece> merged;
  if (!MergeStraightRuns(pieces, tolerance, merged) || merged.empty()) return false;
  MergeClosingVertex(merged, tolerance);
  ReplaceElementPath(element, PathFromPieces(merged));
  return true;
}

bool RemoveElementSpikes(CCadElement& element, const VessaCurve* path, double distance) {
  std::vector<PathPiece> pieces;
  if (!IsPath(path) || !ReadPathPieces(path, pieces) || static_cast<int>(pieces.size()) <= kMinimumSegmentsToClean) {
    return false;
  }
  bool removed = false;
  for (int i = 0; i < static_cast<int>(pieces.size());) {
    const int size = static_cast<int>(pieces.size());
    const int a = (i + 1) % size;  // the last piece is followed by the first, open path or not
    const PathPiece& out = pieces[static_cast<std::size_t>(i)];
    const PathPiece& back = pieces[static_cast<std::size_t>(a)];
    if (a == i || !IsStraightPiece(out) || !IsStraightPiece(back) ||
        !(VessaPointDistance(out.start, back.end) < distance)) {
      ++i;
      continue;
    }
    // Erase the later index first so the earlier one still names its piece.
    pieces.erase(pieces.begin() + std::max(i, a));
    pieces.erase(pieces.begin() + std::min(i, a));
    removed = true;
    i = std::max(i - 1, 0);
  }
  if (!removed || pieces.empty()) return false;
  ReplaceElementPath(element, PathFromPieces(pieces));
  return true;
}

// Applies one operation to a region's boundary and then to each hole through the hole's element.
template <typename Operation>
bool ForBoundaryAndHoles(CCadElement& region, Operation operation) {
  if (region.GetType() != kTypeRegion) return false;
  bool changed = operation(region);
  for (int i = 0; i < region.GetHoleCount(); ++i) {
    if (CCadElement* hole = region.GetHole(i)) changed = operation(*hole) || changed;
  }
  if (changed) region.InvalidateCaches();
  return changed;
}

}  // namespace

bool RemovePathDuplicateVertices(VessaCurve* path) {
  if (!IsPath(path)) return false;
  VessaVertexArray& a = VessaCurvePath(path)->main;
  double* v = a.vertices;
  int kept = 0;
  for (int r = 0; r < a.count; ++r) {
    // A vertex repeated by its successor goes; the successor carries on with its own bulge.
    if (r + 1 < a.count && VessaSameVertex({v[3 * r], v[3 * r + 1]}, {v[3 * (r + 1)], v[3 * (r + 1) + 1]})) continue;
    v[3 * kept] = v[3 * r];
    v[3 * kept + 1] = v[3 * r + 1];
    if (r + 1 < a.count) v[3 * kept + 2] = v[3 * r + 2];
    ++kept;
  }
  const int removed = a.count - kept;
  if (removed == 0) return false;
  a.count = kept;
  path->end.t -= removed;
  path->end.segment -= removed;
  VessaCurveUpdateExtents(path);
  return true;
}

bool RemoveDuplicateVertices(CCadElement& element) {
  if (element.GetType() != kTypePolyline) return false;
  VessaCurve* path = element.GetCurve(1);
  if (!RemovePathDuplicateVertices(path)) return false;
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
  if (VessaCurvePath(path)->main.count == 1) {
    PointArgs point;
    point.position = {VessaCurvePath(path)->main.vertices[0], VessaCurvePath(path)->main.vertices[1]};
    point.scale = kCollapsedPointScale;
    element.SetPoint(point);
  }
  return true;
}

bool SimplifyPolyline(CCadElement& element, double tolerance) {
  return SimplifyElementPath(element, element.GetCurve(0), tolerance);
}

bool SimplifyRegion(CCadElement& element, double tolerance) {
  return ForBoundaryAndHoles(element, [tolerance](CCadElement& e) { return SimplifyPolyline(e, tolerance); });
}

bool RemoveSpikes(CCadElement& element, double distance) {
  return RemoveElementSpikes(element, element.GetCurve(0), distance);
}

bool RemoveRegionSpikes(CCadElement& element, double distance) {
  return ForBoundaryAndHoles(element, [distance](CCadElement& e) { return RemoveSpikes(e, distance); });
}
