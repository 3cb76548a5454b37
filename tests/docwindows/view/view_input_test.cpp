// What the drawing view makes of typed characters, navigation commands and the wheel, and the
// scroll area's growth past its ends with and without working-area limits.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "docwindows/view/ScrollGrowth.h"
#include "docwindows/view/ViewInput.h"

namespace view_input_test {

using docwindows::ViewInputAction;
using Kind = ViewInputAction::Kind;

// Checks functions that take plain values and return a result, so the tests need no window and no
// event. Text goes in and new text comes out, while command numbers and wheel steps come back as a
// ViewInputAction, compared as a whole: kind, zoom factor and scroll code. A field that the kind
// does not use still has to hold its neutral value, 1.0 for the factor or 0 for the code. The
// scroll growth tests keep the state in the input struct and feed the grown world back in, as a
// run of scroll steps would.
TEST(ViewTypedCharacters, BackspaceRemovesOneCharacterAndOnlyTypedKeysAreAppended) {
  struct Case {
    const char* text;
    unsigned character;
    bool accepted;
    const char* expected;
  };
  // Letters come out in upper case, so 'n' adds "N", and Enter adds both a carriage return and a
  // line feed. The upper bound is inclusive: 'z' is taken, and '{', the very next code, is not.
  const Case cases[] = {
      {"LINE", docwindows::kCharBackspace, true, "LIN"},  // one character, never two
      {"L", docwindows::kCharBackspace, true, ""},
      {"", docwindows::kCharBackspace, true, ""},
      {"LINE", docwindows::kCharEnter, true, "LINE\r\n"},
      {"LI", 'n', true, "LIN"},
      {"LI", 'z', true, "LIZ"},
      {"LI", '!', true, "LI!"},
      {"LI", ' ', true, "LI"},   // the space changes nothing
      {"LI", '{', true, "LI"},   // past 'z'
      {"LI", 'n', false, "LI"},  // typed keys not accepted
  };
  for (const Case& c : cases)
    EXPECT_EQ(docwindows::TypedCharacter(c.text, c.character, c.accepted), c.expected) << c.text << " " << c.character;
}

TEST(ViewNavigationCommands, ShiftZoomsAtTheCursorCtrlScrollsAcrossOtherwiseTheyScroll) {
  struct Case {
    int command;
    bool shift, ctrl;
    ViewInputAction expected;
  };
  // The factors for opposite directions nearly cancel: 1.1 x 0.91 = 1.001 and 1.5 x 0.666 = 0.999.
  // A pair of steps therefore brings the view almost, but not exactly, back to its old scale.
  const Case cases[] = {
      {docwindows::kCmdLeft, true, false, {Kind::ZoomAtCursor, 0.91, 0}},
      {docwindows::kCmdLeft, false, false, {Kind::ScrollHorizontal, 1.0, app::kScrollLineUp}},
      {docwindows::kCmdRight, true, false, {Kind::ZoomAtCursor, 1.1, 0}},
      {docwindows::kCmdRight, false, false, {Kind::ScrollHorizontal, 1.0, app::kScrollLineDown}},
      {docwindows::kCmdUp, true, false, {Kind::ZoomAtCursor, 1.1, 0}},
      {docwindows::kCmdUp, false, false, {Kind::ScrollVertical, 1.0, app::kScrollLineUp}},
      {docwindows::kCmdDown, true, false, {Kind::ZoomAtCursor, 0.91, 0}},
      {docwindows::kCmdDown, false, false, {Kind::ScrollVertical, 1.0, app::kScrollLineDown}},
      {docwindows::kCmdPageUp, true, false, {Kind::ZoomAtCursor, 1.5, 0}},
      {docwindows::kCmdPageUp, false, true, {Kind::ScrollHorizontal, 1.0, app::kScrollPageUp}},
      {docwindows::kCmdPageUp, false, false, {Kind::ScrollVertical, 1.0, app::kScrollPageUp}},
      {docwindows::kCmdPageDown, true, false, {Kind::ZoomAtCursor, 0.666, 0}},
      {docwindows::kCmdPageDown, false, true, {Kind::ScrollHorizontal, 1.0, app::kScrollPageDown}},
      {docwindows::kCmdHome, false, true, {Kind::ScrollHorizontal, 1.0, app::kScrollTop}},
      {docwindows::kCmdHome, false, false, {Kind::ScrollVertical, 1.0, app::kScrollTop}},
      {docwindows::kCmdEnd, false, true, {Kind::ScrollHorizontal, 1.0, app::kScrollBottom}},
      {docwindows::kCmdEnd, false, false, {Kind::ScrollVertical, 1.0, app::kScrollBottom}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docwindows::NavigationAction(c.command, c.shift, c.ctrl), c.expected) << c.command;
}

TEST(ViewWheel, AwayFromTheUserZoomsOutBySevenTenthsAndShiftScrollsALineInstead) {
  EXPECT_EQ(docwindows::WheelAction(-120, false, false), (ViewInputAction{Kind::ZoomAtCursor, 0.7, 0}));
  // Zero falls on the negative side, so only a value above zero enlarges. The two factors do not
  // cancel: 0.7 x 1.5 = 1.05.
  EXPECT_EQ(docwindows::WheelAction(0, false, false), (ViewInputAction{Kind::ZoomAtCursor, 0.7, 0}));
  EXPECT_EQ(docwindows::WheelAction(120, false, false), (ViewInputAction{Kind::ZoomAtCursor, 1.5, 0}));
  EXPECT_EQ(docwindows::WheelAction(-120, true, false),
            (ViewInputAction{Kind::ScrollVertical, 1.0, app::kScrollLineDown}));
  EXPECT_EQ(docwindows::WheelAction(120, true, false),
            (ViewInputAction{Kind::ScrollVertical, 1.0, app::kScrollLineUp}));
  EXPECT_EQ(docwindows::WheelAction(120, false, true),
            (ViewInputAction{Kind::ScrollHorizontal, 1.0, app::kScrollLineUp}));
  EXPECT_EQ(docwindows::WheelAction(-120, false, true),
            (ViewInputAction{Kind::ScrollHorizontal, 1.0, app::kScrollLineDown}));
}

class ScrollGrowthTest : public ::testing::Test {
 protected:
  // The horizontal bar stands at its maximum of 400 with a line step onwards, the one state here
  // in which the right side may grow. The vertical code keeps its default, which must count as no
  // step, and no limits are set.
  docwindows::ScrollGrowthInput AtRightEnd() {
    docwindows::ScrollGrowthInput in;
    in.horizontalCode = app::kScrollLineDown;
    in.position = {400, 0};
    in.maxPosition = {400, 300};
    in.page = {200, 150};
    in.world = viewtest::Rect(0, 100, 100, 0);
    in.worldPerPixelX = 0.1;
    in.worldPerPixelY = 0.1;
    return in;
  }
};

TEST_F(ScrollGrowthTest, WithoutLimitsEveryLineStepAtTheEndGrowsThatSideByAPage) {
  auto in = AtRightEnd();
  auto g = docwindows::GrowPastEnd(in);
  EXPECT_EQ(g.growX, 200);
  EXPECT_EQ(g.growY, 0);
  EXPECT_DOUBLE_EQ(g.world.right, 120.0);  // the page of 200 pixels at 0.1 units a pixel
  EXPECT_DOUBLE_EQ(g.world.left, 0.0);
  // The position stays at the maximum, so the same step grows again, from the new world: 120 + 200
  // x 0.1 = 140.
  in.world = g.world;
  EXPECT_DOUBLE_EQ(docwindows::GrowPastEnd(in).world.right, 140.0);  // and again
  // The horizontal code is cleared so that only the vertical step counts, although x is still at
  // its end. Line up at y 0 adds a page at the top: 100 + 150 x 0.1 = 115.
  in.horizontalCode = kScrollNoCode;
  in.verticalCode = app::kScrollLineUp;
  in.position = {400, 0};
  g = docwindows::GrowPastEnd(in);
  EXPECT_EQ(g.growY, 150);
  EXPECT_DOUBLE_EQ(g.world.top, 115.0);
}

TEST_F(ScrollGrowthTest, LimitsStopTheGrowthOnceThatSideReachedThem) {
  auto in = AtRightEnd();
  const CRettangolo limits = viewtest::Rect(-50, 200, 130, -50);
  // The input holds only a pointer, so the limits must outlive every call that uses it.
  in.limits = &limits;
  auto g = docwindows::GrowPastEnd(in);
  EXPECT_TRUE(g.Grew());
  in.world = g.world;  // right 120: still left of 130
  g = docwindows::GrowPastEnd(in);
  EXPECT_TRUE(g.Grew());
  in.world = g.world;  // right 140: past the limits' right edge
  EXPECT_FALSE(docwindows::GrowPastEnd(in).Grew());
}

TEST_F(ScrollGrowthTest, NothingGrowsBeforeTheEndOrOnPageSteps) {
  auto in = AtRightEnd();
  // One pixel short of the maximum is not the end. Each check below breaks a single condition,
  // which is why the position goes back to 400 before the codes change.
  in.position.x = 399;
  EXPECT_FALSE(docwindows::GrowPastEnd(in).Grew());
  in.position.x = 400;
  in.horizontalCode = app::kScrollPageDown;
  EXPECT_FALSE(docwindows::GrowPastEnd(in).Grew());
  in.horizontalCode = app::kScrollLineUp;  // left, but the position is not at the start
  EXPECT_FALSE(docwindows::GrowPastEnd(in).Grew());
}

}  // namespace view_input_test
