// The layers manager without its window: renames with the cleaning rules and refused duplicates,
// new layer names, removing only empty and not current layers after the question, switches,
// ".lay" files (a damaged one reported without the merge question, a merge keeping the drawing's
// own ids) and Cancel restoring the table exactly.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/dialogs/LayersManager.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "platform/messages/Message.h"

namespace layers_manager_test {

using annotation::LayersManager;

// Each test gets a fresh drawing and a recording sink that keeps the messages and gives the queued
// answers, so no test waits for a user. An answer has to be queued before the call that asks for
// it.
class LayersManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services go in before the drawing is made, so that it is built with them in place.
    annotation::InstallAnnotationServices();
    drawing_ = std::make_unique<CVessaCurves>();
  }
  CLayerTable& Layers() { return *drawing_->GetLayerTable(); }
  // Returns the table index that the manager's methods take. Index 0 is the "0" layer a new table
  // starts with, so the first layer added gets 1.
  int AddLayer(const std::string& name) { return Layers().Add(CLayer(name), false); }
  // The table as the bytes it writes, so that comparing two records covers everything stored, ids
  // and order included. The bytes are copied out because the memory file ends with this call.
  std::vector<std::uint8_t> Record() {
    CMioMemFile f;
    Layers().Write(f);
    return std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength());
  }
  std::unique_ptr<CVessaCurves> drawing_;
  platform::ScopedRecordingSink sink_;
};

// Blanks at both ends are trimmed before the inner ones become underscores, otherwise "  Walls  "
// would gain some. Star and bar turn into a hyphen; angle brackets and both slashes into an
// underscore, while dots stay. A name of blanks only ends up empty, which Rename refuses.
TEST(LayerNames, CleaningRules) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"a b*c<d", "a_b-c_d"}, {"  Walls  ", "Walls"}, {"x|y>z", "x-y_z"},
               {"../up", ".._up"},     {"a\\b/c", "a_b_c"},    {"   ", ""}};
  for (const auto& c : cases) EXPECT_EQ(annotation::CleanLayerName(c.typed), c.stored) << c.typed;
}

// Rename returns the name as stored after cleaning, or an empty string when refused, in which case
// the layer keeps its old name. The duplicate check ignores case but skips the layer being
// renamed.
TEST_F(LayersManagerTest, RenameRefusesEmptyAndTakenNames) {
  const int walls = AddLayer("Walls");
  AddLayer("Doors");
  LayersManager manager(*drawing_);
  EXPECT_EQ(manager.Rename(walls, "doors"), "") << "another layer's name in other case";
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "A Layer with this name already exists!");
  EXPECT_EQ(sink_->Messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(manager.Rename(walls, "  "), "");
  EXPECT_EQ(sink_->Messages().back().text, "Layer name required!");
  EXPECT_EQ(Layers().LayerAt(walls)->name, "Walls");
  EXPECT_EQ(manager.Rename(walls, "WALLS"), "WALLS") << "its own name in another case is no duplicate";
  EXPECT_EQ(manager.Rename(walls, "a b*c<d"), "a_b-c_d");
  EXPECT_EQ(Layers().FindByName("A_B-C_D"), walls);
  // FindByName returns a negative index for a name that is not there.
  EXPECT_LT(Layers().FindByName("Walls"), 0);
}

// Numbering starts at the table size, with "0" counted, and goes up past taken names. Layer1 and
// Layer3 make a size of 3, Layer3 is taken, so Layer4 follows even though Layer2 is free; Layer5
// alone makes a size of 2 and gives Layer2.
TEST_F(LayersManagerTest, NewLayerNames) {
  const struct {
    std::vector<std::string> names;
    const char* next;
  } cases[] = {{{"Layer1", "Layer3"}, "Layer4"}, {{"Layer5"}, "Layer2"}};
  for (const auto& c : cases) {
    // Layers left from the previous case would raise the table size and with it the first number
    // tried.
    drawing_ = std::make_unique<CVessaCurves>();
    for (const std::string& n : c.names) AddLayer(n);
    EXPECT_EQ(LayersManager(*drawing_).NewLayerName(), c.next);
  }
}

TEST_F(LayersManagerTest, NewLayerTakesItsModelsProperties) {
  CLayer red("Red");
  red.colour = 1;
  red.Lock = 1;
  const int model = Layers().Add(red, false);
  LayersManager manager(*drawing_);
  // The model supplies colour and lock state, but the new layer gets its own name and a higher id.
  const int made = manager.NewLayer(model);
  ASSERT_GE(made, 0);
  EXPECT_EQ(Layers().LayerAt(made)->name, "Layer2");
  EXPECT_EQ(Layers().LayerAt(made)->colour, 1);
  EXPECT_EQ(Layers().LayerAt(made)->Lock, 1);
  EXPECT_GT(Layers().LayerAt(made)->id, Layers().LayerAt(model)->id);
}

TEST_F(LayersManagerTest, RemoveOnlyEmptyAndNotCurrentLayers) {
  const int empty = AddLayer("Empty");
  const int used = AddLayer("Used");
  // One element placed on the layer is enough to make it not removable.
  drawing_->NewElement()->SetLayer(static_cast<std::int16_t>(used));
  LayersManager manager(*drawing_);
  const int current = Layers().GetCurrentIndex();
  sink_->QueueAnswer(platform::MessageAnswer::No);
  // The current layer cannot go and the empty one can, so the question counts one of each. The
  // result is the number of layers removed, here 0 because of the No.
  EXPECT_EQ(manager.RemoveLayers({current, empty}), 0);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_NE(sink_->Messages()[0].text.find("Deleting request for 2 Layers:\n- 1 Layers can be deleted\n- 1 Layers"),
            std::string::npos);
  EXPECT_TRUE(Layers().IsNamed(empty)) << "No leaves the layers in place";
  sink_->Clear();
  // Neither layer can be removed, so there is only an information message and no answer needs to
  // be queued.
  EXPECT_EQ(manager.RemoveLayers({current, used}), 0);
  EXPECT_EQ(sink_->Messages().at(0).icon, platform::MessageIcon::Information);
  sink_->QueueAnswer(platform::MessageAnswer::Yes);
  // A mixed request removes what it can and skips the rest. The removed layer leaves an unnamed
  // slot behind, so the index of the other one still holds.
  EXPECT_EQ(manager.RemoveLayers({empty, used}), 1);
  EXPECT_FALSE(Layers().IsNamed(empty));
  EXPECT_TRUE(Layers().IsNamed(used));
}

TEST_F(LayersManagerTest, SnapTurnsTheLayerOn) {
  const int layer = AddLayer("Off");
  Layers().GetAt(layer)->On = 0;
  LayersManager manager(*drawing_);
  manager.SetSwitch({layer}, annotation::LayerSwitch::Snap, true);
  EXPECT_EQ(Layers().LayerAt(layer)->On, 1);
  manager.SetSwitch({layer}, annotation::LayerSwitch::Print, false);
  EXPECT_EQ(Layers().LayerAt(layer)->Print, 0);
}

TEST_F(LayersManagerTest, CancelRestoresTheTableExactly) {
  AddLayer("Keep");
  const int gone = AddLayer("Gone");
  const std::vector<std::uint8_t> before = Record();
  // The manager keeps the state found at its construction for Restore, so it has to be created
  // after the record is taken and before the first change.
  LayersManager manager(*drawing_);
  manager.Rename(1, "Renamed");
  manager.NewLayer(-1);
  manager.SetSwitch({1, gone}, annotation::LayerSwitch::Lock, true);
  // Gone becomes the current layer, so Restore must also bring back which layer was current, and
  // layer 0 is not the current one when its removal is asked for below.
  ASSERT_TRUE(manager.MakeCurrent(gone));
  sink_->QueueAnswer(platform::MessageAnswer::Yes);
  manager.RemoveLayers({0});
  manager.Restore();
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(Layers().FindByName("Keep"), 1);
}

TEST_F(LayersManagerTest, DamagedLayersFileIsReportedWithoutTheMergeQuestion) {
  const auto dir = testsupport::FreshDir("layers-manager");
  const auto path = dir / "broken.lay";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before LoadLayers opens it.
  std::ofstream(path, std::ios::binary) << "not a layer table";
  AddLayer("Walls");
  const std::vector<std::uint8_t> before = Record();
  LayersManager manager(*drawing_);
  EXPECT_FALSE(manager.LoadLayers(path));
  ASSERT_FALSE(sink_->Messages().empty());
  // The merge question is recognised by this text. It must not appear in any message, since the
  // file has to be found unreadable before the user is asked.
  for (const auto& m : sink_->Messages()) EXPECT_EQ(m.text.find("Layers loading"), std::string::npos) << m.text;
  EXPECT_NE(sink_->Messages().back().text.find("broken.lay"), std::string::npos);
  EXPECT_EQ(Record(), before);
}

TEST_F(LayersManagerTest, MergeKeepsTheDrawingsOwnIds) {
  const auto dir = testsupport::FreshDir("layers-manager-merge");
  CLayerTable file;
  // A and B come first so that Walls gets a different id in the file than in the drawing, where it
  // directly follows "0". With equal ids the check below could not tell whose id was kept.
  for (const char* name : {"A", "B", "Walls"}) file.Add(CLayer(name), false);
  file.GetByName("Walls")->colour = 3;
  ASSERT_TRUE(file.SaveToFile(dir / "walls.lay"));
  const int walls = AddLayer("Walls");
  const std::int32_t id = Layers().LayerAt(walls)->id;
  LayersManager manager(*drawing_);
  sink_->QueueAnswer(platform::MessageAnswer::Yes);
  EXPECT_TRUE(manager.LoadLayers(dir / "walls.lay"));
  EXPECT_EQ(Layers().LayerAt(walls)->colour, 3) << "updated in place";
  EXPECT_EQ(Layers().LayerAt(walls)->id, id) << "the file's id for Walls was " << file.GetByName("Walls")->id;
  // Ids must rise strictly along the table, so the layers added from the file need ids above those
  // already in use.
  for (int i = 1; i < Layers().GetSize(); ++i) EXPECT_GT(Layers().LayerAt(i)->id, Layers().LayerAt(i - 1)->id);
}

TEST_F(LayersManagerTest, RowsSortedByNameOrInTableOrder) {
  AddLayer("beta");
  AddLayer("Alpha");
  LayersManager manager(*drawing_);
  // Rows holds table indices, not names: 0 asks for name order, 1 for table order. The "0" layer
  // is listed too, which makes three rows.
  const std::vector<int> byName = manager.Rows(0), byTable = manager.Rows(1);
  ASSERT_EQ(byName.size(), 3u);
  EXPECT_EQ(Layers().LayerAt(byName[1])->name, "Alpha");
  EXPECT_EQ(Layers().LayerAt(byName[2])->name, "beta");
  EXPECT_EQ(byTable, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(LayersManager::Status(0, 5), "Selected 0 Layers of 5.");
}

}  // namespace layers_manager_test
