// Closed outlines made into regions (see OutlineRegions.h).
#include "editing/offsets/OutlineRegions.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/cutting/ContainerJoin.h"
#include "editing/picking/ElementContainment.h"
#include "editing/polylines/PolylineClose.h"
#include "editing/queries/ElementMeasures.h"

namespace outline_regions {

// Turns closed outlines into regions in two passes over one container. The first chains open
// pieces end to end into rings, joins each ring in a scratch container and appends the resulting
// polyline, so that the second pass finds it beside the outlines that were already closed. The
// second sorts outlines by area, links each to its nearest container and makes those at even depth
// regions, with their direct children as holes. Source elements are collected by id and removed
// only after each pass, because the passes work with container indices and element pointers.
struct Ends {
  int index = -1;
  VessaPoint start{0, 0}, end{0, 0};
};

bool Near(const VessaPoint& a, const VessaPoint& b, double t) { return std::hypot(a.x - b.x, a.y - b.y) <= t; }

// Closed polylines are left out here, since they go straight to the nesting pass.
bool IsRingPiece(CCadElement& e) {
  const int type = e.GetType();
  return !e.IsErased() && (type == kTypeLine || type == kTypeArc || type == kTypePolyline) && e.GetCurve() != nullptr &&
         !e.IsClosed();
}

// The rings of open elements: each the container indices of its elements in walking order.
std::vector<std::vector<int>> FindRings(CVessaCurves& c, double t) {
  std::vector<Ends> open;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    Ends ends;
    ends.index = i;
    if (IsRingPiece(e) && e.GetEndPoint(0, ends.start) && e.GetEndPoint(1, ends.end)) open.push_back(ends);
  }
  std::vector<bool> used(open.size(), false);
  std::vector<std::vector<int>> rings;
  for (std::size_t k = 0; k < open.size(); ++k) {
    if (used[k]) continue;
    used[k] = true;
    std::vector<std::size_t> walk{k};
    VessaPoint tip = open[k].end;
    bool closed = Near(tip, open[k].start, t);  // one element whose ends meet
    // Follows the free end from piece to piece. With lines (0,0)-(10,0), (10,5)-(10,0) and
    // (10,5)-(0,0), the tip goes from (10,0) to (10,5), the second line being walked backwards,
    // then to (0,0), which closes the ring.
    while (!closed) {
      std::size_t found = open.size();
      int count = 0;
      bool reversed = false;
      for (std::size_t m = 0; m < open.size(); ++m) {
        if (used[m]) continue;
        const bool atStart = Near(open[m].start, tip, t), atEnd = Near(open[m].end, tip, t);
        if (!atStart && !atEnd) continue;
        ++count;
        found = m;
        reversed = !atStart;
      }
      if (count != 1) break;  // a dead end or a branch: no ring
      used[found] = true;
      walk.push_back(found);
      tip = reversed ? open[found].start : open[found].end;
      closed = Near(tip, open[k].start, t);
    }
    if (!closed) continue;
    std::vector<int> ring;
    for (std::size_t m : walk) ring.push_back(open[m].index);
    rings.push_back(std::move(ring));
  }
  return rings;
}

// The ring joined into one closed polyline appended to c; false (c unchanged) when the join does
// not give exactly one closed outline.
bool JoinRing(CVessaCurves& c, const std::vector<int>& ring, double t) {
  // Joining copies keeps the originals intact when the result is rejected.
  CVessaCurves scratch(CVessaCurves::ShareTables{}, c);
  for (int index : ring) scratch.AddCopyKeepId(*c.GetAt(index));
  JoinTouching(scratch, t);
  CCadElement* joined = nullptr;
  for (int i = 0; i < scratch.GetSize(); ++i) {
    if (scratch.GetAt(i)->IsErased()) continue;
    // A second live element means the pieces did not merge into one outline.
    if (joined != nullptr) return false;
    joined = scratch.GetAt(i);
  }
  if (joined == nullptr || joined->GetType() != kTypePolyline) return false;
  if (!joined->IsClosed()) SnapClosePath(*joined);
  if (!joined->IsClosed() && !CloseWithVertex(*joined)) return false;
  CCadElement& added = *c.NewElement();
  // The new element's own id is put back after the copy, so that it does not share one with the
  // joined polyline.
  const std::int32_t id = added.GetId();
  added.Copy(*joined);
  added.SetId(id);
  return true;
}

bool IsOutline(CCadElement& e) {
  if (e.IsErased()) return false;
  if (e.GetType() == kTypeCircle) return true;
  return e.GetType() == kTypePolyline && e.IsClosed() && IsSimpleClosed(e);
}

struct Outline {
  CCadElement* element = nullptr;
  double area = 0;
  int parent = -1;  // the smallest outline around it, -1 for none
  int depth = 0;
};

// Walks from the back so that a removal does not shift the indices still to be visited.
void RemoveByIds(CVessaCurves& c, const std::set<std::int32_t>& ids) {
  for (int i = c.GetSize() - 1; i >= 0; --i)
    if (ids.count(c.GetAt(i)->GetId()) != 0) c.RemoveAt(i);
}

}  // namespace outline_regions

editing::OutlineRegionsReport editing::ClosedOutlinesToRegions(CVessaCurves& c, double t) {
  using namespace outline_regions;
  OutlineRegionsReport report;
  std::set<std::int32_t> taken;
  for (const std::vector<int>& ring : FindRings(c, t)) {
    if (!JoinRing(c, ring, t)) continue;
    ++report.rings;
    // The ring's indices still hold here because joined polylines are only appended.
    for (int index : ring) taken.insert(c.GetAt(index)->GetId());
  }
  RemoveByIds(c, taken);
  taken.clear();

  std::vector<Outline> outlines;
  for (int i = 0; i < c.GetSize(); ++i)
    if (IsOutline(*c.GetAt(i))) outlines.push_back(Outline{c.GetAt(i), std::fabs(GetArea(*c.GetAt(i))), -1, 0});
  // Largest first, so that every outline's candidates for its parent come before it.
  std::stable_sort(outlines.begin(), outlines.end(),
                   [](const Outline& a, const Outline& b) { return a.area > b.area; });
  // Areas 100, 64 and 16 nested in each other get depths 0, 1 and 2: the 64 becomes a hole of the
  // 100, and the 16 a region of its own. Outlines of equal area never become each other's parent.
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    for (std::size_t j = i; j-- > 0;) {
      if (outlines[j].area > outlines[i].area && ContainsElement(*outlines[j].element, *outlines[i].element)) {
        outlines[i].parent = static_cast<int>(j);
        outlines[i].depth = outlines[j].depth + 1;
        break;  // the nearest larger one that holds it is the smallest around it
      }
    }
  }
  const int count = static_cast<int>(outlines.size());
  for (int i = 0; i < count; ++i) {
    if (outlines[static_cast<std::size_t>(i)].depth % 2 != 0) continue;
    CCadElement& boundary = *outlines[static_cast<std::size_t>(i)].element;
    CCadElement& region = *c.NewElement();
    if (region.SetRegion(boundary, true, false, 0) == 0) {
      // The refused region is still the last element, so this drops it; its boundary and the
      // outlines inside stay, as their ids were not taken.
      c.RemoveAt(c.GetSize() - 1);
      continue;
    }
    region.SetLayer(boundary.GetLayer());
    region.SetColor(boundary.GetColor());
    taken.insert(boundary.GetId());
    ++report.regions;
    // A parent sorts before its children, so the search can start after i.
    for (int k = i + 1; k < count; ++k) {
      Outline& hole = outlines[static_cast<std::size_t>(k)];
      if (hole.parent != i) continue;
      // The hole as a closed polyline: its outline as a region's boundary makes one of a circle too.
      CCadElement outline(0);
      if (outline.SetRegion(*hole.element, true, false, 0) == 0) continue;
      CCadElement polyline(0);
      polyline.SetCurve(outline.GetCurve(), kTypePolyline);
      // A refused hole keeps its element in the container, and the region is made without it.
      if (region.AddHole(polyline, true, false, 0) == 0) continue;
      taken.insert(hole.element->GetId());
      ++report.holes;
    }
  }
  RemoveByIds(c, taken);
  return report;
}
