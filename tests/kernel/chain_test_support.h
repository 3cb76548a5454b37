// Shared by the chain, tidying, classification and chain-building tests: chains made from polygon
// corners and from circles, curve lists of lines, and a fixture that sets the start-up tolerances
// and proves that every curve, line, arc and edge record made during a test is freed.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KernelTestSupport.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"

namespace chain_test {

// The kernel fixture, with chain edges counted too.
class ChainFixture : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    edges_ = g_vessaEdgePool.live;
  }
  void TearDown() override {
    KernelFixture::TearDown();
    EXPECT_EQ(g_vessaEdgePool.live, edges_) << "edge records leaked";
  }
  long edges_ = 0;
};

// Lines through the points in order; closing the polygon repeats the first point at the end.
inline VessaList* LineCurves(std::initializer_list<VessaPoint> points, bool close) {
  std::vector<VessaPoint> p(points);
  if (close) p.push_back(p.front());
  VessaList* list = VessaListNew();
  for (std::size_t i = 0; i + 1 < p.size(); ++i) VessaListAppend(list, VessaCurveNewLine(p[i], p[i + 1]));
  return list;
}

// A chain of forward edges over the curves of the list (the list's curves pass to the chain).
inline VessaChain* ChainOfCurves(VessaList* curves) {
  VessaList* edges = VessaListNew();
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n))
    VessaListAppend(edges, VessaEdgeNew(nullptr, static_cast<VessaCurve*>(VessaListData(n)), 1));
  VessaListFree(curves);
  return VessaChainNew(nullptr, edges);
}

inline VessaChain* Polygon(std::initializer_list<VessaPoint> points, bool close = true) {
  return ChainOfCurves(LineCurves(points, close));
}

// Axis-aligned square, counter-clockwise from its lower-left corner.
inline VessaChain* Square(double x0, double y0, double side) {
  return Polygon({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
}

// Full circle as one chain of its two halves, counter-clockwise.
inline VessaChain* Circle(const VessaPoint& centre, double r) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewArcByAngles(centre, r, 0.0, 3.141592653589793, 1));
  VessaListAppend(list, VessaCurveNewArcByAngles(centre, r, 3.141592653589793, 3.141592653589793, 1));
  return ChainOfCurves(list);
}

inline VessaEdge* EdgeAt(const VessaChain* chain, int i) {
  VessaListNode* n = VessaListFirst(chain->edges);
  while (n && i-- > 0) n = VessaListNext(n);
  return n ? static_cast<VessaEdge*>(VessaListData(n)) : nullptr;
}

}  // namespace chain_test
