// The page grid and the page geometry of a printout: page counts at whole and partial steps,
// continuous sheet, page order, assembly markers and the raster sizes.
#include <gtest/gtest.h>

#include "docwindows/print/PageGeometry.h"
#include "docwindows/print/PrintTiling.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace {

PrintTilingInput Grid(double areaW, double areaH) {
  PrintTilingInput in;
  in.paperWidth = areaW;
  in.paperHeight = areaH;
  in.pageWidth = 200;
  in.pageHeight = 280;
  in.overlapX = 10;
  in.overlapY = 10;
  return in;
}

TEST(PrintTilingTest, ColumnsFollowTheExcessOverWholeSteps) {
  // step x = 190; a_w - o_x = k steps plus an excess.
  struct Case {
    double excessSteps;
    int columns;
  } cases[] = {{0.0, 3}, {0.005, 4}, {0.01, 4}, {0.5, 4}, {-0.2, 3}};
  for (const Case& c : cases) {
    const CPrintTiling t(Grid(10 + (3 + c.excessSteps) * 190, 100));
    EXPECT_EQ(t.GetPagesX(), c.columns) << "excess of " << c.excessSteps << " steps";
    EXPECT_EQ(t.GetPagesY(), 1);
  }
}

TEST(PrintTilingTest, SmallAreaAndBadStepGiveOnePage) {
  EXPECT_EQ(CPrintTiling(Grid(50, 50)).GetPageCount(), 1);
  PrintTilingInput in = Grid(5000, 5000);
  in.overlapX = 300;  // step x negative
  EXPECT_EQ(CPrintTiling(in).GetPagesX(), 1);
}

// Areas far beyond any paper (damaged files, typed sizes) give a bounded grid whose page count
// still counts: 1e12 mm once overflowed the product of the two sides.
TEST(PrintTilingTest, HugeAreasGiveABoundedPageCount) {
  for (const double side : {1e7, 1e12, 1e300}) {
    const CPrintTiling t(Grid(side, side));
    EXPECT_EQ(t.GetPagesX(), CPrintTiling::kMaxPagesAlong) << side;
    EXPECT_EQ(t.GetPagesY(), CPrintTiling::kMaxPagesAlong) << side;
    EXPECT_EQ(t.GetPageCount(), CPrintTiling::kMaxPagesAlong * CPrintTiling::kMaxPagesAlong) << side;
  }
}

TEST(PrintTilingTest, ContinuousSheetDropsTheOverlapAlongTheFeed) {
  PrintTilingInput in = Grid(1000, 1000);
  in.continuousSheet = true;
  const CPrintTiling portrait(in);
  EXPECT_EQ(portrait.GetOverlapY(), 0);
  EXPECT_EQ(portrait.GetOverlapX(), 10);
  in.landscape = 1;
  const CPrintTiling landscape(in);
  EXPECT_EQ(landscape.GetOverlapX(), 0);
  EXPECT_EQ(landscape.GetOverlapY(), 10);
}

TEST(PrintTilingTest, CentredGridOverhangsEquallyElseMarginsPlaceIt) {
  PrintTilingInput in = Grid(400, 100);
  const CPrintTiling centred(in);
  ASSERT_EQ(centred.GetPagesX(), 3);
  EXPECT_DOUBLE_EQ(centred.GetOffsetX(), (400 - (3 * 190 + 10)) / 2.0);
  in.centred = false;
  in.offsetX = -7;
  in.offsetY = -9;
  const CPrintTiling placed(in);
  EXPECT_EQ(placed.GetOffsetX(), -7);
  EXPECT_EQ(placed.GetOffsetY(), -9);
}

// An area of 3 x 2 pages at scale 1:1 in a millimetre drawing.
CPrintAreaData SixPageArea() {
  CPrintAreaData a;
  a.printAll = 0;
  a.width = 3 * 190 + 10;
  a.height = 2 * 270 + 10;
  a.centre.x = 1000;
  a.centre.y = 500;
  a.scale = 1;
  a.unitsFactor = 1;
  return a;
}

print::PrinterPage Page() {
  print::PrinterPage p;
  p.width = 200;
  p.height = 280;
  p.landscape = 0;
  p.dpiX = p.dpiY = 100;
  return p;
}

TEST(PageGeometryTest, PageOneIsTopLeftOrBottomLeft) {
  CPrintAreaData a = SixPageArea();
  const CPrintTiling t = print::MakePrintTiling(a, Page());
  ASSERT_EQ(t.GetPagesX(), 3);
  ASSERT_EQ(t.GetPagesY(), 2);
  a.firstTileTopLeft = 1;
  const print::PageGeometry top = print::ComputePageGeometry(a, t, Page(), 1, 6);
  EXPECT_EQ(top.column, 0);
  EXPECT_EQ(top.row, 1);
  EXPECT_NEAR(top.pageRect.left, a.centre.x - a.width / 2, 1e-9);
  EXPECT_NEAR(top.pageRect.top, a.centre.y + a.height / 2, 1e-9);
  a.firstTileTopLeft = 0;
  const print::PageGeometry bottom = print::ComputePageGeometry(a, t, Page(), 1, 6);
  EXPECT_EQ(bottom.row, 0);
  EXPECT_NEAR(bottom.pageRect.bottom, a.centre.y - a.height / 2, 1e-9);
  // Page 2 is the next column of the same row.
  const print::PageGeometry second = print::ComputePageGeometry(a, t, Page(), 2, 6);
  EXPECT_EQ(second.column, 1);
  EXPECT_NEAR(second.pageRect.left - bottom.pageRect.left, 190, 1e-9);
}

TEST(PageGeometryTest, MarkersNeverAtTheOuterCornersOfTheGrid) {
  const CPrintAreaData a = SixPageArea();
  const CPrintTiling t = print::MakePrintTiling(a, Page());
  const double left = a.centre.x - a.width / 2, right = a.centre.x + a.width / 2;
  const double bottom = a.centre.y - a.height / 2, top = a.centre.y + a.height / 2;
  int total = 0;
  for (int page = 1; page <= 6; ++page) {
    const print::PageGeometry g = print::ComputePageGeometry(a, t, Page(), page, 6);
    ASSERT_TRUE(g.markers);
    EXPECT_DOUBLE_EQ(g.markerHalfLength, 5);
    // A corner page of the grid has three markers, an edge page of this grid four.
    EXPECT_EQ(g.markerPoints.GetSize(), g.column == 1 ? 4 : 3) << "page " << page;
    for (int i = 0; i < g.markerPoints.GetSize(); ++i) {
      const CPunto2D& p = *g.markerPoints[i];
      const bool nearOuterX = p.x < left + 6 || p.x > right - 6;
      const bool nearOuterY = p.y < bottom + 6 || p.y > top - 6;
      EXPECT_FALSE(nearOuterX && nearOuterY) << "page " << page << " marker at " << p.x << ", " << p.y;
      ++total;
    }
  }
  EXPECT_EQ(total, 20);
}

TEST(PageGeometryTest, OnePageJobHasNoMarkersAndForceBlackSetsTheOverride) {
  CPrintAreaData a = SixPageArea();
  a.width = a.height = 50;
  a.blackLines = 1;
  const CPrintTiling t = print::MakePrintTiling(a, Page());
  const print::PageGeometry g = print::ComputePageGeometry(a, t, Page(), 1, 1);
  EXPECT_FALSE(g.markers);
  EXPECT_EQ(g.markerPoints.GetSize(), 0);
  EXPECT_EQ(g.colourOverride, print::kForceBlackColour);
  EXPECT_EQ(g.deviceRect.right, 787);  // 200 mm at 100 dpi
  EXPECT_EQ(g.deviceRect.bottom, 1102);
}

TEST(PageGeometryTest, RotatedAreaTurnsTheDeviceAboutTheAreaCentre) {
  CPrintAreaData a = SixPageArea();
  a.width = a.height = 100;
  a.rotation = 0.5;
  const CPrintTiling t = print::MakePrintTiling(a, Page());
  const print::PageGeometry g = print::ComputePageGeometry(a, t, Page(), 1, 1);
  ASSERT_TRUE(g.rotated);
  EXPECT_DOUBLE_EQ(g.rotationAngle, 0.5);
  // The area centre sits at the device origin of the shifted mapping.
  EXPECT_EQ(g.mapping.WorldToScreenX(a.centre.x), 0);
  EXPECT_EQ(g.mapping.WorldToScreenY(a.centre.y), 0);
  // The culling rectangle holds the page turned into the drawing.
  const CRettangolo turned = print::RotatedBounds(g.pageRect, a.centre.x, a.centre.y, 0.5);
  EXPECT_LE(g.visible.left, turned.left);
  EXPECT_GE(g.visible.top, turned.top);
}

TEST(PageGeometryTest, RasterSizeOfTheAreaWithMargins) {
  CPrintAreaData a;
  a.width = 100;
  a.height = 50;
  a.rasterDpi = 150;
  a.rasterMarginX = a.rasterMarginY = 10;
  int w = 0, h = 0, mx = 0, my = 0;
  a.GetPixelSizes(w, h, mx, my);
  EXPECT_EQ(w + 2 * mx, 709);
  EXPECT_EQ(h + 2 * my, 413);
  EXPECT_EQ(print::MmToPixels(100, 150), 591);
}

}  // namespace
