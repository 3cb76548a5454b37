// QPainter canvas: the world transform moves, scales and turns later drawing (on top of a borrowed
// painter's own transform) and the dotted pen stays a one-pixel dot pattern under any transform.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RenderTestSupport.h"
#include "platform/canvas/Canvas.h"
#include "render/QtCanvas.h"

namespace render {
namespace qtcanvas_transform_test {

using platform::Brush;
using platform::CanvasTransform;
using platform::Pen;

constexpr platform::Rgba kRed{255, 0, 0, 255};
constexpr platform::Rgba kBlack{0, 0, 0, 255};

class QtCanvasTransformTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { render_test::EnsureGuiApp(); }
  QtCanvasTransformTest() : image_(100, 100, QImage::Format_ARGB32_Premultiplied) { image_.fill(Qt::white); }

  bool IsRed(int x, int y) const { return image_.pixelColor(x, y) == QColor(Qt::red); }
  bool IsWhite(int x, int y) const { return image_.pixelColor(x, y) == QColor(Qt::white); }
  bool IsDark(int x, int y) const { return image_.pixelColor(x, y).lightness() < 100; }

  static void FillSquare(platform::Canvas& c, double left, double top, double side) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid(kRed));
    c.Rectangle({left, top, left + side, top + side});
  }

  QImage image_;
};

TEST_F(QtCanvasTransformTest, ScalesMovesAndTurnsLaterShapesUntilReplaced) {
  {
    QtCanvas c(&image_);
    c.SetAntialiasing(false);
    c.SetWorldTransform(CanvasTransform{2, 0, 0, 2, 10, 10});  // the square lands on 10..30
    FillSquare(c, 0, 0, 10);
    // A quarter turn: x' = 50 - y, y' = 60 + x, so the 20 x 4 bar stands on x 46..50, y 60..80.
    c.SetWorldTransform(CanvasTransform{0, 1, -1, 0, 50, 60});
    FillSquare(c, 0, 0, 4);
    c.Rectangle({0, 0, 20, 4});
    c.SetWorldTransform(CanvasTransform{});
    FillSquare(c, 80, 80, 5);
  }
  EXPECT_TRUE(IsRed(11, 11));
  EXPECT_TRUE(IsRed(29, 29));
  EXPECT_TRUE(IsWhite(31, 20));
  EXPECT_TRUE(IsWhite(9, 20));
  EXPECT_TRUE(IsRed(48, 75));
  EXPECT_TRUE(IsWhite(52, 75));  // unturned, the bar would run to the right from x 50
  EXPECT_TRUE(IsWhite(70, 61));
  EXPECT_TRUE(IsRed(82, 82));  // the identity is back
}

TEST_F(QtCanvasTransformTest, ComposesWithABorrowedPaintersOwnTransform) {
  {
    QPainter painter(&image_);
    painter.translate(40, 0);
    QtCanvas c(painter);
    c.SetWorldTransform(CanvasTransform{1, 0, 0, 1, 0, 40});
    FillSquare(c, 0, 0, 10);
  }
  EXPECT_TRUE(IsRed(45, 45));
  EXPECT_TRUE(IsWhite(5, 45));  // the painter's shift was kept
  EXPECT_TRUE(IsWhite(45, 5));  // ours was applied
}

TEST_F(QtCanvasTransformTest, DottedPenIsOnePixelOnOneOffWhateverTheScale) {
  {
    QtCanvas c(&image_);
    c.SetAntialiasing(false);
    Pen dotted = Pen::Dotted(kBlack);
    dotted.width = 6;  // ignored: the dotted pen is a hairline
    c.SetPen(dotted);
    c.Polyline({{10, 20.5}, {90, 20.5}});
    c.SetWorldTransform(CanvasTransform{4, 0, 0, 4, 0, 0});  // a wide pen or dash would grow 4 times
    c.Polyline({{2.5, 15.125}, {22.5, 15.125}});
  }
  for (int row : {20, 60}) {
    int dark = 0, neighbours = 0;
    for (int x = 12; x < 88; ++x) {
      dark += IsDark(x, row);
      neighbours += IsDark(x, row) && IsDark(x + 1, row);
    }
    EXPECT_NEAR(dark, 38, 2) << "row " << row;
    EXPECT_EQ(neighbours, 0) << "row " << row;
    EXPECT_TRUE(IsWhite(50, row - 1));
    EXPECT_TRUE(IsWhite(50, row + 1));
  }
}

}  // namespace qtcanvas_transform_test
}  // namespace render
