// Placing bridges: on the contour point nearest a click, in an automatic layout along a contour,
// and on the generated stage-1 paths of a toolpath.
#include "cam/bridges/BridgePlacement.h"

#include <algorithm>
#include <cmath>

#include "cam/bridges/Bridge.h"
#include "cam/machining/EntityMachining.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineSampling.h"
#include "editing/queries/ElementQueries.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// A bridge is taken for one on a path when the path comes nearer than this many times d.
constexpr double kPlacementReach = 1.2;
// The search starts from (d + 1) times this.
constexpr double kPlacementStartFactor = 10.0;

// The machining attributes of a region that has its region data; null for anything else.
CEntityMachining* RegionMachining(CCadElement& e) {
  if (e.GetType() != kTypeRegion || !e.GetRegionData()) return nullptr;
  return cam::Machining(e);
}

// The element and curve of contour loop (-1 the outer boundary).
bool LoopContour(CCadElement& region, int loop, CCadElement*& owner, const VessaCurve*& curve) {
  owner = loop < 0 ? &region : region.GetHole(loop);
  curve = owner ? owner->GetCurve(1) : nullptr;
  return curve != nullptr;
}

// The nearest point of the nearest contour to the click, and that contour's index.
bool NearestContourPoint(CCadElement& region, const CPunto2D& click, CPunto2D& at, int& loop) {
  loop = region.FindNearestLoop(click.x, click.y);
  CCadElement* owner = nullptr;
  const VessaCurve* curve = nullptr;
  if (!LoopContour(region, loop, owner, curve)) return false;
  double x = 0, y = 0, angle = 0;
  if (!NearestPointAndAngle(*owner, click.x, click.y, x, y, angle, curve)) return false;
  at = CPunto2D{x, y};
  return true;
}

// The point of path nearest p with its path parameter and segment; the nearest vertex (its index
// both segment and parameter) when the projection fails.
bool NearestOnPath(CCadElement& path, const CPunto2D& p, CPunto2D& at, double& parameter, int& segment) {
  double x = 0, y = 0, angle = 0, t = 0;
  int s = 0;
  if (NearestPointParamAndAngle(path, p.x, p.y, x, y, angle, t, s)) {
    at = CPunto2D{x, y};
    parameter = t;
    segment = s;
    return true;
  }
  VessaPoint vertex;
  int index = 0;
  if (!path.FindNearestVertex(p.x, p.y, vertex, index)) return false;
  at = CPunto2D{vertex.x, vertex.y};
  parameter = index;
  segment = index;
  return true;
}

// A placed bridge never covers the start of its path: one within L/2 of it moves L/2 along the
// path, or to L/2 before the end when it does not lie on the first segment.
void KeepOffPathStart(CBridge& b, CCadElement& path) {
  VessaPoint start;
  if (!path.GetEndPoint(0, start)) return;
  const double half = b.length / 2;
  if (std::hypot(b.pathPoint.x - start.x, b.pathPoint.y - start.y) >= half) return;
  const double length = VessaCurveLength(path.GetCurve(1));
  const double s = b.pathSegment == 0 ? half : length - half;
  double x = 0, y = 0, angle = 0;
  if (s < 0 || !PointAtDistance(path, s, x, y, angle)) return;
  CPunto2D moved{x, y};
  double parameter = 0;
  int segment = 0;
  if (!NearestOnPath(path, moved, moved, parameter, segment)) return;
  b.pathPoint = moved;
  b.pathParameter = parameter;
  b.pathSegment = segment;
}

// The toolpath's path (layer -id) of the list nearest to p, when one comes nearer than within.
struct NearestPath {
  CCadElement* path = nullptr;
  double distance = 0;
  CPunto2D at;
  double parameter = 0;
  int segment = 0;
};
NearestPath NearestPathOf(CVessaCurves& paths, int toolpathId, const CPunto2D& p, double within) {
  NearestPath best;
  best.distance = within;
  for (int i = 0; i < paths.GetSize(); ++i) {
    CCadElement& path = *paths.GetAt(i);
    if (path.GetLayer() != -toolpathId) continue;
    NearestPath here;
    if (!NearestOnPath(path, p, here.at, here.parameter, here.segment)) continue;
    here.distance = std::hypot(here.at.x - p.x, here.at.y - p.y);
    here.path = &path;
    if (here.distance < best.distance) best = here;
  }
  return best;
}

}  // namespace

namespace cam {

void PlaceOnPath(CBridge& b, CCadElement& region, double d, int toolpathId) {
  b.placed = 0;
  CEntityMachining* m = Machining(region);
  if (!m) return;
  const NearestPath nearest = NearestPathOf(m->Paths(1), toolpathId, b.position, (d + 1) * kPlacementStartFactor);
  if (!nearest.path) return;
  b.pathPoint = nearest.at;
  b.pathElementId = nearest.path->GetId();
  b.pathSegment = nearest.segment;
  b.pathParameter = nearest.parameter;
  b.processed = 0;
  if (nearest.distance >= kPlacementReach * d) return;
  b.placed = 1;
  KeepOffPathStart(b, *nearest.path);
}

void PlaceAll(CCadElement& region, double d, int toolpathId) {
  CEntityMachining* m = Machining(region);
  if (!m) return;
  for (int i = 0; i < m->bridges.GetSize(); ++i) PlaceOnPath(*m->bridges.GetAt(i), region, d, toolpathId);
}

int AutoBridgeCount(const AutoBridgeSettings& s, double contourLength) {
  long long n = s.count;
  if (!s.byCount) {
    const double parts = s.spacing > 0 ? contourLength / s.spacing : 0.0;
    n = parts >= static_cast<double>(kMaxBridgesPerContour) ? kMaxBridgesPerContour
                                                            : static_cast<long long>(parts >= 0 ? parts : 0);
    n = std::max<long long>(n, s.minimum);
    n = std::min<long long>(n, s.maximum);
  }
  return static_cast<int>(std::clamp<long long>(n, 0, kMaxBridgesPerContour));
}

int PlaceBridgesOnContour(CCadElement& region, int contourIndex, const AutoBridgeSettings& settings) {
  CEntityMachining* m = RegionMachining(region);
  CCadElement* owner = nullptr;
  const VessaCurve* curve = nullptr;
  if (!m || !LoopContour(region, contourIndex, owner, curve)) return 0;
  const int n = AutoBridgeCount(settings, VessaCurveLength(curve));
  int added = 0;
  if (n >= 1) {
    // The contour as a polyline of its own, so the division follows that loop alone.
    CCadElement contour(0);
    CVessaCurves points;
    if (SetPolylineCurve(contour, curve) && Divide(contour, points, 2 * n, editing::DivideSettings{}) > 1) {
      for (int i = 1; i < points.GetSize(); i += 2) {
        VessaPoint centre;
        if (!GetCentre(*points.GetAt(i), 0, centre)) continue;
        m->bridges.Add(CPunto2D{centre.x, centre.y}, settings.length, settings.thickness, contourIndex);
        ++added;
      }
    }
  }
  // The next generation cuts the contours anew.
  region.RemoveToolpathsOfOperation2(-1);
  region.RemoveToolpathsOfOperation3(-1);
  return added;
}

double ToolCentreLoopLength(CCadElement& region, int contourIndex, int toolpathId, double reach, bool& found) {
  found = false;
  CCadElement* owner = nullptr;
  const VessaCurve* curve = nullptr;
  CEntityMachining* m = RegionMachining(region);
  if (!m || !LoopContour(region, contourIndex, owner, curve)) return 0;
  double length = VessaCurveLength(curve);
  VessaPoint start;
  VessaParam from{curve->start.t, 0};
  if (!VessaCurvePointAt(curve, from, start)) return length;
  const NearestPath nearest = NearestPathOf(m->Paths(1), toolpathId, CPunto2D{start.x, start.y}, reach);
  if (!nearest.path) return length;
  found = true;
  return VessaCurveLength(nearest.path->GetCurve(1));
}

int AddBridge(CCadElement& region, const CPunto2D& click, double length, double thickness) {
  CEntityMachining* m = RegionMachining(region);
  CPunto2D at;
  int loop = -1;
  if (!m || !NearestContourPoint(region, click, at, loop)) return 0;
  m->bridges.Add(at, length, thickness, -1);
  return 1;
}

int MoveBridge(CCadElement& region, const CPunto2D& click, int index) {
  CEntityMachining* m = RegionMachining(region);
  CBridge* b = m ? m->bridges.GetAt(index) : nullptr;
  CPunto2D at;
  int loop = -1;
  if (!b || !NearestContourPoint(region, click, at, loop)) return 0;
  b->position = at;
  b->contourIndex = loop;
  b->placed = 0;
  return 1;
}

int FindNearestBridge(CCadElement& region, const CPunto2D& point, double maxDistance, bool select, bool shiftDown) {
  CEntityMachining* m = RegionMachining(region);
  return m ? m->bridges.FindNearest(point, maxDistance, select, shiftDown) : -1;
}

}  // namespace cam
