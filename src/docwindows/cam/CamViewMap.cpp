// The CAM view's own command map (see CamViewMap.h).
#include "docwindows/cam/CamViewMap.h"

#include "docwindows/cam/CamPane.h"
#include "docwindows/cam/StatusDialogBarCam.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/commands/SnapToggles.h"
#include "docwindows/view/ViewCam.h"

namespace docwindows {

namespace {

// Runs CAM view commands by id and reports the state of the grid and snap switches.
// RunCamViewCommand handles zooms, redraw, grid and snaps directly on the view; any other id is
// looked up in the keyword table and its keyword goes to the command pane. CamSwitchChecked reads
// the view's switches, the same state the commands change, so a check mark needs no copy of its
// own.
struct KeywordCommand {
  int id;
  const char* keyword;
};
// A new keyword command needs its row here: without one RunCamViewCommand returns false for the
// id, and the menus do not make the entry wait for the interpreter.
constexpr KeywordCommand kKeywordCommands[] = {
    {34091, "SHOW_START_POINT"}, {34092, "MOVE_START_POINT"}, {34093, "INVERT_ROT"},  {34094, "SHOW_VERTICES"},
    {34095, "SHOW_BRIDGES"},     {34097, "ADD_BRIDGES"},      {34098, "ADD_BRIDGE"},  {34099, "MOVE_BRIDGE"},
    {34100, "DEL_BRIDGE"},       {34112, "BRIDGES_PAR"},      {34115, "ADD_PROFILING_TP"}, {34122, "MOD_TP"},
    {34139, "ADD_MACHINE_ALONG_VECTOR_TP"},
};

void RefreshStrip(CViewCam& view) {
  // The cast gives null when there is no bar or it is of another type, and the refresh is then
  // skipped.
  if (auto* strip = dynamic_cast<CStatusDialogBarCam*>(view.m_pStatusDialogBar.data())) strip->AggiornaPulsanti();
}

}  // namespace

std::string CamMenuKeyword(int id) {
  for (const KeywordCommand& k : kKeywordCommands)
    if (k.id == id) return k.keyword;
  // Callers take an empty result to mean that the id is no keyword command, so no row may hold an
  // empty keyword.
  return {};
}

bool RunCamViewCommand(CViewCam& view, CamPane* pane, int id) {
  CSnapAttivi& snaps = view.m_SnapAttivi;
  // Cases that break go on to refresh the status strip; cases that return true skip it, as the
  // zooms and the single snap modes do.
  switch (id) {
    case kCmdZoomExtents: view.OnZoomExtents(); return true;
    case kCmdZoomIn: view.OnZoomIn(); return true;
    case kCmdZoomOut: view.OnZoomOut(); return true;
    case kCmdRedraw: view.Ridisegna(true); return true;
    case kCmdShowGrid:
      view.State().gridShown = view.State().gridShown != 0 ? 0 : 1;
      view.Ridisegna(true);
      break;
    case kCmdSnapEndPoint: ToggleSnapMode(snaps, kSnapEndPoint); return true;
    case kCmdSnapMidPoint: ToggleSnapMode(snaps, kSnapMidPoint); return true;
    case kCmdSnapNearest: ToggleSnapMode(snaps, kSnapNearest); return true;
    case kCmdSnapNode: ToggleSnapMode(snaps, kSnapNode); return true;
    case kCmdSnapVertex: ToggleSnapMode(snaps, kSnapVertex); return true;
    case kCmdSnapNone: SnapNone(snaps, view.m_nSnapMode); break;
    case kCmdObjectSnap: ToggleObjectSnap(snaps); break;
    case kCmdGridSnap: ToggleGridSnap(snaps, view.m_nSnapMode); break;
    case kCmdPolarSnap: TogglePolarSnap(snaps); break;
    case kCmdSmartPolarSnap: ToggleSmartPolarSnap(snaps); break;
    case kCmdOrthoSnap: ToggleOrthoSnap(snaps); break;
    default: {
      const std::string keyword = CamMenuKeyword(id);
      if (keyword.empty()) return false;
      if (pane != nullptr) pane->EseguiComando(keyword);
      // True means that the id belongs to this map, not that the command ran: it is also returned
      // without a pane.
      return true;
    }
  }
  RefreshStrip(view);
  return true;
}

bool CamSwitchChecked(const CViewCam& view, int id) {
  const CSnapAttivi& s = view.m_SnapAttivi;
  switch (id) {
    case kCmdShowGrid: return view.State().gridShown != 0;
    case kCmdGridSnap: return s.GridSnap != 0;
    case kCmdPolarSnap: return s.PolarSnap != 0;
    case kCmdSmartPolarSnap: return s.SmartPolarSnap != 0;
    case kCmdOrthoSnap: return s.OrthoSnap != 0;
    case kCmdObjectSnap: return s.ObjectSnap != 0;
    case kCmdSnapNone: return SnapNoneChecked(s, view.m_nSnapMode);
    // The mode bits are read apart from the main switch: with ObjectSnap 0 and the end point bit
    // set, the end point entry is checked while the object snap entry is not.
    case kCmdSnapEndPoint: return (s.ObjectSnapModes & kSnapEndPoint) != 0;
    case kCmdSnapMidPoint: return (s.ObjectSnapModes & kSnapMidPoint) != 0;
    case kCmdSnapNearest: return (s.ObjectSnapModes & kSnapNearest) != 0;
    case kCmdSnapNode: return (s.ObjectSnapModes & kSnapNode) != 0;
    case kCmdSnapVertex: return (s.ObjectSnapModes & kSnapVertex) != 0;
    default: return false;
  }
}

}  // namespace docwindows
