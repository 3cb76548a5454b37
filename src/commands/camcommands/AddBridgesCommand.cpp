// ADD_BRIDGES: the add-bridges dialog, the wait for regions it may ask for, and the automatic
// bridges on every contour of the chosen regions as one undo step (see CamCommands.h).
#include <cmath>
#include <memory>

#include "cam/CamUnits.h"
#include "cam/bridges/Bridge.h"
#include "cam/bridges/BridgePlacement.h"
#include "cam/machining/EntityMachining.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commands/camcommands/CamCommandSteps.h"
#include "commands/camcommands/CamCommands.h"
#include "commands/states/CommandTexts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace commands::camcommands {
namespace {

// The copies of the changed regions' bridges the undo step keeps.
class BridgeCopies : public UndoBridgeList {
 public:
  void Write(CFile& f) const override { list.Write(f); }
  CBridgeList list;
};

// A selection wait of these commands was left with Esc: its narrowed filter is still saved.
bool WaitAbandoned(const CommandSession& s) {
  return s.savedTypeFilter == kRegionsFilter || s.savedTypeFilter == kVectorsFilter;
}

bool Chosen(const CCadElement& e, const cam::AddBridgesValues& values) {
  if (e.IsErased() || e.GetType() != kTypeRegion) return false;
  return values.regionChoice == 0 || e.IsSelected();
}

// The dialog's values as the automatic layout of one contour takes them.
cam::AutoBridgeSettings SettingsOf(const cam::AddBridgesValues& values) {
  cam::AutoBridgeSettings settings;
  settings.byCount = values.mode == 0;
  settings.count = values.number;
  settings.spacing = values.spacing;
  settings.minimum = values.minimum;
  settings.maximum = values.maximum;
  settings.length = values.length;
  settings.thickness = values.height;
  return settings;
}

// The profiling toolpath that machines the region first; null when none does.
const CToolpathParam* ProfilingOf(CDisegnoCam& drawing, std::int32_t regionId) {
  const CToolpathList* list = cam::ToolpathListOf(drawing);
  for (int i = 0; list != nullptr && i < list->GetSize(); ++i) {
    const CToolpathParam* t = list->GetAt(i);
    if (t->kind == kToolpathProfiling && t->IndexOfElement(regionId) >= 0) return t;
  }
  return nullptr;
}

// Whether the contour's loop holds the bridges with room to cut between them: the tool-centre
// loop of the region's profiling toolpath (the contour itself while there is none) must be longer
// than the bridges plus one cutting width after each, or the piece between two bridges would be
// gone and the contour never cut below the bridge top.
bool HasRoomForBridges(CDisegnoCam& drawing, CCadElement& region, int contour, const cam::AddBridgesValues& values) {
  const bool inch = drawing.GetContainer()->IsInch();
  const CToolpathParam* t = ProfilingOf(drawing, region.GetId());
  double width = 0;
  double reach = 0;
  if (t != nullptr) {
    width = t->tool.GetCuttingWidth(t->finalDepth, inch);
    reach = width + MmToDrawingUnits(std::fabs(t->allowance), inch) + MmToDrawingUnits(1.0, inch);
  }
  bool found = false;
  const double loop = cam::ToolCentreLoopLength(region, contour, t != nullptr ? t->id : 0, reach, found);
  const int n = cam::AutoBridgeCount(SettingsOf(values), loop);
  return n == 0 || loop > n * (values.length + (found ? width : 0.0));
}

// Every chosen region from the second element on (the first is the material block) loses its
// bridges and gets new ones, inside the open step, on each contour with room for them; the number
// of regions changed, and in skipped the contours left without bridges.
int PlaceOnChosenRegions(CDisegnoCam& drawing, const cam::AddBridgesValues& values, int& skipped) {
  CVessaCurves& container = *drawing.GetContainer();
  CUndoDisegno& step = *drawing.GetRecorder();
  auto before = std::make_unique<BridgeCopies>();
  int count = 0;
  skipped = 0;
  drawing::DrawingUse use(drawing);  // the backup never sees bridges half placed
  for (int i = 1; i < container.GetSize(); ++i) {
    CCadElement* region = container.GetAt(i);
    if (region == nullptr || !Chosen(*region, values)) continue;
    CEntityMachining* machining = cam::Machining(*region, true);
    if (machining == nullptr) continue;
    if (values.existingChoice != 1 && machining->bridges.GetSize() > 0) continue;
    before->list.AddFrom(machining->bridges, region->GetId());
    step.AddElementId(region->GetId());
    machining->bridges.RemoveAll();
    region->RemoveToolpathsOfOperation2(-1);  // the pieces between the old bridges
    region->RemoveToolpathsOfOperation3(-1);
    for (int k = -1; k < region->GetHoleCount(); ++k) {
      if (HasRoomForBridges(drawing, *region, k, values)) {
        PosizionaPontiContorno(*region, k, values);
      } else {
        ++skipped;
      }
    }
    ++count;
  }
  step.SetBridgeList(std::move(before));
  return count;
}

void ApplyDialog(CommandSession& s, CDisegnoCam& drawing, const cam::AddBridgesValues& values) {
  s.edit.bridgeLength = values.length;
  s.edit.bridgeThickness = values.height;
  drawing.BeginUndoOperation(kUndoBridges);
  int skipped = 0;
  const int count = PlaceOnChosenRegions(drawing, values, skipped);
  if (count > 0) {
    steps::RecordStep(s, drawing, steps::Counted(text::kAddedBridges, count),
                      steps::Counted(text::kAddingBridgesLabel, count));
  } else {
    drawing.ResetUndo();
  }
  if (skipped > 0)
    platform::ShowMessage(platform::FormatString(platform::kStrBridgesSkipped, {static_cast<long long>(skipped)}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

}  // namespace

void PosizionaPontiContorno(CCadElement& region, int contourIndex, const cam::AddBridgesValues& values) {
  cam::PlaceBridgesOnContour(region, contourIndex, SettingsOf(values));
}

int AggiungiPonti(CommandSession& s, CamCommandSeam& seam, const std::string& keyword) {
  cam::AddBridgesValues& values = seam.AddBridgesValues();
  values.length = s.edit.bridgeLength;
  values.height = s.edit.bridgeThickness;
  const bool firstEntry = s.pendingRunningCode != running::kAddBridges;
  // Read before the end of the previous command puts the saved filter in force, so the filter
  // the user had is the one given back; after a wait left with Esc the narrowed filter is still
  // in force, and the one from before that wait is kept.
  if (firstEntry && !WaitAbandoned(s)) seam.bridgesFilter = steps::FilterInForce(seam);
  s.TerminaComando(kEndRedraw);
  if (firstEntry) steps::PutFilter(s, kRegionsFilter);
  s.runningCommand = running::kAddBridges;
  s.Host().RedrawAtOnce();
  const int end = seam.RunAddBridgesDialog();
  if (end == kDialogSelect) {
    s.AttendiSelezione(keyword, steps::Filled(commands::text::kSelectObjectsFor, text::kAddingBridges));
    return 1;
  }
  s.pendingRunningCode = 0;
  steps::PutFilter(s, seam.bridgesFilter);
  CDisegnoCam* drawing = seam.Drawing();
  if (end != kDialogOk || drawing == nullptr || drawing->GetContainer() == nullptr) {
    s.TerminaComando(kEndRedraw);
    return 1;
  }
  ApplyDialog(s, *drawing, values);
  s.showBridges = 1;
  s.TerminaComando(kEndEdit);
  return 1;
}

}  // namespace commands::camcommands
