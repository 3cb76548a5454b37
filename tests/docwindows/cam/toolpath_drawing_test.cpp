// The drawing of a toolpath onto a picture: a wide band in the selected colour with a white
// centre line, the thin centre line missing for a pen of two pixels, no trace of a disabled
// toolpath, and rapid moves only for the selected toolpath while the option says so.
#include <functional>

#include <QImage>
#include <QPainter>

#include "CamWindowTestSupport.h"
#include "cam/drawing/ToolpathDrawing.h"
#include "drawing/element/RenderContext.h"
#include "render/QtCanvas.h"

namespace toolpath_drawing_test {

constexpr QRgb kSelectedBand = qRgb(255, 0, 0);  // "Cam_RGBWorkingToolpathSel"

class ToolpathDrawing : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    doc_ = NewProject();
    // A generated path of "Outline" along the bottom of the small square, at y = 20.
    CCadElement& path = *cam::Machining(*Container().FindById(camwintest::kSmallSquare))->Paths(1).NewElement();
    StartPolyline(path, 20, 20);
    path.AddVertexXY(80, 20);
    path.SetLayer(-1);
    Outline().tool.type = kToolSlotDrill;
    Outline().tool.diameter = 6;
    Outline().tool.fluteLength = 20;
    Outline().finalDepth = 3;
    Outline().homeX = 20;
    Outline().homeY = 100;
  }
  CVessaCurves& Container() { return *doc_->GetDisegno()->GetContainer(); }
  CToolpathParam& Outline() { return *cam::ToolpathListOf(*doc_->GetDisegno())->GetAt(0); }
  // The toolpath drawn at scale pixels per millimetre onto white, world (0, 0) at the picture's
  // lower-left corner, 300 x 200 mm shown.
  QImage Draw(const cam::ToolpathDrawState& state, double scale = 2.0) {
    QImage image(static_cast<int>(300 * scale), static_cast<int>(200 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render::QtCanvas canvas(painter);
    CScalaVideo mapping;
    mapping.scaleX = scale;
    mapping.scaleY = -scale;
    mapping.originX = 0;
    mapping.originY = 200;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    cam::DrawToolpath(context, Outline(), Container(), 0, state);
    context.End();
    return image;
  }
  // Whether a pixel within one of p (hairlines may fall between two rows or columns) passes.
  static bool Near(const QImage& image, QPoint p, const std::function<bool(QColor)>& test) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (test(QColor(image.pixel(p + QPoint(dx, dy))))) return true;
    return false;
  }
  static QPoint At(double x, double y, double scale = 2.0) {
    return QPoint(static_cast<int>(x * scale), static_cast<int>((200 - y) * scale));
  }
  std::unique_ptr<CDocCam> doc_;
};

TEST_F(ToolpathDrawing, SelectedBandIsAsWideAsTheCutWithAWhiteCentreLine) {
  cam::ToolpathDrawState state;
  state.selectedToolpath = 0;
  const QImage image = Draw(state);
  EXPECT_TRUE(Near(image, At(50, 20), [](QColor c) { return c.red() > 200 && c.green() >= 128; }))
      << "no white centre line";
  EXPECT_EQ(image.pixel(At(50, 20) + QPoint(0, 4)), kSelectedBand);  // 2 mm off the path
  EXPECT_EQ(image.pixel(At(50, 20) - QPoint(0, 4)), kSelectedBand);
  EXPECT_EQ(image.pixel(At(50, 20) + QPoint(0, 9)), qRgb(255, 255, 255));  // past the 3 mm half width
}

TEST_F(ToolpathDrawing, PenOfTwoPixelsHasNoCentreLine) {
  Outline().tool.diameter = 2;  // at 1 pixel per millimetre: a band of two pixels
  cam::ToolpathDrawState state;
  state.selectedToolpath = 0;
  const QImage image = Draw(state, 1.0);
  EXPECT_FALSE(Near(image, At(50, 20, 1.0), [](QColor c) {
    return c.red() > 200 && c.green() >= 128 && c.green() < 255;
  })) << "a centre line inside a band of two pixels";
  EXPECT_TRUE(Near(image, At(50, 20, 1.0), [](QColor c) { return c.rgb() == kSelectedBand; }));
}

TEST_F(ToolpathDrawing, DisabledToolpathLeavesNoTrace) {
  Outline().enabled = 0;
  cam::ToolpathDrawState state;
  state.selectedToolpath = 0;
  state.showItemNumbers = true;
  const QImage image = Draw(state);
  QImage white(image.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(image, white);
}

TEST_F(ToolpathDrawing, RapidMovesShowForTheSelectedToolpathOnly) {
  cam::ToolpathDrawState state;
  state.showRapids = 1;
  state.dottedRapids = false;
  // From home (20, 100) down to the path's start (20, 20): a vertical move at x = 20.
  const auto rapidAt = [this](const cam::ToolpathDrawState& s) {
    return Near(Draw(s), At(20, 60), [](QColor c) { return c.blue() > 200 && c.red() < 160 && c.green() < 160; });
  };
  EXPECT_FALSE(rapidAt(state));
  state.selectedToolpath = 0;
  EXPECT_TRUE(rapidAt(state));
  state.showRapids = 0;
  EXPECT_FALSE(rapidAt(state));
}

}  // namespace toolpath_drawing_test
