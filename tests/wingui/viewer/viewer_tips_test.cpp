// The drawing viewer's tips, tip band and context menu: the six tips in turn and round again, the
// band at the bottom of the canvas or the window, the menu's optional commands and check marks,
// and the viewer and Preview dialog windows that use them offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QWheelEvent>

#include "../../app/AppTestSupport.h"
#include "app/controls/IconButtons.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "platform/images/Image.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wingui/viewer/PreviewDialog.h"
#include "wingui/viewer/ViewerTips.h"
#include "wingui/viewer/ViewerWindowParts.h"

namespace {

// Two rounds make twelve calls for six tips, so the seventh call has to return the first tip
// again. The index names the tip that comes next, not the one last shown: it is 0 right after the
// sixth tip has been returned.
TEST(ViewerTips, TheSixTipsComeInTurnAndThenFromTheFirstAgain) {
  const int ids[] = {platform::kStrViewerTipWheel,       platform::kStrViewerTipMiddle,  platform::kStrViewerTipRight,
                     platform::kStrViewerTipDoubleClick, platform::kStrViewerTipMeasure, platform::kStrViewerTipOrtho};
  viewer::TipCycle tips;
  for (int round = 0; round < 2; ++round)
    for (int id : ids) EXPECT_EQ(tips.Next(), "Tip: " + platform::LoadString(id)) << round << " " << id;
  EXPECT_EQ(tips.Index(), 0);
}

// All three rows agree with the larger of canvas and client height, less the scroll bar, less 4. A
// short canvas gives way to the window, 300 - 17 - 4 = 279; a tall one wins, 900 - 17 - 4 = 879;
// without a bar 300 - 4 = 296.
TEST(ViewerTips, TheBandSitsAtTheBottomOfTheCanvasOrOfTheWindowWhicheverIsLower) {
  struct Case {
    int canvas, client, bar, top;
  };
  const Case cases[] = {{280, 300, 17, 279}, {900, 300, 17, 879}, {300, 300, 0, 296}};
  for (const Case& c : cases) EXPECT_EQ(viewer::TipBandTop(c.canvas, c.client, c.bar), c.top) << c.canvas;
}

// A tip wider than a narrow window wraps: the band grows upwards, its bottom stays where the one
// line band ends, and the wrapped text fits the visible width.
TEST(ViewerTips, ALongTipWrapsInANarrowWindowAndItsBandGrowsUpwards) {
  // Qt needs the application object before fonts can be measured, so this comes ahead of the
  // metrics.
  apptest::EnsureApplication();
  const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
  const QString tip = QStringLiteral("Tip: When taking a measure press Shift key to go to Ortho mode");
  constexpr int kTop = 400;
  const QRect wide = viewer::TipBand(metrics, tip, 2000, kTop, 1500);
  EXPECT_EQ(wide, QRect(0, kTop, 2000, viewer::kTipBandHeight)) << "one line where it fits";
  for (int width : {220, 120}) {
    const QRect band = viewer::TipBand(metrics, tip, width, kTop, 100);
    // The text is inset by kTipTextX on both sides, so it has to wrap in less than the window's
    // width.
    const int room = width - 2 * viewer::kTipTextX;
    // The height of 1000 is only headroom: the width alone decides where the words wrap.
    const QRect text = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, tip);
    EXPECT_GT(text.height(), metrics.lineSpacing()) << width << ": the text needs more than one line";
    EXPECT_LE(text.width(), room) << width;
    EXPECT_GE(band.height(), text.height()) << width;
    // QRect::bottom() is top + height - 1, hence the -1. A taller band must therefore start above
    // kTop.
    EXPECT_EQ(band.bottom(), kTop + viewer::kTipBandHeight - 1) << width;
    EXPECT_EQ(band.width(), width) << width << ": the band spans the window";
  }
}

// The first flag of the state brings Full Screen, the second the hand-off to CAD; the third and
// fourth only set the check marks of tips and coordinates. The last row sets the first flag alone,
// which tells the two optional commands apart.
TEST(ViewerTips, TheMenuOffersFullScreenAndTheHandOffOnlyWhereTheyWork) {
  using viewer::MenuState;
  struct Case {
    MenuState state;
    std::vector<int> ids;
    std::vector<int> checked;
  };
  const std::vector<int> zooms = {viewer::kCmdFit, viewer::kCmdZoomIn, viewer::kCmdZoomOut, viewer::kCmdSaveDrawing};
  // Works on a copy, so the four commands every menu starts with stay the same for each row.
  const auto with = [&zooms](std::vector<int> more) {
    std::vector<int> all = zooms;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {MenuState{true, true, true, false},
       with({viewer::kCmdSendToCad, viewer::kCmdFullScreen, viewer::kCmdShowTips, viewer::kCmdShowCoordinates}),
       {viewer::kCmdShowTips}},
      {MenuState{false, false, false, true},
       with({viewer::kCmdShowTips, viewer::kCmdShowCoordinates}),
       {viewer::kCmdShowCoordinates}},
      {MenuState{true, false, false, false},
       with({viewer::kCmdFullScreen, viewer::kCmdShowTips, viewer::kCmdShowCoordinates}),
       {}},
  };
  for (const Case& c : cases) {
    std::vector<int> ids, checked;
    for (const viewer::MenuItem& item : viewer::ContextMenu(c.state)) {
      ids.push_back(item.id);
      if (item.checked) checked.push_back(item.id);
    }
    // Vectors compare element by element, so a command in the wrong place or listed twice fails as
    // well as an absent one.
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(checked, c.checked);
  }
}

// Members are destroyed in reverse order: the drawing goes first and the application last. The
// viewers are locals of the test bodies and so are gone before the drawing they point to.
class ViewerWindows : public testing::Test {
 protected:
  void SetUp() override {
    drawing_.Initialize("", nullptr);
    drawing_.GetContainer()->NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {100, 50})),
                                                       std::monostate{});
  }
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"viewer_windows"};
  CDisegno drawing_;
};

// The first viewer lives in an inner block and is destroyed before the settings are read, so the
// second one can know the switch only from what was stored.
TEST_F(ViewerWindows, TipsStartWithTheWindowTakeTheBandAndTheirSwitchIsKept) {
  {
    CChildCadViewer viewer;
    viewer.drawing_ = &drawing_;
    viewer.resize(404, 304);
    EXPECT_TRUE(viewer.showTips_);  // on by default
    viewer.show();
    EXPECT_TRUE(viewer.TipsRunning());
    EXPECT_EQ(viewer.TipText(), "Tip: " + platform::LoadString(platform::kStrViewerTipWheel));
    // Steps the tips by hand, so the test does not have to wait for the next one.
    viewer.NextTip();
    EXPECT_EQ(viewer.TipText(), "Tip: " + platform::LoadString(platform::kStrViewerTipMiddle));
    viewer.ZoomFit();
    // Of the 404 x 304 window 4 pixels go on each axis, and the band takes 16 more in height: 304
    // - 4 - 16 = 284. With the tips off the height is 300 again.
    EXPECT_EQ(viewer.GetTotalSize(), (app::ScrollSize{400, 284}));  // the tip band's 16 pixels kept free
    viewer.Command(viewer::kCmdShowTips);
    EXPECT_FALSE(viewer.TipsRunning());
    EXPECT_TRUE(viewer.TipText().empty());
    viewer.ZoomFit();
    EXPECT_EQ(viewer.GetTotalSize(), (app::ScrollSize{400, 300}));
  }
  CSettingsIni settings;
  // The default passed here is 1, so a 0 can only come from a stored value; a key that was never
  // written would fail.
  EXPECT_EQ(settings.GetInt("ChildCadViewer", "ShowHelpLine", 1), 0);
  CChildCadViewer next;
  EXPECT_FALSE(next.showTips_);
  next.show();
  EXPECT_FALSE(next.TipsRunning());
}

// The refusal is tested on the command itself: once full screen is disallowed, the callback count
// stays at 1 even though the command is sent directly, without the menu.
TEST_F(ViewerWindows, TheCoordinateCommandTogglesTheReadoutAndFullScreenRunsOnlyWhereAllowed) {
  CChildCadViewer viewer;
  viewer.drawing_ = &drawing_;
  int previews = 0;
  viewer.onFullScreen_ = [&previews] { ++previews; };
  viewer.Command(viewer::kCmdShowCoordinates);
  EXPECT_TRUE(viewer.showCoordinates_);
  EXPECT_TRUE(viewer.MenuState().showCoordinates);
  viewer.Command(viewer::kCmdFullScreen);
  EXPECT_EQ(previews, 1);
  viewer.fullScreenAllowed_ = false;
  viewer.Command(viewer::kCmdFullScreen);
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(viewer.MenuState().fullScreenAllowed);
}

TEST_F(ViewerWindows, TheSaveCommandWritesTheCopyWhereTheDialogSaysAndCancelWritesNothing) {
  CChildCadViewer viewer;
  viewer.drawing_ = &drawing_;
  const std::filesystem::path folder = home_.Root() / "saved";
  std::filesystem::create_directories(folder);
  std::string proposed;
  std::filesystem::path answer;
  // The answer is captured by reference, so one hook serves both halves: the path is still empty
  // on the first call, which counts as cancel, and is filled in before the second.
  viewer.askSavePath_ = [&](const std::string& name) {
    proposed = name;
    return answer;
  };
  EXPECT_FALSE(viewer.SaveDrawingFile());
  EXPECT_EQ(proposed, "Picture.kw1");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  answer = folder / "Copy.kw1";
  viewer.Command(viewer::kCmdSaveDrawing);
  EXPECT_TRUE(std::filesystem::is_regular_file(answer));
}

// Without a picture in the drawing there is nothing to fade, so slider and label stay hidden while
// the viewer still takes the starting level.
TEST_F(ViewerWindows, ThePreviewFitsZoomsByItsButtonsAndHidesTheSliderWithoutAPicture) {
  CDialPreview preview;
  preview.SetDrawing(&drawing_, false);
  preview.resize(640, 480);
  preview.show();
  CChildCadViewer& viewer = preview.Viewer();
  EXPECT_FALSE(viewer.fullScreenAllowed_);
  EXPECT_EQ(viewer.RasterLevel(), CDialPreview::kRasterLevelStart);
  EXPECT_FALSE(preview.Transparency()->isVisible());
  EXPECT_FALSE(preview.TransparencyLabel()->isVisible());
  const app::ScrollSize fit = viewer.GetTotalSize();
  EXPECT_GT(fit.cx, 0);
  preview.ZoomInButton()->click();
  // The product is cut to an int, not rounded, and the expected value has to be cut the same way.
  EXPECT_EQ(viewer.GetTotalSize().cx, static_cast<int>(fit.cx * viewer::kZoomInFactor));
  // One step in and two out would leave the canvas smaller than the window, which is fitted
  // instead. The size thus returns to exactly the first fit, with nothing lost to the cut.
  preview.ZoomOutButton()->click();
  preview.ZoomOutButton()->click();
  EXPECT_EQ(viewer.GetTotalSize(), fit);  // below the window: fitted again
  preview.ZoomInButton()->click();
  preview.FitButton()->click();
  EXPECT_EQ(viewer.GetTotalSize(), fit);
  // The dialog's wheel zooms the viewer when the pointer is over it.
  const QPoint centre = viewer.rect().center();
  // An angle delta of 120 is one wheel notch, and a positive one zooms in. The event is sent to
  // the dialog, not to the viewer, so the larger canvas shows that the dialog passes it on.
  QWheelEvent wheel(QPointF(centre), QPointF(viewer.mapToGlobal(centre)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview, &wheel);
  EXPECT_GT(viewer.GetTotalSize().cx, fit.cx);
}

// Pixels of the viewer's picture that are clearly red.
int RedPixels(CChildCadViewer& viewer) {
  // Grabbing the viewport renders the picture without the viewer's frame and scroll bars.
  const QImage shot = viewer.viewport()->grab().toImage();
  int red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The comparison adds 0 or 1. Pure red (255, 0, 0) counts; faded half way to white it is
      // about (255, 128, 128) and fails the green and blue limits.
      red += c.red() > 200 && c.green() < 100 && c.blue() < 100;
    }
  return red;
}

// Level 0 shows the picture in full colour, 255 fades it to white, and the starting level lies
// about half way. The picture is loaded before the dialog gets the drawing, and here the slider is
// visible.
TEST_F(ViewerWindows, ThePictureUnderTheDrawingShowsAtTheHostsFadeLevel) {
  const std::filesystem::path file = home_.Root() / "plan.bmp";
  ASSERT_TRUE(platform::SaveImage(platform::Image(40, 20, {255, 0, 0, 255}), file));
  drawing_.Content().raster.fileName = file.string();
  ASSERT_TRUE(LoadRasterScaled(drawing_.Content(), 1.0));
  CDialPreview preview;
  preview.SetDrawing(&drawing_, false);
  preview.resize(640, 480);
  preview.show();
  CChildCadViewer& viewer = preview.Viewer();
  EXPECT_TRUE(preview.Transparency()->isVisible());
  EXPECT_EQ(preview.Transparency()->value(), CDialPreview::kRasterLevelStart);
  // Half way to white: red stays red, the other channels rise to about half.
  EXPECT_EQ(RedPixels(viewer), 0);
  preview.Transparency()->setValue(0);
  // setValue() does not emit sliderReleased(), which Qt sends when the user lets go of the handle,
  // so the test emits it itself.
  emit preview.Transparency()->sliderReleased();
  EXPECT_EQ(viewer.RasterLevel(), 0);
  EXPECT_GT(RedPixels(viewer), 100);
  viewer.SetRasterLevel(255);
  EXPECT_EQ(RedPixels(viewer), 0);
  // The extents take the picture in: it is shown whole beside the line.
  EXPECT_GE(viewer.ViewRect().top, 20.0);
}

}  // namespace
