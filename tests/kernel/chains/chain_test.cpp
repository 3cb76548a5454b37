// Chains and chain sets: closed flag, neighbours, orientation and reversal (with corner codes),
// signed area of line, arc, path and spline loops, length between positions, rightmost point,
// deep copies with their first source, trimmed edge copies, and no leaked records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../chain_test_support.h"
#include "kernel/List.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"

namespace chain_tests {

using namespace chain_test;

// Builds small chains whose areas, lengths and end points can be worked out by hand, and checks
// the chain functions against those numbers. The helpers hand the curves over to the chain, and
// freeing the chain or its set is what brings the fixture's record counts back to their starting
// values. Reversal runs through several tests: it turns the edge order and each edge's direction
// round, so signed area, corner codes, positions and tangents must all follow the new direction of
// travel.
constexpr double kPi = std::numbers::pi;

class ChainTest : public ChainFixture {};

TEST_F(ChainTest, SignedAreaOfLoops) {
  struct Case {
    const char* name;
    VessaChain* chain;
    bool reverse;
    double area;
  };
  // A path square as one edge: the path's segments are integrated one by one.
  const VessaPoint pathCorners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  // ChainOfCurves takes the curves and frees the list itself, so pathList, halfDisc and ellipse
  // must not be used once the case table is built.
  VessaList* pathList = VessaListNew();
  VessaListAppend(pathList, VessaCurveNewPathFromVertices(pathCorners, 5));
  // A half disc of radius 2: arc from (2, 0) over the top to (-2, 0), closed by its diameter.
  VessaList* halfDisc = VessaListNew();
  // The fourth argument is the angle swept from the start angle, not the end angle. The arc runs
  // from right to left and the diameter leads back, which makes the loop counter-clockwise and its
  // area positive: half of 4 pi.
  VessaListAppend(halfDisc, VessaCurveNewArcByAngles({0, 0}, 2.0, 0.0, kPi, 1));
  VessaListAppend(halfDisc, VessaCurveNewLine({-2, 0}, {2, 0}));
  VessaList* ellipse = VessaListNew();
  VessaListAppend(ellipse, VessaCurveNewEllipse({5, -3}, 4.0, 1.5, 0.3));
  // Every chain is made here, before the first check, and freed at the end of its own loop pass.
  // The distant square has coordinate products up to 2e12 while its area stays 100, so it shows
  // whether precision is lost away from the origin.
  Case cases[] = {
      {"square 10x10", Square(0, 0, 10), false, 100.0},
      {"square reversed", Square(0, 0, 10), true, -100.0},
      {"square far from the origin", Square(1e6, -2e6, 10), false, 100.0},
      {"circle r = 3", Circle({1, 2}, 3.0), false, 9.0 * kPi},
      {"circle reversed", Circle({1, 2}, 3.0), true, -9.0 * kPi},
      {"L-shape", Polygon({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}), false, 6 * 2 + 2 * 3},
      {"half disc", ChainOfCurves(halfDisc), false, 2.0 * kPi},
      {"path square", ChainOfCurves(pathList), false, 16.0},
      {"ellipse spline", ChainOfCurves(ellipse), false, kPi * 4.0 * 1.5},
      {"one line", Polygon({{0, 0}, {5, 5}}, false), false, 0.0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reverse) VessaChainReverse(c.chain);
    // The allowed error is a thousandth of the area but at least 0.001: 0.1 for the 10x10 square,
    // 0.001 for the single line with area 0.
    EXPECT_NEAR(VessaChainArea(c.chain), c.area, 1e-3 * std::fmax(1.0, std::fabs(c.area)));
    VessaChainFree(c.chain);
  }
}

TEST_F(ChainTest, OrientationAndOrient) {
  VessaChain* ccw = Square(0, 0, 1);
  VessaChain* cw = Square(0, 0, 1);
  VessaChainReverse(cw);
  VessaChain* open = Polygon({{0, 0}, {1, 0}, {1, 1}}, false);
  VessaChain* tiny = Square(0, 0, 0.05);  // area 0.0025: below the working tolerance
  // The result is 0 for counter-clockwise, 1 for clockwise and 2 where no orientation is given, as
  // for an open chain or a loop with too little area.
  EXPECT_EQ(VessaChainOrientation(ccw), 0);
  EXPECT_EQ(VessaChainOrientation(cw), 1);
  EXPECT_EQ(VessaChainOrientation(open), 2);
  EXPECT_EQ(VessaChainOrientation(tiny), 2);
  // True asks for counter-clockwise, false for clockwise. After the two calls the variables hold
  // the opposite of what their names say.
  VessaChainOrient(cw, true);
  EXPECT_EQ(VessaChainOrientation(cw), 0);
  VessaChainOrient(ccw, false);
  EXPECT_EQ(VessaChainOrientation(ccw), 1);
  VessaPoint before, after;
  VessaChainStartPoint(open, before);
  // Turning this chain round would move its start from (0, 0) to (1, 1), so an unchanged start
  // point shows that nothing happened.
  VessaChainOrient(open, false);  // open chains are left alone
  VessaChainStartPoint(open, after);
  EXPECT_EQ(before.x, after.x);
  EXPECT_EQ(before.y, after.y);
  for (VessaChain* c : {ccw, cw, open, tiny}) VessaChainFree(c);
}

TEST_F(ChainTest, ClosedWithinWorkingToleranceInXAndY) {
  // Matches the working tolerance among the start-up tolerances that the fixture sets.
  const double w = 0.01;
  struct Case {
    double dx, dy;
    bool closed;
  };
  // The second case separates a per-axis test from a distance test: 0.009 in x and in y passes,
  // although the gap measures about 0.0127.
  const Case cases[] = {{0, 0, true}, {0.9 * w, 0.9 * w, true}, {2 * w, 0, false}, {0, 2 * w, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    // The polygon is left open on purpose: its third line ends at (dx, dy), and that offset from
    // the start (0, 0) is the gap being judged.
    VessaChain* chain = Polygon({{0, 0}, {5, 0}, {5, 5}, {c.dx, c.dy}}, false);
    EXPECT_EQ(chain->closed, c.closed ? 1 : 0);
    EXPECT_EQ(VessaChainUpdateClosed(chain), c.closed ? 1 : 0);
    VessaChainFree(chain);
  }
}

TEST_F(ChainTest, NeighboursWrapOnlyInClosedChains) {
  VessaChain* closed = Square(0, 0, 1);
  VessaChain* open = Polygon({{0, 0}, {1, 0}, {1, 1}}, false);
  EXPECT_EQ(VessaEdgeNext(EdgeAt(closed, 3)), EdgeAt(closed, 0));
  EXPECT_EQ(VessaEdgePrev(EdgeAt(closed, 0)), EdgeAt(closed, 3));
  EXPECT_EQ(VessaEdgeNext(EdgeAt(closed, 1)), EdgeAt(closed, 2));
  EXPECT_EQ(VessaEdgeNext(EdgeAt(open, 1)), nullptr);
  EXPECT_EQ(VessaEdgePrev(EdgeAt(open, 0)), nullptr);
  // Edges 0 and 3 meet at the closing joint, so the search from the front has to pass one edge and
  // the search from the back another. That leaves 1 and 2 as the answers.
  EdgeAt(closed, 0)->flags = kVessaEdgeEndCap;
  EdgeAt(closed, 3)->flags = kVessaEdgeEndCap;
  EXPECT_EQ(VessaChainFirstEdgeWithout(closed, kVessaEdgeEndCap), EdgeAt(closed, 1));
  EXPECT_EQ(VessaChainLastEdgeWithout(closed, kVessaEdgeEndCap), EdgeAt(closed, 2));
  VessaChainFree(closed);
  VessaChainFree(open);
}

TEST_F(ChainTest, ReverseMovesCornersAndExchangesConvexAndConcave) {
  VessaChain* chain = Square(0, 0, 1);
  // An edge's code describes the joint at its end, so codes[3] belongs to the closing joint
  // between edges 3 and 0.
  const std::int32_t codes[] = {kVessaCornerConvex, kVessaCornerConcave, kVessaCornerTangent, kVessaCornerUnknown};
  VessaEdge* edges[4];
  for (int i = 0; i < 4; ++i) {
    // The pointers are kept because reversal reorders the same edge records: afterwards index 0
    // gives old edge 3.
    edges[i] = EdgeAt(chain, i);
    edges[i]->corner = codes[i];
  }
  VessaChainReverse(chain);
  // The joint between old edges i and i+1 is now the end of old edge i+1.
  EXPECT_EQ(edges[1]->corner, kVessaCornerConcave);  // was convex at edges[0]'s end
  EXPECT_EQ(edges[2]->corner, kVessaCornerConvex);   // was concave
  EXPECT_EQ(edges[3]->corner, kVessaCornerTangent);
  EXPECT_EQ(edges[0]->corner, kVessaCornerUnknown);  // the closing joint
  EXPECT_EQ(EdgeAt(chain, 0), edges[3]);
  EXPECT_EQ(edges[0]->direction, -1);
  VessaPoint s;
  // The start stays at the same corner. Old edge 3 ran from (0, 1) down to (0, 0); now it comes
  // first and is run from (0, 0) up to (0, 1).
  VessaChainStartPoint(chain, s);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  EXPECT_NEAR(s.y, 0.0, 1e-12);
  VessaPoint e1;
  VessaEdgeEndPoint(EdgeAt(chain, 0), e1);
  EXPECT_NEAR(e1.x, 0.0, 1e-12);
  EXPECT_NEAR(e1.y, 1.0, 1e-12);
  VessaChainFree(chain);
}

TEST_F(ChainTest, LengthBetweenPositions) {
  VessaChain* square = Square(0, 0, 10);
  VessaChain* circle = Circle({0, 0}, 2.0);
  // A null position stands for the chain's own start or end, so two nulls measure all of it.
  EXPECT_NEAR(VessaChainLength(square, nullptr, nullptr), 40.0, 1e-9);
  EXPECT_NEAR(VessaChainLength(circle, nullptr, nullptr), 4.0 * kPi, 1e-6);
  VessaEdge* e1 = EdgeAt(square, 1);
  VessaEdge* e3 = EdgeAt(square, 3);
  const VessaChainPosition from{e1, {0.25, 1}}, to{e1, {0.75, 1}};
  EXPECT_NEAR(VessaChainLength(square, &from, &to), 5.0, 1e-9);
  const VessaChainPosition later{e3, {0.5, 1}};
  // The rest of edge 1 gives 7.5, edge 2 gives 10 and half of edge 3 gives 5.
  EXPECT_NEAR(VessaChainLength(square, &from, &later), 7.5 + 10 + 5, 1e-9);
  // An end that lies before the start gives 0. The length does not run on through the closing
  // joint, even though the square is closed.
  EXPECT_EQ(VessaChainLength(square, &later, &from), 0.0);
  EXPECT_EQ(VessaChainLength(square, &to, &from), 0.0);
  // Along a backward edge "after from" means towards the curve's start.
  VessaChainReverse(square);
  const VessaChainPosition back{e1, {0.75, 1}}, backTo{e1, {0.25, 1}};
  EXPECT_NEAR(VessaChainLength(square, &back, &backTo), 5.0, 1e-9);
  // The order is now 3, 2, 1, 0. From 0.75 back to the curve's start is 7.5, and edge 0 adds 10;
  // edges 3 and 2 lie behind the position.
  EXPECT_NEAR(VessaChainLength(square, &back, nullptr), 7.5 + 10, 1e-9);
  VessaChainFree(square);
  VessaChainFree(circle);
}

TEST_F(ChainTest, RightmostPoint) {
  VessaChain* square = Square(-3, 0, 10);
  VessaChainPosition at{};
  EXPECT_NEAR(VessaChainRightmostPoint(square, &at), 7.0, 1e-12);
  // The bottom side ends at (7, 0) and the right side lies wholly on x = 7, so the tie is settled
  // in favour of the earlier edge.
  EXPECT_EQ(at.edge, EdgeAt(square, 0));  // the first edge to reach x = 7
  VessaChain* circle = Circle({1, 1}, 2.0);
  EXPECT_NEAR(VessaChainRightmostPoint(circle, &at), 3.0, 1e-9);
  // An arc that turns back before angle 0: the rightmost point is its end.
  VessaList* arcs = VessaListNew();
  // The sweep of 45 degrees goes clockwise and stops short of angle 0, so centre plus radius, 1.0,
  // would be wrong; the end gives about 0.7071.
  VessaListAppend(arcs, VessaCurveNewArcByAngles({0, 0}, 1.0, kPi / 2, kPi / 4, 0));  // 90 -> 45 degrees
  VessaChain* arc = ChainOfCurves(arcs);
  EXPECT_NEAR(VessaChainRightmostPoint(arc, &at), std::cos(kPi / 4), 1e-9);
  VessaList* ellipse = VessaListNew();
  VessaListAppend(ellipse, VessaCurveNewEllipse({0, 0}, 4.0, 1.5, 0.0));
  VessaChain* spline = ChainOfCurves(ellipse);
  EXPECT_NEAR(VessaChainRightmostPoint(spline, &at), 4.0, 1e-6);
  VessaChain* empty = VessaChainNew(nullptr, nullptr);
  // An empty chain gives the lowest possible value, which any real point exceeds, and the position
  // argument may be null.
  EXPECT_EQ(VessaChainRightmostPoint(empty, nullptr), -HUGE_VAL);
  for (VessaChain* c : {square, circle, arc, spline, empty}) VessaChainFree(c);
}

TEST_F(ChainTest, CopiesRememberTheirFirstSource) {
  VessaChainSet* set = VessaChainSetFromChain(Square(0, 0, 4));
  VessaListAppend(set->chains, Square(1, 1, 1));
  set->userWord = 77;
  static_cast<VessaChain*>(VessaListFirstData(set->chains))->flags = kVessaChainTidied;
  VessaChainSet* copy = VessaChainSetCopy(set);
  VessaChainSet* copy2 = VessaChainSetCopy(copy);
  ASSERT_NE(copy2, nullptr);
  EXPECT_EQ(copy->origin, set);
  // The origin is passed on from copy to copy: copy2 was made from copy but points at set. The
  // sources are freed last, so these pointers stay valid while they are read.
  EXPECT_EQ(copy2->origin, set);
  EXPECT_EQ(copy2->userWord, 77u);
  ASSERT_EQ(VessaListCount(copy2->chains), 2);
  auto* c0 = static_cast<VessaChain*>(VessaListFirstData(copy2->chains));
  auto* s0 = static_cast<VessaChain*>(VessaListFirstData(set->chains));
  EXPECT_EQ(c0->owner, copy2);
  EXPECT_EQ(c0->origin, s0);
  EXPECT_EQ(c0->flags, kVessaChainTidied);
  EXPECT_EQ(c0->closed, 1);
  EXPECT_EQ(EdgeAt(c0, 2)->origin, EdgeAt(s0, 2));
  EXPECT_NE(EdgeAt(c0, 2)->curve, EdgeAt(s0, 2)->curve);
  // Both squares run counter-clockwise, so their areas add up: 16 + 1.
  EXPECT_NEAR(VessaChainsArea(copy2->chains), 17.0, 1e-9);
  // A range copy of edges 1..2 is open.
  VessaChain* part = VessaChainCopyRange(s0, EdgeAt(s0, 1), EdgeAt(s0, 2));
  EXPECT_EQ(VessaListCount(part->edges), 2);
  EXPECT_EQ(part->closed, 0);
  VessaChainFree(part);
  EXPECT_EQ(VessaChainSetFree(copy2), 0);
  VessaChainSetFree(copy);
  VessaChainSetFree(set);
  EXPECT_EQ(VessaChainSetFree(nullptr), 0);
}

TEST_F(ChainTest, TrimmedCopies) {
  VessaChain* chain = Polygon({{0, 0}, {10, 0}}, false);
  VessaEdge* e = EdgeAt(chain, 0);
  // On this line of length 10, a and b lie at x = 2 and x = 6. The step from a to c is only 1e-6
  // long, too short for an edge, so that trim returns null and leaves nothing to free.
  const VessaParam a{0.2, 1}, b{0.6, 1}, c{0.2 + 1e-7, 1};
  VessaEdge* t = VessaEdgeCopyTrimmed(e, &a, &b);
  ASSERT_NE(t, nullptr);
  VessaPoint p;
  VessaEdgeStartPoint(t, p);
  EXPECT_NEAR(p.x, 2.0, 1e-12);
  VessaEdgeEndPoint(t, p);
  EXPECT_NEAR(p.x, 6.0, 1e-12);
  VessaEdgeFree(t);
  EXPECT_EQ(VessaEdgeCopyTrimmed(e, &a, &c), nullptr);
  // Backward: `from` becomes the curve's end.
  e->direction = -1;
  // The positions are given in the direction of travel, b before a. The copied curve still has its
  // parameters in rising order, 0.2 to 0.6, and the edge's direction makes it start at x = 6.
  t = VessaEdgeCopyTrimmed(e, &b, &a);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->curve->start.t, 0.2, 1e-12);
  EXPECT_NEAR(t->curve->end.t, 0.6, 1e-12);
  VessaEdgeStartPoint(t, p);
  EXPECT_NEAR(p.x, 6.0, 1e-12);
  VessaEdgeFree(t);
  VessaChainFree(chain);
}

TEST_F(ChainTest, InnerPointAndTangentsAlongEdges) {
  VessaChain* chain = Square(0, 0, 2);
  VessaChainReverse(chain);
  VessaPoint p, t;
  VessaChainPosition at{};
  // The inner point is the middle of the first edge, here the left side from (0, 0) to (0, 2),
  // hence (0, 1).
  ASSERT_TRUE(VessaChainInnerPoint(chain, p, &at));
  EXPECT_EQ(at.edge, EdgeAt(chain, 0));
  EXPECT_NEAR(p.x, 0.0, 1e-12);
  EXPECT_NEAR(p.y, 1.0, 1e-12);
  ASSERT_TRUE(VessaChainStartPointTangent(chain, p, t));
  EXPECT_NEAR(t.x, 0.0, 1e-12);
  // The tangent follows the edge, not its curve, which runs downwards. Only the sign of y is
  // checked, so the test does not depend on the tangent's length.
  EXPECT_GT(t.y, 0.0);  // the reversed square runs up its left side first
  VessaChain* empty = VessaChainNew(nullptr, nullptr);
  EXPECT_FALSE(VessaChainStartPoint(empty, p));
  EXPECT_FALSE(VessaChainInnerPoint(empty, p, nullptr));
  VessaChainFree(empty);
  VessaChainFree(chain);
}

}  // namespace chain_tests
