// Dimensions under the element operations of the editing library: after a turn, a reflection or
// an unequal scale the element's own curve is the one the kind lays out again (an ordinate's
// leader), not the old curve carried along by the map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/evaluation/Evaluate.h"

namespace dimension_element_ops_test {

constexpr double kTol = 1e-9;
// Pi over two in radians, a counterclockwise quarter turn that carries the upright leader of this
// test onto a level one.
constexpr double kQuarterTurn = 1.5707963267948966;

// Reads x and y out of a flat array that holds three values per vertex, so vertex i starts at
// index 3 * i and the third value is skipped. An element without a curve, or with a curve that is
// not a path, gives an empty list.
std::vector<VessaPoint> CurveVertices(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  for (int i = 0; i < v.count; ++i) out.push_back({v.vertices[3 * i], v.vertices[3 * i + 1]});
  return out;
}

TEST(DimensionElementOperations, AnOrdinatesCurveIsItsNewLeaderAfterEveryMap) {
  // Static, because the payload is handed its address and the object has to outlive the elements
  // of the loop.
  static const annotation::FixedWidthMeasurer fake(0.5);
  struct Case {
    std::string name;
    std::function<void(CCadElement&)> apply;
  };
  const std::vector<Case> cases = {
      {"rotate",
       [](CCadElement& e) {
         Rotate(e, CPunto2D{0, 0}, kQuarterTurn);
       }},
      {"mirror",
       [](CCadElement& e) {
         // The mirror line runs through (0, 0) and (10, 10), so the map swaps x and y: (5, 30)
         // lands on (30, 5).
         Mirror(e, CPunto2D{0, 0}, CPunto2D{10, 10});
       }},
      {"scale xy",
       [](CCadElement& e) {
         ScaleXY(e, CPunto2D{0, 0}, 2.0, 0.5, nullptr, nullptr, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStileQuota style;
    style.arrowSize = 1.0f;
    style.textGap = 0.5f;
    style.textHeight = 2.0f;
    style.overallScale = 1.0f;
    CVessaCurves container;
    CCadElement& e = *container.NewElement();
    annotation::OrdinateDimParams params;
    params.origin = {0, 0};
    params.feature = {5, 5};
    params.leaderEnd = {5, 30};
    params.style = &style;
    SetOrdinateDim(e, params);
    CDimOrdinateData& d = *GetOrdinateDimData(e);
    // The measurer can only be set once the payload exists, so the dimension is laid out a second
    // time with it before the map is applied.
    d.measurer = &fake;
    d.Regenerate(&e);

    c.apply(e);

    const std::vector<VessaPoint> curve = CurveVertices(e);
    // Fatal on purpose: the loop below indexes the leader by the curve's size, so unequal sizes
    // must stop here.
    ASSERT_EQ(curve.size(), d.leader.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
      EXPECT_NEAR(curve[i].x, d.leader[i].x, kTol) << i;
      EXPECT_NEAR(curve[i].y, d.leader[i].y, kTol) << i;
    }
  }
}

}  // namespace dimension_element_ops_test
