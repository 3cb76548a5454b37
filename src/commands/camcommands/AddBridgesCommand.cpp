// ADD_BRIDGES: the add-bridges dialog, the wait for regions it may ask for, and the automatic
// bridges on every contour of the chosen regions as one undo step (see CamCommands.h).
#include <memory>

#include "cam/bridges/Bridge.h"
#include "cam/bridges/BridgePlacement.h"
#include "cam/machining/EntityMachining.h"
#include "commands/camcommands/CamCommandSteps.h"
#include "commands/camcommands/CamCommands.h"
#include "commands/states/CommandTexts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DrawingUse.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"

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

// Every chosen region from the second element on (the first is the material block) loses its
// bridges and gets new ones, inside the open step; the number of regions changed.
int PlaceOnChosenRegions(CDisegnoCam& drawing, const cam::AddBridgesValues& values) {
  CVessaCurves& container = *drawing.GetContainer();
  CUndoDisegno& step = *drawing.GetRecorder();
  auto before = std::make_unique<BridgeCopies>();
  int count = 0;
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
    PosizionaPontiContorno(*region, -1, values);
    for (int k = 0; k < region->GetHoleCount(); ++k) PosizionaPontiContorno(*region, k, values);
    ++count;
  }
  step.SetBridgeList(std::move(before));
  return count;
}

void ApplyDialog(CommandSession& s, CDisegnoCam& drawing, const cam::AddBridgesValues& values) {
  s.edit.bridgeLength = values.length;
  s.edit.bridgeThickness = values.height;
  drawing.BeginUndoOperation(kUndoBridges);
  const int count = PlaceOnChosenRegions(drawing, values);
  if (count > 0) {
    steps::RecordStep(s, drawing, steps::Counted(text::kAddedBridges, count),
                      steps::Counted(text::kAddingBridgesLabel, count));
  } else {
    drawing.ResetUndo();
  }
}

}  // namespace

void PosizionaPontiContorno(CCadElement& region, int contourIndex, const cam::AddBridgesValues& values) {
  cam::AutoBridgeSettings settings;
  settings.byCount = values.mode == 0;
  settings.count = values.number;
  settings.spacing = values.spacing;
  settings.minimum = values.minimum;
  settings.maximum = values.maximum;
  settings.length = values.length;
  settings.thickness = values.height;
  cam::PlaceBridgesOnContour(region, contourIndex, settings);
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
  s.TerminaComando({false, true, false, true});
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
    s.TerminaComando({false, true, false, true});
    return 1;
  }
  ApplyDialog(s, *drawing, values);
  s.showBridges = 1;
  s.TerminaComando({true, true, false, true});
  return 1;
}

}  // namespace commands::camcommands
