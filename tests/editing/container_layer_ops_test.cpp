// Container operations: closed paths ordered by area around the elements that keep their place,
// and removing, moving and selecting the elements of one layer.
#include <gtest/gtest.h>

#include <vector>

#include "PolylineTestSupport.h"
#include "TransformTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/ContainerLayerOps.h"

namespace {

// Open line, square 20 x 20, circle, square 2 x 2, open polyline, square 10 x 10: ids 1 to 6. The
// two small squares lie on layer "Parts".
class LayerOpsTest : public EditingTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because it records the live curve count that TearDown compares
    // against, before any element here creates a curve.
    EditingTest::SetUp();
    // The layer has to exist before the squares are added, since its index is what SetLayer stores
    // in them.
    parts = c.GetLayerTable()->Add(CLayer("Parts"), false);
    Add(*MakeLine({0, 0}, {5, 0}));
    Add(*MakePolyline({{40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 0}}));
    Add(*MakeCircle({100, 0}, 30));
    Add(*MakePolyline({{70, 0}, {72, 0}, {72, 2}, {70, 2}, {70, 0}})).SetLayer(static_cast<std::int16_t>(parts));
    Add(*MakePolyline({{0, 10}, {5, 10}, {5, 15}}));
    Add(*MakePolyline({{80, 0}, {90, 0}, {90, 10}, {80, 10}, {80, 0}})).SetLayer(static_cast<std::int16_t>(parts));
    c.RecomputeExtents(false);
  }
  // The container is a member and outlives TearDown, so it must be emptied before the base fixture
  // counts curves, or its elements' curves would be reported as leaked.
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }
  // Returns the container's own copy, so SetLayer in SetUp changes the stored element and not the
  // temporary it was copied from.
  CCadElement& Add(const CCadElement& e) { return *c.GetAt(c.AddCopy(e, nullptr, CVessaCurves::kKeepLayer)); }
  std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> out;
    for (int i = 0; i < c.GetSize(); ++i) out.push_back(c.GetAt(i)->GetId());
    return out;
  }
  CVessaCurves c;
  int parts = -1;
};

TEST_F(LayerOpsTest, SortingByAreaMovesOnlyTheClosedPaths) {
  // The squares with ids 2, 4 and 6 have areas 400, 4 and 100 and share positions 1, 3 and 5.
  // Ascending order fills those with 4, 6, 2; the circle keeps its place although it is closed.
  SortByArea(c, true);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 4, 3, 6, 5, 2}));
  SortByArea(c, false);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3, 6, 5, 4}));
  // Lookup by id must still find the element at its new position after the reordering.
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_EQ(c.FindById(c.GetAt(i)->GetId()), c.GetAt(i));
}

TEST_F(LayerOpsTest, SortingLeavesErasedPathsWhereTheyAre) {
  // Position 1 holds id 2, the largest square. Were it still sorted, id 4 would take its place;
  // without it, ids 4 and 6 are already in ascending order.
  c.GetAt(1)->SetErased(2);
  SortByArea(c, true);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LayerOpsTest, RemovingALayersElementsByNameOfAnyCase) {
  EXPECT_EQ(RemoveLayerElements(c, "no such layer", nullptr), 0);
  EXPECT_EQ(c.GetSize(), 6);
  EXPECT_EQ(RemoveLayerElements(c, "PARTS", nullptr), 2);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3, 5}));
  // The extents follow: the circle is now the rightmost element.
  const CRettangolo r = c.GetExtents(false);
  EXPECT_NEAR(r.right, 130, 1e-9);
  EXPECT_NEAR(r.left, 0, 1e-9);
}

TEST_F(LayerOpsTest, MovingALayersElementsMovesNothingElse) {
  EXPECT_EQ(MoveLayerElements(c, parts, 100, 5, nullptr), 2);
  // Positions 3 and 5 hold the layer's squares, whose first corners (70, 0) and (80, 0) shift by
  // (100, 5).
  EXPECT_TRUE(Near(EndOf(*c.GetAt(3), 0), 170, 5, 1e-12));
  EXPECT_TRUE(Near(EndOf(*c.GetAt(5), 0), 180, 5, 1e-12));
  EXPECT_TRUE(Near(EndOf(*c.GetAt(1), 0), 40, 0, 1e-12));
  // The right edge passes from the circle at 130 to the moved square, 90 + 100, so the extents
  // must have been refreshed by the move.
  EXPECT_NEAR(c.GetExtents(false).right, 190, 1e-9);
  EXPECT_EQ(MoveLayerElements(c, parts + 7, 1, 1, nullptr), 0);
}

TEST_F(LayerOpsTest, SelectingALayerSkipsErasedElements) {
  // Erasing id 6 leaves one live element on the layer, so both selecting and deselecting report 1.
  c.GetAt(5)->SetErased(1);
  EXPECT_EQ(SelectLayerElements(c, "parts", true, 1), 1);
  EXPECT_TRUE(c.GetAt(3)->IsSelectedActive());
  EXPECT_FALSE(c.GetAt(5)->IsSelected());
  EXPECT_FALSE(c.GetAt(1)->IsSelected());
  EXPECT_EQ(SelectLayerElements(c, "Parts", false, 0), 1);
  EXPECT_FALSE(c.GetAt(3)->IsSelected());
  EXPECT_EQ(SelectLayerElements(c, "none", true, 0), 0);
}

TEST_F(LayerOpsTest, TheCachedExtentsCanBeReplaced) {
  CRettangolo r;
  r.Set(-1, -2, 3, 4);
  c.SetExtents(r);
  // The box matches no element, so getting it back shows that this call returns the stored extents
  // without recomputing them.
  const CRettangolo got = c.GetExtents(false);
  EXPECT_EQ(got.left, -1);
  EXPECT_EQ(got.top, 4);
}

}  // namespace
