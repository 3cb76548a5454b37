// The render context's pass and caches on the recording canvas: one pen per change of style,
// width or colour, the font refused above 10,000 pixels and reused across the case of its face,
// the text and object transforms landing where the view puts their point, and the picture
// calibration file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "TestSupport.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/Calibrazioni.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/files/Folders.h"

namespace {

using platform::RecordKind;

TEST(CadDCPass, PenIsHandedToTheCanvasOnlyWhenItChanges) {
  platform::RecordingCanvas canvas;
  CCadDC dc;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  // Opening the pass may hand over a pen of its own, so the later counts are taken relative to
  // this one.
  const std::size_t atBegin = canvas.Count(RecordKind::SetPen);
  dc.SetPen(kPenSolid, 3, annotation::MakeColourRef(255, 0, 0));
  dc.SetPen(kPenSolid, 3, annotation::MakeColourRef(255, 0, 0));
  EXPECT_EQ(canvas.Count(RecordKind::SetPen), atBegin + 1);
  dc.SetPen(kPenSolid, 4, annotation::MakeColourRef(255, 0, 0));
  EXPECT_EQ(canvas.Count(RecordKind::SetPen), atBegin + 2);
  // In highlight mode a solid red pen 5 pixels wide comes out a dotted red hairline.
  dc.m_bEvidenzia = 1;
  dc.SetPen(kPenSolid, 5, annotation::MakeColourRef(255, 0, 0));
  EXPECT_TRUE(canvas.Records().back().pen.dotted);
  // Width 0 stands for the hairline, so the width reported is the one in force and not the 5 that
  // was asked for.
  EXPECT_EQ(dc.GetPenWidth(), 0);
  EXPECT_EQ(canvas.Records().back().pen.color, (platform::Rgba{255, 0, 0, 255}));
  dc.End();
}

TEST(CadDCPass, BeginRefusesAPassAlreadyOpen) {
  platform::RecordingCanvas canvas;
  CCadDC dc;
  CScalaVideo mapping;
  // The context holds plain pointers to the canvas and the mapping, so both locals must outlive
  // the pass that the argument-free Begin opens on them.
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  EXPECT_EQ(dc.Begin(), 1);
  // The second call reports 0 because the first pass is still open; only after End does Begin
  // return 1 again.
  EXPECT_EQ(dc.Begin(), 0);
  dc.End();
  EXPECT_FALSE(dc.IsOpen());
  EXPECT_EQ(dc.Begin(), 1);
  dc.End();
}

TEST(CadDCPass, ADrawingsLentPaletteAndScalesHoldForItsPass) {
  // Entries are looked up by the element's colour number: only entry 1 is filled, and the line
  // below is given colour 1.
  std::uint32_t colours[256] = {};
  colours[1] = annotation::MakeColourRef(10, 20, 30);
  DocumentDrawResources lent;
  lent.palette = colours;
  lent.unitsFactor = 25.4;
  platform::RecordingCanvas canvas;
  CCadDC dc;
  CScalaVideo mapping;
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  IDocumentRenderContext& pass = dc.DocumentContext();
  // The resources are lent before the pass opens and are dropped when it ends, which the second
  // pass below shows by answering from the current palette.
  pass.Lend(lent);
  pass.Begin();
  CCadElement line(1);
  line.SetColor(1);
  EXPECT_EQ(dc.GetElementColour(line), annotation::MakeColourRef(10, 20, 30));
  // Millimetres are divided by the lent factor: 25.4 / 25.4 = 1 drawing unit.
  EXPECT_DOUBLE_EQ(dc.MmToWorld(25.4), 1.0);
  EXPECT_EQ(pass.End(), 1);
  EXPECT_EQ(pass.End(), 0);  // nothing was open
  // Without a lent palette the current one answers again.
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  EXPECT_EQ(dc.GetElementColour(line), annotation::GetCurrentPalette()[1]);
  dc.End();
}

class CadDCFont : public testing::Test {
 protected:
  void SetUp() override {
    // The provider is set through a free function and so is shared beyond this fixture; it is kept
    // here so that TearDown can put it back for other tests.
    saved_ = GetFontHeightRatioProvider();
    // A ratio of 1 for every face keeps the font height equal to the text height, so the heights
    // in these tests read directly as pixels.
    SetFontHeightRatioProvider([](const std::string&) { return 1.0; });
    dc_.Begin(canvas_, CScalaVideo{}, RenderContext::kNoColour);
  }
  void TearDown() override {
    dc_.End();
    SetFontHeightRatioProvider(saved_);
  }
  FontHeightRatioProvider saved_ = nullptr;
  platform::RecordingCanvas canvas_;
  CCadDC dc_;
};

TEST_F(CadDCFont, RefusesATextHigherThan10000Pixels) {
  CStileTesto style;
  style.faceName = "Arial";
  style.height = 10001;  // one pixel a unit
  EXPECT_EQ(dc_.SelectTextFont(style), 0);
  // A refusal happens before anything reaches the canvas, so no font record is left behind.
  EXPECT_EQ(canvas_.Count(RecordKind::SetFont), 0u);
  // The limit itself is still accepted: 10000 passes, 10001 does not.
  style.height = 10000;
  EXPECT_EQ(dc_.SelectTextFont(style), 1);
  EXPECT_EQ(dc_.GetFont().height, 10000);
}

TEST_F(CadDCFont, ReusesTheFontWhenOnlyTheCaseOfItsFaceChanges) {
  CStileTesto style;
  style.faceName = "Arial";
  style.height = 12;
  style.kind = 3;  // bold italic
  ASSERT_EQ(dc_.SelectTextFont(style), 1);
  EXPECT_EQ(dc_.GetFont().weight, 900);
  EXPECT_TRUE(dc_.GetFont().italic);
  style.faceName = "arial";
  ASSERT_EQ(dc_.SelectTextFont(style), 1);
  // Both selections succeed, yet the canvas sees one font, since "Arial" and "arial" count as the
  // same face.
  EXPECT_EQ(canvas_.Count(RecordKind::SetFont), 1u);
  style.height = 13;
  ASSERT_EQ(dc_.SelectTextFont(style), 1);
  EXPECT_EQ(canvas_.Count(RecordKind::SetFont), 2u);
}

// Where the canvas's transform in force puts a device point.
platform::CanvasPoint Placed(const platform::RecordingCanvas& canvas, platform::CanvasPoint p) {
  // The transform is read from the last record, so this must be called after the step under test
  // and before anything else is recorded; the list must not be empty.
  return canvas.Records().back().transform.Map(p);
}

TEST(CadDCTransforms, TextsAndObjectsLandWhereTheViewPutsTheirPoint) {
  platform::RecordingCanvas canvas;
  CCadDC dc;
  CStileTesto style;
  style.widthFactor = 2.0f;
  dc.m_pStileTesto = &style;
  dc.m_bVistaRuotata = 1;
  // The view is turned by 0.5 radians about (40, 30), a centre away from the tested point, so a
  // transform that left out the turn or its centre would miss.
  dc.m_dAngoloVista = 0.5;
  dc.m_dCentroVistaX = 40;
  dc.m_dCentroVistaY = 30;
  CScalaVideo mapping;
  mapping.scaleX = 2;
  mapping.scaleY = -2;
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  // This is the pixel before the view's turn: with scales 2 and -2 and a zero origin, (7, 3) gives
  // (14, -6). The canvas transform then adds the turn.
  const platform::CanvasPoint pixel = dc.ToDevice(7, 3);
  const platform::CanvasPoint viewed = Placed(canvas, pixel);  // ApplyWorldTransform at Begin

  dc.ApplyTextTransform(7, 3, 0.0);
  // Text is drawn from its own origin, so device point (0, 0) must map to the insertion point. The
  // width factor of 2 cannot move it.
  const platform::CanvasPoint text = Placed(canvas, {0, 0});
  EXPECT_NEAR(text.x, viewed.x, 1e-9);
  EXPECT_NEAR(text.y, viewed.y, 1e-9);
  CMatrice2D own;
  // This replaces the text transform instead of adding to it; otherwise the origin would be
  // carried away from the viewed point.
  dc.ApplyObjectTransform(7, 3, own);
  const platform::CanvasPoint object = Placed(canvas, {0, 0});
  EXPECT_NEAR(object.x, viewed.x, 1e-9);
  EXPECT_NEAR(object.y, viewed.y, 1e-9);
  dc.End();
}

TEST(CadDCTransforms, UnturnedTextIsWidenedAndTurnsCounterClockwiseOnScreen) {
  platform::RecordingCanvas canvas;
  CCadDC dc;
  CStileTesto style;
  style.widthFactor = 2.0f;
  dc.m_pStileTesto = &style;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  dc.ApplyTextTransform(10, 20, 0.0);
  // The factor 2 stretches only the x axis, and the last two numbers are the shift to (10, 20).
  EXPECT_EQ(canvas.Records().back().transform, (platform::CanvasTransform{2, 0, 0, 1, 10, 20}));
  dc.ApplyTextTransform(10, 20, std::numbers::pi / 2);
  // The baseline direction (1, 0) points up the screen (towards smaller rows).
  const platform::CanvasPoint tip = Placed(canvas, {1, 0});
  // The unit step is first widened to 2 and then turned a quarter, so the tip lies 2 rows above
  // the insertion point: 20 - 2 = 18.
  EXPECT_NEAR(tip.x, 10, 1e-9);
  EXPECT_NEAR(tip.y, 18, 1e-9);
  dc.End();
}

TEST(Calibrazioni, PixelDimensionOfTheSectionNamedAfterThePicture) {
  const std::filesystem::path folder = testsupport::FreshDir("calibration");
  const std::filesystem::path file = folder / CCalibrazioni::kFileName;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // calibration reads it.
  std::ofstream(file) << "[scan.png]\r\nPixelDimension=0.125\r\n[zero.png]\r\nPixelDimension=0\r\n";
  const CCalibrazioni calibration(file);
  EXPECT_DOUBLE_EQ(calibration.GetPixelDimension("scan.png", 0.3), 0.125);
  EXPECT_DOUBLE_EQ(calibration.GetPixelDimension("SCAN.PNG", 0.3), 0.125);  // sections match without case
  // The second argument is the fallback, returned for a picture without a section and, below, for
  // a file that does not exist.
  EXPECT_DOUBLE_EQ(calibration.GetPixelDimension("other.png", 0.3), 0.3);
  EXPECT_DOUBLE_EQ(CCalibrazioni(folder / "missing.ini").GetPixelDimension("scan.png", 0.3), 0.3);
}

TEST(Calibrazioni, TheRasterHookReadsTheProgramsFileAndIgnoresSizesNotAbove0) {
  // The hook takes no path and looks in the program's own data folder, so the test has to write
  // its file there.
  const std::filesystem::path file = platform::AppDataProgramFolder() / CCalibrazioni::kFileName;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "[scan.png]\r\nPixelDimension=0.125\r\n[zero.png]\r\nPixelDimension=0\r\n";
  EXPECT_EQ(annotation::CalibratedPixelSize("scan.png"), 0.125);
  // A size of 0 and an unlisted picture give the same empty result, so a caller cannot tell them
  // apart.
  EXPECT_EQ(annotation::CalibratedPixelSize("zero.png"), std::nullopt);
  EXPECT_EQ(annotation::CalibratedPixelSize("unknown.png"), std::nullopt);
  // The file sits at a shared place, and leaving it would calibrate "scan.png" for whatever runs
  // later. The checks above are EXPECTs, so a failed one still reaches this line.
  std::filesystem::remove(file);
}

}  // namespace
