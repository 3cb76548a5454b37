// Drawing views for the paint tests (see DrawingViewTestSupport.h).
#include "DrawingViewTestSupport.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "docwindows/paint/ScreenRender.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "dxf/import/DxfImport.h"
#include "editing/snap/SnapMarkers.h"
#include "render/QtCanvas.h"

namespace viewtest {

namespace {

// A pixel is ink when a channel is this far below white (light colours and anti-aliased edges count).
constexpr int kInkThreshold = 24;

// Forwards everything but texts to the canvas below (fonts differ between renderers).
class TextlessCanvas : public platform::Canvas {
 public:
  // Holds only a reference, so the canvas below must outlive this wrapper; RenderWithoutTexts
  // keeps both on the stack in that order.
  explicit TextlessCanvas(platform::Canvas& inner) : inner_(inner) {}
  void SetPen(const platform::Pen& p) override { inner_.SetPen(p); }
  void SetBrush(const platform::Brush& b) override { inner_.SetBrush(b); }
  void SetFont(const platform::Font& f) override { inner_.SetFont(f); }
  void SetTextColor(platform::Rgba c) override { inner_.SetTextColor(c); }
  void SetRasterOp(platform::RasterOp op) override { inner_.SetRasterOp(op); }
  void MoveTo(platform::CanvasPoint p) override { inner_.MoveTo(p); }
  void LineTo(platform::CanvasPoint p) override { inner_.LineTo(p); }
  void Polyline(const std::vector<platform::CanvasPoint>& pts) override { inner_.Polyline(pts); }
  void Arc(const platform::CanvasRect& r, double a, double s) override { inner_.Arc(r, a, s); }
  void Polygon(const std::vector<platform::CanvasPoint>& pts, platform::FillRule rule) override {
    inner_.Polygon(pts, rule);
  }
  void PolyPolygon(const std::vector<std::vector<platform::CanvasPoint>>& rings, platform::FillRule rule) override {
    inner_.PolyPolygon(rings, rule);
  }
  void Rectangle(const platform::CanvasRect& r) override { inner_.Rectangle(r); }
  void Ellipse(const platform::CanvasRect& r) override { inner_.Ellipse(r); }
  void BeginPath() override { inner_.BeginPath(); }
  void PathMoveTo(platform::CanvasPoint p) override { inner_.PathMoveTo(p); }
  void PathLineTo(platform::CanvasPoint p) override { inner_.PathLineTo(p); }
  void PathCubicTo(platform::CanvasPoint a, platform::CanvasPoint b, platform::CanvasPoint c) override {
    inner_.PathCubicTo(a, b, c);
  }
  void PathClose() override { inner_.PathClose(); }
  void FillPath(platform::FillRule rule) override { inner_.FillPath(rule); }
  void StrokePath() override { inner_.StrokePath(); }
  void StrokeAndFillPath(platform::FillRule rule) override { inner_.StrokeAndFillPath(rule); }
  // Swallows the text whatever element it comes from, while TextExtent still answers from the
  // canvas below, so code that measures a text before placing it gets real sizes.
  void DrawText(platform::CanvasPoint, const std::string&, platform::TextAlign) override {}
  platform::CanvasSize TextExtent(const std::string& text) override { return inner_.TextExtent(text); }
  void SetClipRect(const platform::CanvasRect& r) override { inner_.SetClipRect(r); }
  void SetClipPolygon(const std::vector<platform::CanvasPoint>& pts) override { inner_.SetClipPolygon(pts); }
  void ResetClip() override { inner_.ResetClip(); }
  void SetWorldTransform(const platform::CanvasTransform& t) override { inner_.SetWorldTransform(t); }
  void DrawImage(const platform::Image& image, const platform::CanvasRect& dest, double opacity) override {
    inner_.DrawImage(image, dest, opacity);
  }
  void BeginLineBatch() override { inner_.BeginLineBatch(); }
  void EndLineBatch() override { inner_.EndLineBatch(); }

 private:
  platform::Canvas& inner_;
};

// The view's screen context without the text elements (those inside blocks and dimensions too).
class TextlessContext : public CCadDC {
 public:
  // Returns before the base class sees a text element, so nothing of it reaches the canvas, not
  // even parts drawn as lines or paths rather than through DrawText. Other types take the normal
  // route.
  void DrawElement(CCadElement& element) override {
    const std::int16_t type = element.GetType();
    if (type == kTypeText || type == kTypeCurveText || type == kTypeRichText || type == kTypeAttribute) return;
    CCadDC::DrawElement(element);
  }
};

}  // namespace

namespace reference_compare {

// The share of pixels of a and b that differ by more than the tolerance (1 for different sizes).
double DifferingShare(const QImage& a, const QImage& b, int channelTolerance) {
  // Besides counting as wholly different, unequal sizes must stop here because the loop below uses
  // x's width and height to read y's pixels as well.
  if (a.size() != b.size()) return 1.0;
  // Both pictures are brought to 32 bits a pixel, which the casts of the scan lines to QRgb rely
  // on.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int c = 0; c < x.width(); ++c) {
      // One channel beyond the tolerance is enough, and the pixel counts once however many
      // channels differ. The limit itself still passes: with a tolerance of 8, 100 against 108 is
      // equal and 100 against 109 differs.
      if (std::abs(qRed(p[c]) - qRed(q[c])) > channelTolerance ||
          std::abs(qGreen(p[c]) - qGreen(q[c])) > channelTolerance ||
          std::abs(qBlue(p[c]) - qBlue(q[c])) > channelTolerance)
        ++differing;
    }
  }
  return double(differing) / (double(x.width()) * x.height());
}

}  // namespace reference_compare

void CompareWithReference(const std::string& name, const QImage& shot, int channelTolerance, double mostDiffering) {
  const auto dir = testsupport::FixtureDir() / "docwindows";
  const auto reference = dir / (name + ".png");
  // Only the presence of the variable is tested, so any value switches to writing. Such a run
  // returns here and compares nothing.
  if (std::getenv("HALVANEMOLD_UPDATE_REFERENCES") != nullptr) {
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(shot.save(QString::fromStdString(reference.string()))) << reference;
    return;
  }
  const QImage expected(QString::fromStdString(reference.string()));
  // This run's picture is saved before the checks, so that it is there to look at when the
  // reference is absent or the comparison fails.
  const auto actual = testsupport::FreshDir("view-shots") / (name + ".png");
  shot.save(QString::fromStdString(actual.string()));
  // A failed ASSERT leaves this function only; the calling test carries on after the call.
  ASSERT_FALSE(expected.isNull()) << "no reference image " << reference << " (this run's picture: " << actual << ")";
  EXPECT_LE(reference_compare::DifferingShare(shot, expected, channelTolerance), mostDiffering)
      << name << ": compare " << actual << " with " << reference;
}

void InstallDrawingServices() {
  annotation::InstallAnnotationServices();
  dxf::InstallDxfServices();
  // The marker drawing is shared by the whole process, so it is loaded only while it is still
  // empty and tests may call this function repeatedly.
  if (editing::GetSnapMarkers().GetSize() == 0) {
    // Two steps up from tests/data lead to the folder that holds both tests and resources.
    const auto markers =
        testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kSnapMarkerFileName;
    LoadSnapMarkers(editing::GetSnapMarkers(), markers.string());
  }
}

// Initialises the drawing at once, so that LoadDxf can read into it and tests can add elements to
// it directly.
StandInDocument::StandInDocument() { drawing.Initialize("", nullptr); }

// Gives nullptr in three cases: the import ends in anything but Done, the container is absent or
// empty, or the drawing has no extents. The last matters because OpenAtExtents zooms to them.
std::unique_ptr<StandInDocument> LoadDxf(const std::filesystem::path& path) {
  auto document = std::make_unique<StandInDocument>();
  if (dxf::DxfReadDrawing(document->drawing, path, true, {}) != dxf::DxfImportOutcome::Done) return nullptr;
  if (document->drawing.GetContainer() == nullptr || document->drawing.GetContainer()->GetSize() == 0) return nullptr;
  if (!document->drawing.HasExtents()) return nullptr;
  return document;
}

OpenView OpenAtExtents(StandInDocument& document, QSize client) {
  OpenView open;
  open.view = std::make_unique<CViewCad>(document, docwindows::ViewSite{});
  auto painter = std::make_unique<paint::CadViewPainter>();
  // The plain pointer is taken before the ownership moves to the view, so open.painter owns
  // nothing and must not be used once the view is gone.
  open.painter = painter.get();
  open.view->SetPainter(std::move(painter));
  // Without scroll bars and frame the viewport gets the full client size; otherwise the pictures
  // would come out smaller than the size asked for.
  open.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  open.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  open.view->setFrameShape(QFrame::NoFrame);
  open.view->resize(client);
  open.view->show();
  // Delivers the pending show and resize events first, so that the initial update and the zoom
  // work with the final viewport size.
  QApplication::processEvents();
  open.view->OnInitialUpdate();
  open.view->OnZoomExtents();
  QApplication::processEvents();
  return open;
}

QImage PaintView(OpenView& open) {
  QImage image(open.view->viewport()->size(), QImage::Format_RGB32);
  // A new QImage has undefined contents, so it is filled before anything is painted.
  image.fill(Qt::white);
  QPainter p(&image);
  open.painter->PaintOnto(*open.view, p, image.size());
  return image;
}

QImage RenderWithoutTexts(OpenView& open) {
  const QSize size = open.view->viewport()->size();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const app::ScrollPoint scroll = open.view->ScrollPosition();
  // The document is rendered in scrolled pixel coordinates and shifted back onto the image: with a
  // scroll position of (120, 40), document pixel (130, 45) lands on image pixel (10, 5). The
  // rectangle passed below is in the same scrolled coordinates.
  p.translate(-scroll.x, -scroll.y);
  render::QtCanvas qt(p);
  TextlessCanvas canvas(qt);
  TextlessContext dc;
  // The switch belongs to the caller's view, so its value is kept and put back after the
  // rendering.
  const int lineweights = open.view->switches_.applyLineweight;
  open.view->switches_.applyLineweight = 0;
  open.painter->RenderDocumentOnto(
      *open.view, canvas, PixelRect{scroll.x, scroll.y, scroll.x + size.width(), scroll.y + size.height()}, &dc);
  open.view->switches_.applyLineweight = lineweights;
  return image;
}

std::vector<double> ClientWorldWindow(OpenView& open) {
  const CScalaVideo& v = open.view->State().viewTransform;
  const app::ScrollPoint scroll = open.view->ScrollPosition();
  // The half pixel on each side makes the window span whole pixels: at scroll 0 a viewport 400
  // wide runs from -0.5 to 399.5, which is 400 pixels and not 399.
  const QSize size = open.view->viewport()->size();
  // Pixel edges: column c covers [c, c + 1), its centre at c + 0.5 maps back through the transform.
  const double left = v.ScreenToWorldX(scroll.x - 0.5), right = v.ScreenToWorldX(scroll.x + size.width() - 0.5);
  const double top = v.ScreenToWorldY(scroll.y - 0.5), bottom = v.ScreenToWorldY(scroll.y + size.height() - 0.5);
  // Sorting the two heights keeps bottom below top whichever way the transform's y axis runs.
  return {left, std::min(top, bottom), right, std::max(top, bottom)};
}

std::vector<bool> InkMask(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<bool> mask(std::size_t(rgb.width()) * std::size_t(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // The lowest channel decides, so a light but strong colour counts: yellow (255, 255, 0) has
      // 0 here. The limit is 255 - 24 = 231, so 230 is ink and 231 is not.
      const int darkest = std::min({qRed(row[x]), qGreen(row[x]), qBlue(row[x])});
      mask[std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x)] = darkest < 255 - kInkThreshold;
    }
  }
  return mask;
}

// The mask must hold width * height entries, row after row, as InkMask makes it. Reading mask and
// writing out keeps grown pixels from growing again: with radius 1 a single pixel becomes a 3 x 3
// block, or 2 x 2 in a corner.
std::vector<bool> Thicken(const std::vector<bool>& mask, int width, int height, int radius) {
  std::vector<bool> out(mask.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!mask[std::size_t(y) * std::size_t(width) + std::size_t(x)]) continue;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // Without the test on nx, a pixel at the right edge would spill into the start of the
          // next row.
          if (nx >= 0 && ny >= 0 && nx < width && ny < height)
            out[std::size_t(ny) * std::size_t(width) + std::size_t(nx)] = true;
        }
    }
  return out;
}

// The masks are compared index by index, so b must be at least as long as a and come from a
// picture of the same width. The result has a direction: 190 of a's 200 ink pixels on b give 0.95,
// however much more ink b has.
double InkOn(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t ink = 0, on = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i]) continue;
    ++ink;
    if (b[i]) ++on;
  }
  return ink == 0 ? 1.0 : double(on) / double(ink);
}

std::vector<std::filesystem::path> SharedDxfFiles() {
  std::vector<std::filesystem::path> files;
  const auto root = testsupport::SharedDataDir() / "dxf";
  std::error_code ec;
  if (testsupport::SharedDataDir().empty() || !std::filesystem::exists(root, ec)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    std::string ext = entry.path().extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values;
    // lowering the case accepts .DXF as well.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
  }
  // A directory iterator promises no order, so sorting gives the same sequence on every run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace viewtest
