// Snapping the cursor onto the snap hints: the nearest hint within twice the pick box, the
// crossing of two near hints, the text the tooltip shows, and the duplicates a list refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "commands/constraints/HintSnapping.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapHints.h"
#include "kernel/Tolerance.h"

namespace hint_snapping_test {

using namespace commands::constraints;

// Checks how snap hints are gathered and how a cursor point is pulled onto them. The tests fill
// the fixture's hint list through the Aggiungi functions, then either hand a point to
// AgganciaSuggerimenti, which reports success and rewrites the point and the text, or look at the
// list itself. The bool that ends each Aggiungi call decides whether the list is emptied first, so
// counts depend on call order.
CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

class HintSnapping : public testing::Test {
 protected:
  // Runs after the two scope members are constructed, so the tolerances are set within their
  // lifetime.
  void SetUp() override { VessaSetStartupTolerances(); }

  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  CSnapHintList hints;
  std::string text;
};

TEST_F(HintSnapping, TheCrossingOfTwoNearHintsWinsAndNamesBoth) {
  AggiungiSuggerimentiOrto(hints, At(10, 10), true);
  // The point is 2 from the vertical hint and 1 from the horizontal, both inside the reach of 16
  // for a pick box of 8.
  CPunto2D p = At(12, 11);
  EXPECT_TRUE(AgganciaSuggerimenti(hints, p, 8.0, text));
  EXPECT_NEAR(p.x, 10.0, 1e-9);
  EXPECT_NEAR(p.y, 10.0, 1e-9);
  EXPECT_EQ(text, "Inters: Ortho/Ortho");
  EXPECT_EQ(hints.GetAt(0).element.GetColor(), kActiveHintColour);
  EXPECT_EQ(hints.GetAt(1).element.GetColor(), kActiveHintColour);
}

TEST_F(HintSnapping, OneNearHintTakesThePointOntoItself) {
  AggiungiSuggerimentiOrto(hints, At(10, 10), true);
  // It is 2 from y = 10 but 40 from x = 10, so only y is pulled and x stays 50.
  CPunto2D p = At(50, 12);  // near the horizontal hint only
  EXPECT_TRUE(AgganciaSuggerimenti(hints, p, 8.0, text));
  EXPECT_NEAR(p.x, 50.0, 1e-9);
  EXPECT_NEAR(p.y, 10.0, 1e-9);
  EXPECT_EQ(text, "Ortho");
  EXPECT_EQ(hints.GetAt(1).element.GetColor(), kHintColour) << "the far hint is not active";
}

TEST_F(HintSnapping, ACursorFarFromEveryHintStaysWhereItIs) {
  AggiungiSuggerimentiOrto(hints, At(10, 10), true);
  CPunto2D near = At(12, 11);
  AgganciaSuggerimenti(hints, near, 8.0, text);  // leaves a text behind
  CPunto2D p = At(50, 50);
  EXPECT_FALSE(AgganciaSuggerimenti(hints, p, 8.0, text));
  EXPECT_EQ(p.x, 50.0);
  EXPECT_EQ(p.y, 50.0);
  EXPECT_EQ(text, "");
}

TEST_F(HintSnapping, EqualHintsAreLaidOnce) {
  AggiungiSuggerimentiOrto(hints, At(10, 10), true);
  AggiungiSuggerimentiOrto(hints, At(10, 10), false);
  EXPECT_EQ(hints.GetSize(), 2);
  AggiungiSuggerimentiSegmento(hints, At(30, 10), 0.0, false);
  EXPECT_EQ(hints.GetSize(), 3) << "through (30, 10) only the vertical is new: the tangent and the "
                                   "horizontal run along the first horizontal hint";
  // The two diagonals through (10, 10) are new, taking the count from 3 to 5.
  AggiungiSuggerimenti45(hints, At(10, 10), false);
  EXPECT_EQ(hints.GetSize(), 5);
  AggiungiSuggerimentiOrto(hints, At(0, 0), true);
  EXPECT_EQ(hints.GetSize(), 2) << "clear empties the list first";
}

TEST_F(HintSnapping, TheGridAngleTurnsOrthoHints) {
  // The angle must be set before the hints are added, since their directions are built from it.
  hints.SetGridAngle(std::numbers::pi / 6);
  AggiungiSuggerimentiOrto(hints, At(0, 0), true);
  ASSERT_EQ(hints.GetSize(), 2);
  const auto direction = [](const CSnapHint& h) { return std::atan2(h.second.y - h.first.y, h.second.x - h.first.x); };
  // The sine of the difference is zero for either sense along the line, so swapped end points
  // would still pass.
  EXPECT_NEAR(std::sin(direction(hints.GetAt(0)) - std::numbers::pi / 6), 0.0, 1e-9);
  EXPECT_NEAR(std::sin(direction(hints.GetAt(1)) - 2 * std::numbers::pi / 3), 0.0, 1e-9);
}

TEST_F(HintSnapping, AnElementThroughThePointGivesItsTangentAndNormal) {
  CVessaCurves drawing;
  CCadElement* line = drawing.NewElement();
  SetLine(*line, At(0, 0), At(30, 30), kTypeLine);
  line->SetDrawn(true);
  AggiungiSuggerimentiElementi(hints, drawing, At(10, 10), true);
  ASSERT_EQ(hints.GetSize(), 2);
  EXPECT_EQ(hints.GetAt(0).kind, kHintTangent);
  EXPECT_EQ(hints.GetAt(1).kind, kHintPerpendicular);
  const CSnapHint& t = hints.GetAt(0);
  // Unlike a sine check, this fixes the sense too: a tangent running backwards would give -3/4 pi.
  EXPECT_NEAR(std::atan2(t.second.y - t.first.y, t.second.x - t.first.x), std::numbers::pi / 4, 1e-9);
}

}  // namespace hint_snapping_test
