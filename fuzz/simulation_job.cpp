// Fuzz target of the simulator's job reader: any bytes as a hand-off. A job that was read holds
// only step indices inside its points and exactly its grid's cells.
#include "CamInput.h"
#include "cam/simulation/SimulationJob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginCamInput();
  cam::SimulationJobData job;
  std::string why;
  if (!cam::ReadSimulationJob(std::string(reinterpret_cast<const char*>(data), size), job, why)) return 0;
  fuzzsupport::Require(job.heights.size() == static_cast<std::size_t>(job.columns) * static_cast<std::size_t>(job.rows),
                       "the heights fill the grid");
  for (std::int32_t i : job.stepIndices)
    fuzzsupport::Require(i >= -1 && i <= static_cast<std::int32_t>(job.points.size()),
                         "step indices lie in the points");
  return 0;
}
