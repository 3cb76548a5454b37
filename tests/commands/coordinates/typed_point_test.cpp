// Points typed on a view's command line: a point read is a click there, measured from the cursor
// and the view's last point; a point's form that gave no number is refused with the rest of the
// line, and a failure while reading is reported under the view's trace text.
#include <gtest/gtest.h>

#include "../interpreter/CommandDriver.h"
#include "commands/states/CommandTexts.h"
#include "platform/messages/Message.h"

namespace typed_point_test {

using command_driver::Driver;
namespace c = commands;

TEST(TypedPoint, ReadFromTheCursorAndTheLastPointItClicksThere) {
  const struct {
    const char* line;
    double x, y;
  } cases[] = {
      {"@3,4", 4, 5}, {",5", 7, 5}, {"@,5", 1, 6}, {"10<", 10, 0}, {"5", 6, 1}, {"5'", 1525, 1},
  };
  for (const auto& t : cases) {
    Driver d;
    d.host.cursor = {7, 1};
    d.session.lastPoint = {1, 1};
    d.Type(t.line);
    ASSERT_EQ(d.host.clicks.size(), 1u) << t.line;
    EXPECT_NEAR(d.host.clicks[0].x, t.x, 1e-9) << t.line;
    EXPECT_NEAR(d.host.clicks[0].y, t.y, 1e-9) << t.line;
  }
}

TEST(TypedPoint, APointWithoutAnyNumberIsNoClickAndDropsTheLine) {
  for (const char* line : {"5X ZOOM", ", ZOOM", "1/0,2/0 ZOOM"}) {
    platform::ScopedRecordingSink sink;
    Driver d;
    d.Type(line);
    EXPECT_TRUE(d.host.clicks.empty()) << line << ": never a click at the cursor";
    EXPECT_EQ(d.session.stateCode, c::Idle) << line << ": the rest of the line is dropped";
    EXPECT_EQ(d.LastLine(), "Command: ") << line;
    EXPECT_EQ(d.session.lastCommand, "") << line << ": no keyword ran";
  }
}

TEST(TypedPoint, ARefusedPointKeepsTheRunningState) {
  Driver d;
  d.Type("zoom");
  d.Type("C");
  ASSERT_EQ(d.session.stateCode, c::ZoomCenterPoint);
  platform::ScopedRecordingSink sink;
  d.Type("2Q");
  EXPECT_TRUE(d.host.clicks.empty());
  EXPECT_EQ(d.session.stateCode, c::ZoomCenterPoint);
  EXPECT_EQ(d.LastLine(), std::string(c::text::kZoomCenterPrompt));
  EXPECT_EQ(sink->Messages().size(), 1u) << "the calculator's error is shown once";
}

TEST(TypedPoint, FailureWhileReadingIsReportedAndRefused) {
  Driver d;
  d.host.unitsFactorThrows = true;
  d.Type("10,20");
  EXPECT_TRUE(d.host.clicks.empty());
  EXPECT_TRUE(d.host.Called("ReportException CViewCad::ParseCoordinate - 10,20 / the drawing is gone"));
  EXPECT_EQ(d.session.stateCode, c::Idle);

  Driver cam(c::ViewKind::Cam);
  cam.host.unitsFactorThrows = true;
  cam.Type("@1,2");
  EXPECT_TRUE(cam.host.Called("ReportException CViewCam::ParseCoordinate - @1,2 / the drawing is gone"));
}

}  // namespace typed_point_test
