// The drawing viewer's arithmetic: zoom steps against the window and the canvas limit, fit, the
// wheel, measuring with ortho snap and the readout texts, and the unique hand-off file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "wingui/viewer/HandOffFile.h"
#include "wingui/viewer/ViewerMath.h"

namespace {

using viewer::ZoomAction;
using viewer::ZoomAnchor;

constexpr app::ScrollSize kWindow{404, 304};
constexpr app::ScrollSize kClient{400, 300};

struct ZoomCase {
  const char* name;
  app::ScrollSize canvas;
  app::ScrollPoint scroll;
  app::ScrollPoint cursor;
  double factor;
  ZoomAnchor anchor;
  ZoomAction action;
  app::ScrollSize newCanvas;   // checked for kResize only
  app::ScrollPoint newScroll;  // checked for kResize only
};

TEST(ViewerZoom, StepsAgainstWindowAndCanvasLimit) {
  const ZoomCase cases[] = {
      // Centre: the window's half-size picks the point, the client's places it.
      {"in about centre",
       {800, 600},
       {100, 50},
       {},
       1.5,
       ZoomAnchor::kCentre,
       ZoomAction::kResize,
       {1200, 900},
       {253, 153}},
      {"in about cursor",
       {800, 600},
       {100, 50},
       {30, 40},
       1.5,
       ZoomAnchor::kCursor,
       ZoomAction::kResize,
       {1200, 900},
       {165, 95}},
      {"out about cursor",
       {900, 600},
       {90, 60},
       {10, 20},
       viewer::kWheelZoomOutFactor,
       ZoomAnchor::kCursor,
       ZoomAction::kResize,
       {599, 399},
       {56, 33}},
      {"would pass the limit", {21400, 800}, {0, 0}, {}, 1.5, ZoomAnchor::kCentre, ZoomAction::kNothing, {}, {}},
      {"would reach the limit exactly",
       {800, 16000},
       {0, 0},
       {},
       2.0,
       ZoomAnchor::kCentre,
       ZoomAction::kNothing,
       {},
       {}},
      {"just under the limit",
       {800, 15999},
       {0, 0},
       {},
       2.0,
       ZoomAnchor::kCentre,
       ZoomAction::kResize,
       {1600, 31998},
       {202 * 2 - 200, 152 * 2 - 150}},
      {"out below the window fits",
       {600, 400},
       {10, 10},
       {},
       viewer::kZoomOutFactor,
       ZoomAnchor::kCentre,
       ZoomAction::kFit,
       {},
       {}},
      {"one side below the window fits",
       {2000, 450},
       {0, 0},
       {},
       viewer::kZoomOutFactor,
       ZoomAnchor::kCentre,
       ZoomAction::kFit,
       {},
       {}},
      {"exactly the window size resizes",
       {808, 608},
       {0, 0},
       {},
       0.5,
       ZoomAnchor::kCentre,
       ZoomAction::kResize,
       {404, 304},
       {202 / 2 - 200, 152 / 2 - 150}},
      // The window check comes first, even when the other side would pass the limit.
      {"fit wins over the limit", {30000, 100}, {0, 0}, {}, 1.5, ZoomAnchor::kCentre, ZoomAction::kFit, {}, {}},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    viewer::ZoomRequest request{c.canvas, kWindow, kClient, c.scroll, c.cursor, c.factor, c.anchor};
    const viewer::ZoomPlan plan = viewer::PlanZoom(request);
    EXPECT_EQ(plan.action, c.action);
    if (c.action != ZoomAction::kResize) continue;
    EXPECT_EQ(plan.canvas, c.newCanvas);
    EXPECT_EQ(plan.scroll, c.newScroll);
  }
}

TEST(ViewerZoom, FitLeavesBorderAndReadoutBand) {
  EXPECT_EQ(viewer::FitCanvas(kWindow, false), (app::ScrollSize{400, 300}));
  // 4 + 16 pixels at the bottom for the tip line or the coordinates.
  EXPECT_EQ(viewer::FitCanvas(kWindow, true), (app::ScrollSize{400, 284}));
  EXPECT_EQ(viewer::MappingMargin(false), 0);
  EXPECT_EQ(viewer::MappingMargin(true), 10);
}

TEST(ViewerZoom, WheelZoomsInOnlyForPositiveDelta) {
  EXPECT_DOUBLE_EQ(viewer::WheelFactor(120), 1.5);
  EXPECT_DOUBLE_EQ(viewer::WheelFactor(0), 0.6666666);
  EXPECT_DOUBLE_EQ(viewer::WheelFactor(-120), 0.6666666);
}

TEST(ViewerMeasure, OrthoSnapsToTheFartherAxis) {
  struct Case {
    viewer::WorldPoint pointer;
    bool ortho;
    double x, y;
  };
  const viewer::WorldPoint start{1.0, 2.0};
  const Case cases[] = {
      {{4.0, 8.0}, true, 1.0, 8.0},     // farther in y: vertical
      {{9.0, 5.0}, true, 9.0, 2.0},     // farther in x: horizontal
      {{-7.0, -1.0}, true, -7.0, 2.0},  // negative directions compare by size
      {{5.0, 6.0}, true, 1.0, 6.0},     // equal distances: vertical
      {{4.0, 8.0}, false, 4.0, 8.0},    // no ortho: as the pointer
  };
  for (const Case& c : cases) {
    const viewer::WorldPoint end = viewer::MeasureEnd(start, c.pointer, c.ortho);
    EXPECT_DOUBLE_EQ(end.x, c.x) << c.pointer.x << "," << c.pointer.y;
    EXPECT_DOUBLE_EQ(end.y, c.y) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST(ViewerMeasure, TextsInTheDisplayUnit) {
  EXPECT_EQ(viewer::MeasureText({1, 1}, {4, 5}, false), "dx = 3.00 mm, dy = 4.00 mm, d = 5.00 mm, alpha = 53.13\u00b0");
  EXPECT_EQ(viewer::MeasureText({0, 0}, {-25.4, 0}, true),
            "dx = -1.00 in, dy = 0.00 in, d = 1.00 in, alpha = 180.00\u00b0");
  EXPECT_EQ(viewer::CoordinateText({10, 20}, {4, 5}, false), "x = 6.00 mm, y = 15.00 mm");
  EXPECT_EQ(viewer::CoordinateText({54.8, 5}, {4, 5}, true), "x = 2.00 in, y = 0.00 in");
}

TEST(ViewerMeasure, TwoClicksThenTextUntilCleared) {
  viewer::MeasureTool tool;
  tool.Move({3, 3}, false, false);  // idle: moves measure nothing
  EXPECT_TRUE(tool.Text().empty());
  tool.Click({1, 1});
  ASSERT_TRUE(tool.Measuring());
  tool.Move({4, 9}, true, false);
  EXPECT_DOUBLE_EQ(tool.End().x, 1.0);
  EXPECT_DOUBLE_EQ(tool.End().y, 9.0);
  EXPECT_EQ(tool.Text(), "dx = 0.00 mm, dy = 8.00 mm, d = 8.00 mm, alpha = 90.00\u00b0");
  tool.Click({7, 7});
  EXPECT_FALSE(tool.Measuring());     // the band goes at once...
  EXPECT_FALSE(tool.Text().empty());  // ...the text stays for the timer
  tool.ClearText();
  EXPECT_TRUE(tool.Text().empty());
  tool.Click({2, 2});
  tool.Cancel();
  EXPECT_FALSE(tool.Measuring());
}

TEST(ViewerHandOff, NeverOverwritesAnEarlierCopy) {
  const std::filesystem::path dir = testsupport::FreshDir("viewer_handoff");
  int counter = 0;
  const std::filesystem::path first = viewer::ReserveHandOffFile(dir, counter);
  ASSERT_EQ(first, dir / "KorvelFile0.kw1");
  testsupport::WriteFileBytes(first, "still open elsewhere");
  // A new run of the program counts from 0 again: the earlier copy is skipped, not truncated.
  int restarted = 0;
  const std::filesystem::path second = viewer::ReserveHandOffFile(dir, restarted);
  EXPECT_EQ(second, dir / "KorvelFile1.kw1");
  EXPECT_EQ(restarted, 2);
  EXPECT_EQ(testsupport::ReadFileBytes(first), "still open elsewhere");
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(viewer::ReserveHandOffFile(dir, counter), dir / "KorvelFile2.kw1");
}

TEST(ViewerHandOff, MissingFolderGivesNoName) {
  const std::filesystem::path dir = testsupport::FreshDir("viewer_handoff_missing") / "absent";
  int counter = 0;
  EXPECT_TRUE(viewer::ReserveHandOffFile(dir, counter).empty());
}

}  // namespace
