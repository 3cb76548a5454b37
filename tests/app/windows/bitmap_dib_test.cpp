// Off-screen bitmaps and drawing aids: the section layouts per depth, the fixed palettes, the
// view's bitmap remade at a new size, the information box's measure and drawing, and the
// mapped-colour button's images.
#include <gtest/gtest.h>

#include <QPainter>

#include "../AppTestSupport.h"
#include "app/controls/DrawingAids.h"
#include "app/windows/BitmapDib.h"

namespace {

TEST(DibSection, HeaderAndTableByDepth) {
  struct Case {
    int bits;
    // A clrUsed of 0 in a bitmap header means the full table for the depth, so the 1-bit row has 0
    // here and still 2 table entries.
    std::uint32_t compression, clrUsed;
    int tableSize;
    // Masks go with the bit-field depths only, in the order red, green, blue. At 16 bits each
    // colour has 5 bits, which leaves the top bit unused.
    std::vector<std::uint32_t> masks;
  } cases[] = {
      {1, kBiRgb, 0, 2, {}},     {4, kBiRgb, 16, 16, {}},
      {8, kBiRgb, 256, 256, {}}, {16, kBiBitfields, 0, 0, {0x7C00, 0x03E0, 0x001F}},
      {24, kBiRgb, 0, 0, {}},    {32, kBiBitfields, 0, 0, {0xFF0000, 0x00FF00, 0x0000FF}},
  };
  for (const Case& c : cases) {
    const app::DibLayout d = app::DescribeDibSection(100, 50, c.bits);
    // 40 bytes is the size of the Windows BITMAPINFOHEADER.
    EXPECT_EQ(d.header.size, 40u);
    EXPECT_EQ(d.header.width, 100);
    EXPECT_EQ(d.header.height, 50);  // positive: bottom-up
    EXPECT_EQ(d.header.planes, 1);
    EXPECT_EQ(d.header.bitCount, c.bits);
    EXPECT_EQ(d.header.compression, c.compression) << c.bits;
    EXPECT_EQ(d.header.clrUsed, c.clrUsed) << c.bits;
    EXPECT_EQ(d.colourTable.size(), c.tableSize) << c.bits;
    EXPECT_EQ(d.masks, c.masks) << c.bits;
  }
  EXPECT_EQ(app::DescribeDibSection(100, 50, 8).colourTable, CreatePalette256());
  EXPECT_EQ(app::DescribeDibSection(10, 10, 4).colourTable[1], qRgb(0, 0, 128));  // dark blue second
}

TEST(DibSection, ThePalettesGivenEntries) {
  const QVector<QRgb> p = CreatePalette256();
  ASSERT_EQ(p.size(), 256);
  EXPECT_EQ(p[0], qRgb(0, 0, 0));
  EXPECT_EQ(p[8], qRgb(192, 220, 192));
  EXPECT_EQ(p[9], qRgb(166, 202, 240));
  EXPECT_EQ(p[10], qRgb(255, 240, 212));
  EXPECT_EQ(p[15], qRgb(255, 170, 37));
  // The greys fall in steps of 12, so entry 240 + i is 74 - 12 * i; entry 245 is 74 - 60 = 14.
  const QRgb greys[] = {qRgb(74, 74, 74), qRgb(62, 62, 62), qRgb(50, 50, 50),
                        qRgb(38, 38, 38), qRgb(26, 26, 26), qRgb(14, 14, 14)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[240 + i], greys[i]) << 240 + i;
  EXPECT_EQ(p[246], qRgb(255, 251, 240));
  EXPECT_EQ(p[247], qRgb(160, 160, 164));
  EXPECT_EQ(p[255], qRgb(255, 255, 255));
  const QVector<QRgb> sixteen = app::Palette16();
  // The lighter grey comes before the darker one, so the entries do not run from dark to light at
  // this point.
  EXPECT_EQ(sixteen[7], qRgb(192, 192, 192));
  EXPECT_EQ(sixteen[8], qRgb(128, 128, 128));
  EXPECT_EQ(sixteen[15], qRgb(255, 255, 255));
}

TEST(DibSection, ImagesAndRefusals) {
  // RGB555 agrees with the 16-bit masks of the layout (0x7C00, 0x03E0, 0x001F); a 565 format would
  // read the green bits differently.
  EXPECT_EQ(CreateDibSection(100, 50, 16).format(), QImage::Format_RGB555);
  EXPECT_EQ(CreateDibSection(100, 50, 24).format(), QImage::Format_RGB888);
  EXPECT_EQ(CreateDibSection(100, 50, 32).format(), QImage::Format_RGB32);
  EXPECT_EQ(CreateDibSection(100, 50, 8).colorTable(), CreatePalette256());
  EXPECT_EQ(CreateDibSection(9, 3, 1).format(), QImage::Format_Mono);
  // An unsupported depth, a zero or negative side and a side one past the limit all give a null
  // image, so a caller has to test isNull before using the result.
  EXPECT_TRUE(CreateDibSection(100, 50, 7).isNull());
  EXPECT_TRUE(CreateDibSection(0, 50, 24).isNull());
  EXPECT_TRUE(CreateDibSection(100, -1, 24).isNull());
  EXPECT_TRUE(CreateDibSection(kMaxDibSide + 1, 1, 24).isNull());
}

TEST(DibSection, ThePalettedFormTakesTheCallersQuadsForOneAndEightBits) {
  // Each quad is four bytes in the order blue, green, red and a fourth byte left at 0 here, the
  // reverse of the argument order of qRgb. 256 quads are enough for the 8-bit case.
  std::vector<std::uint8_t> quads(256 * 4, 0);
  quads[0] = 10, quads[1] = 20, quads[2] = 30;  // entry 0: blue 10, green 20, red 30
  quads[4] = 1, quads[5] = 2, quads[6] = 3;     // entry 1
  EXPECT_EQ(CreateDibSectionPalette(8, 8, 8, quads).colorTable()[0], qRgb(30, 20, 10));
  const QImage mono = CreateDibSectionPalette(8, 8, 1, quads);
  // At one bit only the first two quads become colours, although 256 are passed.
  EXPECT_EQ(mono.colorTable(), (QVector<QRgb>{qRgb(30, 20, 10), qRgb(3, 2, 1)}));
  EXPECT_EQ(CreateDibSectionPalette(8, 8, 4, quads).colorTable(), app::Palette16());  // 4 bits: fixed
}

TEST(BitmapDib, CreatingAgainLeavesOneBitmapOfTheNewSize) {
  apptest::EnsureApplication();
  const QImage screen(4, 4, QImage::Format_RGB32);
  CBitmapDib bitmap;
  ASSERT_TRUE(bitmap.Create(screen, 100, 50));
  ASSERT_TRUE(bitmap.Create(screen, 30, 20));
  EXPECT_EQ(bitmap.Image().size(), QSize(30, 20));
  EXPECT_EQ(bitmap.Image().depth(), 32);
  // A refused size does not keep the earlier 30 by 20 bitmap: the object is null afterwards.
  EXPECT_FALSE(bitmap.Create(screen, 0, 20));
  EXPECT_TRUE(bitmap.IsNull());
}

TEST(InfoBox, MeasuresAndStacksItsLines) {
  apptest::EnsureApplication();
  CRiquadroInfo box;
  box.left = 10;
  box.top = 20;
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Qt images share their pixels until one is changed, so painting on image leaves this copy white
  // for the comparisons below.
  const QImage blank = image;
  {
    // The painter has a block of its own so that it has finished before the image is compared or
    // painted again; an image takes one active painter at a time.
    QPainter p(&image);
    box.Draw(p);  // no lines: nothing
  }
  EXPECT_EQ(image, blank);
  box.lines = {"X: 12.5", "Y: 3.25 mm", "Length: 100"};
  const QRect r = box.GetRect();
  const int lineHeight = QFontMetrics(box.Font()).height();
  EXPECT_EQ(r.topLeft(), QPoint(10, 20));
  // Each of the three lines brings two vertical margins. With a line height of 16 and a margin of
  // 2 the box would be 3 * 16 + 6 * 2 = 60 high.
  EXPECT_EQ(r.height(), 3 * lineHeight + 6 * box.verticalMargin);
  int widest = 0;
  // The widths are measured with the box's own font, so the test holds whatever fonts the machine
  // has.
  for (const QString& line : box.lines) widest = std::max(widest, QFontMetrics(box.Font()).horizontalAdvance(line));
  EXPECT_EQ(r.width(), widest + 2 * box.horizontalMargin);
  for (int i = 0; i + 1 < 3; ++i) EXPECT_GE(box.LineTop(i + 1), box.LineTop(i) + lineHeight);
  // QRect::bottom() is the last row inside, one less than top plus height. A box 60 high at 20 has
  // bottom 79, and its last line may end at 80.
  EXPECT_LE(box.LineTop(2) + lineHeight, r.bottom() + 1);
  {
    QPainter p(&image);
    box.Draw(p);
  }
  EXPECT_EQ(image.pixel(r.right() - 2, r.center().y()), qRgb(255, 255, 225));  // the background inside
  // The lines are still set, so only the flag can keep this drawing empty.
  box.visible = false;
  QImage hidden = blank;
  {
    QPainter p(&hidden);
    box.Draw(p);
  }
  EXPECT_EQ(hidden, blank);
}

TEST(MappedButton, ImageChoiceAndSize) {
  // The rows fix an order of precedence: the first argument wins over the second, and the second
  // over the third. The third one false gives the disabled image only when the other two are
  // false.
  EXPECT_EQ(app::MappedButtonImageFor(true, true, false), app::kImagePressed);
  EXPECT_EQ(app::MappedButtonImageFor(false, true, false), app::kImageFocused);
  EXPECT_EQ(app::MappedButtonImageFor(false, false, false), app::kImageDisabled);
  EXPECT_EQ(app::MappedButtonImageFor(false, false, true), app::kImageNormal);
  apptest::EnsureApplication();
  QImage bitmap(80, 20, QImage::Format_RGB32);
  bitmap.fill(qRgb(192, 192, 192));
  CMappedBitmapButton button;
  ASSERT_TRUE(button.LoadBitmap(bitmap));
  // The bitmap is a strip of four images side by side, so 80 by 20 gives 20 by 20 for each, and
  // the button takes the size of one image.
  EXPECT_EQ(button.ImageSize(), QSize(20, 20));
  button.SizeToContent();
  EXPECT_EQ(button.size(), QSize(20, 20));
  QPalette palette;
  // The colour 1, 2, 3 does not occur in the bitmap, so finding it in a pixel that was filled with
  // 192 grey shows that the grey was replaced.
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  EXPECT_EQ(app::MapButtonColours(bitmap, palette).pixel(5, 5), qRgb(1, 2, 3));  // the face follows the palette
  EXPECT_FALSE(button.LoadBitmap(QImage()));
}

}  // namespace
