// Restoring the straight-edged planform (bent edges straightened, ends and lengths kept, the wing
// tip rounded again) and the temporary reference lines: the 1 mm limit, the end marks, the layer
// added when missing, and the shift by the picture's first calibration point.
#include <gtest/gtest.h>

#include "../WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementSide.h"
#include "drawing/values/Rettangolo.h"
#include "editing/ContainerLayerOps.h"
#include "wing/panels/WingPlanDrawing.h"

namespace {

// Bends panel i's leading edge through (middle x, chained y + bump).
void BendLeadingEdge(CPannello& p, double bump) {
  // The bump is added to the middle of the straight edge: for the first panel (200 + 190)/2 + 40 =
  // 235.
  const double mid = (p.xStartMM + p.xEndMM) / 2.0;
  const double y = (p.yLEStartMM + p.yLEFineMM) / 2.0 + bump;
  p.CurvaLE.Reset(false, false);
  // The leading edge runs from the panel's outer end back to its start, so the vertices are added
  // in falling x.
  StartPolylineReserve(p.CurvaLE, p.xEndMM, p.yLEFineMM, 2);
  p.CurvaLE.AddVertexXY(mid, y);
  p.CurvaLE.AddVertexXY(p.xStartMM, p.yLEStartMM);
  // Comes last so that the update works from the finished edge.
  p.AggiornaCurve();
}

double LeadingEdgeAt(CPannello& p, double x) {
  CPunto2D at;
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(ValoreCurvaInX(x, p.CurvaLE, at));
  return at.y;
}

TEST(PlanformRestore, StraightensBentEdgesKeepingEndsLengthsAndTheRoundedTip) {
  CProgetto project;
  wingtest::BuildPanels(project, {{200, 10, 190}, {200, 20, 180}, {50, 0, 0}}, 200);
  project.Pannelli[2]->IS_WINGTIP = 1;
  // The tip flag is set after building, so the chain and the default curves are made again before
  // the tip's end is read.
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.CreaCurveDefault();
  CArrayPannelli& chain = project.Pannelli;
  const double tipLE = chain[2]->yLEFineMM;
  BendLeadingEdge(*chain[0], 40.0);
  BendLeadingEdge(*chain[1], -30.0);
  ASSERT_NEAR(LeadingEdgeAt(*chain[0], 100.0), 235.0, 1e-6);

  ASSERT_EQ(chain.RipristinaPiantaSemplice(), 1);
  EXPECT_NEAR(LeadingEdgeAt(*chain[0], 100.0), 195.0, 1e-6) << "straight from 200 to 190";
  EXPECT_NEAR(LeadingEdgeAt(*chain[1], 300.0), 185.0, 1e-6) << "straight from 190 to 180";
  const double expectedLengths[] = {200, 200, 50};
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(chain[i]->LunghezzaMM, expectedLengths[i]) << i;
  EXPECT_DOUBLE_EQ(chain[1]->yLEFineMM, 180.0);
  EXPECT_DOUBLE_EQ(chain[1]->yTEFineMM, 20.0);
  EXPECT_EQ(chain[2]->CurvaLE.GetType(), kTypeSpline) << "the tip keeps its rounded edges";
  // Compared with the value read before the bending, so restoring must bring the tip back to the
  // same point.
  EXPECT_DOUBLE_EQ(chain[2]->yLEFineMM, tipLE);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chain[i]->Contorno.GetType(), kTypeRegion) << i;

  CArrayPannelli empty;
  // A chain without panels has nothing to restore and reports 0.
  EXPECT_EQ(empty.RipristinaPiantaSemplice(), 0);
}

// Draws a one-panel plan for each test and gives the tests a view of what stands on the reference
// layer, so that the plan's own elements stay out of the counts.
struct ReferenceLines : ::testing::Test {
  CProgetto project{"", 1};
  CVessaCurves& c = *project.Disegno->GetContainer();
  // The marks are sized from the drawing's height: a plan is there, as on the wizard page.
  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 0, 150}}, 150);
    ASSERT_EQ(project.DisegnaPianta(-1, nullptr), 1);
  }

  std::vector<CCadElement*> OnLayer() const {
    // Looked up on each call because the layer may not exist yet; a negative index then yields an
    // empty list. The elements keep their container order, on which the tests rely when they take
    // the first line or the last mark.
    const int layer = c.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
    std::vector<CCadElement*> out;
    for (int i = 0; i < c.GetSize(); ++i)
      if (layer >= 0 && c.GetAt(i)->GetLayer() == layer) out.push_back(c.GetAt(i));
    return out;
  }
  static std::vector<CCadElement*> OfType(const std::vector<CCadElement*>& all, int type) {
    std::vector<CCadElement*> out;
    for (CCadElement* e : all)
      if (e->GetType() == type) out.push_back(e);
    return out;
  }
};

TEST_F(ReferenceLines, LinesUnderOneMillimetreAreLeftOutButTheEndsAreStillMarked) {
  struct Case {
    CPunto2D to;
    int lines;
  };
  // The limit holds for the sum of the x and y distances, not the straight distance: 0.6 and 0.6
  // are about 0.85 mm apart but sum to 1.2, so a line is drawn.
  const Case cases[] = {{{0.5, 0.0, 1}, 0}, {{0.6, 0.6, 1}, 1}, {{0.0, 100.0, 1}, 1}};
  for (const Case& k : cases) {
    // The layer is emptied first so that the counts cover this case alone.
    RemoveLayerElements(c, wing::kReferenceLinesLayer);
    ASSERT_EQ(project.DisegnaLineeRiferimento(&c, CPunto2D{0, 0, 1}, k.to, 0), 1);
    const auto all = OnLayer();
    EXPECT_EQ(OfType(all, kTypeLine).size(), static_cast<std::size_t>(k.lines)) << k.to.x << "," << k.to.y;
    EXPECT_EQ(all.size() - OfType(all, kTypeLine).size(), 2u) << "one square mark at each end";
  }
  // By the same sum, 0.5 + 0.49 = 0.99 is refused while 0.5 + 0.5 reaches 1.
  EXPECT_EQ(project.AggiungiLineaGuida(&c, CPunto2D{0, 0, 1}, CPunto2D{0.5, 0.49, 1}, 0), 0);
  EXPECT_EQ(project.AggiungiLineaGuida(&c, CPunto2D{0, 0, 1}, CPunto2D{0.5, 0.5, 1}, 0), 1) << "1 mm is enough";
}

TEST_F(ReferenceLines, AGuideDrawnUnshiftedMovesWithTheMarkedLine) {
  project.Punto1ImmagineMM = {10.0, 20.0};
  // The last argument 0 leaves this guide at its plain coordinates. The next call passes 1 and
  // shifts by (10, 20) both its own line and the guide already on the layer.
  ASSERT_EQ(project.AggiungiLineaGuida(&c, CPunto2D{0, 0, 1}, CPunto2D{300, 0, 1}, 0), 1);
  ASSERT_EQ(project.DisegnaLineeRiferimento(&c, CPunto2D{300, 0, 1}, CPunto2D{300, 150, 1}, 1), 1);
  const auto lines = OfType(OnLayer(), kTypeLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->View().penStyle, 2) << "the guide is dotted";
  EXPECT_EQ(lines[1]->View().penStyle, 0);
  double x = 0, y = 0;
  ASSERT_TRUE(lines[0]->GetEndPointXY(0, x, y));
  EXPECT_DOUBLE_EQ(x, 10.0);
  EXPECT_DOUBLE_EQ(y, 20.0);
  ASSERT_TRUE(lines[1]->GetEndPointXY(1, x, y));
  // The far end (300, 150) plus the shift (10, 20) gives (310, 170).
  EXPECT_DOUBLE_EQ(x, 310.0);
  EXPECT_DOUBLE_EQ(y, 170.0);
  // The mark of the far end sits centred on the shifted point, once.
  const CRettangolo mark = OnLayer().back()->GetExtents();
  // The far end's mark is the last element added. A shift applied twice would put its centre at
  // (320, 190).
  EXPECT_NEAR(mark.GetCenter().x, 310.0, 1e-9);
  EXPECT_NEAR(mark.GetCenter().y, 170.0, 1e-9);
}

TEST_F(ReferenceLines, TheMarkedLineAddsItsLayerWhenMissingTheGuideDoesNot) {
  CDisegno bare;
  bare.Initialize("", nullptr);
  CVessaCurves& b = *bare.GetContainer();
  // The guide line returns 0 and leaves the layer table as it was, so on a bare drawing the marked
  // line has to be drawn first.
  EXPECT_EQ(project.AggiungiLineaGuida(&b, CPunto2D{0, 0, 1}, CPunto2D{0, 100, 1}, 0), 0);
  EXPECT_LT(b.GetLayerTable()->FindByName(wing::kReferenceLinesLayer), 0);
  ASSERT_EQ(project.DisegnaLineeRiferimento(&b, CPunto2D{0, 0, 1}, CPunto2D{0, 100, 1}, 0), 1);
  const int layer = b.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  ASSERT_GE(layer, 0);
  EXPECT_EQ(b.GetLayerTable()->GetAt(layer)->colour, 1);
  // A null container is refused with 0.
  EXPECT_EQ(project.DisegnaLineeRiferimento(nullptr, CPunto2D{0, 0, 1}, CPunto2D{0, 100, 1}, 0), 0);
}

}  // namespace
