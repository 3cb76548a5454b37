// The three generation stages of a toolpath over its machined elements, the refusal of a
// toolpath whose tool cannot cut, and the report of the elements left without paths.
#include "cam/toolpaths/ToolpathGeneration.h"

#include <memory>
#include <string>

#include "cam/CamUnits.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathList.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace {

cam::StageGenerators g_generators;
cam::WaitCursorHook g_waitCursor = nullptr;

// What one run of the stages reports and where it stands: the progress display (null for none)
// with the elements done so far out of the total.
struct StageRun {
  bool loud = true;
  platform::IProgress* progress = nullptr;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  bool stopped = false;
};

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

std::string ToolName(const CToolpathParam& t);
void Warn(const std::string& text);

void ReportToolWithoutShape(const CToolpathParam& t) {
  Warn(platform::FormatString(platform::kStrToolpathWithoutTool, {t.name, ToolName(t)}));
}

std::string ToolName(const CToolpathParam& t) {
  return t.tool.IsGroup() ? platform::LoadString(platform::kStrUndefinedTool) : t.tool.name;
}

void Warn(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

// Whether the toolpath's tool can cut at all: a defined shape, for the kinds that offset by the
// tool a cutting width above kSmallestCuttingWidth at the final depth, and for area clearance a
// stepover above kSmallestStepover. Stage 1 says why not; the later stages only skip.
bool ToolCanCut(const CToolpathParam& t, const CVessaCurves& container, int stage, bool loud) {
  const bool say = stage == 1 && loud;
  if (!t.tool.HasValidShape()) {
    if (say) ReportToolWithoutShape(t);
    return false;
  }
  if (t.kind != kToolpathProfiling && t.kind != kToolpathAreaClearance) return true;
  const bool inch = container.IsInch();
  const double width = t.tool.GetCuttingWidth(t.finalDepth, inch);
  if (!(width > kSmallestCuttingWidth)) {
    if (say)
      Warn(platform::FormatString(platform::kStrToolpathNoCuttingWidth,
                                  {t.name, ToolName(t), t.tool.GetCuttingWidth(t.finalDepth, false), t.finalDepth}));
    return false;
  }
  if (t.kind == kToolpathAreaClearance && !(MmToDrawingUnits(t.tool.stepover, inch) > kSmallestStepover)) {
    if (say) Warn(platform::FormatString(platform::kStrToolpathNoStepover, {t.name, ToolName(t), t.tool.stepover}));
    return false;
  }
  return true;
}

// Stage 1 names the machined elements that got no path of the toolpath; false when there are any.
bool ReportElementsWithoutPaths(const CToolpathParam& t, const std::vector<std::int32_t>& missing) {
  if (missing.empty()) return true;
  std::string ids;
  for (std::int32_t id : missing) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
  Warn(platform::FormatString(platform::kStrToolpathElementsWithoutPaths,
                              {t.name, static_cast<long long>(missing.size()), ids}));
  return false;
}

int RunStage(CToolpathParam& t, CVessaCurves& container, bool regenerate, int stage, StageRun& run) {
  if (stage == 2 && t.kind != kToolpathProfiling) return 1;
  if (!ToolCanCut(t, container, stage, run.loud)) return 0;
  // Generators set the kernel tolerances for their offsets; whatever they do, and whether or not
  // they throw, the caller's tolerances are in force again afterwards.
  const VessaToleranceScope keepTolerances;
  // The outlines are cleaned and the paths made within the toolpath's own tolerance when it is
  // finer than the drawing's: a cut keeps to the outline as closely as the user asked.
  const ModelToleranceScope keepModelTolerance;
  if (const double own = MmToDrawingUnits(t.tolerance, container.IsInch()); own > 0 && own < GetModelTolerance())
    SetModelTolerance(own);
  const cam::ElementGenerator generate = GeneratorOf(t, stage);
  std::vector<std::int32_t> withoutPaths;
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
    if (stage == 1 && generate && !(m && m->HasPathsOf(1, t.id))) withoutPaths.push_back(elementId);
    if (run.progress != nullptr && !run.progress->Step(++run.done, run.total)) {
      run.stopped = true;
      return 0;
    }
  }
  return stage != 1 || !run.loud || ReportElementsWithoutPaths(t, withoutPaths) ? 1 : 0;
}

int RunStage(CToolpathParam& t, CVessaCurves& container, bool regenerate, int stage) {
  StageRun run;
  return RunStage(t, container, regenerate, stage, run);
}

// The wait cursor for the life of the scope.
class WaitCursor {
 public:
  WaitCursor() {
    if (g_waitCursor != nullptr) g_waitCursor(true);
  }
  ~WaitCursor() {
    if (g_waitCursor != nullptr) g_waitCursor(false);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

namespace cam {
void SetStageGenerators(const StageGenerators& generators) { g_generators = generators; }
const StageGenerators& GetStageGenerators() { return g_generators; }
void SetWaitCursorHook(WaitCursorHook hook) { g_waitCursor = hook; }

int GenerateToolpaths(CDisegnoCam& drawing, int id, bool regenerate, GenerationReport report) {
  auto* list = dynamic_cast<CToolpathList*>(&drawing.GetToolpaths());
  CVessaCurves* container = drawing.GetContainer();
  if (list == nullptr || container == nullptr) return 0;
  std::vector<CToolpathParam*> chosen;
  StageRun run;
  run.loud = report == GenerationReport::Loud;
  for (int i = 0; i < list->GetSize(); ++i) {
    CToolpathParam* t = list->GetAt(i);
    if (id >= 0 && t->id != id) continue;
    chosen.push_back(t);
    // Stage 2 goes through the elements of profiling toolpaths only.
    run.total += t->elementIds.size() * (t->kind == kToolpathProfiling ? 3u : 2u);
  }
  if (chosen.empty()) return 0;
  const WaitCursor wait;
  std::unique_ptr<platform::IProgress> progress;
  if (run.total >= kProgressFromElements * 3u) {
    progress = platform::MakeProgress(
        platform::FormatString(platform::kStrGeneratingToolpaths, {static_cast<long long>(chosen.size())}));
    run.progress = progress.get();
  }
  int count = 0;
  for (CToolpathParam* t : chosen) {
    for (int stage = 1; stage <= 3 && !run.stopped; ++stage) RunStage(*t, *container, regenerate, stage, run);
    if (run.stopped) {
      Warn(platform::FormatString(platform::kStrGenerationStopped, {t->name}));
      break;
    }
    ++count;
  }
  return count;
}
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
