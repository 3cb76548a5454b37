// A small drawing (lines in ISO dashed and dash-dot linetypes, lineweights, a dashed circle, an
// arc, a dashed polyline, a filled and a hatched region, a block placed twice, an embedded picture
// and a text) drawn through the render context onto the QPainter
// canvas, to a PNG and to a PDF (turned back into a picture by pdftoppm), each compared with the
// reference picture in tests/data/annotation within a small pixel tolerance.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/TextData.h"
#include "kernel/construction/Construct.h"
#include "platform/files/Spawn.h"
#include "platform/images/Image.h"
#include "render/QtCanvas.h"

namespace drawing_render_test {

namespace fs = std::filesystem;

// 200 x 150 mm at two pixels per millimetre; the PDF page is the same size at 50.8 dpi.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 2.0;
constexpr int kPdfDpi = 51;  // pdftoppm renders the page back at this resolution
// Two pixels are alike when no channel is more than kChannelTolerance apart; a pixel matches when
// the other picture has a like pixel within kShiftPixels of its place (renderers place
// antialiased edges a little apart). The pictures match when fewer than kMostDifferent of the
// pixels are unmatched.
constexpr int kChannelTolerance = 96;
constexpr int kShiftPixels = 1;
constexpr double kMostDifferent = 0.0001;  // 12 of the 120,000 pixels

void EnsureGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_annotation";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until exit on purpose: Qt dislikes late teardown
}

CTipoLinea Iso(const char* name, std::vector<annotation::LinetypeDash> dashes) {
  CTipoLinea l(name);
  l.solid = 0;
  l.dashes = std::move(dashes);
  l.UpdatePatternLength();
  return l;
}

// The ISO 128 dashed line (12 on, 3 off) and long-dash dot (24, 3, 0.5, 3), in millimetres.
CTabellaTipiLinea IsoLinetypes() {
  CTabellaTipiLinea table;
  table.Add(Iso("ISO dashed", {{0, 0, 0}, {12, 0, 1}, {3, 0, 0}}));
  table.Add(Iso("ISO long-dash dot", {{0, 0, 0}, {24, 0, 1}, {3, 0, 0}, {0.5, 0, 1}, {3, 0, 0}}));
  return table;
}

CCadElement& Line(CVessaCurves& d, VessaPoint a, VessaPoint b, std::int16_t colour, std::int16_t linetype,
                  std::int16_t lineweight) {
  CCadElement& e = *d.NewElement();
  e.SetLineCurve(a, b);
  e.SetCurve(e.DetachCurve(), kTypeLine);
  e.SetColor(colour);
  e.SetLinetype(linetype);
  e.SetLineweight(lineweight);
  return e;
}

void BuildFixture(CVessaCurves& d) {
  Line(d, {10, 140}, {190, 140}, 7, kLinetypeSolid, 0);
  Line(d, {10, 128}, {190, 128}, 1, 0, 50);
  Line(d, {10, 116}, {190, 116}, 5, 1, 100);
  CCadElement& circle = *d.NewElement();
  circle.SetCircleCurve({45, 70}, 30);
  circle.SetColor(3);
  circle.SetLinetype(0);
  circle.SetLineweight(35);
  CCadElement& arc = *d.NewElement();
  arc.AddArcSegment({45, 70}, 18, 0.3, 2.5, 1, false);
  arc.SetCurve(arc.DetachCurve(), kTypeArc);
  arc.SetColor(6);
  arc.SetLineweight(70);
  CCadElement& polyline = *d.NewElement();
  for (VessaPoint p : {VessaPoint{90, 20}, {120, 95}, {150, 20}, {180, 95}}) polyline.AddVertexXY(p.x, p.y);
  polyline.SetCurve(polyline.DetachCurve(), kTypePolyline);
  polyline.SetColor(4);
  polyline.SetLinetype(1);
  polyline.SetLineweight(25);
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{95, 100}, {135, 100}, {135, 110}, {95, 110}, {95, 100}})
    boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement& region = *d.NewElement();
  region.SetRegion(boundary, false, false, 0);
  region.SetColor(1);
  if (CRegionData* r = region.GetRegionData()) r->fillColour = 2;
  // A region hatched at 45 degrees with solid lines 4 mm apart, in palette colour 5, boundary shown.
  CCadElement& hatched = *d.NewElement();
  const VessaPoint corners[] = {{12, 8}, {75, 8}, {75, 34}, {12, 34}, {12, 8}};
  hatched.SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(corners, 5)), PayloadBox<CRegionData>());
  hatched.SetHatchStyle(0);
  hatched.SetColor(3);
  // A block of a cross in a circle, placed twice (the second turned and larger), in its own colour.
  CBlockDef* mark = d.GetBlockTable()->AddNew(d, "Mark");
  CVessaCurves& markGeometry = mark->Geometry();
  Line(markGeometry, {-4, 0}, {4, 0}, 6, kLinetypeSolid, 0);
  Line(markGeometry, {0, -4}, {0, 4}, 6, kLinetypeSolid, 0);
  CCadElement& ring = *markGeometry.NewElement();
  ring.SetCircleCurve({0, 0}, 3);
  ring.SetColor(6);
  d.NewElement()->SetBlockRef(*mark, false, d, 100, 10, 0, 0, 1, 1, 0, false);
  d.NewElement()->SetBlockRef(*mark, false, d, 120, 10, 0, 0, 1.5, 1.5, 0.5, false);
  // An embedded picture: a red and blue half over 40 x 14 mm.
  platform::Image picture(40, 14, {220, 30, 30, 255});
  for (int y = 0; y < 14; ++y)
    for (int x = 20; x < 40; ++x) picture.setPixel(x, y, {30, 60, 220, 255});
  const fs::path pictureFile = testsupport::FreshDir("render-picture") / "halves.png";
  if (platform::SaveImage(picture, pictureFile)) {
    CRasterImageData data;
    if (data.LoadPictureFile(pictureFile.string())) {
      data.embedded = 1;
      data.insertion.x = 165;  // the centre
      data.insertion.y = 10;
      data.width = 40;
      data.height = 14;
      CCadElement& image = *d.NewElement();
      image.SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data)));
      image.UpdateImageFrame();
    }
  }
  CCadElement& text = *d.NewElement();
  CTextProperties props;
  props.text = "Halvane 1:2";
  props.insertion.x = 140;
  props.insertion.y = 100;
  props.height = 6;
  props.style.faceName = "DejaVu Sans";
  text.SetText(props);
  text.SetColor(7);
}

// Draws the fixture on canvas, sized pixelsPerMm to the drawing's millimetres.
void DrawFixture(platform::Canvas& canvas, double pixelsPerMm) {
  CVessaCurves drawing;
  BuildFixture(drawing);
  const CTabellaTipiLinea linetypes = IsoLinetypes();
  annotation::HatchStyle diagonal;
  diagonal.name = "Diagonal";
  annotation::HatchLineFamily family;
  family.angle = 0.25 * 3.14159265358979323846;
  family.spacing = 4.0;
  family.colour = 5;
  diagonal.lines.push_back(family);
  CLibreriaTratteggi hatches;
  hatches.Add(diagonal);
  CScalaVideo mapping;
  mapping.scaleX = pixelsPerMm;
  mapping.scaleY = -pixelsPerMm;
  mapping.originX = 0;
  mapping.originY = kHeight / kPixelsPerMm;
  CCadDC dc;
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  dc.m_pTipiLinea = &linetypes;
  dc.regionFill.palette = annotation::GetCurrentPalette();
  dc.regionFill.hatches = AsHatchLibrary(&hatches);
  ASSERT_EQ(dc.Begin(), 1);
  drawing.DrawAll(dc);
  dc.End();
}

bool Close(QRgb p, QRgb q) {
  return std::abs(qRed(p) - qRed(q)) <= kChannelTolerance && std::abs(qGreen(p) - qGreen(q)) <= kChannelTolerance &&
         std::abs(qBlue(p) - qBlue(q)) <= kChannelTolerance;
}

// Pixels of a with no pixel of b close in colour within kShiftPixels of their place.
long Unmatched(const QImage& a, const QImage& b) {
  long unmatched = 0;
  for (int row = 0; row < a.height(); ++row) {
    for (int column = 0; column < a.width(); ++column) {
      bool found = false;
      for (int dy = -kShiftPixels; dy <= kShiftPixels && !found; ++dy)
        for (int dx = -kShiftPixels; dx <= kShiftPixels && !found; ++dx) {
          const int x = column + dx, y = row + dy;
          found = x >= 0 && y >= 0 && x < b.width() && y < b.height() && Close(a.pixel(column, row), b.pixel(x, y));
        }
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}

// Fraction of pixels either picture has that the other lacks nearby; 1 when the sizes differ.
// A line moved by a pixel or drawn a little wider still matches; a missing or extra dash does not.
double DifferentFraction(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  return static_cast<double>(Unmatched(x, y) + Unmatched(y, x)) / (static_cast<double>(x.width()) * x.height());
}

long InkedPixels(const QImage& image) {
  long inked = 0;
  const QImage x = image.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column)
      if (x.pixel(column, row) != qRgb(255, 255, 255)) ++inked;
  return inked;
}

// The references were made once from these renderings, looked at, and kept: one for the
// painter's own raster, one for the PDF as pdftoppm rasterises it (its strokes come out wider).
fs::path ReferenceFor(const std::string& what) {
  return testsupport::FixtureDir() / "annotation" / ("drawing_render_" + what + ".png");
}

// Where this run's pictures are written: HALVANE_KEEP_RENDERS names a folder that outlives the
// run (to look at a mismatch, or to make a new reference by hand); else the test home.
fs::path KeptPicture(const std::string& what) {
  const char* keep = std::getenv("HALVANE_KEEP_RENDERS");
  const fs::path folder = keep && *keep ? fs::path(keep) : testsupport::FreshDir("render");
  fs::create_directories(folder);
  return folder / (what + ".png");
}

// Compares with the reference; the picture of this run is kept for a look.
void ExpectMatchesReference(const QImage& actual, const std::string& what) {
  const fs::path kept = KeptPicture(what);
  actual.save(QString::fromStdString(kept.string()));
  QImage reference;
  ASSERT_TRUE(reference.load(QString::fromStdString(ReferenceFor(what).string())))
      << "the reference picture is missing; this run's picture is " << kept;
  EXPECT_LT(DifferentFraction(actual, reference), kMostDifferent) << what << " differs; it is kept at " << kept;
}

class DrawingRender : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApp(); }
};

TEST_F(DrawingRender, PngMatchesTheReference) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    render::QtCanvas canvas(&image);
    DrawFixture(canvas, kPixelsPerMm);
  }
  // A blank picture would match a blank reference: the fixture must put ink down.
  EXPECT_GT(InkedPixels(image), kWidth * kHeight / 50);
  ExpectMatchesReference(image, "png");
}

TEST_F(DrawingRender, PdfMatchesTheReference) {
  if (platform::FindExecutable("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const fs::path folder = testsupport::FreshDir("pdf");
  const fs::path pdf = folder / "fixture.pdf";
  // Device units on the PDF are dots at kPdfDpi: the same pixels per millimetre as the PNG.
  const double mmPerInch = 25.4;
  const double dotsPerMm = kPdfDpi / mmPerInch;
  const auto written =
      render::DrawToPdf(pdf, kWidth / kPixelsPerMm, kHeight / kPixelsPerMm, kPdfDpi, [&](platform::Canvas& canvas) {
        canvas.SetPen(platform::Pen::None());
        DrawFixture(canvas, dotsPerMm);
      });
  ASSERT_TRUE(written.ok) << written.error;
  const fs::path stem = folder / "page";
  const auto run = platform::SpawnAndWait(
      "pdftoppm", {"-png", "-r", std::to_string(kPdfDpi), "-singlefile", pdf.string(), stem.string()});
  ASSERT_TRUE(run.Succeeded()) << run.error;
  QImage page;
  ASSERT_TRUE(page.load(QString::fromStdString(stem.string() + ".png")));
  const QImage scaled = page.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_GT(InkedPixels(scaled), kWidth * kHeight / 50);
  ExpectMatchesReference(scaled, "pdf");
}

}  // namespace drawing_render_test
