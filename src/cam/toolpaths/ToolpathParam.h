// CToolpathParam: one machining operation of a CAM project (profiling, area clearance, machine
// along vector, drilling): its machined elements, tools, depths, positions and strategy, its
// binary record ("v1.01"), the ".pt1" and ".pt3" parameter files and the three generation stages.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cam/io/CamFiles.h"
#include "cam/tools/Tool.h"

class CFile;
class CCadElement;
class CVessaCurves;
class CVessaCurvesBase;
class CSimulationJob;
namespace cam {
struct MoveRecords;
}  // namespace cam

enum ToolpathKind : std::int32_t {
  kToolpathProfiling = 1,
  kToolpathAreaClearance = 2,
  kToolpathAlongVector = 3,
  kToolpathDrilling = 4,
};

// Lengths in mm whatever the drawing's unit; the clearing angle in radians.
class CToolpathParam {
 public:
  CToolpathParam() = default;
  virtual ~CToolpathParam() = default;
  CToolpathParam(const CToolpathParam&) = delete;
  CToolpathParam& operator=(const CToolpathParam&) = delete;

  // Every field, the id and both tools (deep copies).
  void Copy(const CToolpathParam& other);
  // The record in version "v1.01" with the fields the kind calls for (kind 2 adds 12 bytes, kind
  // 4 adds 20).
  void Write(CFile& f) const;
  // 1 read, 0 failed. A newer version shows the version message; a "v1.00" record keeps the two
  // last flags as they were. On any failure the record is unchanged.
  int Read(CFile& f);
  cam::ReadOutcome ReadRecord(CFile& f);
  // The record alone is the file. 0 after the file-error message; the old file stays whole.
  int SaveToFile(const std::filesystem::path& path) const;
  // 0 after the file-error, version or damaged-file message; the record is then unchanged.
  int LoadFromFile(const std::filesystem::path& path);

  int IndexOfElement(std::int32_t id) const;
  // Drops, in order, every element id the container does not hold.
  void PurgeMissingElements(const CVessaCurvesBase& container);
  // 0 when ids are the element ids in the same order, else 1.
  int ElementsDiffer(const std::vector<std::int32_t>& ids) const;

  // The generation stages over the machined elements (ToolpathGeneration.cpp), under the
  // caller's kernel tolerances whatever the generators do. 1 when run; 0 when the tool cannot
  // cut (no valid shape; for profiling and area clearance a cutting width at the final depth of
  // kSmallestCuttingWidth or less; for area clearance no stepover), which stage 1 says: nothing
  // is generated then. Stage 1 also answers 0, after naming them, when machined elements were
  // left without paths.
  int GenerateStage1(CVessaCurves& container, bool regenerate);
  int GenerateStage2(CVessaCurves& container, bool regenerate);
  int GenerateStage3(CVessaCurves& container, bool regenerate);

  // Appends this toolpath's tool moves to moves (moves/ToolMoves.cpp): the pre-drilling plunges
  // with preDrilling, the main paths with main, heights from topZ (the material top) and baseZ in
  // drawing units, sequence the number of toolpaths whose moves came before; the safe Z and home
  // Z are measured from the top with zOriginOnTop, else from baseZ. 1 when built; 0, after naming
  // the toolpath, when its depth or a stepdown the passes need is not above 0 (nothing is
  // appended then).
  int BuildMoves(const CVessaCurves& container, CVessaCurves& moves, double topZ, double baseZ, int sequence,
                 bool preDrilling, bool main, bool zOriginOnTop = false) const;
  // The same moves as plain records, which cut along the machining paths themselves.
  int BuildMoves(const CVessaCurves& container, cam::MoveRecords& moves, double topZ, double baseZ, int sequence,
                 bool preDrilling, bool main, bool zOriginOnTop = false) const;
  // Builds the moves of the kinds asked for on an empty container of container's units, samples
  // them into the job's points and carves the job's grid (simulation/SimulationBuilder.cpp).
  // 0 when a step failed or was cancelled.
  int AddToSimulation(const CVessaCurves& container, CSimulationJob& job, double thickness, int sequence,
                      bool preDrilling, bool main) const;
  int SampleAndCarve(CSimulationJob& job, const CVessaCurves& moves, bool preDrilling) const;

  // The three orders of the machined elements (sorting/ToolpathSorting.cpp): 1 with fewer than
  // two ids (nothing done), 2 when the new order is the old one, 0 when it changed. Inner first
  // by increasing box area and by rapid moves drop the ids they cannot place.
  int SortInnerFirst(CVessaCurves& container);
  int SortRapidMoves(CVessaCurves& container);
  int SortById(CVessaCurves& container);

  std::string name;
  std::int32_t kind = 0;
  std::int32_t id = -1;
  std::int32_t enabled = 1;
  std::vector<std::int32_t> elementIds;  // machining order
  CTool tool;                            // type -1 until one is chosen
  // Filled by whatever creates a toolpath for the user; 0 until then.
  double startDepth = 0;
  double finalDepth = 0;
  double allowance = 0;
  double tolerance = 0;
  double machineSafeZ = 0;
  double homeX = 0;
  double homeY = 0;
  double homeZ = 0;
  std::int32_t clearingMethod = 0;  // area clearance
  double clearingAngle = 0.0;       // area clearance, radians
  double drillClearance = 1.0;      // drilling
  std::int32_t drillPeck = 0;       // drilling: in steps of the tool's stepdown
  std::int32_t drillCentres = 1;
  std::int32_t drillVertices = 0;
  std::int32_t preDrillPlunges = 0;
  std::int32_t preDrillBridgePlunges = 0;
  double plungeClearance = 1.0;
  std::int32_t peckDrilling = 0;
  CTool preDrillTool;
  std::int32_t nearestContourOrder = 0;   // from "v1.01"
  std::int32_t concaveCornerOvercut = 0;  // from "v1.01"
};

namespace cam {
// The record version this program writes.
inline constexpr const char* kToolpathRecordVersion = "v1.01";
// The string table's default toolpath name and parameter-file filter of a kind (1..4); empty
// for another.
std::string DefaultToolpathName(int kind);
std::string ParameterFileFilter(int kind);
}  // namespace cam
