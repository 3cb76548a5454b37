// The print options sheet: its page set, Cancel leaving the area and the undo history as they
// were, OK as one undo step, the format and DPI rules, the raster file type switch, and the sheet's
// arithmetic (scale to full page, file size texts).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "../view/ViewTestSupport.h"
#include "app/controls/EditControls.h"
#include "docwindows/print/RasterFileTypes.h"
#include "docwindows/print/RasterOutput.h"
#include "docwindows/print/SheetRules.h"
#include "docwindows/print/StampaPages.h"
#include "docwindows/print/StampaSheet.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"

namespace print_sheet_test {

using namespace print;

// Drives the print options sheet on a small drawing, then tests the sheet's arithmetic without a
// window. The fixture holds one line and one print area and pushes an undo state, so a test can
// count the steps a commit adds. The sheet edits a copy of the area's data, reached through
// Work(). A page puts its control values into that copy when it is left or stored, and accept()
// followed by CommitPrintLayout carries the copy into the area. Controls are found by numeric ids
// that serve as their object names.
class PrintSheet : public ::testing::Test {
 protected:
  PrintSheet() {
    viewtest::EnsureApplication();
    drawing.Initialize("", nullptr);
    CVessaCurves& c = *drawing.GetContainer();
    CCadElement* line = c.NewElement();
    line->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {100, 50})), std::monostate{});
    area = c.NewElement();
    area->SetDefaultPrintArea(&c);
    // Pushed once both elements exist, so that the Undo in the OK test returns to a drawing that
    // still contains the print area.
    drawing.PushUndo();
  }
  CPrintAreaData& Data() { return *area->GetPrintAreaData(); }
  template <typename W>
  static W* Find(QWidget& page, int id) {
    // The result is null when no child has this id as its object name, and also when the child has
    // it but is not a W.
    return page.findChild<W*>(QString::number(id));
  }

  CDisegno drawing;
  // Not owned here, as the element comes from the drawing's container. After an Undo the OK test
  // searches the container again instead of using this pointer.
  CCadElement* area = nullptr;
};

TEST_F(PrintSheet, FullDrawingShowsPagesOneThreeFourAndClearingItAddsTwo) {
  CStampaSheet sheet(*area, 0, drawing.GetContainer(), nullptr);
  EXPECT_EQ(sheet.ShownPages(), (std::vector<int>{kPageGeneral, kPagePrinter, kPageTiling}));
  QCheckBox* printAll = Find<QCheckBox>(*sheet.Page(kPageGeneral), 1141);
  ASSERT_NE(printAll, nullptr);
  // The click turns the full drawing option off, which brings the area page in after the general
  // page.
  printAll->click();
  EXPECT_EQ(sheet.ShownPages(), (std::vector<int>{kPageGeneral, kPageArea, kPagePrinter, kPageTiling}));
  // Writing to the copy does not change the tabs by itself; RebuildPages applies the flag. The
  // raster page then replaces both the printer and the tiling page.
  sheet.Work().toRasterFile = 1;
  sheet.RebuildPages();
  EXPECT_EQ(sheet.ShownPages(), (std::vector<int>{kPageGeneral, kPageArea, kPageRaster}));
}

TEST_F(PrintSheet, CancelLeavesTheAreaItsRasterFlagAndTheUndoHistory) {
  Data().toRasterFile = 1;
  Data().scale = 2.5;
  const CPrintAreaData before = Data();
  const int undoSteps = drawing.GetUndoStack().GetUndoCount();
  {
    // The inner scope destroys the sheet before the checks, so they cover its closing as well as
    // reject().
    CStampaSheet sheet(*area, 0, drawing.GetContainer(), nullptr);
    Find<CEditNumberPos>(*sheet.Page(kPageGeneral), 1707)->SetValue(40, 6);
    Find<QCheckBox>(*sheet.Page(kPageGeneral), 1144)->click();
    sheet.Tabs().setCurrentIndex(1);  // leaving page 1 stores its values into the copy
    // Shows that the edit did reach the copy. Without this, the unchanged area below could simply
    // mean that nothing had been edited.
    EXPECT_EQ(sheet.Work().scale, 40);
    sheet.reject();
  }
  EXPECT_EQ(Data().toRasterFile, 1);
  EXPECT_EQ(Data().scale, 2.5);
  EXPECT_EQ(Data().blackLines, before.blackLines);
  EXPECT_EQ(Data().width, before.width);
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), undoSteps);
}

TEST_F(PrintSheet, OkCommitsTheCopyAsOneUndoStep) {
  const double scaleBefore = Data().scale;
  const int undoSteps = drawing.GetUndoStack().GetUndoCount();
  CStampaSheet sheet(*area, 0, drawing.GetContainer(), nullptr);
  Find<CEditNumberPos>(*sheet.Page(kPageGeneral), 1707)->SetValue(40, 6);
  Find<QCheckBox>(*sheet.Page(kPageGeneral), 1144)->click();
  sheet.accept();
  // The commit is a separate call after accept(), and the count below expects exactly one more
  // undo step from the pair.
  CommitPrintLayout(sheet, *area, drawing);
  EXPECT_EQ(Data().scale, 40);
  EXPECT_EQ(Data().blackLines, 1);
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), undoSteps + 1);
  ASSERT_EQ(drawing.Undo(), UndoOutcome::kDone);
  const CCadElement* restored = nullptr;
  for (int i = 0; i < drawing.GetContainer()->GetSize(); ++i)
    if (drawing.GetContainer()->GetAt(i)->GetType() == kTypePrintArea) restored = drawing.GetContainer()->GetAt(i);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetPrintAreaData()->scale, scaleBefore);
  EXPECT_EQ(restored->GetPrintAreaData()->blackLines, 0);
}

TEST_F(PrintSheet, RasterPageStoresTheLowestDpiAndSwitchesTheFileType) {
  Data().toRasterFile = 1;
  Data().printAll = 0;
  Data().rasterFileName = "/tmp/out.tif";
  CStampaSheet sheet(*area, 0, drawing.GetContainer(), nullptr);
  sheet.Work().toRasterFile = 1;  // page 1 clears the flag of the copy; show page 5 again
  sheet.RebuildPages();
  auto& page = *static_cast<StampaPageRaster*>(sheet.Page(kPageRaster));
  page.SetActive();
  QComboBox* dpi = Find<QComboBox>(page, 1750);
  QComboBox* type = Find<QComboBox>(page, 1751);
  QComboBox* colours = Find<QComboBox>(page, 2092);
  // 50 lies under the lowest resolution and is stored as 72, while 73 and 300 pass unchanged.
  for (auto [typed, stored] : {std::pair{"50", 72}, std::pair{"73", 73}, std::pair{"300", 300}}) {
    dpi->setEditText(typed);
    page.StoreValues();
    EXPECT_EQ(sheet.Work().rasterDpi, stored) << typed;
  }
  // Starts from a colour mode that gif does not offer, so the type change has to pick another one.
  CRasterFileTypes::SelectByData(*colours, kRaster16M);
  ASSERT_EQ(colours->currentData().toInt(), kRaster16M);
  CRasterFileTypes::SelectType(*type, "gif");
  page.TypeChanged();
  EXPECT_EQ(colours->currentData().toInt(), kRasterBlackWhite);
  EXPECT_EQ(colours->currentText(), "Black/White");
  EXPECT_EQ(Find<QLineEdit>(page, 2104)->text(), "/tmp/out.gif");
}

TEST(RasterFileTypesTest, ColourModesByType) {
  viewtest::EnsureApplication();
  QComboBox combo;
  CRasterFileTypes::FillColorComboForType(combo, "JPG");
  EXPECT_EQ(combo.findData(kRaster256), -1);
  EXPECT_EQ(combo.count(), 3);
  CRasterFileTypes::FillColorComboForType(combo, "gif");
  EXPECT_EQ(combo.findData(kRaster16M), -1);
  EXPECT_EQ(CRasterFileTypes::FindType("xyz"), 0);
  // Type indexes just outside both ends of the table are refused.
  EXPECT_FALSE(CRasterFileTypes::IsColorAllowed(-1, 1));
  EXPECT_FALSE(CRasterFileTypes::IsColorAllowed(CRasterFileTypes::kTypeCount, 1));
  QComboBox empty;
  EXPECT_EQ(CRasterFileTypes::GetSelectedData(empty) & 0xFFFF, 0);
}

TEST(SheetRulesTest, ScaleToFullPageKeepsTheRegion) {
  CPrintAreaData a;
  a.width = 400;
  a.height = 100;
  a.scale = 1;
  // The drawing length covered by the paper width must survive the rescaling. The width needs 400
  // / 200 = 2 and the height 100 / 280, about 0.36; the larger factor wins, so the paper size
  // becomes 200 x 50 at scale 2.
  const double region = a.ScaleLength(a.width);
  ASSERT_TRUE(ScaleToFullPage(a, 200, 280));
  EXPECT_DOUBLE_EQ(a.scale, 2);
  EXPECT_DOUBLE_EQ(a.width, 200);
  EXPECT_DOUBLE_EQ(a.height, 50);
  EXPECT_DOUBLE_EQ(a.ScaleLength(a.width), region);
  EXPECT_FALSE(ScaleToFullPage(a, 0, 280));
}

TEST(SheetRulesTest, FileSizeTexts) {
  // Three bytes a pixel give 6000000 bytes, and divided by 1024 that is 5859 Kbytes. Black and
  // white takes one bit a pixel without row padding: 5000 / 8 = 625. The last case, 48000000
  // bytes, is about 45.8 Mbytes and is rounded up to 46.
  EXPECT_EQ(RasterSizeText(2000, 1000, RasterBytes(2000, 1000, kRaster16M)), "2000 x 1000 pixels\n5859 Kbytes");
  EXPECT_EQ(RasterSizeText(100, 50, RasterBytes(100, 50, kRasterBlackWhite)), "100 x 50 pixels\n625 bytes");
  EXPECT_EQ(RasterSizeText(4000, 4000, RasterBytes(4000, 4000, kRaster16M)), "4000 x 4000 pixels\n46 Mbytes");
}

}  // namespace print_sheet_test
