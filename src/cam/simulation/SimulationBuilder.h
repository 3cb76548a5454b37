// The Simulate Toolpaths flow without its window: the job of the chosen toolpaths over the block
// (or its visible part), each toolpath's moves sampled and carved in turn, and the hand-off.
#pragma once
#include <filesystem>
#include <optional>

#include "drawing/values/Rettangolo.h"

class CSimulationJob;
class CToolpathList;
class CVessaCurves;

namespace cam {
struct SimulationJobData;
}

namespace cam {

enum class WhichToolpaths { kAll = 0, kEnabled = 1, kSelected = 2 };

struct SimulationChoice {
  WhichToolpaths which = WhichToolpaths::kEnabled;
  int selectedId = -1;  // the toolpath selected in the tree; -1 for none
  bool preDrilling = true;
  bool main = true;
  double cellsPerUnit = 1.0;
  std::optional<CRettangolo> onlyVisible;  // the visible part of the block, when only it is shown
};

// The block of the simulation: rectangle, material thickness (drawing units) and whether the Z
// origin is the material's top.
struct SimulationBlock {
  CRettangolo rectangle;
  double thickness = 0;
  bool zOriginOnTop = false;
};

// Fills job (which must be fresh) with the toolpaths of list that choice takes. Toolpaths are
// added while the last one succeeded; a refused or cancelled one stops the loop.
void BuildSimulationJob(const CVessaCurves& container, const CToolpathList& list, const SimulationBlock& block,
                        const SimulationChoice& choice, CSimulationJob& job);

// Whether the job is one to show: false for a cancelled job (nothing said) and for a job without
// points (said).
bool JobToShow(const CSimulationJob& job);
// The job's bytes read back as a receiver reads them (ReadSimulationJob), for the program's own
// simulation window; false, with the reason shown, when they cannot be.
bool ReadBackJob(const CSimulationJob& job, SimulationJobData& out);

// Hands the job to the simulator (SimulationLaunch.h); a cancelled job launches nothing, and a
// job without points launches nothing and says so. True when the simulator was started.
bool LaunchSimulation(const CSimulationJob& job, const std::filesystem::path& simulator,
                      const std::filesystem::path& folder);

}  // namespace cam
