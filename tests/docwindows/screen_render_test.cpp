// The screen rendering of a drawing on a recording canvas: every element through the render
// context and into the snap-search container, "Show CAD objects" off leaving only raster, grid and
// origin marker, the grey origin marker 160 pixels wide, the grid only on screen, and external
// references coloured in turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "annotation/render/CadDC.h"
#include "docwindows/paint/ScreenRender.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "editing/snap/SnapMarkers.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace screen_render_test {

using namespace paint;

// Renders small drawings onto a canvas that records the drawing calls, then inspects the records,
// the snap-search container and the state left in the drawing context. The fixture ties a drawing,
// a view and a snap container into one input structure by pointer; tests change its switches, grid
// or references and then call the render functions. The canvas gathers records over successive
// passes, so a test that needs a single pass clears it first. The last test covers the hint of a
// CAM drawing, which has its own render function and needs no fixture.
void AddLine(CVessaCurves& c, VessaPoint a, VessaPoint b) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b)), std::monostate{});
}

// The input structure points at the other members, so they have to live as long as it does. The
// two diagonal lines are the drawing's whole starting content, which is what the element counts in
// the tests build on.
class ScreenRender : public ::testing::Test {
 protected:
  ScreenRender() : snapSearch(1000) {
    drawing.Initialize("", nullptr);
    AddLine(*drawing.GetContainer(), {10, 10}, {90, 90});
    AddLine(*drawing.GetContainer(), {10, 90}, {90, 10});
    view.scaleX = 2.0;
    // The negative scale turns the y axis over. Together with the origin at 100, world y 100 lands
    // on pixel row 0 and world y 0 on row 200, so the 100 x 100 world fills the 200 x 200 canvas.
    view.scaleY = -2.0;
    view.originX = 0.0;
    view.originY = 100.0;
    in.drawing = &drawing;
    in.view = &view;
    in.snapSearch = &snapSearch;
    in.canvasRect = {0, 0, 200, 200};
    in.cacheRect = {0, 0, 200, 200};
    in.visible.Set(0, 0, 100, 100);
    // Messages are gathered instead of shown, so a test can require that none came.
    in.onFailure = [this](const std::string& t) { failures.push_back(t); };
  }
  // Ink records in the element colours (neither the grey marker nor the grid's contrast).
  std::size_t Lines(const platform::RecordingCanvas& canvas) const {
    const auto drawn = canvas.Drawn();
    // A line may be recorded as a polyline or as a single stroke. The pen is tested for strokes
    // alone, to leave out the dotted and the grey ones; a polyline counts whatever its pen.
    return std::count_if(drawn.begin(), drawn.end(), [](const platform::CanvasRecord& r) {
      return r.kind == platform::RecordKind::Polyline || (r.kind == platform::RecordKind::LineTo && !r.pen.dotted &&
                                                          r.pen.color != platform::Rgba{0x80, 0x80, 0x80, 255});
    });
  }

  CDisegno drawing;
  CScalaVideo view;
  CVessaCurvesRef snapSearch;
  ScreenRenderInput in;
  std::vector<std::string> failures;
};

TEST_F(ScreenRender, EveryElementIsDrawnAndCollectedForTheSnapSearch) {
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(snapSearch.GetSize(), 2);
  // A lower bound, because the number of records per line is not what matters here.
  EXPECT_GE(Lines(canvas), 2u);
  // The context must be closed again after a pass, which lets the same one serve the next.
  EXPECT_FALSE(dc.IsOpen());
  // A second pass starts from an empty snap-search container.
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_EQ(snapSearch.GetSize(), 2);
}

TEST_F(ScreenRender, ElementsOutsideTheCacheAreNotDrawn) {
  drawing.GetContainer()->RemoveAll();
  // At two pixels per unit x = 500 falls on pixel 1000, far outside the 200-pixel cache rectangle.
  // Such an element is also left out of the snap search, not just off the canvas.
  AddLine(*drawing.GetContainer(), {500, 500}, {600, 600});
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_EQ(snapSearch.GetSize(), 0);
  EXPECT_EQ(Lines(canvas), 0u);
}

TEST_F(ScreenRender, WithoutCadObjectsOnlyGridAndOriginMarker) {
  CVessaCurves markers;
  ASSERT_TRUE(LoadSnapMarkers(
      markers, (testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kSnapMarkerFileName)
                   .string()));
  // The input keeps a pointer to the markers, so they must stay alive until rendering is done.
  in.snapMarkers = &markers;
  in.switches.showCadObjects = false;
  in.switches.showGrid = true;
  in.grid.sizeX = in.grid.sizeY = 20;  // 40 pixels
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_EQ(snapSearch.GetSize(), 0);
  // The limits start reversed, so the first grey point sets both of them.
  double left = 1e9, right = -1e9;
  std::size_t grey = 0, crosses = 0;
  for (const platform::CanvasRecord& r : canvas.Drawn()) {
    if (r.pen.color == platform::Rgba{0x80, 0x80, 0x80, 255}) {
      ++grey;
      for (const auto& p : r.points) left = std::min(left, p.x), right = std::max(right, p.x);
    } else if (r.kind == platform::RecordKind::LineTo && r.pen.color == platform::kOpaqueBlack) {
      ++crosses;
    }
  }
  // Needed before the limits are checked: without any grey record left would stay at 1e9 and right
  // at -1e9, and both comparisons would pass with no marker drawn.
  EXPECT_GT(grey, 0u);
  // The marker box (-5, -5)..(5, 5) is mapped onto 80 pixels each side of the origin's point (0, 200).
  EXPECT_GE(left, -80.5);
  EXPECT_LE(right, 80.5);
  EXPECT_GT(crosses, 0u);
  // A cross is made of two strokes, so an odd number would mean a half-drawn one.
  EXPECT_EQ(crosses % 2, 0u);
}

TEST_F(ScreenRender, NoGridWhilePrintingOrWhenTooFine) {
  in.switches.showGrid = true;
  in.switches.showCadObjects = false;
  // With objects and origin marker off, the grid is all that can still draw, so an empty canvas
  // means no grid.
  in.switches.showOrigin = false;
  CCadDC dc;
  platform::RecordingCanvas canvas;
  in.grid.sizeX = in.grid.sizeY = 5;  // 10 pixels
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty());
  // Six units make 12 pixels, which is wide enough, while the 10 pixels before were not. From here
  // on the flag on the context is the one thing holding the grid back.
  in.grid.sizeX = in.grid.sizeY = 6;
  dc.m_bAnteprimaStampa = 1;
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_TRUE(canvas.Drawn().empty());
  // Clearing the flag proves that it was the cause. This pass must come last, since the canvas is
  // not cleared and the earlier checks need it empty.
  dc.m_bAnteprimaStampa = 0;
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_FALSE(canvas.Drawn().empty());
}

TEST_F(ScreenRender, GridTakesTheContrastOfADarkBackground) {
  in.switches.showGrid = true;
  in.switches.showCadObjects = false;
  in.switches.showOrigin = false;
  in.background = 0x202020;
  in.grid.sizeX = in.grid.sizeY = 20;
  CCadDC dc;
  platform::RecordingCanvas canvas;
  RenderDocumentOnScreen(canvas, dc, in);
  ASSERT_FALSE(canvas.Drawn().empty());
  // The grid pen turns white on the dark background; being the only thing drawn, the grid supplies
  // the first record.
  EXPECT_EQ(canvas.Drawn().front().pen.color, (platform::Rgba{255, 255, 255, 255}));
}

TEST_F(ScreenRender, ExternalReferencesComeFirstInTurnColours) {
  CElencoXRef xrefs;
  for (int i = 0; i < 2; ++i) {
    auto ref = std::make_unique<CDisegno>();
    ref->Initialize("", nullptr);
    // Shifted by one unit per reference, so the two lines do not coincide.
    AddLine(*ref->GetContainer(), {20.0 + i, 50}, {80.0 + i, 50});
    // The list takes over ownership of the referenced drawing.
    xrefs.Add(std::move(ref));
  }
  xrefs.cycleColours = 1;
  in.xrefs = &xrefs;
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  std::vector<platform::Rgba> colours;
  for (const platform::CanvasRecord& r : canvas.Drawn()) colours.push_back(r.pen.color);
  ASSERT_GE(colours.size(), 4u);
  const std::uint32_t* palette = drawing.Content().palette;
  // Turn colours start at palette entry 1, so the first reference gets entry 1 and the second gets
  // entry 2. Their records come ahead of those of the drawing's own lines.
  EXPECT_EQ(colours[0], ColourRefToRgba(palette[1]));
  EXPECT_EQ(colours[1], ColourRefToRgba(palette[2]));
  // The override has to be lifted after the references, or later drawing with this context would
  // keep the last turn colour.
  EXPECT_EQ(dc.overrideColour, RenderContext::kNoColour);
  // Two lines of the drawing plus one from each of the two references: referenced geometry can be
  // snapped to as well.
  EXPECT_EQ(snapSearch.GetSize(), 4);
}

TEST_F(ScreenRender, TheDocumentGetsOneCurrentPrintAreaWithoutBecomingModified) {
  const bool modifiedBefore = drawing.IsModified();
  // Zero stands for no area yet. Rendering creates a print area in the drawing and stores its id
  // here.
  std::int32_t kept = 0;
  in.currentPrintArea = &kept;
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocument(canvas, dc, in);
  EXPECT_NE(kept, 0);
  // The second pass finds the kept id and reuses that area; creating another would make the count
  // below 2.
  RenderDocument(canvas, dc, in);
  int areas = 0, current = 0;
  for (int i = 0; i < drawing.GetContainer()->GetSize(); ++i) {
    const CCadElement* e = drawing.GetContainer()->GetAt(i);
    if (e->GetType() != kTypePrintArea) continue;
    ++areas;
    if (e->IsCurrentPrintArea()) ++current;
  }
  EXPECT_EQ(areas, 1);
  EXPECT_EQ(current, 1);
  // Rendering adds an element to the drawing, yet that must not mark the document as changed by
  // the user.
  EXPECT_EQ(drawing.IsModified(), modifiedBefore);
  // The two lines are still drawn.
  EXPECT_GE(Lines(canvas), 4u);
  // A kept area that was erased is replaced by a new current one.
  drawing.GetContainer()->FindById(kept)->SetErased(1);
  // Saved first, because the next pass overwrites the kept id.
  const std::int32_t erased = kept;
  RenderDocument(canvas, dc, in);
  EXPECT_NE(kept, erased);
  EXPECT_TRUE(drawing.GetContainer()->FindById(kept)->IsCurrentPrintArea());
}

TEST_F(ScreenRender, RegionsAreFilledInTheDrawingsPalette) {
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{20, 20}, {60, 20}, {60, 50}, {20, 50}, {20, 20}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement& region = *drawing.GetContainer()->NewElement();
  region.SetRegion(boundary, false, false, 0);
  ASSERT_NE(region.GetRegionData(), nullptr);
  // An index into the drawing's palette, not a colour value; the expected fill is therefore read
  // from entry 2.
  region.GetRegionData()->fillColour = 2;
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  const auto drawn = canvas.Drawn();
  // The fill is recognised by its visible brush, since a polygon record without one would be no
  // more than an outline.
  const auto fill = std::find_if(drawn.begin(), drawn.end(), [](const platform::CanvasRecord& r) {
    return r.kind == platform::RecordKind::PolyPolygon && r.brush.visible;
  });
  ASSERT_NE(fill, drawn.end()) << "the region is not filled";
  const platform::Rgba expected = ColourRefToRgba(drawing.Content().palette[2]);
  EXPECT_EQ(fill->brush.color.r, expected.r);
  EXPECT_EQ(fill->brush.color.g, expected.g);
  EXPECT_EQ(fill->brush.color.b, expected.b);
}

TEST_F(ScreenRender, RasterBackgroundUnderEverythingAndItsResolutionMode) {
  DocumentRaster& raster = drawing.Content().raster;
  raster.fileName = "plan.png";
  raster.image = std::make_unique<platform::Image>(100, 50);
  raster.rect.Set(0, 50, 100, 100);  // 200 x 100 pixels on the screen: resized both ways
  // Starts at 1 so that the switch to 0 by a resized picture can be seen.
  int resolution = 1;
  in.rasterResolution = &resolution;
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  const auto drawn = canvas.Drawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].kind, platform::RecordKind::Image);
  // World y from 50 to 100 maps to pixel rows 100 to 0, and x from 0 to 100 maps to 0 to 200.
  EXPECT_EQ(drawn[0].rect, (platform::CanvasRect{0, 0, 200, 100}));
  EXPECT_TRUE(drawn[1].pen.dotted);  // the outline
  EXPECT_EQ(resolution, 0);
  // Shown at its own size it is copied and the mode stays.
  raster.rect.Set(0, 75, 50, 100);
  // Set back to 1, as the first pass left 0. The new rectangle of 50 x 25 units covers 100 x 50
  // pixels, exactly the image's size, so no resizing takes place.
  resolution = 1;
  canvas.Clear();
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_EQ(resolution, 1);
  // "Show Raster background" off: no picture.
  in.switches.showRaster = false;
  canvas.Clear();
  RenderDocumentOnScreen(canvas, dc, in);
  EXPECT_EQ(canvas.Count(platform::RecordKind::Image), 0u);
}

TEST_F(ScreenRender, ElementsAfterAReadableTurnedTextKeepTheirPen) {
  // The fixture's lines are removed so that the text comes first and the line added after it is
  // the last thing drawn.
  drawing.GetContainer()->RemoveAll();
  CCadElement& text = *drawing.GetContainer()->NewElement();
  CTextProperties props;
  props.text = "Turned";
  props.insertion.x = 20;
  props.insertion.y = 20;
  props.height = 10;  // 20 pixels: drawn as glyphs, not as its frame
  props.angle = 0.5;  // a turned text fills its glyph outlines
  props.style.faceName = "DejaVu Sans";
  text.SetText(props);
  AddLine(*drawing.GetContainer(), {10, 90}, {90, 90});
  platform::RecordingCanvas canvas;
  CCadDC dc;
  RenderDocumentOnScreen(canvas, dc, in);
  const auto drawn = canvas.Drawn();
  ASSERT_FALSE(drawn.empty());
  // The line comes last, with a visible pen (not the glyph fill's empty one).
  const platform::CanvasRecord& line = drawn.back();
  EXPECT_TRUE(line.kind == platform::RecordKind::Polyline || line.kind == platform::RecordKind::LineTo);
  // A pen left over from filling the glyphs would make this line invisible.
  EXPECT_TRUE(line.pen.visible);
}

TEST(CamHint, ShownAtTheMiddleOfTheWorkingAreaWhileAlmostEmpty) {
  CDisegnoCam cam;
  cam.Initialize("", nullptr);
  cam.GetParams().materialWidth = 300;
  cam.GetParams().materialHeight = 200;
  CScalaVideo view;
  view.scaleY = -1.0;
  view.originY = 400.0;
  CCadDC dc;
  dc.m_crSfondo = 0x000000;
  // Has to follow the change of background, because the contrast colours are derived from it;
  // black gives the white text expected below.
  dc.UpdateContrastColours();
  platform::RecordingCanvas canvas;
  RenderCamHint(canvas, dc, cam, view);
  ASSERT_EQ(canvas.Count(platform::RecordKind::Text), 1u);
  const platform::CanvasRecord text = canvas.Drawn()[0];
  EXPECT_EQ(text.text, "Copy and paste here from a Cad drawing the elements you are going to machine");
  // The middle of 300 x 200 is (150, 100), and with y turned over from 400 this becomes pixel row
  // 300.
  EXPECT_EQ(text.points[0], (platform::CanvasPoint{150, 300}));
  EXPECT_EQ(text.align.h, platform::HAlign::Center);
  EXPECT_EQ(text.align.v, platform::VAlign::Baseline);
  EXPECT_EQ(text.font.family, "Arial");
  EXPECT_EQ(text.font.height, 12);
  EXPECT_EQ(text.text_color, (platform::Rgba{255, 255, 255, 255}));
  // With element 1's corner at (100, 50) the middle moves with it; three elements hide the hint.
  AddLine(*cam.GetContainer(), {100, 50}, {120, 80});
  canvas.Clear();
  RenderCamHint(canvas, dc, cam, view);
  ASSERT_EQ(canvas.Count(platform::RecordKind::Text), 1u);
  // The corner shifts the middle to (250, 150), and 400 - 150 gives pixel row 250. One element is
  // not yet enough to hide the hint.
  EXPECT_EQ(canvas.Drawn()[0].points[0], (platform::CanvasPoint{250, 250}));
  AddLine(*cam.GetContainer(), {0, 0}, {1, 1});
  AddLine(*cam.GetContainer(), {0, 0}, {1, 2});
  canvas.Clear();
  RenderCamHint(canvas, dc, cam, view);
  EXPECT_EQ(canvas.Count(platform::RecordKind::Text), 0u);
}

}  // namespace screen_render_test
