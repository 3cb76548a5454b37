// Chain tidying and joint repair: merging short collinear lines and concentric arcs, dropping
// degenerate edges (never the last), straightening flat tiny arcs, repairing line/line, line/arc
// and arc/arc joints (also on backward edges and on arcs with a partial range), tidying only once,
// joining chains, regrouping loose edges and closing a chain where its end edges cross.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../chain_test_support.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace chain_tidy_test {

using namespace chain_test;

constexpr double kPi = std::numbers::pi;
constexpr double kT = 0.01;  // tidying tolerance of the cases (the working tolerance)

class ChainTidyTest : public ChainFixture {};

double EdgeLength(const VessaChain* c, int i) { return VessaCurveLength(EdgeAt(c, i)->curve); }

VessaPoint EdgeStart(const VessaEdge* e) {
  VessaPoint p{};
  VessaEdgeStartPoint(e, p);
  return p;
}
VessaPoint EdgeEnd(const VessaEdge* e) {
  VessaPoint p{};
  VessaEdgeEndPoint(e, p);
  return p;
}

TEST_F(ChainTidyTest, MergesShortCollinearLinesIntoThePredecessor) {
  struct Case {
    const char* name;
    double a, b, c;  // lengths of three collinear lines along +x
    int edges;
    double first, last;
  };
  const Case cases[] = {
      {"short middle", 5, 0.001, 5, 2, 5.001, 5},
      {"all long", 5, 3, 5, 3, 5, 5},
      {"short first", 0.002, 5, 5, 2, 5.002, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaChain* chain = Polygon({{0, 0}, {k.a, 0}, {k.a + k.b, 0}, {k.a + k.b + k.c, 0}}, false);
    VessaChainTidy(chain, kT);
    ASSERT_EQ(VessaListCount(chain->edges), k.edges);
    EXPECT_NEAR(EdgeLength(chain, 0), k.first, 1e-12);
    EXPECT_NEAR(EdgeLength(chain, k.edges - 1), k.last, 1e-12);
    VessaChainFree(chain);
  }
}

TEST_F(ChainTidyTest, DropsShortEdgesButNeverTheLast) {
  // A short line between two perpendicular lines cannot merge; it is degenerate and goes.
  VessaChain* middle = Polygon({{0, 0}, {5, 0}, {5, 0.005}, {5, 5}}, false);
  VessaChainTidy(middle, kT);
  ASSERT_EQ(VessaListCount(middle->edges), 2);
  // The gap it leaves is closed at the carriers' crossing.
  EXPECT_NEAR(EdgeEnd(EdgeAt(middle, 0)).x, 5.0, 1e-12);
  EXPECT_NEAR(EdgeStart(EdgeAt(middle, 1)).y, 0.0, 1e-12);
  VessaChain* last = Polygon({{0, 0}, {5, 0}, {5, 5}, {5.005, 5}}, false);
  VessaChainTidy(last, kT);
  EXPECT_EQ(VessaListCount(last->edges), 3);
  VessaChainFree(middle);
  VessaChainFree(last);
}

TEST_F(ChainTidyTest, TidiesOnlyOnce) {
  VessaChain* chain = Polygon({{0, 0}, {5, 0}, {5, 0.05}, {5, 5}}, false);
  VessaChainTidy(chain, 10 * kT);  // 0.05 is not above 0.1: dropped
  EXPECT_EQ(VessaListCount(chain->edges), 2);
  EXPECT_TRUE(chain->flags & kVessaChainTidied);
  VessaChain* again = Polygon({{0, 0}, {5, 0}, {5, 0.5}, {5, 5}}, false);
  VessaChainTidy(again, kT);
  VessaChainTidy(again, 100 * kT);  // would drop the 0.5 line, but the chain is tidied already
  EXPECT_EQ(VessaListCount(again->edges), 3);
  VessaChainFree(chain);
  VessaChainFree(again);
}

TEST_F(ChainTidyTest, TinyArcsAreDroppedOrStraightened) {
  struct Case {
    const char* name;
    double chord, bulge;
    int edges;      // after tidying an arc followed by a line
    bool straight;  // the kept arc lost its bulge
  };
  const Case cases[] = {
      {"flat tiny arc: dropped", 0.005, 0.5, 1, false},
      {"tiny half circle: straightened", 0.005, 1.0, 2, true},
      {"long chord: kept", 0.5, 0.5, 2, false},
      {"tiny clockwise arc: dropped", 0.005, -1.0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaList* list = VessaListNew();
    VessaListAppend(list, VessaCurveNewArcBulge({0, 0}, {k.chord, 0}, k.bulge));
    VessaListAppend(list, VessaCurveNewLine({k.chord, 0}, {k.chord, 5}));
    VessaChain* chain = ChainOfCurves(list);
    VessaChainTidy(chain, kT);
    ASSERT_EQ(VessaListCount(chain->edges), k.edges);
    const VessaCurve* first = EdgeAt(chain, 0)->curve;
    if (k.edges == 2) {
      EXPECT_EQ(VessaCurveArc(first)->bulge == 0.0, k.straight);
    }
    VessaChainFree(chain);
  }
}

TEST_F(ChainTidyTest, MergesConcentricArcsWhenOneIsShort) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewArcByAngles({0, 0}, 5.0, 0.0, kPi / 2, 1));
  VessaListAppend(list, VessaCurveNewArcByAngles({0, 0}, 5.0, kPi / 2, 0.0008, 1));  // 0.004 long
  // The line leaves radially, so the joint repair keeps the arc's end where it is.
  const VessaPoint end{5 * std::cos(kPi / 2 + 0.0008), 5 * std::sin(kPi / 2 + 0.0008)};
  VessaListAppend(list, VessaCurveNewLine(end, {2 * end.x, 2 * end.y}));
  VessaChain* chain = ChainOfCurves(list);
  VessaChainTidy(chain, kT);
  ASSERT_EQ(VessaListCount(chain->edges), 2);
  VessaEdge* arc = EdgeAt(chain, 0);
  double r = 0;
  ASSERT_TRUE(VessaCurveGetArcRadius(arc->curve, r));
  EXPECT_NEAR(r, 5.0, 1e-9);
  EXPECT_NEAR(VessaCurveLength(arc->curve), 5.0 * (kPi / 2 + 0.0008), 1e-9);
  VessaChainFree(chain);
}

TEST_F(ChainTidyTest, LineJointsMeetAtTheCarriersCrossing) {
  // Right angle with a gap of 0.001: the first line is extended, the second cut.
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewLine({0, 0}, {9.999, 0}));
  VessaListAppend(list, VessaCurveNewLine({10, -0.0005}, {10, 10}));
  VessaChain* chain = ChainOfCurves(list);
  EXPECT_NEAR(VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1)), std::hypot(0.001, 0.0005), 1e-12);
  for (const VessaPoint& p : {EdgeEnd(EdgeAt(chain, 0)), EdgeStart(EdgeAt(chain, 1))}) {
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
  }
  // Far ends stay; the second line is used backward and keeps its range.
  EdgeAt(chain, 1)->direction = -1;
  VessaCurve* c = EdgeAt(chain, 1)->curve;
  VessaLine& l = *VessaCurveLine(c);
  std::swap(l.x0, l.x1);
  std::swap(l.y0, l.y1);
  l.y1 = 0.0007;  // its joint is now its curve end, 0.0007 above the corner
  VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
  EXPECT_NEAR(EdgeStart(EdgeAt(chain, 1)).y, 0.0, 1e-12);
  EXPECT_NEAR(EdgeEnd(EdgeAt(chain, 1)).y, 10.0, 1e-12);
  EXPECT_NEAR(EdgeStart(EdgeAt(chain, 0)).x, 0.0, 1e-12);
  VessaChainFree(chain);
}

TEST_F(ChainTidyTest, NearlyParallelLinesMeetBetweenTheirFarEnds) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewLine({0, 0}, {5, 0}));
  VessaListAppend(list, VessaCurveNewLine({5.002, 0.001}, {10, 0}));
  VessaChain* chain = ChainOfCurves(list);
  VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
  const VessaPoint j1 = EdgeEnd(EdgeAt(chain, 0)), j2 = EdgeStart(EdgeAt(chain, 1));
  EXPECT_NEAR(j1.x, j2.x, 1e-12);
  EXPECT_NEAR(j1.y, j2.y, 1e-12);
  EXPECT_NEAR(j1.y, 0.0, 1e-12);  // on the segment between the far ends
  EXPECT_NEAR(j1.x, 10.0 * 5.0 / (5.0 + std::hypot(4.998, 0.001)), 1e-9);
  VessaChainFree(chain);
}

// Line into an arc with a small gap; the arc either runs forward or is stored reversed and used
// backward. Both must end with one joint and unmoved far ends.
TEST_F(ChainTidyTest, LineArcJointIsShared) {
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    VessaList* list = VessaListNew();
    VessaListAppend(list, VessaCurveNewLine({-10, 0}, {0.0008, 0.0003}));
    VessaCurve* arc = direction > 0 ? VessaCurveNewArcByAngles({0, 5}, 5.0, -kPi / 2, kPi / 2, 1)
                                    : VessaCurveNewArcByAngles({0, 5}, 5.0, 0.0, kPi / 2, 0);
    VessaListAppend(list, arc);
    VessaChain* chain = ChainOfCurves(list);
    EdgeAt(chain, 1)->direction = direction;
    VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
    const VessaPoint j1 = EdgeEnd(EdgeAt(chain, 0)), j2 = EdgeStart(EdgeAt(chain, 1));
    EXPECT_NEAR(j1.x, j2.x, 1e-9);
    EXPECT_NEAR(j1.y, j2.y, 1e-9);
    EXPECT_NEAR(j1.y, 0.0, 1e-3);
    const VessaPoint far2 = EdgeEnd(EdgeAt(chain, 1));
    EXPECT_NEAR(far2.x, 5.0, 1e-9);
    EXPECT_NEAR(far2.y, 5.0, 1e-9);
    EXPECT_NEAR(EdgeStart(EdgeAt(chain, 0)).x, -10.0, 1e-9);
    VessaChainFree(chain);
  }
}

// The arc's range starts inside its record (at the bottom of the circle). Rebuilding the arc from
// its far end to the joint must leave the edge starting at the joint.
TEST_F(ChainTidyTest, ArcWithPartialRangeStillStartsAtTheJoint) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewLine({-10, 0}, {-0.001, 0.0004}));
  VessaCurve* arc = VessaCurveNewArcByAngles({0, 5}, 5.0, -kPi / 2 - kPi / 3, kPi / 2 + kPi / 3, 1);
  VessaParam from{VessaArcParamAtAngle(kPi / 3, VessaCurveArc(arc)->bulge), 0};
  VessaCurveParamSegment(arc, from);
  VessaCurveSetStart(arc, from);
  VessaListAppend(list, arc);
  VessaChain* chain = ChainOfCurves(list);
  VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
  const VessaPoint j1 = EdgeEnd(EdgeAt(chain, 0)), j2 = EdgeStart(EdgeAt(chain, 1));
  EXPECT_NEAR(j1.x, j2.x, 1e-9);
  EXPECT_NEAR(j1.y, j2.y, 1e-9);
  const VessaPoint far2 = EdgeEnd(EdgeAt(chain, 1));
  EXPECT_NEAR(far2.x, 5.0, 1e-9);
  EXPECT_NEAR(far2.y, 5.0, 1e-9);
  VessaChainFree(chain);
}

// An S-bend of two arcs (radii 1 and 3) with a gap along their common tangent goes through the
// tangent-joint rule; the same chain reversed (both edges backward, in the other order) must find
// the same joint and keep the same far ends.
TEST_F(ChainTidyTest, TangentArcJointIsTheSameBothWaysRound) {
  const double a = kPi / 3;
  VessaPoint joints[2];
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "forward" : "reversed");
    VessaList* list = VessaListNew();
    VessaListAppend(list, VessaCurveNewArcByAngles({0, 1}, 1.0, -kPi / 2 - a, a, 1));      // ends at (0, 0) heading +x
    VessaListAppend(list, VessaCurveNewArcByAngles({0.002, -3}, 3.0, kPi / 2, a / 3, 0));  // starts at (0.002, 0)
    VessaChain* chain = ChainOfCurves(list);
    VessaPoint far1 = EdgeStart(EdgeAt(chain, 0)), far2 = EdgeEnd(EdgeAt(chain, 1));
    if (pass == 1) VessaChainReverse(chain);
    VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
    if (pass == 1) VessaChainReverse(chain);
    VessaPoint j1, t1, j2, t2;
    VessaEdgeEndPointTangent(EdgeAt(chain, 0), j1, t1);
    VessaEdgeStartPointTangent(EdgeAt(chain, 1), j2, t2);
    EXPECT_NEAR(j1.x, j2.x, 1e-9);
    EXPECT_NEAR(j1.y, j2.y, 1e-9);
    EXPECT_NEAR(j1.y, 0.0, 1e-4);
    EXPECT_GT(VessaVectorDot(t1, t2), 0.0);
    const VessaPoint f1 = EdgeStart(EdgeAt(chain, 0)), f2 = EdgeEnd(EdgeAt(chain, 1));
    EXPECT_NEAR(f1.x, far1.x, 1e-9);
    EXPECT_NEAR(f1.y, far1.y, 1e-9);
    EXPECT_NEAR(f2.x, far2.x, 1e-9);
    EXPECT_NEAR(f2.y, far2.y, 1e-9);
    joints[pass] = j1;
    VessaChainFree(chain);
  }
  EXPECT_NEAR(joints[0].x, joints[1].x, 1e-9);
  EXPECT_NEAR(joints[0].y, joints[1].y, 1e-9);
}

TEST_F(ChainTidyTest, ArcsOfOneCircleMeetOnTheCircle) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewArcByAngles({0, 0}, 2.0, 0.0, kPi / 2, 1));
  VessaListAppend(list, VessaCurveNewArcByAngles({0, 0}, 2.0, kPi / 2 + 0.0004, kPi / 2, 1));
  VessaChain* chain = ChainOfCurves(list);
  VessaEdgesCloseGap(EdgeAt(chain, 0), EdgeAt(chain, 1));
  const VessaPoint j1 = EdgeEnd(EdgeAt(chain, 0)), j2 = EdgeStart(EdgeAt(chain, 1));
  EXPECT_NEAR(j1.x, j2.x, 1e-9);
  EXPECT_NEAR(j1.y, j2.y, 1e-9);
  EXPECT_NEAR(std::hypot(j1.x, j1.y), 2.0, 1e-9);
  VessaChainFree(chain);
}

TEST_F(ChainTidyTest, JoinAppendsAndRecomputesClosed) {
  VessaChain* a = Polygon({{0, 0}, {4, 0}, {4, 4}}, false);
  VessaChain* b = Polygon({{4.001, 4}, {0, 4}, {0, 0}}, false);
  VessaChainJoin(a, b);
  EXPECT_EQ(VessaListCount(a->edges), 4);
  EXPECT_EQ(VessaListCount(b->edges), 0);
  EXPECT_EQ(a->closed, 1);
  EXPECT_EQ(EdgeAt(a, 3)->chain, a);
  EXPECT_NEAR(EdgeStart(EdgeAt(a, 2)).x, 4.0, 1e-12);
  EXPECT_NEAR(VessaChainArea(a), 16.0, 1e-9);
  VessaChainFree(b);
  VessaChainFree(a);
}

TEST_F(ChainTidyTest, RegroupsLooseEdgesByNearestEnds) {
  // A square's sides, shuffled, two of them reversed, and one far-away line.
  VessaList* loose = VessaListNew();
  VessaListAppend(loose, VessaEdgeNew(nullptr, VessaCurveNewLine({4, 0}, {4, 4}), 1));
  VessaListAppend(loose, VessaEdgeNew(nullptr, VessaCurveNewLine({0, 0}, {0, 4}), 1));  // runs against the loop
  VessaListAppend(loose, VessaEdgeNew(nullptr, VessaCurveNewLine({50, 50}, {60, 50}), 1));
  VessaListAppend(loose, VessaEdgeNew(nullptr, VessaCurveNewLine({4, 4}, {0, 4}), 1));
  VessaListAppend(loose, VessaEdgeNew(nullptr, VessaCurveNewLine({4, 0}, {0, 0}), -1));
  VessaList* out = VessaListNew();
  EXPECT_FALSE(VessaEdgesRegroup(loose, kT, out));
  EXPECT_EQ(VessaListCount(loose), 1);
  VessaChain* chain = VessaChainNew(nullptr, out);
  EXPECT_EQ(chain->closed, 1);
  EXPECT_NEAR(std::fabs(VessaChainArea(chain)), 16.0, 1e-9);
  for (int i = 0; i < 4; ++i) {
    const VessaPoint e = EdgeEnd(EdgeAt(chain, i)), s = EdgeStart(EdgeAt(chain, (i + 1) % 4));
    EXPECT_NEAR(e.x, s.x, 1e-12);
    EXPECT_NEAR(e.y, s.y, 1e-12);
  }
  VessaList* rest = VessaListNew();
  EXPECT_TRUE(VessaEdgesRegroup(loose, kT, rest));
  EXPECT_EQ(VessaListCount(rest), 1);
  VessaListFreeAll(rest, VessaEdgeFreeData);
  VessaListFree(loose);
  VessaChainFree(chain);
}

TEST_F(ChainTidyTest, ClosesByTrimmingOvershootingEnds) {
  const double t = 10 * kT, o = 0.5 * t;
  // Open square whose first side starts o before the corner and whose last side ends o past it.
  VessaChain* chain = Polygon({{-o, 0}, {4, 0}, {4, 4}, {0, 4}, {0, -o}}, false);
  EXPECT_EQ(chain->closed, 0);
  EXPECT_TRUE(VessaChainCloseByCrossing(chain, t));
  EXPECT_EQ(chain->closed, 1);
  const VessaPoint s = EdgeStart(EdgeAt(chain, 0)), e = EdgeEnd(EdgeAt(chain, 3));
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  EXPECT_NEAR(s.y, 0.0, 1e-12);
  EXPECT_NEAR(e.x, 0.0, 1e-12);
  EXPECT_NEAR(e.y, 0.0, 1e-12);
  EXPECT_TRUE(VessaChainCloseByCrossing(chain, t));  // closed already
  VessaChain* far = Polygon({{-0.5, 0}, {4, 0}, {4, 4}, {0, 4}, {0, -0.5}}, false);
  EXPECT_FALSE(VessaChainCloseByCrossing(far, t));
  EXPECT_EQ(far->closed, 0);
  VessaChainFree(chain);
  VessaChainFree(far);
}

}  // namespace chain_tidy_test
