// A new drawing seeded from program-wide tables loaded from the install folder's style folders,
// then given every resource kind a drawing carries (text styles, linetypes with a cleared slot and
// a symbol placement, hatch patterns with a symbol grid and a symbol along a family, symbols its
// points use, palette, lineweights, layer categories), comes back from its file byte for byte
// with each kind in place.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/records/NewDrawingStyles.h"
#include "annotation/styles/symbols/Symbols.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/Disegno.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/TextData.h"
#include "kernel/construction/Construct.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "styles/StyleTestSupport.h"

namespace full_drawing_round_trip_test {

namespace fs = std::filesystem;

// The test loads, empties and refills program-wide tables, so the fixture keeps copies of four of
// them and puts them back in TearDown, along with clearing the hooks. A further global table
// changed by a test here needs the same treatment.
class EveryResourceKind : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    annotation::InstallAnnotationServices();
  }
  void TearDown() override {
    g_LinetypeTable = keptLinetypes_;
    g_HatchLibrary = keptHatches_;
    g_TextStyleTable = keptTextStyles_;
    g_SymbolLibrary = keptSymbols_;
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetStampHatchSymbolHook(nullptr);
    SetStampHatchLineSymbolHook(nullptr);
    SetDefaultPaletteHook(nullptr);
    SetFontHeightRatioProvider(nullptr);
  }

 private:
  // These initialisers run when the fixture is constructed, before SetUp, so the copies hold the
  // tables as they were before the services were installed.
  CTabellaTipiLinea keptLinetypes_ = g_LinetypeTable;
  CLibreriaTratteggi keptHatches_ = g_HatchLibrary;
  CTabellaStiliTesto keptTextStyles_ = g_TextStyleTable;
  CLibreriaSagome keptSymbols_ = g_SymbolLibrary;
};

// For "Symbols" this gives install/Symbols below the platform's install folder.
fs::path InstallStyleFolder(const char* name) { return platform::InstallFolder() / "install" / name; }

// Null when the slot is empty or holds another table type; callers assert the result before using
// it.
template <typename Table>
Table* Own(IStyleTable* table) {
  return dynamic_cast<Table*>(table);
}

// The spacing of 12 is looked up again at the end of the test, through the hatch line family that
// carries this placement.
CSagomaTipoLinea Along(const CSagoma& symbol) {
  CSagomaTipoLinea p;
  p.symbol = symbol;
  p.scale = 0.5;
  p.offset = 1.5;
  p.spacing = 12;
  p.angle = 0.25;
  p.align = 0;
  return p;
}

TEST_F(EveryResourceKind, SeededDrawingWithEveryResourceKindRoundTripsByteForByte) {
  platform::ScopedRecordingSink sink;
  // The program-wide tables must be filled before SeedNewDrawingStyles runs, since the new drawing
  // takes its styles from them.
  ASSERT_TRUE(g_LinetypeTable.LoadFolder(InstallStyleFolder("LinePatterns")));
  ASSERT_TRUE(g_HatchLibrary.LoadFolder(InstallStyleFolder("HatchStyles")));
  ASSERT_TRUE(g_SymbolLibrary.LoadFolder(InstallStyleFolder("Symbols")));
  // The table is emptied first so that Title gets slot 0 and the count is known: with the standard
  // style there are two. In the drawing read back, Title is expected at 1.
  g_TextStyleTable.RemoveAll();
  ASSERT_EQ(g_TextStyleTable.Add(annotation::NewTextStyle("Title")), 0);
  g_TextStyleTable.EnsureStandard();
  // The pointer leads into g_SymbolLibrary, so the library must stay unchanged while the
  // placements and the grid below copy the symbol from it.
  const CSagoma* rivet = g_SymbolLibrary.Find("rivet");
  ASSERT_NE(rivet, nullptr);

  CDisegno d;
  d.Initialize("", nullptr);
  CVessaCurves& c = *d.GetContainer();
  annotation::SeedNewDrawingStyles(c);
  auto* linetypes = Own<CTabellaTipiLinea>(c.GetLinetypeTable());
  auto* hatches = Own<CLibreriaTratteggi>(c.GetHatchLibrary());
  auto* textStyles = Own<CTabellaStiliTesto>(c.GetTextStyleTable());
  auto* categories = dynamic_cast<CElencoCategorieLayer*>(d.Content().layerCategories.get());
  auto* lineweights = dynamic_cast<CDialSpessoriLinea*>(d.Content().lineweights.get());
  ASSERT_TRUE(linetypes && hatches && textStyles && categories && lineweights);
  const int seededLinetypes = linetypes->GetSize();
  // Every loaded linetype must arrive in the drawing. This holds only while the install folder has
  // fewer than 70; more files there would make the check fail.
  ASSERT_EQ(seededLinetypes, g_LinetypeTable.GetSize()) << "the install folder holds fewer than 70";
  ASSERT_EQ(hatches->GetSize(), kNewDrawingHatchPatterns);
  ASSERT_EQ(textStyles->GetSize(), 2);

  CTipoLinea railway("Railway");
  railway.symbols.push_back(Along(*rivet));
  // The length depends on what the linetype contains, so it is brought up to date after the
  // placement is added and before the linetype is copied into the table.
  railway.UpdatePatternLength();
  const int railwayAt = linetypes->Add(railway);
  // The new linetype follows the seeded ones: with n seeded entries in slots 0 to n - 1 it gets
  // slot n.
  ASSERT_EQ(railwayAt, seededLinetypes);
  // The cleared slot still counts in the table's size and does not shift Railway, so the table
  // read back must have seededLinetypes + 1 entries.
  linetypes->ClearName(3);
  annotation::HatchStyle studded;
  studded.name = "Studded";
  annotation::HatchLineFamily family;
  family.spacing = -6;
  // The symbol enters the hatch in two ways, along a line family here and as a grid of its own
  // below, and each is checked after loading.
  family.linetype.symbols.push_back(Along(*rivet));
  studded.lines.push_back(family);
  annotation::HatchSymbolGrid grid;
  grid.symbol = *rivet;
  grid.rowSpacing = 8;
  grid.columnSpacing = 4;
  studded.symbols.push_back(grid);
  const int studdedAt = hatches->Add(studded);
  ASSERT_EQ(studdedAt, kNewDrawingHatchPatterns);

  CCadElement* line = c.NewElement();
  line->SetLineCurve({0, 0}, {10, 0});
  line->SetCurve(line->DetachCurve(), kTypeLine);
  line->SetLinetype(static_cast<std::int16_t>(railwayAt));
  CCadElement* region = c.NewElement();
  // Four corners need five vertices, because the first is repeated to close the outline.
  const VessaPoint square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
  region->SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(square, 5)), PayloadBox<CRegionData>());
  region->SetHatchStyle(static_cast<std::int16_t>(studdedAt));
  CCadElement* point = c.NewElement();
  PointArgs args;
  args.kind = 1;
  args.symbolName = "Rivet";
  point->SetPoint(args);
  // One entry is changed so that a palette merely reset to its default on loading would be
  // noticed.
  d.Content().palette[40] = annotation::MakeColourRef(9, 8, 7);
  // The weight, 0.42 mm in hundredths, is put in the list before it becomes the default, and the
  // texts are rebuilt last so that they match the changed list.
  lineweights->InsertSorted(42);
  lineweights->defaultLineweight = 42;
  lineweights->RebuildTexts();
  categories->AddNew()->filters.AddNew()->layerName = "WALL*";

  const auto dir = testsupport::FreshDir("every-kind");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // The second file is written from the loaded drawing, so anything dropped or altered on the way
  // shows up as a difference in bytes.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  CVessaCurves& b = *back.GetContainer();
  auto* backLinetypes = Own<CTabellaTipiLinea>(b.GetLinetypeTable());
  auto* backHatches = Own<CLibreriaTratteggi>(b.GetHatchLibrary());
  ASSERT_TRUE(backLinetypes && backHatches);
  EXPECT_EQ(backLinetypes->GetSize(), seededLinetypes + 1);
  EXPECT_FALSE(backLinetypes->IsValid(3));
  // The element stores only an index, so finding the name through it proves that element and table
  // still agree after the cleared slot.
  EXPECT_EQ(backLinetypes->GetName(b.GetAt(0)->GetLinetype()), "Railway");
  ASSERT_EQ(backLinetypes->GetAt(railwayAt)->symbols.size(), 1u);
  EXPECT_EQ(backLinetypes->GetAt(railwayAt)->symbols[0].symbol.GetName(), "Rivet");
  EXPECT_EQ(backHatches->GetName(b.GetAt(1)->GetHatchStyle()), "Studded");
  const annotation::HatchStyle* backStudded = backHatches->GetAt(studdedAt);
  ASSERT_NE(backStudded, nullptr);
  // at() throws on a missing entry, so a lost family or placement fails the test instead of
  // reading outside the vector.
  EXPECT_EQ(backStudded->lines.at(0).linetype.symbols.at(0).spacing, 12.0);
  EXPECT_EQ(backStudded->symbols.at(0).symbol.GetName(), "Rivet");
  EXPECT_EQ(Own<CTabellaStiliTesto>(b.GetTextStyleTable())->GetName(1), "Title");
  auto* backSymbols = dynamic_cast<CLibreriaSagome*>(back.Content().symbols.get());
  ASSERT_NE(backSymbols, nullptr);
  // The library was loaded from a whole folder, yet the drawing must carry only the symbol it
  // uses.
  ASSERT_EQ(backSymbols->GetSize(), 1);
  EXPECT_EQ(backSymbols->GetAt(0)->GetName(), "Rivet");
  EXPECT_EQ(back.Content().palette[40], annotation::MakeColourRef(9, 8, 7));
  EXPECT_EQ(dynamic_cast<CDialSpessoriLinea*>(back.Content().lineweights.get())->defaultLineweight, 42);
  auto* backCategories = dynamic_cast<CElencoCategorieLayer*>(back.Content().layerCategories.get());
  ASSERT_EQ(backCategories->GetSize(), 1);
  EXPECT_EQ(backCategories->GetAt(0)->filters.GetAt(0)->layerName, "WALL*");
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace full_drawing_round_trip_test
