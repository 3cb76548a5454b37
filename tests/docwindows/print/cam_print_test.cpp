// Printing from a CAM window: the print area of a project with a profiled toolpath goes to a PDF
// whose page shows the toolpath's colour and its plunge marker, and on a page the plunge markers
// and the item labels keep their size on paper whatever the print scale; the view's toolpath
// state is the screen's again afterwards.
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>

#include "../cam/CamWindowTestSupport.h"
#include "annotation/render/CadDC.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/print/PagePrinter.h"
#include "docwindows/print/ViewPrinting.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace cam_print_test {

// "Cam_RGBWorkingToolpath" (also where antialiasing blends it with white), "Cam_RGBPlunges" and
// "Cam_RGBPlungesSel".
bool IsWorking(QRgb c) { return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40 && qGreen(c) < 220; }
bool IsPlunge(QRgb c) { return qGreen(c) > 230 && qRed(c) > 140 && qRed(c) < 190 && qBlue(c) > 140 && qBlue(c) < 190; }
bool IsSelectedPlunge(QRgb c) { return qRed(c) > 230 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 40; }

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Empty() const { return right < 0; }
};
template <typename Test>
Box BoxOf(const QImage& image, Test test) {
  Box b;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(image.pixel(x, y))) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// The project's "Outline" profiles the small square alone with a 1 mm slot drill (a band of 1 mm,
// thinner than its plunge marker); "Pocket" is off. The print area is 100 x 100 mm of paper
// about the square's centre.
class CamPrint : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    doc_ = NewProject();
    CToolpathList& list = *cam::ToolpathListOf(*doc_->GetDisegno());
    CToolpathParam& outline = *list.GetAt(0);
    outline.elementIds = {camwintest::kSmallSquare};
    outline.tool.type = kToolSlotDrill;
    outline.tool.name = "slot 1";
    outline.tool.diameter = 1;
    outline.tool.fluteLength = 20;
    outline.tool.stepdown = 3;
    outline.finalDepth = 3;
    ASSERT_EQ(outline.GenerateStage1(*doc_->GetDisegno()->GetContainer(), true), 1);
    list.GetAt(1)->enabled = 0;
    frame_ = std::make_unique<CChildFrameCam>(*doc_, nullptr);
    ASSERT_TRUE(frame_->OnCreateClient());
    frame_->resize(900, 600);
    frame_->show();
    frame_->GetViewLink()->OnInitialUpdate();
    area_ = print::FindCurrentPrintArea(*frame_->GetView(), true);
    ASSERT_NE(area_, nullptr);
    SetScale(1.0);
  }
  void TearDown() override {
    frame_.reset();
    doc_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  void SetScale(double scale) {
    CPrintAreaData& d = *area_->GetPrintAreaData();
    d.printAll = 0;
    d.centre = CPunto2D{50, 50};
    d.width = 100;
    d.height = 100;
    d.rotation = 0;
    d.scale = scale;
    area_->BuildPrintAreaFrame(doc_->GetDisegno()->GetContainer(), nullptr);
  }
  CToolpathList& List() { return *cam::ToolpathListOf(*doc_->GetDisegno()); }
  print::PrintSource Source() {
    print::PrintSource s = print::ViewPrintSource(*frame_->GetView(), area_, true);
    s.onFailure = [this](const std::string& t) { failures_.push_back(t); };
    return s;
  }
  // Page 1 as the preview draws it at dpi dots per inch on a 190 x 277 mm page.
  QImage PreviewPage(int dpi) {
    print::PrinterPage page;
    page.width = 190;
    page.height = 277;
    page.landscape = 0;
    page.dpiX = page.dpiY = dpi;
    const print::PrintSource s = Source();
    const CPrintTiling tiling = print::MakePrintTiling(*area_->GetPrintAreaData(), page);
    QImage picture(static_cast<int>(190 * dpi / 25.4), static_cast<int>(277 * dpi / 25.4), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    CCadDC dc;
    print::DrawPrintPage(painter, dc, s, tiling, page, 1, tiling.GetPageCount(), true);
    return picture;
  }

  std::unique_ptr<CDocCam> doc_;
  std::unique_ptr<CChildFrameCam> frame_;
  CCadElement* area_ = nullptr;
  std::vector<std::string> failures_;
};

TEST_F(CamPrint, PrintAreaGoesToAPdfShowingTheToolpath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("cam.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setResolution(100);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  // Every toolpath as wide as it cuts, with its plunges.
  List().drawState.applyThickness = 2;
  List().drawState.showPlunges = 2;
  CCadDC dc;
  EXPECT_EQ(print::PrintArea(printer, dc, Source()), 1);
  EXPECT_TRUE(failures_.empty()) << failures_.front();
  ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));
  EXPECT_GT(std::filesystem::file_size(pdf.toStdString()), 0u);
  EXPECT_FALSE(List().drawState.forPrinter) << "the screen's toolpath state is back";

  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the page is not looked at";
  const QString prefix = dir.filePath("page");
  ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "100", "-png", "-singlefile", pdf, prefix}), 0);
  const QImage page(prefix + ".png");
  ASSERT_FALSE(page.isNull());
  // The tool's centre runs 0.5 mm outside the 60 mm square and the band is 1 mm wide: 62 mm
  // across on paper through the middle of the square both ways (the plunge marker sits on a
  // corner).
  const Box band = BoxOf(page, IsWorking);
  ASSERT_FALSE(band.Empty()) << "no toolpath colour on the page";
  const int midX = (band.left + band.right) / 2, midY = (band.top + band.bottom) / 2;
  const Box row = BoxOf(page.copy(0, midY, page.width(), 1), IsWorking);
  const Box column = BoxOf(page.copy(midX, 0, 1, page.height()), IsWorking);
  EXPECT_NEAR(row.Width(), 62 * 100 / 25.4, 3);
  EXPECT_NEAR(column.Height(), 62 * 100 / 25.4, 3);
  EXPECT_FALSE(BoxOf(page, IsPlunge).Empty()) << "no plunge marker on the page";
}

TEST_F(CamPrint, PlungeMarkersAndItemLabelsKeepTheirSizeOnPaper) {
  constexpr int kDpi = 100;
  List().drawState.selectedToolpath = 0;
  struct Measure {
    Box plunge, label;
  };
  auto measure = [&](double scale) {
    SetScale(scale);
    List().drawState.showItemNumbers = false;
    const QImage plain = PreviewPage(kDpi);
    List().drawState.showItemNumbers = true;
    const QImage labelled = PreviewPage(kDpi);
    Measure m;
    m.plunge = BoxOf(plain, IsSelectedPlunge);
    // The label's pixels: what the label changed, black text or its white halo.
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (plain.pixel(x, y) != labelled.pixel(x, y)) {
          m.label.left = std::min(m.label.left, x), m.label.right = std::max(m.label.right, x);
          m.label.top = std::min(m.label.top, y), m.label.bottom = std::max(m.label.bottom, y);
        }
    return m;
  };
  const Measure full = measure(1.0);
  const Measure half = measure(2.0);  // the drawing at half size on paper
  ASSERT_FALSE(full.plunge.Empty() || half.plunge.Empty() || full.label.Empty() || half.label.Empty());
  // "Cam_GripSizePixel" 3: a radius of 1.5 mm on paper, less the black outline.
  const double diameter = 3.0 * kDpi / 25.4;
  EXPECT_NEAR(full.plunge.Width(), diameter, 3);
  EXPECT_NEAR(half.plunge.Width(), diameter, 3);
  // A label 4 mm high on paper at either scale.
  EXPECT_GT(full.label.Height(), 2.0 * kDpi / 25.4);
  EXPECT_NEAR(half.label.Height(), full.label.Height(), 3);
  EXPECT_NEAR(half.label.Width(), full.label.Width(), 4);
  EXPECT_TRUE(failures_.empty());
  EXPECT_FALSE(List().drawState.forPrinter);
}

}  // namespace cam_print_test
