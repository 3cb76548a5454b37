// The dynamic layer of a view's paint on a recording canvas: grip markers in the snapped or hover
// colour, the cross-hair only on an active view past its first paint, the running command's
// scratch elements unless it is suspended, tracking markers from the marker drawing, and a
// failure reported with the step it was in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DrawingViewTestSupport.h"
#include "annotation/render/CadDC.h"
#include "docwindows/paint/DynamicLayer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/snap/SnapMarkers.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace dynamic_layer_test {

using namespace paint;

// Holds one input for the layer, with a small view, and a canvas that records what is drawn. A
// test sets just the fields it is about, calls DrawDynamicLayer and reads the records; the context
// is shared by all draws of a test, so each draw has to leave it closed.
class DynamicLayer : public ::testing::Test {
 protected:
  DynamicLayer() {
    // A world point lands at x * 2 and (y - 100) * -2 pixels, so (10, 10) becomes (20, 180). The
    // negative scale makes world y grow upwards while pixel rows grow downwards.
    view.scaleX = 2.0;
    view.scaleY = -2.0;
    view.originY = 100.0;
    in.view = &view;
    in.onFailure = [this](const std::string& t) { failures.push_back(t); };
  }
  // Picks out the grip markers, which are recorded as rectangles. The result is a copy, so it
  // stays valid after the canvas is cleared.
  std::vector<platform::CanvasRecord> Rectangles() const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas.Drawn())
      if (r.kind == platform::RecordKind::Rectangle) out.push_back(r);
    return out;
  }

  // The input keeps a pointer to this view; being declared first, the view is destroyed after the
  // input.
  CScalaVideo view;
  DynamicLayerInput in;
  CCadDC dc;
  platform::RecordingCanvas canvas;
  std::vector<std::string> failures;
};

TEST_F(DynamicLayer, TheGripThatWasHitWinsOverTheHoveredOne) {
  in.gripHover = CPunto2D{10, 10};
  DrawDynamicLayer(canvas, dc, in);
  ASSERT_EQ(Rectangles().size(), 1u);
  // These colours carry red in the lowest byte: 0x00FFFF is yellow for the hovered grip, and
  // 0x0000FF further down is red for the one that was hit.
  EXPECT_EQ(Rectangles()[0].brush.color, ColourRefToRgba(0x00FFFF));
  EXPECT_EQ(Rectangles()[0].rect, (platform::CanvasRect{16, 176, 24, 184}));  // (20, 180) +- 4
  // The canvas gathers records over several draws, so it is emptied to leave only those of the
  // next one.
  canvas.Clear();
  // The hovered grip stays set, so both compete in this draw. The single rectangle lies around the
  // hit point: 20 * 2 = 40 and (20 - 100) * -2 = 160, 4 pixels to each side.
  in.gripHit = CPunto2D{20, 20};
  DrawDynamicLayer(canvas, dc, in);
  ASSERT_EQ(Rectangles().size(), 1u);
  EXPECT_EQ(Rectangles()[0].brush.color, ColourRefToRgba(0x0000FF));
  EXPECT_EQ(Rectangles()[0].rect, (platform::CanvasRect{36, 156, 44, 164}));
  EXPECT_FALSE(dc.IsOpen());
}

TEST_F(DynamicLayer, CrossHairOnlyOnAnActiveViewPastItsFirstPaint) {
  // The first row meets every condition, and each later row breaks exactly one of them. The paint
  // counts 2 and 1 mark the limit: the first paint shows no cross-hair, the second does.
  struct Case {
    bool flag, quick, active;
    int paints;
    bool drawn;
  } cases[] = {
      {true, false, true, 2, true}, {true, false, true, 1, false},  {false, false, true, 2, false},
      {true, true, true, 2, false}, {true, false, false, 2, false},
  };
  for (const Case& c : cases) {
    int drawn = 0;
    // Set anew in each pass because it refers to that pass's counter, which is gone once the pass
    // ends.
    in.drawCursor = [&drawn](platform::Canvas&) { ++drawn; };
    in.cursorDrawingFlag = c.flag;
    in.quickPaintShown = c.quick;
    in.viewActive = c.active;
    in.paintCount = c.paints;
    DrawDynamicLayer(canvas, dc, in);
    EXPECT_EQ(drawn == 1, c.drawn) << "flag " << c.flag << " quick " << c.quick << " active " << c.active << " paints "
                                   << c.paints;
  }
}

TEST_F(DynamicLayer, ScratchElementsUnlessTheCommandIsSuspended) {
  CVessaCurves scratch;
  CCadElement* line = scratch.NewElement();
  line->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {50, 50})), std::monostate{});
  scratch.NewElement();  // no geometry yet (type 0): skipped
  in.tempContainers = {&scratch};
  DrawDynamicLayer(canvas, dc, in);
  const std::size_t drawn = canvas.Drawn().size();
  // Shows that this input does draw, so the empty canvas after the suspension can only come from
  // the suspension.
  EXPECT_GT(drawn, 0u);
  canvas.Clear();
  in.commandSuspended = true;
  DrawDynamicLayer(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty());
}

TEST_F(DynamicLayer, TheMarkedElementIsDrawnInItsFlashColourOnlyWhileItHasACurve) {
  CCadElement marked(7);
  in.markedElement = &marked;
  in.markedColour = 0x00FF00;
  DrawDynamicLayer(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty()) << "an empty marked element draws nothing";
  marked.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {50, 50})), std::monostate{});
  // An own colour differing from the flash colour, so that the flash has something to win over.
  marked.SetColor(5);
  // Two colours on the same element show that the marking follows the input at each draw.
  for (const std::uint32_t colour : {0x0000FFu, 0x00FF00u}) {
    canvas.Clear();
    in.markedColour = colour;
    DrawDynamicLayer(canvas, dc, in);
    int ink = 0;
    for (const auto& r : canvas.Drawn()) {
      if (!platform::IsInk(r.kind)) continue;
      // Counted because the colour check inside the loop would pass unnoticed if nothing had been
      // drawn.
      ++ink;
      EXPECT_EQ(r.pen.color, ColourRefToRgba(colour)) << platform::RecordKindName(r.kind);
    }
    EXPECT_GT(ink, 0) << "colour " << colour;
    EXPECT_EQ(dc.overrideColour, RenderContext::kNoColour) << "the element's own colours come back after it";
  }
}

TEST_F(DynamicLayer, TrackingMarkersInTheOrthoColour) {
  viewtest::InstallDrawingServices();
  in.snapMarkers = &editing::GetSnapMarkers();
  in.trackingPoint = CPunto2D{25, 25};
  DrawDynamicLayer(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty());
  in.orthoMarker = true;
  // The tracking point alone left the canvas empty, so no clearing is needed and all records now
  // come from the ortho marker.
  DrawDynamicLayer(canvas, dc, in);
  ASSERT_FALSE(canvas.Drawn().empty());
  for (const auto& r : canvas.Drawn()) {
    EXPECT_EQ(r.pen.color, ColourRefToRgba(0xFF0000));
    for (const auto& p : r.points) {
      // The point (25, 25) maps to 25 * 2 = 50 and (25 - 100) * -2 = 150; the tolerance reaches
      // half a pixel beyond the box.
      EXPECT_NEAR(p.x, 50, 6.5);  // within the 6-pixel marker box around (50, 150)
      EXPECT_NEAR(p.y, 150, 6.5);
    }
  }
}

TEST_F(DynamicLayer, DeferredSnapMarkersInTheCadViewOnly) {
  viewtest::InstallDrawingServices();
  in.snapMarkers = &editing::GetSnapMarkers();
  SnapMarkerRecord perpendicular;
  perpendicular.mode = kDeferredPerpendicularMode;
  perpendicular.point = CPunto2D{25, 25};
  in.deferredPerpendicular = perpendicular;
  DrawDynamicLayer(canvas, dc, in);
  ASSERT_FALSE(canvas.Drawn().empty());
  EXPECT_EQ(canvas.Drawn()[0].pen.color, ColourRefToRgba(0x7FBFFF));
  canvas.Clear();
  // The deferred marker stays in the input; the kind of view is the one thing changed between the
  // two draws.
  in.camView = true;
  DrawDynamicLayer(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty());
}

TEST_F(DynamicLayer, AFailureNamesTheStepItWasIn) {
  // These three fields meet the conditions for the cross-hair, so the throwing callback is really
  // reached.
  in.cursorDrawingFlag = true;
  in.viewActive = true;
  in.paintCount = 5;
  in.drawCursor = [](platform::Canvas&) { throw std::runtime_error("cursor"); };
  // A layer that went on after the failure would record a rectangle for this grip, which is drawn
  // after the cross-hair.
  in.gripHover = CPunto2D{10, 10};
  DrawDynamicLayer(canvas, dc, in, "CViewCam::DisegnaElementiDinamici");
  ASSERT_EQ(failures.size(), 1u);
  // The message joins the caller's name, passed as the last argument, with the number of the step;
  // the text of the exception is not part of it.
  EXPECT_EQ(failures[0], "CViewCam::DisegnaElementiDinamici - ZonaCrash=3");
  EXPECT_TRUE(Rectangles().empty());  // the layer ended at the failure
  // The context must be closed even when an exception cuts the draw short, as after a complete
  // one.
  EXPECT_FALSE(dc.IsOpen());
}

}  // namespace dynamic_layer_test
