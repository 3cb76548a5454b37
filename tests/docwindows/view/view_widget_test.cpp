// The CAD and CAM views as widgets offscreen: the construction canvas in an MDI area, the initial
// update from the drawing's extents, the view count, the scroll pages, the bars moved without the
// content, cursors, messages, the drawing entry and the command pane of the splitter.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QScrollBar>

#include <memory>

#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"

namespace view_widget_test {

using viewtest::FakeCamDocument;
using viewtest::FakeDocument;

// Runs real view widgets on a main window with an MDI area and reads back their state, scroll bars
// and counters. A test makes a view on the fake document, gives the drawing a line where extents
// matter, and calls OnInitialUpdate before it zooms or draws. The number of open views is shared
// by the whole process, so a test must destroy its views. They are local to the test bodies and so
// go before TearDown deletes the window.
class ViewWidgetTest : public testing::Test {
 protected:
  // Qt needs its application object before the first widget is made.
  static void SetUpTestSuite() { viewtest::EnsureApplication(); }
  void SetUp() override {
    testsupport::TempHome();
    main_ = std::make_unique<QMainWindow>();
    mdi_ = new QMdiArea(main_.get());
    main_->setCentralWidget(mdi_);
    main_->resize(1280, 1024);
    // Showing the window makes Qt lay out its central widget, so the MDI viewport has the size
    // from which the views work out their canvas.
    main_->show();
    site_ = {main_.get(), mdi_};
  }
  void TearDown() override { main_.reset(); }
  // Puts the line straight into the container without running a command; it serves only to give
  // the drawing extents.
  void AddLine(double x1, double y1, double x2, double y2) {
    document_.drawing.GetContainer()->NewElement()->SetGeometry(
        kTypeLine, VessaCurvePtr(VessaCurveNewLine({x1, y1}, {x2, y2})), std::monostate{});
  }

  std::unique_ptr<QMainWindow> main_;
  QMdiArea* mdi_ = nullptr;
  docwindows::ViewSite site_;
  FakeDocument document_;
};

TEST_F(ViewWidgetTest, TheFirstViewStartsWithACanvasFortySevenPixelsLower) {
  // The 47 pixels apply only when no other view is open, so a view left over from an earlier test
  // would upset the comparison below.
  ASSERT_EQ(CViewBase::OpenViewCount(), 0);
  auto first = std::make_unique<CViewCad>(document_, site_);
  EXPECT_EQ(CViewBase::OpenViewCount(), 1);
  auto second = std::make_unique<CViewCad>(document_, site_);
  EXPECT_EQ(CViewBase::OpenViewCount(), 2);
  EXPECT_EQ(first->State().canvasHeight, second->State().canvasHeight - 47);
  const docwindows::FrameMetrics m = first->GetFrameMetrics();
  const int mdiHeight = mdi_->viewport()->height();
  EXPECT_EQ(second->State().canvasHeight, mdiHeight - (2 * m.frameBorderHeight + m.captionHeight + 10));
  // The cast drops the fraction, as the view does; rounding could give one pixel more.
  EXPECT_EQ(second->State().canvasWidth,
            static_cast<int>(second->State().canvasHeight * docwindows::kConstructionCanvasRatio));
  second.reset();
  first.reset();
  EXPECT_EQ(CViewBase::OpenViewCount(), 0);
}

TEST_F(ViewWidgetTest, InitialUpdateMapsTheExtentsWidenedToTheCanvasAndCountsTheView) {
  AddLine(0, 0, 200, 50);
  auto view = std::make_unique<CViewCad>(document_, site_);
  // Any value but 0 would do; it shows that the initial update ends a running command.
  view->State().runningCommand = 3;
  view->OnInitialUpdate();
  EXPECT_TRUE(view->IsInitialised());
  EXPECT_EQ(document_.viewCount, 1);
  const docwindows::ViewState& s = view->State();
  const app::ScrollSize canvas = docwindows::InitialUpdateCanvas(view->MdiClientSize(), view->GetFrameMetrics());
  EXPECT_EQ(s.canvasWidth, canvas.cx);
  EXPECT_EQ(s.canvasHeight, canvas.cy);
  EXPECT_NEAR(s.worldWidth / s.worldHeight, static_cast<double>(canvas.cx) / canvas.cy, 1e-9);
  EXPECT_LE(s.worldRect.left, 0.0);
  EXPECT_GE(s.worldRect.right, 200.0);
  // Bottom plus top is twice the centre, and the line's centre is at y 25. A world 160 high would
  // run from -55 to 105, which again adds up to 50.
  EXPECT_NEAR(s.worldRect.bottom + s.worldRect.top, 50.0, 1e-9);  // centred on the extents
  EXPECT_EQ(view->switches_.rasterShown, 0);
  EXPECT_NE(view->timer1_, 0);
  EXPECT_NE(view->timer2_, 0);
  // The running command ended.
  EXPECT_EQ(s.runningCommand, 0);
  // The scroll pages are half the main window's client.
  EXPECT_EQ(view->GetPageSize(), (app::ScrollSize{main_->width() / 2, main_->height() / 2}));
  // Integer division at each step: 1280 / 2 / 15 gives 42 and 1024 / 2 / 15 gives 34.
  EXPECT_EQ(view->GetLineSize(), (app::ScrollSize{main_->width() / 2 / 15, main_->height() / 2 / 15}));
  // Destroyed once: the frame's OnDestroy and then the destructor lower the count once.
  view->OnDestroy();
  EXPECT_EQ(view->timer1_, 0);
  EXPECT_EQ(document_.viewCount, 0);
  view.reset();
  // The destructor runs after OnDestroy has already done the work; lowering the count again would
  // give -1.
  EXPECT_EQ(document_.viewCount, 0);
}

TEST_F(ViewWidgetTest, AViewDestroyedBeforeItsInitialUpdateLeavesTheViewCountAlone) {
  { CViewCad view(document_, site_); }
  // The document counts a view from its initial update, so a destructor that lowered the count
  // regardless would leave -1.
  EXPECT_EQ(document_.viewCount, 0);
}

TEST_F(ViewWidgetTest, ScrollBarsMoveWithoutTheContentWhenAsked) {
  CViewCad view(document_, site_);
  view.resize(400, 300);
  view.ImpostaAreaScroll(4000, 3000);
  // A 4000 x 3000 area in a 400 x 300 view leaves ample range, so this position is reached without
  // being cut off.
  view.ImpostaPosizioneScroll(700, 500, false);
  EXPECT_EQ(view.ScrollPosition(), (app::ScrollPoint{700, 500}));
  view.ImpostaPosizioneScroll(100, 50, true);
  EXPECT_EQ(view.ScrollPosition(), (app::ScrollPoint{100, 50}));
  // Beyond the end the bars stop at their limits.
  view.ImpostaPosizioneScroll(100000, 100000, false);
  EXPECT_EQ(view.ScrollPosition().x, view.horizontalScrollBar()->maximum());
}

TEST_F(ViewWidgetTest, TheScrollRangesAreTheCanvasLessTheClientAfterEachZoom) {
  AddLine(0, 0, 300, 100);
  CViewCad view(document_, site_);
  view.resize(640, 480);
  view.show();
  view.OnInitialUpdate();
  // The one zoom out, 0.666 after three steps of 1.5, checks that the ranges shrink as well as
  // grow.
  for (double factor : {1.5, 1.5, 1.5, 0.666, 1.5}) {
    view.ZoomFattore(factor, false);
    const docwindows::ViewState& s = view.State();
    // The viewport is read again after each zoom, because a bar that appears or goes changes its
    // size. A canvas smaller than the viewport gives a range of 0, not a negative one.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, s.canvasWidth - view.viewport()->width())) << factor;
    EXPECT_EQ(view.verticalScrollBar()->maximum(), std::max(0, s.canvasHeight - view.viewport()->height())) << factor;
  }
}

TEST_F(ViewWidgetTest, TheCursorIsTheEditingOneOverTheClientUnlessAContextMenuIsOpen) {
  struct Case {
    bool over;
    int menu;
    int cursor;
  };
  // All four combinations of the two flags; only the pointer over the client with no menu open
  // gives 134.
  const Case cases[] = {{true, 0, 134}, {true, 1, 352}, {false, 0, 352}, {false, 1, 352}};
  CViewCad view(document_, site_);
  for (const Case& c : cases) {
    view.contextMenuOpen = c.menu;
    view.OnSetCursor(c.over);
    EXPECT_EQ(view.GetShownCursor(), c.cursor) << c.over << " " << c.menu;
  }
  view.ImpostaCursoreClasse(352);
  EXPECT_EQ(view.GetCursoreClasse(), 352);
  // As with the Windows erase message, true says that the background needs no more erasing.
  EXPECT_TRUE(view.OnEraseBkgnd());
}

TEST_F(ViewWidgetTest, MessagesFillTheFormatWithTheArgumentsText) {
  EXPECT_EQ(CViewBase::FormatMessaggio1(63824, 62634), "Warning, circular reference in file\n Invalid file format");
  // Both numbers name texts: the first the format, the second the argument. The single argument
  // fills both places in this format.
  EXPECT_EQ(CViewBase::FormatMessaggio2(64470, 62634), "Created on Invalid file format by Invalid file format");
}

TEST_F(ViewWidgetTest, TheDrawingEntryHandsThePainterTheDocumentUnlessAPageIsBeingDrawn) {
  AddLine(0, 0, 100, 40);
  CViewCad view(document_, site_);
  view.OnInitialUpdate();
  int drawn = 0;
  int invalidated = 0;
  view.SetPainter(std::make_unique<viewtest::RecordingPainter>(&drawn, &invalidated));
  QImage image(64, 64, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    // While a page is being drawn the view must not start a second drawing, so the painter is not
    // called.
    view.State().printingBusy = 1;
    view.OnDraw(painter);
    EXPECT_EQ(drawn, 0);
    view.State().printingBusy = 0;
    view.State().preview = 1;
    view.OnDraw(painter);
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(view.State().printing, 0);
  EXPECT_EQ(view.State().preview, 0);  // cleared on screen
  // On screen the paper takes the size of the world, so code that reads the paper size gets a
  // usable value without a print job.
  EXPECT_DOUBLE_EQ(view.State().paperWidth, view.State().worldWidth);
  EXPECT_DOUBLE_EQ(view.State().paperHeight, view.State().worldHeight);
  // The QPainter above is gone by now, so a pointer kept from the drawing would dangle.
  EXPECT_EQ(view.GetCurrentDC(), nullptr);
  view.Ridisegna(false);
  EXPECT_EQ(invalidated, 1);
}

TEST_F(ViewWidgetTest, APrintJobTakesThePageInTenthsOfAMillimetre) {
  CViewCad view(document_, site_);
  QImage page(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
  // 300 dots per inch / 0.0254 = 11811 dots per metre. The width is then 2480 / 11811 m, about 210
  // mm, or 2100 tenths.
  page.setDotsPerMeterX(11811);
  page.setDotsPerMeterY(11811);
  view.OnBeginPrinting(page);
  EXPECT_EQ(view.State().pageWidth, page.widthMM() * 10);
  EXPECT_EQ(view.State().pageHeight, page.heightMM() * 10);
  EXPECT_NEAR(view.State().pageWidth, 2100, 10);
}

TEST_F(ViewWidgetTest, ZoomExtentsFillsTheClientAndWorksAgainAfterAResize) {
  AddLine(0, 0, 300, 100);
  CViewCad view(document_, site_);
  view.resize(600, 400);
  // A scroll bar never counts as visible while its view is hidden, so the check after zooming in
  // needs the view shown.
  view.show();
  view.OnInitialUpdate();
  view.OnZoomIn();
  ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
  view.OnZoomExtents();
  // The canvas fits the client the bars leave once they go.
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
  // Read after the zoom, when the bars have gone, so this is the full client and not the smaller
  // one they had left.
  const PixelRect client = view.ClientRect();
  EXPECT_EQ(view.State().canvasWidth, client.right - 5);
  EXPECT_EQ(view.State().canvasHeight, client.bottom - 5);
  EXPECT_EQ(view.State().zoomExtentsDone, 1);
  EXPECT_DOUBLE_EQ(view.State().worldRect.left, 0.0);
  // At 3 to 1 the drawing is wider in proportion than the client, so only the height is widened
  // and the left and right edges stay exact.
  EXPECT_DOUBLE_EQ(view.State().worldRect.right, 300.0);
  view.resize(500, 400);
  // The resize clears the mark, since the canvas no longer fits the client; a later zoom to the
  // extents can then work again.
  EXPECT_EQ(view.State().zoomExtentsDone, 0);
}

TEST_F(ViewWidgetTest, TheCamViewTakesItsLengthSettingsFromTheDrawingsUnit) {
  struct Case {
    bool inches;
    int decimals;
    double lengths[4];
    const char* formatted;
  };
  const Case cases[] = {{true, 3, {0.2, 0.1, 0.02, 0.004}, "1.235"}, {false, 1, {5.0, 2.0, 0.5, 0.1}, "1.2"}};
  for (const Case& c : cases) {
    const docwindows::CamLengthSettings s = docwindows::CamLengthSettingsFor(c.inches);
    EXPECT_EQ(s.decimals, c.decimals);
    // Same order as the lengths in the table: length, thickness, least length, least thickness.
    const double sizes[4] = {s.bridges.length, s.bridges.thickness, s.bridges.minLength, s.bridges.minThickness};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(sizes[i], c.lengths[i]);
  }
  FakeCamDocument camDocument;
  CViewCam view(camDocument, site_);
  view.OnInitialUpdate();
  // One decimal is the setting for a drawing not in inches, so the view took it from its document
  // during the initial update.
  EXPECT_EQ(view.lengths_.decimals, 1);
  EXPECT_EQ(view.FormatLunghezza(1.23456), "1.2");
  EXPECT_EQ(view.zoomExtentsRequest_, 1);
  EXPECT_EQ(view.currentToolpath_, -1);
  EXPECT_EQ(camDocument.viewCount, 1);
}

}  // namespace view_widget_test
