// Arc fitting: the path's points (arcs tessellated) are walked once; from each point an arc grows
// point by point while every point and every chord midpoint of the run stays within the tolerance
// of the circle through the run's first, middle and last points and the run keeps going forward.
#include "editing/polylines/PolylineFit.h"

#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/Tessellate.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/picking/ElementContainment.h"
#include "editing/polylines/PathSegments.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/queries/LineBuilders.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"

using namespace editing;

namespace {

// Paths with fewer segments are not worth fitting.
constexpr int kMinimumFitSegments = 5;

using Points = std::vector<VessaPoint>;

// Appends the end points of a tessellated piece (its own end when the tessellation has none).
void AppendTessellatedArc(const PathPiece& piece, double chordTolerance, Points& out) {
  VessaCurvePtr arc(VessaCurveNewArcBulge(piece.start, piece.end, piece.bulge));
  VessaCurvePtr lines = TessellateCurve(arc.get(), chordTolerance);
  PathVertexList vertices;
  if (!lines || !vertices.ReadFrom(lines.get()) || vertices.GetCount() < 2) {
    out.push_back(piece.end);
    return;
  }
  for (int i = 1; i < vertices.GetCount(); ++i) out.push_back(vertices.Point(i));
}

// The start point, each straight piece's end and each arc's tessellation, no point repeating its
// predecessor within the geometric zero.
Points CollectFitPoints(const std::vector<PathPiece>& pieces, double tolerance) {
  Points raw;
  raw.reserve(pieces.size() + 1);
  raw.push_back(pieces.front().start);
  for (const PathPiece& piece : pieces) {
    if (IsStraightPiece(piece)) {
      raw.push_back(piece.end);
    } else {
      AppendTessellatedArc(piece, tolerance / 2.0, raw);
    }
  }
  Points points;
  points.reserve(raw.size());
  for (const VessaPoint& p : raw) {
    if (points.empty() || VessaPointDistance(points.back(), p) >= tolerance::kZeroLength) points.push_back(p);
  }
  return points;
}

bool NearCircle(const VessaPoint& p, const VessaPoint& centre, double radius, double tolerance) {
  return std::fabs(VessaPointDistance(p, centre) - radius) <= tolerance;
}

// Whether points p..j lie on one arc within tolerance, going forward at j.
bool ArcHolds(const Points& points, int p, int j, double tolerance) {
  VessaPoint centre;
  if (!ArcCentreFrom3Points(points[p], points[(p + j) / 2], points[j], centre)) return false;
  const double radius = VessaPointDistance(points[p], centre);
  if (!(radius <= kMaxFittedArcRadius)) return false;
  for (int k = p; k <= j; ++k) {
    if (!NearCircle(points[k], centre, radius, tolerance)) return false;
    if (k < j) {
      const VessaPoint middle{(points[k].x + points[k + 1].x) / 2.0, (points[k].y + points[k + 1].y) / 2.0};
      if (!NearCircle(middle, centre, radius, tolerance)) return false;
    }
  }
  const double across = VessaPointDistance(points[j - 2], points[j]);
  return across - VessaPointDistance(points[j - 2], points[j - 1]) >= tolerance::kZeroLength &&
         across - VessaPointDistance(points[j - 1], points[j]) >= tolerance::kZeroLength;
}

// The end of the longest arc that grows from p, or -1. A failed centre ends the growth too.
int GrowArc(const Points& points, int p, double tolerance) {
  const int n = static_cast<int>(points.size());
  int end = -1;
  for (int j = p + 2; j < n && ArcHolds(points, p, j, tolerance); ++j) end = j;
  return end;
}

void AppendArc(const Points& points, int p, int u, PathVertexList& path) {
  const VessaPoint& middle = points[(p + u) / 2];
  if (!VessaSameVertex(points[p], points[u])) {
    path.AddArcThrough(middle, points[u]);
  } else if (!VessaSameVertex(middle, points[u])) {
    // A run that closes on itself: two arcs through its quarter points.
    path.AddArcThrough(points[p + (u - p) / 4], middle);
    path.AddArcThrough(points[p + 3 * (u - p) / 4], points[u]);
  }
}

PathVertexList FitPoints(const Points& points, double tolerance) {
  const int n = static_cast<int>(points.size());
  PathVertexList path;
  path.AddPoint(points[0]);
  int p = 0;
  while (p < n - 2) {
    const int u = GrowArc(points, p, tolerance);
    if (u >= 0) {
      AppendArc(points, p, u, path);
      p = u;
    } else {
      path.AddPoint(points[p + 1]);
      ++p;
    }
  }
  for (; p < n; ++p) path.AddPoint(points[p]);
  return path;
}

bool FitRegion(CCadElement& region, double tolerance, bool force) {
  bool changed = FitArcs(region, tolerance, region.GetCurve(1), force);
  for (int i = 0; i < region.GetHoleCount(); ++i) {
    if (CCadElement* hole = region.GetHole(i)) changed = FitArcs(*hole, tolerance, nullptr, force) || changed;
  }
  if (changed) region.InvalidateCaches();
  return changed;
}

}  // namespace

bool FitArcs(CCadElement& element, double tolerance, const VessaCurve* curve, bool force) {
  if (!curve && element.GetType() == kTypeRegion) return FitRegion(element, tolerance, force);
  const VessaCurve* source = curve ? curve : element.GetCurve(0);
  std::vector<PathPiece> pieces;
  if (!source || source->kind != kVessaPath || !ReadPathPieces(source, pieces)) return false;
  if (!(force || IsStraightPath(source)) || static_cast<int>(pieces.size()) < kMinimumFitSegments) return false;
  const Points points = CollectFitPoints(pieces, tolerance);
  if (points.size() < 2) return false;
  VessaCurvePtr fitted = FitPoints(points, tolerance).ToCurve();
  if (!fitted) return false;
  element.SetCurve(std::move(fitted), -1);
  element.SetModifiedFlag(true);
  return true;
}

VessaCurvePtr TessellateCurveAndFree(VessaCurvePtr curve) { return TessellateCurve(curve.get(), GetModelTolerance()); }

bool ArcsToLines(CCadElement& element, double chordTolerance) {
  std::vector<PathPiece> pieces;
  if (!ReadPathPieces(element.GetCurve(0), pieces) || pieces.empty()) return false;
  Points points{pieces.front().start};
  for (const PathPiece& piece : pieces) {
    if (IsStraightPiece(piece)) {
      points.push_back(piece.end);
    } else {
      AppendTessellatedArc(piece, chordTolerance, points);
    }
  }
  PathVertexList path;
  path.Reserve(static_cast<int>(points.size()));
  for (const VessaPoint& p : points) path.AddPoint(p);
  VessaCurvePtr lines = path.ToCurve();
  if (!lines) return false;
  element.SetCurve(std::move(lines), -1);
  element.SetModifiedFlag(true);
  return true;
}
