// The label controls: the coloured label's style switches (kept across calls, alignment
// replaced), its painting of an ampersand as itself, and the link label's font size, colour and
// click notification.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>

#include "../AppTestSupport.h"
#include "app/controls/Labels.h"

namespace {

// Builds label styles with ApplyLabelFont, turns them into fonts with MakeLabelFont and compares
// what CLabelColore paints with a reference drawn from the same style. ApplyLabelFont takes the
// previous style and returns the next one, so the style has to be passed from call to call for
// switches to add up. The last test works on CLabelLampeggiante, whose font height, colour and
// click handler are set directly on the widget.
TEST(LabelColore, StylesAccumulateAndAlignmentIsReplaced) {
  app::LabelColoreStyle s = app::ApplyLabelFont({}, "Verdana", 10, Qt::red, kLabelBold | kLabelCentre);  // 0x21
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.centre);
  s = app::ApplyLabelFont(s, "Verdana", 10, Qt::black, 0);
  EXPECT_TRUE(s.bold);  // a left-out bit does not switch bold off
  EXPECT_TRUE(s.left);
  EXPECT_FALSE(s.centre);
  struct Case {
    int flags;
    bool centre, left, right;
  } cases[] = {{0x80, false, false, true}, {0xA0, true, false, false}, {0x40, false, true, false}};
  // 0xA0 is 0x80 and 0x20 together, right and centre, and centre wins. No alignment bit at all
  // means left, as the call with flags 0 shows.
  for (const Case& c : cases) {
    const app::LabelColoreStyle a = app::ApplyLabelFont({}, "Verdana", 8, Qt::black, c.flags);
    EXPECT_EQ(a.centre, c.centre) << c.flags;
    EXPECT_EQ(a.left, c.left) << c.flags;
    EXPECT_EQ(a.right, c.right) << c.flags;
  }
}

TEST(LabelColore, FontWeightsSwitchesAndHeight) {
  apptest::EnsureApplication();
  const int flags = kLabelBold | kLabelItalic | kLabelUnderline | kLabelStrikeOut;
  const app::LabelColoreStyle s = app::ApplyLabelFont({}, "Verdana", -12, Qt::black, flags);
  const QFont f = app::MakeLabelFont(s);
  // Bold uses weight 900, heavier than Qt's own Bold of 700, and a default style gives 400.
  EXPECT_EQ(f.weight(), 900);
  EXPECT_TRUE(f.italic() && f.underline() && f.strikeOut());
  // A negative height is a character height in pixels, so -12 becomes a pixel size of 12.
  EXPECT_EQ(f.pixelSize(), 12);
  EXPECT_EQ(app::MakeLabelFont(app::LabelColoreStyle{}).weight(), 400);
  // Height 0 has to be replaced by a usable size, since Qt accepts only pixel sizes above zero.
  EXPECT_GT(app::MakeLabelFont(app::ApplyLabelFont({}, "Verdana", 0, Qt::black, 0)).pixelSize(), 0);
}

TEST(LabelColore, AnAmpersandIsPaintedAsItself) {
  apptest::EnsureApplication();
  CLabelColore label;
  label.resize(120, 30);
  label.SetFont("DejaVu Sans", 16, Qt::black, 0);
  label.setText("A&B");
  // Images of different formats never compare equal, so the grab is brought to the format of the
  // reference image.
  const QImage painted = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  auto draw = [&](int extraFlags) {
    QImage image(painted.size(), QImage::Format_RGB32);
    // The reference must match the label's background, font and text flags exactly, because the
    // comparison covers every pixel.
    image.fill(label.palette().color(QPalette::Button));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setFont(app::MakeLabelFont(label.Style()));
    p.drawText(QRect(QPoint(0, 0), image.size()), app::LabelTextFlags(label.Style()) | extraFlags, "A&B");
    return image;
  };
  EXPECT_EQ(painted, draw(0));
  // Guards the check above: if both ways of drawing looked alike, for instance because no text
  // appeared, equality would prove nothing.
  EXPECT_NE(painted, draw(Qt::TextShowMnemonic));  // the mnemonic form hides the '&'
}

TEST(LabelLampeggiante, FontSizeColourAndNotify) {
  apptest::EnsureApplication();
  CLabelLampeggiante label;
  EXPECT_LT(label.LogFontHeight(), 0);  // the GUI font's character height
  label.SetFontSize(12);
  // The size is stored as a negative height, while the Qt font gets the positive 12.
  EXPECT_EQ(label.LogFontHeight(), -12);
  EXPECT_EQ(label.font().pixelSize(), 12);
  label.SetTextColor(QColor(0, 0, 255));
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));

  int clicks = 0;
  label.SetClickHandler([&clicks] { ++clicks; });
  auto click = [&label] {
    // A press with no release is enough to reach the click handler.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &press);
  };
  click();
  EXPECT_EQ(clicks, 1);  // notify is on at construction
  label.SetNotify(false);
  click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
