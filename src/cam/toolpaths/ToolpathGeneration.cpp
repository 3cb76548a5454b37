// The three generation stages of a toolpath over its machined elements, and the refusal of a
// toolpath whose tool has no shape (and so no cutting width).
#include "cam/toolpaths/ToolpathGeneration.h"

#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

namespace {

cam::StageGenerators g_generators;

cam::ElementGenerator GeneratorOf(const CToolpathParam& t, int stage) {
  const cam::StageGenerators& g = g_generators;
  if (stage == 2) return t.kind == kToolpathProfiling ? g.profilingStage2 : nullptr;
  if (stage == 3) return t.kind == kToolpathProfiling ? g.profilingStage3 : g.stage3;
  switch (t.kind) {
    case kToolpathProfiling:
      return g.profilingStage1;
    case kToolpathAreaClearance:
      return t.clearingMethod == 1 ? g.areaClearanceAlt : g.areaClearance;
    case kToolpathAlongVector:
      return g.alongVector;
    case kToolpathDrilling:
      return g.drilling;
    default:
      return nullptr;
  }
}

void ReportToolWithoutShape(const CToolpathParam& t) {
  const std::string toolName =
      t.tool.IsGroup() ? platform::LoadString(platform::kStrUndefinedTool) : t.tool.name;
  platform::ShowMessage(platform::FormatString(platform::kStrToolpathWithoutTool, {t.name, toolName}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

int RunStage(CToolpathParam& t, CVessaCurves& container, bool regenerate, int stage) {
  if (stage == 2 && t.kind != kToolpathProfiling) return 1;
  // A tool without a profile has no cutting width: generating with a width of 0 would lay paths
  // on the contours themselves. Stage 1 says so once; the later stages only skip.
  if (!t.tool.HasValidShape()) {
    if (stage == 1) ReportToolWithoutShape(t);
    return 0;
  }
  const cam::ElementGenerator generate = GeneratorOf(t, stage);
  for (std::int32_t elementId : t.elementIds) {
    CCadElement* e = container.FindById(elementId);
    if (!e || e->IsErased() || !e->GetMachining(false)) continue;
    CEntityMachining* m = cam::Machining(*e);
    if (regenerate) {
      if (stage <= 1) e->RemoveToolpathsOfOperation1(t.id);
      if (stage <= 2) e->RemoveToolpathsOfOperation2(t.id);
      e->RemoveToolpathsOfOperation3(t.id);
    } else if (m && m->HasPathsOf(stage, t.id)) {
      continue;
    }
    if (generate) generate(*e, t, container);
  }
  return 1;
}

}  // namespace

namespace cam {
void SetStageGenerators(const StageGenerators& generators) { g_generators = generators; }
const StageGenerators& GetStageGenerators() { return g_generators; }
}  // namespace cam

int CToolpathParam::GenerateStage1(CVessaCurves& container, bool regenerate) {
  return RunStage(*this, container, regenerate, 1);
}
int CToolpathParam::GenerateStage2(CVessaCurves& container, bool regenerate) {
  return RunStage(*this, container, regenerate, 2);
}
int CToolpathParam::GenerateStage3(CVessaCurves& container, bool regenerate) {
  return RunStage(*this, container, regenerate, 3);
}
