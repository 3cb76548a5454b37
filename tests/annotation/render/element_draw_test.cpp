// Element drawing through the render context on the recording canvas: rays and construction lines
// clipped to the visible rectangle, tiny elements as one pixel, arcs as chords within half a
// pixel, layers on screen and on paper, points whose symbol is missing, and direction marks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "annotation/render/CadDC.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementShapeArgs.h"
#include "drawing/payloads/regions/RegionData.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

using platform::CanvasPoint;
using platform::RecordKind;

std::unique_ptr<CCadElement> MakeLine(std::int16_t type, VessaPoint a, VessaPoint b) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetLineCurve(a, b);
  e->SetCurve(e->DetachCurve(), type);
  return e;
}

// A pass at one pixel per unit with y kept upwards, so device points read as world points.
class ElementDrawTest : public testing::Test {
 protected:
  void Open() {
    CScalaVideo mapping;
    dc_.Begin(canvas_, mapping, RenderContext::kNoColour);
  }
  std::vector<platform::CanvasRecord> Ink(RecordKind kind) const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas_.Drawn())
      if (r.kind == kind) out.push_back(r);
    return out;
  }

  platform::RecordingCanvas canvas_;
  CCadDC dc_;
  ElementDrawTest() { visible_.Set(-100, -100, 100, 100); }
  CRettangolo visible_;
};

TEST_F(ElementDrawTest, RaysAndConstructionLinesAreClippedToTheVisibleRectangle) {
  struct Case {
    const char* name;
    std::int16_t type;
    VessaPoint first, second;
    CanvasPoint from, to;
  };
  const Case cases[] = {
      {"steep ray up", kTypeRay, {0, 0}, {1, 10}, {0, 0}, {10, 100}},
      {"steep ray down", kTypeRay, {0, 0}, {-1, -10}, {0, 0}, {-10, -100}},
      {"shallow ray left", kTypeRay, {0, 0}, {-10, 1}, {0, 0}, {-100, 10}},
      {"construction line spans the rectangle", kTypeConstructionLine, {0, 0}, {1, 10}, {-10, -100}, {10, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas_.Clear();
    dc_.m_pRettVisibile = &visible_;
    Open();
    auto e = MakeLine(c.type, c.first, c.second);
    dc_.DrawElement(*e);
    dc_.End();
    const auto lines = Ink(RecordKind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{c.from, c.to}));
  }
}

TEST_F(ElementDrawTest, InfiniteLinesNeedAVisibleRectangleAndTheSwitch) {
  auto ray = MakeLine(kTypeRay, {0, 0}, {1, 10});
  Open();  // no visible rectangle
  dc_.DrawElement(*ray);
  dc_.End();
  dc_.m_pRettVisibile = &visible_;
  dc_.m_bRetteInfinite = 0;
  Open();
  dc_.DrawElement(*ray);
  dc_.End();
  EXPECT_TRUE(canvas_.Drawn().empty());
}

TEST_F(ElementDrawTest, ALinePixelLongIsOnePixelUnlessSelected) {
  auto line = MakeLine(kTypeLine, {10, 20}, {11, 20});
  Open();
  dc_.DrawElement(*line);
  dc_.End();
  auto drawn = canvas_.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, RecordKind::Rectangle);
  EXPECT_EQ(drawn[0].rect.width(), 1);
  EXPECT_EQ(drawn[0].rect.height(), 1);
  EXPECT_FALSE(drawn[0].pen.visible);
  EXPECT_TRUE(drawn[0].brush.visible);

  canvas_.Clear();
  line->Select(true, 0);
  Open();
  dc_.DrawElement(*line);
  dc_.End();
  drawn = canvas_.Drawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].kind, RecordKind::LineTo);
  EXPECT_TRUE(drawn[0].pen.dotted);
}

TEST_F(ElementDrawTest, ArcsUseTheCoarsestChordsWithinHalfAPixel) {
  struct Case {
    const char* name;
    double radius;
    std::size_t lines;  // the chords after the move
  };
  // 100 px: steps of 2 acos(0.995) = 0.2003 rad, 31 whole ones and a closing chord; 1 px: the cap
  // of 0.3925 rad gives 16 and a closing chord of 0.003 rad.
  for (const Case& c : {Case{"radius 100 px", 100, 32}, Case{"radius 1 px", 1, 17}}) {
    SCOPED_TRACE(c.name);
    canvas_.Clear();
    Open();
    auto circle = std::make_unique<CCadElement>(1);
    circle->SetCircleCurve({50, 50}, c.radius);
    dc_.DrawElement(*circle);
    dc_.End();
    EXPECT_EQ(Ink(RecordKind::LineTo).size(), c.lines);
  }
}

// The chord ends of a circle of a thousand chords stay on the evaluated circle at even steps:
// the ends turned on from one another must not wander off it by the last one.
TEST_F(ElementDrawTest, ManyChordsOfAHugeCircleStayOnIt) {
  constexpr double kRadius = 1e5;  // pixels: the finest steps
  Open();
  auto circle = std::make_unique<CCadElement>(1);
  circle->SetCircleCurve({0, 0}, kRadius);
  dc_.DrawElement(*circle);
  dc_.End();
  const auto lines = Ink(RecordKind::LineTo);
  ASSERT_GT(lines.size(), 900u);
  const CanvasPoint first = lines[0].points.back();
  const double step = std::atan2(first.y, first.x);
  ASSERT_GT(step, 0.006);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const CanvasPoint p = lines[i].points.back();
    const double angle = double(i + 1) * step;
    ASSERT_NEAR(p.x, kRadius * std::cos(angle), 1e-6) << "chord " << i;
    ASSERT_NEAR(p.y, kRadius * std::sin(angle), 1e-6) << "chord " << i;
  }
  // The closing end is evaluated, not turned.
  EXPECT_NEAR(lines.back().points.back().x, kRadius, 1e-9);
  EXPECT_NEAR(lines.back().points.back().y, 0, 1e-9);
}

TEST_F(ElementDrawTest, LayerOffOnScreenStillPrintsWhenItsPrintSwitchIsOn) {
  CLayerTable layers;
  CLayer layer("Hidden");
  layer.On = 0;
  layer.Print = 1;
  const int layerIndex = layers.Add(layer, false);
  ASSERT_GE(layerIndex, 0);
  auto line = MakeLine(kTypeLine, {0, 0}, {50, 30});
  line->SetLayer(static_cast<std::int16_t>(layerIndex));
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "on screen");
    canvas_.Clear();
    dc_.m_bStampa = printing ? 1 : 0;
    Open();
    dc_.SetLayerTable(&layers);
    dc_.DrawElement(*line);
    dc_.End();
    EXPECT_EQ(canvas_.Drawn().empty(), !printing);
    EXPECT_EQ(line->WasDrawn(), printing);
  }
}

TEST_F(ElementDrawTest, PointWithAMissingSymbolDrawsACrossAndKeepsItsSymbol) {
  auto point = std::make_unique<CCadElement>(1);
  PointArgs args;
  args.position = {20, 30};
  args.kind = 1;
  args.symbolName = "NoSuchSymbolAnywhere";
  point->SetPoint(args);
  Open();
  dc_.DrawElement(*point);
  dc_.End();
  const auto lines = Ink(RecordKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  const double d = dc_.options.pointCrossPixels;
  EXPECT_EQ(lines[0].points, (std::vector<CanvasPoint>{{20 - d, 30}, {20 + d + 1, 30}}));
  EXPECT_EQ(lines[1].points, (std::vector<CanvasPoint>{{20, 30 - d}, {20, 30 + d + 1}}));
  // A save keeps what the user chose: the symbol may come back with its library.
  EXPECT_EQ(point->GetPointKind(), 1);
  EXPECT_EQ(point->GetPointSymbolName(), "NoSuchSymbolAnywhere");
}

TEST_F(ElementDrawTest, LinesGetADirectionMarkEvery40Millimetres) {
  struct Case {
    const char* name;
    double length;
    std::vector<double> at;
  };
  for (const Case& c : {Case{"10 mm", 10, {5}}, Case{"100 mm", 100, {25, 75}}}) {
    SCOPED_TRACE(c.name);
    auto line = MakeLine(kTypeLine, {0, 0}, {c.length, 0});
    std::vector<annotation::DirectionMark> marks;
    dc_.ComputeDirectionMarks(line->GetCurve(), marks);
    ASSERT_EQ(marks.size(), c.at.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_DOUBLE_EQ(marks[i].x, c.at[i]);
      EXPECT_DOUBLE_EQ(marks[i].angle, 0.0);
    }
    // Computed once: a list that holds marks is left alone.
    dc_.ComputeDirectionMarks(MakeLine(kTypeLine, {0, 0}, {400, 0})->GetCurve(), marks);
    EXPECT_EQ(marks.size(), c.at.size());
  }
}

TEST_F(ElementDrawTest, RotatedDrawingTurnsAboutTheOriginAndSkipsInfiniteLines) {
  auto line = MakeLine(kTypeLine, {10, 0}, {40, 0});
  auto ray = MakeLine(kTypeRay, {0, 0}, {1, 10});
  dc_.m_pRettVisibile = &visible_;
  Open();
  dc_.DrawElementRotated(*line, 0.0, 1.0);  // a quarter turn
  dc_.DrawElementRotated(*ray, 0.0, 1.0);
  dc_.End();
  const auto drawn = canvas_.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].kind, RecordKind::Polyline);
  ASSERT_GE(drawn[0].points.size(), 2u);
  EXPECT_NEAR(drawn[0].points.front().x, 0, 1e-9);
  EXPECT_NEAR(drawn[0].points.front().y, 10, 1e-9);
  EXPECT_NEAR(drawn[0].points.back().x, 0, 1e-9);
  EXPECT_NEAR(drawn[0].points.back().y, 40, 1e-9);
}

TEST_F(ElementDrawTest, SnapCollectorTakesDrawnElementsOfSnappableLayersOnly) {
  CLayerTable layers;
  CLayer snappable("Snap"), noSnap("NoSnap");
  noSnap.Snap = 0;
  const int a = layers.Add(snappable, false), b = layers.Add(noSnap, false);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  auto first = MakeLine(kTypeLine, {0, 0}, {50, 30});
  auto second = MakeLine(kTypeLine, {0, 0}, {50, 30});
  first->SetLayer(static_cast<std::int16_t>(a));
  second->SetLayer(static_cast<std::int16_t>(b));
  CVessaCurvesRef collected(100);
  dc_.collector = &collected;
  Open();
  dc_.SetLayerTable(&layers);
  dc_.DrawElement(*first);
  dc_.DrawElement(*second);
  dc_.End();
  dc_.collector = nullptr;
  EXPECT_EQ(collected.GetSize(), 1);
}

TEST_F(ElementDrawTest, PlainPointsAsDiscsTakeTheOverridePenWidth) {
  auto point = std::make_unique<CCadElement>(1);
  PointArgs args;
  args.position = {20, 30};
  point->SetPoint(args);
  dc_.m_bPuntiComeDischi = 1;
  dc_.m_nSpessoreForzato = 6;
  Open();
  dc_.DrawElement(*point);
  dc_.End();
  const auto discs = Ink(RecordKind::Ellipse);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].rect, (platform::CanvasRect{17, 27, 23, 33}));
  EXPECT_EQ(discs[0].pen.width, 1);  // the override is lifted for the disc's own outline
  EXPECT_TRUE(discs[0].brush.visible);
  EXPECT_EQ(Ink(RecordKind::LineTo).size(), 0u);
}

// The fill of a region sets the canvas's pen and brush itself: the boundary drawn after it must
// still reach the canvas in the element's pen, not in the invisible pen the fill left behind.
TEST_F(ElementDrawTest, ARegionBoundaryAfterItsFillIsStrokedInTheElementPen) {
  Open();
  static const std::uint32_t palette[256] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFF00};
  dc_.regionFill.palette = palette;
  dc_.regionFill.minAreaPixels = 0;
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{10, 10}, {60, 10}, {60, 40}, {10, 40}, {10, 10}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement region(1);
  region.SetRegion(boundary, false, false, 0);
  region.SetColor(1);
  if (CRegionData* r = region.GetRegionData()) r->fillColour = 3;
  // A line first, so that the cached pen already is the one the boundary asks for.
  auto line = MakeLine(kTypeLine, {0, 0}, {5, 5});
  line->SetColor(1);
  dc_.DrawElement(*line);
  canvas_.Clear();
  dc_.DrawElement(region);
  const auto& drawn = canvas_.Drawn();
  bool filled = false, stroked = false;
  for (const auto& r : drawn) {
    const bool ink = r.kind != RecordKind::SetPen && r.kind != RecordKind::SetBrush && r.kind != RecordKind::MoveTo;
    if (!ink) continue;
    if (!r.pen.visible) {
      filled = true;
      continue;
    }
    if (filled) stroked = true;
  }
  EXPECT_TRUE(filled) << "the region was not filled";
  EXPECT_TRUE(stroked) << "no boundary drawn with a visible pen after the fill";
}

}  // namespace
