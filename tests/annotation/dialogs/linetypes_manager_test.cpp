// The linetypes manager on copies: removing a drawing linetype counts its users and, only on OK,
// turns its elements ByLayer and its layers solid; names taken refuse a copy; clones get free
// names; OK rewrites the folder and nothing before it touches files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/dialogs/LinetypesManager.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace linetypes_manager_test {

namespace fs = std::filesystem;

CTipoLinea Named(const std::string& name) {
  CTipoLinea t(name);
  t.solid = 0;
  t.dashes = {{0, 0, 1}, {4, 0, 1}, {2, 0, 0}};
  return t;
}

// The drawing starts with linetypes first, second, third at indexes 0 to 2. Elements 0 to 2 use
// index 1 directly, 3 to 7 reach it through layer HIDDEN, and element 8 uses index 2. The
// program-wide table holds DASH and BORDER, also saved as files in folder_.
class LinetypesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();  // a container's style tables are annotation's
    owned_ = std::make_unique<CVessaCurves>();
    // The table is a global shared with other tests, so it is kept before being emptied.
    // GoogleTest runs TearDown even when an ASSERT in SetUp fails, so it is put back in that case
    // too.
    saved_ = g_LinetypeTable;
    folder_ = testsupport::FreshDir("linepatterns");
    g_LinetypeTable.RemoveAll();
    for (const char* name : {"DASH", "BORDER"}) g_LinetypeTable.Add(Named(name));
    // Gives the manager real .lnp files, whose presence the tests check before and after Commit.
    ASSERT_TRUE(g_LinetypeTable.SaveFolder(folder_));
    auto* table = dynamic_cast<CTabellaTipiLinea*>(D().GetLinetypeTable());
    ASSERT_NE(table, nullptr);
    for (const char* name : {"first", "second", "third"}) table->Add(Named(name));
    CLayer hidden("HIDDEN");
    hidden.linetype = 1;  // "second"
    layer_ = D().GetLayerTable()->Add(hidden, false);
    for (int i = 0; i < 3; ++i) D().NewElement()->SetLinetype(1);
    for (int i = 0; i < 5; ++i) D().NewElement()->SetLayer(static_cast<std::int16_t>(layer_));
    D().NewElement()->SetLinetype(2);
  }
  void TearDown() override { g_LinetypeTable = saved_; }
  CVessaCurves& D() { return *owned_; }
  // The cast needs no check here: SetUp has asserted it, and a test body does not run after a
  // fatal failure in SetUp.
  const CTabellaTipiLinea& Table() { return *dynamic_cast<CTabellaTipiLinea*>(D().GetLinetypeTable()); }

  CTabellaTipiLinea saved_;
  fs::path folder_;
  std::unique_ptr<CVessaCurves> owned_;
  int layer_ = -1;
};

TEST_F(LinetypesManagerTest, RemovingADrawingLinetypeReachesElementsAndLayersOnlyOnOk) {
  {
    annotation::LinetypesManager cancelled(D(), folder_);
    // The layer itself is not counted: 3 direct users plus 5 elements on HIDDEN make 8.
    EXPECT_EQ(cancelled.CountReferences(1), 8) << "3 elements and a layer of 5";
    ASSERT_TRUE(cancelled.RemoveFromDrawing(1));
    // Removal blanks the name in the manager's copy and keeps the entry, so no index shifts while
    // the user is still editing.
    EXPECT_TRUE(cancelled.Drawing().GetAt(1)->name.empty());
  }
  EXPECT_EQ(Table().GetAt(1)->name, "second") << "without OK nothing changed";
  EXPECT_EQ(D().GetAt(0)->GetLinetype(), 1);

  // A second manager starts from the unchanged drawing, as the first one's edits ended with its
  // scope.
  annotation::LinetypesManager manager(D(), folder_);
  ASSERT_TRUE(manager.RemoveFromDrawing(1));
  ASSERT_TRUE(manager.Commit());
  EXPECT_TRUE(Table().GetAt(1)->name.empty()) << "the slot stays, nameless";
  EXPECT_EQ(Table().GetAt(2)->name, "third") << "later linetypes keep their indexes";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(D().GetAt(i)->GetLinetype(), -1) << "ByLayer";
  // Its index 2 still means "third", because the removed entry kept its place.
  EXPECT_EQ(D().GetAt(8)->GetLinetype(), 2);
  // Elements fall back to their layer (-1), but a layer has none to defer to, so it gets the solid
  // code -3 instead.
  EXPECT_EQ(D().GetLayerTable()->GetAt(layer_)->linetype, -3) << "Solid line";
}

TEST_F(LinetypesManagerTest, TakenNamesRefuseACopyAndClonesGetFreeNames) {
  auto* table = dynamic_cast<CTabellaTipiLinea*>(D().GetLinetypeTable());
  // Lands at index 3, after the three from SetUp, and differs from the global DASH only in case;
  // both copy directions must see that as a clash.
  table->Add(Named("dash"));
  annotation::LinetypesManager manager(D(), folder_);
  EXPECT_FALSE(manager.AddToDrawing("DASH")) << "the drawing has dash";
  EXPECT_TRUE(manager.AddToDrawing("BORDER"));
  // Index 3 is the "dash" added above.
  EXPECT_FALSE(manager.AddToGlobal(0 + 3)) << "dash is taken in the global table";
  ASSERT_TRUE(manager.CanCloneGlobal("DASH"));
  ASSERT_TRUE(manager.CloneGlobal("DASH"));
  bool found = false;
  // The answer comes through found; the returned index is not needed here.
  manager.Global().FindIndex("DASH_1", found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(manager.CanCloneGlobal("DASH_1")) << "a global clone copies the linetype's file, which is not there yet";
  ASSERT_TRUE(manager.CloneDrawing(0));
  // The drawing copy now holds the three from SetUp, dash, BORDER and the new clone, so last is 5.
  const int last = manager.Drawing().GetSize() - 1;
  EXPECT_EQ(manager.Drawing().GetAt(last)->name, "first_1");
  // Cloning "first_1" counts on to "first_2" rather than giving "first_1_1".
  ASSERT_TRUE(manager.CloneDrawing(last));
  EXPECT_EQ(manager.Drawing().GetAt(last + 1)->name, "first_2") << "an existing _N suffix is raised";
  EXPECT_FALSE(fs::exists(folder_ / "DASH_1.lnp")) << "files change only on OK";
}

TEST_F(LinetypesManagerTest, OkRewritesTheFolderAndCancelLeavesIt) {
  {
    annotation::LinetypesManager cancelled(D(), folder_);
    // Takes BORDER out of the manager's copy only; the scope then ends without Commit, as when the
    // dialog is cancelled.
    ASSERT_TRUE(cancelled.RemoveGlobal("BORDER"));
  }
  EXPECT_TRUE(fs::exists(folder_ / "BORDER.lnp")) << "a cancelled removal keeps the file";
  annotation::LinetypesManager manager(D(), folder_);
  ASSERT_TRUE(manager.RemoveGlobal("BORDER"));
  ASSERT_TRUE(manager.AddNewGlobal(Named("CENTER")));
  // Differs from the CENTER just added only in case, so the check covers entries not yet
  // committed.
  EXPECT_FALSE(manager.AddNewGlobal(Named("center"))) << "a taken name adds nothing";
  // Commit brings the folder in line with the working copy: BORDER's file goes, CENTER's appears,
  // DASH's is still there. It also updates g_LinetypeTable, as the last check shows.
  ASSERT_TRUE(manager.Commit());
  EXPECT_FALSE(fs::exists(folder_ / "BORDER.lnp"));
  EXPECT_TRUE(fs::exists(folder_ / "CENTER.lnp"));
  EXPECT_TRUE(fs::exists(folder_ / "DASH.lnp"));
  EXPECT_NE(g_LinetypeTable.Find("CENTER"), nullptr);
}

}  // namespace linetypes_manager_test
