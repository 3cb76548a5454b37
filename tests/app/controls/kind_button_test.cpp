// The push button with kinds and styles: the switches of each kind, the checked state through the
// setter and through clicks inside and outside, the layout of bitmap, text, arrow and focus
// rectangle, and offscreen a mode-bar toggle clicked on and off.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/controls/KindButton.h"

namespace {

// Drives KindButtonLogic without a widget, then repeats the central toggle case on a real
// CBottoneGradiente. SetKind and SetStyle choose the behaviour, Press, Release, SetCheck and
// MouseEnter change the state, and Plan turns that state plus the sizes passed in into rectangles
// and frame types. The logic object remembers its state between calls, so the order of calls
// inside a test matters: later expectations build on earlier presses and kinds.
struct KindCase {
  int kind;
  app::KindSwitches on;
};

TEST(KindButtonLogic, EveryKindSetsItsSwitches) {
  // The inner braces fill KindSwitches in the order its fields are declared, so reordering those
  // fields would change the meaning of this table without a compile error.
  const std::vector<KindCase> cases = {
      {0, {true, false, false, false, false}},
      {1, {}},
      {2, {false, true, false, false, false}},
      {3, {false, false, true, false, false}},
      {4, {false, true, true, false, false}},
      {5, {false, false, false, true, false}},
      {6, {false, true, false, true, false}},
      {7, {}},
      {8, {false, true, false, false, false}},
      {9, {}},
      {10, {}},
      {11, {true, false, false, false, true}},
  };
  // The checks name the kind on failure, because the loop would otherwise not tell which row was
  // wrong.
  for (const KindCase& c : cases) {
    app::KindButtonLogic b;
    b.SetKind(6);  // every switch starts from another kind's
    b.SetKind(c.kind);
    const app::KindSwitches& s = b.Switches();
    EXPECT_EQ(b.Kind(), c.kind);
    EXPECT_EQ(s.noFrame, c.on.noFrame) << c.kind;
    EXPECT_EQ(s.hotTracking, c.on.hotTracking) << c.kind;
    EXPECT_EQ(s.dropDown, c.on.dropDown) << c.kind;
    EXPECT_EQ(s.splitDropDown, c.on.splitDropDown) << c.kind;
    EXPECT_EQ(s.hyperlink, c.on.hyperlink) << c.kind;
  }
}

TEST(KindButtonLogic, KindBeyondElevenKeepsTheOldKindWithoutSwitches) {
  app::KindButtonLogic b;
  b.SetKind(4);
  // The refused number still has an effect: the switches of kind 4 are cleared although Kind()
  // goes on returning 4.
  b.SetKind(12);
  EXPECT_EQ(b.Kind(), 4);
  EXPECT_FALSE(b.Switches().hotTracking || b.Switches().dropDown);
  // Kind 4 has the drop-down switch, so a plan made before the refused call would be the one with
  // an arrow. Plan therefore goes by the switches here and not by the kind number.
  EXPECT_FALSE(b.Plan({80, 24}, {}, 13, {20, 10}, false, false, false).arrow);
  b.SetKind(7);
  b.SetKind(12);
  // Toggling depends on the stored kind and not on the switches, so it survives the refused call.
  // Release returns true when it changed the checked state.
  EXPECT_TRUE(b.Release(true));  // still toggles as kind 7
  EXPECT_TRUE(b.Checked());
}

TEST(KindButtonLogic, CheckedStateByKind) {
  struct Case {
    int kind;
    bool stored;          // SetCheck(true) is kept
    bool afterTwoClicks;  // two clicks inside from unchecked
  };
  // Two clicks tell a toggle from a latch: 7, 8 and 9 go on and off again, while 10 stays on after
  // the second click. Kinds 1 and 3 never take a checked state, neither from SetCheck nor from
  // clicks.
  for (const Case& c : {Case{1, false, false}, Case{3, false, false}, Case{7, true, false}, Case{8, true, false},
                        Case{9, true, false}, Case{10, true, true}}) {
    app::KindButtonLogic b;
    b.SetKind(c.kind);
    EXPECT_EQ(b.SetCheck(true), c.stored) << c.kind;
    EXPECT_EQ(b.Checked(), c.stored) << c.kind;
    // Undoes the SetCheck above, so that the two clicks start from unchecked for each kind.
    b.SetCheck(false);
    b.Release(true);
    b.Release(true);
    EXPECT_EQ(b.Checked(), c.afterTwoClicks) << c.kind;
  }
  app::KindButtonLogic t;
  t.SetKind(kKindToggle);
  EXPECT_FALSE(t.Release(false));  // released outside: unchanged
  EXPECT_FALSE(t.Checked());
  t.SetCheck(true);
  t.SetKind(kKindToggle);  // setting a toggle kind keeps the state; any other clears it
  EXPECT_TRUE(t.Checked());
  t.SetKind(kKindCheckBox);
  EXPECT_FALSE(t.Checked());
}

TEST(KindButtonLogic, StylesOutsideTheRangeAreIgnored) {
  app::KindButtonLogic b;
  b.SetStyle(kStyleBitmapText);
  // Values outside the range are neither clamped nor turned into a default; the last accepted
  // style stays.
  b.SetStyle(4);
  b.SetStyle(-1);
  EXPECT_EQ(b.Style(), kStyleBitmapText);
}

TEST(KindButtonLogic, ToggleWithBitmapAndText) {
  app::KindButtonLogic b;
  b.SetKind(kKindToggle);
  b.SetStyle(kStyleBitmapText);
  const QSize bitmap(16, 16);
  app::KindButtonPlan plan = b.Plan({80, 24}, bitmap, 13, {30, 12}, false, false, false);
  // The bitmap sits 5 pixels from the left and is centred vertically: (24 - 16) / 2 = 4.
  EXPECT_EQ(plan.bitmapRect, QRect(5, 4, 16, 16));
  // The text starts 5 pixels after the bitmap, 5 + 16 + 5 = 26, and takes the rest of the width,
  // 80 - 26 = 54, not just its measured 30. Its top is (24 - 12) / 2 = 6.
  EXPECT_EQ(plan.textRect, QRect(26, 6, 54, 12));
  EXPECT_EQ(plan.frame, app::KindFrame::PushButton);
  EXPECT_FALSE(plan.heavyText);
  b.SetCheck(true);
  plan = b.Plan({80, 24}, bitmap, 13, {30, 12}, false, false, false);
  EXPECT_TRUE(plan.heavyText);
  EXPECT_TRUE(plan.frameChecked);
  // Held down: bitmap and text move by one pixel.
  plan = b.Plan({80, 24}, bitmap, 13, {30, 12}, true, false, false);
  EXPECT_EQ(plan.bitmapRect.topLeft(), QPoint(6, 5));
  EXPECT_EQ(plan.textRect.topLeft(), QPoint(27, 7));
  // No room past the bitmap and its margins: the bitmap alone.
  EXPECT_TRUE(b.Plan({26, 24}, bitmap, 13, {30, 12}, false, false, false).textRect.isEmpty());
  // At width 26 nothing is left after the 26 pixels for bitmap and margins, while 27 leaves one
  // pixel, which is enough for a text rectangle.
  EXPECT_FALSE(b.Plan({27, 24}, bitmap, 13, {30, 12}, false, false, false).textRect.isEmpty());
}

TEST(KindButtonLogic, CentredTextArrowsAndFocus) {
  app::KindButtonLogic b;  // kind 1, style 2
  app::KindButtonPlan plan = b.Plan({100, 20}, {}, 13, {40, 10}, false, false, false);
  // With text alone both directions are centred: (100 - 40) / 2 = 30 and (20 - 10) / 2 = 5.
  EXPECT_EQ(plan.textRect, QRect(30, 5, 40, 10));
  EXPECT_TRUE(plan.bitmapRect.isEmpty());
  b.SetKind(3);
  plan = b.Plan({100, 20}, {}, 13, {40, 10}, false, false, false);
  EXPECT_EQ(plan.arrowTopLeft, QPoint(90, 12));
  // The arrow takes 6 pixels from the width used for centring: (94 - 40) / 2 = 27 instead of 30.
  EXPECT_EQ(plan.textRect.left(), 27);  // centred in 94 pixels
  b.SetKind(5);
  plan = b.Plan({100, 20}, {}, 13, {40, 10}, false, false, false);
  EXPECT_TRUE(plan.separator);
  EXPECT_EQ(plan.separatorRect, QRect(85, 3, 2, 14));
  // 100 - 18 = 82 is the first column of the arrow part, and 81, tried further down, is the last
  // column of the main part.
  b.Press(82, 100);  // the rightmost 18 pixels are the arrow part
  EXPECT_TRUE(b.ArrowPressed());
  plan = b.Plan({100, 20}, {}, 13, {40, 10}, true, false, false);
  // While the arrow part is held, the frame is drawn around that part alone. The main part stays
  // up, its content does not shift, and the separator is left out.
  EXPECT_TRUE(plan.arrowPartFrame);
  EXPECT_FALSE(plan.separator);
  EXPECT_FALSE(plan.offset);
  EXPECT_FALSE(plan.framePushed);
  // Ends the arrow press, so that the press at 81 starts afresh.
  b.Release(true);
  b.Press(81, 100);
  EXPECT_FALSE(b.ArrowPressed());
  b.SetFocusStyle(kFocusStyleDefaultFrame);
  plan = b.Plan({100, 20}, {}, 13, {40, 10}, false, true, true);
  // Given by its corners, which QRect counts as inside: 80 x 12 pixels. The right edge at 83 stops
  // short of the separator at 85.
  EXPECT_EQ(plan.focusRectangle, QRect(QPoint(4, 4), QPoint(83, 15)));
  EXPECT_TRUE(plan.defaultFrame);
  b.SetKind(2);  // hot tracking: flat until the mouse comes, no focus rectangle
  plan = b.Plan({100, 20}, {}, 13, {40, 10}, false, true, true);
  EXPECT_EQ(plan.frame, app::KindFrame::Flat);
  EXPECT_FALSE(plan.focusRect);
  b.MouseEnter();
  // Once the mouse is over it, a held hot-tracking button sinks with the thin border and no longer
  // stays flat.
  EXPECT_EQ(b.Plan({100, 20}, {}, 13, {40, 10}, true, false, false).frame, app::KindFrame::ThinSunken);
}

TEST(KindButtonLogic, CheckBoxImageAfterTheBitmap) {
  app::KindButtonLogic b;
  b.SetKind(kKindCheckBox);
  b.SetStyle(kStyleBitmapText);
  // The button is planned as held down, yet a check box has no frame to sink and its content does
  // not move.
  app::KindButtonPlan plan = b.Plan({100, 21}, {16, 16}, 13, {30, 12}, true, false, false);
  EXPECT_EQ(plan.frame, app::KindFrame::None);
  EXPECT_FALSE(plan.offset);
  // The box follows the bitmap with the same 5 pixel gaps: 5 + 16 + 5 = 26, then the text at 26 +
  // 13 + 5 = 44. Its top is (21 - 13) / 2 = 4.
  EXPECT_EQ(plan.checkImageRect, QRect(26, 4, 13, 13));
  EXPECT_EQ(plan.textRect.left(), 44);
  plan = b.Plan({100, 21}, {}, 13, {30, 12}, false, false, false);
  // Without a bitmap the box starts at the very edge, with no 5 pixel margin.
  EXPECT_EQ(plan.checkImageRect.left(), 0);
}

// Takes the position as a parameter so that a release can land outside the widget. Sending the
// event directly skips the window system, which would otherwise pick the receiver.
void Mouse(QWidget& w, QEvent::Type type, QPointF at) {
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

class KindButtonWidget : public ::testing::Test {
 protected:
  // Comes to life before the widgets of a test body, since Qt needs an application object before
  // the first QWidget.
  apptest::ApplicationFirst app_;
};

TEST_F(KindButtonWidget, ModeToggleClickedInsideAndOutside) {
  CBottoneGradiente button;
  QPixmap bitmap(16, 16);
  bitmap.fill(Qt::magenta);
  bitmap.setDevicePixelRatio(1);
  button.SetBitmap(bitmap);
  button.SetTipo(kKindToggle);
  button.SetStyle(kStyleBitmapText);
  button.setText("SNAP");
  button.resize(80, 24);
  std::vector<bool> changes;
  // Records the signal's values in order, so an emission without a real change would show up as an
  // extra entry.
  QObject::connect(&button, &CBottoneGradiente::CheckChanged, [&](bool on) { changes.push_back(on); });
  Mouse(button, QEvent::MouseButtonPress, {10, 10});
  Mouse(button, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_TRUE(button.GetCheck());
  Mouse(button, QEvent::MouseButtonPress, {10, 10});
  Mouse(button, QEvent::MouseButtonRelease, {200, 10});  // released outside
  EXPECT_TRUE(button.GetCheck());
  Mouse(button, QEvent::MouseButtonPress, {10, 10});
  // Any point inside the 80 x 24 button completes the click; the release need not be where the
  // press was.
  Mouse(button, QEvent::MouseButtonRelease, {70, 20});
  EXPECT_FALSE(button.GetCheck());
  // Three press and release pairs give two entries, because the one released outside changed
  // nothing and must not be reported.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The magenta bitmap is all transparent: the face shows through it.
  const QImage shown = button.grab().toImage();
  // (12, 12) lies inside the bitmap, which covers x 5 to 20 and y 4 to 19, and left of the text at
  // 26.
  EXPECT_NE(shown.pixelColor(12, 12), QColor(Qt::magenta));
  button.setEnabled(false);
  // The state is unchecked here, so a click that got through to the disabled button would turn it
  // on.
  Mouse(button, QEvent::MouseButtonPress, {10, 10});
  Mouse(button, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_FALSE(button.GetCheck());
}

}  // namespace
