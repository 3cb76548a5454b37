// Tests of the DXF reader's header, tables and blocks: linetypes scaled by $LTSCALE, the layer's
// linetype question, dimension styles and their text style, many blocks, duplicate block names
// and the anonymous dimension block numbers.
#include <gtest/gtest.h>

#include "../DxfTestFiles.h"
#include "dxf/reader/DxfReader.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxftest;

namespace {

Groups Layer(const std::string& name, const std::string& linetype, const std::string& colour = "1") {
  return {{0, "LAYER"}, {2, name}, {70, "0"}, {62, colour}, {6, linetype}};
}

Groups Style(const std::string& handle, const std::string& name) {
  return {{0, "STYLE"}, {5, handle}, {2, name}, {70, "0"}, {40, "0"}, {41, "1"}, {3, name + ".ttf"}};
}

Groups Join(const std::vector<Groups>& parts) {
  Groups out;
  for (const Groups& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(DxfReaderTables, LinetypesAreScaledByLtScaleAndLayersFindThem) {
  platform::ScopedRecordingSink sink;
  const Groups header{{9, "$ACADVER"}, {1, "AC1009"}, {9, "$LTSCALE"}, {40, "2.5"}, {9, "$DIMASZ"}, {40, "0.18"}};
  const Groups ltype{{0, "LTYPE"}, {2, "DASHED"}, {70, "0"},   {3, "__ __"}, {72, "65"},
                     {73, "2"},    {40, "0.75"},  {49, "0.5"}, {49, "-0.25"}};
  DxfStore store;
  ASSERT_TRUE(Read(
      store,
      WriteDxf(DxfText(
          File({Section("HEADER", header),
                Section("TABLES", Join({Table("LTYPE", ltype), Table("LAYER", Layer("Walls", "dashed", "-5"))}))})))));
  EXPECT_EQ(store.ltScale, 2.5);
  EXPECT_EQ(store.dimAsz, 0.18);
  ASSERT_EQ(store.Linetypes().size(), 1u);  // the file's own: no "Continuous" needed
  EXPECT_EQ(store.Linetypes()[0].elements, (std::vector<double>{1.25, -0.625}));
  EXPECT_EQ(store.Linetypes()[0].patternLength, 1.875);
  ASSERT_EQ(store.Layers().size(), 1u);
  EXPECT_EQ(store.Layers()[0].linetype, store.Linetypes()[0].handle);
  EXPECT_EQ(store.Layers()[0].colour, 5);
  EXPECT_EQ(store.Layers()[0].visible, 0);  // a negative colour is a layer switched off
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(DxfReaderTables, LayerBeforeLinetypesGetsContinuousAndMissingLinetypeAsks) {
  struct Case {
    platform::MessageAnswer answer;
    bool read;
    std::size_t layers;
  };
  for (const Case& c : {Case{platform::MessageAnswer::Yes, true, 2}, Case{platform::MessageAnswer::No, false, 1}}) {
    platform::ScopedRecordingSink sink;
    sink->QueueAnswer(c.answer);
    DxfStore store;
    const Groups layers = Join({Layer("A", "Continuous"), Layer("B", "DOTS"), Layer("C", "")});
    EXPECT_EQ(Read(store, WriteDxf(DxfText(File({Section("TABLES", Table("LAYER", layers))})))), c.read);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, "DXF: LineType 'DOTS' not found.\n\nContinue?");
    EXPECT_EQ(sink->Messages()[0].buttons, platform::MessageButtons::YesNo);
    ASSERT_EQ(store.Linetypes().size(), 1u);
    EXPECT_EQ(store.Linetypes()[0].name, "Continuous");
    // Yes: B gets the first linetype; C names none and is not asked about.
    EXPECT_EQ(store.Layers().size(), c.read ? 3u : 1u);
    for (const auto& layer : store.Layers()) EXPECT_EQ(layer.linetype, store.Linetypes()[0].handle);
  }
}

// The text style of a dimension style is the one its group 340 names, else the first style; a
// file without a STANDARD style still has its dimension styles.
TEST(DxfReaderTables, DimensionStyleTakesTextStyleFromHandleElseFirstStyle) {
  platform::ScopedRecordingSink sink;
  const Groups styles = Join({Style("11", "Main"), Style("12", "Notes")});
  const Groups dimStyles{{0, "DIMSTYLE"}, {105, "20"}, {2, "ByHandle"}, {70, "0"},   {340, "12"},  {41, "3"},
                         {5, "Dot"},      {278, "44"}, {0, "DIMSTYLE"}, {105, "21"}, {2, "Plain"}, {70, "0"}};
  DxfStore store;
  ASSERT_TRUE(
      Read(store,
           WriteDxf(DxfText(File({Section("TABLES", Join({Table("STYLE", styles), Table("DIMSTYLE", dimStyles)}))})))));
  ASSERT_EQ(store.TextStyles().size(), 2u);
  ASSERT_EQ(store.DimStyles().size(), 2u);
  const auto& byHandle = store.DimStyles()[0];
  EXPECT_EQ(byHandle.textStyle, store.TextStyles()[1].handle);
  EXPECT_EQ(byHandle.vars.reals[kDimAsz], 3);
  EXPECT_EQ(byHandle.strings[kDimBlk], "");  // DIMBLK is not kept
  EXPECT_EQ(byHandle.strings[kDimBlk1], "CLOSEDFILLED");
  EXPECT_EQ(byHandle.vars.ints[kDimDSep], '.');  // group 278 is never taken
  const auto& plain = store.DimStyles()[1];
  EXPECT_EQ(plain.textStyle, store.TextStyles()[0].handle);
  EXPECT_EQ(plain.vars.reals[kDimAltF], 25.4);
  EXPECT_EQ(plain.vars.ints[kDimTolJ], 1);
  EXPECT_EQ(plain.dimClrD, -2);
}

TEST(DxfReaderTables, ThreeHundredBlocksWithTheirEntities) {
  platform::ScopedRecordingSink sink;
  Groups blocks;
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(i);
    blocks.insert(blocks.end(), {{0, "BLOCK"},
                                 {8, "0"},
                                 {2, "B" + n},
                                 {70, "0"},
                                 {10, n},
                                 {20, "0"},
                                 {0, "LINE"},
                                 {10, n},
                                 {11, "1"},
                                 {0, "ENDBLK"}});
  }
  DxfStore store;
  ASSERT_TRUE(Read(
      store, WriteDxf(DxfText(File({Section("BLOCKS", blocks), Section("ENTITIES", {{0, "INSERT"}, {2, "B299"}})})))));
  ASSERT_EQ(store.Blocks().size(), 300u);
  for (int i = 0; i < 300; ++i) {
    const auto& block = store.Blocks()[i];
    ASSERT_EQ(block.list.entities.size(), 1u) << i;
    EXPECT_EQ(block.record.base.x, i);
    EXPECT_EQ(block.list.entities[0].header.inBlock, 1);
    EXPECT_EQ(std::get<DxfLineData>(block.list.entities[0].data).start.x, i);
  }
  ASSERT_EQ(store.Entities().entities.size(), 1u);
  EXPECT_EQ(std::get<DxfInsertData>(store.Entities().entities[0].data).block, store.Blocks()[299].record.handle);
}

// A second block of a taken name (in any letter case) is passed over with its entities: they
// never show up in the drawing's own list.
TEST(DxfReaderTables, DuplicateBlockIsSkippedNeverReadIntoTheDrawing) {
  platform::ScopedRecordingSink sink;
  const Groups blocks{{0, "BLOCK"}, {2, "Door"},  {70, "0"}, {0, "LINE"},   {11, "1"}, {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "DOOR"},  {70, "0"}, {0, "CIRCLE"}, {40, "1"}, {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "Empty"}, {70, "0"}, {0, "ENDBLK"}};
  DxfStore store;
  ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("BLOCKS", blocks), Section("ENTITIES", {{0, "POINT"}})})))));
  ASSERT_EQ(store.Blocks().size(), 2u);
  EXPECT_EQ(store.Blocks()[0].list.entities.size(), 1u);
  EXPECT_EQ(store.Blocks()[0].list.entities[0].header.kind, DxfEntityKind::Line);
  EXPECT_EQ(store.Blocks()[1].record.name, "Empty");
  ASSERT_EQ(store.Entities().entities.size(), 1u);
  EXPECT_EQ(store.Entities().entities[0].header.kind, DxfEntityKind::Point);
}

TEST(DxfReaderTables, BlockBasePointAndFlagsInAnyOrder) {
  platform::ScopedRecordingSink sink;
  const Groups blocks{{0, "BLOCK"}, {8, "Frame"}, {2, "*U3"}, {70, "1"},
                      {10, "7.5"},  {20, "-2"},   {3, "*U3"}, {0, "ENDBLK"}};
  DxfStore store;
  ASSERT_TRUE(Read(
      store,
      WriteDxf(DxfText(File({Section("TABLES", Table("LAYER", Layer("Frame", ""))), Section("BLOCKS", blocks)})))));
  ASSERT_EQ(store.Blocks().size(), 1u);
  const auto& r = store.Blocks()[0].record;
  EXPECT_EQ(r.base, (DxfPoint{7.5, -2, 0}));
  EXPECT_EQ(r.flags, kDxfBlockAnonymous);
  EXPECT_EQ(r.secondName, "*U3");
  EXPECT_EQ(r.layer, store.Layers()[0].handle);
}

// The file's "*D12" raises the anonymous dimension count, so a dimension without a block gets
// "*D13" and never collides with the file's own block.
TEST(DxfReaderTables, DimensionBlocksContinueAfterTheFilesNumbers) {
  platform::ScopedRecordingSink sink;
  const Groups tables =
      Join({Table("STYLE", Style("11", "STANDARD")), Table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "ISO"}, {70, "0"}})});
  const Groups blocks{{0, "BLOCK"}, {2, "*D12"}, {70, "1"}, {0, "LINE"}, {0, "ENDBLK"}};
  const Groups entities{{0, "DIMENSION"}, {2, "*D12"}, {3, "ISO"}, {0, "DIMENSION"}, {3, "ISO"}};
  DxfStore store;
  ASSERT_TRUE(Read(
      store,
      WriteDxf(DxfText(File({Section("TABLES", tables), Section("BLOCKS", blocks), Section("ENTITIES", entities)})))));
  const auto dims = OfKind(store, DxfEntityKind::Dimension);
  ASSERT_EQ(dims.size(), 2u);
  const auto& first = std::get<DxfDimensionData>(dims[0]->data);
  EXPECT_EQ(first.block, store.Blocks()[0].record.handle);
  EXPECT_EQ(first.style, store.DimStyles()[0].handle);
  EXPECT_TRUE(first.blockName.empty());
  const int made = store.BlockIndexByHandle(std::get<DxfDimensionData>(dims[1]->data).block);
  ASSERT_GE(made, 0);
  EXPECT_EQ(store.Blocks()[made].record.name, "*D13");
}

// Inside a block definition an INSERT or a DIMENSION may name a block defined further down: it
// gets that block, and no anonymous block is made for the dimension.
TEST(DxfReaderTables, BlocksNamedBeforeTheirDefinitionAreResolved) {
  platform::ScopedRecordingSink sink;
  const Groups tables =
      Join({Table("STYLE", Style("11", "STANDARD")), Table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "ISO"}, {70, "0"}})});
  const Groups blocks{{0, "BLOCK"}, {2, "Outer"},     {70, "0"},    {0, "INSERT"}, {2, "Later"},     {0, "INSERT"},
                      {2, "Never"}, {0, "DIMENSION"}, {2, "*D7"},   {3, "ISO"},    {0, "DIMENSION"}, {2, "*D9"},
                      {3, "ISO"},   {0, "ENDBLK"},    {0, "BLOCK"}, {2, "LATER"},  {70, "0"},        {0, "ENDBLK"},
                      {0, "BLOCK"}, {2, "*D7"},       {70, "1"},    {0, "ENDBLK"}};
  DxfStore store;
  ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("TABLES", tables), Section("BLOCKS", blocks)})))));
  const auto& outer = store.Blocks()[0].list.entities;
  ASSERT_EQ(outer.size(), 4u);
  EXPECT_EQ(std::get<DxfInsertData>(outer[0].data).block, store.Blocks()[1].record.handle);
  EXPECT_EQ(std::get<DxfInsertData>(outer[1].data).block, kDxfMissingBlock);
  EXPECT_EQ(std::get<DxfDimensionData>(outer[2].data).block, store.Blocks()[2].record.handle);
  // "*D9" is never defined: the dimension gets an anonymous block numbered after the file's.
  const int made = store.BlockIndexByHandle(std::get<DxfDimensionData>(outer[3].data).block);
  ASSERT_GE(made, 0);
  EXPECT_EQ(store.Blocks()[made].record.name, "*D10");
  EXPECT_EQ(store.Blocks().size(), 4u);
}
