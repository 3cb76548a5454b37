// A new drawing's style tables seeded from the program-wide ones: the first 70 linetypes, 11 hatch
// patterns and 2 text styles in table order (fewer when a table is shorter, nothing from an empty
// one), the drawing's own "Standard" kept, and nothing taken into the drawing model's stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/records/NewDrawingStyles.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/text/TextData.h"
#include "platform/messages/Message.h"

namespace {

// Two digits with a leading zero: 7 gives "107", which becomes "07". The names are distinct for 0
// to 99 only, as 100 would give "00" again.
std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(100 + i).substr(1); }

std::vector<std::string> NamesOf(const IStyleTable& table) {
  std::vector<std::string> names;
  for (int i = 0; i < table.GetSize(); ++i) names.push_back(table.GetName(i));
  return names;
}

// The names that FillLinetypes and FillHatches give their first entries, for comparing with what a
// drawing took over.
std::vector<std::string> FirstNumbered(const char* prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Numbered(prefix, i));
  return names;
}

// The annotation hooks installed and the program-wide tables kept aside for one test.
class NewDrawingStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    g_LinetypeTable.RemoveAll();
    g_HatchLibrary.RemoveAll();
    g_TextStyleTable.RemoveAll();
    // RemoveAll takes "Standard" away too. Put back first, it stands at index 0, and a test's own
    // style gets index 1.
    g_TextStyleTable.EnsureStandard();
  }
  void TearDown() override {
    g_LinetypeTable = keptLinetypes_;
    g_HatchLibrary = keptHatches_;
    g_TextStyleTable = keptTextStyles_;
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetStampHatchSymbolHook(nullptr);
    SetDefaultPaletteHook(nullptr);
    SetFontHeightRatioProvider(nullptr);
  }

  // Starts from an empty table: the index that Add returns must equal i, which also shows that no
  // name was refused. A failed ASSERT leaves only this helper, not the calling test.
  static void FillLinetypes(int count) {
    for (int i = 0; i < count; ++i) {
      CTipoLinea l(Numbered("Line", i));
      l.description = "pattern " + std::to_string(i);
      ASSERT_EQ(g_LinetypeTable.Add(l), i);
    }
  }
  static void FillHatches(int count) {
    for (int i = 0; i < count; ++i) {
      annotation::HatchStyle h;
      h.name = Numbered("Hatch", i);
      h.angle = 0.01 * i;
      ASSERT_EQ(g_HatchLibrary.Add(h), i);
    }
  }

 private:
  // These copies are made when the fixture is constructed, which is before SetUp empties the
  // tables.
  CTabellaTipiLinea keptLinetypes_ = g_LinetypeTable;
  CLibreriaTratteggi keptHatches_ = g_HatchLibrary;
  CTabellaStiliTesto keptTextStyles_ = g_TextStyleTable;
};

TEST_F(NewDrawingStyles, TakesTheLeadingLinetypesAndHatchPatternsInTableOrder) {
  struct Case {
    int programWide;  // entries of both program-wide tables
    int linetypes;    // the drawing then holds
    int hatches;
  };
  // The counts lie on both sides of each limit: 11 and 12 for the hatch patterns, 70 and 72 for
  // the linetypes.
  for (const Case& c :
       {Case{0, 0, 0}, Case{3, 3, 3}, Case{11, 11, 11}, Case{12, 12, 11}, Case{70, 70, 11}, Case{72, 70, 11}}) {
    SCOPED_TRACE("program-wide tables of " + std::to_string(c.programWide));
    // The names start again from 00 in each round, so entries left from the last one would be
    // refused as duplicates.
    g_LinetypeTable.RemoveAll();
    g_HatchLibrary.RemoveAll();
    FillLinetypes(c.programWide);
    FillHatches(c.programWide);
    CVessaCurves drawing;
    annotation::SeedNewDrawingStyles(drawing);
    EXPECT_EQ(NamesOf(*drawing.GetLinetypeTable()), FirstNumbered("Line", c.linetypes));
    EXPECT_EQ(NamesOf(*drawing.GetHatchLibrary()), FirstNumbered("Hatch", c.hatches));
  }
}

TEST_F(NewDrawingStyles, EntriesAreWholeCopiesThatLaterProgramWideChangesLeaveAlone) {
  FillLinetypes(2);
  FillHatches(2);
  CVessaCurves drawing;
  annotation::SeedNewDrawingStyles(drawing);
  // The originals are changed after the seeding; a drawing that shared its entries with them would
  // show the new values.
  g_LinetypeTable.GetAt(1)->description = "changed later";
  g_HatchLibrary.GetAt(1)->angle = 3.0;

  const auto* linetypes = dynamic_cast<CTabellaTipiLinea*>(drawing.GetLinetypeTable());
  const auto* hatches = dynamic_cast<CLibreriaTratteggi*>(drawing.GetHatchLibrary());
  ASSERT_NE(linetypes, nullptr);
  ASSERT_NE(hatches, nullptr);
  EXPECT_EQ(linetypes->GetAt(1)->description, "pattern 1");
  EXPECT_DOUBLE_EQ(hatches->GetAt(1)->angle, 0.01);
}

TEST_F(NewDrawingStyles, TakesTheFirstTwoTextStylesAndKeepsItsOwnStandard) {
  struct Case {
    std::vector<std::string> programWide;  // in table order
    std::vector<std::string> drawing;      // the new drawing's table afterwards
  };
  // The limit of two counts the leading program-wide entries, not the styles added. With "Notes",
  // "standard", "Title" the second one falls on the drawing's own "Standard", and "Title" does not
  // move up in its place.
  const std::vector<Case> cases = {
      // only the "Standard" every table holds: the drawing's own stays alone
      {{"Standard"}, {"Standard"}},
      {{"Arch", "Title", "Notes", "Standard"}, {"Standard", "Arch", "Title"}},
      // a program-wide "STANDARD" is taken by the drawing's own: only one style is added
      {{"STANDARD", "Title", "Notes"}, {"Standard", "Title"}},
      {{"Notes", "standard", "Title"}, {"Standard", "Notes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programWide.front());
    g_TextStyleTable.RemoveAll();
    for (const std::string& name : c.programWide) ASSERT_GE(g_TextStyleTable.Add(annotation::NewTextStyle(name)), 0);
    CVessaCurves drawing;
    annotation::SeedNewDrawingStyles(drawing);
    EXPECT_EQ(NamesOf(*drawing.GetTextStyleTable()), c.drawing);
  }
}

TEST_F(NewDrawingStyles, EmptyProgramWideTablesLeaveANewDrawingAsItWasMade) {
  g_TextStyleTable.RemoveAll();
  platform::ScopedRecordingSink sink;
  CDisegno d;
  d.Initialize("", nullptr);
  // The result is the number of entries added. The drawing's own "Standard" was there before and
  // is not counted.
  EXPECT_EQ(annotation::SeedNewDrawingStyles(*d.GetContainer()), 0);
  EXPECT_EQ(d.GetContainer()->GetLinetypeTable()->GetSize(), 0);
  EXPECT_EQ(d.GetContainer()->GetHatchLibrary()->GetSize(), 0);
  EXPECT_EQ(NamesOf(*d.GetContainer()->GetTextStyleTable()), std::vector<std::string>{"Standard"});
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(NewDrawingStyles, SeededDrawingKeepsItsStylesThroughSaveAndLoad) {
  FillLinetypes(3);
  FillHatches(2);
  ASSERT_EQ(g_TextStyleTable.Add(annotation::NewTextStyle("Title")), 1);
  CDisegno d;
  d.Initialize("", nullptr);
  // 3 linetypes, 2 hatch patterns and "Title"; the program-wide "Standard" adds nothing, since the
  // drawing has its own.
  ASSERT_EQ(annotation::SeedNewDrawingStyles(*d.GetContainer()), 3 + 2 + 1);
  const auto dir = testsupport::FreshDir("seeded");
  ASSERT_TRUE(d.Save((dir / "seeded.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "seeded.kw1").string(), true, false), 1);
  EXPECT_EQ(NamesOf(*back.GetContainer()->GetLinetypeTable()), FirstNumbered("Line", 3));
  EXPECT_EQ(NamesOf(*back.GetContainer()->GetHatchLibrary()), FirstNumbered("Hatch", 2));
  EXPECT_EQ(NamesOf(*back.GetContainer()->GetTextStyleTable()), (std::vector<std::string>{"Standard", "Title"}));
}

// Does not use the fixture, so no hooks are installed here and the program-wide table is kept and
// put back by hand.
TEST(NewDrawingStylesWithoutAnnotation, StandInTablesTakeNothing) {
  CTabellaTipiLinea keep = g_LinetypeTable;
  g_LinetypeTable.RemoveAll();
  ASSERT_EQ(g_LinetypeTable.Add(CTipoLinea("Dash")), 0);
  CVessaCurves drawing;  // the drawing model's stand-in tables: no hooks installed
  EXPECT_EQ(annotation::SeedNewDrawingStyles(drawing), 0);
  EXPECT_EQ(drawing.GetLinetypeTable()->GetSize(), 0);
  g_LinetypeTable = keep;
}

}  // namespace
