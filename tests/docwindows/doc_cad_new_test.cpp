// A new CAD drawing: title, units, factor and sheet extents by the program's unit, the leading
// entries of the program-wide style tables (at most 70 linetypes, 11 hatch families and 2 text
// styles), the document's working-area limits and the tolerance of the unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocWindowsTestSupport.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "app/optionsheets/OptionsDocuments.h"
#include "drawing/text/TextData.h"
#include "drawing/undo/UndoDisegno.h"
#include "wing/project/WingOptions.h"

namespace doc_cad_new_test {

using docwintest::DocumentFixture;

// Keeps copies of the three program-wide style tables for the length of a test and puts them back
// afterwards, so a test may empty and refill the tables without the change reaching later tests.
class NewDrawing : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    keptLinetypes_ = g_LinetypeTable;
    keptHatches_ = g_HatchLibrary;
    keptTextStyles_ = g_TextStyleTable;
  }
  void TearDown() override {
    // The tables go back before the base fixture is taken down, the reverse of the order in SetUp.
    g_LinetypeTable = keptLinetypes_;
    g_HatchLibrary = keptHatches_;
    g_TextStyleTable = keptTextStyles_;
    DocumentFixture::TearDown();
  }

  // Held by value: a pointer or reference to the global tables would follow the RemoveAll calls
  // and leave nothing to restore.
  CTabellaTipiLinea keptLinetypes_;
  CLibreriaTratteggi keptHatches_;
  CTabellaStiliTesto keptTextStyles_;
};

TEST_F(NewDrawing, TakesUnitsFactorAndSheetOfTheProgramsUnit) {
  struct Case {
    bool inches;
    const char* name;
    const char* abbreviation;
    double factor, right, top;
  };
  // The inch row is the same sheet divided by its factor: 297 / 25.4 = 11.6929 and 210 / 25.4 =
  // 8.2677.
  for (const Case& c : {Case{false, "millimeters", "mm", 1.0, 297.0, 210.0},
                        Case{true, "inch", "in", 25.4, 11.692913385826772, 8.267716535433072}}) {
    SCOPED_TRACE(c.name);
    // The unit is set before the document is built, because a new drawing takes its units, sheet
    // and tolerance from it.
    SetInches(c.inches);
    CDocCad doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const CVessaCurves& container = *doc.GetDisegno()->GetContainer();
    EXPECT_EQ(container.GetUnitsName(), c.name);
    EXPECT_EQ(container.GetUnitsAbbreviation(), c.abbreviation);
    EXPECT_DOUBLE_EQ(container.GetUnitsFactor(), c.factor);
    EXPECT_DOUBLE_EQ(container.GetPrintScale(), 1.0);
    const CRettangolo extents = doc.GetDisegno()->GetExtents();
    EXPECT_DOUBLE_EQ(extents.left, 0.0);
    EXPECT_DOUBLE_EQ(extents.bottom, 0.0);
    EXPECT_DOUBLE_EQ(extents.right, c.right);
    EXPECT_DOUBLE_EQ(extents.top, c.top);
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_TRUE(doc.GetPathName().empty());
    // Filling in units, sheet and styles must not count as an edit of the drawing.
    EXPECT_FALSE(doc.GetDisegno()->IsModified());
    // Compared with the option itself, not with a fixed number, so the check follows whatever
    // tolerance the options hold.
    EXPECT_DOUBLE_EQ(doc.GetDisegno()->GetParams().geometricZero,
                     c.inches ? wing::GetWingOptions().TollInch : wing::GetWingOptions().TollMM);
  }
}

TEST_F(NewDrawing, TakesAtMostTheLeadingStylesOfTheProgramWideTables) {
  // With the tables emptied first, the number in each added name equals its index, and a name read
  // back tells which entry was copied.
  g_LinetypeTable.RemoveAll();
  g_HatchLibrary.RemoveAll();
  g_TextStyleTable.RemoveAll();
  // Five more than the 70 that are taken, so Line70 to Line74 must stay behind; of the 15 hatches
  // below, Hatch11 to Hatch14 must.
  for (int i = 0; i < 75; ++i) g_LinetypeTable.Add(CTipoLinea("Line" + std::to_string(i)));
  for (int i = 0; i < 15; ++i) {
    annotation::HatchStyle h;
    h.name = "Hatch" + std::to_string(i);
    g_HatchLibrary.Add(h);
  }
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
    ASSERT_GE(g_TextStyleTable.Add(annotation::NewTextStyle(name)), 0);
  CDocCad doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CVessaCurves& container = *doc.GetDisegno()->GetContainer();
  EXPECT_EQ(container.GetLinetypeTable()->GetSize(), 70);
  // The size alone would also fit the last 70 entries, but those would put Line74 at index 69.
  EXPECT_EQ(container.GetLinetypeTable()->GetName(69), "Line69");
  EXPECT_EQ(container.GetHatchLibrary()->GetSize(), 11);
  EXPECT_EQ(container.GetHatchLibrary()->GetName(10), "Hatch10");
  // The container's own "Standard" plus the first two program-wide styles.
  const IStyleTable& texts = *container.GetTextStyleTable();
  std::vector<std::string> names;
  for (int i = 0; i < texts.GetSize(); ++i) names.push_back(texts.GetName(i));
  // Comparing the whole list checks count and order at once, and that Gamma and Delta were left
  // out.
  EXPECT_EQ(names, (std::vector<std::string>{"Standard", "Alpha", "Beta"}));
}

TEST_F(NewDrawing, CopiesTheDocumentsWorkingAreaLimits) {
  CDocCad doc;
  // The limits must be in place before OnNewDocument, which hands them to the drawing; the first
  // argument comes back as left, the fourth as top.
  doc.WorkingAreaLimits().Set(-10.0, -20.0, 30.0, 40.0);
  ASSERT_TRUE(doc.OnNewDocument());
  const CRettangolo& work = doc.GetDisegno()->WorkRect();
  EXPECT_DOUBLE_EQ(work.left, -10.0);
  EXPECT_DOUBLE_EQ(work.top, 40.0);
}

TEST_F(NewDrawing, EachDocumentTakesTheNextSerialNumber) {
  CDocCad first;
  CDocCad second;
  // Only the step between two neighbours is fixed: documents built earlier in the same process
  // have already used up numbers.
  EXPECT_EQ(second.SerialNumber(), first.SerialNumber() + 1);
  EXPECT_GE(first.SerialNumber(), 1);
}

// A CAD document is one the CAD options sheet applies to for as long as it lives, with its own
// undo stack and container; the sheet never reaches a document that is gone.
TEST_F(NewDrawing, ADocumentRegistersWithTheCadOptionsSheetForItsLife) {
  // Counts the entries instead of searching for one, so a document registered twice would give 2
  // and fail.
  const auto registered = [](const CDocCad& doc) {
    const std::vector<optionsheets::OptionsDocument*> all =
        optionsheets::RegisteredDocuments(optionsheets::SheetKind::Cad);
    return std::count(all.begin(), all.end(), &doc);
  };
  // The count at the end is compared with this one, so the test does not depend on the list being
  // empty at the start.
  const std::size_t before = optionsheets::RegisteredDocuments(optionsheets::SheetKind::Cad).size();
  const void* gone = nullptr;
  {
    CDocCad doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(registered(doc), 1);
    EXPECT_TRUE(optionsheets::RegisteredDocuments(optionsheets::SheetKind::Cam).empty());
    EXPECT_EQ(doc.UndoStack(), &doc.GetDisegno()->GetUndoStack());
    EXPECT_EQ(doc.Container(), doc.GetDisegno()->GetContainer());
    // Made active so that its destruction at the end of the block has an active entry to clear.
    optionsheets::SetActiveDocument(&doc);
    EXPECT_EQ(optionsheets::ActiveDocument(optionsheets::SheetKind::Cad), &doc);
    // Cast to the base before the address is kept, since a base part can lie at another address
    // than the whole object. Later the address is only compared, never followed.
    gone = static_cast<optionsheets::OptionsDocument*>(&doc);
  }
  EXPECT_EQ(optionsheets::RegisteredDocuments(optionsheets::SheetKind::Cad).size(), before);
  EXPECT_NE(optionsheets::ActiveDocument(optionsheets::SheetKind::Cad), gone);
}

}  // namespace doc_cad_new_test
