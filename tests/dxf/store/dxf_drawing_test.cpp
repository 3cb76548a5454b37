// Tests of the DXF drawing wrapper: the store's life, the current properties new entities take,
// refused names and blocks, unique anonymous block names, cut texts, inserts by name, blocks read
// from a file and blocks copied from another file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../DxfTestFiles.h"
#include "TestSupport.h"
#include "dxf/store/DxfDrawing.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxftest;

namespace {

// A drawing with the linetypes Continuous and Dashed, the layers 0 and Ribs and the text style
// Standard.
struct Fixture {
  DxfDrawing drawing;
  // Handles given out by the store, for tests to compare with. Zero stands for a refused entry.
  DxfHandle continuous = 0, dashed = 0, layer0 = 0, ribs = 0, standard = 0;

  Fixture() {
    drawing.Create();
    DxfLinetypeRecord linetype;
    // Linetypes come first because the store refuses a layer whose linetype handle it doesn't
    // know.
    linetype.name = "Continuous";
    continuous = drawing.AddLinetype(linetype);
    linetype.name = "Dashed";
    linetype.elements = {5.0, -2.0};
    dashed = drawing.AddLinetype(linetype);
    DxfLayerRecord layer;
    layer.name = "0";
    layer.linetype = continuous;
    layer0 = drawing.AddLayer(layer);
    // Only the name changes in the reused record, so Ribs is bound to Continuous just as layer 0
    // is.
    layer.name = "Ribs";
    ribs = drawing.AddLayer(layer);
    DxfTextStyleRecord style;
    style.name = "Standard";
    standard = drawing.AddTextStyle(style);
  }
  ~Fixture() { drawing.Destroy(); }

  // Returns 0 if the name is already taken, without regard to case.
  DxfHandle AddBlock(const std::string& name) {
    DxfBlockRecord record;
    record.name = name;
    return drawing.AddBlock(record);
  }
  // The drawing's own entity list. Entities added while a block is current go to that block's list
  // and don't show up here.
  const DxfEntitySequence& Entities() const { return drawing.Store()->Entities().entities; }
};

}  // namespace

TEST(DxfDrawing, CreateTwiceKeepsTheStoreAndDestroyFreesIt) {
  Fixture f;
  ASSERT_NE(f.drawing.AddLine(0, 0, 1, 1), 0u);
  const DxfStore* store = f.drawing.Store();
  // A second Create reports false and must leave the present store alone: the same address and the
  // line added before are still there.
  EXPECT_FALSE(f.drawing.Create());
  EXPECT_EQ(f.drawing.Store(), store);
  EXPECT_EQ(f.Entities().size(), 1u);
  EXPECT_TRUE(f.drawing.Destroy());
  EXPECT_FALSE(f.drawing.HasStore());
  // With the store gone, Destroy has nothing to free and returns false. That also lets the
  // fixture's destructor call it whatever state a test leaves behind.
  EXPECT_FALSE(f.drawing.Destroy());
  // A new store starts from the defaults again.
  EXPECT_TRUE(f.drawing.Create());
  // The current layer lives in the wrapper, so it has to be reset along with the store: a handle
  // from the old store would mean nothing in the new one.
  EXPECT_EQ(f.drawing.CurrentLayer(), 0u);
  EXPECT_EQ(f.drawing.HeaderTemplate(DxfEntityKind::Line).colour, kDxfColourByLayer);
}

TEST(DxfDrawing, EveryOperationFailsWithoutStore) {
  platform::ScopedRecordingSink sink;
  DxfDrawing drawing;
  // Calls that return a handle are turned into a bool by comparing with 0, so that one loop can
  // check them all.
  const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
      {"SetLayer", [&] { return drawing.SetLayer("0"); }},
      {"SetLinetype by layer", [&] { return drawing.SetLinetype(""); }},
      {"SetColour", [&] { return drawing.SetColour(3); }},
      {"SetLineWidth", [&] { return drawing.SetLineWidth(0.5); }},
      {"SetCurrentBlock none", [&] { return drawing.SetCurrentBlock(kDxfNoHandle); }},
      {"AddLayer", [&] { return drawing.AddLayer(DxfLayerRecord{}) != 0; }},
      {"AddLine", [&] { return drawing.AddLine(0, 0, 1, 1) != 0; }},
      {"AddText", [&] { return drawing.AddText("x", 0, 0, 0, 0, 1, 0, 0, 1) != 0; }},
      {"ReadFile", [&] { return drawing.ReadFile(testsupport::FreshDir("dxfdrawing") / "x.dxf"); }},
      {"WriteFile", [&] { return drawing.WriteFile(testsupport::FreshDir("dxfdrawing") / "x.dxf").ok; }},
      {"CopyBlocksFromFile", [&] { return drawing.CopyBlocksFromFile("x.dxf"); }},
      {"SetView", [&] { return drawing.SetView(DxfViewRecord{}); }},
  };
  for (const auto& [name, call] : calls) EXPECT_FALSE(call()) << name;
  EXPECT_EQ(drawing.FindBlock("A"), 0u);
  // Failing for want of a store is silent. With a store, copying blocks from an absent file leaves
  // one message, so the store has to be checked before the file is opened.
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(DxfDrawing, AddersCarryTheCurrentProperties) {
  Fixture f;
  ASSERT_TRUE(f.drawing.SetLayer("RIBS"));  // names are found without regard to case
  // The linetype has to be set after the layer, because SetLayer puts the current linetype back to
  // by-layer.
  ASSERT_TRUE(f.drawing.SetLinetype("dashed"));
  ASSERT_TRUE(f.drawing.SetColour(5));
  ASSERT_TRUE(f.drawing.SetLineWidth(0.35));
  const DxfPolylineVertex vertices[] = {{0, 0, 0, 0}, {1, 0, 0, 1}};
  f.drawing.AddLine(0, 0, 1, 1);
  f.drawing.AddCircle(1, 2, 3);
  f.drawing.AddArc(1, 2, 3, 10, 20);
  f.drawing.AddPoint(4, 5);
  f.drawing.AddSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  f.drawing.AddPolyline(vertices, kDxfPolylineClosed, 2.0);
  ASSERT_EQ(f.Entities().size(), 6u);
  for (const DxfEntity& e : f.Entities()) {
    EXPECT_EQ(e.header.layer, f.ribs);
    EXPECT_EQ(e.header.linetype, f.dashed);
    EXPECT_EQ(e.header.colour, 5);
    // The line width set above travels in the header's thickness field.
    EXPECT_EQ(e.header.thickness, 0.35);
    EXPECT_EQ(e.header.linetypeScale, 1.0);
  }
  // Entities are read back in the order of adding, so index 2 is the arc and index 5 the polyline.
  // std::get throws if the record is of another kind.
  const auto& arc = std::get<DxfArcData>(f.Entities()[2].data);
  EXPECT_EQ(arc.startAngle, 10.0);
  EXPECT_EQ(arc.endAngle, 20.0);
  const auto& polyline = std::get<DxfPolylineData>(f.Entities()[5].data);
  EXPECT_EQ(polyline.vertices, std::vector<DxfPolylineVertex>(std::begin(vertices), std::end(vertices)));
  EXPECT_EQ(polyline.flags, kDxfPolylineClosed);
  EXPECT_EQ(polyline.elevation, 2.0);
  // A new layer goes back to the linetype of its layer.
  ASSERT_TRUE(f.drawing.SetLayer("0"));
  // kDxfNoHandle as the current linetype means that new entities follow their layer, so Dashed
  // doesn't carry over to the next layer.
  EXPECT_EQ(f.drawing.CurrentLinetype(), kDxfNoHandle);
}

TEST(DxfDrawing, UnknownNamesChangeNothing) {
  Fixture f;
  ASSERT_TRUE(f.drawing.SetLayer("Ribs"));
  ASSERT_TRUE(f.drawing.SetLinetype("Dashed"));
  ASSERT_TRUE(f.drawing.SetTextStyle("Standard"));
  // Each setter looks the name up before it changes anything, so a failed call leaves the value
  // from the successful one in force.
  EXPECT_FALSE(f.drawing.SetLayer("Spars"));
  EXPECT_FALSE(f.drawing.SetLinetype("Dotted"));
  EXPECT_FALSE(f.drawing.SetTextStyle("Iso"));
  // The fixture has no dimension styles, so the current one stays at kDxfNoHandle, where it began.
  EXPECT_FALSE(f.drawing.SetDimStyle("Iso"));
  EXPECT_FALSE(f.drawing.SetCurrentBlock(9999));
  EXPECT_EQ(f.drawing.CurrentLayer(), f.ribs);
  EXPECT_EQ(f.drawing.CurrentLinetype(), f.dashed);
  EXPECT_EQ(f.drawing.CurrentTextStyle(), f.standard);
  EXPECT_EQ(f.drawing.CurrentDimStyle(), kDxfNoHandle);
  EXPECT_EQ(f.drawing.CurrentBlock(), kDxfNoHandle);
}

TEST(DxfDrawing, UniqueBlockNameCountsOnFromTheFirstFreeNumber) {
  struct Case {
    std::vector<std::string> blocks;
    std::string letter, expected;
  };
  // The bare letter is tried first, then numbers from 1. With *U and *U1 taken the answer is *U2.
  // With *u and *U2 taken it is *U1, so a gap is filled rather than the highest number passed. The
  // last row checks the step to two digits.
  const std::vector<Case> cases = {
      {{}, "U", "*U"},
      {{"*U", "*U1"}, "U", "*U2"},
      {{"*u", "*U2"}, "U", "*U1"},  // taken names are compared without regard to case
      {{"*U", "*U1"}, "D", "*D"},
      {{"*D", "*D1", "*D2", "*D3", "*D4", "*D5", "*D6", "*D7", "*D8", "*D9"}, "D", "*D10"},
  };
  for (const Case& c : cases) {
    // A new drawing for each case keeps the blocks of one row from taking names in the next.
    Fixture f;
    for (const std::string& name : c.blocks) ASSERT_NE(f.AddBlock(name), 0u) << name;
    EXPECT_EQ(f.drawing.UniqueBlockName(c.letter), c.expected) << c.expected;
  }
}

TEST(DxfDrawing, InsertsNameExistingBlocksOnly) {
  Fixture f;
  const DxfHandle rib = f.AddBlock("Rib");
  // An unknown name, an empty name and a handle the store never gave out are each refused with 0,
  // and none may leave an entity behind.
  EXPECT_EQ(f.drawing.AddInsertByName("Spar", 1, 2, 1, 1, 0), 0u);
  EXPECT_EQ(f.drawing.AddInsertByName("", 1, 2, 1, 1, 0), 0u);
  EXPECT_EQ(f.drawing.AddInsert(rib + 100, 1, 2, 1, 1, 0), 0u);
  EXPECT_TRUE(f.Entities().empty());
  ASSERT_NE(f.drawing.AddInsertByName("RIB", 1, 2, 2, 3, 45), 0u);
  ASSERT_EQ(f.Entities().size(), 1u);
  const auto& insert = std::get<DxfInsertData>(f.Entities()[0].data);
  EXPECT_EQ(insert.block, rib);
  // The insert carries the name as the block spells it, "Rib", not the "RIB" it was asked for.
  EXPECT_EQ(insert.blockName, "Rib");
  EXPECT_EQ(insert.insertion, (DxfPoint{1, 2, 0}));
  EXPECT_EQ(insert.scaleX, 2.0);
  EXPECT_EQ(insert.scaleY, 3.0);
  EXPECT_EQ(insert.rotation, 45.0);
}

TEST(DxfDrawing, TextIsCutAndTakesTheCurrentStyle) {
  Fixture f;
  ASSERT_TRUE(f.drawing.SetTextStyle("standard"));
  // The lengths lie just below, at and just above the limit, and far beyond it. A text that is too
  // long is shortened to kDxfMaxTextLength and still added, not refused.
  for (const std::size_t length :
       {kDxfMaxTextLength - 1, kDxfMaxTextLength, kDxfMaxTextLength + 1, std::size_t{5000}}) {
    f.drawing.AddText(std::string(length, 'w'), 1, 2, 3, 4, 2.5, 1, 30, 0.8);
    const auto& text = std::get<DxfTextData>(f.Entities().back().data);
    EXPECT_EQ(text.text.size(), std::min(length, kDxfMaxTextLength)) << length;
    EXPECT_EQ(text.style, f.standard);
    // The four numbers after the text are two points, insertion first and alignment second, so 3
    // and 4 land here.
    EXPECT_EQ(text.alignmentPoint, (DxfPoint{3, 4, 0}));
    EXPECT_EQ(text.height, 2.5);
    EXPECT_EQ(text.alignment, 1);
    EXPECT_EQ(text.rotation, 30.0);
    EXPECT_EQ(text.widthFactor, 0.8);
  }
}

TEST(DxfDrawing, CurrentBlockReceivesTheEntitiesUntilReset) {
  Fixture f;
  const DxfHandle rib = f.AddBlock("Rib");
  ASSERT_TRUE(f.drawing.SetCurrentBlock(rib));
  f.drawing.AddLine3D(0, 0, 1, 1, 1, 2);
  f.drawing.AddPoint(3, 3);
  // While Rib is current, the drawing's own list must stay empty.
  EXPECT_TRUE(f.Entities().empty());
  ASSERT_EQ(f.drawing.Store()->EntitiesOf(rib)->entities.size(), 2u);
  const auto& line = std::get<DxfLineData>(f.drawing.Store()->EntitiesOf(rib)->entities[0].data);
  // AddLine3D takes x, y and z of the start and then of the end, so 0, 0, 1 and 1, 1, 2 give the
  // heights 1 and 2.
  EXPECT_EQ(line.start.z, 1.0);
  EXPECT_EQ(line.end.z, 2.0);
  ASSERT_TRUE(f.drawing.SetCurrentBlock(kDxfNoHandle));
  f.drawing.AddPoint(3, 3);
  // A count of one shows that only the point added after the reset came here and that Rib's two
  // entities stayed in the block.
  EXPECT_EQ(f.Entities().size(), 1u);
}

namespace {

// A file with the blocks Rib (a line and a circle on layer Wood) and Spar (a point), and a line
// in its ENTITIES section.
std::filesystem::path BlocksFile() {
  // Group 2 names a block, and 10 and 20 give its base point, (1, 2) for Rib. The line has its own
  // colour 3, which lets a test see that fields other than the layer survive copying.
  const Groups blocks = {{0, "BLOCK"},  {2, "Rib"},  {8, "Wood"},  {10, "1"}, {20, "2"},   {0, "LINE"},
                         {8, "Wood"},   {62, "3"},   {10, "0"},    {20, "0"}, {11, "4"},   {21, "0"},
                         {0, "CIRCLE"}, {8, "Wood"}, {10, "2"},    {20, "2"}, {40, "1.5"}, {0, "ENDBLK"},
                         {0, "BLOCK"},  {2, "Spar"}, {0, "POINT"}, {10, "7"}, {20, "8"},   {0, "ENDBLK"}};
  // This line ends at (9, 9) and the one in Rib at (4, 0), so a test can tell from the end point
  // which of the two it got.
  const Groups entities = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "9"}, {21, "9"}};
  return WriteDxf(DxfText(File({Section("TABLES", Table("LAYER", {{0, "LAYER"}, {2, "Wood"}, {62, "2"}})),
                                Section("BLOCKS", blocks), Section("ENTITIES", entities)})),
                  "blocks.dxf");
}

}  // namespace

TEST(DxfDrawing, CopiedBlocksTakeTheCurrentLayerAndNeverReplaceOwnBlocks) {
  platform::ScopedRecordingSink sink;
  Fixture f;
  // SPAR clashes with the file's Spar when case is ignored. It is left empty so that an entity
  // copied into it by mistake would show.
  const DxfHandle ownSpar = f.AddBlock("SPAR");
  ASSERT_TRUE(f.drawing.SetLayer("Ribs"));
  ASSERT_TRUE(f.drawing.CopyBlocksFromFile(BlocksFile()));
  const DxfStore& store = *f.drawing.Store();
  ASSERT_EQ(store.Blocks().size(), 2u);
  EXPECT_EQ(f.drawing.FindBlock("Spar"), ownSpar);
  EXPECT_TRUE(store.EntitiesOf(ownSpar)->entities.empty());
  // Own SPAR was added first, so the copied Rib sits at index 1.
  const DxfBlock& rib = store.Blocks()[1];
  EXPECT_EQ(rib.record.name, "Rib");
  EXPECT_EQ(rib.record.layer, f.ribs);
  EXPECT_EQ(rib.record.base, (DxfPoint{1, 2, 0}));
  ASSERT_EQ(rib.list.entities.size(), 2u);
  // The file's layer Wood is not brought into this store, so the copied entities have to be moved
  // to a layer that exists here, the current one.
  for (const DxfEntity& e : rib.list.entities) EXPECT_EQ(e.header.layer, f.ribs);
  EXPECT_EQ(rib.list.entities[0].header.colour, 3);  // every other field as read
  EXPECT_EQ(std::get<DxfCircleData>(rib.list.entities[1].data).radius, 1.5);
  // Neither the file's tables nor its drawing entities come along.
  EXPECT_LT(store.LayerIndex("Wood"), 0);
  EXPECT_TRUE(f.Entities().empty());
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(DxfDrawing, UnreadableFileCopiesNothing) {
  platform::ScopedRecordingSink sink;
  Fixture f;
  EXPECT_FALSE(f.drawing.CopyBlocksFromFile(testsupport::FreshDir("dxfdrawing") / "absent.dxf"));
  EXPECT_TRUE(f.drawing.Store()->Blocks().empty());
  EXPECT_EQ(sink->Messages().size(), 1u);  // the reader's own message
}

TEST(DxfDrawing, BlockWithFileHoldsTheFilesEntities) {
  platform::ScopedRecordingSink sink;
  Fixture f;
  DxfBlockRecord record;
  record.name = "Part";
  const DxfHandle part = f.drawing.AddBlock(record, BlocksFile());
  ASSERT_NE(part, 0u);
  const auto* list = f.drawing.Store()->EntitiesOf(part);
  // The block is filled from the file's ENTITIES section, which holds one line. The file's own
  // blocks Rib and Spar add nothing to this list.
  ASSERT_EQ(list->entities.size(), 1u);
  EXPECT_EQ(std::get<DxfLineData>(list->entities[0].data).end, (DxfPoint{9, 9, 0}));
  EXPECT_TRUE(f.Entities().empty());
  // A refused block reads nothing.
  EXPECT_EQ(f.drawing.AddBlock(record, BlocksFile()), 0u);
  EXPECT_EQ(f.drawing.Store()->EntitiesOf(part)->entities.size(), 1u);
}

TEST(DxfDrawing, WrittenFileReadsBackWithItsEntities) {
  platform::ScopedRecordingSink sink;
  Fixture f;
  ASSERT_TRUE(f.drawing.SetLayer("Ribs"));
  f.drawing.AddCircle(1, 2, 3);
  const auto path = testsupport::FreshDir("dxfdrawing") / "out.dxf";
  ASSERT_TRUE(f.drawing.WriteFile(path).ok);
  // A bare drawing is used instead of the fixture, which would bring its own Ribs. Here the layer
  // can only have come from the file.
  DxfDrawing back;
  back.Create();
  ASSERT_TRUE(back.ReadFile(path));
  ASSERT_EQ(back.Store()->Entities().entities.size(), 1u);
  const DxfEntity& circle = back.Store()->Entities().entities[0];
  // The reading store numbers its own entries, so the layer is found by name and its handle
  // compared with the circle's, not with the handle in the first drawing.
  EXPECT_EQ(back.Store()->Layers()[back.Store()->LayerIndex("Ribs")].handle, circle.header.layer);
  EXPECT_EQ(std::get<DxfCircleData>(circle.data).radius, 3.0);
  back.Destroy();
}

TEST(DxfDrawing, ViewGoesInAndOut) {
  Fixture f;
  DxfViewRecord view;
  view.right = 200;
  view.bottom = 100;
  view.scale = 2.0;
  view.zoom = 1.0;
  ASSERT_TRUE(f.drawing.SetView(view));
  DxfViewRecord out;
  ASSERT_TRUE(f.drawing.GetView(out));
  // The far edges are worked out when the view is set: 200 / (2.0 * 1.0) = 100 to the right and
  // 100 / 2.0 = 50 at the top.
  EXPECT_EQ(out.worldRight, 100.0);
  EXPECT_EQ(out.worldTop, 50.0);
}
