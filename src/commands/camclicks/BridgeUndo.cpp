// The bridge copies of a kind-18 undo step (see BridgeUndo.h).
#include "commands/camclicks/BridgeUndo.h"

#include <memory>

#include "cam/bridges/Bridge.h"
#include "cam/machining/EntityMachining.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/UndoServices.h"
#include "drawing/undo/UndoDisegno.h"

namespace commands::camclicks {
namespace {

// The copied bridges as the step writes them when it closes.
class BridgeCopies : public UndoBridgeList {
 public:
  void Write(CFile& f) const override { bridges.Write(f); }
  CBridgeList bridges;
};

}  // namespace

void BeginBridgeStep(CDisegnoCore& drawing, const std::vector<CCadElement*>& regions) {
  drawing.BeginUndoOperation(kUndoBridges);
  CUndoDisegno* recorder = drawing.GetRecorder();
  if (recorder == nullptr) return;
  auto copies = std::make_unique<BridgeCopies>();
  for (CCadElement* region : regions) {
    if (const CEntityMachining* m = cam::Machining(*region)) copies->bridges.AddFrom(m->bridges, region->GetId());
    recorder->AddElementId(region->GetId());
  }
  recorder->SetBridgeList(std::move(copies));
}

}  // namespace commands::camclicks
