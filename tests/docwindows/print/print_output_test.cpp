// A tiled print area printed to PDF (page count, two pages against reference pictures through
// pdftoppm), lines, arcs and texts printed as vectors, the selection left alone and unseen on
// paper, and the raster file read back with its size and DPI.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../view/ViewTestSupport.h"
#include "annotation/render/CadDC.h"
#include "docwindows/print/PagePrinter.h"
#include "docwindows/print/RasterFileTypes.h"
#include "docwindows/print/RasterOutput.h"
#include "docwindows/printer/AppPrinter.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/text/TextData.h"
#include "kernel/construction/Construct.h"

namespace print_output_test {

namespace fs = std::filesystem;

// Adds a straight line from a to b, in drawing millimetres, as a new element of the container. The
// returned pointer lets a test select or inspect that line later; most callers drop it.
CCadElement* AddLine(CVessaCurves& c, VessaPoint a, VessaPoint b) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b)), std::monostate{});
  return e;
}

// A 500 x 300 mm drawing (a frame and its diagonals) with a print area over all of it at 1 : 1.
class PrintOutput : public ::testing::Test {
 protected:
  PrintOutput() {
    // Comes first because the pages and pictures are painted through Qt, which needs an
    // application object before fonts and painters are used.
    viewtest::EnsureApplication();
    drawing.Initialize("", nullptr);
    CVessaCurves& c = *drawing.GetContainer();
    AddLine(c, {0, 0}, {500, 0});
    AddLine(c, {500, 0}, {500, 300});
    AddLine(c, {500, 300}, {0, 300});
    AddLine(c, {0, 300}, {0, 0});
    diagonal = AddLine(c, {0, 0}, {500, 300});
    AddLine(c, {0, 300}, {500, 0});
    area = c.NewElement();
    area->SetDefaultPrintArea(&c);
    CPrintAreaData& d = *area->GetPrintAreaData();
    // With printAll at 0 the centre, width and height below decide what is printed. The last test
    // sets it to 1 to get the whole drawing instead.
    d.printAll = 0;
    d.centre.x = 250;
    d.centre.y = 150;
    d.width = 500;
    d.height = 300;
    d.scale = 1;
    // Built after the fields are filled in, so that the frame follows these values and not the
    // defaults of SetDefaultPrintArea.
    area->BuildPrintAreaFrame(&c, nullptr);
    // The source refers to the fixture's own drawing and area by pointer, so a test that edits the
    // area's data afterwards prints with the edited values without touching the source again.
    source.drawing = &drawing;
    source.area = area;
    // Failure texts are collected here, so a test can demand that a job reported none besides
    // checking its page count.
    source.onFailure = [this](const std::string& t) { failures.push_back(t); };
  }

  // Sets up a portrait A4 PDF with 10 mm margins: 210 x 297 mm of paper leaves 190 x 277 mm to
  // print on, the size the page counts in these tests rest on. A test that wants another
  // resolution must set it after this call, which puts it at 100.
  void SetUpPdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(100);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  }

  CDisegno drawing;
  CCadElement* diagonal = nullptr;
  CCadElement* area = nullptr;
  print::PrintSource source;
  std::vector<std::string> failures;
};

// Pixels whose channels differ by more than 64 anywhere, over the whole picture.
double DifferentShare(const QImage& a, const QImage& b) {
  // Pictures of different size count as wholly different. This fails any threshold below 1 and
  // keeps the loop from reading outside the smaller picture.
  if (a.size() != b.size()) return 1.0;
  long different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // One channel that is off by more than 64 is enough. Smaller differences pass, so slightly
      // different smoothing of a line's edge does not count.
      if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
          std::abs(qBlue(p) - qBlue(q)) > 64)
        ++different;
    }
  return double(different) / (double(a.width()) * a.height());
}

TEST_F(PrintOutput, TiledAreaPrintsSixPdfPagesMatchingTheReferences) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("tiled.pdf");
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdf(printer, pdf);
  CCadDC dc;
  // 190 x 277 printable: (500 - 10) / 180 -> 3 columns, (300 - 10) / 267 -> 2 rows.
  EXPECT_EQ(print::PrintArea(printer, dc, source), 6);
  // The page count and the failure list are checked before the poppler tools are looked up, so
  // this part of the test also runs on a machine without them.
  EXPECT_TRUE(failures.empty());
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdfinfo.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "pdfinfo or pdftoppm (poppler-utils) is not installed";
  QProcess info;
  info.start(pdfinfo, {pdf});
  ASSERT_TRUE(info.waitForFinished(30000));
  // The word boundary after the 6 keeps a count such as 60 from matching.
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+6\\b")));

  const char* source_dir = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source_dir == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is not set: no reference pictures";
  const fs::path refs = fs::path(source_dir) / "tests/data/docwindows";
  for (int page : {1, 5}) {
    const QString prefix = dir.filePath(QString("page%1").arg(page));
    // Equal -f and -l values pick one page, and -singlefile leaves the page number out of the file
    // name, so the result is exactly the prefix plus ".png". At 30 dpi an A4 page is only about
    // 248 x 351 pixels.
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "30", "-f", QString::number(page), "-l", QString::number(page), "-png",
                                           "-singlefile", pdf, prefix}),
              0);
    const QImage printed(prefix + ".png");
    ASSERT_FALSE(printed.isNull());
    const fs::path ref = refs / ("tiled_page" + std::to_string(page) + ".png");
    // With this variable set the printed page is saved as the reference before the reference is
    // loaded, so such a run renews the pictures and compares each page with itself.
    if (std::getenv("HALVANEMOLD_WRITE_REFERENCES") != nullptr) printed.save(QString::fromStdString(ref.string()));
    const QImage reference(QString::fromStdString(ref.string()));
    ASSERT_FALSE(reference.isNull()) << ref;
    // Both pictures are brought to one pixel format first. The limit of 0.005 allows about 430
    // differing pixels on a page of this size.
    EXPECT_LT(
        DifferentShare(printed.convertToFormat(QImage::Format_RGB32), reference.convertToFormat(QImage::Format_RGB32)),
        0.005)
        << "page " << page;
  }
}

// Runs program with arguments; its standard output, or nothing when it did not run to its end.
std::optional<QString> Output(const QString& program, const QStringList& arguments) {
  QProcess run;
  run.start(program, arguments);
  // A program that cannot start, takes longer than 30 seconds or exits with a code other than 0
  // gives nothing. One that succeeds silently gives an empty string, which still counts as a
  // result; the pdftocairo call relies on that, since it writes to a file.
  if (!run.waitForFinished(30000) || run.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(run.readAllStandardOutput());
}

// A page of lines, an arc and a text prints as a vector page: paths and the text itself in the
// PDF, no picture, and lines solid black.
TEST_F(PrintOutput, LinesArcsAndATextPrintAsVectorsWithBlackLines) {
  CVessaCurves& c = *drawing.GetContainer();
  c.NewElement()->SetGeometry(kTypeArc, VessaCurvePtr(VessaCurveNewArcByAngles({250, 150}, 60, 0, 3.0, 1)),
                              std::monostate{});
  CTextProperties props;
  props.text = "Rib seven";
  props.insertion.x = 200;
  props.insertion.y = 60;
  props.height = 12;
  props.style.faceName = "DejaVu Sans";
  c.NewElement()->SetText(props);
  CPrintAreaData& d = *area->GetPrintAreaData();
  // The centre stays at (250, 150), so the area spans x 160 to 340 and y 20 to 280. The outer
  // frame falls outside it, while the arc, the text's insertion point and the middle of both
  // diagonals lie inside. At 1 : 1 it fits the 190 x 277 mm page.
  d.width = 180;  // one page
  d.height = 260;
  area->BuildPrintAreaFrame(&c, nullptr);
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  const QString pdftocairo = QStandardPaths::findExecutable("pdftocairo");
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftotext.isEmpty() || pdftocairo.isEmpty() || pdftoppm.isEmpty())
    GTEST_SKIP() << "pdftotext, pdftocairo or pdftoppm (poppler-utils) is not installed";

  QTemporaryDir dir;
  const QString pdf = dir.filePath("vectors.pdf");
  {
    // The inner block ends the printer's life before the PDF's size and contents are read.
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, pdf);
    printer.setResolution(600);
    CCadDC dc;
    ASSERT_EQ(print::PrintArea(printer, dc, source), 1);
  }
  EXPECT_TRUE(failures.empty());
  EXPECT_LT(QFileInfo(pdf).size(), 200 * 1024) << "a picture of the page, not its lines";

  // The "-" sends the text to standard output. Finding the words there shows that they went into
  // the PDF as characters and not as mere outlines.
  const std::optional<QString> text = Output(pdftotext, {pdf, "-"});
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->contains("Rib seven")) << text->toStdString();
  const QString svg = dir.filePath("vectors.svg");
  ASSERT_TRUE(Output(pdftocairo, {"-svg", pdf, svg}));
  QFile svgFile(svg);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(svgFile.readAll());
  EXPECT_GE(page.count("<path"), 3) << "the lines and the arc are no paths";
  EXPECT_EQ(page.count("<image"), 0) << "the page holds a picture";

  // Rendered without smoothing, the lines are black pixels, not greys.
  const QString prefix = dir.filePath("vectors");
  // Smoothing is switched off for fonts and for vectors, so a grey pixel must come from a colour
  // in the PDF and not from the rendering.
  ASSERT_EQ(
      QProcess::execute(pdftoppm, {"-r", "100", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", pdf, prefix}),
      0);
  const QImage rendered(prefix + ".png");
  ASSERT_FALSE(rendered.isNull());
  int black = 0, grey = 0;
  for (int y = 0; y < rendered.height(); ++y)
    for (int x = 0; x < rendered.width(); ++x) {
      const QRgb p = rendered.pixel(x, y);
      // This is the largest of the three channels, so a pixel counts as black only when red, green
      // and blue are all below 16. Values from 16 to 199 count as grey; lighter or strongly
      // coloured pixels count as neither.
      const int darkest = std::max({qRed(p), qGreen(p), qBlue(p)});
      black += darkest < 16 ? 1 : 0;
      grey += darkest >= 16 && darkest < 200 ? 1 : 0;
    }
  // The two diagonals cross the 180 x 260 mm page: some 1800 pixels at 100 dpi.
  EXPECT_GT(black, 1500);
  EXPECT_LT(grey, black / 10) << "the lines print grey";
}

TEST_F(PrintOutput, APageRangePrintsOnlyItsPages) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdf(printer, dir.filePath("range.pdf"));
  // Counted while no range is set, so the 6 is the length of the whole job.
  EXPECT_EQ(print::JobPageCount(printer, source), 6);
  printer.setPrintRange(QPrinter::PageRange);
  // The range runs past the end of the job: of pages 2 to 9 only 2 to 6 exist, which makes the 5
  // pages expected below.
  printer.setFromTo(2, 9);
  CCadDC dc;
  EXPECT_EQ(print::PrintArea(printer, dc, source), 5);
}

TEST_F(PrintOutput, PrintingLeavesTheSelectionAndShowsNoHighlight) {
  print::PrinterPage page;
  page.width = 190;
  page.height = 277;
  page.landscape = 0;
  // At 50 dpi the 190 x 277 mm page takes about 374 x 545 pixels, which fits in the 400 x 560
  // picture below.
  page.dpiX = page.dpiY = 50;
  const CPrintTiling tiling = print::MakePrintTiling(*area->GetPrintAreaData(), page);
  // Each call starts from a white picture and a new CCadDC, so the selection is the only thing
  // that differs between the two renderings.
  auto render = [&] {
    QImage picture(400, 560, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    CCadDC dc;
    print::DrawPrintPage(painter, dc, source, tiling, page, 1, tiling.GetPageCount(), true);
    return picture;
  };
  const QImage plain = render();
  // Guards the comparison at the end: two blank pages would be equal as well, so the first
  // rendering must differ from an all-white picture of its size.
  ASSERT_NE(plain, [&] {
    QImage white(plain.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
  }());
  diagonal->Select(true, 0);
  const QImage selected = render();
  // Checked after the second rendering, to show that drawing the page did not clear the selection.
  EXPECT_TRUE(diagonal->IsSelected());
  EXPECT_EQ(plain, selected);
}

TEST_F(PrintOutput, RasterFileHasItsSizeAndDpi) {
  CPrintAreaData& d = *area->GetPrintAreaData();
  d.width = 100;
  d.height = 50;
  d.rasterDpi = 150;
  // The margin is added on both sides: 100 + 2 x 10 = 120 mm at 150 dpi gives 708.7, hence 709
  // pixels across, and 50 + 2 x 10 = 70 mm gives 413.4, hence 413 down.
  d.rasterMarginX = d.rasterMarginY = 10;
  d.toRasterFile = 1;
  QTemporaryDir dir;
  CCadDC dc;
  // Every writer of the table; TGA keeps no resolution.
  for (const char* extension : {"png", "tif", "bmp", "pcx", "jpg", "gif", "tga"}) {
    const std::string file = dir.filePath(QString("area.") + extension).toStdString();
    // A GIF holds at most 256 colours per palette, so it is written with the 256-colour setting
    // and the other formats with 16M.
    d.rasterColours = std::string(extension) == "gif" ? print::kRaster256 : print::kRaster16M;
    std::string error;
    ASSERT_TRUE(print::WriteRasterFile(dc, source, file, &error)) << extension << ": " << error;
    const platform::ImageResult read = platform::LoadImage(file);
    ASSERT_TRUE(read) << extension << ": " << read.error;
    EXPECT_EQ(read.image->width(), 709) << extension;
    EXPECT_EQ(read.image->height(), 413) << extension;
    // GIF is left out as well, since the format stores a pixel aspect ratio but no resolution. The
    // size checks above still cover both formats.
    if (std::string(extension) == "tga" || std::string(extension) == "gif") continue;
    // The tolerance is for formats that store the resolution in whole pixels per metre, where 150
    // dpi (5905.5) cannot be kept exactly.
    EXPECT_NEAR(read.image->dpiX(), 150, 0.5) << extension;
    EXPECT_NEAR(read.image->dpiY(), 150, 0.5) << extension;
  }
}

TEST_F(PrintOutput, RasterTakesTheColourOverrideFromTheAreaEachTime) {
  CPrintAreaData& d = *area->GetPrintAreaData();
  d.rasterDpi = 20;
  d.rasterColours = print::kRaster16M;
  CCadDC dc;
  auto count = [](const platform::Image& image, auto test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
  };
  auto red = [](platform::Rgba c) { return c.r > 200 && c.g < 80 && c.b < 80; };
  auto dark = [](platform::Rgba c) { return c.r < 100 && c.g < 100 && c.b < 100; };
  for (int blackLines : {0, 1}) {
    // The same dc serves both passes and is made red before each, so a rendering that kept the old
    // override would show red pixels, with blackLines off as well as on.
    dc.overrideColour = 0x0000FF;  // red, as an earlier pass of another view might leave it
    d.blackLines = static_cast<std::uint8_t>(blackLines);
    const std::optional<platform::Image> image = print::RenderRasterImage(dc, source);
    ASSERT_TRUE(image);
    EXPECT_EQ(count(*image, red), 0) << "force black " << blackLines;
    // Without this check an empty picture would pass too, as it holds no red either.
    EXPECT_GT(count(*image, dark), 0) << "force black " << blackLines;
  }
}

TEST_F(PrintOutput, RotatedAreaComesOutUprightAndFullDrawingIsNeverClipped) {
  // Only a line along the area's own x axis, the area turned by 30 degrees about its centre.
  CVessaCurves& c = *drawing.GetContainer();
  // The fixture's lines are shrunk to a point at the area's centre instead of being removed. The
  // new line runs through that point, so anything they still draw falls on it. The area element
  // itself is left as it is.
  for (int i = c.GetSize() - 1; i >= 0; --i)
    if (c.GetAt(i) != area)
      c.GetAt(i)->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({250, 150}, {250, 150})), std::monostate{});
  const double a = 30 * 0.017453292519943295;
  // The line is 80 mm long with its middle on the area's centre; at 30 degrees it ends about 34.6
  // mm to either side and 20 mm above and below.
  AddLine(c, {250 - 40 * std::cos(a), 150 - 40 * std::sin(a)}, {250 + 40 * std::cos(a), 150 + 40 * std::sin(a)});
  CPrintAreaData& d = *area->GetPrintAreaData();
  d.width = 100;
  d.height = 60;
  // The rotation is in radians, the same angle as the line's, so the two must cancel out in the
  // picture.
  d.rotation = a;
  d.rasterDpi = 50;
  d.rasterColours = print::kRaster16M;
  CCadDC dc;
  const std::optional<platform::Image> image = print::RenderRasterImage(dc, source);
  ASSERT_TRUE(image);
  // The bounds start inside out; bottom stays at -1 when no dark pixel is found, and the assertion
  // after the loop catches that.
  int top = image->height(), bottom = -1, left = image->width(), right = -1;
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x)
      if (image->pixel(x, y).r < 128) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0);
  // Drawn without the turn, the line would rise 40 mm, about 79 pixels at 50 dpi, so a limit of 2
  // tells the cases apart clearly.
  EXPECT_LE(bottom - top, 2) << "the line prints level";
  EXPECT_NEAR((top + bottom) / 2.0, image->height() / 2.0, 2);
  // 80 mm at 50 dpi is about 157 pixels; the full length shows that the line was turned without
  // being cut or scaled.
  EXPECT_NEAR(right - left, 80 * 50 / 25.4, 3);
  // Both flags are set together on purpose: with printAll on, the mapping must ignore clipToArea
  // and give the whole device rectangle as the clip. The 100 x 60 mm size and the rotation from
  // above are still in force here.
  const print::RasterGeometry full = [&] {
    d.printAll = 1;
    d.clipToArea = 1;
    return print::CalcRasterMapping(d);
  }();
  EXPECT_EQ(full.page.clip, full.page.deviceRect);
}

}  // namespace print_output_test
