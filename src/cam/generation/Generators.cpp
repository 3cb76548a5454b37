// The generators' table entries.
#include "cam/generation/Generators.h"

#include "cam/generation/AreaClearance.h"
#include "cam/generation/ProfilingGeneration.h"
#include "cam/generation/VectorDrilling.h"
#include "cam/toolpaths/ToolpathGeneration.h"

namespace cam {

// Fills a table with one generator function for each stage and kind, then hands it over in a
// single SetStageGenerators call; uninstalling goes through the same call.
void InstallGenerators() {
  StageGenerators g;
  g.profilingStage1 = &GenerateProfilingPaths;
  g.areaClearance = &GenerateAreaClearancePaths;
  g.areaClearanceAlt = &GenerateAreaClearancePathsAlt;
  g.alongVector = &GenerateVectorPaths;
  g.drilling = &GenerateDrillingPaths;
  g.profilingStage2 = &GenerateProfilingStage2;
  g.profilingStage3 = &GenerateProfilingStage3;
  g.stage3 = &GenerateStage3;
  SetStageGenerators(g);
}

// The default table replaces every entry, not just chosen ones.
void UninstallGenerators() { SetStageGenerators(StageGenerators{}); }

}  // namespace cam
