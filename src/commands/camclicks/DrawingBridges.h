// The bridges of a CAM drawing as the bridge states reach them: selecting all or those inside a
// rectangle, the values of the first selected one and the change of the selected ones, with
// the bridge parameters dialog given by the view.
#pragma once
#include <functional>
#include <vector>

#include "commands/bridges/BridgeSeam.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CDisegnoCore;

namespace commands::camclicks {

// The regions of the container that carry machining attributes, in drawing order.
std::vector<CCadElement*> RegionsWithBridges(CDisegnoCore& drawing);
// Selects the bridges inside the rectangle of the two corners; the number selected afterwards.
int SelectBridgesInWindow(CDisegnoCore& drawing, const CPunto2D& a, const CPunto2D& b);
int CountSelectedBridges(CDisegnoCore& drawing);

class DrawingBridges : public BridgeSeam {
 public:
  // The dialog shows the values and returns true with the new ones on OK.
  using Dialog = std::function<bool(cam::BridgeParameterValues&)>;
  // drawing is borrowed; inch gives the smallest length and height.
  DrawingBridges(CDisegnoCore& drawing, bool inch, Dialog dialog)
      : drawing_(drawing), inch_(inch), dialog_(std::move(dialog)) {}

  int SelectAllBridges(bool select) override;
  bool SelectedBridgeValues(double& length, double& thickness) override;
  // The confirmed values are raised to the smallest length and height.
  bool RunParametersDialog(cam::BridgeParameterValues& values) override;
  int ApplyToSelected(const cam::BridgeParameterValues& values) override;

 private:
  CDisegnoCore& drawing_;
  bool inch_;
  Dialog dialog_;
};

}  // namespace commands::camclicks
