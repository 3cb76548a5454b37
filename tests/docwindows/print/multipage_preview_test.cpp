// The multi-page preview: the PAGES grids, the cells, the zoom states a click steps through and
// back to the grid, page stepping, and (under a display, label "gui") a 3 x 2 grid kept as a
// screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../view/ViewTestSupport.h"
#include "annotation/render/CadDC.h"
#include "docwindows/print/MultiPagePreview.h"
#include "docwindows/print/PreviewLayout.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "kernel/construction/Construct.h"

namespace multipage_preview_test {

using namespace print;

TEST(PreviewLayoutTest, ZoomStatesScaleThePage) {
  const double fit = 0.5;
  const double expected[] = {0.5, 0.75, 1.0, 1.5, 2.5, 4, 8, 16, 32};
  for (int state = 0; state <= kLastZoomState; ++state) EXPECT_DOUBLE_EQ(ZoomScale(state, fit), expected[state]);
  EXPECT_DOUBLE_EQ(ZoomScale(1, 2.0), 2.5);
  EXPECT_DOUBLE_EQ(ZoomScale(2, 2.0), 3.0);
  int state = 0;
  for (int click = 1; click <= 8; ++click) EXPECT_EQ(state = NextZoomState(state), click);
  EXPECT_EQ(NextZoomState(state), 0);
}

TEST(PreviewLayoutTest, CellsOfTheGrid) {
  const PreviewCells cells = ComputeCells(808, 608, 3, 2);
  EXPECT_EQ(cells.rowPitch, (608 - 16 + 8) / 2 + 8);
  EXPECT_EQ(cells.columnPitch, 800 / 3);
  EXPECT_EQ(cells.cellWidth, (808 - 24 - 8) / 3);
  EXPECT_EQ(cells.cellHeight, (608 - 16 + 8) / 2 - 16);
  EXPECT_EQ(ComputeCells(808, 608, 1, 1).cellHeight, 608 - 16);
}

// A drawing whose print area takes 3 x 2 pages of 190 x 277 mm.
class MultiPagePreviewGui : public ::testing::Test {
 protected:
  MultiPagePreviewGui() {
    viewtest::EnsureApplication();
    drawing.Initialize("", nullptr);
    CVessaCurves& c = *drawing.GetContainer();
    CCadElement* line = c.NewElement();
    line->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {500, 300})), std::monostate{});
    area = c.NewElement();
    area->SetDefaultPrintArea(&c);
    CPrintAreaData& d = *area->GetPrintAreaData();
    d.printAll = 0;
    d.centre.x = 250;
    d.centre.y = 150;
    d.width = 500;
    d.height = 300;
    d.scale = 1;
    source.drawing = &drawing;
    source.area = area;
    page.width = 190;
    page.height = 277;
    page.landscape = 0;
  }
  CDisegno drawing;
  CCadElement* area = nullptr;
  PrintSource source;
  PrinterPage page;
  CCadDC dc;
};

TEST_F(MultiPagePreviewGui, ShowsAThreeByTwoGridAndStepsThroughTheZoomStates) {
  CMultiPagePreviewView preview(source, page, dc);
  preview.resize(1000, 800);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  EXPECT_EQ(preview.MaxPage(), 6);
  EXPECT_EQ(preview.PagesShown(), 1);  // every preview starts with one page
  preview.ChoosePages(32775);          // "6 pages"
  EXPECT_EQ(preview.Columns(), 3);
  EXPECT_EQ(preview.Rows(), 2);
  EXPECT_EQ(preview.PagesShown(), 6);
  EXPECT_GT(preview.PageRect(1).left(), preview.PageRect(0).right());
  EXPECT_GT(preview.PageRect(3).top(), preview.PageRect(0).bottom());
  QApplication::processEvents();
  preview.grab().save("multipage_preview.png");  // the test's artefact, in the build folder
  const int width = preview.PageRect(0).width();
  for (int click = 1; click <= 8; ++click) {
    preview.ClickPage(1, preview.PageRect(0).center());
    EXPECT_EQ(preview.ZoomState(), click);
    EXPECT_EQ(preview.PagesShown(), 1);
  }
  EXPECT_EQ(preview.CurrentPage(), 2);  // the clicked page stays shown
  QApplication::processEvents();        // a page at 32 times paints only what shows
  preview.ClickPage(0, preview.PageRect(0).center());
  EXPECT_EQ(preview.ZoomState(), 0);
  EXPECT_EQ(preview.PagesShown(), 6);
  QApplication::processEvents();  // the scroll bars of the zoomed page go
  EXPECT_EQ(preview.PageRect(0).width(), width);
  preview.ClickPage(0, preview.PageRect(0).center());
  preview.ClickPage(0, preview.PageRect(0).center());
  preview.Button(2100)->click();  // "1 : 1" back to the grid
  EXPECT_EQ(preview.ZoomState(), 0);
}

TEST_F(MultiPagePreviewGui, AShortJobShowsItsPagesInALargerGrid) {
  CPrintAreaData& d = *area->GetPrintAreaData();
  d.width = 500;
  d.height = 200;  // 3 x 1 pages
  CMultiPagePreviewView preview(source, page, dc);
  preview.resize(800, 600);
  EXPECT_EQ(preview.MaxPage(), 3);
  preview.ChoosePages(32780);  // "30 pages"
  EXPECT_EQ(preview.Columns(), 6);
  EXPECT_EQ(preview.Rows(), 5);
  EXPECT_EQ(preview.PagesShown(), 3);
  EXPECT_FALSE(preview.Button(58114)->isEnabled());
  EXPECT_FALSE(preview.Button(58121)->isEnabled());
}

}  // namespace multipage_preview_test
