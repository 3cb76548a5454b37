// Tests of the block definitions a drawing takes from a DXF store: base point and second name,
// every entity handed to the converter with the definition's container, empty blocks and taken
// names passed over, the table emptied on replace, and nothing done without a store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "dxf/store/DxfDrawing.h"

namespace dxf_drawing_blocks_test {

using namespace dxf;

// One call of the converter as Recorder noted it. The container is kept as an address, so a test
// can check which container was passed and not merely that its contents look alike.
struct Converted {
  DxfHandle handle;
  const CVessaCurves* into;
};

class DxfDrawingBlocks : public testing::Test {
 protected:
  // Entities go to whichever block is current, so each SetCurrentBlock must come before the Add
  // calls meant for it. Rib ends up with two entities, Spar with one and *D1 with none;
  // kDxfNoHandle leads back to the drawing's own entities.
  void SetUp() override {
    drawing.Create();
    rib = Block("Rib", {1.5, -2.0, 0.0}, "rib outline");
    ASSERT_TRUE(drawing.SetCurrentBlock(rib));
    ribLine = drawing.AddLine(0, 0, 1, 0);
    ribCircle = drawing.AddCircle(0, 0, 1);
    spar = Block("Spar", {}, "");
    ASSERT_TRUE(drawing.SetCurrentBlock(spar));
    drawing.AddPoint(2, 2);
    Block("*D1", {}, "");  // no entities
    ASSERT_TRUE(drawing.SetCurrentBlock(kDxfNoHandle));
    drawing.AddLine(5, 5, 6, 6);  // the drawing's own entities stay out
  }
  void TearDown() override { drawing.Destroy(); }

  DxfHandle Block(const std::string& name, DxfPoint base, const std::string& second) {
    DxfBlockRecord record;
    record.name = name;
    record.base = base;
    record.secondName = second;
    return drawing.AddBlock(record);
  }
  // Notes each call and adds nothing to the container. The returned function holds the fixture's
  // pointer, so it must not be used after the test object is gone.
  DxfEntityConverter Recorder() {
    return [this](const DxfEntity& e, CVessaCurves& into) { converted.push_back({e.header.handle, &into}); };
  }

  DxfDrawing drawing;
  DxfHandle rib = 0, spar = 0, ribLine = 0, ribCircle = 0;
  std::vector<Converted> converted;
};

// SPAR already takes the name of Spar, as names match whatever their case, and *D1 has no
// entities. Only Rib is added: one definition before, two after, with two entities converted.
TEST_F(DxfDrawingBlocks, BlocksWithEntitiesBecomeDefinitionsOfFreeNames) {
  CVessaCurves container;
  CBlockTable& table = *container.GetBlockTable();
  CBlockDef* own = table.AddNew(container, "SPAR");
  // Marks the existing definition: the Spar of the drawing has base 0, so overwriting would show.
  own->baseX = 9.0;
  ASSERT_TRUE(drawing.ImportBlocks(container, false, Recorder()));
  EXPECT_EQ(table.GetSize(), 2);
  EXPECT_EQ(table.FindByName("*D1"), nullptr);
  EXPECT_EQ(table.FindByName("Spar"), own);
  EXPECT_EQ(own->baseX, 9.0);
  const CBlockDef* def = table.FindByName("rib");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "Rib");
  EXPECT_EQ(def->baseX, 1.5);
  EXPECT_EQ(def->baseY, -2.0);
  EXPECT_EQ(def->text3, "rib outline");
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(converted[0].handle, ribLine);
  EXPECT_EQ(converted[1].handle, ribCircle);
  for (const Converted& c : converted) EXPECT_EQ(c.into, &def->Geometry());
}

// Two definitions go and two come, so the size alone would prove nothing; the missing Wingtip
// does. Spar's name is free by then, which gives three conversions: line, circle and point.
TEST_F(DxfDrawingBlocks, ReplaceEmptiesTheTableFirst) {
  CVessaCurves container;
  CBlockTable& table = *container.GetBlockTable();
  table.AddNew(container, "Spar");
  table.AddNew(container, "Wingtip");
  ASSERT_TRUE(drawing.ImportBlocks(container, true, Recorder()));
  EXPECT_EQ(table.GetSize(), 2);
  EXPECT_EQ(table.FindByName("Wingtip"), nullptr);
  EXPECT_NE(table.FindByName("Spar"), nullptr);
  EXPECT_EQ(converted.size(), 3u);
}

// Create is never called on this drawing. The refusal has to come before the table is emptied, so
// Inner survives even though replace is asked for.
TEST_F(DxfDrawingBlocks, RefusedWithoutStore) {
  CVessaCurves container;
  container.GetBlockTable()->AddNew(container, "Inner");
  DxfDrawing none;
  EXPECT_FALSE(none.ImportBlocks(container, true, Recorder()));
  EXPECT_EQ(container.GetBlockTable()->GetSize(), 1);
  EXPECT_TRUE(converted.empty());
}

}  // namespace dxf_drawing_blocks_test
