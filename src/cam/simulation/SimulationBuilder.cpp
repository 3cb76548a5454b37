// The simulation of a list of toolpaths: block and grid set up, each chosen toolpath's moves
// built on a container of the drawing's units, sampled into points and carved into the grid
// under progress displays, the step indices and the hand-off.
#include "cam/simulation/SimulationBuilder.h"

#include "cam/CamUnits.h"
#include "cam/moves/MoveSampling.h"
#include "cam/simulation/SimulationJob.h"
#include "cam/simulation/SimulationLaunch.h"
#include "cam/toolpaths/ToolpathList.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace simulationbuilder {

// Turns toolpaths into one job of sampled points, a carved grid and step indices, then checks that
// job and passes it on. BuildSimulationJob sets the block values and the grid first, because each
// toolpath reads the origin offset and carves into the shared grid. Every toolpath taken builds
// its pre-drilling and main moves separately, and both go through SampleAndCarve, which appends to
// the job's points. A result of 0 stops the loop, while a user's stop is also kept in the job's
// cancelled flag.
double WorkingStep(bool inch) { return inch ? kSimulationStepInch : kSimulationStepMm; }

// The cancel question of a progress display titled with the toolpath's name, which marks the
// job cancelled; never cancelled without a display.
std::function<bool()> CancelOf(platform::IProgress* progress, CSimulationJob& job) {
  // The flag is sticky: once set, later calls keep answering true even if the display no longer
  // reports a stop. The lambda holds a raw pointer and a reference, so display and job must
  // outlive it.
  return [progress, &job] {
    if (progress != nullptr && !progress->Step(0, 0)) job.cancelled = true;
    return job.cancelled;
  };
}

}  // namespace simulationbuilder

int CToolpathParam::SampleAndCarve(CSimulationJob& job, const CVessaCurves& moves, bool preDrilling) const {
  const bool inch = moves.IsInch();
  const double step = simulationbuilder::WorkingStep(inch);
  // The containers passed in by AddToSimulation are its own non-const temporaries, dropped after
  // this call, so casting the const away does not touch the drawing.
  CVessaCurves& list = const_cast<CVessaCurves&>(moves);
  // Taken before sampling so the tool can be tied to this toolpath's points: with 120 points
  // already there and 80 added, the range is 120 to 200, the end not included.
  const int firstPoint = job.points.GetSize();
  {
    // The inner block ends the path creation display before the molding display is made.
    auto progress = platform::MakeProgress(platform::LoadString(platform::kStrPathCreation) + " " + name);
    if (progress && !progress->Step(0, 1)) {
      job.cancelled = true;
      return 0;
    }
    if (!cam::SampleMovesForSimulator(list, job.points, step, step * kRapidStepFactor,
                                      MmToDrawingUnits(tolerance, inch)))
      return 0;
  }
  // This is where a grid that Setup refused shows up: the result 0 stops the toolpath loop, but
  // the points sampled so far stay in the job.
  if (!job.grid.HasHeights()) return 0;
  // Pre-drilling moves are shown as points but never carved. They get no tool entry either, so the
  // replay finds no tool for them and passes over them.
  if (preDrilling) return 1;
  auto progress = platform::MakeProgress(platform::LoadString(platform::kStrBlockMolding) + " " + name);
  const int toolsBefore = job.grid.ToolsSet();
  const int carved =
      cam::CarveMaterialBlock(list, job.grid, tool, inch, simulationbuilder::CancelOf(progress.get(), job));
  // A changed count proves that this carve set a tool; the shape alone could be left from an
  // earlier toolpath. The entry does not depend on the carve's result, so the points of a stopped
  // carve keep their tool.
  if (job.grid.ToolsSet() != toolsBefore && job.grid.ToolShape() != nullptr) {
    // The job needs its own copy, because the grid's shape is replaced when the next toolpath sets
    // a tool.
    auto shape = std::make_shared<CCadElement>(0);
    shape->Copy(*job.grid.ToolShape());
    job.tools_.push_back(
        {firstPoint, job.points.GetSize(), std::move(shape), job.grid.ToolDiameter(), job.grid.FlatTool()});
  }
  return carved;
}

// Gives 1 when neither pass applies, so a toolpath with nothing to add does not stop the loop.
int CToolpathParam::AddToSimulation(const CVessaCurves& container, CSimulationJob& job, double thickness, int sequence,
                                    bool preDrilling, bool main) const {
  // The new container takes over the drawing's units, since SampleAndCarve picks its step and
  // converts the tolerance by them.
  auto emptyMoves = [&container] {
    auto moves = std::make_unique<CVessaCurves>();
    moves->SetUnits(container.GetUnitsName(), container.GetUnitsAbbreviation(), container.GetUnitsFactor());
    return moves;
  };
  const bool originOnTop = job.zOriginOffset > 0.0f;  // set from the block before any toolpath
  int result = 1;
  if (preDrilling && preDrillPlunges) {
    auto moves = emptyMoves();
    result = BuildMoves(container, *moves, thickness, 0, sequence, true, false, originOnTop)
                 ? SampleAndCarve(job, *moves, true)
                 : 0;
  }
  if (main) {
    auto moves = emptyMoves();
    result = BuildMoves(container, *moves, thickness, 0, sequence, false, true, originOnTop)
                 ? SampleAndCarve(job, *moves, false)
                 : 0;
  }
  return result;
}

void cam::BuildSimulationJob(const CVessaCurves& container, const CToolpathList& list, const SimulationBlock& block,
                             const SimulationChoice& choice, CSimulationJob& job) {
  const CRettangolo rect = choice.onlyVisible ? *choice.onlyVisible : block.rectangle;
  job.blockWidth = static_cast<float>(rect.Width());
  job.blockHeight = static_cast<float>(rect.Height());
  job.blockThickness = static_cast<float>(block.thickness);
  // The offsets move the block's centre to the origin: a block from 0 to 100 in X gets -50.
  job.offsetX = static_cast<float>(-(rect.left + rect.right) / 2);
  job.offsetY = static_cast<float>(-(rect.bottom + rect.top) / 2);
  job.zOriginOffset = block.zOriginOnTop ? static_cast<float>(block.thickness) : 0.0f;
  job.grid.Setup(rect, block.thickness, choice.cellsPerUnit);
  int taken = 0;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CToolpathParam* t = list.GetAt(i);
    if (!t) continue;
    const bool take = choice.which == WhichToolpaths::kAll ||
                      (choice.which == WhichToolpaths::kEnabled && t->enabled) ||
                      (choice.which == WhichToolpaths::kSelected && t->id == choice.selectedId);
    if (!take) continue;
    // The sequence number counts the toolpaths taken, not list positions: if the second and fourth
    // are chosen they get 0 and 1.
    const int added = t->AddToSimulation(container, job, block.thickness, taken, choice.preDrilling, choice.main);
    ++taken;
    if (!added) break;
  }
  // Also runs after an early stop, so a partly built job still has step indices that match its
  // points. It has to follow the loop because the last index depends on the final point count.
  job.BuildStepIndices(simulationbuilder::WorkingStep(container.IsInch()));
}

bool cam::JobToShow(const CSimulationJob& job) {
  if (job.cancelled) return false;  // the user stopped it: nothing to show or to say
  if (job.points.GetSize() == 0) {
    platform::ShowMessage(platform::LoadString(platform::kStrSimulationEmpty), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return false;
  }
  return true;
}

// Goes through the same bytes and checks as an outside receiver, so the program's own window takes
// its data from what would be handed off.
bool cam::ReadBackJob(const CSimulationJob& job, SimulationJobData& out) {
  std::string why;
  if (ReadSimulationJob(job.Bytes(), out, why)) return true;
  platform::ShowMessage(platform::FormatString(platform::kStrSimulationUnreadable, {why}), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

bool cam::LaunchSimulation(const CSimulationJob& job, const std::filesystem::path& simulator,
                           const std::filesystem::path& folder) {
  if (!JobToShow(job)) return false;
  return HandOffJob(job.Bytes(), simulator, folder);
}
