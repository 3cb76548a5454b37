// The machining conversion's fitting and simplifying hooks as the editing library fills them: the
// drawing model's polyline passes and its region preparation reach FitArcs and SimplifyPolyline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "editing/EditingServices.h"
#include "editing/offsets/OutlineRegions.h"
#include "editing/polylines/PathSegments.h"

namespace {

// The tests install the editing hooks, build a small drawing or region, run one conversion step
// and check the outcome by counting arcs, holes or elements of a type. Hooks and import options
// are state shared beyond a single drawing. TearDown empties the hooks after each test, so every
// test installs them itself, while the test that changes the import options puts them back on its
// own.
class MachiningConversionHooksTest : public EditingTest {
 protected:
  void TearDown() override {
    SetMachiningConversionHooks({});
    EditingTest::TearDown();
  }
};

// Going up to k == count repeats the first point, up to rounding, so the polygon closes. Its
// chords must stay nearer the circle than the fitting tolerance: for radius 10 and 120 steps they
// stray by 10 * (1 - cos 1.5°), about 0.0034, against 0.02.
std::vector<TestVertex> CirclePoints(double radius, int count) {
  std::vector<TestVertex> points;
  for (int k = 0; k <= count; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / count;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

int ArcCount(const VessaCurve* path) {
  std::vector<editing::PathPiece> pieces;
  editing::ReadPathPieces(path, pieces);
  int arcs = 0;
  for (const editing::PathPiece& p : pieces) arcs += editing::IsStraightPiece(p) ? 0 : 1;
  return arcs;
}

void Adopt(CCadElement& target, std::unique_ptr<CCadElement> source) { target.Copy(*source); }

TEST_F(MachiningConversionHooksTest, PolylinePassesFitAndSimplify) {
  editing::InstallEditingServices();

  CVessaCurves drawing;
  CCadElement* circle = drawing.NewElement();
  Adopt(*circle, MakePolyline(CirclePoints(20, 180)));
  CCadElement* run = drawing.NewElement();
  // Only the corner at x = 3 exceeds the tolerance, so two segments with three vertices remain.
  Adopt(*run, MakePolyline({{0, 0}, {1, 0.001}, {2, 0}, {3, 0.001}, {3, 5}}));

  drawing.ProcessPolylines(0.02);
  EXPECT_EQ(ArcCount(circle->GetCurve()), 2) << "a whole circle fits as two arcs";
  drawing.SimplifyPolylines(0.02);
  // Four segments: too few to fit arcs to, enough to simplify.
  EXPECT_EQ(VerticesOf(run->GetCurve()).size(), 3u) << "the nearly straight run is one segment";
}

TEST_F(MachiningConversionHooksTest, RegionContoursAreFitted) {
  editing::InstallEditingServices();
  // Fatal on purpose: the hook is called directly further down, and a null one would crash the
  // test.
  ASSERT_NE(GetMachiningConversionHooks().fitRegionArcs, nullptr);
  auto boundary = MakePolyline(CirclePoints(50, 360));
  auto hole = MakePolyline(CirclePoints(10, 120));
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  GetMachiningConversionHooks().fitRegionArcs(region, 0.02);
  EXPECT_EQ(region.GetType(), kTypeRegion);
  EXPECT_EQ(ArcCount(region.GetCurve()), 2);
  ASSERT_EQ(region.GetHoleCount(), 1);
  EXPECT_EQ(ArcCount(region.GetHole(0)->GetCurve()), 2);
}

// The source's geometry in a new element of the container, which keeps its own id.
void Add(CVessaCurves& c, std::unique_ptr<CCadElement> source) {
  CCadElement& e = *c.NewElement();
  // Read before Copy, so that SetId can put it back whatever Copy does to the id.
  const std::int32_t id = e.GetId();
  e.Copy(*source);
  e.SetId(id);
}

// Elements of the container by type.
int CountOfType(CVessaCurves& c, int type) {
  int n = 0;
  // Elements flagged as erased can still sit in the container, so they are left out of the count.
  for (int i = 0; i < c.GetSize(); ++i) n += c.GetAt(i)->GetType() == type && !c.GetAt(i)->IsErased() ? 1 : 0;
  return n;
}

TEST_F(MachiningConversionHooksTest, ClosedOutlinesBecomeRegionsWithTheirHolesNested) {
  editing::InstallEditingServices();
  CVessaCurves drawing;
  // A plate 0..100 holding a circle and a ring of four lines (60..80); inside the ring an island;
  // beside them two lines that do not close and a ring with a branch.
  Add(drawing, MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
  Add(drawing, MakeCircle({30, 30}, 10));
  const VessaPoint ring[] = {{60, 60}, {80, 60}, {80, 80}, {60, 80}};
  // The modulo joins the fourth line back to (60, 60), which closes the ring.
  for (int k = 0; k < 4; ++k) Add(drawing, MakeLine(ring[k], ring[(k + 1) % 4]));
  Add(drawing, MakePolyline({{65, 65}, {75, 65}, {75, 75}, {65, 75}, {65, 65}}));
  Add(drawing, MakeLine({200, 0}, {210, 0}));
  Add(drawing, MakeLine({210, 0}, {210, 10}));
  const VessaPoint branched[] = {{300, 0}, {310, 0}, {310, 10}};
  for (int k = 0; k < 3; ++k) Add(drawing, MakeLine(branched[k], branched[(k + 1) % 3]));
  // A third line end at (310, 0) makes the way round the triangle ambiguous there, so it is not
  // taken as a ring.
  Add(drawing, MakeLine({310, 0}, {320, -5}));

  const editing::OutlineRegionsReport report = editing::ClosedOutlinesToRegions(drawing, 1e-6);
  // Only the four separate lines had to be chained; the plate, the circle and the island are
  // closed outlines already.
  EXPECT_EQ(report.rings, 1);
  // Nesting alternates: the ring is a hole of the plate, so the island inside it starts a region
  // of its own.
  EXPECT_EQ(report.regions, 2);  // the plate and the island
  EXPECT_EQ(report.holes, 2);    // the circle and the ring
  EXPECT_EQ(CountOfType(drawing, kTypeRegion), 2);
  EXPECT_EQ(CountOfType(drawing, kTypeCircle), 0);
  EXPECT_EQ(CountOfType(drawing, kTypePolyline), 0);
  // Two lines of the open pair, three of the triangle and its branch.
  EXPECT_EQ(CountOfType(drawing, kTypeLine), 6) << "the open pair and the branched ring stay lines";
  for (int i = 0; i < drawing.GetSize(); ++i) {
    CCadElement& e = *drawing.GetAt(i);
    if (e.GetType() != kTypeRegion) continue;
    const CRettangolo box = e.GetExtents();
    // The width tells the plate (100) from the island (10), so the check does not depend on the
    // order of the regions.
    if (box.Width() > 50) {
      EXPECT_EQ(e.GetHoleCount(), 2);
    } else {
      EXPECT_NEAR(box.Width(), 10, 1e-9);
      EXPECT_EQ(e.GetHoleCount(), 0);
    }
  }
}

TEST_F(MachiningConversionHooksTest, ConversionMakesRegionsOnlyWhenTheImportOptionSaysSo) {
  editing::InstallEditingServices();
  for (const bool on : {false, true}) {
    // Just the third flag varies between the two runs, so any difference in the region count comes
    // from it.
    SetMachiningImportOptions(MachiningImportOptions{false, false, on});
    CVessaCurves drawing;
    Add(drawing, MakePolyline({{0, 0}, {100, 0}, {100, 40}, {0, 40}, {0, 0}}));
    Add(drawing, MakeCircle({20, 20}, 5));
    drawing.ConvertForMachining();
    // One region rather than two when on, because the circle inside the plate becomes its hole.
    EXPECT_EQ(CountOfType(drawing, kTypeRegion), on ? 1 : 0) << on;
    if (on) {
      CCadElement* region = nullptr;
      for (int i = 0; i < drawing.GetSize(); ++i)
        if (drawing.GetAt(i)->GetType() == kTypeRegion) region = drawing.GetAt(i);
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(region->GetHoleCount(), 1);
    }
  }
  // TearDown resets the hooks but not these options, which would otherwise carry over into later
  // tests.
  SetMachiningImportOptions({});
}

}  // namespace
