// A drawing holding hatch patterns and layer categories after InstallAnnotationServices: both are
// the annotation library's and come back from the drawing's file byte for byte.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"

namespace hatch_document_test {

// Saves a drawing with one hatch pattern and one layer category, loads it into a second drawing
// and saves that again. SetUp installs the annotation services before a drawing exists, so the
// drawings' hatch library and category list are of the annotation types that the two helpers cast
// to.
class HatchesInstalled : public ::testing::Test {
 protected:
  void SetUp() override { annotation::InstallAnnotationServices(); }
  // The hooks are global; without clearing them, later tests in the same program would get
  // annotation objects too.
  void TearDown() override {
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetDefaultPaletteHook(nullptr);
  }
};

// Null when the drawing holds another kind of library, which the test asserts against before use.
CLibreriaTratteggi* Hatches(CDisegno& d) {
  return dynamic_cast<CLibreriaTratteggi*>(d.GetContainer()->GetHatchLibrary());
}

CElencoCategorieLayer* Categories(CDisegno& d) {
  return dynamic_cast<CElencoCategorieLayer*>(d.Content().layerCategories.get());
}

TEST_F(HatchesInstalled, DrawingWithHatchPatternsAndLayerCategoriesRoundTripsByteForByte) {
  platform::ScopedRecordingSink sink;
  CDisegno d;
  d.Initialize("", nullptr);
  ASSERT_NE(Hatches(d), nullptr);
  ASSERT_NE(Categories(d), nullptr);
  annotation::HatchStyle grid;
  ASSERT_TRUE(grid.ReadFile(testsupport::FixtureDir() / "annotation" / "Grid.hst"));
  const int at = Hatches(d)->Add(grid);
  ASSERT_GE(at, 0);
  CLayerCategory* walls = Categories(d)->AddNew();
  walls->autoSelect = 1;
  walls->filters.AddNew()->layerName = "WALL*";

  const auto dir = testsupport::FreshDir("hatched");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Equal files show that loading and saving again changes nothing, but data missing from both
  // would pass unnoticed. The checks below therefore look at the loaded values themselves.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  const int index = Hatches(back)->FindIndex("grid");
  ASSERT_EQ(index, at);
  EXPECT_EQ(Hatches(back)->GetAt(index)->lines.at(0).spacing, -4.0);
  ASSERT_EQ(Categories(back)->GetSize(), 1);
  // The test never sets this name; AddNew supplied it.
  EXPECT_EQ(Categories(back)->GetAt(0)->name, "Category 1");
  EXPECT_EQ(Categories(back)->GetAt(0)->filters.GetAt(0)->layerName, "WALL*");
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace hatch_document_test
