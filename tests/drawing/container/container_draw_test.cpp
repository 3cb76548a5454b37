// Drawing a container into a render context on the recording canvas: what is drawn and what is
// skipped (erased elements, layers that are off, unprintable layers when printing), the layer
// table handed to the context and back, toolpaths of one operation, the highlight pass, snap
// markers and the shorter way round of a guide arc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../ContainerTestSupport.h"
#include "drawing/element/RenderContext.h"
#include "drawing/text/TextData.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

class ContainerDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    mapping.scaleX = 10;
    mapping.scaleY = -10;
    mapping.originX = 0;
    mapping.originY = 100;
    CLayer hidden("Hidden");
    hidden.On = 0;
    hidden.Print = 1;
    hiddenLayer = static_cast<std::int16_t>(c.GetLayerTable()->Add(hidden, false));
    ctest::AddLine(c, 0, 0, 1, 0);                         // 1: drawn
    ctest::AddLine(c, 0, 1, 1, 1);                         // 2: erased below
    ctest::AddLine(c, 0, 2, 1, 2)->SetLayer(hiddenLayer);  // 3: on a layer that is off
    ctest::AddLine(c, 0, 3, 1, 3);                         // 4: erased, then revived by an undo
    std::list<std::int32_t> ids;
    c.EraseById(2, 1, ids);
    c.EraseById(4, 2, ids);
    c.RestoreErased(2, ids);
    context.Begin(canvas, mapping, RenderContext::kNoColour);
  }

  CVessaCurves c;
  CScalaVideo mapping;
  platform::RecordingCanvas canvas;
  RenderContext context;
  std::int16_t hiddenLayer = 0;
};

// World y of each drawn line from its device row: row = (y - 100) * -10.
std::vector<double> WorldYs(const platform::RecordingCanvas& canvas) {
  std::vector<double> ys;
  for (const auto& r : canvas.Drawn())
    if (r.kind == platform::RecordKind::Polyline) ys.push_back(100 - r.points.front().y / 10);
  return ys;
}

TEST_F(ContainerDraw, SkipsErasedElementsAndLayersThatAreOff) {
  c.DrawAll(context);
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{0, 3}));
  EXPECT_TRUE(c.FindById(1)->WasDrawn());
  EXPECT_FALSE(c.FindById(2)->WasDrawn());
  EXPECT_FALSE(c.FindById(3)->WasDrawn());
}

TEST_F(ContainerDraw, PrintingDrawsPrintableLayersWhateverOnSays) {
  context.printing = true;
  c.GetLayerTable()->GetAt(0)->Print = 0;
  c.DrawAll(context);
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{2}));
}

TEST_F(ContainerDraw, LineIsDrawnThroughTheViewMapping) {
  c.DrawAll(context);
  const auto drawn = canvas.Drawn();
  ASSERT_FALSE(drawn.empty());
  ASSERT_EQ(drawn[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(drawn[0].points[0].x, 0);
  EXPECT_DOUBLE_EQ(drawn[0].points[0].y, 1000);
  EXPECT_DOUBLE_EQ(drawn[0].points[1].x, 10);
}

TEST_F(ContainerDraw, ContextKeepsItsOwnLayerTableOrGetsTheContainers) {
  c.DrawAll(context);
  EXPECT_EQ(context.GetLayerTable(), c.GetLayerTable());
  CLayerTable other;
  context.SetLayerTable(&other);
  c.DrawAll(context);
  EXPECT_EQ(context.GetLayerTable(), &other);
  // The pass itself used the container's table: the line on the hidden layer stayed hidden.
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{0, 3, 0, 3}));
}

TEST_F(ContainerDraw, HighlightPassDrawsTheNamedElementOnceMoreAtTheEnd) {
  context.highlightPass = true;
  context.highlightId = 4;
  c.DrawAll(context);
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{0, 3, 3}));
  EXPECT_TRUE(context.highlightPass);
  canvas.Clear();
  context.highlightId = 2;  // erased: not highlighted
  c.DrawAll(context);
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{0, 3}));
}

TEST_F(ContainerDraw, OperationDrawsOnlyItsToolpathsInToolpathMode) {
  ctest::AddLine(c, 0, 5, 1, 5)->SetLayer(-7);
  ctest::AddLine(c, 0, 6, 1, 6)->SetLayer(-8);
  c.DrawOperation(context, 7);
  EXPECT_EQ(WorldYs(canvas), (std::vector<double>{5}));
  EXPECT_FALSE(context.toolpathMode);
}

TEST_F(ContainerDraw, RotatedDrawingTurnsAboutTheOrigin) {
  c.DrawAllRotated(context, std::numbers::pi / 2);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // (1, 0) turned a quarter: (0, 1), device (0, 990).
  EXPECT_NEAR(drawn[0].points[1].x, 0, 1e-9);
  EXPECT_NEAR(drawn[0].points[1].y, 990, 1e-9);
}

TEST_F(ContainerDraw, CollectorGathersDrawnElementsOnSnappableLayers) {
  CVessaCurvesRef collector(100);
  context.collector = &collector;
  c.DrawAll(context);
  ASSERT_EQ(collector.GetSize(), 2);
  EXPECT_EQ(collector.GetAt(0)->GetId(), 1);
}

TEST(SnapMarker, DrawsTheLayerNamedByTheModeAroundTheSnapPoint) {
  CVessaCurves markers;
  CLayer endpoint("2"), middle("4");
  const auto l2 = static_cast<std::int16_t>(markers.GetLayerTable()->Add(endpoint, false));
  const auto l4 = static_cast<std::int16_t>(markers.GetLayerTable()->Add(middle, false));
  ctest::AddLine(markers, -5, -5, 5, 5)->SetLayer(l2);
  ctest::AddLine(markers, -5, 5, 5, -5)->SetLayer(l4);
  CScalaVideo view;  // identity: world (x, y) is pixel (x, y)
  platform::RecordingCanvas canvas;
  SnapMarkerRecord snap;
  snap.mode = 2;
  snap.point = CPunto2D{100, 50};
  markers.DrawSnapMarker(canvas, view, snap, 4, 0x0000FF);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].pen.color.r, 255);  // COLORREF 0x0000FF is red
  // The marker square (-5, -5)..(5, 5) fills 4 pixels around the snap point.
  EXPECT_NEAR(drawn[0].points.front().x, 96, 1e-9);
  EXPECT_NEAR(drawn[0].points.back().x, 104, 1e-9);
}

TEST(SnapMarker, ExtensionModesAddDottedGuides) {
  CVessaCurves markers;
  CScalaVideo view;
  platform::RecordingCanvas canvas;
  SnapMarkerRecord snap;
  snap.mode = 8192;
  snap.point = CPunto2D{10, 0};
  snap.guides[0].present = true;
  snap.guides[0].other = CPunto2D{50, 0};
  markers.DrawSnapMarker(canvas, view, snap, 4, 0);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].pen.dashes.empty());
  EXPECT_EQ(drawn[0].pen.color.b, 0x7F);
}

TEST(SnapMarker, GuideArcFrom350To10DegreesPassesThroughZero) {
  CScalaVideo view;
  view.scaleX = 100;
  view.scaleY = 100;
  platform::RecordingCanvas canvas;
  const double d = std::numbers::pi / 180;
  DrawGuideArc(canvas, view, CPunto2D{std::cos(350 * d), std::sin(350 * d)},
               CPunto2D{std::cos(10 * d), std::sin(10 * d)}, CPunto2D{0, 0});
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  const auto& pts = drawn[0].points;
  // 20 degrees in steps of 0.01 radian: about 35 points, all on the right of the centre.
  EXPECT_GT(pts.size(), 30u);
  EXPECT_LT(pts.size(), 40u);
  for (const auto& p : pts) EXPECT_GT(p.x, 90);
}

}  // namespace

// Texts draw through their own routine: a text tall enough on screen leaves ink other than its
// frame (a text run or glyph outlines), a tiny one only its frame.
TEST(ContainerDrawTexts, TextsDrawAsTextAndTinyOnesAsTheirFrame) {
  auto draw = [](double height) {
    CVessaCurves c;
    CTextProperties p;
    p.text = "Rib";
    p.insertion.x = 0;
    p.insertion.y = 0;
    p.height = height;
    p.style.faceName = "Liberation Sans";
    c.NewElement()->SetText(p);
    CScalaVideo mapping;
    mapping.scaleX = 10;
    mapping.scaleY = -10;
    mapping.originX = 0;
    mapping.originY = 100;
    platform::RecordingCanvas canvas;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    c.DrawAll(context);
    context.End();
    int text = 0, frame = 0;
    for (const auto& r : canvas.Drawn()) {
      if (r.kind == platform::RecordKind::Text || r.kind == platform::RecordKind::FillPath ||
          r.kind == platform::RecordKind::PolyPolygon)
        ++text;
      else
        ++frame;
    }
    return std::pair<int, int>{text, frame};
  };
  EXPECT_GT(draw(5).first, 0);    // 50 pixels high
  EXPECT_EQ(draw(0.2).first, 0);  // 2 pixels high: the frame only
  EXPECT_GT(draw(0.2).second, 0);
}
