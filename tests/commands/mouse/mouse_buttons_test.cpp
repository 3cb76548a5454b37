// The button gestures replayed as press, move and release sequences over a recording view: the
// click-or-drag distance, the double-click distance and time across the wrap of the tick counter,
// releases that run no click, the middle button's pan and zoom, and the right button's Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/mouse/ClickDetection.h"

namespace mouse_buttons_test {

using commands::mouse::kFlagShift;
using commands::mouse::MouseButtons;
using commands::mouse::Pixel;

// A view that snaps the cursor to the pixel itself and records each gesture.
class RecordingTarget : public commands::mouse::ButtonTarget {
 public:
  bool CommandRuns() const override { return commandRuns; }
  // A result of 0 makes the press refused, and its release then runs no click.
  int HitTest(Pixel) override { return hitResult; }
  Pixel CursorPixel() const override { return cursor; }
  CPunto2D CursorPoint() const override {
    CPunto2D p;
    p.x = cursor.x, p.y = cursor.y;
    return p;
  }
  // Moves the cursor to the release pixel first, then lets the real DragResult decide from the
  // press the buttons remember. It reads through the buttons pointer, so that must be set before
  // any release.
  int SnapRelease(Pixel at) override {
    cursor = at;
    return commands::mouse::DragResult(buttons->pressSeen, dragMode, buttons->pressPixel, at);
  }
  // Keeps just the click-or-drag decision; point, pixel and flags are dropped, so these tests
  // cannot see a wrong one.
  void Click(const CPunto2D&, Pixel, unsigned, int drag) override { log.push_back(drag ? "drag" : "click"); }
  // Leaves no log entry, like the other empty overrides, so tests can compare the log exactly with
  // the gestures they expect.
  void PressHints() override {}
  void ClearPressMarkers() override {}
  void Properties() override { log.push_back("PROPERTY"); }
  void PanBy(int dx, int dy) override { log.push_back("pan " + std::to_string(dx) + " " + std::to_string(dy)); }
  void EndPan() override { log.push_back("end pan"); }
  void ZoomExtents() override { log.push_back("zoom extents"); }
  void Enter() override { log.push_back("Enter"); }
  void ContextMenu(Pixel) override { log.push_back("menu"); }
  void ClearDelayedRedraw() override {}
  void ResetDragMode() override { dragMode = 0; }

  // Not owned. Target and buttons refer to each other, so the fixture fills this in once both
  // exist.
  MouseButtons* buttons = nullptr;
  bool commandRuns = false;
  int hitResult = 1;
  int dragMode = 0;
  Pixel cursor;
  std::vector<std::string> log;
};

// The double-click time in milliseconds. A second press 499 ms after the first still counts; at
// exactly 500 ms it is too late.
constexpr std::uint32_t kInterval = 500;

class MouseButtonsTest : public testing::Test {
 protected:
  // The clock is a lambda that reads now at each call, so a test moves time by assigning to now.
  // Both now and target are declared before buttons, which uses them.
  MouseButtonsTest()
      : buttons(
            target, [this] { return now; }, kInterval) {
    target.buttons = &buttons;
  }

  // A left press with the cursor snapped there, then its release.
  void Press(Pixel at) {
    // Must come before OnLButtonDown, because the target reports this pixel as the snapped cursor
    // during the press. Release needs no such line, as SnapRelease sets the cursor itself.
    target.cursor = at;
    buttons.OnLButtonDown(0, at);
  }
  void Release(Pixel at, unsigned flags = 0) { buttons.OnLButtonUp(flags, at); }

  std::uint32_t now = 1000;
  RecordingTarget target;
  MouseButtons buttons;
};

TEST_F(MouseButtonsTest, AReleaseThirtyFourPixelsAwayIsAClickAndThirtyFiveADrag) {
  struct Case {
    Pixel release;
    const char* expected;
  };
  // The limit applies to each axis by itself: 34 on both axes is about 48 pixels along the
  // diagonal and still a click, while 35 on one axis is enough for a drag, in either direction.
  const Case cases[] = {
      {{134, 134}, "click"},
      {{66, 66}, "click"},
      {{135, 100}, "drag"},
      {{100, 65}, "drag"},
  };
  for (const Case& c : cases) {
    target.log.clear();
    now += 10 * kInterval;  // never a double click
    Press({100, 100});
    Release(c.release);
    ASSERT_EQ(target.log.size(), 1u);
    EXPECT_EQ(target.log[0], c.expected) << c.release.x << ", " << c.release.y;
  }
}

TEST_F(MouseButtonsTest, APressThatGrabbedSomethingAlwaysDrags) {
  // Press and release fall on the same pixel, so the drag can come from the mode alone.
  target.dragMode = 1;
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(target.log, (std::vector<std::string>{"drag"}));
}

TEST_F(MouseButtonsTest, TwoPressesNineteenPixelsApartAreADoubleClickAndTwentyAreTwoClicks) {
  struct Case {
    int dx, dy;
    std::vector<std::string> expected;
  };
  // As with drags, each axis is measured separately: 19 on both still makes a double click, and 20
  // on either one breaks it. PROPERTY is logged by the second press, and its release adds nothing.
  const Case cases[] = {
      {19, 19, {"click", "PROPERTY"}},
      {20, 0, {"click", "click"}},
      {0, 20, {"click", "click"}},
  };
  for (const Case& c : cases) {
    target.log.clear();
    now += 10 * kInterval;
    Press({100, 100});
    Release({100, 100});
    now += kInterval - 1;
    Press({100 + c.dx, 100 + c.dy});
    Release({100 + c.dx, 100 + c.dy});
    EXPECT_EQ(target.log, c.expected) << c.dx << ", " << c.dy
                                      << ": the second press of a double click runs no click of its own";
  }
}

TEST_F(MouseButtonsTest, TheDoubleClickTimeHoldsAcrossTheWrapOfTheTickCounter) {
  // From 0xFFFFFF00 to 0x10 the unsigned difference is 0x110, or 272, below the 500 allowed.
  // Comparing the two times directly, without the subtraction, would see the second press as
  // earlier than the first.
  now = 0xFFFFFF00u;
  Press({100, 100});
  Release({100, 100});
  now = 0x00000010u;  // 272 ms later
  Press({100, 100});
  EXPECT_EQ(target.log.back(), "PROPERTY");
  target.log.clear();
  now += kInterval;  // too late
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(target.log, (std::vector<std::string>{"click"}));
}

TEST_F(MouseButtonsTest, ADoubleClickDuringACommandOpensNoProperties) {
  target.commandRuns = true;
  Press({100, 100});
  Release({100, 100});
  now += 100;
  Press({100, 100});
  // The second press must not log PROPERTY, and with no release sent after it the log keeps just
  // the first click.
  EXPECT_EQ(target.log, (std::vector<std::string>{"click"}));
}

TEST_F(MouseButtonsTest, ReleasesBeforeAnyPressOrAfterARefusedPressRunNoClick) {
  Release({100, 100});
  EXPECT_TRUE(target.log.empty()) << "the release of the click that activated the window";
  Press({100, 100});
  Release({100, 100});
  // Moves past the double-click time, so the missing click below is due to the refusal and not to
  // a second press being taken as a double click.
  now += 10 * kInterval;
  target.hitResult = 0;
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(target.log, (std::vector<std::string>{"click"})) << "the refused press";
  now += 10 * kInterval;
  target.hitResult = 1;
  // A refusal must not last: the next accepted press and release click again.
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(target.log, (std::vector<std::string>{"click", "click"}));
}

TEST_F(MouseButtonsTest, TheMiddleButtonPansByTheRemainingDistanceAndDoubleClickZoomsToTheExtents) {
  buttons.OnMButtonDown(0, {100, 100});
  // No move is sent between press and release, so the whole way is left for the release. The pan
  // is press minus release: 100 - 130 = -30 and 100 - 90 = 10.
  buttons.OnMButtonUp(0, {130, 90});
  EXPECT_EQ(target.log, (std::vector<std::string>{"pan -30 10", "end pan"}));
  target.log.clear();
  now += kInterval - 1;
  // Far from the first press: unlike the left button, the middle one checks the time but not the
  // distance, and it zooms on the press without waiting for the release.
  buttons.OnMButtonDown(0, {400, 10});  // anywhere
  EXPECT_EQ(target.log, (std::vector<std::string>{"zoom extents"}));
}

TEST_F(MouseButtonsTest, AShortRightClickIsEnterWhenTheOptionIsOn) {
  struct Case {
    int option;
    std::uint32_t held;
    unsigned flags;
    const char* expected;
  };
  // With a limit of 200 ms, a hold of exactly 200 is still Enter and 201 opens the menu. Shift, or
  // the option being off, gives the menu even for a short hold.
  const Case cases[] = {
      {1, 200, 0, "Enter"},
      {1, 201, 0, "menu"},
      {1, 10, kFlagShift, "menu"},
      {0, 10, 0, "menu"},
  };
  for (const Case& c : cases) {
    buttons.SetRightButtonOptions({c.option, 200});
    target.log.clear();
    now = 0xFFFFFFF0u;  // the hold crosses the wrap of the counter
    buttons.OnRButtonDown(0, {10, 10});
    // Unsigned addition wraps: after a hold of 200 the counter reads 0xB8, and subtracting the
    // press time still gives 200.
    now += c.held;
    buttons.OnRButtonUp(c.flags, {10, 10});
    EXPECT_EQ(target.log, (std::vector<std::string>{c.expected})) << c.option << " " << c.held << " " << c.flags;
  }
}

}  // namespace mouse_buttons_test
