// The inward rings of an area clearance by spirals: the region shrunk again and again, depth
// first, walked with a stack of its own so that a wide region and a small step cannot exhaust
// the call stack.
#include <memory>
#include <vector>

#include "cam/generation/AreaClearance.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/offsets/RegionOffset.h"

namespace {

struct Level {
  std::unique_ptr<CVessaCurves> regions;
  int next = 0;
};

Level Shrunk(CCadElement& region, double distance) {
  Level level{std::make_unique<CVessaCurves>(), 0};
  OffsetRegionToRegions(region, *level.regions, -distance, false);
  return level;
}

void WriteRings(CCadElement& region, CVessaCurves& rings, int id) {
  CCadElement& outer = *rings.NewElement();
  outer.SetCurve(region.GetCurve(), kTypePolyline);
  outer.SetLayer(static_cast<std::int16_t>(-id));
  for (int h = 0; h < region.GetHoleCount(); ++h) {
    CCadElement* hole = region.GetHole(h);
    if (!hole) continue;
    CCadElement& ring = *rings.NewElement();
    ring.Copy(*hole);
    ring.SetLayer(static_cast<std::int16_t>(-id));
  }
}

}  // namespace

namespace cam {

void BuildOffsetRings(CCadElement& region, CVessaCurves& rings, double off, double step, int id) {
  std::vector<Level> stack;
  stack.push_back(Shrunk(region, off));
  if (!(step > kSmallestStepover)) return;
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next >= top.regions->GetSize()) {
      stack.pop_back();
      continue;
    }
    CCadElement& r = *top.regions->GetAt(top.next++);
    if (r.GetType() != kTypeRegion || !r.GetCurve()) continue;
    WriteRings(r, rings, id);
    stack.push_back(Shrunk(r, step));
  }
}

}  // namespace cam
