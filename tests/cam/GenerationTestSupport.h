// Shared by the toolpath generation tests: toolpaths with a slot drill, regions with square holes
// and the paths a toolpath left in an element's lists.
#pragma once
#include <vector>

#include "CamTestSupport.h"
#include "cam/toolpaths/ToolpathParam.h"

namespace gentest {

// A toolpath of the kind with id 1 on the elements, a slot drill of diameter D and stepover s.
inline void MakeToolpath(CToolpathParam& t, int kind, std::vector<std::int32_t> elements, double diameter = 6,
                         double stepover = 2) {
  t.name = "test toolpath";
  t.kind = kind;
  t.id = 1;
  t.elementIds = std::move(elements);
  t.tool.type = kToolSlotDrill;
  t.tool.name = "slot";
  t.tool.diameter = diameter;
  t.tool.fluteLength = 20;
  t.tool.stepover = stepover;
  t.finalDepth = 3;
  t.tolerance = 0;
}

// A square hole with the lower-left corner at (x, y) added to the region.
inline void AddSquareHole(CCadElement& region, double x, double y, double side) {
  CCadElement hole(0);
  SetRectangle(hole, CPunto2D{x, y}, side, side, 0, 0);
  region.AddHole(hole, false, false, 0);
}

// The elements of a stage list tagged with the toolpath.
inline std::vector<CCadElement*> PathsOf(CCadElement& element, int stage, int id = 1) {
  std::vector<CCadElement*> out;
  CVessaCurves& list = cam::Machining(element)->Paths(stage);
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->GetLayer() == -id) out.push_back(list.GetAt(i));
  return out;
}

}  // namespace gentest
