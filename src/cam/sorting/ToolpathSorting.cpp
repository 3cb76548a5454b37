// The three orders of a toolpath's machined elements: inner first (smallest box first), by id,
// and by rapid moves (each next element the one whose first path starts nearest to where the
// last one ended, from the home position).
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "cam/CamUnits.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace {

// A score of an id (smaller is better), or none when the id cannot be placed and is dropped.
using Score = std::function<std::optional<double>(std::int32_t id)>;

// Takes the best remaining id (the first in working order among equal scores) until none is
// left; after each choice taken(id) runs. Compares the result with the old order.
int SortByScore(std::vector<std::int32_t>& ids, const Score& score, const std::function<void(std::int32_t)>& taken) {
  if (ids.size() < 2) return 1;
  const std::vector<std::int32_t> old = ids;
  std::vector<std::int32_t> working = ids;
  ids.clear();
  while (!working.empty()) {
    bool found = false;
    std::size_t best = 0;
    double bestScore = 0;
    for (std::size_t i = 0; i < working.size();) {
      const std::optional<double> s = score(working[i]);
      if (!s) {
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // An infinite score still counts, as the largest: the first of several such wins.
      if (!found || *s < bestScore) {
        found = true;
        best = i;
        bestScore = *s;
      }
      ++i;
    }
    if (!found) break;
    const std::int32_t id = working[best];
    working.erase(working.begin() + static_cast<std::ptrdiff_t>(best));
    ids.push_back(id);
    if (taken) taken(id);
  }
  return ids == old ? 2 : 0;
}

// The stage list that holds the working paths of toolpath id: the second when it holds any.
int WorkingStage(const CEntityMachining& m, int id) { return m.HasPathsOf(2, id) ? 2 : 1; }

// The first and last path of toolpath id in the element's working list.
struct PathEnds {
  CCadElement* first = nullptr;
  CCadElement* last = nullptr;
};
PathEnds WorkingPathEnds(CCadElement& element, int id) {
  PathEnds ends;
  CEntityMachining* m = cam::Machining(element);
  if (m == nullptr) return ends;
  CVessaCurves& list = m->Paths(WorkingStage(*m, id));
  for (int i = 0; i < list.GetSize(); ++i) {
    CCadElement* path = list.GetAt(i);
    if (path == nullptr || path->GetLayer() != -id) continue;
    if (ends.first == nullptr) ends.first = path;
    ends.last = path;
  }
  return ends;
}

}  // namespace

int CToolpathParam::SortInnerFirst(CVessaCurves& container) {
  return SortByScore(
      elementIds,
      [&container](std::int32_t id) -> std::optional<double> {
        CCadElement* e = container.FindById(id);
        if (e == nullptr) return std::nullopt;
        const CRettangolo box = e->GetExtents();
        return box.Width() * box.Height();
      },
      nullptr);
}

int CToolpathParam::SortById(CVessaCurves& container) {
  (void)container;
  return SortByScore(
      elementIds, [](std::int32_t id) -> std::optional<double> { return double(id); }, nullptr);
}

int CToolpathParam::SortRapidMoves(CVessaCurves& container) {
  const bool inch = container.IsInch();
  double x = MmToDrawingUnits(homeX, inch), y = MmToDrawingUnits(homeY, inch);
  const int pathId = id;
  return SortByScore(
      elementIds,
      [&](std::int32_t elementId) -> std::optional<double> {
        CCadElement* e = container.FindById(elementId);
        if (e == nullptr) return std::nullopt;
        const PathEnds ends = WorkingPathEnds(*e, pathId);
        if (ends.first == nullptr) return std::nullopt;
        double sx = 0, sy = 0;
        if (!ends.first->GetEndPointXY(0, sx, sy)) return std::numeric_limits<double>::infinity();
        return std::hypot(sx - x, sy - y);
      },
      [&](std::int32_t elementId) {
        CCadElement* e = container.FindById(elementId);
        if (e == nullptr) return;
        const PathEnds ends = WorkingPathEnds(*e, pathId);
        double ex = 0, ey = 0;
        if (ends.last != nullptr && ends.last->GetEndPointXY(1, ex, ey)) {
          x = ex;
          y = ey;
        }
      });
}
