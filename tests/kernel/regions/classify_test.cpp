// Point classification: left/right/on for squares (both ways round), circles, an L-shape, a
// diamond whose vertex only touches the ray, points on vertices and edges and level with vertices;
// the turning-ray test over loops with a hole; nearest points and sides of open chains; and the
// undecided answer when no ray direction can decide.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../chain_test_support.h"
#include "kernel/List.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/regions/Classify.h"
#include "kernel/splines/Spline.h"

using namespace chain_test;

namespace {

class ClassifyTest : public ChainFixture {};

struct PointCase {
  const char* name;
  VessaPoint q;
  int expected;
  int loopsExpected = -1;  // where the turning-ray test answers otherwise (its own tolerances)
};

// Runs both ray tests on one closed counter-clockwise chain.
void ExpectBothTests(VessaChain* chain, const PointCase* cases, std::size_t n) {
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, chain);
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(VessaChainClassifyPoint(chain, cases[i].q), cases[i].expected);
    const int loopsAnswer = cases[i].loopsExpected < 0 ? cases[i].expected : cases[i].loopsExpected;
    EXPECT_EQ(VessaLoopsClassifyPoint(loops, cases[i].q), loopsAnswer);
  }
  VessaListFree(loops);
}

TEST_F(ClassifyTest, Square) {
  const PointCase cases[] = {
      {"centre", {5, 5}, 0},
      {"right of it", {15, 5}, 1},
      {"left of it", {-5, 5}, 1},
      {"on an edge", {10, 5}, 2},
      {"on a vertex", {10, 10}, 2},
      // The curve-list test is "on" within 10 base tolerances; the unturned ray of the loop test
      // only within its parameter tolerance (1e-7 here), so it still counts the crossing.
      {"within 10 base tolerances of an edge", {10 - 5e-6, 4}, 2, 0},
      {"within the working tolerance of an edge", {10 - 0.005, 4}, 0, 0},
      {"level with the top edge, left", {-5, 10}, 1},
      {"level with the bottom corners, inside band", {-1, 0}, 1},
      {"just inside, below the top edge", {5, 9.9}, 0},
  };
  VessaChain* square = Square(0, 0, 10);
  ExpectBothTests(square, cases, std::size(cases));
  VessaChainFree(square);
  // Cut into several lines per side: the same answers.
  VessaChain* cut = Polygon({{0, 0}, {3, 0}, {7, 0}, {10, 0}, {10, 5}, {10, 10}, {4, 10}, {0, 10}, {0, 6}});
  ExpectBothTests(cut, cases, std::size(cases));
  VessaChainFree(cut);
}

TEST_F(ClassifyTest, ClockwiseSquareAnswersLeftForOutside) {
  VessaChain* square = Square(0, 0, 10);
  VessaChainReverse(square);
  EXPECT_EQ(VessaChainClassifyPoint(square, {15, 5}), 0);
  EXPECT_EQ(VessaChainClassifyPoint(square, {5, 5}), 1);
  EXPECT_EQ(VessaChainClassifyPoint(square, {0, 5}), 2);
  EXPECT_EQ(VessaChainSideOfPoint(square, {15, 5}), 0);
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, square);
  EXPECT_EQ(VessaLoopsSideOfPoint(loops, {5, 5}), 1);  // inside a clockwise loop: its right side
  EXPECT_EQ(VessaLoopsSideOfPoint(loops, {15, 5}), 0);
  VessaListFree(loops);
  VessaChainFree(square);
}

TEST_F(ClassifyTest, Circle) {
  const PointCase cases[] = {
      {"centre", {1, 1}, 0},
      {"outside", {5, 1}, 1},
      {"on the circle", {1, 3}, 2},
      {"level with the top, ray touches", {-4, 3}, 1},
      {"level with the right end of the halves", {0, 1}, 0},
  };
  VessaChain* circle = Circle({1, 1}, 2.0);
  ExpectBothTests(circle, cases, std::size(cases));
  VessaChainFree(circle);
}

TEST_F(ClassifyTest, LShape) {
  const PointCase cases[] = {
      {"in the foot", {5, 1}, 0},         {"in the notch", {4, 4}, 1},
      {"in the upright", {1, 4}, 0},      {"level with the inner corner", {1, 2}, 0},
      {"on the inner corner", {2, 2}, 2}, {"level with the inner corner, outside", {-3, 2}, 1},
  };
  VessaChain* l = Polygon({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}});
  ExpectBothTests(l, cases, std::size(cases));
  VessaChainFree(l);
}

// The ray from a point left of the diamond, level with its top vertex, only touches the boundary:
// counting the crossing at the start of the next edge would call the point inside.
TEST_F(ClassifyTest, RayTouchingAVertexDoesNotCount) {
  const PointCase cases[] = {
      {"level with the top vertex", {-3, 1}, 1},
      {"level with the bottom vertex", {-3, -1}, 1},
      {"level with the right vertex, inside", {-0.5, 0}, 0},
      {"level with the left vertex, outside", {-3, 0}, 1},
  };
  VessaChain* diamond = Polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
  ExpectBothTests(diamond, cases, std::size(cases));
  VessaChainFree(diamond);
}

// A zero-radius arc (a corner left by offsetting) on the right side of a square: a point level
// with it, inside or far outside, is not on the boundary.
TEST_F(ClassifyTest, ZeroRadiusCornerLevelWithThePoint) {
  VessaList* curves = LineCurves({{0, 0}, {10, 0}, {10, 5}}, false);
  VessaListAppend(curves, VessaCurveNewArcByAngles({10, 5}, 0.0, 0.0, 1.0, 1));
  VessaList* rest = LineCurves({{10, 5}, {10, 10}, {0, 10}, {0, 0}}, false);
  VessaListConcat(curves, rest);
  VessaListFree(rest);
  VessaChain* chain = ChainOfCurves(curves);
  ASSERT_EQ(chain->closed, 1);
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, chain);
  EXPECT_EQ(VessaLoopsClassifyPoint(loops, {5, 5}), 0);
  EXPECT_EQ(VessaLoopsClassifyPoint(loops, {-20, 5}), 1);
  EXPECT_EQ(VessaLoopsClassifyPoint(loops, {10, 5}), 2);
  VessaListFree(loops);
  VessaChainFree(chain);
}

TEST_F(ClassifyTest, LoopsWithAHole) {
  VessaChain* outer = Square(0, 0, 10);
  VessaChain* hole = Square(3, 3, 4);
  VessaChainReverse(hole);
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, outer);
  VessaListAppend(loops, hole);
  const PointCase cases[] = {
      {"in the hole", {5, 5}, 1},
      {"in the ring", {1, 5}, 0},
      {"on the hole", {3, 5}, 2},
      {"level with the hole's corners", {1, 3}, 0},
      {"level with the hole's top, in the hole's column", {5, 7 + 1e-9}, 2},
      {"outside", {12, 3}, 1},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VessaLoopsClassifyPoint(loops, c.q), c.expected);
    EXPECT_EQ(VessaLoopsSideOfPoint(loops, c.q), c.expected);
  }
  VessaListFreeAll(loops, VessaChainFreeData);
}

TEST_F(ClassifyTest, SplineLoop) {
  const PointCase cases[] = {
      {"centre", {0, 0}, 0},
      {"outside", {5, 0}, 1},
      {"inside near the end", {3.5, 0.1}, 0},
      {"above", {0, 2.5}, 1},
  };
  VessaList* again = VessaListNew();
  VessaListAppend(again, VessaCurveNewEllipse({0, 0}, 4.0, 2.0, 0.0));
  VessaChain* ellipse = ChainOfCurves(again);
  ExpectBothTests(ellipse, cases, std::size(cases));
  VessaChainFree(ellipse);
}

// Every edge is a line defined a billion times longer than the stretch it uses: any ray that meets
// it meets it within the base tolerance of an end of its range, so no ray direction is ever clear.
// The tests must say "undecided" and stop, not loop or claim a side.
TEST_F(ClassifyTest, UndecidedWhenNoRayIsClear) {
  const VessaPoint corners[] = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}};
  VessaList* curves = VessaListNew();
  for (int i = 0; i < 6; ++i) {
    const VessaPoint a = corners[i], b = corners[(i + 1) % 6];
    VessaCurve* c = VessaCurveNewLine(a, {a.x + 1e9 * (b.x - a.x), a.y + 1e9 * (b.y - a.y)});
    VessaCurveSetEndParameter(c, 1e-9);
    VessaListAppend(curves, c);
  }
  VessaChain* chain = ChainOfCurves(curves);
  ASSERT_EQ(chain->closed, 1);
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, chain);
  EXPECT_EQ(VessaLoopsClassifyPoint(loops, {1, 2}), kVessaSideUndecided);
  EXPECT_EQ(VessaChainClassifyPoint(chain, {1, 2}), kVessaSideUndecided);
  EXPECT_EQ(VessaLoopsSideOfPoint(loops, {1, 2}), kVessaSideUndecided);
  VessaListFree(loops);
  VessaChainFree(chain);
}

TEST_F(ClassifyTest, SideOfOpenChains) {
  VessaChain* line = Polygon({{0, 0}, {10, 0}}, false);
  const PointCase cases[] = {
      {"right of the line", {5, -1}, 1},
      {"left of the line", {5, 1}, 0},
      {"on the line", {5, 0.001}, 2},
      {"beyond the end, right", {12, -0.5}, 1},
  };
  VessaList* loops = VessaListNew();
  VessaListAppend(loops, line);
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VessaChainSideOfPoint(line, c.q), c.expected);
    EXPECT_EQ(VessaLoopsSideOfPoint(loops, c.q), c.expected);
  }
  VessaListFree(loops);
  VessaChainFree(line);
  VessaChain* empty = VessaChainNew(nullptr, nullptr);
  EXPECT_EQ(VessaChainSideOfPoint(empty, {0, 0}), kVessaSideUndecided);
  VessaChainFree(empty);
}

TEST_F(ClassifyTest, NearestPoint) {
  VessaChain* square = Square(0, 0, 10);
  VessaChain* far = Square(100, 0, 1);
  VessaChainPosition at{};
  VessaPoint p;
  ASSERT_TRUE(VessaChainNearestPoint(square, {12, 4}, false, &at, p));
  EXPECT_EQ(at.edge, EdgeAt(square, 1));
  EXPECT_NEAR(p.x, 10.0, 1e-12);
  EXPECT_NEAR(p.y, 4.0, 1e-12);
  EXPECT_NEAR(at.param.t, 0.4, 1e-12);
  // Beyond the end of an open line no foot lies within its range; only its end offers a point.
  VessaChain* line = Polygon({{0, 0}, {10, 0}}, false);
  EXPECT_FALSE(VessaChainNearestPoint(line, {12, 3}, false, nullptr, p));
  ASSERT_TRUE(VessaChainNearestPoint(line, {12, 3}, true, nullptr, p));
  EXPECT_NEAR(p.x, 10.0, 1e-12);
  VessaChainFree(line);
  ASSERT_TRUE(VessaChainNearestPoint(square, {12, 13}, true, &at, p));
  EXPECT_NEAR(p.x, 10.0, 1e-12);
  EXPECT_NEAR(p.y, 10.0, 1e-12);
  VessaList* both = VessaListNew();
  VessaListAppend(both, far);
  VessaListAppend(both, square);
  ASSERT_TRUE(VessaChainsNearestPoint(both, {12, 4}, true, &at, p));
  EXPECT_EQ(at.edge->chain, square);
  VessaListFreeAll(both, VessaChainFreeData);
}

}  // namespace
