// Rich-text boxes painted by the QTextDocument engine: the rendered picture has dark text where
// the text is and nothing elsewhere, and a box drawn through the render context onto a QImage
// shows its text inside the box and leaves everything outside untouched.
#include <gtest/gtest.h>

#include <QImage>

#include "RenderTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "render/QtCanvas.h"
#include "render/RichTextRenderer.h"

namespace {

const char* const kBigText = "{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs96\\b\\qc MMMM\\par MMMM}";

class RichTextRenderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    render_test::EnsureGuiApp();
    render::InstallRichTextRenderer();
  }
  static void TearDownTestSuite() { SetRichTextEngine(nullptr); }
};

bool Dark(QColor c) { return c.alpha() > 128 && c.lightness() < 100; }

TEST_F(RichTextRenderTest, PictureHoldsDarkTextAndTransparentPaper) {
  render::RichTextRenderer engine;
  // A page of 100 x 50 mm on 200 x 100 pixels: 48 pt is about 34 pixels high.
  const platform::Image picture = engine.RenderImage(kBigText, 100, 50, 200, 100);
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 100);
  int dark = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const platform::Rgba p = picture.pixel(x, y);
      dark += p.a > 128 && p.r < 100 && p.g < 100 && p.b < 100;
    }
  EXPECT_GT(dark, 200);
  // Centred lines leave both side strips of the page bare.
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(picture.pixel(2, y).a, 0) << y;
    EXPECT_EQ(picture.pixel(197, y).a, 0) << y;
  }
  EXPECT_GT(engine.Measure(kBigText, 100), 25.0);
  EXPECT_LT(engine.Measure(kBigText, 100), 60.0);
}

TEST_F(RichTextRenderTest, BadSizesRenderNothing) {
  render::RichTextRenderer engine;
  EXPECT_TRUE(engine.RenderImage(kBigText, 0, 50, 200, 100).empty());
  EXPECT_TRUE(engine.RenderImage(kBigText, 100, 50, -1, 100).empty());
  EXPECT_TRUE(engine.RenderImage(kBigText, std::nan(""), 50, 200, 100).empty());
  EXPECT_TRUE(engine.RenderImage(kBigText, 100, 50, 1 << 30, 1 << 30).empty());
}

TEST_F(RichTextRenderTest, BoxShowsItsTextInsideAndNothingOutside) {
  for (double angle : {0.0, 0.2}) {
    CCadElement e(1);
    RichTextArgs args;
    args.text = kBigText;
    args.insertion.x = 100;
    args.insertion.y = 100;
    args.width = 160;
    args.height = 100;
    args.angle = angle;
    args.whiteBackground = 0;
    e.SetRichText(args);

    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      render::QtCanvas canvas(&image);
      ASSERT_TRUE(canvas.IsActive());
      CScalaVideo mapping;
      mapping.scaleX = 1;
      mapping.scaleY = -1;
      mapping.originY = 200;
      RenderContext context;
      context.Begin(canvas, mapping, RenderContext::kNoColour);
      e.DrawRichText(context);
      context.End();
    }
    // The box spans pixels 20..180 across and 50..150 down (unturned); a turned one stays within
    // its circumscribed circle.
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        if (!Dark(image.pixelColor(x, y))) continue;
        const bool inBox = angle == 0.0 ? (x >= 20 && x < 180 && y >= 50 && y < 150)
                                        : std::hypot(x - 100.0, y - 100.0) <= std::hypot(80.0, 50.0) + 1;
        (inBox ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 200) << angle;
    EXPECT_EQ(outside, 0) << angle;
  }
}

}  // namespace
