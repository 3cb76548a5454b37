// The generation stages with the real generators: tools that cannot cut are refused with a
// message, the kernel tolerances survive a generator that throws, elements left without paths
// are named, and the machine-along-vector and drilling generators on small fixtures.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GenerationTestSupport.h"
#include "cam/generation/Generators.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathGeneration.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/document/DisegnoCam.h"
#include "kernel/Tolerance.h"
#include "platform/messages/Progress.h"

namespace generation_stage_test {

using gentest::PathsOf;

// Generates toolpaths on small drawings built in code and checks the stage results, the messages
// and the paths left on the elements. A test typically fills a CToolpathParam with MakeToolpath,
// sets the fields it is about, runs the generation and reads back through PathsOf and Messages().
// The element has to exist first, because a toolpath refers to it by id. Some tests replace state
// that outlives the fixture, namely the stage generators, the wait cursor hook and the progress
// factory, and put it back so that later tests run with the usual ones.
class Generation : public camtest::CamTest {
 protected:
  // Google Test builds a new fixture for each test, so elements and ids start afresh there. Tests
  // that loop over cases make a local container instead, so that paths and units of one case do
  // not reach the next.
  CVessaCurves c_;
};

// A slot drill of 0.000001 mm reports a cutting width of 5e-7 mm, 2e-8 inch in an inch drawing:
// no width to offset by.
TEST_F(Generation, ToolsThatCannotCutAreRefusedWithTheirReason) {
  // The rows work in contrast. The tiny tool is refused for profiling and area clearance but
  // accepted for drilling, and a stepover of 0 is refused for area clearance but accepted for
  // profiling. For the kToolGroup row the message names the tool 'Undefined Tool.....' although
  // the test calls it "tiny", so the name in the text does not come straight from tool.name there.
  struct Case {
    int kind;
    int toolType;
    double diameter, stepover;
    bool inch;
    int result;
    const char* message;  // empty: no message
  } cases[] = {
      {kToolpathProfiling, kToolSlotDrill, 1e-6, 2, true, 0,
       "The toolpath 'Slot' was not generated: its tool 'tiny' has a cutting width of 5e-07 mm at the "
       "final depth of 3 mm, so it cuts nothing."},
      {kToolpathAreaClearance, kToolSlotDrill, 1e-6, 2, true, 0,
       "The toolpath 'Slot' was not generated: its tool 'tiny' has a cutting width of 5e-07 mm at the "
       "final depth of 3 mm, so it cuts nothing."},
      {kToolpathAreaClearance, kToolSlotDrill, 6, 0, false, 0,
       "The area-clearance toolpath 'Slot' was not generated: the stepover of its tool 'tiny' is 0 mm, so its "
       "passes would never end."},
      {kToolpathDrilling, kToolGroup, 6, 2, false, 0,
       "The toolpath 'Slot' was not generated: its tool 'Undefined Tool.....' has no valid shape, so it has no "
       "cutting width."},
      {kToolpathDrilling, kToolSlotDrill, 1e-6, 2, true, 1, ""},  // drilling offsets nothing by the tool
      {kToolpathProfiling, kToolSlotDrill, 6, 0, false, 1, ""},
  };
  for (const Case& k : cases) {
    CVessaCurves c;
    // Only the units of the drawing change: the messages expected for these rows still give the
    // width and depth in mm.
    if (k.inch) c.SetUnits("inch", "in", 25.4);
    CCadElement& square = camtest::AddSquareRegion(c, 0, 0, 100);
    CToolpathParam t;
    gentest::MakeToolpath(t, k.kind, {square.GetId()}, k.diameter, k.stepover);
    // Set after MakeToolpath, so that these values stand whatever the helper filled in.
    t.name = "Slot";
    t.tool.name = "tiny";
    t.tool.type = k.toolType;
    sink_->Clear();
    EXPECT_EQ(t.GenerateStage1(c, true), k.result) << k.kind << " " << k.diameter;
    // Stage 3 must agree with stage 1. As one message is expected after both calls, a refusal is
    // reported once and not once per stage.
    EXPECT_EQ(t.GenerateStage3(c, true), k.result);
    if (*k.message) {
      ASSERT_EQ(Messages().size(), 1u) << k.kind;
      EXPECT_EQ(Messages()[0], k.message);
      EXPECT_TRUE(PathsOf(square, 1).empty());
    } else {
      EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
      EXPECT_FALSE(PathsOf(square, 1).empty());
    }
  }
}

// Stands in for an area-clearance generator and leaves two tolerances changed when it throws. It
// cannot restore them itself, so the values checked afterwards show what the code around the
// generator does.
void ChangeTolerancesAndThrow(CCadElement&, const CToolpathParam&, CVessaCurves&) {
  SetToleranceFactor(123);
  SetBaseTolerance(1e-3);
  throw std::runtime_error("generator failed");
}

TEST_F(Generation, KernelTolerancesAreRestoredWhenAGeneratorThrows) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {square.GetId()});
  // Only areaClearance is filled in, which is enough because the toolpath below is of that kind.
  cam::StageGenerators g;
  g.areaClearance = &ChangeTolerancesAndThrow;
  cam::SetStageGenerators(g);
  // Read just before the call and compared exactly afterwards, since a restored value has to be
  // the same number and not merely a close one. The stub does not write g_vessaFineTolerance
  // itself, but it is checked as part of the same state.
  const double base = GetBaseTolerance(), factor = GetToleranceFactor(), fine = g_vessaFineTolerance;
  EXPECT_THROW(t.GenerateStage1(c_, true), std::runtime_error);
  // Puts the real generators back before the checks. EXPECT_THROW does not leave the test when it
  // fails, so this line is reached in that case too and later tests do not run the throwing stub.
  cam::InstallGenerators();
  EXPECT_EQ(GetBaseTolerance(), base);
  EXPECT_EQ(GetToleranceFactor(), factor);
  EXPECT_EQ(g_vessaFineTolerance, fine);
}

// One element without paths makes stage 1 return 0, yet the paths of the other element stay. A
// result of 0 therefore does not mean that nothing was generated. The 6 mm tool needs 3 mm on each
// side, so the 4 mm square has 4 - 2 * 3 = -2 mm left, while the 100 mm square has 94 mm.
TEST_F(Generation, ElementsLeftWithoutPathsAreNamed) {
  CCadElement& wide = camtest::AddSquareRegion(c_, 0, 0, 100);
  CCadElement& narrow = camtest::AddSquareRegion(c_, 200, 0, 4);  // narrower than the 6 mm tool
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {wide.GetId(), narrow.GetId()});
  t.name = "Pocket";
  EXPECT_EQ(t.GenerateStage1(c_, true), 0);
  EXPECT_FALSE(PathsOf(wide, 1).empty());
  EXPECT_TRUE(PathsOf(narrow, 1).empty());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "The toolpath 'Pocket' generated no paths for 1 of its elements (ids " +
                               std::to_string(narrow.GetId()) +
                               "): check that they are closed regions wider than the tool.");
}

// Pins both the points and their order: the centre comes first, then the vertices. The outline
// lists five vertices because (0, 0) is repeated to close it, but four points are expected,
// beginning at the second vertex and ending at the closing one, so the shared corner is drilled
// once.
TEST_F(Generation, DrillingPointsOfASquareAndOfAPoint) {
  struct Case {
    int centres, vertices;
    std::vector<CPunto2D> points;
  } cases[] = {
      {0, 1, {{100, 0}, {100, 100}, {0, 100}, {0, 0}}},
      {1, 1, {{50, 50}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}},
      {1, 0, {{50, 50}}},
  };
  for (const Case& k : cases) {
    CVessaCurves c;
    CCadElement& square = camtest::AddPolyline(c, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    // Generated paths are kept in the machining attributes of an element. A plain polyline has
    // none yet, and the argument true has them created.
    cam::Machining(square, true);
    CToolpathParam t;
    gentest::MakeToolpath(t, kToolpathDrilling, {square.GetId()});
    t.drillCentres = k.centres;
    t.drillVertices = k.vertices;
    ASSERT_EQ(t.GenerateStage1(c, true), 1);
    const auto points = PathsOf(square, 1);
    ASSERT_EQ(points.size(), k.points.size());
    // Compares index by index, so the right points in another order would fail.
    for (std::size_t i = 0; i < points.size(); ++i) {
      VessaPoint p;
      ASSERT_TRUE(points[i]->GetEndPoint(0, p));
      EXPECT_EQ(points[i]->GetType(), kTypePoint);
      EXPECT_NEAR(p.x, k.points[i].x, 1e-9) << i;
      EXPECT_NEAR(p.y, k.points[i].y, 1e-9) << i;
    }
  }
  // A point element has no vertices to drill in the sense of drillVertices: with centres off and
  // vertices on it gets no path.
  CCadElement& point = *c_.NewElement();
  PointArgs args;
  args.position = VessaPoint{5, 5};
  point.SetPoint(args);
  cam::Machining(point, true);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathDrilling, {point.GetId()});
  t.drillCentres = 0;
  t.drillVertices = 1;
  t.GenerateStage1(c_, true);
  EXPECT_TRUE(PathsOf(point, 1).empty());
}

TEST_F(Generation, MachineAlongVectorFollowsTheElementItself) {
  CCadElement& line = *c_.NewElement();
  SetLine(line, CPunto2D{0, 0}, CPunto2D{10, 5}, kTypeLine);
  CCadElement& arc = *c_.NewElement();
  SetArcCentreSweep(arc, CPunto2D{10, 0}, CPunto2D{0, 0}, 1.0);
  CCadElement& region = camtest::AddSquareRegion(c_, 0, 0, 100);
  gentest::AddSquareHole(region, 10, 10, 10);
  gentest::AddSquareHole(region, 50, 50, 10);
  for (CCadElement* e : {&line, &arc}) cam::Machining(*e, true);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAlongVector, {line.GetId(), arc.GetId(), region.GetId()});
  // Small enough to take the path without an offset, which is why the line's end can be compared
  // below with exact equality.
  t.allowance = 1e-8;  // counts as none
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  const auto linePath = PathsOf(line, 1);
  ASSERT_EQ(linePath.size(), 1u);
  CPointList vertices;
  ASSERT_TRUE(linePath[0]->GetVertices(vertices));
  ASSERT_EQ(vertices.GetSize(), 2);
  EXPECT_EQ(vertices[1]->x, 10);
  EXPECT_EQ(vertices[1]->y, 5);
  const auto arcPath = PathsOf(arc, 1);
  ASSERT_EQ(arcPath.size(), 1u);
  // The arc is not copied as an arc: its path is a polyline, so its far end is compared with a
  // tolerance of 1e-9 instead of exactly.
  EXPECT_EQ(arcPath[0]->GetType(), kTypePolyline);
  VessaPoint end, arcEnd;
  ASSERT_TRUE(arcPath[0]->GetEndPoint(1, end));
  ASSERT_TRUE(arc.GetEndPoint(1, arcEnd));
  EXPECT_NEAR(std::hypot(end.x - arcEnd.x, end.y - arcEnd.y), 0, 1e-9);
  const auto regionPaths = PathsOf(region, 1);
  // One path for the boundary and one for each of the two holes.
  ASSERT_EQ(regionPaths.size(), 3u);
  VessaPoint first;
  // Index 1 is matched with hole 0, so the holes follow the boundary in their own order. The start
  // must be the hole's own start point, since following the element does not choose a new one.
  ASSERT_TRUE(regionPaths[1]->GetEndPoint(0, first));
  VessaPoint hole0;
  ASSERT_TRUE(region.GetHole(0)->GetEndPoint(0, hole0));
  EXPECT_EQ(first.x, hole0.x);
  EXPECT_EQ(first.y, hole0.y);
}

// Two 20 mm squares joined by a neck 2 mm wide: inward by 1.5 mm the neck is gone and two loops
// are left, which the toolpath keeps, naming what it dropped.
TEST_F(Generation, VectorOffsetInwardKeepsThePiecesOfAThinOutline) {
  // The outline is a temporary element outside the container. SetRegion builds the region from it,
  // and only the region gets attributes and an id for the toolpath.
  CCadElement outline(0);
  StartPolyline(outline, 0, 0);
  for (const CPunto2D& p :
       {CPunto2D{20, 0}, CPunto2D{20, 9}, CPunto2D{50, 9}, CPunto2D{50, 0}, CPunto2D{70, 0}, CPunto2D{70, 20},
        CPunto2D{50, 20}, CPunto2D{50, 11}, CPunto2D{20, 11}, CPunto2D{20, 20}, CPunto2D{0, 20}, CPunto2D{0, 0}})
    outline.AddVertexXY(p.x, p.y);
  // The vertices are added one by one, so the extents are brought up to date once after the last
  // of them and before the region is built.
  outline.UpdateCurveExtents();
  CCadElement& region = *c_.NewElement();
  ASSERT_EQ(region.SetRegion(outline, true, false, 0), 1);
  cam::Machining(region, true);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAlongVector, {region.GetId()}, 3);
  t.name = "Rib";
  // A negative allowance goes inward. Both sides of the neck move by 1.5 mm, 3 mm together, which
  // is more than its width of 2 mm.
  t.allowance = -1.5;
  t.GenerateStage1(c_, true);
  const auto paths = PathsOf(region, 1);
  ASSERT_EQ(paths.size(), 2u) << testing::PrintToString(Messages());
  for (CCadElement* p : paths) {
    const CRettangolo box = p->GetExtents();
    // 1.5 mm inside the square, bulging a little into the mouth of the neck (the arcs round the
    // neck's two corners).
    EXPECT_NEAR(box.Height(), 17, 0.05);
    // At mid-height of the neck, y = 10, the corners (20, 9) and (20, 11) are 1 mm away in y. A
    // point 1.5 mm from both lies sqrt(1.5 * 1.5 - 1) = 1.118 mm before x = 20, at 18.88. The left
    // loop then runs from 1.5 to 18.88 and is about 17.38 wide, between the two limits.
    EXPECT_GT(box.Width(), 17 - 0.05);
    EXPECT_LT(box.Width(), 18);
  }
  ASSERT_FALSE(Messages().empty());
  // Looks at the last message only, so earlier ones about the same toolpath do not disturb the
  // check.
  EXPECT_NE(Messages().back().find("'Rib'"), std::string::npos) << Messages().back();
  EXPECT_NE(Messages().back().find("kept 2 piece(s)"), std::string::npos) << Messages().back();
}

// Which side of a closed outline that crosses itself is inside is not defined: with an allowance
// the toolpath makes no offset of it and says where it crosses (an offset that finds no valid
// loop would otherwise leave the element silently without paths).
TEST_F(Generation, VectorOffsetOfAnOutlineThatCrossesItselfSaysWhere) {
  CCadElement& bowTie = *c_.NewElement();
  StartPolyline(bowTie, 0, 0);
  // The sides from (0, 0) to (20, 20) and from (20, 0) to (0, 20) are the two diagonals of a
  // square, so they cross at (10, 10), the point the message must name.
  for (const CPunto2D& p : {CPunto2D{20, 20}, CPunto2D{20, 0}, CPunto2D{0, 20}, CPunto2D{0, 0}})
    bowTie.AddVertexXY(p.x, p.y);
  bowTie.UpdateCurveExtents();
  // A precondition of the test: the refusal concerns closed outlines, so an outline left open by
  // mistake would test something else.
  ASSERT_TRUE(bowTie.IsClosed());
  cam::Machining(bowTie, true);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAlongVector, {bowTie.GetId()}, 3);
  t.name = "Bow";
  t.allowance = 1.0;
  t.GenerateStage1(c_, true);
  EXPECT_TRUE(PathsOf(bowTie, 1).empty());
  const std::string expected =
      "The toolpath 'Bow': element " + std::to_string(bowTie.GetId()) +
      " crosses itself at (10, 10), so its offset of 1 mm cannot be made and it is not machined.";
  // Searches all messages for the full text, because generation may report other things before or
  // after it.
  EXPECT_NE(std::find(Messages().begin(), Messages().end(), expected), Messages().end())
      << testing::PrintToString(Messages());
}

// A progress display that counts its steps and stops the work at a step.
class CountingProgress : public platform::IProgress {
 public:
  // The counter belongs to the test and is held by reference. The display is handed over as a
  // unique_ptr and may be gone when the test reads the count, so the counter has to outlive it.
  CountingProgress(int& steps, int stopAt) : steps_(steps), stopAt_(stopAt) {}
  // Returns false, meaning stop, on the call whose number equals stopAt_. The count is raised
  // before the comparison and so starts at 1, which makes a stopAt_ of 0 never match. A call after
  // the stop would return true again and raise the count, which the test would notice.
  bool Step(std::uint64_t, std::uint64_t) override { return ++steps_ != stopAt_; }

 private:
  int& steps_;
  int stopAt_;
};

// Global because the hook is a lambda without captures and has no other place to count in. Zero
// means that each switching on was matched by a switching off.
int g_waitCursor = 0;  // on minus off

// The drawing's toolpaths are generated under the wait cursor; many elements get a progress
// display, whose STOP ends the work with the toolpath named.
TEST_F(Generation, LongGenerationShowsItsProgressAndStopsWhenAsked) {
  cam::SetWaitCursorHook([](bool on) { g_waitCursor += on ? 1 : -1; });
  struct Case {
    int squares;
    int stopAt;  // 0: never
    bool progress;
    int generated;
  };
  // The limit is inclusive: exactly kProgressFromElements elements open a display, 3 squares do
  // not. The third case stops at step 5 and expects 0 generated toolpaths instead of 2.
  for (const Case& k : {Case{3, 0, false, 2}, Case{cam::kProgressFromElements, 0, true, 2},
                        Case{cam::kProgressFromElements, 5, true, 0}}) {
    SCOPED_TRACE(k.squares);
    CDisegnoCam drawing;
    drawing.Initialize(std::string(), nullptr);
    CVessaCurves& c = *drawing.GetContainer();
    std::vector<std::int32_t> ids;
    // Squares of 10 mm at a pitch of 20 mm leave gaps of 10 mm, so the outlines stay apart.
    for (int i = 0; i < k.squares; ++i) ids.push_back(camtest::AddSquareRegion(c, 20.0 * i, 0, 10).GetId());
    CToolpathList& list = *cam::ToolpathListOf(drawing);
    for (const char* name : {"First", "Second"}) {
      CToolpathParam& t = *list.AddNew();
      // The list gives the new toolpath its id and MakeToolpath may overwrite it, so the id is
      // kept and written back. Otherwise the two toolpaths could end up sharing one.
      const std::int32_t id = t.id;
      gentest::MakeToolpath(t, kToolpathProfiling, ids, 3);
      t.id = id;
      t.name = name;
    }
    int steps = 0;
    int opened = 0;
    // The factory refers to local variables of this pass through the loop, so the previous factory
    // is put back right after the generation, before any check can leave the test.
    const platform::ProgressFactory before =
        platform::SetProgressFactory([&](const std::string&) -> std::unique_ptr<platform::IProgress> {
          ++opened;
          return std::make_unique<CountingProgress>(steps, k.stopAt);
        });
    sink_->Clear();
    EXPECT_EQ(cam::GenerateToolpaths(drawing, -1, true, cam::GenerationReport::Loud), k.generated);
    platform::SetProgressFactory(before);
    // One display serves the whole run, although two toolpaths are generated.
    EXPECT_EQ(opened, k.progress ? 1 : 0);
    EXPECT_EQ(g_waitCursor, 0) << "the wait cursor is off again";
    if (k.stopAt > 0) {
      // The count must stand at the stopping step, so no further step was made after the STOP.
      EXPECT_EQ(steps, k.stopAt);
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_NE(Messages()[0].find("stopped at the toolpath 'First'"), std::string::npos) << Messages()[0];
    } else {
      EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
      for (std::int32_t id : ids) EXPECT_EQ(cam::Machining(*c.FindById(id))->HasPathsOf(1, 2), 1);
    }
  }
  cam::SetWaitCursorHook(nullptr);
}

}  // namespace generation_stage_test
