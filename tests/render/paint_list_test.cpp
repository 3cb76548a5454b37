// The paint list played back and painted in bands: every kind of call played through the list
// gives the picture the QtCanvas draws when asked directly, and a busy drawing painted in bands on
// several threads gives that same picture to the pixel, seams, long lines and wide pens included.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/canvas/Canvas.h"
#include "render/BandedPaint.h"
#include "render/PaintList.h"
#include "render/QtCanvas.h"
#include "render/RichTextRenderer.h"

namespace paint_list_test {

using platform::Brush;
using platform::CanvasPoint;
using platform::CanvasRect;
using platform::Pen;
using platform::Rgba;
using render::PaintList;
using render::QtCanvas;

using Scene = std::function<void(platform::Canvas&)>;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The painter's translation, as the view's cache gets it: canvas pixels are not device pixels.
constexpr double kShiftX = -37, kShiftY = -53;

QImage White() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Each picture is read once its painter has ended.
QImage Direct(const Scene& scene, bool antialias) {
  QImage image = White();
  {
    QPainter painter(&image);
    painter.translate(kShiftX, kShiftY);
    QtCanvas canvas(painter);
    canvas.SetAntialiasing(antialias);
    scene(canvas);
  }
  return image;
}

// The scene kept in a list, then played onto a painter as play says.
QImage Kept(const Scene& scene, const std::function<void(const PaintList&, QPainter&)>& play) {
  QImage image = White();
  {
    PaintList list(&image);
    scene(list);
    list.Finish();
    QPainter painter(&image);
    painter.translate(kShiftX, kShiftY);
    play(list, painter);
  }
  return image;
}

QImage Played(const Scene& scene, bool antialias) {
  return Kept(scene, [antialias](const PaintList& list, QPainter& painter) {
    QtCanvas canvas(painter);
    canvas.SetAntialiasing(antialias);
    list.Play(canvas);
  });
}

// The scene painted in bands as it is drawn; cuts carries the bands' rows from paint to paint.
QImage Banded(const Scene& scene, int threads, std::vector<int>& cuts) {
  QImage image = White();
  {
    PaintList list;
    QPainter painter(&image);
    painter.translate(kShiftX, kShiftY);
    render::PaintInBands(list, painter, threads, cuts, scene);
  }
  return image;
}

// One of every call, with state carried across them: pens, a batch, a clip, a transform, Xor.
void EveryCall(platform::Canvas& c) {
  c.BeginLineBatch();
  c.SetPen(Pen::Solid({200, 0, 0, 255}, 3));
  c.MoveTo({40, 60});
  for (int i = 1; i < 10; ++i) c.LineTo({40.0 + 20 * i, 60.0 + (i % 2) * 30});
  c.SetPen(Pen::Solid({0, 0, 200, 255}));
  c.LineTo({300, 200});
  c.EndLineBatch();
  c.SetPen(Pen::Solid({0, 120, 0, 160}, 5));
  c.Polyline({{50, 100}, {120, 140}, {90, 190}});
  c.Arc({150, 100, 230, 180}, 30, 250);
  c.SetBrush(Brush::Solid({250, 200, 0, 255}));
  c.Polygon({{240, 80}, {330, 120}, {260, 160}});
  c.PolyPolygon({{{60, 200}, {160, 200}, {160, 280}, {60, 280}}, {{90, 220}, {120, 220}, {120, 250}}},
                platform::FillRule::OddEven);
  c.SetPen(Pen::Dotted({0, 0, 0, 255}));
  c.Rectangle({200, 200, 260, 250});
  c.Ellipse({270, 190, 340, 260});
  c.BeginPath();
  c.PathMoveTo({60, 70});
  c.PathCubicTo({120, 20}, {180, 150}, {240, 70});
  c.PathLineTo({240, 120});
  c.PathClose();
  c.StrokeAndFillPath(platform::FillRule::Winding);
  c.PathMoveTo({300, 60});  // a path begun without BeginPath
  c.PathLineTo({340, 100});
  c.StrokePath();
  c.SetFont({"DejaVu Sans", 14, 700, true, false, 25});
  c.SetTextColor({20, 40, 160, 255});
  c.DrawText({100, 250}, "Banded 12", {platform::HAlign::Center, platform::VAlign::Middle});
  platform::Image picture(4, 3, {0, 160, 0, 255});
  picture.setPixel(1, 1, {255, 0, 255, 255});
  c.DrawImage(picture, {280, 220, 320, 250}, 0.5);
  c.SetClipRect({100, 100, 200, 180});
  c.SetPen(Pen::Solid({0, 0, 0, 255}, 2));
  c.MoveTo({50, 90});
  c.LineTo({300, 190});
  c.SetClipPolygon({{150, 60}, {300, 60}, {220, 200}});
  c.MoveTo({100, 60});
  c.LineTo({330, 130});
  c.ResetClip();
  c.SetWorldTransform({0.8, 0.3, -0.3, 0.8, 90, 20});
  c.Rectangle({40, 80, 90, 120});
  c.SetWorldTransform({});
  c.SetRasterOp(platform::RasterOp::Xor);
  c.MoveTo({45, 75});
  c.LineTo({345, 75});
  c.SetRasterOp(platform::RasterOp::Copy);
  const platform::CanvasSize extent = c.TextExtent("measured");
  c.Rectangle({60, 160, 60 + extent.width, 160 + extent.height});
  c.FillPath();  // an end with no path draws nothing
}

TEST(PaintList, PlaysEveryCallAsTheCanvasDrawsIt) {
  render_test::EnsureGuiApp();
  for (const bool antialias : {true, false}) {
    const QImage direct = Direct(EveryCall, antialias);
    EXPECT_EQ(Played(EveryCall, antialias), direct) << (antialias ? "antialiased" : "aliased");
    EXPECT_NE(direct, White());
  }
}

TEST(PaintList, MeasuresTextsForTheDeviceItWillBePlayedOnto) {
  render_test::EnsureGuiApp();
  QImage image = White();
  image.setDotsPerMeterX(7000);  // a resolution far from the default changes the metrics
  image.setDotsPerMeterY(7000);
  const platform::Font font{"DejaVu Sans", 17, 400, false, false, 0};
  const platform::CanvasSize expected = render::MeasureText(font, "Wing rib 7", &image);
  PaintList list(&image);
  list.SetFont(font);
  const platform::CanvasSize got = list.TextExtent("Wing rib 7");
  EXPECT_EQ(got.width, expected.width);
  EXPECT_EQ(got.height, expected.height);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  canvas.SetFont(font);
  EXPECT_EQ(canvas.TextExtent("Wing rib 7").width, expected.width);
}

// Rich text paints through the painter itself: through a list it is painted when played, as text.
TEST(PaintList, RichTextIsPaintedWhenTheListIsPlayed) {
  render_test::EnsureGuiApp();
  render::RichTextRenderer renderer;
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs40 Spar cap\\par}";
  const Scene scene = [&](platform::Canvas& c) {
    ASSERT_TRUE(renderer.RenderToCanvas(rtf, 60, 20, c, {80, 90, 260, 150}));
  };
  const QImage direct = Direct(scene, true);
  EXPECT_NE(direct, White());
  EXPECT_EQ(Played(scene, true), direct);
  std::vector<int> cuts;
  EXPECT_EQ(Banded(scene, 3, cuts), direct);
}

// Many short elements of changing pens, with long lines through every band, wide and see-through
// pens, texts and a clip: enough drawing calls for every thread.
void Busy(platform::Canvas& c) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(-20, kWidth + 60), y(-20, kHeight + 80), step(-6, 6);
  const int calls = 90000;
  for (int i = 0; i < calls / 4; ++i) {
    const Rgba colour{std::uint8_t(i * 37), std::uint8_t(i * 91), std::uint8_t(i * 53),
                      std::uint8_t(i % 5 ? 255 : 120)};
    const double width = i % 9 == 0 ? 1.5 + (i % 4) : 0;
    c.SetPen(Pen::Solid(colour, width));
    c.BeginLineBatch();
    CanvasPoint p{x(random), y(random)};
    c.MoveTo(p);
    const double reach = i % 50 == 0 ? 40 : 1;  // now and then a line across several bands
    for (int k = 0; k < 3; ++k) {
      p = {p.x + step(random) * reach, p.y + step(random) * reach};
      c.LineTo(p);
    }
    c.EndLineBatch();
    if (i % 500 == 0) {
      c.SetFont({"DejaVu Sans", 11, 400, false, false, double(i % 90)});
      c.SetTextColor(colour);
      c.DrawText(p, "rib");
    }
    if (i % 700 == 0) c.Ellipse({p.x, p.y, p.x + 30, p.y + 12});
    if (i == calls / 8) c.SetClipRect({0, 0, kWidth * 0.7, kHeight * 2});
  }
  c.ResetClip();
}

// Each band count twice: first cut evenly, then where the first paint's calls lay.
TEST(PaintInBands, GivesThePictureOfOneThreadToThePixel) {
  render_test::EnsureGuiApp();
  const QImage direct = Direct(Busy, true);
  for (const int threads : {1, 2, 3, render::kMostPaintThreads}) {
    std::vector<int> cuts;
    EXPECT_EQ(Banded(Busy, threads, cuts), direct) << threads << " threads, even cuts";
    EXPECT_EQ(Banded(Busy, threads, cuts), direct) << threads << " threads, cuts of the last paint";
  }
}

// A drawing squeezed into a few rows gets its cuts among those rows at the next paint, and what
// the bands paint stays the picture of one pass.
TEST(PaintInBands, CutsFollowTheDrawing) {
  render_test::EnsureGuiApp();
  const Scene narrow = [](platform::Canvas& c) {
    c.SetPen(Pen::Solid({0, 0, 0, 255}));
    for (int i = 0; i < 30000; ++i) {
      c.MoveTo({double(i % 311), 140 + (i % 13) * 0.5});
      c.LineTo({double(i % 311) + 3, 141 + (i % 7) * 0.5});
    }
  };
  std::vector<int> cuts;
  const QImage direct = Direct(narrow, true);
  EXPECT_EQ(Banded(narrow, 3, cuts), direct);
  ASSERT_EQ(cuts.size(), 4u);
  // Canvas rows 140 to 147 are device rows 87 to 94 under the painter's shift.
  EXPECT_EQ(cuts.front(), 0);
  EXPECT_EQ(cuts.back(), kHeight);
  for (std::size_t i = 1; i + 1 < cuts.size(); ++i) {
    EXPECT_GE(cuts[i], 80) << i;
    EXPECT_LE(cuts[i], 100) << i;
  }
  EXPECT_EQ(Banded(narrow, 3, cuts), direct);
}

// Lines that follow one another are kept together and a band skips or plays them together: a
// band that skips some still carries the pen on from where they ended, under a new pen or
// transform as much as after a stroke longer than one run holds.
TEST(PaintInBands, StrokesCarryOnAcrossBandsAndChanges) {
  render_test::EnsureGuiApp();
  const Scene changing = [](platform::Canvas& c) {
    c.MoveTo({40, 55});
    for (int i = 1; i <= 24; ++i) {
      if (i % 4 == 1) c.SetPen(Pen::Solid({std::uint8_t(i * 10), 0, std::uint8_t(250 - i * 10), 255}, i % 3));
      if (i == 14) c.SetWorldTransform({1, 0, 0, 1, 7, -90});  // amid lines of one pen
      c.LineTo({40.0 + 11 * i, 55.0 + 9.5 * i});
    }
  };
  const Scene long_stroke = [](platform::Canvas& c) {
    c.SetPen(Pen::Solid({0, 0, 0, 255}));
    c.BeginLineBatch();
    c.MoveTo({40, 55});
    for (int i = 1; i <= 70000; ++i) c.LineTo({40.0 + (i % 280), 55.0 + (i % 190) * (i / 35000 + 1)});
    c.EndLineBatch();
    c.MoveTo({300, 60});  // a move alone, then a line from it
    c.LineTo({40, 280});
  };
  for (const auto& [name, scene] :
       {std::pair{"pen and transform changes", changing}, std::pair{"long stroke", long_stroke}}) {
    const QImage direct = Direct(scene, true);
    std::vector<int> cuts;
    EXPECT_EQ(Banded(scene, 3, cuts), direct) << name;
    EXPECT_EQ(Played(scene, true), direct) << name;
  }
}

// A failing drawing still ends every band's thread, and its failure comes out of the paint.
TEST(PaintInBands, AFailingDrawingEndsTheBandsAndIsThrown) {
  render_test::EnsureGuiApp();
  const Scene failing = [](platform::Canvas& c) {
    c.MoveTo({0, 0});
    c.LineTo({100, 100});
    throw std::runtime_error("element 17 cannot be drawn");
  };
  std::vector<int> cuts;
  EXPECT_THROW(Banded(failing, 3, cuts), std::runtime_error);
}

TEST(PaintInBands, OnlyUnclippedImagesUnderATranslation) {
  render_test::EnsureGuiApp();
  struct Case {
    const char* name;
    QImage::Format format;
    std::function<void(QPainter&)> set;
    bool bands;
  };
  const Case cases[] = {
      {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(-10, 20); }, true},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true},
      {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(0, 0, 5, 5); }, false},
      {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false},
      {"16-bit", QImage::Format_RGB16, [](QPainter&) {}, false},
  };
  for (const Case& c : cases) {
    QImage image(16, 16, c.format);
    image.fill(Qt::white);
    QPainter painter(&image);
    c.set(painter);
    EXPECT_EQ(render::PaintsInBands(painter), c.bands) << c.name;
  }
  QPainter idle;
  EXPECT_FALSE(render::PaintsInBands(idle));
  EXPECT_GE(render::PaintThreads(), 1);
  EXPECT_LE(render::PaintThreads(), render::kMostPaintThreads);
}

}  // namespace paint_list_test
