// The layers manager through its modal run: a rename typed into the name cell is cleaned and a
// duplicate refused, New Layer and the switch buttons change the drawing's table and the loaded
// copies of referenced drawings, the colour cell opens Select Color over the dialog, the category
// tree filters the list and its definition dialog edits a copy, and Cancel puts the table, the
// categories and the palette back exactly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/palette/Palette.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/layers/CategoryDefinitionDialog.h"
#include "docwindows/layers/LayerLists.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"

namespace layers_manager_dialog_test {

using namespace docwindows::layers;

// Drives the layers manager inside its real modal loop, so the dialog is blocked in exec() while
// the test code acts on it from zero-delay timers. RunModal runs a test's steps and returns the
// dialog's result; AnswerNext must be armed before a step that opens a further dialog, because
// that step does not return until the dialog closes. The fixture holds the drawing, the referenced
// table, the categories and the palette that the manager edits in place. Tests therefore look at
// these objects during the run for live changes, and again after it for what OK or Cancel left.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  // The timer cannot fire until exec() below turns the event loop, so the steps meet a dialog that
  // is already modal. Capturing by reference is enough because RunModal stays on the stack until
  // exec() returns.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    // A failed ASSERT inside steps leaves just that lambda, with the dialog still open; this
    // reject ends exec() so the run cannot hang. After steps that called accept() or reject() the
    // dialog is hidden, and its result stands.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// Answers the next modal dialog of type T that opens with answer.
template <typename T>
void AnswerNext(QWidget& owner, int& answered, const std::function<void(T&)>& answer) {
  // Each miss posts a new timer, so the wait lasts until a T is the active modal widget. The owner
  // is the timers' context, which ends the wait if it is destroyed; answered is held by reference
  // and must outlive the wait, while answer is copied into each timer.
  QTimer::singleShot(0, &owner, [&owner, &answered, answer] {
    if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget()); modal && modal != &owner) {
      // Counting comes before the answer, so a dialog whose answer stops at a failed ASSERT still
      // counts as opened.
      ++answered;
      answer(*modal);
    } else {
      AnswerNext<T>(owner, answered, answer);
    }
  });
}

// Turns a table into the bytes Write stores, so one comparison covers all stored fields and the
// order of the layers instead of a few chosen switches.
std::vector<std::uint8_t> Bytes(const CLayerTable& table) {
  CMioMemFile f;
  table.Write(f);
  return std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength());
}

std::vector<std::uint8_t> Bytes(const CElencoCategorieLayer& categories) {
  CMioMemFile f;
  categories.Write(f);
  return std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength());
}

// Gives each test a fresh drawing with three layers and a referenced table with two. One layer is
// added to referenced_ and two to the drawing, so each table brings one layer of its own, which is
// where the row counts 3, 2 and 5 come from.
class LayersManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    drawing_ = std::make_unique<CVessaCurves>();
    drawing_->GetLayerTable()->Add(CLayer("Walls"), false);
    drawing_->GetLayerTable()->Add(CLayer("Doors"), false);
    referenced_.Add(CLayer("Roof"), false);
    CLayerCategory* walls = categories_.AddNew();
    walls->name = "Only walls";
    // Of the five layers just Walls fits this pattern, so the category shows one row.
    walls->filters.AddNew()->layerName = "W*";
  }
  // The inputs point at fixture members, which outlive the dialog that each test keeps as a local.
  LayersManagerInputs Inputs() {
    LayersManagerInputs inputs;
    inputs.categories = &categories_;
    inputs.root = drawing_.get();
    inputs.references = [this](const void* from) {
      std::vector<annotation::ReferencedDrawing> refs;
      // References are reported for the root drawing alone. Any other pointer gets an empty list,
      // so the nesting stops after one level.
      if (from == drawing_.get()) refs.push_back({"/plans/house.kw1", &referenced_, nullptr, &referenced_});
      return refs;
    };
    return inputs;
  }
  CLayerTable& Layers() { return *drawing_->GetLayerTable(); }
  // Renames as a user would: a click on the name cell opens the edit control, the text is replaced
  // and the edit committed. The row is looked up by its present name, so from must be a name now
  // shown in the list. A failed ASSERT here returns from this helper and not from the calling
  // test.
  void Rename(CDialGestoreLayer& d, const std::string& from, const std::string& typed) {
    d.OnCellClicked(d.RowOf(from), kColName);
    ASSERT_TRUE(d.List().Model().IsEditing());
    d.List().EditControl()->setText(QString::fromStdString(typed));
    d.List().EndEdit(true);
  }
  // Searches all levels of the tree for the exact text and takes the first match, or gives nullptr
  // when there is none, so callers check before they use it.
  QTreeWidgetItem* Node(CDialGestoreLayer& d, const QString& text) {
    const QList<QTreeWidgetItem*> found = d.Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  // Declared first because members are built in this order and destroyed in reverse: the
  // application exists before the other members and is still there when they go.
  apptest::ApplicationFirst app_;
  // Collects messages for the tests to read; the rename test finds the refusal text in it.
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CVessaCurves> drawing_;
  CLayerTable referenced_;
  CElencoCategorieLayer categories_;
  CDialSelezionaColore palette_;
};

TEST_F(LayersManagerDialog, RenameInTheCellThenOkKeepsIt) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"));
  const int result = RunModal(dialog, [&] {
    ASSERT_EQ(dialog.List().Model().RowCount(), 3);
    EXPECT_EQ(dialog.Status().text(), "Selected 0 Layers of 3.");
    EXPECT_FALSE(dialog.Button(kIdMakeCurrent)->isEnabled());
    // Cleaning replaces characters one for one: the space and < become _, and * becomes -, so "a
    // b*c<d" ends as "a_b-c_d".
    Rename(dialog, "Walls", "a b*c<d");
    EXPECT_NE(dialog.RowOf("a_b-c_d"), -1) << "the cell shows the cleaned name";
    // The typed name differs from "a_b-c_d" in case alone, so the refusal also shows that names
    // are compared without regard to case.
    Rename(dialog, "Doors", "A_B-C_D");
    EXPECT_NE(dialog.RowOf("Doors"), -1) << "a duplicate is refused and the old name shown again";
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_GE(Layers().FindByName("a_b-c_d"), 0);
  EXPECT_GE(Layers().FindByName("Doors"), 0);
  // An ASSERT, since back() on an empty list in the next check would be undefined.
  ASSERT_FALSE(sink_->Messages().empty());
  EXPECT_EQ(sink_->Messages().back().text, "A Layer with this name already exists!");
}

// Tab in the name cell commits the name and then acts as a click on the On cell of that row; in
// the filter list Tab from the name pattern cycles the On switch the same way.
TEST_F(LayersManagerDialog, TabInANameCellCommitsAndClicksTheOnCell) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"), Inputs());
  int answered = 0;
  RunModal(dialog, [&] {
    dialog.OnCellClicked(dialog.RowOf("Walls"), kColName);
    dialog.List().EditControl()->setText(QStringLiteral("Outer walls"));
    QTest::keyClick(dialog.List().EditControl(), Qt::Key_Tab);
    // The space typed above is cleaned to _, so the layer is looked up under "Outer_walls". The
    // ASSERT keeps the next line from dereferencing null if Tab did not commit.
    ASSERT_NE(Layers().GetByName("Outer_walls"), nullptr);
    EXPECT_EQ(Layers().GetByName("Outer_walls")->On, 0) << "the On cell was clicked";
    EXPECT_EQ(dialog.List().Model().ItemText(dialog.RowOf("Outer_walls"), kColOn), "Off");
    // Armed before EditCategory below, which blocks until the definition dialog is closed.
    AnswerNext<CDialCategoriaLayer>(dialog, answered, [](CDialCategoriaLayer& definition) {
      CListCtrlLayer& filters = definition.Filters();
      filters.Model().SetItemStates(0, kStateSelected | kStateFocused);
      filters.StartEdit(0, kFilterColName);
      ASSERT_TRUE(filters.Model().IsEditing());
      filters.EditControl()->setText(QStringLiteral("Outer*"));
      QTest::keyClick(filters.EditControl(), Qt::Key_Tab);
      EXPECT_EQ(definition.Working().filters.GetAt(0)->layerName, "Outer*");
      EXPECT_EQ(definition.Working().filters.GetAt(0)->On, 0);
      // This relies on the first half of the test: the pattern now accepts Outer_walls and the
      // filter wants On to be 0, which holds because Tab switched that layer off earlier.
      EXPECT_EQ(definition.Preview().Model().RowCount(), 1) << "Outer_walls is off and matches";
      definition.reject();
    });
    dialog.EditCategory(0);
  });
  // Had the definition dialog never opened, none of the checks in its answer would have run; this
  // count makes that case fail.
  EXPECT_EQ(answered, 1);
}

TEST_F(LayersManagerDialog, CancelRestoresTableCategoriesAndPaletteAfterEveryKindOfChange) {
  // The snapshots are taken before the dialog is constructed, so a change made by merely opening
  // it would show up as well.
  const std::vector<std::uint8_t> before = Bytes(Layers());
  const std::vector<std::uint8_t> categoriesBefore = Bytes(categories_);
  const annotation::PaletteColours paletteBefore = palette_.Entries();
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"), Inputs());
  int answered = 0;
  const int result = RunModal(dialog, [&] {
    QTest::mouseClick(dialog.Button(kIdNewLayer), Qt::LeftButton);
    // The table held indexes 0 to 2, so the new layer lands at index 3.
    EXPECT_EQ(Layers().FindByName("Layer3"), 3);
    EXPECT_NE(dialog.RowOf("Layer3"), -1);
    // The switch buttons act on the selected rows, so Walls has to be selected before the click.
    dialog.List().SelectOnly(dialog.RowOf("Walls"));
    QTest::mouseClick(dialog.Button(kIdFirstSwitchButton + 1), Qt::LeftButton);  // On: off
    EXPECT_EQ(Layers().GetByName("Walls")->On, 0);
    AnswerNext<docwindows::SelectColourDialog>(dialog, answered, [](docwindows::SelectColourDialog& colours) {
      colours.IndexBox().setText("3");
      colours.accept();
    });
    // The click returns after Select Color has closed, so the count and the new colour can be
    // checked straight away.
    dialog.OnCellClicked(dialog.RowOf("Walls"), kColColour);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Layers().GetByName("Walls")->colour, 3);
    // Categories and palette are changed here directly, past the dialog's own controls. Cancel can
    // bring them back just from copies it took earlier, not by reversing edits it made itself.
    categories_.RemoveAll();
    palette_.SetEntry(20, 0x123456);
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Bytes(Layers()), before);
  EXPECT_EQ(Bytes(categories_), categoriesBefore);
  EXPECT_EQ(palette_.Entries(), paletteBefore);
}

TEST_F(LayersManagerDialog, ExternalRowsTakeOnlyOnSnapAndPrintAndCancelPutsThemBack) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"), Inputs());
  RunModal(dialog, [&] {
    // An external row's name is built from "XRef", the referenced file's name without folder and
    // extension, and the layer's name, joined by |.
    const std::string roof = "XRef|house|Roof";
    ASSERT_NE(dialog.RowOf(roof), -1);
    EXPECT_EQ(dialog.List().Model().ItemText(dialog.RowOf(roof), kColFile), "/plans/house.kw1");
    dialog.List().SelectOnly(dialog.RowOf(roof));
    // Taken right before the Select click, so the comparison isolates that one button.
    const std::vector<std::uint8_t> before = Bytes(referenced_);
    QTest::mouseClick(dialog.Button(kIdFirstSwitchButton + 7), Qt::LeftButton);  // Select: off
    EXPECT_EQ(Bytes(referenced_), before) << "Select does not reach external layers";
    QTest::mouseClick(dialog.Button(kIdFirstSwitchButton + 9), Qt::LeftButton);  // Snap: off
    EXPECT_EQ(referenced_.GetByName("Roof")->Snap, 0);
    // A click on a cell reaches the referenced table in the same way as a switch button does.
    dialog.OnCellClicked(dialog.RowOf(roof), kColOn);
    EXPECT_EQ(referenced_.GetByName("Roof")->On, 0);
    EXPECT_EQ(Layers().GetByName("Walls")->Snap, 1) << "the drawing's own layers were not selected";
    dialog.reject();
  });
  // The switches were written to referenced_ itself during the run, as the checks above saw, so
  // the value 1 here comes from the restore on Cancel.
  EXPECT_EQ(referenced_.GetByName("Roof")->Snap, 1) << "Cancel puts the referenced layers back";
  EXPECT_EQ(referenced_.GetByName("Roof")->On, 1);
}

TEST_F(LayersManagerDialog, TreeNodesChooseTheLayersShown) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"), Inputs());
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.List().Model().RowCount(), 5) << "All Layers: the drawing's three and the referenced two";
    // The expected rows follow from the fixture: 3 own layers, 2 under both XRef and its single
    // file house, 1 matching W*, and 3 + 2 = 5 in all. "All Layers" comes last on purpose for the
    // search below, which needs the full list to start from.
    const struct {
      const char* node;
      int rows;
    } cases[] = {{"Current drawing", 3}, {"XRef", 2}, {"house", 2}, {"Only walls", 1}, {"All Layers", 5}};
    for (const auto& c : cases) {
      QTreeWidgetItem* node = Node(dialog, c.node);
      ASSERT_NE(node, nullptr) << c.node;
      dialog.Tree().setCurrentItem(node);
      EXPECT_EQ(dialog.List().Model().RowCount(), c.rows) << c.node;
    }
    // Setting the text filters the list at once, with no further key: the five rows shrink to
    // Doors.
    dialog.Search().setText("D*");
    EXPECT_EQ(dialog.List().Model().RowCount(), 1);
    EXPECT_NE(dialog.RowOf("Doors"), -1);
  });
}

TEST_F(LayersManagerDialog, CategoryDefinitionEditsACopyKeptOnlyOnOk) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"), Inputs());
  int answered = 0;
  RunModal(dialog, [&] {
    const std::vector<std::uint8_t> before = Bytes(categories_);
    AnswerNext<CDialCategoriaLayer>(dialog, answered, [&](CDialCategoriaLayer& definition) {
      EXPECT_EQ(definition.Preview().Model().RowCount(), 1) << "W* accepts Walls";
      EXPECT_EQ(definition.Count().text(), "Filtered 1 Layers of 5");
      QTest::mouseClick(&definition.AddButton(), Qt::LeftButton);
      // Filters of a category are alternatives. Adding one that accepts everything widens the
      // preview from 1 row to 5, where a combination of both conditions would have kept it at 1.
      EXPECT_EQ(definition.Preview().Model().RowCount(), 5) << "a default filter accepts every layer";
      definition.Name().setText("Changed");
      definition.reject();
    });
    dialog.EditCategory(0);
    EXPECT_EQ(Bytes(categories_), before) << "Cancel leaves the category as it was";
    AnswerNext<CDialCategoriaLayer>(dialog, answered, [&](CDialCategoriaLayer& definition) {
      EXPECT_EQ(definition.Filters().Model().RowCount(), 1) << "a new category starts with one filter";
      // On this column StartEdit changes the value at once, without an edit control: one step
      // takes the filter to the current drawing, and the preview falls from 5 rows to 3.
      definition.Filters().Rows().StartEdit(0, kFilterColFileType);  // Current drawing only
      EXPECT_EQ(definition.Preview().Model().RowCount(), 3);
      definition.Name().setText("Own layers");
      definition.accept();
    });
    dialog.NewCategory();
    ASSERT_EQ(categories_.GetSize(), 2);
    EXPECT_EQ(categories_.GetAt(1)->name, "Own layers");
    EXPECT_NE(Node(dialog, "Own layers"), nullptr);
    EXPECT_EQ(dialog.List().Model().RowCount(), 3) << "the new category's node is selected";
    // The new category is created before its dialog is answered, so a reject has to take it out of
    // the list again; the size staying at 2 proves that.
    AnswerNext<CDialCategoriaLayer>(dialog, answered, [](CDialCategoriaLayer& definition) { definition.reject(); });
    dialog.NewCategory();
    EXPECT_EQ(categories_.GetSize(), 2) << "a new category cancelled goes again";
    dialog.accept();
  });
  // One dialog for the edit and two for the new categories; a smaller number means that some
  // answer and its checks never ran.
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(categories_.GetSize(), 2);
}

}  // namespace layers_manager_dialog_test
