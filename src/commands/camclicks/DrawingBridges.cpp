// The drawing's bridges behind the bridge states (see DrawingBridges.h).
#include "commands/camclicks/DrawingBridges.h"

#include "cam/bridges/Bridge.h"
#include "cam/machining/EntityMachining.h"
#include "commands/camclicks/BridgeUndo.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"

namespace commands::camclicks {

// A region qualifies by its machining attributes, even with an empty bridge list. The other
// functions here dereference cam::Machining without a test because of this filter.
std::vector<CCadElement*> RegionsWithBridges(CDisegnoCore& drawing) {
  std::vector<CCadElement*> regions;
  CVessaCurves* container = drawing.GetContainer();
  if (container == nullptr) return regions;
  for (int i = 0; i < container->GetSize(); ++i) {
    CCadElement* e = container->GetAt(i);
    if (e != nullptr && !e->IsErased() && e->GetType() == kTypeRegion && cam::Machining(*e) != nullptr)
      regions.push_back(e);
  }
  return regions;
}

// The result counts the selected bridges of the whole drawing, not just those in the rectangle.
int SelectBridgesInWindow(CDisegnoCore& drawing, const CPunto2D& a, const CPunto2D& b) {
  for (CCadElement* region : RegionsWithBridges(drawing)) cam::Machining(*region)->bridges.SelectInWindow(a, b);
  return CountSelectedBridges(drawing);
}

int CountSelectedBridges(CDisegnoCore& drawing) {
  int n = 0;
  for (CCadElement* region : RegionsWithBridges(drawing)) n += cam::Machining(*region)->bridges.CountSelected();
  return n;
}

int DrawingBridges::SelectAllBridges(bool select) {
  for (CCadElement* region : RegionsWithBridges(drawing_)) cam::Machining(*region)->bridges.SelectAll(select);
  return CountSelectedBridges(drawing_);
}

// Length belongs to each bridge, thickness to the region's whole list. Both outputs stay untouched
// when false is returned.
bool DrawingBridges::SelectedBridgeValues(double& length, double& thickness) {
  CVessaCurves* container = drawing_.GetContainer();
  for (CCadElement* region : RegionsWithBridges(drawing_)) {
    if (container != nullptr && container->GetAt(0) == region) continue;  // the search starts at the second
    const CBridgeList& bridges = cam::Machining(*region)->bridges;
    for (int i = 0; i < bridges.GetSize(); ++i) {
      if (bridges.GetAt(i)->selected == 0) continue;
      length = bridges.GetAt(i)->length;
      thickness = bridges.thickness;
      return true;
    }
  }
  return false;
}

bool DrawingBridges::RunParametersDialog(cam::BridgeParameterValues& values) {
  // With no dialog set the result is the same as a cancel, and the values are not clamped.
  if (!dialog_ || !dialog_(values)) return false;
  cam::ClampBridgeParameters(values, inch_);
  return true;
}

// The regions are gathered first because BeginBridgeStep must copy their bridges before anything
// changes. With nothing selected no step is opened; otherwise the step is still open on return.
int DrawingBridges::ApplyToSelected(const cam::BridgeParameterValues& values) {
  std::vector<CCadElement*> changed;
  for (CCadElement* region : RegionsWithBridges(drawing_))
    if (cam::Machining(*region)->bridges.CountSelected() > 0) changed.push_back(region);
  if (changed.empty()) return 0;
  BeginBridgeStep(drawing_, changed);
  int n = 0;
  for (CCadElement* region : changed) {
    region->RemoveToolpathsOfOperation2(-1);
    region->RemoveToolpathsOfOperation3(-1);
    CBridgeList& bridges = cam::Machining(*region)->bridges;
    for (int i = 0; i < bridges.GetSize(); ++i) {
      CBridge& b = *bridges.GetAt(i);
      if (b.selected == 0) continue;
      if (values.applyLength) b.length = values.length;
      // Counts selected bridges, even when only the height is applied.
      ++n;
    }
    // One thickness serves the whole list, so unselected bridges change too: with one of three
    // selected, all three take the new height but n grows by 1.
    if (values.applyHeight) bridges.thickness = values.height;
  }
  return n;
}

}  // namespace commands::camclicks
