// The CAM view's own command map (see CamViewMap.h).
#include "docwindows/commands/CamViewMap.h"

#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/status/SnapToggles.h"
#include "docwindows/view/ViewCam.h"

namespace docwindows {

std::string CamMenuKeyword(int id) {
  const CadCommand* row = FindCamCommand(id);
  return row != nullptr && row->kind != CommandKind::View ? row->keyword : std::string();
}

bool CamSwitchChecked(const CViewCam& view, int id) {
  const CSnapAttivi& s = view.activeSnaps_;
  switch (id) {
    case kCmdShowGrid: return view.State().gridShown != 0;
    case kCmdGridSnap: return s.GridSnap != 0;
    case kCmdPolarSnap: return s.PolarSnap != 0;
    case kCmdSmartPolarSnap: return s.SmartPolarSnap != 0;
    case kCmdOrthoSnap: return s.OrthoSnap != 0;
    case kCmdObjectSnap: return s.ObjectSnap != 0;
    case kCmdSnapNone: return SnapNoneChecked(s, view.snapMode_);
    case kCmdSnapEndPoint: return (s.ObjectSnapModes & kSnapEndPoint) != 0;
    case kCmdSnapMidPoint: return (s.ObjectSnapModes & kSnapMidPoint) != 0;
    case kCmdSnapNearest: return (s.ObjectSnapModes & kSnapNearest) != 0;
    case kCmdSnapNode: return (s.ObjectSnapModes & kSnapNode) != 0;
    case kCmdSnapVertex: return (s.ObjectSnapModes & kSnapVertex) != 0;
    default: return false;
  }
}

}  // namespace docwindows
