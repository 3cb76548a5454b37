// Sampling of moves, the height grid and its carving, the simulation job's bytes, its step
// indices and its hand-off to a stand-in simulator.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "MoveTestSupport.h"
#include "TestSupport.h"
#include "cam/moves/MoveSampling.h"
#include "cam/simulation/SimulationBuilder.h"
#include "cam/simulation/SimulationJob.h"
#include "cam/simulation/SimulationLaunch.h"
#include "cam/simulation/SimulationReplay.h"
#include "cam/toolpaths/ToolpathList.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Progress.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Triangolo3D.h"

namespace simulation_test {

// These tests follow a simulation from single moves to the surface on display. Moves are sampled
// into points or carved into a grid of heights, and a job gathers the points, step indices and
// carved grid of its toolpaths. The job becomes bytes, which are either read back and replayed
// step by step or written to a file for a simulator process. The job's own grid is the reference
// for the replay, whose last step must reach the same heights. The fixture keeps the moves in one
// container, so the elements handed out by reference stay there for the whole test.
class Simulation : public camtest::CamTest {
 protected:
  // A move element: a line (or a point when a == b) from a to b at the heights.
  CCadElement& Line(CPunto2D a, CPunto2D b, double za, double zb, bool rapid, int finalPass = 1) {
    CCadElement& e = *moves_.NewElement();
    SetLine(e, a, b, kTypeLine);
    cam::SetMoveRecord(e, za, zb, rapid, false);
    // The line weight carries the pass mark. In these tests a cutting move marked 1 carves, while
    // marks 0 and 2 leave the grid alone.
    e.SetLineweight(static_cast<std::int16_t>(finalPass));
    return e;
  }
  static std::vector<double> Along(const CArrayPunti3D& p, bool z) {
    std::vector<double> out;
    for (int i = 0; i < p.GetSize(); ++i) out.push_back(z ? p.GetAt(i)->z : p.GetAt(i)->x);
    return out;
  }
  CVessaCurves moves_;
};

TEST_F(Simulation, StraightMovesAreSampledEveryStepThenAtTheirEnd) {
  struct Case {
    CPunto2D a, b;
    double za, zb;
    std::vector<double> expected;
    bool alongZ;
  };
  // With a step of 5, a length of 12 gives 0, 5, 10 and then its end. A move shorter than the step
  // gives its end only, without its start. The last case does not move in the plane, so its steps
  // are taken along Z, and an end that falls on a step appears once.
  for (const Case& k : {Case{{0, 0}, {12, 0}, 3, 3, {0, 5, 10, 12}, false}, Case{{0, 0}, {3, 0}, 3, 3, {3}, false},
                        Case{{4, 4}, {4, 4}, 10, 0, {10, 5, 0}, true}}) {
    CArrayPunti3D points;
    CCadElement& e = Line(k.a, k.b, k.za, k.zb, false);
    ASSERT_EQ(cam::SampleMoveForSimulator(e, points, 5, 25, 0.01), 1);
    EXPECT_EQ(Along(points, k.alongZ), k.expected);
  }
}

TEST_F(Simulation, ArcsOfAPathStayWithinTheChordTolerance) {
  CCadElement& e = *moves_.NewElement();
  StartPolyline(e, 10, 0);
  e.AddArcToPoint(VessaPoint{0, 0}, 10, 0, 3.14159265358979 / 2, 1, VessaPoint{0, 10});
  cam::SetMoveRecord(e, 2, 2, false, false);
  CArrayPunti3D points;
  ASSERT_EQ(cam::SampleMoveForSimulator(e, points, 5, 25, 0.01), 1);
  // The chord tolerance decides here, not the step. On radius 10 a sagitta of 0.01 allows about
  // 0.089 radians for each chord, so the quarter circle needs at least 18 chords, while a step of
  // 5 along its length of 15.7 would give about four.
  ASSERT_GT(points.GetSize(), 10);
  for (int i = 0; i < points.GetSize(); ++i) {
    const CPunto3D& p = *points.GetAt(i);
    EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
    EXPECT_EQ(p.z, 2);
  }
  for (int i = 1; i < points.GetSize(); ++i) {
    const CPunto3D& a = *points.GetAt(i - 1);
    const CPunto3D& b = *points.GetAt(i);
    // The arc's centre is the origin, so the distance from there to the chord's midpoint, taken
    // from the radius, is the gap between chord and arc.
    const double sagitta = 10 - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_LE(sagitta, 0.01 + 1e-9);
  }
}

TEST_F(Simulation, OnlyLastPassCuttingMovesCarve) {
  CRettangolo block;
  block.Set(0, 0, 40, 20);
  CHeightGrid grid;
  ASSERT_EQ(grid.Setup(block, 10, 2), 1);
  // The shape is half of the tool's profile: X is the distance from the axis and Y the height
  // above the tip. This one is a flat end of radius 3 with a straight side 20 high, so it cuts a
  // level floor at the move's Z.
  CCadElement shape(0);
  StartPolyline(shape, 0, 0);
  shape.AddVertexXY(3, 0);
  shape.AddVertexXY(3, 20);
  grid.SetTool(shape, 6, true);
  CArrayPunti3D none;
  CCadElement& rapid = Line({5, 10}, {35, 10}, 4, 4, true);
  CCadElement& early = Line({5, 10}, {35, 10}, 4, 4, false, 0);
  CCadElement& marked2 = Line({5, 10}, {35, 10}, 4, 4, false, 2);
  CCadElement& last = Line({5, 10}, {35, 10}, 6, 6, false, 1);
  // Both moves run at Z 4, below the later cut at 6, so if either had carved, the cell would show
  // 4. Skipping a move still returns 1, because it is not a failure.
  for (CCadElement* e : {&rapid, &early}) EXPECT_EQ(cam::CarveMove(*e, grid, {}), 1);
  EXPECT_EQ(cam::SampleMove(marked2, none, 1), 1);
  EXPECT_EQ(none.GetSize(), 0);
  float h = 0;
  ASSERT_TRUE(grid.GetHeight(40, 20, h));
  EXPECT_EQ(h, 10);
  ASSERT_EQ(cam::CarveMove(last, grid, {}), 1);
  ASSERT_TRUE(grid.GetHeight(40, 20, h));  // (20.25, 10.25): under the tool
  EXPECT_EQ(h, 6);
  ASSERT_TRUE(grid.GetHeight(40, 27, h));  // 3.75 from the line: beyond the radius
  EXPECT_EQ(h, 10);
}

TEST_F(Simulation, BlockAtDensityTwoHasTwoCellsPerUnit) {
  CRettangolo block;
  block.Set(-150, -100, 150, 100);
  CHeightGrid grid;
  ASSERT_EQ(grid.Setup(block, 12, 2), 1);
  EXPECT_EQ(grid.Columns(), 600);
  EXPECT_EQ(grid.Rows(), 400);
  for (float h : grid.Heights()) ASSERT_EQ(h, 12);
  float h = 0;
  // Columns run from 0 to 599, so 600 is the first one outside. A cell outside the grid is
  // reported by the return value.
  EXPECT_FALSE(grid.GetHeight(600, 0, h));
  EXPECT_FALSE(grid.GetHeight(0, -1, h));
  // Far outside the block, the tool reaches nothing.
  CCadElement shape(0);
  StartPolyline(shape, 0, 0);
  shape.AddVertexXY(3, 0);
  shape.AddVertexXY(3, 20);
  grid.SetTool(shape, 6, true);
  // The block ends at X 150 and the tool, with radius 3, reaches back only to 157.
  grid.CarveAt(160, 0, 0);
  for (float v : grid.Heights()) ASSERT_EQ(v, 12);
  // A block asking for more cells than a grid holds is refused, leaving no heights.
  EXPECT_EQ(grid.Setup(block, 12, 1000), 0);
  EXPECT_FALSE(grid.HasHeights());
}

TEST_F(Simulation, StepIndicesCountRapidPointsOneFifth) {
  CSimulationJob job;
  job.BuildStepIndices(5);
  // The list starts with 0 and ends with the last point's index, which is -1 for a job without
  // points.
  EXPECT_EQ(job.stepIndices, (std::vector<std::int32_t>{0, -1}));
  for (double x : {0.0, 5.0, 10.0, 12.0}) job.points.AggiungiXYZ(x, 0, 0, 0);
  for (double x : {17.0, 22.0, 27.0, 32.0, 37.0, 42.0}) job.points.AggiungiXYZ(x, 0, 0, 1);
  job.BuildStepIndices(5);
  // Cutting: 5 at index 1, 10 at 2; then 2 + 3 x 1 (rapid fifths) reaches 5 at index 6; the last
  // index ends the list.
  EXPECT_EQ(job.stepIndices, (std::vector<std::int32_t>{0, 1, 2, 6, 9}));
}

// A job of two toolpaths, as the simulate command builds it.
void FillJob(CVessaCurves& c, CToolpathList& list, CSimulationJob& job) {
  CCadElement& square = camtest::AddSquareRegion(c, 0, 0, 50);
  // The closed path runs 3 outside the square, which is the tool's radius, so the cut stops at the
  // square's edge. With a block 10 thick and a depth of 4 the floor lies at Z 6, the height that
  // the tests below look for.
  movetest::AddPath(square, 1, {{-3, -3}, {53, -3}, {53, 53}, {-3, 53}, {-3, -3}});
  CToolpathParam& t = *list.AddNew();
  movetest::MakeToolpath(t, {square.GetId()}, 4, 2);
  cam::SimulationBlock block;
  // At one cell per unit this rectangle gives 70 by 70 cells, with the first cell's centre at
  // (-9.5, -9.5).
  block.rectangle.Set(-10, -10, 60, 60);
  block.thickness = 10;
  cam::SimulationChoice choice;
  choice.which = cam::WhichToolpaths::kAll;
  choice.cellsPerUnit = 1;
  cam::BuildSimulationJob(c, list, block, choice, job);
}

TEST_F(Simulation, JobBytesReadBackAsWritten) {
  CVessaCurves c;
  CToolpathList list;
  CSimulationJob job;
  FillJob(c, list, job);
  ASSERT_GT(job.points.GetSize(), 20);
  const std::string bytes = job.Bytes();
  // The bytes open with a four-byte 5, lowest byte first, and the text v1.00. The length 9 has to
  // be given, since the literal contains zeros that would otherwise end the string early.
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x05\0\0\0v1.00", 9));
  cam::SimulationJobData back;
  std::string why;
  ASSERT_TRUE(cam::ReadSimulationJob(bytes, back, why)) << why;
  EXPECT_EQ(back.block[0], 70);
  EXPECT_EQ(back.block[2], 10);
  // The block's middle on X is (-10 + 60) / 2 = 25, and the stored value is its negative.
  EXPECT_EQ(back.block[3], -25);
  ASSERT_EQ(back.points.size(), static_cast<std::size_t>(job.points.GetSize()));
  for (std::size_t i = 0; i < back.points.size(); ++i) {
    const CPunto3D& p = *job.points.GetAt(static_cast<int>(i));
    // The comparison is exact, so coordinates must pass through the bytes without any rounding.
    ASSERT_TRUE(back.points[i].x == p.x && back.points[i].y == p.y && back.points[i].z == p.z &&
                back.points[i].rapid == p.flag);
  }
  EXPECT_EQ(back.stepIndices, job.stepIndices);
  EXPECT_EQ(back.columns, 70);
  EXPECT_EQ(back.heights, job.grid.Heights());
  // The contour was carved down to 6 along its path and left whole inside.
  float h = 0;
  ASSERT_TRUE(job.grid.GetHeight(7, 30, h));  // x = -2.5, on the contour
  EXPECT_EQ(h, 6);
  ASSERT_TRUE(job.grid.GetHeight(35, 35, h));
  EXPECT_EQ(h, 10);
  // Every shorter prefix is refused.
  for (std::size_t n = 0; n < bytes.size(); n += 97)
    EXPECT_FALSE(cam::ReadSimulationJob(bytes.substr(0, n), back, why)) << n;
  // One byte too many is refused as well, so the length must agree exactly with the counts inside.
  EXPECT_FALSE(cam::ReadSimulationJob(bytes + "x", back, why));
}

TEST_F(Simulation, ReaderRefusesCountsBeyondTheBytes) {
  CSimulationJob job;
  job.points.AggiungiXYZ(1, 2, 3, 1);
  job.BuildStepIndices(5);
  std::string bytes = job.Bytes();
  // The first version takes 9 bytes, the block 24 and the second version 9, so the count starts at
  // byte 42. A change to the layout before it must be followed here.
  const std::size_t count = 9 + 24 + 9;  // the point count after the two versions and the block
  cam::SimulationJobData back;
  std::string why;
  ASSERT_TRUE(cam::ReadSimulationJob(bytes, back, why)) << why;
  // This is the count's highest byte, so 1 becomes 2130706433. The number stays positive, and only
  // a comparison with the bytes that remain can refuse it.
  bytes[count + 3] = '\x7f';
  EXPECT_FALSE(cam::ReadSimulationJob(bytes, back, why));
  EXPECT_NE(why.find("point count"), std::string::npos) << why;
}

TEST_F(Simulation, EmptyJobOrMissingSimulatorLaunchesNothing) {
  const auto folder = testsupport::FreshDir("simulation") / "jobs";
  CSimulationJob empty;
  EXPECT_FALSE(cam::LaunchSimulation(empty, HALVANE_SIMULATION_RECEIVER, folder));
  ASSERT_EQ(Messages().size(), 1u);
  // The job is checked before anything is written, so a refused launch does not even create the
  // folder.
  EXPECT_FALSE(std::filesystem::exists(folder));
  CSimulationJob job;
  // One point is enough for the job not to be empty, so the next refusal comes from the
  // simulator's path.
  job.points.AggiungiXYZ(1, 2, 3, 0);
  EXPECT_FALSE(cam::LaunchSimulation(job, folder / "simulator", folder));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[1].find((folder / "simulator").string()), std::string::npos) << Messages()[1];
  EXPECT_NE(Messages()[1].find("not installed"), std::string::npos) << Messages()[1];
}

TEST_F(Simulation, SimulatorReceivesAPrivateJobFile) {
  CVessaCurves c;
  CToolpathList list;
  CSimulationJob job;
  FillJob(c, list, job);
  const auto folder = testsupport::FreshDir("simulation") / "jobs";
  ASSERT_TRUE(cam::LaunchSimulation(job, HALVANE_SIMULATION_RECEIVER, folder)) << testing::PrintToString(Messages());
  std::filesystem::path verdict;
  // The launch returns without waiting for the simulator, so the folder is polled for up to 200 *
  // 25 ms, or five seconds.
  for (int i = 0; i < 200 && verdict.empty(); ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".checked") verdict = entry.path();
    if (verdict.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_FALSE(verdict.empty()) << "the receiver never answered";
  // The receiver creates its verdict file before it reads the job, so the file can be seen while
  // still empty. The pause gives it time to write its line.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The receiver writes ok only if the job file's mode is 0600 and its bytes can be read, so this
  // line covers both, along with the point count and the grid's size.
  EXPECT_EQ(testsupport::ReadFileBytes(verdict), "ok " + std::to_string(job.points.GetSize()) + " 70 70\n");
}

}  // namespace simulation_test

namespace simulation_test {

// A progress display that asks to stop at its first step.
class StopAtOnce : public platform::IProgress {
 public:
  bool Step(std::uint64_t, std::uint64_t) override { return false; }
};

TEST_F(Simulation, CancelledJobLaunchesNothing) {
  // The factory is shared by the whole process. It is put back straight after the job is built,
  // before any check that could leave the test early.
  const platform::ProgressFactory before =
      platform::SetProgressFactory([](const std::string&) { return std::make_unique<StopAtOnce>(); });
  CVessaCurves c;
  CToolpathList list;
  CSimulationJob job;
  FillJob(c, list, job);
  platform::SetProgressFactory(before);
  EXPECT_TRUE(job.cancelled);
  const auto folder = testsupport::FreshDir("simulation") / "jobs";
  EXPECT_FALSE(cam::LaunchSimulation(job, HALVANE_SIMULATION_RECEIVER, folder));
  EXPECT_FALSE(std::filesystem::exists(folder));
  // A cancelled job is dropped without a message, unlike an empty one, which reports why nothing
  // was started.
  EXPECT_TRUE(Messages().empty());
}

}  // namespace simulation_test

namespace simulation_test {

// The replay of a job read back from its bytes, step by step as the simulation window shows it.
TEST_F(Simulation, ReplayCarvesFromTheUncutBlockToTheJobsOwnCarving) {
  CVessaCurves c;
  CToolpathList list;
  CSimulationJob job;
  FillJob(c, list, job);
  ASSERT_EQ(job.tools_.size(), 1u);
  // The tool's range is half open: endPoint is one past its last point, so a single toolpath
  // covers 0 up to the point count.
  EXPECT_EQ(job.tools_[0].firstPoint, 0);
  EXPECT_EQ(job.tools_[0].endPoint, job.points.GetSize());
  cam::SimulationJobData back;
  ASSERT_TRUE(cam::ReadBackJob(job, back));
  cam::SimulationReplay replay(back, job.tools_);
  const int steps = replay.StepCount();
  ASSERT_GT(steps, 4);
  EXPECT_EQ(replay.Step(), 0);
  EXPECT_TRUE(std::all_of(replay.Heights().begin(), replay.Heights().end(), [](float h) { return h == 10; }))
      << "the first step shows the block before any move";
  // Every step lowers the block where it cuts and never below the job's carving; the last shows
  // the job's own heights.
  std::vector<float> before = replay.Heights();
  bool partly = false;
  for (int s = 1; s < steps; ++s) {
    replay.GoToStep(s);
    const std::vector<float>& now = replay.Heights();
    ASSERT_EQ(now.size(), back.heights.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      // Carving can only lower a cell, so each step is held between the step before it and the
      // job's finished heights. A cell below the finished height would mean a cut that the job
      // never made.
      ASSERT_LE(now[i], before[i]) << "step " << s << " cell " << i;
      ASSERT_GE(now[i], back.heights[i]) << "step " << s << " cell " << i;
    }
    // A replay that jumped from the whole block straight to the final heights would pass the two
    // bounds above. This asks for at least one step that equals neither.
    partly = partly || (now != back.heights && now != std::vector<float>(now.size(), 10.0f));
    before = now;
  }
  EXPECT_TRUE(partly) << "some step shows the contour cut only in part";
  EXPECT_EQ(replay.Heights(), back.heights);
  EXPECT_EQ(replay.PointsShown(), job.points.GetSize());
  // Back to a middle step gives what going forward to it gave.
  replay.GoToStep(steps / 2);
  const std::vector<float> middle = replay.Heights();
  replay.GoToStep(steps - 1);
  replay.GoToStep(steps / 2);
  EXPECT_EQ(replay.Heights(), middle);
  // Heights under points; a point outside the block has none.
  replay.GoToStep(steps - 1);
  float z = 0;
  // HeightAt takes positions in the drawing, not cell numbers as GetHeight does. The block spans
  // -10 to 60 both ways, so -11 and 61 below are just outside.
  ASSERT_TRUE(replay.HeightAt(-2.5, 20, z));
  EXPECT_EQ(z, 6);
  ASSERT_TRUE(replay.HeightAt(25, 25, z));
  EXPECT_EQ(z, 10);
  EXPECT_FALSE(replay.HeightAt(-11, 20, z));
  EXPECT_FALSE(replay.HeightAt(20, 61, z));
  // Out-of-range steps are clamped.
  replay.GoToStep(steps + 5);
  EXPECT_EQ(replay.Step(), steps - 1);
  replay.GoToStep(-3);
  EXPECT_EQ(replay.Step(), 0);
}

TEST_F(Simulation, ReplaySurfaceIsTheShownBlockWithItsCuts) {
  CVessaCurves c;
  CToolpathList list;
  CSimulationJob job;
  FillJob(c, list, job);
  cam::SimulationJobData back;
  ASSERT_TRUE(cam::ReadBackJob(job, back));
  cam::SimulationReplay replay(back, job.tools_);
  // The cut faces lying on the floor at Z 6, and the whole block's box.
  const auto floors = [&replay](int maxSide) {
    CArrayOggetti3D block, cut;
    replay.BuildSurface(maxSide, block, cut);
    EXPECT_GT(block.GetSize(), 0);
    CBox3D box;
    // At the first step nothing is cut and the cut list is empty, so the block's own box is used
    // twice instead of the box of an empty list.
    box.Unione(block.GetBox(), cut.GetSize() > 0 ? cut.GetBox() : block.GetBox());
    EXPECT_DOUBLE_EQ(box.xmin, -10);
    EXPECT_DOUBLE_EQ(box.xmax, 60);
    EXPECT_DOUBLE_EQ(box.zmin, 0);
    EXPECT_DOUBLE_EQ(box.zmax, 10);
    // Cell by cell the block's sides stay clear of the contour: its uncut faces are the top and
    // the bottom heights only.
    for (int i = 0; i < block.GetSize() && maxSide >= 70; ++i)
      for (const CPunto3D& p : block.GetAt(i)->v) EXPECT_TRUE(p.z == 0 || p.z == 10) << "only cut faces lie between";
    int at6 = 0;
    for (int i = 0; i < cut.GetSize(); ++i) {
      const CTriangolo3D& t = *cut.GetAt(i);
      // A triangle counts only if all three corners lie at Z 6, which leaves out the walls that
      // merely touch the floor.
      at6 += t.v[0].z == 6 && t.v[1].z == 6 && t.v[2].z == 6;
    }
    return at6;
  };
  // The replay still stands at its first step here. The lambda holds it by reference, so the same
  // call sees the cuts after GoToStep.
  EXPECT_EQ(floors(200), 0) << "the uncut block";
  replay.GoToStep(replay.StepCount() - 1);
  EXPECT_GT(floors(200), 0) << "the cut floor at Z 6, cell by cell";
  // With at most 10 quads on a side, each one spans about 7 of the 70 cells, wider than the cut of
  // 6. A quad that took an average or its first cell could lose the floor at Z 6.
  EXPECT_GT(floors(10), 0) << "coarse quads keep the narrow cut by their lowest cell";
}

TEST_F(Simulation, GridFromCellCountsRefusesCountsItCannotHold) {
  CHeightGrid grid;
  CRettangolo block;
  block.Set(0, 0, 10, 5);
  EXPECT_EQ(grid.SetupCells(block, 3, 20, 10), 1);
  EXPECT_EQ(grid.Heights().size(), 200u);
  // Twenty columns over a width of 10 make cells of 0.5.
  EXPECT_DOUBLE_EQ(grid.CellWidth(), 0.5);
  for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{-1, 10}, {10, -1}, {100000, 100000}}) {
    // The product of 100000 by 100000 does not fit in 32 bits, so it has to be checked in a wider
    // type. After each refusal the heights of the successful setup must be gone too.
    EXPECT_EQ(grid.SetupCells(block, 3, columns, rows), 0) << columns << " x " << rows;
    EXPECT_FALSE(grid.HasHeights());
  }
  CRettangolo flat;
  flat.Set(0, 0, 10, 0);
  EXPECT_EQ(grid.SetupCells(flat, 3, 20, 10), 0) << "cells over no height";
}

}  // namespace simulation_test
