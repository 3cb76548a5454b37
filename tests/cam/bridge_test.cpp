// Bridges: their records in documents and undo snapshots, automatic layouts along contours,
// picking, transforms and placement on a toolpath's generated paths.
#include "cam/bridges/Bridge.h"
#include "CamTestSupport.h"
#include "cam/bridges/BridgePlacement.h"

namespace bridge_test {

using camtest::BytesOf;
using camtest::MemoryStream;

class Bridges : public camtest::CamTest {};

// Four stretches of 100 on the perimeter of 400, each with its bridge in the middle, put the
// bridges 50, 150, 250 and 350 along the contour. Measured from a corner, those are the middles of
// the sides.
TEST_F(Bridges, FourBridgesSitAtTheMiddlesOfASquaresSides) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 100);
  cam::AutoBridgeSettings s;
  s.count = 4;
  s.length = 5;
  s.thickness = 2;
  EXPECT_EQ(cam::PlaceBridgesOnContour(region, -1, s), 4);
  const CBridgeList& bridges = cam::Machining(region)->bridges;
  ASSERT_EQ(bridges.GetSize(), 4);
  EXPECT_EQ(bridges.thickness, 2.0);
  // Whole thousandths compare exactly, and the sort below makes the starting corner and the
  // direction round the square irrelevant.
  std::vector<std::pair<long, long>> at;
  for (int i = 0; i < 4; ++i) {
    at.emplace_back(std::lround(bridges.GetAt(i)->position.x * 1000), std::lround(bridges.GetAt(i)->position.y * 1000));
    EXPECT_EQ(bridges.GetAt(i)->contourIndex, -1);
    EXPECT_EQ(bridges.GetAt(i)->length, 5.0);
  }
  std::sort(at.begin(), at.end());
  EXPECT_EQ(at, (std::vector<std::pair<long, long>>{{0, 50000}, {50000, 0}, {50000, 100000}, {100000, 50000}}));
}

TEST_F(Bridges, AutomaticCountInSpacingMode) {
  struct Case {
    double spacing;
    int minimum, maximum;
    double length;
    int expected;
  } cases[] = {
      {80, 3, 50, 100, 3},                 // 100 / 80 = 1, raised to the minimum
      {10, 1, 50, 100, 10},                // 10 stretches of 10
      {10, 10, 5, 100, 5},                 // a minimum above the maximum: the maximum wins
      {1e-30, 1, 2000000000, 100, 10000},  // never more than kMaxBridgesPerContour
      {0, 2, 8, 100, 2},                   // no spacing: the minimum
  };
  // The maximum is applied last, so 10 stretches with minimum 10 and maximum 5 give 5. A spacing
  // of 1e-30 gives a quotient of 1e32, far beyond an int, and must still end at the limit of
  // 10000.
  for (const Case& c : cases) {
    cam::AutoBridgeSettings s;
    s.byCount = false;
    s.spacing = c.spacing;
    s.minimum = c.minimum;
    s.maximum = c.maximum;
    EXPECT_EQ(cam::AutoBridgeCount(s, c.length), c.expected) << c.spacing << " " << c.minimum << " " << c.maximum;
  }
}

TEST_F(Bridges, LayoutDropsTheSecondAndThirdStages) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 100);
  CEntityMachining& m = *cam::Machining(region);
  // Each stage gets an element first, so that the empty second and third stages afterwards can
  // only come from the layout.
  for (int stage : {1, 2, 3}) m.Paths(stage).NewElement()->SetLayer(-1);
  cam::PlaceBridgesOnContour(region, -1, cam::AutoBridgeSettings{});
  EXPECT_EQ(m.Paths(1).GetSize(), 1);
  EXPECT_EQ(m.Paths(2).GetSize(), 0);
  EXPECT_EQ(m.Paths(3).GetSize(), 0);
}

TEST_F(Bridges, RecordCarriesRegionAndThicknessOnlyInUndoSnapshots) {
  CBridge b(CPunto2D{1.5, -2}, 4, 2);
  b.elementId = 17;
  b.thicknessCopy = 0.75;
  const std::string document = BytesOf(b, 1), snapshot = BytesOf(b, 0);
  // A document record takes 37 bytes: a 9-byte version header, three doubles for position and
  // length, and a 4-byte contour index. A snapshot adds the 4-byte elementId and the double
  // thicknessCopy, 49 in all.
  EXPECT_EQ(document.size(), 9u + 8 + 8 + 8 + 4);
  EXPECT_EQ(snapshot.size(), document.size() + 12);
  // The explicit length 9 is needed because the length prefix holds zero bytes, at which a plain C
  // string would end.
  EXPECT_EQ(document.substr(0, 9), std::string("\x05\0\0\0v1.00", 9));
  MemoryStream fromDocument(document, 1);
  CBridge read;
  ASSERT_EQ(read.Read(fromDocument.File()), cam::ReadOutcome::kRead);
  EXPECT_EQ(read.position.x, 1.5);
  EXPECT_EQ(read.contourIndex, 2);
  EXPECT_EQ(read.elementId, 0);
  EXPECT_EQ(read.thicknessCopy, 0.0);
  MemoryStream fromSnapshot(snapshot, 0);
  ASSERT_EQ(read.Read(fromSnapshot.File()), cam::ReadOutcome::kRead);
  EXPECT_EQ(read.elementId, 17);
  EXPECT_EQ(read.thicknessCopy, 0.75);
}

TEST_F(Bridges, DamagedListLeavesTheBridgesAsTheyWere) {
  CBridgeList list;
  list.Add(CPunto2D{1, 1}, 5, 2, -1);
  list.Add(CPunto2D{2, 2}, 5, 2, -1);
  const std::string bytes = BytesOf(list);
  CBridgeList target;
  target.Add(CPunto2D{9, 9}, 1, 3, -1);
  // Even the cut one byte before the end, with nearly the whole list readable, must leave the old
  // bridge and its thickness 3 in place. A read may therefore change the target only once it has
  // succeeded.
  for (std::size_t n : {std::size_t{4}, std::size_t{20}, bytes.size() - 1}) {
    MemoryStream s(bytes.substr(0, n));
    EXPECT_EQ(target.Read(s.File()), cam::ReadOutcome::kDamaged) << n;
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.thickness, 3.0);
  }
  std::string newer = bytes;
  newer[8] = '1';
  MemoryStream s(newer);
  EXPECT_EQ(target.Read(s.File()), cam::ReadOutcome::kRefused);
  // One message in all: the refused version reports itself, while the three damaged reads before
  // it added nothing.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Bridges, PickingFindsTheNearestAndRespectsTheLargestDistance) {
  CBridgeList list;
  list.Add(CPunto2D{0, 0}, 5, 2, -1);
  list.Add(CPunto2D{100, 0}, 5, 2, -1);
  // Bridge 1 is 900 away from the point, so it is found without a limit and missed with a limit of
  // 10. The third argument also selects the bridge that is found.
  EXPECT_EQ(list.FindNearest(CPunto2D{1000, 0}, 0, false), 1);  // 0: however far
  EXPECT_EQ(list.FindNearest(CPunto2D{1000, 0}, 10, false), -1);
  EXPECT_EQ(list.FindNearest(CPunto2D{1, 0}, 10, true), 0);
  EXPECT_EQ(list.CountSelected(), 1);
  list.FindNearest(CPunto2D{1, 0}, 10, true, true);  // SHIFT toggles it off
  EXPECT_EQ(list.CountSelected(), 0);
  list.SelectInWindow(CPunto2D{99.9995, -1}, CPunto2D{200, 1});
  EXPECT_EQ(list.GetAt(1)->selected, 1);
}

TEST_F(Bridges, TransformsMoveThePositionsAndClearPlacement) {
  CBridgeList list;
  list.Add(CPunto2D{10, 0}, 5, 2, -1);
  list.GetAt(0)->placed = 1;
  // The quarter turn takes (10, 0) to (0, 10), the mirror line y = 5 takes that to (0, 0), scaling
  // about the origin leaves it there and the move ends at (1, 1). The turn also clears placed,
  // because a point found on a path no longer fits a bridge that has moved.
  list.Rotate(CPunto2D{0, 0}, std::numbers::pi / 2);
  EXPECT_NEAR(list.GetAt(0)->position.x, 0, 1e-12);
  EXPECT_NEAR(list.GetAt(0)->position.y, 10, 1e-12);
  EXPECT_EQ(list.GetAt(0)->placed, 0);
  list.Mirror(CPunto2D{0, 5}, CPunto2D{1, 5});
  EXPECT_NEAR(list.GetAt(0)->position.y, 0, 1e-12);
  list.Scale(CPunto2D{0, 0}, 3);
  list.Move(1, 1);
  EXPECT_NEAR(list.GetAt(0)->position.x, 1, 1e-12);
  EXPECT_NEAR(list.GetAt(0)->position.y, 1, 1e-12);
}

TEST_F(Bridges, AddAndMoveOnTheNearestContour) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 100);
  EXPECT_EQ(cam::AddBridge(region, CPunto2D{40, -3}, 5, 2), 1);
  const CBridge& b = *cam::Machining(region)->bridges.GetAt(0);
  EXPECT_NEAR(b.position.x, 40, 1e-9);
  EXPECT_NEAR(b.position.y, 0, 1e-9);
  // MoveBridge changes the bridge in place, so the reference b sees the result. The point is
  // brought to the nearest place on the contour, (103, 60) to (100, 60); an index without a bridge
  // gives 0.
  EXPECT_EQ(cam::MoveBridge(region, CPunto2D{103, 60}, 0), 1);
  EXPECT_NEAR(b.position.x, 100, 1e-9);
  EXPECT_NEAR(b.position.y, 60, 1e-9);
  EXPECT_EQ(cam::MoveBridge(region, CPunto2D{103, 60}, 5), 0);
  CCadElement& line = *c.NewElement();
  SetLine(line, CPunto2D{0, 0}, CPunto2D{1, 1}, kTypeLine);
  EXPECT_EQ(cam::AddBridge(line, CPunto2D{0, 0}, 5, 2), 0);
  EXPECT_EQ(cam::FindNearestBridge(line, CPunto2D{0, 0}, 0, false), -1);
}

// A bridge within L/2 of its path's start moves L/2 along the path; one farther than 1.2 d from
// every path of the toolpath stays unplaced.
TEST_F(Bridges, PlacementKeepsBridgesOffThePathStart) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 100);
  CEntityMachining& m = *cam::Machining(region);
  CCadElement& path = camtest::AddPolyline(m.Paths(1), {{-3, -3}, {103, -3}, {103, 103}, {-3, 103}, {-3, -3}});
  // PlaceAll finds a toolpath's paths by layer, the negative of the id passed to it: -4 here
  // answers to the 4 below.
  path.SetLayer(-4);
  // L/2 is 5 and the limit is 1.2 * 3 = 3.6. This bridge meets the path at (0, -3), only 3 from
  // the start at x = -3, and so goes on to -3 + 5 = 2. The last bridge meets it 3 before the end
  // and goes back to y = -3 + 5 = 2.
  m.bridges.Add(CPunto2D{0, -2}, 10, 2, -1);  // near the path's start, on its first segment
  m.bridges.Add(CPunto2D{50, 100}, 10, 2, -1);
  m.bridges.Add(CPunto2D{50, 50}, 10, 2, -1);  // far from the path
  m.bridges.Add(CPunto2D{-2, 0}, 10, 2, -1);   // near the start, on the last segment
  cam::PlaceAll(region, 3.0, 4);
  const CBridge& first = *m.bridges.GetAt(0);
  ASSERT_EQ(first.placed, 1);
  EXPECT_EQ(first.pathElementId, path.GetId());
  EXPECT_NEAR(first.pathPoint.x, 2, 1e-9);
  EXPECT_NEAR(first.pathPoint.y, -3, 1e-9);
  EXPECT_EQ(m.bridges.GetAt(1)->placed, 1);
  EXPECT_NEAR(m.bridges.GetAt(1)->pathPoint.y, 103, 1e-9);
  EXPECT_EQ(m.bridges.GetAt(2)->placed, 0);
  ASSERT_EQ(m.bridges.GetAt(3)->placed, 1);
  EXPECT_NEAR(m.bridges.GetAt(3)->pathPoint.x, -3, 1e-9);
  EXPECT_NEAR(m.bridges.GetAt(3)->pathPoint.y, 2, 1e-9);  // L/2 before the end
  cam::PlaceAll(region, 3.0, 5);                          // another toolpath has no path here
  EXPECT_EQ(m.bridges.GetAt(1)->placed, 0);
}

TEST_F(Bridges, NextAlongPathTakesTheSmallestParameterOnce) {
  CBridgeList list;
  for (double p : {2.5, 0.5, 1.5}) {
    list.Add(CPunto2D{}, 1, 1, -1);
    CBridge& b = *list.GetAt(list.GetSize() - 1);
    b.placed = 1;
    b.pathElementId = 7;
    b.pathParameter = p;
  }
  // Each call marks the bridge it returns as processed, so the next call goes on to the following
  // parameter whatever the order in the list. Asking for path 8 uses up none of path 7's bridges.
  EXPECT_EQ(list.NextAlongPath(7)->pathParameter, 0.5);
  EXPECT_EQ(list.NextAlongPath(7)->pathParameter, 1.5);
  EXPECT_EQ(list.NextAlongPath(8), nullptr);
  EXPECT_EQ(list.NextAlongPath(7)->pathParameter, 2.5);
  EXPECT_EQ(list.NextAlongPath(7), nullptr);
  list.ResetProcessed();
  EXPECT_NE(list.NextAlongPath(7), nullptr);
}

}  // namespace bridge_test
