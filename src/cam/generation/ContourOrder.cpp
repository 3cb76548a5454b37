// Start alignment, nearest order and orientation of offset contours.
#include "cam/generation/ContourOrder.h"

#include <cmath>
#include <vector>

#include "cam/machining/MachiningElementOps.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/ContainerLayerOps.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/queries/ElementMeasures.h"

namespace {

// Rearranges offset contours in place, pairing them with the region's loops by distance and not by
// index. Aligning sorts by area first, since the outer step takes the last contour and the hole
// step skips it. Nearest ordering and orientation both read each contour's start point, so moving
// a start can change what they decide.
double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The vertex of contour nearest p (its start or a segment end).
bool NearestVertex(CCadElement& contour, const VessaPoint& p, VessaPoint& vertex) {
  int index = 0;
  return contour.FindNearestVertex(p.x, p.y, vertex, index);
}

void StartAt(CCadElement& contour, const VessaPoint& vertex) {
  cam::MoveStartPoint(contour, CPunto2D{vertex.x, vertex.y});
}

// Does nothing when the start is already within distance, and otherwise moves it only to a vertex
// that is strictly nearer to the region's start.
void AlignOuter(CCadElement& region, CCadElement& outer, double distance) {
  VessaPoint s, o, vertex;
  if (!region.GetEndPoint(0, s) || !outer.GetEndPoint(0, o) || Distance(o, s) <= distance) return;
  if (NearestVertex(outer, s, vertex) && Distance(vertex, s) < Distance(o, s)) StartAt(outer, vertex);
}

void AlignHole(CCadElement& hole, CVessaCurves& contours, double distance) {
  VessaPoint h;
  if (!hole.GetEndPoint(0, h)) return;
  // This limit only narrows the search; a start is moved only if the vertex found is also nearer
  // than distance.
  double best = (distance + 1) * kContourStartSearchFactor;
  CCadElement* found = nullptr;
  VessaPoint at{0, 0};
  // Stops before the last contour, the largest after the sort, so a hole never moves the outer
  // contour's start. With a single contour nothing is searched.
  for (int i = 0; i + 1 < contours.GetSize(); ++i) {
    VessaPoint vertex;
    if (!NearestVertex(*contours.GetAt(i), h, vertex) || Distance(vertex, h) >= best) continue;
    best = Distance(vertex, h);
    found = contours.GetAt(i);
    at = vertex;
  }
  if (found && best < distance) StartAt(*found, at);
}

}  // namespace

namespace cam {

void AlignContourStarts(CCadElement& region, CVessaCurves& contours, double distance) {
  SortByArea(contours, true);
  if (contours.GetSize() == 0) return;
  AlignOuter(region, *contours.GetAt(contours.GetSize() - 1), distance);
  for (int h = 0; h < region.GetHoleCount(); ++h)
    if (CCadElement* hole = region.GetHole(h)) AlignHole(*hole, contours, distance);
}

void OrderContoursNearest(CCadElement& region, CVessaCurves& contours) {
  VessaPoint current;
  if (region.GetHoleCount() <= 1 || !region.GetEndPoint(0, current)) return;
  std::vector<int> work;
  for (int i = 0; i < contours.GetSize(); ++i) work.push_back(i);
  std::vector<int> order;
  bool changed = false;
  while (!work.empty()) {
    int best = -1;
    double bestDistance = 0;
    VessaPoint start;
    // k advances only when nothing was erased, because an erase shifts the next index into
    // position k. Erasing here cannot disturb best, which is always below k.
    for (std::size_t k = 0; k < work.size();) {
      if (!contours.GetAt(work[k])->GetEndPoint(0, start)) {
        work.erase(work.begin() + static_cast<long>(k));
        continue;
      }
      if (best < 0 || Distance(start, current) < bestDistance) {
        best = static_cast<int>(k);
        bestDistance = Distance(start, current);
      }
      ++k;
    }
    if (best < 0) break;
    // Position 0 is the earliest contour still waiting, so any other choice departs from the
    // existing order. With starts 5, 2 and 9 away from the current point, best is 1 and the list
    // will be refilled.
    if (best != 0) changed = true;
    const int taken = work[static_cast<std::size_t>(best)];
    contours.GetAt(taken)->GetEndPoint(1, current);
    order.push_back(taken);
    work.erase(work.begin() + best);
  }
  if (!changed) return;
  CVessaCurves result;
  // Copies are made before RemoveAll because the sources live in contours. An order found as 1, 0,
  // 2 is written back as 2, 0, 1.
  for (auto it = order.rbegin(); it != order.rend(); ++it) result.NewElement()->Copy(*contours.GetAt(*it));
  contours.RemoveAll();
  for (int i = 0; i < result.GetSize(); ++i) contours.NewElement()->Copy(*result.GetAt(i));
}

void OrientContoursLikeLoops(CCadElement& region, CVessaCurves& contours) {
  for (int i = 0; i < contours.GetSize(); ++i) {
    CCadElement& contour = *contours.GetAt(i);
    VessaPoint start;
    if (!contour.GetEndPoint(0, start)) continue;
    // A negative result stands for the outer boundary; otherwise it is the index of a hole.
    const int loop = region.FindNearestLoop(start.x, start.y);
    CCadElement* owner = loop < 0 ? &region : region.GetHole(loop);
    if (!owner) continue;
    const double a = GetPathSignedArea(contour.GetCurve(), false);
    const double b = GetPathSignedArea(owner->GetCurve(), false);
    // True exactly when the signed areas have opposite signs: 4 and -3 give 7 > 1 and reverse, 4
    // and 3 give 1 > 7 and do not. A zero area gives equality and leaves the contour alone.
    if (std::fabs(a - b) > std::fabs(a + b)) Reverse(contour);
  }
}

}  // namespace cam
