// The layers manager's layer list rows: cell texts and pictures of local and external layers,
// clicks on the switch, current and chooser cells, and renames with their cleaning and refusals,
// each checked in the shown table, the drawing's table and the loaded external copies.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/AnnotationServices.h"
#include "annotation/dialogs/LayerReferenceCache.h"
#include "annotation/styles/lines/Lineweights.h"
#include "docwindows/layers/LayerFileRows.h"
#include "drawing/container/Layer.h"
#include "platform/messages/Message.h"

namespace layer_file_rows_test {

using namespace docwindows::layers;

// Builds a small drawing with the layers "0", "Walls" and "Doors" and one external file loaded
// twice, then drives the row code through clicks and edits. A click enters at StartEdit, typed
// text at EndEdit, and each test reads the outcome back from the list model, the drawing's table
// and the shown table. The shown table holds copies, so a test that changes the drawing directly
// must call Rebuild before it looks at cells.
class LayerFileRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    CLayer walls("Walls");
    walls.colour = 3;
    walls.lineweight = 30;
    drawing_.Add(walls, false);
    CLayer doors("Doors");
    doors.lineweight = 7;  // not a value of the lineweight table
    drawing_.Add(doors, false);
    external_.Add(CLayer("Roof"), false);
    externalCopy_.Add(CLayer("Roof"), false);
    // Two tables are registered under one path, as two loaded copies of the same file. They share
    // a single set of rows, but a switch click has to reach both.
    xrefs_.AddLayerTable("/plans/house.kw1", external_, nullptr, nullptr);
    xrefs_.AddLayerTable("/plans/house.kw1", externalCopy_, nullptr, nullptr);
    // The table holds 30 alone, so "Walls" finds its lineweight there and "Doors", with 7, does
    // not.
    lineweights_.InsertSorted(30);
    lineweights_.RebuildTexts();
    rows_.shown = &shown_;
    rows_.drawingLayers = &drawing_;
    rows_.xrefs = &xrefs_;
    rows_.lineweights = &lineweights_;
    rows_.actions.beep = [this] { ++beeps_; };
    model_.SetColumns(LayerFileRows::ColumnLayout());
    Rebuild();
  }
  // The shown table as the manager builds it: copies of the drawing's layers, then the XRef ones.
  void Rebuild() {
    // Emptying the table first keeps a second call from listing layers twice. The local layers go
    // in before the external ones, and Fill comes last because it reads the finished table.
    shown_.RemoveAll();
    for (int i = 0; i < drawing_.GetSize(); ++i) shown_.Add(*drawing_.LayerAt(i), true);
    xrefs_.BuildLayerTable("XRef", shown_, {}, {}, kLayerSortByName, nullptr, 1);
    rows_.Fill(false);
  }
  // Looks the row up afresh at each call, since sorting and refilling move rows; a name that is
  // not listed gives -1.
  int Row(const std::string& name) const { return rows_.FindRowByName(name); }
  std::string Cell(const std::string& name, int column) const { return model_.ItemText(Row(name), column); }
  int Image(const std::string& name, int column) const { return model_.ItemImage(Row(name), column); }
  void Rename(const std::string& from, const std::string& typed) {
    // A failed ASSERT leaves this helper but not the calling test. It also needs a void return
    // type, so the result of EndEdit is not passed on.
    ASSERT_EQ(rows_.StartEdit(Row(from), kColName), LayerClick::EditStarted);
    model_.SetEditText(typed);
    rows_.EndEdit(true);
  }

  platform::ScopedRecordingSink sink_;
  app::ReportListModel model_;
  // Must stay below model_, because members are built in declaration order and this one is
  // constructed with it.
  LayerFileRows rows_{model_};
  CLayerTable drawing_, shown_, external_, externalCopy_;
  CCacheRiferimenti xrefs_;
  CDialSpessoriLinea lineweights_;
  int beeps_ = 0;
  // The shown name joins the prefix given to BuildLayerTable, the file name without folder and
  // extension, and the layer's own name.
  const std::string roof_ = "XRef|house|Roof";
};

TEST_F(LayerFileRowsTest, CellsOfLocalAndExternalRows) {
  // The external table brings its own "0" beside "Roof", which makes 3 + 2 rows; the second copy
  // of the file adds none.
  ASSERT_EQ(model_.RowCount(), 5) << "three layers of the drawing, two of the referenced one";
  EXPECT_EQ(model_.ColumnCount(), kLayerColumns);
  EXPECT_EQ(model_.Column(kColId).title, "Type - Id");
  EXPECT_EQ(model_.Column(kColCount).title, "Num.El.");
  EXPECT_EQ(Image("0", kColId), kImageCurrent);
  EXPECT_EQ(Image("Walls", kColId), kImageBlank);
  EXPECT_EQ(Image(roof_, kColId), kImageXRef);
  EXPECT_EQ(Cell("Walls", kColOn), "On");
  // Each switch owns two neighbouring pictures, off then on, so the offset is twice the switch's
  // position plus its state. On is switch 0 with state 1, giving 1; a locked layer gives 2 * 2 + 1
  // = 5 further down.
  EXPECT_EQ(Image("Walls", kColOn), kImageFirstSwitch + 1);
  EXPECT_EQ(Cell("Walls", kColColour), "Green");
  EXPECT_EQ(Image("Walls", kColColour), kImageColourBase + 3);
  EXPECT_EQ(Cell("Walls", kColLinetype), "Solid line");
  EXPECT_EQ(Image("Walls", kColLinetype), kImageSolidLine);
  EXPECT_EQ(Cell("Walls", kColLineweight), "0.30 mm");
  EXPECT_EQ(Image("Walls", kColLineweight), rows_.FirstLineweightImage() + lineweights_.IndexOf(30));
  EXPECT_EQ(Cell("Doors", kColLineweight), "") << "a lineweight the table does not hold";
  EXPECT_EQ(Image("Doors", kColLineweight), -1);
  EXPECT_EQ(Cell(roof_, kColFile), "/plans/house.kw1");
  // External copies come locked, without Add and Select: their pictures are fixed.
  EXPECT_EQ(Image(roof_, kColAdd), kImageFirstSwitch + 2);
  EXPECT_EQ(Image(roof_, kColLock), kImageFirstSwitch + 5);
  EXPECT_EQ(Image(roof_, kColLinetype), -1);
}

TEST_F(LayerFileRowsTest, SwitchClicksReachTheDrawingOrEveryLoadedCopy) {
  struct Case {
    const char* layer;
    int column;
    LayerClick outcome;
    int beeps;
  };
  const Case cases[] = {
      {"Walls", kColOn, LayerClick::RowRefreshed, 0},
      {"Walls", kColLock, LayerClick::RowRefreshed, 0},
      {"XRef|house|Roof", kColAdd, LayerClick::RowRefreshed, 1},
      {"XRef|house|Roof", kColOn, LayerClick::RowRefreshed, 0},
  };
  // The cases run on one fixture, so each click flips the state left by the one before. The
  // refused Add click still reports RowRefreshed, which is why the beep count and the layer's
  // value are checked separately.
  for (const Case& c : cases) EXPECT_EQ(rows_.StartEdit(Row(c.layer), c.column), c.outcome) << c.layer << c.column;
  EXPECT_EQ(beeps_, 1) << "Add of an external layer only beeps";
  EXPECT_EQ(drawing_.GetByName("Walls")->On, 0);
  EXPECT_EQ(shown_.GetByName("Walls")->On, 0);
  EXPECT_EQ(drawing_.GetByName("Walls")->Lock, 1);
  EXPECT_EQ(Cell("Walls", kColOn), "Off");
  EXPECT_EQ(Image("Walls", kColOn), kImageFirstSwitch);
  EXPECT_EQ(external_.GetByName("Roof")->On, 0);
  EXPECT_EQ(externalCopy_.GetByName("Roof")->On, 0) << "every loaded copy of the file's layer";
  EXPECT_EQ(external_.GetByName("Roof")->Add, 1) << "the refused Add click changed nothing";
}

TEST_F(LayerFileRowsTest, SnapOnALayerThatIsOffTurnsItOn) {
  // Both switches start at 0 in the drawing, and Rebuild carries that into the shown copies. One
  // click on Snap must then raise both, and the On cell has to be redrawn although another column
  // was clicked.
  drawing_.GetByName("Walls")->On = 0;
  drawing_.GetByName("Walls")->Snap = 0;
  Rebuild();
  rows_.StartEdit(Row("Walls"), kColSnap);
  EXPECT_EQ(drawing_.GetByName("Walls")->On, 1);
  EXPECT_EQ(Cell("Walls", kColOn), "On");
  EXPECT_EQ(Cell("Walls", kColSnap), "On");
}

TEST_F(LayerFileRowsTest, MakingALayerCurrentMovesTheArrowOnlyAmongLocalRows) {
  rows_.StartEdit(Row("Doors"), kColId);
  // Each table is asked for its own index of "Doors", because the current layer is kept per table
  // and positions need not agree between them.
  EXPECT_EQ(drawing_.GetCurrentIndex(), drawing_.FindByName("Doors"));
  EXPECT_EQ(shown_.GetCurrentIndex(), shown_.FindByName("Doors"));
  EXPECT_EQ(Image("Doors", kColId), kImageCurrent);
  EXPECT_EQ(Image("0", kColId), kImageBlank);
  EXPECT_EQ(Image(roof_, kColId), kImageXRef);
  rows_.StartEdit(Row(roof_), kColId);
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(drawing_.GetCurrentIndex(), drawing_.FindByName("Doors"));
}

TEST_F(LayerFileRowsTest, ChoosersChangeOnlyOnOkAndRefillKeepingTheRow) {
  // Empty stands for a cancelled dialog. The lambda captures it by reference, so assigning 5 later
  // turns the next click into an OK.
  std::optional<int> answer;
  rows_.actions.chooseColour = [&](int current) {
    // Holds for both clicks on "Walls": the cancelled one left the colour at 3, so the second
    // dialog opens on 3 as well.
    EXPECT_EQ(current, 3);
    return answer;
  };
  EXPECT_EQ(rows_.StartEdit(Row("Walls"), kColColour), LayerClick::Nothing) << "cancelled";
  EXPECT_EQ(drawing_.GetByName("Walls")->colour, 3);
  answer = 5;
  EXPECT_EQ(rows_.StartEdit(Row("Walls"), kColColour), LayerClick::Refilled);
  EXPECT_EQ(drawing_.GetByName("Walls")->colour, 5);
  EXPECT_EQ(shown_.GetByName("Walls")->colour, 5);
  // A refill builds the rows again, so the focus has to be put back on the edited layer; the
  // search from -1 starts at the top of the list.
  EXPECT_EQ(model_.FindNextItem(kStateFocused, -1), Row("Walls"));
  EXPECT_EQ(rows_.StartEdit(Row(roof_), kColColour), LayerClick::Nothing);
  rows_.lineweightsEditable = false;
  EXPECT_EQ(rows_.StartEdit(Row("Walls"), kColLineweight), LayerClick::Nothing);
  EXPECT_EQ(beeps_, 2) << "an external colour and a lineweight that may not be edited";
}

TEST_F(LayerFileRowsTest, RenamesAreCleanedAndDuplicatesOrEmptyNamesRefused) {
  struct Case {
    const char* typed;
    const char* stored;  // the name the layer has afterwards
    const char* message;
  };
  const Case cases[] = {
      {"  a b*c<d  ", "a_b-c_d", nullptr},
      {"DOORS", "a_b-c_d", "A Layer with this name already exists!"},
      {"   ", "a_b-c_d", "Layer name required!"},
      {"x|y>z/w\\v", "x-y_z_w_v", nullptr},
  };
  std::string current = "Walls";
  for (const Case& c : cases) {
    // Without this, a message from an earlier refusal would still be there when a later, accepted
    // name expects none.
    sink_->Clear();
    Rename(current, c.typed);
    EXPECT_NE(drawing_.GetByName(c.stored), nullptr) << c.typed;
    EXPECT_NE(shown_.GetByName(c.stored), nullptr) << c.typed;
    EXPECT_NE(Row(c.stored), -1) << c.typed;
    if (c.message) {
      // Must stop the test here, since back() on an empty list is undefined.
      ASSERT_FALSE(sink_->Messages().empty()) << c.typed;
      EXPECT_EQ(sink_->Messages().back().text, c.message);
    } else {
      EXPECT_TRUE(sink_->Messages().empty()) << c.typed;
    }
    // The cases form a chain: a refused name leaves the layer as it was, so the next rename starts
    // from the stored name, not the typed one.
    current = c.stored;
  }
  EXPECT_NE(drawing_.GetByName("Doors"), nullptr);
  EXPECT_EQ(drawing_.GetByName("Walls"), nullptr);
}

TEST_F(LayerFileRowsTest, RenameAfterSortingChangesTheEditedLayerAndEscapeNothing) {
  // After sorting, a row's position no longer has to match the layer's position in the table. The
  // edit must follow the row's own layer, so "Walls" has to survive the renaming of "Doors".
  model_.SortItems(kColName, false);
  Rename("Doors", "Gates");
  EXPECT_NE(drawing_.GetByName("Gates"), nullptr);
  EXPECT_NE(drawing_.GetByName("Walls"), nullptr);
  ASSERT_EQ(rows_.StartEdit(Row("Walls"), kColName), LayerClick::EditStarted);
  // An empty name would be refused with a message on commit; ending the edit with false has to
  // drop it before that check.
  model_.SetEditText("");
  EXPECT_FALSE(rows_.EndEdit(false));
  EXPECT_TRUE(sink_->Messages().empty()) << "Escape never complains";
  EXPECT_NE(drawing_.GetByName("Walls"), nullptr);
  EXPECT_EQ(rows_.StartEdit(Row(roof_), kColName), LayerClick::Nothing);
  EXPECT_EQ(beeps_, 1) << "an external layer cannot be renamed";
}

TEST_F(LayerFileRowsTest, RefillKeepsTheSelectionByNameAndSkipsDeletedSlots) {
  model_.SetItemStates(Row("Walls"), kStateSelected);
  drawing_.Delete(drawing_.FindByName("Doors"));
  shown_.RemoveAll();
  // Filled by hand instead of through Rebuild, which would add the external rows and call
  // Fill(false). The loop copies each slot up to GetSize, and leaving out the deleted one is up to
  // Fill.
  for (int i = 0; i < drawing_.GetSize(); ++i) shown_.Add(*drawing_.LayerAt(i), true);
  // Changed in the shown table alone, so the 40 in the cell and in the item data proves that rows
  // take their id from there. It also shows that the selection is found again by name, not by id.
  shown_.GetByName("Walls")->id = 40;
  rows_.Fill(true);
  EXPECT_EQ(model_.RowCount(), 2) << "the deleted slot is not listed";
  EXPECT_EQ(Row("Doors"), -1);
  EXPECT_TRUE(model_.ItemStates(Row("Walls")) & kStateSelected);
  EXPECT_EQ(model_.ItemData(Row("Walls")), 40u);
  EXPECT_EQ(Cell("Walls", kColId), "40");
}

}  // namespace layer_file_rows_test
