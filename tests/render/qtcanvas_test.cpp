// QPainter canvas drawn onto a 100x100 white QImage and checked pixel by pixel: fills, lines,
// holes, dashes in device units, arc direction, XOR restore, clipping, text placement,
// pictures, and the PDF writer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "TestSupport.h"
#include "platform/canvas/Canvas.h"
#include "render/QtCanvas.h"

namespace render {
namespace {

using platform::Brush;
using platform::CanvasPoint;
using platform::CanvasRect;
using platform::FillRule;
using platform::Pen;
using platform::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Fonts need a GUI application; one per process, shared with any other test file that made one.
void EnsureGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_render";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until exit on purpose: Qt dislikes late teardown
}

class QtCanvasTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApp(); }

  QtCanvasTest() : image_(100, 100, QImage::Format_ARGB32_Premultiplied) { image_.fill(Qt::white); }

  // The canvas must be gone (its painter ended) before pixels are read.
  template <class F>
  void Draw(F&& draw, bool antialias = false) {
    QtCanvas c(&image_);
    ASSERT_TRUE(c.IsActive());
    c.SetAntialiasing(antialias);
    draw(c);
  }

  QColor At(int x, int y) const { return image_.pixelColor(x, y); }
  bool IsWhite(int x, int y) const { return At(x, y) == QColor(Qt::white); }
  bool IsDark(int x, int y) const { return At(x, y).lightness() < 100; }
  // Dark pixels inside the box [x0, x1) x [y0, y1).
  int DarkIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, 100); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, 100); ++x) n += IsDark(x, y);
    return n;
  }

  QImage image_;
};

TEST_F(QtCanvasTest, FilledRectangleCoversItsInsideOnly) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid(kRed));
    c.Rectangle({20, 20, 60, 60});
  });
  EXPECT_EQ(At(40, 40), QColor(Qt::red));
  EXPECT_EQ(At(20, 20), QColor(Qt::red));
  EXPECT_TRUE(IsWhite(19, 40));
  EXPECT_TRUE(IsWhite(60, 40));
  EXPECT_TRUE(IsWhite(40, 60));
}

TEST_F(QtCanvasTest, BrushAlphaBlendsOverWhatIsBelow) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid({255, 0, 0, 153}));
    c.Rectangle({0, 0, 100, 100});
  });
  const QColor p = At(50, 50);
  EXPECT_EQ(p.red(), 255);
  EXPECT_NEAR(p.green(), 102, 2);  // 255 * (1 - 153/255)
  EXPECT_NEAR(p.blue(), 102, 2);
}

TEST_F(QtCanvasTest, HairlineAndWideLinesCoverTheirWidth) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::Solid(kBlack));
    c.MoveTo({10.5, 20.5});
    c.LineTo({90.5, 20.5});
    c.SetPen(Pen::Solid(kBlack, 6));
    c.Polyline({{10, 60}, {90, 60}});
  });
  EXPECT_TRUE(IsDark(50, 20));
  EXPECT_TRUE(IsWhite(50, 18));
  EXPECT_TRUE(IsWhite(50, 22));
  EXPECT_TRUE(IsDark(50, 58));
  EXPECT_TRUE(IsDark(50, 62));
  EXPECT_TRUE(IsWhite(50, 66));
  EXPECT_TRUE(IsWhite(50, 54));
}

TEST_F(QtCanvasTest, DashLengthsAreDeviceUnitsWhateverThePenWidth) {
  // Qt counts dashes in pen widths: with width 4 a 10-unit dash must not become 40 units.
  Draw([](QtCanvas& c) {
    Pen hair = Pen::Solid(kBlack);
    hair.dashes = {10, 10};
    hair.cap = platform::LineCap::Flat;
    c.SetPen(hair);
    c.Polyline({{0, 20.5}, {100, 20.5}});
    Pen wide = Pen::Solid(kBlack, 4);
    wide.dashes = {10, 10};
    wide.cap = platform::LineCap::Flat;
    c.SetPen(wide);
    c.Polyline({{0, 60}, {100, 60}});
  });
  for (int y : {20, 60}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(IsDark(5, y));
    EXPECT_TRUE(IsWhite(15, y));
    EXPECT_TRUE(IsDark(25, y));
    EXPECT_TRUE(IsWhite(35, y));
  }
}

struct HoleCase {
  const char* name;
  FillRule rule;
  bool inner_reversed;
  bool hole_is_empty;
};

TEST_F(QtCanvasTest, PolyPolygonHolesFollowTheFillRule) {
  const HoleCase cases[] = {
      {"odd-even: a nested ring is a hole", FillRule::OddEven, false, true},
      {"winding, same direction: nested ring is filled", FillRule::Winding, false, false},
      {"winding, opposite direction: nested ring is a hole", FillRule::Winding, true, true},
  };
  for (const HoleCase& hc : cases) {
    SCOPED_TRACE(hc.name);
    image_.fill(Qt::white);
    std::vector<CanvasPoint> outer{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    std::vector<CanvasPoint> inner{{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    if (hc.inner_reversed) std::reverse(inner.begin(), inner.end());
    Draw([&](QtCanvas& c) {
      c.SetPen(Pen::None());
      c.SetBrush(Brush::Solid(kBlue));
      c.PolyPolygon({outer, inner}, hc.rule);
    });
    EXPECT_EQ(At(20, 20), QColor(Qt::blue));
    EXPECT_EQ(IsWhite(50, 50), hc.hole_is_empty);
    EXPECT_TRUE(IsWhite(5, 5));
  }
}

TEST_F(QtCanvasTest, PolygonIsFilledAndOutlined) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::Solid(kRed, 3));
    c.SetBrush(Brush::Solid(kBlue));
    c.Polygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  });
  EXPECT_EQ(At(50, 50), QColor(Qt::blue));
  EXPECT_EQ(At(50, 10), QColor(Qt::red));  // top edge, drawn by the pen
  EXPECT_EQ(At(10, 50), QColor(Qt::red));  // closing edge back to the first point
}

TEST_F(QtCanvasTest, FillPathUsesOnlyTheBrushAndStrokePathOnlyThePen) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::Solid(kRed, 5));
    c.SetBrush(Brush::Solid(kBlue));
    c.BeginPath();
    c.PathMoveTo({10, 10});
    c.PathLineTo({40, 10});
    c.PathCubicTo({45, 20}, {45, 30}, {40, 40});
    c.PathLineTo({10, 40});
    c.PathClose();
    c.FillPath();
    c.BeginPath();
    c.PathMoveTo({60, 60});
    c.PathLineTo({90, 60});
    c.PathLineTo({90, 90});
    c.PathClose();
    c.StrokePath();
  });
  EXPECT_EQ(At(25, 25), QColor(Qt::blue));
  EXPECT_EQ(At(25, 11), QColor(Qt::blue));  // a 5-unit pen would have reached here
  EXPECT_EQ(At(42, 25), QColor(Qt::blue));  // inside the bulge of the curve
  EXPECT_EQ(At(75, 60), QColor(Qt::red));
  EXPECT_TRUE(IsWhite(85, 70));  // stroked triangle stays unfilled
}

// The same drawing with its lines in batches and without, aliased and antialiased, hairlines and
// wide pens: equal to the pixel, so the batch keeps the order of lines against a fill drawn over
// them, a pen change in the middle, a raster-op change and a clip, draws what waits before the
// painter is handed out, and leaves the joints of wide smooth lines as single lines make them.
TEST_F(QtCanvasTest, LineBatchesDrawExactlyWhatSingleLinesDraw) {
  const auto scene = [](QtCanvas& c, bool batched) {
    if (batched) c.BeginLineBatch();
    c.SetPen(Pen::Solid(kRed, 3));
    c.MoveTo({5, 5});
    for (int i = 1; i < 12; ++i) c.LineTo({5.0 + 7 * i, 5.0 + (i % 2) * 20});
    c.SetPen(Pen::Solid(kBlue));  // lines before the change keep red; hairlines from here
    c.LineTo({90, 60});
    for (int i = 0; i < 12; ++i) c.LineTo({5.0 + 7 * i, 35.0 + (i % 2) * 10});
    c.SetBrush(Brush::Solid(kBlack));
    c.Rectangle({20, 30, 40, 50});  // with the pen of the lines, over them: black must win
    c.SetPen(Pen::None());
    c.Rectangle({20, 0, 40, 30});                   // over the red lines
    c.SetPen(Pen::Solid(Rgba{0, 0, 255, 128}, 4));  // wide and see-through over itself
    c.MoveTo({60, 40});
    c.LineTo({95, 48});
    c.LineTo({60, 56});
    c.SetPen(Pen::Solid(kRed));
    c.MoveTo({0, 50});
    c.LineTo({99, 52});
    c.SetRasterOp(platform::RasterOp::Xor);
    c.MoveTo({10, 45});
    c.LineTo({10, 99});
    c.SetRasterOp(platform::RasterOp::Copy);
    c.SetClipRect({0, 60, 100, 100});
    c.MoveTo({0, 55});
    c.LineTo({99, 95});
    c.ResetClip();
    c.MoveTo({50, 70});
    c.LineTo({80, 90});
    c.painter().fillRect(QRectF(60, 75, 10, 10), Qt::green);  // over the last line
    if (batched) c.EndLineBatch();
  };
  for (const bool antialias : {false, true}) {
    image_.fill(Qt::white);
    Draw([&](QtCanvas& c) { scene(c, false); }, antialias);
    const QImage single = image_.copy();
    image_.fill(Qt::white);
    Draw([&](QtCanvas& c) { scene(c, true); }, antialias);
    EXPECT_EQ(image_, single) << (antialias ? "antialiased" : "aliased");
    EXPECT_EQ(At(30, 5), QColor(Qt::black));
    EXPECT_EQ(At(30, 40), QColor(Qt::black));
    EXPECT_EQ(At(65, 80), QColor(Qt::green));
  }
}

// A batch left open is drawn when the canvas goes.
TEST_F(QtCanvasTest, AnOpenLineBatchIsDrawnWhenTheCanvasEnds) {
  Draw([](QtCanvas& c) {
    c.BeginLineBatch();
    c.SetPen(Pen::Solid(kBlack, 3));
    c.MoveTo({10, 50});
    c.LineTo({90, 50});
  });
  EXPECT_GT(DarkIn(10, 48, 90, 53), 150);
}

TEST_F(QtCanvasTest, ArcRunsCounterClockwiseOnScreen) {
  // From 0 degrees (right) over +90 the arc must pass through the upper right quadrant,
  // where rows have smaller y.
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::Solid(kBlack, 3));
    c.Arc({10, 10, 90, 90}, 0, 90);
  });
  EXPECT_GT(DarkIn(74, 18, 84, 26), 0);    // near (50 + 40 cos45, 50 - 40 sin45)
  EXPECT_EQ(DarkIn(60, 60, 100, 100), 0);  // lower right stays empty
  EXPECT_EQ(DarkIn(0, 0, 40, 100), 0);     // left half stays empty
}

TEST_F(QtCanvasTest, XorDrawnTwiceRestoresEveryPixel) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid(kRed));
    c.Rectangle({0, 0, 50, 100});
    c.SetBrush(Brush::Solid({10, 200, 30, 255}));
    c.Ellipse({40, 40, 90, 90});
  });
  const QImage before = image_.copy();
  auto rubber_band = [](QtCanvas& c) {
    c.SetRasterOp(platform::RasterOp::Xor);
    c.SetPen(Pen::Solid({255, 255, 255, 255}, 2));
    c.SetBrush(Brush::Solid({0, 128, 255, 255}));
    c.Rectangle({20.3, 20.7, 80.2, 70.9});
    c.MoveTo({0, 0});
    c.LineTo({99, 63});
    c.Arc({5, 5, 95, 95}, 30, 200);
  };
  Draw(rubber_band, /*antialias=*/true);  // the restore must hold whatever the antialias wish
  EXPECT_NE(image_, before);
  Draw(rubber_band, true);
  EXPECT_EQ(image_, before);
}

TEST_F(QtCanvasTest, ClipRectAndPolygonKeepOutsidePixels) {
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid(kBlue));
    c.SetClipRect({0, 0, 50, 100});
    c.Rectangle({0, 0, 100, 100});
  });
  EXPECT_EQ(At(25, 50), QColor(Qt::blue));
  EXPECT_TRUE(IsWhite(75, 50));

  image_.fill(Qt::white);
  Draw([](QtCanvas& c) {
    c.SetPen(Pen::None());
    c.SetBrush(Brush::Solid(kRed));
    c.SetClipPolygon({{0, 0}, {100, 0}, {0, 100}});  // upper-left triangle
    c.Rectangle({0, 0, 100, 100});
    c.ResetClip();
    c.SetBrush(Brush::Solid(kBlue));
    c.Rectangle({90, 0, 100, 10});  // after the reset, drawing reaches the corner again
  });
  EXPECT_EQ(At(20, 20), QColor(Qt::red));
  EXPECT_TRUE(IsWhite(80, 80));
  EXPECT_EQ(At(95, 5), QColor(Qt::blue));
}

TEST_F(QtCanvasTest, ImageIsScaledIntoItsRectangle) {
  platform::Image pic(2, 2, kRed);
  pic.setPixel(1, 0, kBlue);
  pic.setPixel(0, 1, kBlack);
  pic.setPixel(1, 1, {0, 0, 0, 0});  // transparent: the white below shows through
  Draw([&](QtCanvas& c) { c.DrawImage(pic, {20, 20, 80, 80}); });
  EXPECT_EQ(At(30, 30), QColor(Qt::red));
  EXPECT_EQ(At(70, 30), QColor(Qt::blue));
  EXPECT_EQ(At(30, 70), QColor(Qt::black));
  EXPECT_TRUE(IsWhite(72, 72));
  EXPECT_TRUE(IsWhite(10, 10));
  EXPECT_TRUE(IsWhite(85, 50));
}

TEST_F(QtCanvasTest, ImageOpacityHalvesItsCoverage) {
  Draw([](QtCanvas& c) { c.DrawImage(platform::Image(1, 1, kBlack), {0, 0, 100, 100}, 0.5); });
  EXPECT_NEAR(At(50, 50).red(), 128, 3);
}

// Where the ink of a text run falls around its reference point (50, 50).
struct TextCase {
  const char* name;
  platform::TextAlign align;
  double angle;
  // ink expected in / absent from these boxes [x0, y0, x1, y1)
  int ink[4];
  int empty[4];
};

TEST_F(QtCanvasTest, TextLandsWhereAlignmentAndAngleSay) {
  using platform::HAlign;
  using platform::VAlign;
  const TextCase cases[] = {
      {"left baseline: right of and above the point",
       {HAlign::Left, VAlign::Baseline},
       0,
       {50, 30, 100, 50},
       {0, 0, 48, 100}},
      {"right aligned: ends at the point", {HAlign::Right, VAlign::Baseline}, 0, {0, 30, 50, 50}, {52, 0, 100, 100}},
      {"top aligned: hangs below the point", {HAlign::Left, VAlign::Top}, 0, {50, 50, 100, 75}, {0, 0, 100, 48}},
      {"centred: on both sides", {HAlign::Center, VAlign::Baseline}, 0, {20, 30, 48, 50}, {0, 52, 100, 100}},
      {"90 degrees: reads upwards, glyphs to the left",
       {HAlign::Left, VAlign::Baseline},
       90,
       {30, 0, 50, 50},
       {52, 0, 100, 100}},
  };
  for (const TextCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    image_.fill(Qt::white);
    Draw([&](QtCanvas& c) {
      platform::Font f;
      f.family = "DejaVu Sans";
      f.height = 16;
      f.weight = 700;
      f.angle = tc.angle;
      c.SetFont(f);
      c.SetTextColor(kBlack);
      c.DrawText({50, 50}, "HHHH", tc.align);
    });
    EXPECT_GT(DarkIn(tc.ink[0], tc.ink[1], tc.ink[2], tc.ink[3]), 10);
    EXPECT_EQ(DarkIn(tc.empty[0], tc.empty[1], tc.empty[2], tc.empty[3]), 0);
  }
}

TEST_F(QtCanvasTest, TextExtentFollowsTheFontHeightAndLength) {
  QtCanvas c(&image_);
  platform::Font f;
  f.family = "DejaVu Sans";
  f.height = 20;
  c.SetFont(f);
  const auto one = c.TextExtent("H");
  const auto four = c.TextExtent("HHHH");
  EXPECT_GT(one.width, 5);
  EXPECT_NEAR(four.width, 4 * one.width, 0.5);
  EXPECT_GE(one.height, 20);
  EXPECT_LT(one.height, 30);
  // A fractional height scales the extent instead of snapping to whole pixels.
  f.height = 30.5;
  c.SetFont(f);
  EXPECT_NEAR(c.TextExtent("HHHH").width, four.width * 30.5 / 20, 1.0);
  EXPECT_EQ(c.TextExtent("").width, 0);
}

TEST(QtCanvasPdf, WritesAPdfDocument) {
  EnsureGuiApp();
  const auto path = testsupport::FreshDir("pdf") / "page.pdf";
  bool drew = false;
  const auto result = DrawToPdf(path, 210, 297, 300, [&](platform::Canvas& c) {
    drew = true;
    c.SetPen(Pen::Solid(kBlack, 2));
    c.SetRasterOp(platform::RasterOp::Xor);  // no Xor on paper: must still draw
    c.Rectangle({100, 100, 1000, 800});
    c.SetFont({});
    c.DrawText({200, 1200}, "Mold section A");
  });
  ASSERT_TRUE(result) << result.error;
  EXPECT_TRUE(drew);
  const std::string bytes = testsupport::ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
}

TEST(QtCanvasPdf, RefusesANonPositivePageAndLeavesTheOldFile) {
  EnsureGuiApp();
  const auto path = testsupport::FreshDir("pdf") / "page.pdf";
  testsupport::WriteFileBytes(path, "old");
  bool drew = false;
  const auto result = DrawToPdf(path, 0, 297, 300, [&](platform::Canvas&) { drew = true; });
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(drew);
  EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
}

}  // namespace
}  // namespace render
