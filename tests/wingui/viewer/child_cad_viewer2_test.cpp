// The mold holes page's picture window offscreen: the pick marker following the pointer, a pick
// handed to the host, the double-click's preview, the zoom step's erase switch, the five tips,
// the readouts, the static layer's size and its fallback, and the window's own hand-off numbers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ViewerTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/construction/Construct.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/viewer/ChildCadViewer2.h"

namespace {

using viewertest::Send;

// Runs a viewer window over a drawing of one diagonal line and checks it through synthetic mouse
// events, direct calls and the pixels of its grabbed viewport. The fixture ties the host's
// callbacks to a counter and a list, so a test can read what the host would have been told. Order
// matters: the application exists before the viewer, and the size, drawing, fit and first paint
// come before mouse events, because that paint sets the mapping from pixels to world points.
// Expected positions come from the viewer's own ClientToWorld rather than from fixed coordinates.
constexpr int kWidth = 404;
constexpr int kHeight = 304;
// A diameter in world units, not pixels: the marker test expects a circle of radius 4 and a cross
// 12 wide and 12 high from it.
constexpr double kMarker = 8.0;

void AddLine(CDisegno& drawing, VessaPoint a, VessaPoint b) {
  drawing.GetContainer()->NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b)),
                                                    std::monostate{});
}

class ChildCadViewer2Test : public testing::Test {
 protected:
  // This cannot move into SetUp: the viewer is a fixture member, built before SetUp runs, and Qt
  // needs a QApplication before the first widget is constructed.
  static void SetUpTestSuite() { viewertest::EnsureApplication(); }
  void SetUp() override {
    testsupport::TempHome();
    drawing_.Initialize("", nullptr);
    AddLine(drawing_, {0, 0}, {100, 50});
    viewer_.resize(kWidth, kHeight);
    viewer_.drawing_ = &drawing_;
    // Set by hand because the viewer was constructed before TempHome ran, so its starting value is
    // not under this function's control.
    viewer_.showTips_ = false;
    viewer_.onFullScreen_ = [this] { ++previews_; };
    // The callback carries no argument, so the viewer must have stored clickedPoint_ before it
    // calls; the list then keeps one entry per call and shows a repeated pick.
    viewer_.onPicked_ = [this] { picks_.push_back(viewer_.clickedPoint_); };
    viewer_.ZoomFit();
    Paint();  // the first paint sets the mapping the mouse goes through
  }
  // Grabbing renders the viewport at once, without a visible window or an event loop, so the paint
  // code has run when this returns.
  QImage Paint() { return viewer_.viewport()->grab().toImage(); }
  QWidget* Port() { return viewer_.viewport(); }

  // Declared before the viewer, and so destroyed after it: the viewer holds only a raw pointer to
  // this drawing.
  CDisegno drawing_;
  CChildCadViewer2 viewer_;
  int previews_ = 0;
  std::vector<viewer::WorldPoint> picks_;
};

// The marker's circle centre and radius, and the ends of its two lines.
struct Marker {
  viewer::WorldPoint centre;
  double radius = 0;
  CRettangolo cross;
};

// Tells the circle from the lines by element type, so the order of the elements does not matter.
// Anything that is not a circle counts as part of the cross.
Marker ReadMarker(CVessaCurves& elements) {
  Marker m;
  bool firstLine = true;
  for (int i = 0; i < elements.GetSize(); ++i) {
    CCadElement& e = *elements.GetAt(i);
    const CRettangolo box = e.GetExtents();
    if (e.GetType() == kTypeCircle) {
      m.centre = {0.5 * (box.left + box.right), 0.5 * (box.top + box.bottom)};
      m.radius = 0.5 * std::fabs(box.right - box.left);
    } else {
      // The first line is united with itself, so whatever a fresh CRettangolo holds cannot stretch
      // the result. A horizontal and a vertical line then give one box with the width of the first
      // and the height of the second.
      m.cross.SetUnion(firstLine ? box : m.cross, box);
      firstLine = false;
    }
  }
  return m;
}

TEST_F(ChildCadViewer2Test, InPickModeTheMarkerFollowsThePointerWithTheReadoutsOff) {
  viewer_.clickMode_ = CChildCadViewer2::kClickPick;
  viewer_.markerDiameter_ = kMarker;
  ASSERT_FALSE(viewer_.showCoordinates_);
  const QImage before = Paint();
  // Two positions are needed: a marker added on each move instead of replaced would leave six
  // elements after the second one.
  for (const QPoint at : {QPoint(300, 60), QPoint(120, 220)}) {
    Send(Port(), QEvent::MouseMove, at, Qt::NoButton);
    ASSERT_EQ(viewer_.DynamicElements().GetSize(), 3);
    const viewer::WorldPoint world = viewer_.ClientToWorld(at);
    const Marker m = ReadMarker(viewer_.DynamicElements());
    EXPECT_NEAR(m.centre.x, world.x, 1e-9);
    EXPECT_NEAR(m.centre.y, world.y, 1e-9);
    EXPECT_NEAR(m.radius, kMarker / 2, 1e-9);
    EXPECT_NEAR(m.cross.right - m.cross.left, 1.5 * kMarker, 1e-9);
    EXPECT_NEAR(std::fabs(m.cross.top - m.cross.bottom), 1.5 * kMarker, 1e-9);
    // Painted where the pointer is, away from the drawing's own line.
    const QRect around(at - QPoint(6, 6), QSize(13, 13));
    // The patch reaches six pixels to each side of the pointer. Comparing with the earlier
    // picture, not with zero, keeps the check valid if other ink falls inside it.
    EXPECT_GT(viewertest::Inked(Paint(), around), viewertest::Inked(before, around)) << at.x();
  }
}

TEST_F(ChildCadViewer2Test, AClickInPickModeHandsThePointAndStaysInPickMode) {
  viewer_.clickMode_ = CChildCadViewer2::kClickPick;
  // The press alone must deliver the pick; no release is sent here.
  Send(Port(), QEvent::MouseButtonPress, {150, 90}, Qt::LeftButton);
  ASSERT_EQ(picks_.size(), 1u);
  EXPECT_NEAR(picks_[0].x, viewer_.ClientToWorld({150, 90}).x, 1e-9);
  EXPECT_NEAR(picks_[0].y, viewer_.ClientToWorld({150, 90}).y, 1e-9);
  EXPECT_EQ(viewer_.clickMode_, CChildCadViewer2::kClickPick);
  EXPECT_FALSE(viewer_.Measure().Measuring());
}

TEST_F(ChildCadViewer2Test, ADoubleClickInPickModePicksOncePreviewsAndLeavesIdle) {
  viewer_.clickMode_ = CChildCadViewer2::kClickPick;
  // A double-click arrives as a press, a release and the double-click itself.
  Send(Port(), QEvent::MouseButtonPress, {150, 90}, Qt::LeftButton);
  Send(Port(), QEvent::MouseButtonRelease, {150, 90}, Qt::LeftButton);
  Send(Port(), QEvent::MouseButtonDblClick, {150, 90}, Qt::LeftButton);
  // The leading press has already picked, so the double-click event itself must not pick again,
  // though the viewer is still in pick mode when it arrives.
  EXPECT_EQ(picks_.size(), 1u);
  EXPECT_EQ(previews_, 1);
  EXPECT_EQ(viewer_.clickMode_, CChildCadViewer2::kClickIdle);
  // Without a drawing, or where the full screen is not allowed, there is no preview.
  viewer_.fullScreenAllowed_ = false;
  Send(Port(), QEvent::MouseButtonDblClick, {150, 90}, Qt::LeftButton);
  EXPECT_EQ(previews_, 1);
}

TEST_F(ChildCadViewer2Test, MeasuringGoesIdleMeasuringIdleWithItsReadout) {
  // The mode is left at its starting value, so this press begins a measurement instead of a pick.
  Send(Port(), QEvent::MouseButtonPress, {20, 100}, Qt::LeftButton);
  EXPECT_EQ(viewer_.clickMode_, CChildCadViewer2::kClickMeasuring);
  EXPECT_NEAR(viewer_.clickedPoint_.x, viewer_.ClientToWorld({20, 100}).x, 1e-9);
  Send(Port(), QEvent::MouseMove, {220, 100}, Qt::NoButton);
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
  // that leaves the measured numbers open.
  EXPECT_EQ(viewer_.ReadoutText().rfind("dx = ", 0), 0u) << viewer_.ReadoutText();
  Send(Port(), QEvent::MouseButtonPress, {220, 100}, Qt::LeftButton);
  EXPECT_EQ(viewer_.clickMode_, CChildCadViewer2::kClickIdle);
  EXPECT_FALSE(viewer_.Measure().Measuring());
  EXPECT_FALSE(viewer_.ReadoutText().empty());  // until the clear timer
  // Called directly so that the test need not wait for the timer.
  viewer_.ClearReadout();
  EXPECT_TRUE(viewer_.ReadoutText().empty());
  EXPECT_TRUE(picks_.empty());
}

TEST_F(ChildCadViewer2Test, TheCoordinateReadoutNeedsElementsInTheDrawing) {
  viewer_.showCoordinates_ = true;
  Send(Port(), QEvent::MouseMove, {100, 100}, Qt::NoButton);
  EXPECT_EQ(viewer_.ReadoutText().rfind("x = ", 0), 0u) << viewer_.ReadoutText();
  CDisegno empty;
  empty.Initialize("", nullptr);
  viewer_.drawing_ = &empty;
  viewer_.Redraw();
  Send(Port(), QEvent::MouseMove, {110, 100}, Qt::NoButton);
  EXPECT_TRUE(viewer_.ReadoutText().empty()) << viewer_.ReadoutText();
  EXPECT_EQ(viewertest::Inked(Paint()), 0);
}

TEST_F(ChildCadViewer2Test, EveryZoomStepEndsWithTheParentAllowedToErase) {
  const app::ScrollSize fit = viewer_.GetTotalSize();
  // A step below the window fits instead; one past the canvas limit does nothing; one resizes.
  for (const double factor : {0.5, 100.0, viewer::kZoomInFactor}) {
    viewer_.ZoomBy(factor, viewer::ZoomAnchor::kCentre);
    EXPECT_TRUE(viewer_.ParentMayErase()) << factor;
  }
  EXPECT_GT(viewer_.GetTotalSize().cx, fit.cx);
  // Enlarging by 1.5 and then halving gives 0.75 of the fitted size, which is below the window, so
  // the viewer returns to the exact fit.
  viewer_.ZoomBy(0.5, viewer::ZoomAnchor::kCentre);
  EXPECT_EQ(viewer_.GetTotalSize(), fit);
}

TEST_F(ChildCadViewer2Test, TheTipLineCyclesThroughFiveTipsAndNeverShowsTheBareFormat) {
  const int ids[] = {platform::kStrViewerTipWheel, platform::kStrViewerTipMiddle, platform::kStrViewerTipRight,
                     platform::kStrViewerTipDoubleClick, platform::kStrViewerTipMeasure};
  const std::string bare = platform::LoadString(platform::kStrViewerTipFormat);
  // The second round proves the wrap: the sixth call must show the wheel tip again. The timer
  // plays no part, since NextTip is called directly.
  for (int round = 0; round < 2; ++round) {
    for (const int id : ids) {
      viewer_.NextTip();
      EXPECT_EQ(viewer_.TipText(), "Tip: " + platform::LoadString(id)) << round << " " << id;
      EXPECT_NE(viewer_.TipText(), bare);
    }
  }
  viewer_.StopTips();
  EXPECT_TRUE(viewer_.TipText().empty());
}

TEST_F(ChildCadViewer2Test, TheCoordinateCommandIsOfferedButDoesNothing) {
  viewer_.Command(viewer::kCmdShowCoordinates);
  EXPECT_FALSE(viewer_.showCoordinates_);
  // Setting the field directly shows that the menu state reports it, even though the command above
  // leaves it alone.
  viewer_.showCoordinates_ = true;
  EXPECT_TRUE(viewer_.MenuState().showCoordinates);
  viewer_.Command(viewer::kCmdShowTips);
  EXPECT_TRUE(viewer_.showTips_);
  EXPECT_TRUE(viewer_.TipsRunning());
}

TEST_F(ChildCadViewer2Test, TheHandOffNumbersFilesApartFromTheDrawingViewer) {
  const std::filesystem::path folder = testsupport::FreshDir("handoff2");
  std::vector<std::filesystem::path> opened;
  viewer_.handOffFolder_ = folder;
  viewer_.cadFound_ = [] { return true; };
  viewer_.openInCad_ = [&opened](const std::filesystem::path& file) {
    opened.push_back(file);
    return true;
  };
  // Both counters are static and outlive a single window, so the test reads their present values
  // and checks file names relative to them.
  const int viewerCounter = CChildCadViewer::s_handOffCounter;
  const int own = CChildCadViewer2::s_handOffCounter;
  EXPECT_GE(own, 1);  // this window numbers from 1
  ASSERT_TRUE(viewer_.SendToCadProgram());
  ASSERT_TRUE(viewer_.SendToCadProgram());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].filename().string(), "KorvelFile" + std::to_string(own) + ".kw1");
  EXPECT_EQ(opened[1].filename().string(), "KorvelFile" + std::to_string(own + 1) + ".kw1");
  EXPECT_GT(std::filesystem::file_size(opened[0]), 0u);
  // The two window classes must not share a counter, or a hand-off from one would shift the
  // other's file numbers.
  EXPECT_EQ(CChildCadViewer::s_handOffCounter, viewerCounter);
}

TEST_F(ChildCadViewer2Test, TheStaticLayerShrinksByAQuarterAndFallsBackToDirectPainting) {
  struct Case {
    int largestSide;  // layers wider than this fail
    double factor;    // expected, 0 for direct painting
  };
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // With room for 2.5 screen widths, 4 and 3 fail and 2.25 fits, so each try is three quarters of
  // the last. With room for half a width, further steps would reach about 0.40 and fit; expecting
  // 0 therefore means the search gives up before that.
  const Case cases[] = {
      {screen.width() * 4, 4.0}, {static_cast<int>(screen.width() * 2.5), 2.25}, {screen.width() / 2, 0.0}};
  for (const Case& c : cases) {
    CChildCadViewer2 viewer;
    viewer.resize(kWidth, kHeight);
    viewer.drawing_ = &drawing_;
    viewer.showTips_ = false;
    std::vector<int> tried;
    // Installed before the first paint so that the first attempt is recorded too. A null QImage
    // stands for a failed allocation.
    viewer.createLayer_ = [&tried, &c](QSize size) {
      tried.push_back(size.width());
      return size.width() <= c.largestSide ? QImage(size, QImage::Format_RGB32) : QImage();
    };
    viewer.ZoomFit();
    const QImage painted = viewer.viewport()->grab().toImage();
    EXPECT_DOUBLE_EQ(viewer.StaticLayerFactor(), c.factor) << c.largestSide;
    EXPECT_GT(viewertest::Inked(painted), 100) << c.largestSide;  // the drawing is there either way
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), screen.width() * 4);
    // A failed search is not repeated on every paint.
    const std::size_t attempts = tried.size();
    // Holds for both outcomes: a layer that was made is reused, and a failed search is remembered.
    viewer.viewport()->grab();
    EXPECT_EQ(tried.size(), attempts) << c.largestSide;
  }
}

TEST_F(ChildCadViewer2Test, TheStaticLayerIsKeptUntilTheHostRedraws) {
  // A short upright stroke inside the area shown, well away from the diagonal.
  const CScalaVideo& mapping = viewer_.Mapping();
  // At x = 80 the diagonal is at y = 40, which leaves 30 units between it and the top of the
  // stroke.
  const QPoint top(mapping.WorldToScreenX(80), mapping.WorldToScreenY(10));
  const QPoint bottom(mapping.WorldToScreenX(80), mapping.WorldToScreenY(0));
  // normalized() makes the rectangle valid whichever way the screen's y axis runs, and the two
  // extra pixels leave room for the pen width and rounding.
  const QRect stroke = QRect(top, bottom).normalized().adjusted(-2, -2, 2, 2);
  ASSERT_EQ(viewertest::Inked(Paint(), stroke), 0);
  // The viewer is not told about this element, so only a layer drawn afresh can show it.
  AddLine(drawing_, {80, 0}, {80, 10});
  EXPECT_EQ(viewertest::Inked(Paint(), stroke), 0);  // the layer is not drawn again on every paint
  viewer_.Redraw();
  EXPECT_GT(viewertest::Inked(Paint(), stroke), 5);
  // Freed layers come back at the next paint.
  viewer_.FreeBitmaps();
  EXPECT_GT(viewertest::Inked(Paint(), stroke), 5);
}

TEST(ChildCadViewer2Settings, TheTipSwitchIsKeptForTheNextWindow) {
  viewertest::EnsureApplication();
  testsupport::TempHome();
  {
    // The inner braces destroy this viewer before the next one is constructed, so the switch must
    // have been stored by then.
    CChildCadViewer2 viewer;
    viewer.showTips_ = false;
  }
  CChildCadViewer2 next;
  EXPECT_FALSE(next.showTips_);
  next.showTips_ = true;  // the other tests of this process start with the tips on again
}

}  // namespace
