// The grips under the cursor: one running best over the three grip lists of an element (the
// nearest grip wins, ties to the earlier list), the collecting form the grip drags start from,
// and grip selection by a rectangle or a closed outline.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/picking/ElementContainment.h"
#include "editing/picking/ElementHitTest.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

using namespace editing;

namespace {

struct Cursor {
  double x, y, distance;
};

// A candidate: active and, for a positive distance, within it in x and in y.
bool Candidate(const CPunto2D& g, const Cursor& c) {
  if (g.flag == kGripInactive) return false;
  return !(c.distance > 0) || (std::fabs(g.x - c.x) <= c.distance && std::fabs(g.y - c.y) <= c.distance);
}

double SquaredDistance(const CPunto2D& g, const Cursor& c) {
  const double dx = g.x - c.x, dy = g.y - c.y;
  return dx * dx + dy * dy;
}

// The last grip of the list accepted against the running best (which it lowers), or -1.
int NearestGrip(const CPointList& grips, const Cursor& c, double& best, double& x, double& y) {
  int found = -1;
  for (int i = 0; i < grips.GetSize(); ++i) {
    const CPunto2D& g = *grips[i];
    if (!Candidate(g, c)) continue;
    const double d2 = SquaredDistance(g, c);
    if (d2 < best) {
      best = d2;
      found = i;
      x = g.x, y = g.y;
    }
  }
  return found;
}

// Appends every grip accepted against the running best, which lowers to each and then grows by
// the slack.
bool CollectGrips(const CPointList& grips, const Cursor& c, std::int32_t id, std::vector<std::int32_t>& ids,
                  std::vector<std::int32_t>& numbers, double& best, double& x, double& y) {
  bool any = false;
  for (int i = 0; i < grips.GetSize(); ++i) {
    const CPunto2D& g = *grips[i];
    if (!Candidate(g, c)) continue;
    const double d2 = SquaredDistance(g, c);
    if (d2 < best) {
      ids.push_back(id);
      numbers.push_back(i);
      // The running best grows by the zero length, so that later grips at the same spot are
      // collected too.
      best = d2 + tolerance::kZeroLength;
      x = g.x, y = g.y;
      any = true;
    }
  }
  return any;
}

void AddOrToggle(CCadElement& element, int grip, const CPunto2D& point, bool toggle, CIndicePunti& selected) {
  bool found = false;
  const int at = selected.Find(element.GetId(), grip, found);
  if (found) {
    if (toggle) selected.RemoveAt(at);
    return;
  }
  (void)selected.Insert(element.GetId(), grip, point);
}

}  // namespace

void editing::GripHitLists::Clear() {
  pointIds.clear(), pointGrips.clear();
  handleIds.clear(), handleGrips.clear();
  radiusIds.clear(), radiusGrips.clear();
}

int HitGrip(CCadElement& element, double x, double y, double distance, GripHit& hit, const GripView& view) {
  hit = GripHit{};
  const Cursor c{x, y, distance};
  double best = distance * distance;
  CPointList grips;
  (void)GetGrips(element, grips, true);
  hit.pointGrip = NearestGrip(grips, c, best, hit.x, hit.y);
  hit.handleGrip = NearestGrip(GetHandleGrips(element, view), c, best, hit.x, hit.y);
  (void)GetRadiusGrips(element, grips, true);
  hit.radiusGrip = NearestGrip(grips, c, best, hit.x, hit.y);
  return hit.pointGrip >= 0 || hit.handleGrip >= 0 || hit.radiusGrip >= 0 ? 1 : 0;
}

int HitGrips(CCadElement& element, double x, double y, double distance, GripHitLists& lists, double& outX, double& outY,
             const GripView& view) {
  const Cursor c{x, y, distance};
  const std::int32_t id = element.GetId();
  const double start = distance * distance;
  double best = start;
  CPointList grips;
  (void)GetGrips(element, grips, true);
  const bool pointHit = CollectGrips(grips, c, id, lists.pointIds, lists.pointGrips, best, outX, outY);
  bool handleHit = false;
  const bool spline = element.GetType() == kTypeSpline;
  if (!pointHit || spline) {
    double handleBest = start;
    const int h = NearestGrip(GetHandleGrips(element, view), c, handleBest, outX, outY);
    if (h >= 0) {
      handleHit = true;
      lists.handleIds.push_back(id);
      lists.handleGrips.push_back(h);
      // On a spline the tangent handle sits over the end point it leaves from: the handle wins.
      if (pointHit) lists.pointIds.pop_back(), lists.pointGrips.pop_back();
    }
  }
  (void)GetRadiusGrips(element, grips, true);
  const bool radiusHit = CollectGrips(grips, c, id, lists.radiusIds, lists.radiusGrips, best, outX, outY);
  return pointHit || handleHit || radiusHit ? 1 : 0;
}

void CollectGripsInRectangle(CCadElement& element, const CRettangolo& rectangle, bool toggle, CIndicePunti& selected) {
  CPointList grips;
  (void)GetGrips(element, grips, true);
  for (int i = 0; i < grips.GetSize(); ++i)
    if (rectangle.Contains(grips[i]->x, grips[i]->y)) AddOrToggle(element, i, *grips[i], toggle, selected);
}

void CollectGripsInside(CCadElement& element, CCadElement& outline, bool toggle, CIndicePunti& selected) {
  CPointList grips;
  (void)GetGrips(element, grips, true);
  for (int i = 0; i < grips.GetSize(); ++i)
    if (ContainsPoint(outline, *grips[i])) AddOrToggle(element, i, *grips[i], toggle, selected);
}
