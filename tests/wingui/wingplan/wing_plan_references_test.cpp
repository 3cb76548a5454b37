// The reference lines of the wing plan page: the guide and measured line of each focused edit for
// a panel with known ends, drawn shifted by the picture's first calibration point and removed
// when no edit has the focus.
#include <gtest/gtest.h>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wingplan/WingPlanLogic.h"

namespace {

using wingui::ReferenceLines;

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectSegment(const wingui::ReferenceSegment& s, const Seg& e) {
  EXPECT_DOUBLE_EQ(s.da.x, e.x1);
  EXPECT_DOUBLE_EQ(s.da.y, e.y1);
  EXPECT_DOUBLE_EQ(s.a.x, e.x2);
  EXPECT_DOUBLE_EQ(s.a.y, e.y2);
}

TEST(WingPlanReferences, EachFocusedEditHasItsGuideAndMeasuredLine) {
  // Panel B runs from x 200 to 400, root TE/LE 10/190, tip TE/LE 120/180 (mid root chord 100
  // lies below the tip's trailing edge); panel A's tip has 100 inside its chord.
  CProgetto p;
  wingtest::BuildPanels(p, {{200, 10, 190}, {200, 120, 180}}, 200);
  struct Case {
    int panel, quantity;
    bool guide;
    Seg g;
    bool measured;
    Seg m;
  };
  const Case cases[] = {
      {1, wingui::kLengthDimension, true, {400, 100, 400, 120}, true, {200, 100, 400, 100}},
      {0, wingui::kLengthDimension, false, {}, true, {0, 100, 200, 100}},
      {1, wingui::kLeadingEdgeSweepDimension, true, {200, 190, 400, 190}, true, {400, 190, 400, 180}},
      {1, wingui::kLeadingEdgePositionDimension, true, {0, 0, 400, 0}, true, {400, 0, 400, 180}},
      {1, wingui::kTrailingEdgeSweptForthDimension, true, {200, 10, 400, 10}, true, {400, 10, 400, 120}},
      {1, wingui::kTrailingEdgePositionDimension, true, {0, 0, 400, 0}, true, {400, 0, 400, 120}},
      {1, wingui::kEndChordDimension, false, {}, true, {400, 120, 400, 180}},
      {1, wingui::kRootChordDimension, false, {}, true, {0, 0, 0, 200}},
      {1, wingui::kNoDimension, false, {}, false, {}},
      {-1, wingui::kRootChordDimension, false, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.panel << " quantity " << c.quantity);
    const ReferenceLines l = wingui::ComputeReferenceLines(p, c.panel, c.quantity);
    EXPECT_EQ(l.withHelp, c.guide);
    EXPECT_EQ(l.withMeasure, c.measured);
    if (c.guide && l.withHelp) ExpectSegment(l.help, c.g);
    if (c.measured && l.withMeasure) ExpectSegment(l.measured, c.m);
  }
  // Mid root chord above the tip's leading edge: the guide goes down to it.
  CProgetto high;
  wingtest::BuildPanels(high, {{200, 10, 60}}, 300);
  const ReferenceLines l = wingui::ComputeReferenceLines(high, 0, wingui::kLengthDimension);
  ASSERT_TRUE(l.withHelp);
  ExpectSegment(l.help, {200, 150, 200, 60});
}

TEST(WingPlanReferences, FocusingDrawsTheLinesShiftedOnceAndLeavingRemovesThem) {
  CProgetto p;
  wingtest::BuildPanels(p, {{200, 10, 190}, {200, 10, 190}}, 200);
  p.NuovoDisegno();
  p.DisegnaPianta(-1, nullptr);
  p.Punto1ImmagineMM = {15.0, 25.0};
  wingui::PlanformLogic logic(p, nullptr);
  logic.Seleziona(1);
  CVessaCurves& c = *p.Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  auto lines = [&] {
    std::vector<CCadElement*> out;
    for (int i = 0; i < c.GetSize(); ++i)
      if (c.GetAt(i)->GetLayer() == layer && c.GetAt(i)->GetType() == kTypeLine) out.push_back(c.GetAt(i));
    return out;
  };
  // A straight leading edge: the swept-back line has no length, the guide is still shifted.
  logic.ImpostaQuotaAttiva(wingui::kLeadingEdgeSweepDimension);
  auto drawn = lines();
  ASSERT_EQ(drawn.size(), 1u);
  double x = 0, y = 0;
  ASSERT_TRUE(drawn[0]->GetEndPointXY(0, x, y));
  EXPECT_DOUBLE_EQ(x, 215.0);
  EXPECT_DOUBLE_EQ(y, 215.0);

  logic.ImpostaQuotaAttiva(wingui::kRootChordDimension);
  drawn = lines();
  ASSERT_EQ(drawn.size(), 1u) << "the previous lines went";
  double x2 = 0, y2 = 0;
  ASSERT_TRUE(drawn[0]->GetEndPointXY(0, x, y));
  ASSERT_TRUE(drawn[0]->GetEndPointXY(1, x2, y2));
  EXPECT_DOUBLE_EQ(x, 15.0);
  EXPECT_DOUBLE_EQ(y, 25.0);
  EXPECT_DOUBLE_EQ(x2, 15.0);
  EXPECT_DOUBLE_EQ(y2, 225.0);

  logic.ImpostaQuotaAttiva(wingui::kNoDimension);
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_NE(c.GetAt(i)->GetLayer(), layer) << i;
}

}  // namespace
