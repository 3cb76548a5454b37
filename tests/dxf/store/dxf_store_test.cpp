// Tests of the DXF drawing store: handle numbering, case-insensitive names, growable tables and
// blocks, the references a table entry must hold, anonymous dimension blocks and list walks.
#include <gtest/gtest.h>

#include <string>

#include "dxf/store/DxfStore.h"

using namespace dxf;

namespace {

// Most tests begin with this entry because a layer is refused unless its linetype is already in
// the store.
DxfHandle AddContinuous(DxfStore& store) {
  DxfLinetypeRecord linetype;
  linetype.name = "Continuous";
  return store.AddTableEntry(linetype);
}

// Returns 0 when the store refuses the layer, either for a name already taken or for an unknown
// linetype. The callers check for both.
DxfHandle AddLayer(DxfStore& store, const std::string& name, DxfHandle linetype) {
  DxfLayerRecord layer;
  layer.name = name;
  layer.linetype = linetype;
  layer.colour = kDxfColourWhite;
  return store.AddTableEntry(layer);
}

// A block of 0 means the drawing's own list. The x value serves as a mark by which a test
// recognises the line later. The header's kind has to agree with the type of the record.
DxfHandle AddLine(DxfStore& store, DxfHandle block, double x) {
  DxfEntityHeader header;
  header.kind = DxfEntityKind::Line;
  return store.AddEntity(block, header, DxfLineData{{x, 0, 0}, {x + 1, 0, 0}});
}

}  // namespace

TEST(DxfStore, FirstTableEntryBlockAndEntityGetHandles16To18) {
  DxfStore store;
  // Table entries, blocks and entities draw on one common count that starts at 16, so a handle is
  // unique across the whole store.
  EXPECT_EQ(AddContinuous(store), 16u);
  DxfBlockRecord block;
  block.name = "B";
  EXPECT_EQ(store.AddBlock(block), 17u);
  EXPECT_EQ(AddLine(store, 0, 0), 18u);
  // NextHandle reports the number last given out, 18, and not 19.
  EXPECT_EQ(store.NextHandle(), 18u);
}

TEST(DxfStore, NamesAreTakenWithoutRegardToCase) {
  DxfStore store;
  const DxfHandle lt = AddContinuous(store);
  ASSERT_NE(AddLayer(store, "Walls", lt), 0u);
  EXPECT_EQ(AddLayer(store, "WALLS", lt), 0u);
  // Windows-1252 letters fold too: "\xC9T\xC9" is "ÉTÉ", "\xE9t\xE9" is "été".
  ASSERT_NE(AddLayer(store, "\xC9T\xC9", lt), 0u);
  EXPECT_EQ(AddLayer(store, "\xE9t\xE9", lt), 0u);
  DxfBlockRecord block;
  block.name = "Door";
  ASSERT_NE(store.AddBlock(block), 0u);
  block.name = "dOOR";
  EXPECT_EQ(store.AddBlock(block), 0u);
  // The refused "dOOR" must not leave a half-made block behind.
  EXPECT_EQ(store.Blocks().size(), 1u);
}

// Real files hold a block per dimension and hundreds of layers: nothing is capped.
TEST(DxfStore, TablesBlocksDashesAndNamesGrowPastOldCapacities) {
  DxfStore store;
  DxfLinetypeRecord dashed;
  dashed.name = "Many";
  dashed.elements.assign(40, 0.5);
  const DxfHandle lt = store.AddTableEntry(dashed);
  ASSERT_NE(lt, 0u);
  for (int i = 0; i < 300; ++i) ASSERT_NE(AddLayer(store, "L" + std::to_string(i), lt), 0u) << i;
  DxfTextStyleRecord style;
  style.name = "STANDARD";
  // The dimension styles below refer to this text style, so it has to be stored before them.
  const DxfHandle st = store.AddTableEntry(style);
  for (int i = 0; i < 100; ++i) {
    DxfDimStyleRecord dim;
    dim.name = "D" + std::to_string(i);
    dim.textStyle = st;
    ASSERT_NE(store.AddTableEntry(dim), 0u) << i;
  }
  for (int i = 0; i < 300; ++i) {
    DxfBlockRecord block;
    block.name = "B" + std::to_string(i);
    ASSERT_NE(store.AddBlock(block), 0u) << i;
  }
  const std::string longName(3000, 'n');
  ASSERT_NE(AddLayer(store, longName, lt), 0u);
  // The name of 3000 characters has to come back whole, neither cut nor refused.
  EXPECT_EQ(store.Layers().back().name, longName);
  EXPECT_EQ(store.Linetypes()[0].elements.size(), 40u);
  EXPECT_EQ(store.Blocks().size(), 300u);
  EXPECT_EQ(store.DimStyles().size(), 100u);
  // An index counts from 0 in the order of adding, so B299 is at 299. The search ignores case.
  EXPECT_EQ(store.BlockIndexByName("b299"), 299);
}

TEST(DxfStore, EntriesMustNameExistingLinetypeAndTextStyle) {
  DxfStore store;
  EXPECT_EQ(AddLayer(store, "A", 0), 0u);  // no linetype at all
  const DxfHandle lt = AddContinuous(store);
  EXPECT_EQ(AddLayer(store, "A", lt + 100), 0u);
  // The same name is accepted once the linetype is valid, so the two refusals before it didn't
  // reserve "A".
  EXPECT_NE(AddLayer(store, "A", lt), 0u);
  DxfDimStyleRecord dim;
  dim.name = "ISO";
  dim.textStyle = lt;  // a handle, but not of a text style
  EXPECT_EQ(store.AddTableEntry(dim), 0u);
  EXPECT_TRUE(store.DimStyles().empty());
}

TEST(DxfStore, DimensionWithoutBlockGetsNumberedAnonymousBlockWhenStyleExists) {
  DxfStore store;
  DxfTextStyleRecord style;
  style.name = "STANDARD";
  DxfDimStyleRecord dimStyle;
  dimStyle.name = "ISO";
  // Entries are built from the bottom up: the dimension style needs the text style's handle, and
  // the dimension needs the style's.
  dimStyle.textStyle = store.AddTableEntry(style);
  const DxfHandle ds = store.AddTableEntry(dimStyle);
  DxfEntityHeader header;
  header.kind = DxfEntityKind::Dimension;
  // No layer has the handle 99, yet the entity is accepted: its layer isn't checked, unlike the
  // linetype of a layer entry.
  header.layer = 99;
  DxfDimensionData dimension;
  dimension.style = ds;
  // The same record is added twice with its block field unset. Each time the store makes a new
  // anonymous block and writes its handle into the stored copy, so the numbers run on from *D1 to
  // *D2.
  for (const char* expected : {"*D1", "*D2"}) {
    const DxfHandle h = store.AddEntity(0, header, dimension);
    ASSERT_NE(h, 0u);
    DxfEntityData data;
    DxfEntityHeader found;
    found.handle = h;
    // For a search by handle the wanted handle goes in through the header, and the entity's record
    // comes back in data.
    ASSERT_EQ(store.FindEntity("", found, data, kDxfFindByHandle), h);
    const DxfHandle block = std::get<DxfDimensionData>(data).block;
    const int index = store.BlockIndexByHandle(block);
    ASSERT_GE(index, 0);
    EXPECT_EQ(store.Blocks()[index].record.name, expected);
    EXPECT_EQ(store.Blocks()[index].record.flags, kDxfBlockAnonymous);
    // The new block takes over the layer of the dimension it was made for.
    EXPECT_EQ(store.Blocks()[index].record.layer, 99u);
  }
  dimension.style = 12345;  // no such style: stored without a block
  const DxfHandle h = store.AddEntity(0, header, dimension);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(std::get<DxfDimensionData>(store.Entities().entities.back().data).block, 0u);
  // An unknown style makes no block, so the two from the loop remain the only ones.
  EXPECT_EQ(store.Blocks().size(), 2u);
}

TEST(DxfStore, WalksOfEmptyTablesBlocksAndListsReturnNothing) {
  DxfStore store;
  DxfLayerRecord layer;
  DxfBlockRecord block;
  DxfEntityHeader header;
  DxfEntityData data;
  // kDxfFindNext is tried too, although no walk has been started, and must also end with 0.
  for (int flags : {kDxfFindFirst, kDxfFindLast, kDxfFindNext}) {
    EXPECT_EQ(store.FindTable(flags, layer), 0u) << flags;
    EXPECT_EQ(store.FindBlock(flags, block), 0u) << flags;
    EXPECT_EQ(store.FindEntity("", header, data, flags), 0u) << flags;
  }
  const DxfHandle lt = AddContinuous(store);
  AddLayer(store, "A", lt);
  AddLayer(store, "B", lt);
  ASSERT_NE(store.FindTable(kDxfFindFirst, layer), 0u);
  EXPECT_EQ(store.FindTable(kDxfFindPrevious, layer), 0u);
  EXPECT_EQ(layer.name, "A");  // the failed walk leaves the record and cursor
  // The handles run on from lt, so A is lt + 1 and B is lt + 2. The failed step back left the
  // cursor on A, which is why the next step reaches B.
  EXPECT_EQ(store.FindTable(kDxfFindNext, layer), lt + 2);
  EXPECT_EQ(store.FindTable(kDxfFindNext, layer), 0u);
  // Running past the end leaves the cursor on B, so one step back gives A.
  EXPECT_EQ(store.FindTable(kDxfFindPrevious, layer), lt + 1);
}

TEST(DxfStore, ManyEntitiesStayReadableInOrderOfAdding) {
  DxfStore store;
  DxfBlockRecord blockRecord;
  blockRecord.name = "Big";
  const DxfHandle block = store.AddBlock(blockRecord);
  constexpr int kCount = 5000;  // far past the first buffer of a packed list
  for (int i = 0; i < kCount; ++i) {
    ASSERT_NE(AddLine(store, 0, i), 0u);
    // The block gets the negative values, so a line that strayed into the other list would show by
    // its sign.
    ASSERT_NE(AddLine(store, block, -i), 0u);
  }
  // The empty name walks the drawing's own list, and "BIG" walks the block Big with case ignored.
  for (const char* name : {"", "BIG"}) {
    DxfEntityHeader header;
    DxfEntityData data;
    int seen = 0;
    for (DxfHandle h = store.FindEntity(name, header, data, kDxfFindFirst); h != 0;
         h = store.FindEntity(name, header, data, kDxfFindNext), ++seen) {
      const double x = std::get<DxfLineData>(data).start.x;
      // The position in the walk must match the value given when adding: 0, 1, 2 in the drawing
      // and 0, -1, -2 in the block.
      ASSERT_EQ(x, *name ? -seen : seen);
    }
    EXPECT_EQ(seen, kCount);
    // Once the walk has run off the end there is no way back, unlike the table walk, which stays
    // on its last entry.
    EXPECT_EQ(store.FindEntity(name, header, data, kDxfFindPrevious), 0u);
  }
}

TEST(DxfStore, EntityNeedsKnownKindRecordAndBlock) {
  DxfStore store;
  DxfEntityHeader header;
  header.kind = DxfEntityKind::Circle;
  // The kind and the record must agree: a circle header with line data is refused. The next two
  // calls fail for an unknown block and for a kind the store doesn't know.
  EXPECT_EQ(store.AddEntity(0, header, DxfLineData{}), 0u);
  EXPECT_EQ(store.AddEntity(4242, header, DxfCircleData{}), 0u);
  header.kind = static_cast<DxfEntityKind>(4);
  EXPECT_EQ(store.AddEntity(0, header, DxfCircleData{}), 0u);
  header.kind = DxfEntityKind::MText;  // shares the text record
  header.skip = 1;
  ASSERT_NE(store.AddEntity(0, header, DxfTextData{}), 0u);
  EXPECT_EQ(store.Entities().entities.size(), 1u);
  // The caller's skip of 1 isn't kept: an entity starts in the store with 0.
  EXPECT_EQ(store.Entities().entities[0].header.skip, 0);
}

TEST(DxfStore, AnyTableSearchByNameFindsLayerBeforeLinetype) {
  DxfStore store;
  const DxfHandle lt = AddContinuous(store);
  // A layer may bear the name of a linetype, since names need to be unique only within their own
  // table.
  const DxfHandle layer = AddLayer(store, "continuous", lt);
  DxfTableType table = kDxfAnyTable;
  EXPECT_EQ(store.FindAnyTable(kDxfFindByName, "CONTINUOUS", 0, &table), layer);
  EXPECT_EQ(table, kDxfLayerTable);
  // The variable still holds the layer type from the search before, yet a linetype is found, so
  // its value on entry doesn't narrow the search.
  EXPECT_EQ(store.FindAnyTable(kDxfFindByHandle, "", lt, &table), lt);
  EXPECT_EQ(table, kDxfLinetypeTable);
  // With both flags set, the layer that fits the name alone is passed over for the linetype that
  // fits both name and handle.
  EXPECT_EQ(store.FindAnyTable(kDxfFindByName | kDxfFindByHandle, "continuous", lt, &table), lt);
}

TEST(DxfStore, SettingViewDerivesRightAndTopEdges) {
  DxfStore store;
  EXPECT_EQ(store.View().valid, 1);
  DxfViewRecord view;
  view.left = 10;
  view.right = 210;
  view.top = 0;
  view.bottom = 100;
  view.worldX = 5;
  view.worldY = -3;
  view.scale = 4;
  view.zoom = 2;
  store.SetView(view);
  // The width of 210 - 10 = 200 is divided by scale times zoom, 4 * 2 = 8, which gives 25. Added
  // to worldX this makes 30. In the same way the top edge is -3 + 12.5 = 9.5.
  EXPECT_DOUBLE_EQ(store.View().worldRight, 5 + 200.0 / 8);
  EXPECT_DOUBLE_EQ(store.View().worldTop, -3 + 100.0 / 8);
}

// The dimension record keeps its values on the heap: copies must own theirs, and a record moved
// from (as a growing list moves its entities) must stay usable.
TEST(DxfStore, DimensionRecordCopiesOwnTheirValues) {
  DxfDimensionData original;
  original.text = "<> mm";
  original.overrides.vars.reals[kDimAsz] = 3.5;
  DxfDimensionData copy = original;
  copy.text = "changed";
  copy.overrides.vars.reals[kDimAsz] = 1;
  EXPECT_EQ(original.text, "<> mm");
  EXPECT_EQ(original.overrides.vars.reals[kDimAsz], 3.5);
  DxfDimensionData moved = std::move(original);
  EXPECT_EQ(moved.text, "<> mm");
  original = copy;  // a record moved from takes a new value
  EXPECT_EQ(original.text, "changed");
  // The values went along with the move, so assigning the copy, with its 1, to the emptied record
  // must not reach the 3.5 here.
  EXPECT_EQ(moved.Values().overrides.vars.reals[kDimAsz], 3.5);
  DxfEntityData data = moved;
  std::get<DxfDimensionData>(data).block = 7;
  // Changing the record inside the variant leaves the one it was copied from as it was.
  EXPECT_EQ(moved.block, 0u);
}

TEST(DxfStore, SplineRecordCopiesOwnTheirValues) {
  DxfSplineData original;
  original.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
  original.degree = 2;
  DxfSplineData copy = original;
  copy.controlPoints.pop_back();
  copy.degree = 3;
  EXPECT_EQ(original.controlPoints.size(), 3u);
  EXPECT_EQ(original.degree, 2);
  // Taken before the move so that the address can be compared afterwards. A copy would give the
  // points a new buffer.
  const DxfPoint* points = original.controlPoints.data();
  DxfSplineData moved = std::move(original);
  EXPECT_EQ(moved.controlPoints.data(), points) << "a move keeps the arrays' buffers";
  EXPECT_EQ(moved.Values().degree, 2);
  original = copy;  // a record moved from takes a new value
  EXPECT_EQ(original.controlPoints.size(), 2u);
  EXPECT_EQ(original.degree, 3);
  DxfEntityData data = moved;
  std::get<DxfSplineData>(data).knots.push_back(1.0);
  // The knot was added to the variant's copy, which has arrays of its own.
  EXPECT_TRUE(moved.knots.empty());
}

// A growing list leaves its entities where they are: their strings and arrays keep their buffers
// (a copy at every growth made reading big files slower per megabyte the bigger they were), and a
// dimension keeps its values.
TEST(DxfStore, GrowingListKeepsEntitiesAndTheirArraysInPlace) {
  DxfStore store;
  DxfEntityHeader header;
  header.kind = DxfEntityKind::Polyline;
  DxfPolylineData polyline;
  polyline.vertices = {{0, 0, 0, 0}, {5, 0, 0, 0.5}, {5, 5, 0, 0}};
  ASSERT_NE(store.AddEntity(0, header, polyline), 0u);
  header.kind = DxfEntityKind::Dimension;
  DxfDimensionData dimension;
  dimension.text = std::string(100, 'd');  // beyond any short-string buffer
  dimension.overrides.vars.reals[kDimAsz] = 3.5;
  ASSERT_NE(store.AddEntity(0, header, dimension), 0u);
  // A reference to the store's list, not a copy, so it shows the list as it grows below.
  const auto& entities = store.Entities().entities;
  // The addresses of an entity, its vertices and its text are noted before the list grows. Equal
  // values alone wouldn't do, since a copied entity has those as well.
  const DxfEntity* firstBefore = &entities[0];
  const DxfPolylineVertex* verticesBefore = std::get<DxfPolylineData>(entities[0].data).vertices.data();
  const char* textBefore = std::get<DxfDimensionData>(entities[1].data).text.data();
  constexpr int kGrowths = 1000;  // the list grows many times over
  for (int i = 0; i < kGrowths; ++i) ASSERT_NE(AddLine(store, 0, i), 0u);
  ASSERT_EQ(entities.size(), 2u + kGrowths);
  EXPECT_EQ(&entities[0], firstBefore);
  const auto& vertices = std::get<DxfPolylineData>(entities[0].data).vertices;
  EXPECT_EQ(vertices.data(), verticesBefore);
  EXPECT_EQ(vertices, polyline.vertices);
  const auto& moved = std::get<DxfDimensionData>(entities[1].data);
  EXPECT_EQ(moved.text.data(), textBefore);
  EXPECT_EQ(moved.text, dimension.text);
  EXPECT_EQ(moved.overrides.vars.reals[kDimAsz], 3.5);
  // Values() and the direct members must still lead to the same data after the growth.
  EXPECT_EQ(moved.Values().text, dimension.text);  // the members still name the record's own values
}
