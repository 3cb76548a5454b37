// The DXF writer's dimensions and blocks: the overrides a dimension carries (compared with its
// style, or as its presence bytes name them), the block every dimension needs, and blocks
// written after the blocks they use.
#include <gtest/gtest.h>

#include <algorithm>

#include "../DxfWriterFixture.h"
#include "dxf/writer/DxfGroupOut.h"
#include "dxf/writer/DxfWriter.h"

namespace dxf_writer_blocks_test {

using namespace dxf;
using namespace dxfwritertest;
using dxfwritertest::Groups;  // wins over the readers' Groups another file brings in
using K = DxfEntityKind;

TEST(DxfWriter, DimensionWithoutOverridesWritesOnlyColourAndLineweights) {
  DxfStore store;
  DxfTextStyleRecord textStyle;
  textStyle.name = "STANDARD";
  DxfDimStyleRecord style;
  style.name = "ISO";
  style.textStyle = store.AddTableEntry(textStyle);
  style.vars.reals[kDimTxt] = 2.5;
  style.vars.ints[kDimDec] = 2;
  // The entry has no group for these: the style a reader gets holds its defaults for them.
  style.vars.ints[kDimADec] = 2;
  style.vars.ints[kDimLUnit] = kDxfLinearUnitDecimal;
  DxfDimensionData dimension;
  dimension.style = store.AddTableEntry(style);
  dimension.overrides.vars = style.vars;
  store.AddEntity(0, Header(K::Dimension, 0), dimension);
  const Groups groups = WrittenEntities(store);
  const auto open = std::find(groups.begin(), groups.end(), std::make_pair(1002, std::string("{")));
  ASSERT_NE(open, groups.end());
  const Groups inside(open + 1, groups.end() - 1);
  const Groups expected = {{1070, "176"}, {1070, "0"}, {1070, "371"}, {1070, "0"}, {1070, "372"}, {1070, "0"}};
  EXPECT_EQ(inside, expected);
  EXPECT_EQ(groups.back(), std::make_pair(1002, std::string("}")));
  EXPECT_TRUE(Has(groups, 2, "*D1"));
  EXPECT_TRUE(Has(groups, 1001, "ACAD"));
}

// The style entry has no group for the unit format, the angle decimals or the alternate rounding,
// so a dimension equal to its style still carries them when a reader's defaults differ; equal to
// those defaults they are left out.
TEST(DxfWriter, DimensionCarriesTheVariablesItsStyleEntryCannotHold) {
  struct Case {
    int lunit, adec;
    double altRnd;
    bool written;
  };
  for (const Case& c : {Case{4, 0, 0.5, true}, Case{kDxfLinearUnitDecimal, 2, 0.0, false}}) {
    DxfStore store;
    DxfTextStyleRecord textStyle;
    textStyle.name = "STANDARD";
    DxfDimStyleRecord style;
    style.name = "ISO";
    style.textStyle = store.AddTableEntry(textStyle);
    style.vars.ints[kDimLUnit] = c.lunit;
    style.vars.ints[kDimADec] = c.adec;
    style.vars.reals[kDimAltRnd] = c.altRnd;
    DxfDimensionData dimension;
    dimension.style = store.AddTableEntry(style);
    dimension.overrides.vars = style.vars;
    store.AddEntity(0, Header(K::Dimension, 0), dimension);
    const Groups groups = WrittenEntities(store);
    const auto holds = [&](const Groups& run) {
      return std::search(groups.begin(), groups.end(), run.begin(), run.end()) != groups.end();
    };
    EXPECT_EQ(holds({{1070, "277"}, {1070, std::to_string(c.lunit)}}), c.written) << c.lunit;
    EXPECT_EQ(holds({{1070, "179"}, {1070, std::to_string(c.adec)}}), c.written) << c.adec;
    EXPECT_EQ(holds({{1070, "148"}, {1040, DxfRealText(c.altRnd)}}), c.written) << c.altRnd;
  }
}

// A dimension read from a file holds only the overrides its presence bytes name; the rest of its
// set is empty and must not be written as if it differed from the style.
TEST(DxfWriter, DimensionFromAFileWritesOnlyTheOverridesItWasGiven) {
  DxfStore store;
  DxfTextStyleRecord textStyle;
  textStyle.name = "STANDARD";
  DxfDimStyleRecord style;
  style.name = "ISO";
  style.textStyle = store.AddTableEntry(textStyle);
  style.vars.reals[kDimScale] = 1.0;
  style.vars.ints[kDimDec] = 2;
  DxfDimensionData dimension;
  dimension.style = store.AddTableEntry(style);
  dimension.overrides.vars.reals[kDimAsz] = 3.5;
  dimension.overrides.present[kDimPresentReals + kDimAsz] = 1;
  dimension.overrides.strings[kDimBlk] = "DOT";
  dimension.overrides.present[kDimPresentStrings + kDimBlk] = 1;
  store.AddEntity(0, Header(K::Dimension, 0), dimension);
  const Groups groups = WrittenEntities(store);
  const auto open = std::find(groups.begin(), groups.end(), std::make_pair(1002, std::string("{")));
  ASSERT_NE(open, groups.end());
  const Groups inside(open + 1, groups.end() - 1);
  const Groups expected = {{1070, "5"}, {1000, "DOT"}, {1070, "41"}, {1040, "3.500000"}};
  EXPECT_EQ(inside, expected);
}

// Names of the blocks in the order the file defines them.
std::vector<std::string> WrittenBlockNames(const Groups& groups) {
  std::vector<std::string> names;
  for (size_t i = 0; i + 2 < groups.size(); ++i) {
    if (groups[i] == std::make_pair(0, std::string("BLOCK"))) names.push_back(groups[i + 2].second);
  }
  return names;
}

// Release 12 draws a dimension from its block: one the store holds without a block (its style
// was added after it) names an empty anonymous block of its own, past the names taken.
TEST(DxfWriter, DimensionWithoutABlockGetsAnEmptyOneOfItsOwn) {
  DxfStore store;
  DxfBlockRecord taken;
  taken.name = "*D1";
  taken.flags = kDxfBlockAnonymous;
  ASSERT_NE(store.AddBlock(taken), 0u);
  DxfDimensionData dimension;
  ASSERT_NE(store.AddEntity(0, Header(K::Dimension, 0), dimension), 0u);
  ASSERT_EQ(store.Blocks().size(), 1u);  // no style yet, so no block was made for it
  DxfTextStyleRecord textStyle;
  textStyle.name = "STANDARD";
  DxfDimStyleRecord style;
  style.name = "STANDARD";
  style.textStyle = store.AddTableEntry(textStyle);
  ASSERT_NE(store.AddTableEntry(style), 0u);
  const Groups groups = ParseGroups(WriteToText(store));
  EXPECT_EQ(WrittenBlockNames(groups), (std::vector<std::string>{"*D2", "*D1"}));
  const Groups entities = EntitiesSection(groups);
  ASSERT_FALSE(entities.empty());
  EXPECT_EQ(entities[0], std::make_pair(0, std::string("DIMENSION")));
  EXPECT_TRUE(Has(entities, 2, "*D2"));
}

// A reader that resolves block names as it goes must meet every block before its first use.
TEST(DxfWriter, BlocksComeAfterTheBlocksTheyUse) {
  DxfStore store;
  const auto addBlock = [&](const char* name) {
    DxfBlockRecord record;
    record.name = name;
    return store.AddBlock(record);
  };
  const DxfHandle wing = addBlock("Wing");
  const DxfHandle rib = addBlock("Rib");
  const DxfHandle servo = addBlock("Servo");
  const DxfHandle lonely = addBlock("Lonely");
  (void)lonely;
  const auto insert = [&](DxfHandle into, DxfHandle block) {
    DxfInsertData data;
    data.block = block;
    ASSERT_NE(store.AddEntity(into, Header(K::Insert, 0), data), 0u);
  };
  insert(wing, rib);
  insert(rib, servo);
  insert(wing, servo);
  insert(servo, wing);  // a cycle is written once, in some order, without looping
  const std::vector<std::string> names = WrittenBlockNames(ParseGroups(WriteToText(store)));
  EXPECT_EQ(names, (std::vector<std::string>{"Servo", "Rib", "Wing", "Lonely"}));
}

}  // namespace dxf_writer_blocks_test
