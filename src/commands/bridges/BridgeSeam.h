// What the CAM view's bridge states ask of the CAM work: selecting the drawing's bridges, the
// values of the selected ones, the bridge parameters dialog and the change of the selected
// bridges. The CAM view's host gives it; a view without one has no bridges.
#pragma once

namespace commands {

class BridgeSeam {
 public:
  virtual ~BridgeSeam() = default;
  // Selects (or deselects) every bridge of the drawing; the number selected afterwards.
  virtual int SelectAllBridges(bool select) = 0;
  // The length and thickness of the last selected bridge found (elements in drawing order);
  // false, with the values untouched, when no bridge is selected.
  virtual bool SelectedBridgeValues(double& length, double& thickness) = 0;
  // The bridge parameters dialog on the values; true when it was confirmed (the values changed).
  virtual bool RunParametersDialog(double& length, double& thickness) = 0;
  // Inside the open undo step (kind 18): drops the generated toolpaths of the elements with
  // selected bridges, records them and their bridges, and sets the changed values on every
  // selected bridge. The number of bridges changed.
  virtual int ApplyToSelected(bool lengthChanged, double length, bool thicknessChanged, double thickness) = 0;
};

}  // namespace commands
