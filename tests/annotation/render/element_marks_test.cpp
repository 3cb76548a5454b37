// The marks over drawn elements on the recording canvas: grip squares of elements selected with
// grips (not on paper), in the contrasting pen, and the CAM vertex squares sized in pixels on the
// screen and in millimetres on paper.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/render/CadDC.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementShapeArgs.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

using platform::RecordKind;

// The caller owns the element. SetLineCurve puts the curve in place; detaching it and handing it
// straight back through SetCurve stores it together with the line type.
std::unique_ptr<CCadElement> MakeLine(VessaPoint a, VessaPoint b) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetLineCurve(a, b);
  e->SetCurve(e->DetachCurve(), kTypeLine);
  return e;
}

// Copies the rectangles out in the order they were drawn, so index 0 in the tests below is the
// mark at the line's first end.
std::vector<platform::CanvasRecord> Squares(const platform::RecordingCanvas& canvas) {
  std::vector<platform::CanvasRecord> out;
  for (const auto& r : canvas.Drawn())
    if (r.kind == RecordKind::Rectangle) out.push_back(r);
  return out;
}

TEST(ElementMarks, GripSquaresOnScreenOnlyInTheContrastingPen) {
  auto line = MakeLine({10, 10}, {60, 40});
  line->Select(true, 1);
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "on screen");
    platform::RecordingCanvas canvas;
    CCadDC dc;
    // The background decides the expected grip pen: on black the squares must come out white.
    dc.m_crSfondo = kBlack;
    dc.m_bStampa = printing ? 1 : 0;
    // The default mapping puts one drawing unit on one pixel without turning y over, so the
    // expected rectangles can use the line's own coordinates.
    dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
    dc.DrawElement(*line);
    dc.End();
    const auto squares = Squares(canvas);
    if (printing) {
      EXPECT_TRUE(squares.empty());
      // The checks below index two squares, and a printing pass has none to index.
      continue;
    }
    ASSERT_EQ(squares.size(), 2u);  // the two end points
    const double g = dc.options.gripSizePixels;
    // The option is half the side: the square reaches g pixels to both sides of the end point and
    // is 2g wide.
    EXPECT_EQ(squares[0].rect, (platform::CanvasRect{10 - g, 10 - g, 10 + g, 10 + g}));
    EXPECT_EQ(squares[1].rect, (platform::CanvasRect{60 - g, 40 - g, 60 + g, 40 + g}));
    EXPECT_EQ(squares[0].pen.color, (platform::Rgba{255, 255, 255, 255}));  // white on black
    EXPECT_EQ(squares[0].brush.color, ColourRefToRgba(dc.options.gripFill));
  }
}

TEST(ElementMarks, CamVertexSquaresArePixelsOnScreenAndMillimetresOnPaper) {
  // 10 pixels a millimetre: the option 3 is 3 px on screen, and 3 / 2 = 1 mm (10 px) on paper.
  struct Case {
    const char* name;
    bool printing;
    double half;
  };
  for (const Case& c : {Case{"screen", false, 3}, Case{"paper", true, 10}}) {
    SCOPED_TRACE(c.name);
    // At 10 pixels a unit the first end (1, 1) lands on pixel (10, 10), so the screen square spans
    // 7 to 13 and the paper square 0 to 20.
    auto line = MakeLine({1, 1}, {6, 4});
    platform::RecordingCanvas canvas;
    CCadDC dc;
    dc.m_bStampa = c.printing ? 1 : 0;
    dc.m_bMostraVertici = 1;
    dc.m_nSpessoreForzato = 7;  // lifted while the marks are drawn
    CScalaVideo mapping;
    mapping.scaleX = mapping.scaleY = 10;
    dc.Begin(canvas, mapping, RenderContext::kNoColour);
    dc.DrawElement(*line);
    dc.End();
    const auto squares = Squares(canvas);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0].rect, (platform::CanvasRect{10 - c.half, 10 - c.half, 10 + c.half, 10 + c.half}));
    // A width of 7 here would mean that the forced thickness had reached the marks.
    EXPECT_EQ(squares[0].pen.width, 0);
    EXPECT_EQ(squares[0].brush.color, ColourRefToRgba(dc.options.camVertex));
  }
}

TEST(ElementMarks, PointsGetNoCamVertexSquares) {
  auto point = std::make_unique<CCadElement>(1);
  PointArgs args;
  args.position = {20, 30};
  point->SetPoint(args);
  platform::RecordingCanvas canvas;
  CCadDC dc;
  // The vertex marks are switched on, so their absence comes from the element being a point and
  // not from the option.
  dc.m_bMostraVertici = 1;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  dc.DrawElement(*point);
  dc.End();
  EXPECT_TRUE(Squares(canvas).empty());
  EXPECT_EQ(canvas.Count(RecordKind::LineTo), 2u);  // the cross itself
}

TEST(ElementMarks, ASplinesTangentHandlesAreTiedToItsEndGripsWithDottedLines) {
  CPointList fit;
  fit.AddXY(10, 10, 1);
  fit.AddXY(40, 30, 1);
  fit.AddXY(70, 10, 1);
  auto spline = std::make_unique<CCadElement>(1);
  ASSERT_EQ(spline->SetSplineFitPoints(&fit), 1);
  spline->Select(true, 1);
  // The handles go in as start, then end; the order of the two ties expected below depends on it.
  spline->WorkPoints().AddXY(0, 20, 1);   // the start handle
  spline->WorkPoints().AddXY(80, 20, 1);  // the end handle
  CPointList grips;
  ASSERT_TRUE(spline->GetKeyPoints(grips));
  ASSERT_GE(grips.GetSize(), 2);
  // The ends are read from the element's own key points, so the test does not assume that they
  // equal the fit points. The size check above keeps both GetAt calls in range.
  const CPunto2D first = *grips.GetAt(0), last = *grips.GetAt(grips.GetSize() - 1);

  platform::RecordingCanvas canvas;
  CCadDC dc;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  dc.DrawElement(*spline);
  dc.End();
  // Dotted and pure green together tell the ties from strokes of the curve itself, which may be
  // line-tos as well.
  std::vector<platform::CanvasRecord> dotted;
  for (const auto& r : canvas.Drawn())
    if (r.kind == RecordKind::LineTo && r.pen.dotted && r.pen.color == platform::Rgba{0, 255, 0, 255})
      dotted.push_back(r);
  ASSERT_EQ(dotted.size(), 2u);
  EXPECT_EQ(dotted[0].points, (std::vector<platform::CanvasPoint>{{first.x, first.y}, {0, 20}}));
  EXPECT_EQ(dotted[1].points, (std::vector<platform::CanvasPoint>{{last.x, last.y}, {80, 20}}));
}

}  // namespace
