// The simulation as the program's own window shows it: a job read back from its bytes, the block
// carved again by the tools of the job up to any step, the height under a point and the block's
// surface as triangles for the 3-D preview.
#pragma once
#include <vector>

#include "cam/simulation/HeightGrid.h"
#include "cam/simulation/SimulationJob.h"

class CArrayOggetti3D;

namespace cam {

class SimulationReplay {
 public:
  // job: as ReadSimulationJob gave it; tools: the job's carving tools in point order.
  SimulationReplay(SimulationJobData job, std::vector<SimulationTool> tools);

  const SimulationJobData& Job() const { return job_; }
  // The steps of the slider: one a step index (at least one).
  int StepCount() const;
  // Step 0 is the block before any move; a step k between shows the points up to the k-th step
  // index carved; the last step shows the job's own carved block. Out-of-range steps are clamped.
  void GoToStep(int step);
  int Step() const { return step_; }
  // The points the shown block has been carved by (the tool stands at the last of them).
  int PointsShown() const { return pointsShown_; }
  // The shown heights, row after row (index = column + row x columns).
  const std::vector<float>& Heights() const { return shown_; }
  // The shown height of the cell under (x, y); false outside the block or without cells.
  bool HeightAt(double x, double y, float& z) const;
  // The shown block as outward-facing triangles: the top surface over at most maxSide x maxSide
  // quads (each the lowest cell it covers, so narrow cuts stay visible), the four sides down to
  // Z 0 and the bottom. The cut faces (quads below the top and the walls between quads) go to
  // cut, the rest to out.
  void BuildSurface(int maxSide, CArrayOggetti3D& out, CArrayOggetti3D& cut) const;

 private:
  void CarveTo(int count);

  SimulationJobData job_;
  std::vector<SimulationTool> tools_;
  CHeightGrid grid_;
  int carved_ = 0;    // points carved into grid_
  int toolSet_ = -1;  // the tools_ entry grid_ carves with
  int step_ = -1;
  int pointsShown_ = 0;
  std::vector<float> shown_;
};

}  // namespace cam
