// Subtracting regions: what a subject keeps of its regions when tool regions overlap it (holes,
// cut-away parts, nothing), when tools only touch it within the drawing tolerance (copied as it
// is), the subtraction from one element, and the result undone through the drawing's undo.
#include <gtest/gtest.h>

#include <functional>

#include "../PolylineTestSupport.h"
#include "../UndoTestSupport.h"
#include "drawing/container/Layer.h"
#include "editing/offsets/RegionSubtract.h"
#include "editing/queries/ElementMeasures.h"

namespace {

// An axis-parallel rectangular region x0..x1 by y0..y1.
CCadElement* AddRectRegion(CVessaCurves& c, double x0, double y0, double x1, double y1) {
  // The first corner is listed again as the fifth vertex to close the loop, which runs
  // counter-clockwise as long as x0 < x1 and y0 < y1.
  auto loop = MakePolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
  CCadElement* region = c.NewElement();
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot stand
  // in a function that returns the element.
  EXPECT_EQ(region->SetRegion(*loop, true, false, 0), 1);
  return region;
}

// Holds both the figures a case asks for and the ones Count reads back: a 30 by 30 square with a
// 10 by 10 hole is {1, 1, 800, 0}.
struct Expected {
  int regions;     // live regions in the result
  int holes;       // holes of all of them
  double area;     // total area, holes taken off
  int otherCount;  // elements of other types
};

// Tallies a container in one pass. An element that is no region only raises otherCount, so a
// copied circle adds nothing to the area.
Expected Count(CVessaCurves& result) {
  Expected out{0, 0, 0.0, 0};
  for (int i = 0; i < result.GetSize(); ++i) {
    CCadElement& e = *result.GetAt(i);
    if (e.GetType() != kTypeRegion) {
      ++out.otherCount;
      continue;
    }
    ++out.regions;
    out.holes += e.GetHoleCount();
    out.area += GetArea(e);
  }
  return out;
}

// The containers are members and outlive TearDown, so they are emptied by hand while the base
// fixture is still set up.
class RegionSubtract : public EditingTest {
 protected:
  void TearDown() override {
    subject.RemoveAll(), tool.RemoveAll(), result.RemoveAll();
    EditingTest::TearDown();
  }
  CVessaCurves subject, tool, result;
};

TEST_F(RegionSubtract, SubjectRegionsLoseWhatTheOverlappingToolsCover) {
  struct Case {
    const char* name;
    // Fills the two containers when the case runs, after the loop has emptied them.
    std::function<void(CVessaCurves& subject, CVessaCurves& tool)> build;
    Expected expected;
  };
  const Case cases[] = {
      {"a tool inside makes a hole",
       [](CVessaCurves& s, CVessaCurves& t) { AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(t, 10, 10, 20, 20); },
       {1, 1, 800, 0}},
      {"a tool over one side cuts it away",
       [](CVessaCurves& s, CVessaCurves& t) { AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(t, -5, -5, 15, 35); },
       {1, 0, 450, 0}},
      {"overlapping tools are merged first",
       [](CVessaCurves& s, CVessaCurves& t) {
         // The tools share the square from 10 to 15, so together they cover 100 + 100 - 25 = 175,
         // which is the area of the single hole.
         AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(t, 5, 5, 15, 15), AddRectRegion(t, 10, 10, 20, 20);
       },
       {1, 1, 900 - 175, 0}},
      {"a tool across the middle leaves two regions",
       [](CVessaCurves& s, CVessaCurves& t) { AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(t, 10, -5, 20, 35); },
       {2, 0, 600, 0}},
      {"a tool over everything leaves nothing",
       [](CVessaCurves& s, CVessaCurves& t) { AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(t, -1, -1, 31, 31); },
       {0, 0, 0, 0}},
      {"only the regions of the subject are cut, each on its own",
       [](CVessaCurves& s, CVessaCurves& t) {
         // The tool takes a 5 by 5 corner from each region: 900 - 25 and 100 - 25, 950 in all.
         AddRectRegion(s, 0, 0, 30, 30), AddRectRegion(s, 40, 0, 50, 10), AddRectRegion(t, 25, -5, 45, 5);
       },
       {2, 0, 900 - 25 + 100 - 25, 0}},
      {"a tool along a side, a sliver within the tolerance, copies the subject as it is",
       [](CVessaCurves& s, CVessaCurves& t) {
         // The overlap is 0.01 wide and 30 high. Cutting it would leave 899.7, well outside the
         // 1e-6 allowed on the area, so 900 proves a plain copy. The circle shows that other
         // element types are copied too.
         AddRectRegion(s, 0, 0, 30, 30), s.NewElement()->SetCircleCurve({15, 15}, 2);
         AddRectRegion(t, 29.99, 0, 40, 30);
       },
       {1, 0, 900, 1}},
      {"a tool that misses copies every element of the subject",
       [](CVessaCurves& s, CVessaCurves& t) {
         AddRectRegion(s, 0, 0, 30, 30), s.NewElement()->SetCircleCurve({15, 15}, 2);
         AddRectRegion(t, 50, 50, 60, 60);
       },
       {1, 0, 900, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // All cases share the three containers; without this, regions of the previous case would be
    // counted again.
    subject.RemoveAll(), tool.RemoveAll(), result.RemoveAll();
    k.build(subject, tool);
    const int subjectSize = subject.GetSize();
    // The return value is 1 in every case, even where nothing is left or two regions result, so it
    // is no count of regions.
    EXPECT_EQ(SubtractRegions(result, subject, tool), 1);
    const Expected got = Count(result);
    EXPECT_EQ(got.regions, k.expected.regions);
    EXPECT_EQ(got.holes, k.expected.holes);
    EXPECT_NEAR(got.area, k.expected.area, 1e-6);
    EXPECT_EQ(got.otherCount, k.expected.otherCount);
    // The subject and the tools are left as they were.
    EXPECT_EQ(subject.GetSize(), subjectSize);
  }
}

// The result regions are made on the result's current layer.
TEST_F(RegionSubtract, ResultsGoOnTheCurrentLayer) {
  // The new layer gets index 1, the index made current next; both steps have to come before the
  // subtraction.
  ASSERT_EQ(result.GetLayerTable()->Add(CLayer("cut"), false), 1);
  ASSERT_TRUE(result.GetLayerTable()->SetCurrent(1));
  // The subject is put on layer 0 explicitly, so a result on layer 1 cannot have taken its layer
  // from the subject.
  AddRectRegion(subject, 0, 0, 30, 30)->SetLayer(0);
  AddRectRegion(tool, 10, 10, 20, 20);
  SubtractRegions(result, subject, tool);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_EQ(result.GetAt(0)->GetLayer(), 1);
}

// Same figures as the hole case above, but the subject is passed as a single element instead of a
// container.
TEST_F(RegionSubtract, OneElementLessTheTools) {
  CCadElement& plate = *AddRectRegion(subject, 0, 0, 30, 30);
  AddRectRegion(tool, 10, 10, 20, 20);
  EXPECT_EQ(SubtractRegionsFromElement(result, plate, tool), 1);
  const Expected got = Count(result);
  EXPECT_EQ(got.regions, 1);
  EXPECT_EQ(got.holes, 1);
  EXPECT_NEAR(got.area, 800, 1e-6);
}

// Two regions and a circle give two sets: the circle gets none, and the plate's hole shares the
// plate's set, which is why the area comes to 900 - 100 for the plate plus 100 for the small
// square.
TEST_F(RegionSubtract, RegionChainsGroupEachRegionWithItsHoles) {
  CCadElement& plate = *AddRectRegion(subject, 0, 0, 30, 30);
  auto hole = MakePolyline({{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}});
  ASSERT_EQ(plate.AddHole(*hole, true, false, 0), 1);
  AddRectRegion(subject, 40, 0, 50, 10);
  subject.NewElement()->SetCircleCurve({0, 0}, 3);
  editing::ChainSetList sets;
  GetRegionChains(subject, sets);
  ASSERT_EQ(sets.Count(), 2);
  EXPECT_NEAR(ChainSetArea(sets.Get()), 800 + 100, 1e-6);
}

// The subtraction as a command records it: the new regions go on undo and come back on redo.
class RegionSubtractUndo : public RegionSubtract {
 protected:
  // The undo works on the result container, so it is cleared before the base class empties that
  // container.
  void TearDown() override {
    undo.Clear();
    RegionSubtract::TearDown();
  }
  DrawingUndo undo{result};
};

// Here the plate lies in the result container itself, so the subtraction reads from and writes to
// the same drawing. Plate and tool are made before undo.Start(), which leaves only the subtraction
// inside the recorded step.
TEST_F(RegionSubtractUndo, UndoRestoresIdsAndGeometry) {
  CCadElement& plate = *AddRectRegion(result, 0, 0, 30, 30);
  AddRectRegion(tool, 10, -5, 20, 35);
  undo.Start();
  undo.ExpectUndoRedo([&] {
    undo.Begin(kUndoGeneric);
    SubtractRegionsFromElement(result, plate, tool);
  });
}

}  // namespace
