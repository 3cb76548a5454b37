// Tests of INSERTs and blocks in the DXF import: definitions made once and referenced, blocks
// that would contain themselves refused, nesting depth limited, by-block colours kept by block
// inside definitions made while converting another block, Windows-1252 names made UTF-8, arrays
// and attributes, dimensions inside definitions placed by their references, and trees too large
// to expand refused before they are built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "../DxfImportSupport.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/services/Services.h"
#include "drawing/text/TextData.h"
#include "platform/strings/Text.h"

namespace dxf_import_blocks_test {

using namespace dxftest;

class DxfImportBlocks : public DxfImportTest {
 protected:
  static const CVessaCurves& Definition(const CDisegno& d, const std::string& name) {
    const CBlockDef* def = d.GetContainer()->GetBlockTable()->FindByName(name);
    EXPECT_NE(def, nullptr) << name;
    static const CVessaCurves none;
    return def ? def->Geometry() : none;
  }
  static int CountOfType(const CVessaCurves& c, int type) {
    int n = 0;
    for (int i = 0; i < c.GetSize(); ++i) n += c.GetAt(i)->GetType() == type ? 1 : 0;
    return n;
  }
};

TEST_F(DxfImportBlocks, DefinitionIsMadeOnceAndReferencedByEveryInsert) {
  const Groups blocks = JoinGroups({BlockEntry("Rib", LineEntity(0, 0, 10, 0), 1, 2), BlockEntry("Empty", {})});
  auto d = Import(JoinGroups({InsertEntity("Rib", 0, 0), InsertEntity("Rib", 0, 5), InsertEntity("Empty", 1, 1),
                              InsertEntity("Missing", 2, 2)}),
                  {}, blocks);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 2u);
  for (const CCadElement* ref : e) {
    EXPECT_EQ(ref->GetType(), kTypeBlockRef);
    EXPECT_EQ(ref->GetBlockName(), "Rib");
  }
  const CBlockDef* rib = d->GetContainer()->GetBlockTable()->FindByName("Rib");
  ASSERT_NE(rib, nullptr);
  EXPECT_EQ(rib->Geometry().GetSize(), 1);
  EXPECT_EQ(rib->baseX, 1);
  EXPECT_EQ(rib->baseY, 2);
}

// A in B in A: the inner reference that would close the cycle is refused, the import ends and
// the rest of both blocks stays.
TEST_F(DxfImportBlocks, CyclicBlocksAreRefused) {
  const Groups blocks = JoinGroups({BlockEntry("A", JoinGroups({InsertEntity("B", 1, 0), LineEntity(0, 0, 1, 1)})),
                                    BlockEntry("B", JoinGroups({InsertEntity("A", 2, 0), LineEntity(0, 0, 2, 2)}))});
  auto d = Import(JoinGroups({InsertEntity("A", 0, 0), InsertEntity("B", 0, 9)}), {}, blocks);
  const CVessaCurves& a = Definition(*d, "A");
  const CVessaCurves& b = Definition(*d, "B");
  EXPECT_EQ(CountOfType(a, kTypeBlockRef) + CountOfType(b, kTypeBlockRef), 1);
  EXPECT_EQ(CountOfType(a, kTypeLine), 1);
  EXPECT_EQ(CountOfType(b, kTypeLine), 1);
  EXPECT_EQ(Elements(*d).size(), 2u);
}

TEST_F(DxfImportBlocks, BlockInsideItselfIsRefused) {
  const Groups blocks = BlockEntry("Loop", JoinGroups({InsertEntity("Loop", 1, 0), LineEntity(0, 0, 1, 1)}));
  auto d = Import(InsertEntity("Loop", 0, 0), {}, blocks);
  const CVessaCurves& loop = Definition(*d, "Loop");
  EXPECT_EQ(CountOfType(loop, kTypeBlockRef), 0);
  EXPECT_EQ(CountOfType(loop, kTypeLine), 1);
  EXPECT_EQ(Elements(*d).size(), 1u);
}

// A chain of blocks each inserting the next is made while converting the first; past the depth
// limit the next INSERT is left out instead of nesting on.
TEST_F(DxfImportBlocks, NestingDepthIsLimited) {
  constexpr int kChain = dxf::kDxfMaxBlockDepth + 8;
  Groups blocks;
  for (int i = 0; i < kChain; ++i) {
    Groups inside = LineEntity(0, 0, 1, i + 1);
    if (i + 1 < kChain) inside = JoinGroups({InsertEntity("B" + std::to_string(i + 1), 1, 0), inside});
    blocks = JoinGroups({blocks, BlockEntry("B" + std::to_string(i), inside)});
  }
  auto d = Import(InsertEntity("B0", 0, 0), {}, blocks);
  const int last = dxf::kDxfMaxBlockDepth - 1;
  EXPECT_EQ(CountOfType(Definition(*d, "B" + std::to_string(last - 1)), kTypeBlockRef), 1);
  EXPECT_EQ(CountOfType(Definition(*d, "B" + std::to_string(last)), kTypeBlockRef), 0);
  EXPECT_EQ(CountOfType(Definition(*d, "B" + std::to_string(last)), kTypeLine), 1);
  EXPECT_EQ(Elements(*d).size(), 1u);
}

// The nesting depth of a definition made by the import: 1 for one without references.
int DepthOf(const CDisegno& d, const std::string& name, int guard = 0) {
  const CBlockDef* def = d.GetContainer()->GetBlockTable()->FindByName(name);
  if (!def || guard > 1000) return 0;
  int deepest = 0;
  const CVessaCurves& g = def->Geometry();
  for (int i = 0; i < g.GetSize(); ++i)
    if (g.GetAt(i)->GetType() == kTypeBlockRef)
      deepest = std::max(deepest, DepthOf(d, g.GetAt(i)->GetBlockName(), guard + 1));
  return deepest + 1;
}

// A chain of blocks each inserting the next, written leaf first (every INSERT meets a finished
// definition) or root first (every INSERT meets one not made yet), with one INSERT of the root in
// the drawing: either order imports within the time hostile files must meet and no definition
// nests deeper than the limit.
constexpr double kChainLimitSeconds = 20.0;

TEST_F(DxfImportBlocks, LongChainsImportQuicklyAndNestNoDeeperThanTheLimit) {
  struct Case {
    const char* order;
    int chain;
    bool leafFirst;
  };
  // Chains long enough that a quadratic import runs for minutes, under a limit loose enough for
  // a loaded machine: the import itself takes well under a second.
  for (const Case& c : {Case{"leaf first", 10000, true}, Case{"root first", 30000, false}}) {
    Groups blocks;
    for (int k = 0; k < c.chain; ++k) {
      // Block i inserts block i + 1; the last one holds a line only.
      const int i = c.leafFirst ? c.chain - 1 - k : k;
      Groups inside = LineEntity(0, 0, 1, 1);
      if (i + 1 < c.chain) inside = JoinGroups({InsertEntity("B" + std::to_string(i + 1), 1, 0), inside});
      const Groups block = BlockEntry("B" + std::to_string(i), inside);
      blocks.insert(blocks.end(), block.begin(), block.end());
    }
    // The file is written here; the child only imports it.
    const auto path =
        WriteDxf(DxfText(File({Section("BLOCKS", blocks), Section("ENTITIES", InsertEntity("B0", 0, 0))})));
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          auto d = std::make_unique<CDisegno>();
          d->Initialize("", nullptr);
          if (dxf::DxfReadDrawing(*d, path, true, {}) != dxf::DxfImportOutcome::Done) return 2;
          int deepest = 0;
          const CBlockTable& table = *d->GetContainer()->GetBlockTable();
          for (int i = 0; i < table.GetSize(); i += 97) deepest = std::max(deepest, DepthOf(*d, table.GetAt(i)->name));
          deepest = std::max(deepest, DepthOf(*d, "B0"));
          return Elements(*d).size() == 1 && deepest <= dxf::kDxfMaxBlockDepth && deepest > 1 ? 0 : 1;
        },
        testsupport::UnderSanitizer() ? 240.0 : kChainLimitSeconds, 256);
    EXPECT_FALSE(r.timedOut) << c.order << " took more than " << kChainLimitSeconds << " s";
    EXPECT_TRUE(r.finished) << c.order << ": " << r.signalName;
    EXPECT_EQ(r.exitCode, 0) << c.order << ": a definition nests deeper than the limit";
  }
}

// The text of a file whose blocks B0 .. B(n - 1) each insert the next and hold a line, root
// first, with one INSERT of B0 in the drawing: written straight to text, as a list of groups
// this long would cost more memory than the import.
std::string ChainText(int n) {
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < n; ++i) {
    text += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n";
    if (i + 1 < n) text += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n1\n20\n0\n";
    text += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
  }
  return text + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

// A chain 100,000 blocks deep opens within the memory hostile files may take: every definition
// is made, none nests deeper than the limit, the drawing holds its one reference with its
// expansion, and nothing is reported.
TEST_F(DxfImportBlocks, HundredThousandDeepChainOpensWithinBound) {
  constexpr int kChain = 100000;
  constexpr long kMemoryMegabytes = 256;
  const auto path = WriteDxf(ChainText(kChain));
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        auto d = std::make_unique<CDisegno>();
        d->Initialize("", nullptr);
        if (dxf::DxfReadDrawing(*d, path, true, {}) != dxf::DxfImportOutcome::Done) return 2;
        if (d->GetContainer()->GetBlockTable()->GetSize() != kChain) return 3;
        const auto e = Elements(*d);
        if (e.size() != 1 || e[0]->GetBlockCurves() == nullptr) return 4;
        // The root's expansion reaches as deep as the limit lets the chain nest: a line per level.
        if (e[0]->GetBlockCurves()->GetSize() != dxf::kDxfMaxBlockDepth) return 5;
        if (DepthOf(*d, "B0") > dxf::kDxfMaxBlockDepth) return 6;
        return (*sink)->Messages().empty() ? 0 : 7;
      },
      testsupport::UnderSanitizer() ? 240.0 : kChainLimitSeconds, kMemoryMegabytes);
  EXPECT_TRUE(r.finished) << r.signalName << (r.timedOut ? " (timed out)" : "");
  EXPECT_EQ(r.exitCode, 0) << "2 not read, 3 definitions missing, 4 no expanded reference, 5 expansion, 6 depth, "
                              "7 a message";
  if (!testsupport::UnderSanitizer()) {
    EXPECT_LT(r.peakMegabytes, kMemoryMegabytes);
  }
}

// Inner is defined while Outer is converted; its by-block line stays by block rather than taking
// the colour of the first INSERT that met it.
TEST_F(DxfImportBlocks, ByBlockColourStaysByBlockInNestedDefinitions) {
  const Groups blocks = JoinGroups(
      {BlockEntry("Outer", InsertEntity("Inner", 0, 0, 1)), BlockEntry("Inner", LineEntity(0, 0, 5, 5, "0", 0))});
  auto d = Import(InsertEntity("Outer", 0, 0, 3), {}, blocks);
  const CVessaCurves& inner = Definition(*d, "Inner");
  ASSERT_EQ(inner.GetSize(), 1);
  EXPECT_EQ(inner.GetAt(0)->GetColor(), -2);
  const CVessaCurves& outer = Definition(*d, "Outer");
  ASSERT_EQ(outer.GetSize(), 1);
  EXPECT_EQ(outer.GetAt(0)->GetColor(), 1);
}

// Names arrive in Windows-1252 (a file before R2007 without a code page) and the drawing keeps
// UTF-8: the layer, the block (also when a nested INSERT meets it first), the text style and
// every entity's lookup of them must use the converted name, or entities fall to layer "0" and a
// block is made twice under its raw and its converted name.
TEST_F(DxfImportBlocks, NonAsciiNamesArriveInUtf8WithTheirEntities) {
  const std::string layer = "Ebene-\xC4",
                    block =
                        "Bl\xF6"
                        "ck",
                    outer =
                        "Au\xDF"
                        "en",
                    style = "Schrift-\xE9";
  const Groups tables = JoinGroups(
      {Table("LAYER", JoinGroups({LayerEntry("0", 7), LayerEntry(layer, 3)})), Table("STYLE", StyleEntry(style, 2.5))});
  // "Außen" comes first and holds an INSERT of "Blöck": the nested conversion makes that one.
  const Groups blocks =
      JoinGroups({BlockEntry(outer, InsertEntity(block, 4, 0)), BlockEntry(block, LineEntity(0, 0, 10, 0, layer))});
  const Groups text{{0, "TEXT"}, {8, layer}, {7, style}, {10, "1"}, {20, "2"}, {40, "2"}, {1, "T"}};
  Groups insert = InsertEntity(block, 0, 0);
  insert[1].value = layer;  // its (8, layer) group
  auto d = Import(JoinGroups({LineEntity(0, 0, 5, 5, layer), insert, InsertEntity(outer, 0, 9), text}), tables, blocks);

  const CVessaCurves& c = *d->GetContainer();
  const int onLayer = c.GetLayerTable()->FindByName("Ebene-\xC3\x84");
  ASSERT_GT(onLayer, 0);
  EXPECT_LT(c.GetLayerTable()->FindByName(layer), 0);  // no raw-byte twin
  const CBlockTable& table = *c.GetBlockTable();
  EXPECT_EQ(table.GetSize(), 2);
  ASSERT_NE(table.FindByName("Bl\xC3\xB6"
                             "ck"),
            nullptr);
  EXPECT_EQ(table
                .FindByName("Bl\xC3\xB6"
                            "ck")
                ->text3,
            "Bl\xC3\xB6"
            "ck");  // its second name
  ASSERT_NE(table.FindByName("Au\xC3\x9F"
                             "en"),
            nullptr);
  EXPECT_EQ(table.FindByName(block), nullptr);

  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0]->GetLayer(), onLayer);  // the loose line
  EXPECT_EQ(e[1]->GetLayer(), onLayer);  // the reference
  EXPECT_EQ(e[1]->GetBlockName(),
            "Bl\xC3\xB6"
            "ck");
  EXPECT_EQ(e[2]->GetBlockName(),
            "Au\xC3\x9F"
            "en");
  EXPECT_EQ(e[3]->GetLayer(), onLayer);
  ASSERT_NE(e[3]->GetTextData(), nullptr);
  EXPECT_EQ(e[3]->GetTextData()->style.name, "Schrift-\xC3\xA9");
  EXPECT_GE(c.GetTextStyleTable()->FindIndex("Schrift-\xC3\xA9"), 0);

  const CVessaCurves& inner = Definition(*d,
                                         "Bl\xC3\xB6"
                                         "ck");
  ASSERT_EQ(inner.GetSize(), 1);
  EXPECT_EQ(inner.GetAt(0)->GetLayer(), onLayer);
  const CVessaCurves& around = Definition(*d,
                                          "Au\xC3\x9F"
                                          "en");
  ASSERT_EQ(around.GetSize(), 1);
  EXPECT_EQ(around.GetAt(0)->GetBlockName(),
            "Bl\xC3\xB6"
            "ck");
}

}  // namespace dxf_import_blocks_test

namespace dxf_import_blocks_test {

// An INSERT of a block holding one line, as an array of columns x rows (groups 70, 71, 44, 45).
Groups ArrayInsert(int columns, int rows, double columnSpacing, double rowSpacing, double rotation,
                   const Groups& extra = {}) {
  Groups g = InsertEntity("Flag", 10, 20);
  g.insert(g.end(), {{50, platform::FormatDouble(rotation)},
                     {70, std::to_string(columns)},
                     {71, std::to_string(rows)},
                     {44, platform::FormatDouble(columnSpacing)},
                     {45, platform::FormatDouble(rowSpacing)}});
  g.insert(g.end(), extra.begin(), extra.end());
  return g;
}

// The copies of an array step along the block's turned axes, unscaled; an axis with one copy, a
// spacing of 0 or a count below 1 places one copy along it.
TEST_F(DxfImportBlocks, ArrayInsertPlacesEveryCopyAlongTheTurnedGrid) {
  struct Case {
    const char* what;
    int columns, rows;
    double columnSpacing, rowSpacing, rotation;
    Groups extra;
    std::size_t copies;
    double lastX, lastY;  // insertion point of the last copy (last row, last column)
  };
  const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
  const Case cases[] = {
      {"5 x 5 unturned", 5, 5, 10, 8, 0, {}, 25, 10 + 40, 20 + 32},
      {"3 x 2 turned 30 degrees", 3, 2, 10, 8, 30, {}, 6, 10 + 20 * c30 - 8 * s30, 20 + 20 * s30 + 8 * c30},
      {"scaled: the grid is not", 2, 1, 10, 0, 0, {{41, "3"}, {42, "3"}}, 2, 20, 20},
      {"column spacing 0", 4, 2, 0, 8, 0, {}, 2, 10, 28},
      {"counts below 1", 0, -3, 10, 8, 0, {}, 1, 10, 20},
      {"seen from below: columns run to -x", 2, 1, 10, 0, 0, {{210, "0"}, {220, "0"}, {230, "-1"}}, 2, -20, 20},
  };
  const Groups blocks = BlockEntry("Flag", LineEntity(0, 0, 0, 5));
  for (const Case& c : cases) {
    auto d = Import(ArrayInsert(c.columns, c.rows, c.columnSpacing, c.rowSpacing, c.rotation, c.extra), {}, blocks);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), c.copies) << c.what;
    for (const CCadElement* ref : e) {
      ASSERT_EQ(ref->GetType(), kTypeBlockRef) << c.what;
      ASSERT_NE(ref->GetCurve(), nullptr) << c.what << ": a copy without its expansion";
    }
    const CPunto2D last = e.back()->GetBlockInsertionPoint();
    EXPECT_NEAR(last.x, c.lastX, 1e-9) << c.what;
    EXPECT_NEAR(last.y, c.lastY, 1e-9) << c.what;
    EXPECT_TRUE((*sink)->Messages().empty()) << c.what;
  }
}

// ATTRIBs after an INSERT with 66 = 1 come in as the texts the file placed, with the entity's own
// layer, moved along with every copy of an array; an invisible one (70 bit 1) shows nothing, and
// the SEQEND and what follows read as before.
TEST_F(DxfImportBlocks, AttributesShowTheirValuesWhereTheFilePlacedThem) {
  const Groups tables = Table("LAYER", JoinGroups({LayerEntry("0", 7), LayerEntry("Tags", 3)}));
  const Groups blocks = BlockEntry("Flag", LineEntity(0, 0, 0, 5));
  const Groups attributes{{66, "1"},     {0, "ATTRIB"}, {8, "Tags"},   {10, "10.5"}, {20, "19.5"},
                          {40, "0.5"},   {1, "Rib 1"},  {2, "NAME"},   {70, "0"},    {0, "ATTRIB"},
                          {8, "Tags"},   {10, "10.5"},  {20, "19"},    {40, "0.25"}, {1, "secret"},
                          {2, "HIDDEN"}, {70, "1"},     {0, "SEQEND"}, {8, "0"}};
  auto d = Import(JoinGroups({ArrayInsert(2, 1, 8, 0, 0, attributes), LineEntity(0, 0, 1, 1)}), tables, blocks);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 5u);  // two references, each with its one visible text, then the line
  const int tags = d->GetContainer()->GetLayerTable()->FindByName("Tags");
  for (int copy = 0; copy < 2; ++copy) {
    EXPECT_EQ(e[2 * copy]->GetType(), kTypeBlockRef) << copy;
    const CCadElement& text = *e[2 * copy + 1];
    ASSERT_NE(text.GetTextData(), nullptr) << copy;
    EXPECT_EQ(text.GetTextData()->text, "Rib 1") << copy;
    EXPECT_EQ(text.GetLayer(), tags) << copy;
    EXPECT_NEAR(text.GetTextData()->insertion.x, 10.5 + 8 * copy, 1e-9) << copy;
    EXPECT_NEAR(text.GetTextData()->insertion.y, 19.5, 1e-9) << copy;
  }
  EXPECT_EQ(e[4]->GetType(), kTypeLine);
}

// A block holding a line and its aligned dimension (written by ezdxf), placed plain, turned 30
// degrees, scaled 2, mirrored and as an array of two: every reference's expansion holds the
// dimension where its line went, measuring the placed line.
TEST_F(DxfImportBlocks, DimensionInsideABlockFollowsEveryReference) {
  CDisegno d;
  d.Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(d, testsupport::FixtureDir() / "dxf" / "dimension_in_block_r2018.dxf", true, {}),
            dxf::DxfImportOutcome::Done);
  std::vector<CCadElement*> refs;
  for (CCadElement* x : Elements(d))
    if (x->GetType() == kTypeBlockRef) refs.push_back(x);
  ASSERT_EQ(refs.size(), 6u);
  const double lengths[] = {10, 10, 20, 10, 10, 10};
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const CVessaCurves* expanded = refs[i]->GetBlockRefData()->expanded.get();
    ASSERT_NE(expanded, nullptr) << i;
    CCadElement* line = nullptr;
    CCadElement* dimension = nullptr;
    for (int k = 0; k < expanded->GetSize(); ++k) {
      CCadElement* x = expanded->GetAt(k);
      if (x->GetType() == kTypeLine) line = x;
      if (IsDimensionType(x->GetType())) dimension = x;
    }
    ASSERT_NE(line, nullptr) << i;
    ASSERT_NE(dimension, nullptr) << i;
    ASSERT_NE(dimension->GetDimensionData(), nullptr) << i;
    EXPECT_NEAR(dimension->GetDimensionData()->GetMeasuredValue(), lengths[i], 1e-9) << i;
    VessaPoint a{0, 0}, b{0, 0};
    ASSERT_TRUE(line->GetEndPoint(0, a) && line->GetEndPoint(1, b)) << i;
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), lengths[i], 1e-9) << i;
    // Its extension lines start at the placed line's ends.
    const CRettangolo box = dimension->GetExtents();
    for (const VessaPoint& p : {a, b}) {
      EXPECT_GE(p.x, box.left - 1e-6) << i;
      EXPECT_LE(p.x, box.right + 1e-6) << i;
      EXPECT_GE(p.y, box.bottom - 1e-6) << i;
      EXPECT_LE(p.y, box.top + 1e-6) << i;
    }
    EXPECT_LT(box.Width(), 2 * lengths[i]) << i;
  }
}

// The layout of the shared file: a 5 x 5 array of flags turned 15 degrees with three attributes
// each.
TEST_F(DxfImportBlocks, SharedArrayOfFlagsShowsEveryFlagAndItsAttributes) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  const auto path = testsupport::SharedDataDir() / "dxf" / "ezdxf" / "multi_insert_with_attribs.dxf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not present";
  CDisegno d;
  d.Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(d, path, true, {}), dxf::DxfImportOutcome::Done);
  const auto e = Elements(d);
  int refs = 0, texts = 0;
  for (const CCadElement* x : e) {
    refs += x->GetType() == kTypeBlockRef ? 1 : 0;
    texts += x->GetTextData() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(refs, 25);
  EXPECT_EQ(texts, 75);
}

// A tree of 20 blocks each inserting the next three times would expand into 3^19 copies of the
// leaf's line: every INSERT of its root is refused with one message before anything is built,
// and no reference inside a definition carries an expansion of its own.
TEST_F(DxfImportBlocks, WideTreeIsRefusedOnceBeforeAnythingIsBuilt) {
  constexpr int kLevels = 20;
  Groups blocks;
  for (int i = 0; i < kLevels; ++i) {
    const std::string next = "T" + std::to_string(i + 1);
    const Groups inside =
        i + 1 < kLevels ? JoinGroups({InsertEntity(next, 0, 0), InsertEntity(next, 1, 0), InsertEntity(next, 2, 0)})
                        : LineEntity(0, 0, 1, 1);
    blocks = JoinGroups({blocks, BlockEntry("T" + std::to_string(i), inside)});
  }
  auto d = Import(JoinGroups({InsertEntity("T0", 0, 0), InsertEntity("T0", 5, 5), LineEntity(0, 0, 2, 2)}), {}, blocks);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypeLine);
  const auto messages = (*sink)->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("\"T0\""), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("1000000"), std::string::npos) << messages[0].text;
  const CBlockTable& table = *d->GetContainer()->GetBlockTable();
  ASSERT_EQ(table.GetSize(), kLevels);
  int references = 0;
  for (int i = 0; i < table.GetSize(); ++i) {
    const CVessaCurves& g = table.GetAt(i)->Geometry();
    for (int k = 0; k < g.GetSize(); ++k) {
      if (g.GetAt(k)->GetType() != kTypeBlockRef) continue;
      ++references;
      EXPECT_EQ(g.GetAt(k)->GetBlockCurves()->GetSize(), 0) << table.GetAt(i)->name;
    }
  }
  EXPECT_EQ(references, 3 * (kLevels - 1));
}

// A file of blocks T0 .. T(levels - 1), each inserting the next three times, the last holding a
// line, and the given INSERTs of T0 in the drawing.
Groups TreeBlocks(int levels) {
  Groups blocks;
  for (int i = 0; i < levels; ++i) {
    const std::string next = "T" + std::to_string(i + 1);
    const Groups inside =
        i + 1 < levels ? JoinGroups({InsertEntity(next, 0, 0), InsertEntity(next, 1, 0), InsertEntity(next, 2, 0)})
                       : LineEntity(0, 0, 1, 1);
    blocks = JoinGroups({blocks, BlockEntry("T" + std::to_string(i), inside)});
  }
  return blocks;
}

// Expansions are counted in memory over the whole drawing: one tree of 3^12 lines (under the
// object cap, over the memory bound) is refused with one message naming its count, and of
// references of a tree of 3^11 lines the ones that would pass the bound with those placed before
// them are left out, the first ones placed whole.
TEST_F(DxfImportBlocks, ExpansionsBeyondTheMemoryBoundAreRefusedBeforeTheyAreBuilt) {
  {
    auto d = Import(JoinGroups({InsertEntity("T0", 0, 0), LineEntity(0, 0, 2, 2)}), {}, TreeBlocks(13));
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->GetType(), kTypeLine);
    const auto messages = (*sink)->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("\"T0\" whose expansion of 531441 objects"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find("64 MB"), std::string::npos) << messages[0].text;
  }
  (*sink)->Clear();
  {
    const std::int64_t tree = 177147;  // 3^11
    const auto fit = static_cast<std::size_t>(dxf::kDxfMaxExpansionBytes / (tree * dxf::kDxfExpandedObjectBytes));
    ASSERT_GE(fit, 1u);
    Groups inserts;
    for (std::size_t i = 0; i < fit + 2; ++i)
      inserts = JoinGroups({inserts, InsertEntity("T0", 0, 10.0 * static_cast<double>(i))});
    auto d = Import(inserts, {}, TreeBlocks(12));
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), fit);
    for (const CCadElement* ref : e) EXPECT_EQ(ref->GetBlockCurves()->GetSize(), tree);
    const auto messages = (*sink)->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("177147 objects"), std::string::npos) << messages[0].text;
  }
}

// Copies of arrays are counted before they are built: an array asking for more than the import's
// arrays may place is left out with one message naming it, and so is a later one that would pass
// the bound with the copies placed before it, while the first still comes in.
TEST_F(DxfImportBlocks, ArraysBeyondTheirBoundAreRefusedBeforeTheirCopiesAreBuilt) {
  Groups tenLines;
  for (int i = 0; i < 10; ++i) tenLines = JoinGroups({tenLines, LineEntity(0, i, 1, i)});
  const Groups blocks = BlockEntry("Flag", tenLines);
  {
    auto d = Import(JoinGroups({ArrayInsert(30000, 30000, 1, 1, 0), ArrayInsert(2000, 1000, 1, 1, 0)}), {}, blocks);
    EXPECT_TRUE(Elements(*d).empty());
    const auto messages = (*sink)->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("\"Flag\" (30000 columns by 30000 rows)"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find("100000"), std::string::npos) << messages[0].text;
  }
  (*sink)->Clear();
  {
    // 4900 copies of 11 objects each (the reference and its ten lines) fit; twice as many do not.
    auto d = Import(JoinGroups({ArrayInsert(70, 70, 1, 1, 0), ArrayInsert(70, 70, 1, 1, 0)}), {}, blocks);
    EXPECT_EQ(Elements(*d).size(), 4900u);
    const auto messages = (*sink)->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("(70 columns by 70 rows)"), std::string::npos) << messages[0].text;
  }
}

}  // namespace dxf_import_blocks_test
