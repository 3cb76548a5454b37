// The CAM view's own command map (see CamViewMap.h).
#include "docwindows/commands/CamViewMap.h"

#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/status/SnapToggles.h"
#include "docwindows/view/ViewCam.h"

namespace docwindows {

// A row of kind View gives the same empty string as an unknown id.
std::string CamMenuKeyword(int id) {
  const CadCommand* row = FindCamCommand(id);
  return row != nullptr && row->kind != CommandKind::View ? row->keyword : std::string();
}

// Ids that SnapCommandChecked has no answer for come out unchecked; the snap mode is the view's
// own.
bool CamSwitchChecked(const CViewCam& view, int id) {
  return SnapCommandChecked(id, view.activeSnaps_, view.State().gridShown, view.snapMode_).value_or(false);
}

}  // namespace docwindows
