// What the CAM view's bridge states ask of the CAM work: selecting the drawing's bridges, the
// values of the selected ones, the bridge parameters dialog and the change of the selected
// bridges. The CAM view's host gives it; a view without one has no bridges.
#pragma once
#include "cam/dialogs/BridgeForms.h"

namespace commands {

class BridgeSeam {
 public:
  virtual ~BridgeSeam() = default;
  // Selects (or deselects) every bridge of the drawing; the number selected afterwards.
  virtual int SelectAllBridges(bool select) = 0;
  // The length of the first selected bridge found (regions in drawing order from the second
  // element on, bridges in list order) and its region's thickness; false, with the values
  // untouched, when no bridge is selected.
  virtual bool SelectedBridgeValues(double& length, double& thickness) = 0;
  // The bridge parameters dialog on the values; true when it was confirmed.
  virtual bool RunParametersDialog(cam::BridgeParameterValues& values) = 0;
  // Inside the open undo step (kind 18): drops the generated toolpaths of the regions with
  // selected bridges, records them and their bridges, gives every selected bridge the length
  // when applyLength and its region the thickness when applyHeight. The number of bridges changed.
  virtual int ApplyToSelected(const cam::BridgeParameterValues& values) = 0;
};

}  // namespace commands
