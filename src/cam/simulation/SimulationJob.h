// CSimulationJob: what the sibling toolpath simulator shows: the block's size and placement, the
// sampled tool-centre points with their rapid flags, the step indices into them and the carved
// block. Its bytes are the hand-off; ReadSimulationJob is the receiver's bounded reader.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cam/simulation/HeightGrid.h"
#include "wing/geometry3d/ArrayPunti3D.h"

class CCadElement;
class CFile;

namespace cam {

// The tool that carved the points firstPoint..endPoint - 1 of a job, kept beside its bytes so the
// program's own simulation window can carve the block again move by move.
struct SimulationTool {
  std::int32_t firstPoint = 0;
  std::int32_t endPoint = 0;
  std::shared_ptr<const CCadElement> shape;  // the profile, tip centre at the origin, drawing units
  double diameter = 0;
  bool flat = false;
};

}  // namespace cam

class CSimulationJob {
 public:
  CSimulationJob() = default;
  virtual ~CSimulationJob() = default;
  CSimulationJob(const CSimulationJob&) = delete;
  CSimulationJob& operator=(const CSimulationJob&) = delete;

  // The job's bytes: the "v1.00" header, the six block values, the points, the step indices and
  // the grid. Result 1.
  int Write(CFile& f) const;
  std::string Bytes() const;
  // Step indices every step along the points (a rapid point's distance counting one fifth): 0,
  // then each index where the running length passes the step, then the last index.
  void BuildStepIndices(double step);

  float blockWidth = 0;
  float blockHeight = 0;
  float blockThickness = 0;
  float offsetX = 0;
  float offsetY = 0;
  float zOriginOffset = 0;
  CArrayPunti3D points;
  std::vector<std::int32_t> stepIndices;
  CHeightGrid grid;
  // Set when the user stopped a progress display while the job was built: it is not handed on.
  bool cancelled = false;
  // The carving tools in point order (not part of the bytes).
  std::vector<cam::SimulationTool> tools_;
};

namespace cam {

// A job as the receiver reads it back.
struct SimulationJobData {
  float block[6] = {0, 0, 0, 0, 0, 0};
  struct Point {
    double x = 0, y = 0, z = 0;
    std::uint8_t rapid = 0;
  };
  std::vector<Point> points;
  std::vector<std::int32_t> stepIndices;
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  double topZ = 0;
  double left = 0, right = 0, bottom = 0, top = 0;
  std::vector<float> heights;
};

// Reads job bytes; false with why (the byte offset and the field) for anything short, a version
// other than "v1.00", a count beyond the bytes left or beyond kMaxSimulationPoints or
// kMaxSimulationCells, a step index outside the points, or bytes left over.
bool ReadSimulationJob(const std::string& bytes, SimulationJobData& out, std::string& why);

}  // namespace cam
