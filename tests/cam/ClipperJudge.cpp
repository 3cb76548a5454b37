// The clipping library's side of the toolpath judge, and the sampling of paths it compares.
#include "ClipperJudge.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"

#ifdef HALVANE_CAM_CLIPPER
#include <clipper.hpp>
#endif

namespace camjudge {
namespace {

// 0.1 um units, and the 0.01 mm flattening of the judge.
constexpr double kScale = 1e4;
// Serves twice: as the largest gap between arc and chord in SampleCurve, and, times kScale, as the
// library's arc tolerance of 100 units.
constexpr double kFlatten = 0.01;

// Appends to out, and leaves it untouched when the curve yields no segments.
void SampleCurve(CCadElement& owner, const VessaCurve* curve, double step, Polygon& out) {
  CElencoSegmenti segments;
  if (!owner.GetSegments(segments, false, curve)) return;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento& s = *segments.GetAt(i);
    // Later segments begin where the previous one ended, so only the first adds its start;
    // otherwise the joints would be doubled.
    if (i == 0) out.push_back(s.start);
    const double length = s.GetLength();
    double chord = step;
    // A chord c on radius r strays from the arc by about c * c / (8 * r); solved for kFlatten this
    // gives the formula. Radius 8 allows chords of 0.8, unless step is smaller.
    if (s.IsArc() && s.radius > kFlatten) chord = std::min(step, 2 * std::sqrt(2 * s.radius * kFlatten));
    // Rounding up keeps pieces within chord: length 5 with chord 2 gives three pieces. The minimum
    // of 1 covers zero length.
    const int n = std::max(1, static_cast<int>(std::ceil(length / chord)));
    for (int k = 1; k < n; ++k) {
      VessaPoint p;
      if (s.PointAtDistance(length * k / n, p.x, p.y)) out.push_back(p);
    }
    out.push_back(s.end);
  }
}

// Projects p onto the line and clamps to the ends; a zero-length edge counts as the point a.
double SegmentDistance(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// Polygon 0 is the boundary and hole h is polygon h + 1; a null hole still leaves an empty entry
// so that the numbering holds.
Polygons Sample(CCadElement& element, double step) {
  Polygons result(1);
  SampleCurve(element, element.GetCurve(), step, result[0]);
  for (int h = 0; h < element.GetHoleCount(); ++h) {
    result.emplace_back();
    if (CCadElement* hole = element.GetHole(h)) SampleCurve(*hole, hole->GetCurve(), step, result.back());
  }
  return result;
}

// Without any edge the answer stays 1e300.
double DistanceToEdges(const VessaPoint& p, const Polygons& polygons) {
  double best = 1e300;
  for (const Polygon& poly : polygons)
    for (std::size_t i = 0; i + 1 < poly.size(); ++i) best = std::min(best, SegmentDistance(p, poly[i], poly[i + 1]));
  // Adds the closing edge from last point to first, so open paths are measured as closed.
  for (const Polygon& poly : polygons)
    if (poly.size() > 1) best = std::min(best, SegmentDistance(p, poly.back(), poly.front()));
  return best;
}

// Counts crossings to the right of p. Testing one end with > and the other without counts a shared
// vertex once and skips level edges, which also keeps the divisor from being zero.
bool Inside(const VessaPoint& p, const Polygons& polygons) {
  bool inside = false;
  for (const Polygon& poly : polygons)
    for (std::size_t i = 0, j = poly.empty() ? 0 : poly.size() - 1; i < poly.size(); j = i++)
      if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
          p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
        inside = !inside;
  return inside;
}

#ifdef HALVANE_CAM_CLIPPER
bool Available() { return true; }

// The first outline is taken as the outer boundary and the rest as holes, the order Sample
// returns.
Polygons Offset(const Polygons& outlines, double d) {
  ClipperLib::Paths paths;
  for (const Polygon& poly : outlines) {
    ClipperLib::Path path;
    for (const VessaPoint& p : poly)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    paths.push_back(path);
  }
  // The outer boundary counter-clockwise and the holes clockwise, whatever the drawing holds.
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (ClipperLib::Orientation(paths[i]) != (i == 0)) ClipperLib::ReversePath(paths[i]);
  ClipperLib::ClipperOffset offset(2.0, kFlatten * kScale);
  offset.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths solution;
  // The distance needs the same scale as the points: -3 becomes -30000. Shrinking past the middle
  // leaves no paths and an empty result.
  offset.Execute(solution, d * kScale);
  Polygons result;
  for (const ClipperLib::Path& path : solution) {
    result.emplace_back();
    for (const ClipperLib::IntPoint& p : path)
      result.back().push_back(VessaPoint{static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
  }
  return result;
}
#else
bool Available() { return false; }
Polygons Offset(const Polygons&, double) { return {}; }
#endif

}  // namespace camjudge
