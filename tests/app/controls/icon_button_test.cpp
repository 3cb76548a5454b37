// The icon and hover buttons: where the icon and caption go in each state, the pressed offset and
// border, the grey icon, and offscreen: a quick double click gives two clicks, disabling hands the
// focus to the next tab stop, and the hover button shows the third of its strip for its state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "../AppTestSupport.h"
#include "app/controls/IconButtons.h"

namespace {

// Compares the results of PlanIconButton, GreyIcon and HoverImageRect with worked-out pixels, then
// sends made-up events to real CButtonOwnerDraw and CHoverButton widgets. The layout cases share
// one 100 x 40 client area and one 16 x 16 icon, so their expected coordinates follow from these
// two sizes. In the widget cases the events change the button's own state, and the outcome is read
// back through a click counter, the focus, Plan() or the pixels of grab().
const QSize kClient(100, 40);
const QSize kIcon(16, 16);

// A caption width of -1 means no caption at all, which is not the same as width 0. The icon is
// then centred both ways: (100 - 16) / 2 = 42 and (40 - 16) / 2 = 12.
TEST(IconButtonLayout, IconAloneIsCentred) {
  app::IconButtonState s;
  s.flat = false;
  const app::IconButtonPlan plan = app::PlanIconButton(s, kClient, kIcon, false, -1);
  EXPECT_EQ(plan.iconTopLeft, QPoint(42, 12));
  EXPECT_EQ(plan.border, app::IconButtonBorder::Raised);
  EXPECT_FALSE(plan.blackFrame);
}

TEST(IconButtonLayout, IconAndCaptionSideBySide) {
  struct Case {
    int textWidth;
    int iconLeft;
  };
  // left = 3 + (100 - text) / 2 - 16, never below 2.
  for (const Case& c : {Case{40, 17}, Case{90, 2}, Case{100, 2}, Case{0, 37}}) {
    // Width 40 gives 3 + 30 - 16 = 17, while 90 gives 3 + 5 - 16 = -8, which is held at 2. Width 0
    // still counts as a caption, so the icon lands at 37 and not at the centred 42.
    const app::IconButtonPlan plan = app::PlanIconButton(app::IconButtonState{}, kClient, kIcon, false, c.textWidth);
    EXPECT_EQ(plan.iconTopLeft.x(), c.iconLeft) << c.textWidth;
    // The caption rectangle starts at 3 + 16 = 19 whatever the text width, so it does not follow
    // the icon.
    EXPECT_EQ(plan.captionRect.left(), 19) << c.textWidth;
  }
}

TEST(IconButtonLayout, PressMovesIconAndCaptionAndSinksTheBorder) {
  app::IconButtonState s;
  s.flat = false;
  const app::IconButtonPlan up = app::PlanIconButton(s, kClient, kIcon, false, 40);
  s.selected = true;
  // Just the selected flag differs between the two plans, so the shift by (1, 1) and the new
  // border come from the press alone.
  const app::IconButtonPlan down = app::PlanIconButton(s, kClient, kIcon, false, 40);
  EXPECT_EQ(down.iconTopLeft - up.iconTopLeft, QPoint(1, 1));
  EXPECT_EQ(down.captionRect, up.captionRect.translated(1, 1));
  EXPECT_EQ(up.border, app::IconButtonBorder::Raised);
  EXPECT_EQ(down.border, app::IconButtonBorder::ShadowFrame);
  EXPECT_EQ(down.background, app::IconButtonBackground::Hovered);
  // A pressed check box keeps its icon in place.
  s.checkBox = true;
  EXPECT_EQ(app::PlanIconButton(s, kClient, kIcon, false, 40).iconTopLeft, up.iconTopLeft);
}

TEST(IconButtonLayout, FlatBordersFocusAndOutIcon) {
  // One state object is changed step by step from here on. Hovered and selected are reset before
  // the next flag is set, because a leftover flag would change the border that is expected.
  app::IconButtonState s;  // flat
  EXPECT_EQ(app::PlanIconButton(s, kClient, kIcon, true, -1).border, app::IconButtonBorder::None);
  EXPECT_TRUE(app::PlanIconButton(s, kClient, kIcon, true, -1).useOutIcon);
  s.hovered = true;
  EXPECT_EQ(app::PlanIconButton(s, kClient, kIcon, true, -1).border, app::IconButtonBorder::ThinRaised);
  EXPECT_FALSE(app::PlanIconButton(s, kClient, kIcon, true, -1).useOutIcon);
  s.hovered = false;
  s.selected = true;
  EXPECT_EQ(app::PlanIconButton(s, kClient, kIcon, true, -1).border, app::IconButtonBorder::ThinSunken);
  s.selected = false;
  s.focused = true;
  // A flat button does not show its focus unless drawFocusWhenFlat is set as well.
  EXPECT_FALSE(app::PlanIconButton(s, kClient, kIcon, true, -1).focusRect);
  s.drawFocusWhenFlat = true;
  // The focus rectangle keeps 3 pixels from every edge: 100 - 6 = 94 wide and 40 - 6 = 34 high.
  EXPECT_EQ(app::PlanIconButton(s, kClient, kIcon, true, -1).focusRectangle, QRect(3, 3, 94, 34));
  // A framed button with the focus gets the black outline and everything moves in by one.
  s.flat = false;
  const app::IconButtonPlan framed = app::PlanIconButton(s, kClient, kIcon, true, -1);
  EXPECT_TRUE(framed.blackFrame);
  EXPECT_EQ(framed.rect, QRect(1, 1, 98, 38));
  // The same 3 pixel margin now counts from the shrunken rectangle: it starts at 1 + 3 = 4 and
  // measures 98 - 6 = 92 by 38 - 6 = 32.
  EXPECT_EQ(framed.focusRectangle, QRect(4, 4, 92, 32));
}

TEST(IconButtonLayout, GreyIconKeepsBlackAndTransparency) {
  // This format stores colours not multiplied by alpha, so the third pixel keeps its 200, 100, 50
  // at alpha 0 and its grey value can still be checked. A premultiplied format would lose them.
  QImage icon(3, 1, QImage::Format_ARGB32);
  icon.setPixel(0, 0, qRgba(255, 255, 255, 255));
  icon.setPixel(1, 0, qRgba(0, 0, 0, 255));
  icon.setPixel(2, 0, qRgba(200, 100, 50, 0));
  const QImage grey = app::GreyIcon(icon);
  EXPECT_EQ(grey.pixel(0, 0), qRgba(255, 255, 255, 255));
  EXPECT_EQ(grey.pixel(1, 0), qRgba(0, 0, 0, 255));
  // 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2 -> 124
  EXPECT_EQ(qRed(grey.pixel(2, 0)), 124);
  EXPECT_EQ(qAlpha(grey.pixel(2, 0)), 0);
}

TEST(IconButtonLayout, HoverStripThirds) {
  EXPECT_EQ(app::HoverImageRect(QSize(96, 32), app::HoverImageFor(false, false)), QRect(0, 0, 32, 32));
  // Pressed wins over hovered: with both flags set the middle third is taken, and the last third
  // needs hover without a press. A third is 96 / 3 = 32 pixels wide.
  EXPECT_EQ(app::HoverImageRect(QSize(96, 32), app::HoverImageFor(true, true)), QRect(32, 0, 32, 32));
  EXPECT_EQ(app::HoverImageRect(QSize(96, 32), app::HoverImageFor(false, true)), QRect(64, 0, 32, 32));
}

void Click(QWidget& w, QEvent::Type type) {
  const QPointF at(5, 5);
  // buttons() reports what is still held after the event, hence NoButton for a release, while
  // button() names the left button in every case.
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class IconButtonWidget : public ::testing::Test {
 protected:
  // As a fixture member this is built before the test body creates its first widget and destroyed
  // after the body's widgets are gone. Qt needs the application object before any QWidget exists.
  apptest::ApplicationFirst app_;
};

TEST_F(IconButtonWidget, QuickDoubleClickGivesTwoClicks) {
  CButtonOwnerDraw button;
  button.resize(kClient);
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  Click(button, QEvent::MouseButtonPress);
  Click(button, QEvent::MouseButtonRelease);
  // Qt replaces the second press of a quick pair with a double-click event. Unless the button
  // treats it as a press, the release that follows has nothing to complete and the count stays at
  // 1.
  Click(button, QEvent::MouseButtonDblClick);
  Click(button, QEvent::MouseButtonRelease);
  EXPECT_EQ(clicks, 2);
}

TEST_F(IconButtonWidget, DisablingPassesTheFocusToTheNextTabStop) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* first = new QLineEdit;
  auto* button = new CButtonOwnerDraw;
  auto* after = new QLineEdit;
  // The layout hands the three controls to the page, which deletes them, and the order of adding
  // them gives the tab order that the test relies on.
  layout->addWidget(first);
  layout->addWidget(button);
  layout->addWidget(after);
  page.show();
  first->setFocus();
  // focusWidget() of the page remembers the focused child even when the window is not active, so
  // the check works offscreen. It also proves that the later move is caused by disabling the
  // button.
  ASSERT_EQ(page.focusWidget(), first);
  button->setEnabled(false);  // even though another control had the focus
  EXPECT_EQ(page.focusWidget(), after);
}

TEST_F(IconButtonWidget, FlatButtonLightsUpOnlyUnderTheMouse) {
  CButtonOwnerDraw button;
  QPixmap icon(16, 16);
  icon.fill(Qt::red);
  // A null pixmap is refused with 1, and 0 reports success.
  EXPECT_EQ(button.SetIcon(QPixmap()), 1);
  EXPECT_EQ(button.SetIconWithGreyOut(icon), 0);
  button.resize(kClient);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  EXPECT_TRUE(button.IsHovered());
  EXPECT_EQ(button.Plan().border, app::IconButtonBorder::ThinRaised);
  // The hovered icon is the coloured one; the released one is grey.
  QImage shown = button.grab().toImage();
  // The icon covers x 42 to 57 and y 12 to 27, so (50, 20) samples the icon itself and not the
  // button face.
  EXPECT_EQ(shown.pixelColor(50, 20), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_FALSE(button.IsHovered());
  shown = button.grab().toImage();
  const QColor grey = shown.pixelColor(50, 20);
  // Equal red and green are enough to tell the two icons apart, since the coloured one has 255 and
  // 0 there.
  EXPECT_EQ(grey.red(), grey.green());
  button.SetFlat(false);
  // Hover is tracked for flat buttons, so the same enter event leaves a framed one unhovered.
  QApplication::sendEvent(&button, &enter);
  EXPECT_FALSE(button.IsHovered());
}

TEST_F(IconButtonWidget, HoverButtonShowsOneThirdOfItsStrip) {
  QPixmap strip(96, 32);
  {
    // The enclosing block ends the painter, so painting on the strip is finished before LoadBitmap
    // receives it.
    QPainter p(&strip);
    p.fillRect(0, 0, 32, 32, Qt::red);
    p.fillRect(32, 0, 32, 32, Qt::green);
    p.fillRect(64, 0, 32, 32, Qt::blue);
  }
  CHoverButton button;
  button.move(7, 9);
  // Loading the strip sizes the button to one third of it, 32 x 32, and must leave the position
  // set by move() alone.
  button.LoadBitmap(strip);
  EXPECT_EQ(button.size(), QSize(32, 32));
  EXPECT_EQ(button.pos(), QPoint(7, 9));
  EXPECT_EQ(button.grab().toImage().pixelColor(16, 16), QColor(Qt::red));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.grab().toImage().pixelColor(16, 16), QColor(Qt::blue));
  // The mouse is still over the button, so green shows that the pressed image takes precedence
  // over the hovered one.
  button.setDown(true);
  EXPECT_EQ(button.grab().toImage().pixelColor(16, 16), QColor(Qt::green));
  button.SetToolTipText("Zoom In", true);
  EXPECT_EQ(button.toolTip(), "Zoom In");
  // With false the text passed in is ignored and the tooltip is cleared.
  button.SetToolTipText("Zoom In", false);
  EXPECT_TRUE(button.toolTip().isEmpty());
}

}  // namespace
