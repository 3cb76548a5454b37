// The wing-plan drawing: panel outlines with their fill colours, labels sized from the root chord,
// the edges drawn when a panel has no outline, the offset by the picture's calibration point, the
// dihedral view and the angled-tip layer.
#include <gtest/gtest.h>

#include "../WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/panels/WingPlanDrawing.h"

namespace {

std::vector<const CCadElement*> OnLayer(const CVessaCurves& c, const char* name) {
  const int layer = c.GetLayerTable()->FindByName(name);
  std::vector<const CCadElement*> out;
  for (int i = 0; i < c.GetSize(); ++i)
    if (c.GetAt(i)->GetLayer() == layer) out.push_back(c.GetAt(i));
  return out;
}

std::vector<int> FillColours(const CVessaCurves& c) {
  std::vector<int> colours;
  for (const CCadElement* e : OnLayer(c, wing::kPlanformLayer))
    if (e->GetType() == kTypeRegion) colours.push_back(e->GetFillColor());
  return colours;
}

void ThreePanels(CProgetto& p) {
  wingtest::BuildPanels(p, {{200.0, 0.0, 250.0}, {200.0, 10.0, 240.0}, {200.0, 20.0, 220.0}}, 250.0);
}

TEST(WingPlanDrawing, FillColoursFollowTheSelection) {
  struct Case {
    int selected;
    std::vector<int> selection;
    bool useSelection;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {-1, {}, false, {3, 2, 3}},
      {1, {}, false, {3, 1, 3}},
      {1, {0, 2}, true, {1, 3, 1}},
  };
  for (const Case& c : cases) {
    CProgetto p("", 1);
    ThreePanels(p);
    ASSERT_EQ(p.DisegnaPianta(c.selected, c.useSelection ? &c.selection : nullptr), 1);
    EXPECT_EQ(FillColours(*p.Disegno->GetContainer()), c.expected) << c.selected;
  }
}

TEST(WingPlanDrawing, RedrawReplacesThePlanAndKeepsOtherLayers) {
  CProgetto p("", 1);
  ThreePanels(p);
  CVessaCurves& c = *p.Disegno->GetContainer();
  CCadElement mine(0);
  SetLine(mine, CPunto2D(0, 0, 1), CPunto2D(10, 0, 1), 1);
  c.AddCopy(mine, nullptr, 0);
  p.DisegnaPianta(-1, nullptr);
  p.DisegnaPianta(-1, nullptr);
  EXPECT_EQ(OnLayer(c, wing::kPlanformLayer).size(), 6u);  // three outlines, three labels
  EXPECT_EQ(c.GetSize(), 7);
}

TEST(WingPlanDrawing, LabelHeightComesFromTheRootChord) {
  const std::vector<std::pair<double, double>> cases = {{100.0, 15.0}, {150.0, 15.0}, {300.0, 30.0}};
  for (const auto& [chord, height] : cases) {
    CProgetto p;
    p.CordaRootMM = chord;
    EXPECT_DOUBLE_EQ(p.TextHeight(), height) << chord;
  }
}

TEST(WingPlanDrawing, PlanIsMovedByTheCalibrationPoint) {
  CProgetto p("", 1);
  ThreePanels(p);
  p.Punto1ImmagineMM = {100.0, 50.0};
  p.DisegnaPianta(-1, nullptr);
  const CRettangolo box = p.Disegno->GetContainer()->GetExtents(false);
  EXPECT_NEAR(box.left, 100.0, 1e-6);
  EXPECT_NEAR(box.bottom, 50.0, 1e-6);
}

TEST(WingPlanDrawing, PanelWithoutOutlineIsDrawnByItsEdges) {
  struct Case {
    double endChord;
    std::size_t expected;  // edges, root line, closing line (when wider than 0.1 mm), label
  };
  for (const Case& c : {Case{0.05, 4u}, Case{40.0, 5u}}) {
    CProgetto p("", 1);
    wingtest::BuildPanels(p, {{200.0, 100.0, 100.0 + c.endChord}}, 250.0);
    p.Pannelli[0]->Contorno.Reset(false, true);
    p.DisegnaPianta(-1, nullptr);
    EXPECT_EQ(OnLayer(*p.Disegno->GetContainer(), wing::kPlanformLayer).size(), c.expected) << c.endChord;
  }
}

TEST(WingPlanDrawing, DihedralViewAndAngledTips) {
  CProgetto p("", 1);
  ThreePanels(p);
  CVessaCurves view;
  CreaLayerBase(view);
  ASSERT_EQ(p.DisegnaDiedro(&view, 1, nullptr), 1);
  // Two axes, then per panel its curve, its end line and its label.
  EXPECT_EQ(view.GetSize(), 2 + 3 * 3);
  EXPECT_EQ(view.GetAt(2 + 3)->GetColor(), 1);
  EXPECT_EQ(view.GetAt(2)->GetColor(), 0);
  SetRectangle(p.RootCutOutline, CPunto2D(0, 0, 1), 5.0, 20.0, 0.0, 0.0);
  ASSERT_EQ(p.DisegnaTipAngolati(), 1);
  ASSERT_EQ(p.DisegnaTipAngolati(), 1);
  EXPECT_EQ(OnLayer(*p.Disegno->GetContainer(), wing::kAngledTipsLayer).size(), 1u);
}

}  // namespace
