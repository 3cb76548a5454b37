// Tests of the DXF export of a drawing: the proposed file name and the save chooser, layer and
// block names cleaned in the file only and made unique, linetypes, widths, text heights and
// alignments, toolpath depths, dimensions with their blocks and arrowhead inserts (inside block
// definitions too), and every kind of element written into a file the external audit accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../DxfArrowBlocks.h"
#include "../DxfExportFixture.h"
#include "../DxfTestFiles.h"
#include "../DxfWriterFixture.h"
#include "TestSupport.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/container/BlockDef.h"
#include "drawing/document/Disegno.h"
#include "dxf/convert/DxfTextScale.h"
#include "dxf/export/DxfExport.h"

namespace dxf_export_test {

using namespace dxf;
using namespace dxfexporttest;

constexpr double kTol = 1e-9;

TEST(DxfExportName, ProposedNameReplacesTheExtension) {
  struct Case {
    std::string path, proposed;
  };
  const std::vector<Case> cases = {
      {R"(C:\a\plan.kw1)", R"(C:\a\plan.dxf)"},
      {"", "file.dxf"},
      {"/home/pilot/wing.v2.kw1", "/home/pilot/wing.v2.dxf"},
      {R"(C:\a\)", R"(C:\a\file.dxf)"},
      {"plan", "plan.dxf"},
      // a drawing opened from a DXF file is offered a new name, never its own file
      {"/home/pilot/rib.DXF", "/home/pilot/rib-export.dxf"},
      {"/home/pilot/rib.dxf", "/home/pilot/rib-export.dxf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedDxfName(c.path), c.proposed) << c.path;
}

TEST_F(DxfExportTest, CancelWritesNothingAndConfirmWritesTheChosenFile) {
  CDisegno document;
  document.Initialize("", nullptr);
  document.SetPathName(R"(C:\a\plan.kw1)");
  AddLine(*document.GetContainer(), {0, 0}, {10, 0});
  DxfSaveRequest asked;
  const auto cancel = [&](const DxfSaveRequest& request) -> std::optional<std::string> {
    asked = request;
    return std::nullopt;
  };
  EXPECT_EQ(ExportDrawingDxf(document, dc, cancel, {}), 0);
  EXPECT_EQ(asked.proposedName, R"(C:\a\plan.dxf)");
  EXPECT_EQ(asked.filter, "DXF file (*.dxf)|*.dxf||");
  EXPECT_EQ(asked.defaultExtension, "*.dxf");
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "Cancel wrote a file";
  const auto confirm = [&](const DxfSaveRequest&) -> std::optional<std::string> { return file.string(); };
  EXPECT_EQ(ExportDrawingDxf(document, dc, confirm, {}), 1);
  DxfStore back;
  ASSERT_TRUE(dxftest::Read(back, file));
  EXPECT_EQ(dxftest::OfKind(back, DxfEntityKind::Line).size(), 1u);
}

// A name DXF refuses is cleaned in the file only; when the cleaned name belongs to another layer
// the file gets the first free numbered form, and the elements follow their layer's file name.
TEST_F(DxfExportTest, LayerNamesAreCleanedInTheFileOnlyAndMadeUnique) {
  CLayerTable& layers = *drawing.GetLayerTable();
  const int dirty = layers.Add(CLayer("A B*C"), false);
  const int clean = layers.Add(CLayer("A_B-C"), false);
  const int twin = layers.Add(CLayer("A<B|C"), false);
  layers.Add(CLayer(R"(Rib?\U+039B)"), false);  // readers refuse an escape's backslash too
  AddLine(drawing, {0, 0}, {1, 0}).SetLayer(static_cast<std::int16_t>(dirty));
  AddLine(drawing, {0, 1}, {1, 1}).SetLayer(static_cast<std::int16_t>(clean));
  AddLine(drawing, {0, 2}, {1, 2}).SetLayer(static_cast<std::int16_t>(twin));
  const DxfStore& out = Export();
  std::vector<std::string> names;
  for (const DxfLayerRecord& layer : out.Layers()) names.push_back(layer.name);
  EXPECT_EQ(names, (std::vector<std::string>{"0", "A_B-C_1", "A_B-C", "A_B-C_2", "Rib__U+039B"}));
  const auto lines = dxftest::OfKind(out, DxfEntityKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LayerNameOf(out, lines[0]->header.layer), "A_B-C_1");
  EXPECT_EQ(LayerNameOf(out, lines[1]->header.layer), "A_B-C");
  EXPECT_EQ(LayerNameOf(out, lines[2]->header.layer), "A_B-C_2");
  EXPECT_EQ(layers.LayerAt(dirty)->name, "A B*C") << "the drawing's own layer was renamed";
  EXPECT_EQ(layers.LayerAt(twin)->name, "A<B|C");
  EXPECT_EQ(layers.FindByName("A_B-C_1"), -1);
}

TEST_F(DxfExportTest, BlockNamesAreCleanedAndMadeUnique) {
  CBlockTable& blocks = *drawing.GetBlockTable();
  for (const char* name : {"my.block", "my_block", "*U3"}) {
    CBlockDef* def = blocks.AddNew(drawing, name);
    AddLine(def->Geometry(), {0, 0}, {1, 1});
    drawing.NewElement()->SetBlockRef(*def, false, drawing, 5, 5, 0, 0, 1, 1, 0, false);
  }
  const DxfStore& out = Export();
  ASSERT_EQ(out.Blocks().size(), 3u);
  const auto flagsOf = [&](const std::string& name) -> int {
    const int index = out.BlockIndexByName(name);
    return index < 0 ? -1 : out.Blocks()[static_cast<std::size_t>(index)].record.flags;
  };
  EXPECT_EQ(flagsOf("my_block_1"), 0);
  EXPECT_EQ(flagsOf("my_block"), 0);
  EXPECT_EQ(flagsOf("*U3"), kDxfBlockAnonymous);
  const auto inserts = dxftest::OfKind(out, DxfEntityKind::Insert);
  ASSERT_EQ(inserts.size(), 3u);
  const std::vector<std::string> expected = {"my_block_1", "my_block", "*U3"};
  for (std::size_t i = 0; i < inserts.size(); ++i) {
    const int block = out.BlockIndexByHandle(std::get<DxfInsertData>(inserts[i]->data).block);
    ASSERT_GE(block, 0);
    EXPECT_EQ(out.Blocks()[static_cast<std::size_t>(block)].record.name, expected[i]);
  }
  EXPECT_NE(blocks.FindByName("my.block"), nullptr) << "the drawing keeps its block names";
}

TEST_F(DxfExportTest, BlockReferenceKeepsItsPlacement) {
  CBlockDef* def = drawing.GetBlockTable()->AddNew(drawing, "Mark");
  def->baseX = 2;
  def->baseY = 1;
  AddLine(def->Geometry(), {2, 1}, {6, 1});
  drawing.NewElement()->SetBlockRef(*def, false, drawing, 100, 60, 0, 0, 1.5, 2, std::numbers::pi / 6, false);
  const DxfStore& out = Export();
  const auto inserts = dxftest::OfKind(out, DxfEntityKind::Insert);
  ASSERT_EQ(inserts.size(), 1u);
  const DxfInsertData& insert = std::get<DxfInsertData>(inserts[0]->data);
  EXPECT_NEAR(insert.insertion.x, 100, kTol);
  EXPECT_NEAR(insert.insertion.y, 60, kTol);
  EXPECT_NEAR(insert.scaleX, 1.5, kTol);
  EXPECT_NEAR(insert.scaleY, 2, kTol);
  EXPECT_NEAR(insert.rotation, 30, kTol);
  EXPECT_DOUBLE_EQ(out.Blocks()[0].record.base.x, 2);
}

TEST_F(DxfExportTest, LinetypeDashesSkipTheLeadEntryAndGapsAreNegative) {
  auto* linetypes = dynamic_cast<CTabellaTipiLinea*>(drawing.GetLinetypeTable());
  CTipoLinea dashed("Dashed");
  dashed.solid = 0;
  dashed.dashes = {{0.0, 0.0, 1}, {5.0, 0.0, 1}, {2.0, 0.0, 0}};
  dashed.UpdatePatternLength();
  const int index = linetypes->Add(dashed);
  AddLine(drawing, {0, 0}, {10, 0}).SetLinetype(static_cast<std::int16_t>(index));
  AddLine(drawing, {0, 5}, {10, 5}).SetLinetype(kLinetypeSolid);
  const DxfStore& out = Export();
  const int dashedRecord = out.LinetypeIndex("Dashed");
  ASSERT_GE(dashedRecord, 0);
  EXPECT_EQ(out.Linetypes()[static_cast<std::size_t>(dashedRecord)].elements, (std::vector<double>{5.0, -2.0}));
  const int continuous = out.LinetypeIndex("Continuous");
  ASSERT_GE(continuous, 0) << "a drawing without a continuous linetype gets one";
  const auto lines = dxftest::OfKind(out, DxfEntityKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->header.linetype, out.Linetypes()[static_cast<std::size_t>(dashedRecord)].handle);
  EXPECT_EQ(lines[1]->header.linetype, out.Linetypes()[static_cast<std::size_t>(continuous)].handle);
}

// A lineweight has no group in an R12 file and must never become the thickness (group 39, an
// extrusion height) other programs would draw: no entity gets one, whatever its lineweight.
TEST_F(DxfExportTest, LineweightsWriteNoThicknessAndColoursMapToDxfColours) {
  struct Case {
    std::int16_t lineweight, colour;
    std::int16_t dxfColour;
  };
  const std::vector<Case> cases = {{50, -1, 256}, {-1, -2, 0}, {-2, 3, 3}, {-3, 7, 7}, {24, 1, 1}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    CCadElement& line = AddLine(drawing, {0, double(i)}, {10, double(i)});
    line.SetLineweight(cases[i].lineweight);
    line.SetColor(cases[i].colour);
  }
  const DxfStore& out = Export();
  const auto lines = dxftest::OfKind(out, DxfEntityKind::Line);
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i]->header.thickness, 0.0) << "lineweight " << cases[i].lineweight;
    EXPECT_EQ(lines[i]->header.colour, cases[i].dxfColour) << "colour " << cases[i].colour;
  }
  for (const auto& [code, value] : dxfwritertest::ParseGroups(testsupport::ReadFileBytes(file)))
    EXPECT_NE(code, 39) << "a thickness was written: " << value;
}

// The import multiplies a DXF text height by the factor, so the export divides: a text read and
// written again keeps its height.
TEST_F(DxfExportTest, TextHeightIsDividedByTheImportFactorAndAlignmentBecomesTheWord) {
  struct Case {
    int alignment;
    std::uint16_t word;
  };
  const std::vector<Case> cases = {{2, 0}, {3, 1}, {4, 4}, {5, 2}, {7, 768}, {9, 770}, {11, 513}, {13, 256}, {15, 258}};
  for (const Case& c : cases) AddText(drawing, "Rib", {10, 20}, 6.0, c.alignment);
  const DxfStore& out = Export();
  const auto texts = dxftest::OfKind(out, DxfEntityKind::Text);
  ASSERT_EQ(texts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DxfTextData& text = std::get<DxfTextData>(texts[i]->data);
    EXPECT_NEAR(text.height * kDxfTextHeightFactor, 6.0, kTol);
    EXPECT_EQ(text.alignment, cases[i].word) << "code " << cases[i].alignment;
    EXPECT_EQ(text.text, "Rib");
    EXPECT_NEAR(text.insertion.x, 10, kTol);
  }
}

// Toolpath elements carry their machining depths as z: lines and points from the first depth to
// the second, polylines and arcs as polylines at the second depth (an arc was left out before).
TEST_F(DxfExportTest, MachiningDepthsBecomeZ) {
  AddLine(drawing, {0, 0}, {10, 0}).SetMachining(std::make_unique<DepthMachining>(-1.0, -3.0));
  AddArc(drawing, {0, 0}, 5, 0.0, std::numbers::pi / 2).SetMachining(std::make_unique<DepthMachining>(-1.0, -2.5));
  AddPolyline(drawing, {{0, 0}, {5, 0}, {5, 5}}).SetMachining(std::make_unique<DepthMachining>(0.0, -4.0));
  PointArgs point;
  point.position = {7, 8};
  CCadElement& drill = *drawing.NewElement();
  drill.SetPoint(point);
  drill.SetMachining(std::make_unique<DepthMachining>(0.0, -6.0));
  const DxfStore& out = Export();
  const auto lines = dxftest::OfKind(out, DxfEntityKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  const DxfLineData& line = std::get<DxfLineData>(lines[0]->data);
  EXPECT_DOUBLE_EQ(line.start.z, -1.0);
  EXPECT_DOUBLE_EQ(line.end.z, -3.0);
  const DxfLineData& hole = std::get<DxfLineData>(lines[1]->data);
  EXPECT_EQ(hole.start, (DxfPoint{7, 8, 0.0}));
  EXPECT_EQ(hole.end, (DxfPoint{7, 8, -6.0}));
  const auto polylines = dxftest::OfKind(out, DxfEntityKind::Polyline);
  ASSERT_EQ(polylines.size(), 2u) << "the arc with depths is written";
  const DxfPolylineData& arc = std::get<DxfPolylineData>(polylines[0]->data);
  EXPECT_DOUBLE_EQ(arc.elevation, -2.5);
  ASSERT_EQ(arc.vertices.size(), 2u);
  EXPECT_NEAR(arc.vertices.back().bulge, std::tan(std::numbers::pi / 8), 1e-9) << "the first vertex carries the arc";
  EXPECT_DOUBLE_EQ(std::get<DxfPolylineData>(polylines[1]->data).elevation, -4.0);
}

// The polyline's vertices reach the file in path order, each with the bulge of the segment that
// starts there and none on the last.
TEST_F(DxfExportTest, PolylineKeepsVertexOrderAndBulges) {
  CCadElement& path = *drawing.NewElement();
  path.AddVertexXY(0, 0);
  path.AddVertexXY(10, 0);
  path.AddArcSegment({10, 5}, 5, -std::numbers::pi / 2, std::numbers::pi, 1, false);
  path.SetCurve(path.DetachCurve(), kTypePolyline);
  const DxfStore& out = Export();
  const auto polylines = dxftest::OfKind(out, DxfEntityKind::Polyline);
  ASSERT_EQ(polylines.size(), 1u);
  const auto& stored = std::get<DxfPolylineData>(polylines[0]->data).vertices;
  ASSERT_EQ(stored.size(), 3u);
  // The store holds the file's vertices last first.
  EXPECT_EQ(stored[2], (DxfPolylineVertex{0, 0, 0, 0}));
  EXPECT_NEAR(stored[1].x, 10, kTol);
  EXPECT_NEAR(stored[1].bulge, 1.0, 1e-9);
  EXPECT_NEAR(stored[0].y, 10, 1e-9);
  EXPECT_EQ(stored[0].bulge, 0.0);
}

// A polyline back at its start is written closed (flag 1) without its repeated vertex; an open
// one keeps every vertex; a locked layer stays locked in the file.
TEST_F(DxfExportTest, ClosedPolylinesAreWrittenClosedAndLockedLayersLocked) {
  CLayerTable& layers = *drawing.GetLayerTable();
  CLayer frame("Frame");
  frame.Lock = 1;
  const int locked = layers.Add(frame, false);
  AddPolyline(drawing, {{0, 0}, {10, 0}, {10, 5}, {0, 0}}).SetLayer(static_cast<std::int16_t>(locked));
  AddPolyline(drawing, {{0, 0}, {10, 0}, {10, 5}});
  const DxfStore& out = Export();
  const auto polylines = dxftest::OfKind(out, DxfEntityKind::Polyline);
  ASSERT_EQ(polylines.size(), 2u);
  const auto& closed = std::get<DxfPolylineData>(polylines[0]->data);
  EXPECT_EQ(closed.flags & kDxfPolylineClosed, kDxfPolylineClosed);
  EXPECT_EQ(closed.vertices.size(), 3u);
  const auto& open = std::get<DxfPolylineData>(polylines[1]->data);
  EXPECT_EQ(open.flags & kDxfPolylineClosed, 0);
  EXPECT_EQ(open.vertices.size(), 3u);
  bool sawLocked = false;
  for (const DxfLayerRecord& layer : out.Layers()) {
    if (layer.name == "Frame") sawLocked = (layer.flags & kDxfLayerLocked) != 0;
    if (layer.name == "0") {
      EXPECT_EQ(layer.flags & kDxfLayerLocked, 0);
    }
  }
  EXPECT_TRUE(sawLocked);
}

// A dimension becomes the anonymous block *B with its lines, a nested *B1 with its text, inserts
// of the arrowhead blocks, its definition points, and a DIMENSION drawn by *B.
TEST_F(DxfExportTest, LinearDimensionBecomesBlocksArrowInsertsAndDimension) {
  AddLinearDim(drawing, {0, 0}, {40, 0}, {20, 10});
  const DxfStore& out = Export(dxftest::SourceArrowBlocksFile());
  const auto dimension = dxftest::OfKind(out, DxfEntityKind::Dimension);
  ASSERT_EQ(dimension.size(), 1u);
  const DxfDimensionData& d = std::get<DxfDimensionData>(dimension[0]->data);
  EXPECT_TRUE(d.type == 0 || d.type == 1) << d.type;
  const int block = out.BlockIndexByHandle(d.block);
  ASSERT_GE(block, 0);
  EXPECT_EQ(out.Blocks()[static_cast<std::size_t>(block)].record.name, "*B");
  const std::vector<DxfEntity> inside = BlockEntities(out, "*B");
  const auto inserts = OfKind(inside, DxfEntityKind::Insert);
  std::vector<std::string> inserted;
  for (const DxfEntity* e : inserts)
    inserted.push_back(
        out.Blocks()[static_cast<std::size_t>(out.BlockIndexByHandle(std::get<DxfInsertData>(e->data).block))]
            .record.name);
  EXPECT_EQ(inserted, (std::vector<std::string>{"*B1", "_CLOSEDFILLED", "_CLOSEDFILLED"}));
  EXPECT_EQ(OfKind(inside, DxfEntityKind::Point).size(), 2u);
  EXPECT_FALSE(OfKind(inside, DxfEntityKind::Line).empty()) << "the dimension and extension lines";
  EXPECT_EQ(OfKind(BlockEntities(out, "*B1"), DxfEntityKind::Text).size(), 1u);
}

// The arrowhead blocks are in the store before the block definitions, so a dimension inside a
// definition inserts them like one in the drawing.
TEST_F(DxfExportTest, DimensionInsideABlockGetsItsArrowheads) {
  CBlockDef* def = drawing.GetBlockTable()->AddNew(drawing, "Detail");
  AddLinearDim(def->Geometry(), {0, 0}, {30, 0}, {15, 8});
  const DxfStore& out = Export(dxftest::SourceArrowBlocksFile());
  const std::vector<DxfEntity> detail = BlockEntities(out, "Detail");
  const auto dimension = OfKind(detail, DxfEntityKind::Dimension);
  ASSERT_EQ(dimension.size(), 1u);
  const int picture = out.BlockIndexByHandle(std::get<DxfDimensionData>(dimension[0]->data).block);
  ASSERT_GE(picture, 0);
  int arrows = 0;
  for (const DxfEntity& e : out.Blocks()[static_cast<std::size_t>(picture)].list.entities)
    if (e.header.kind == DxfEntityKind::Insert &&
        out.Blocks()[static_cast<std::size_t>(out.BlockIndexByHandle(std::get<DxfInsertData>(e.data).block))]
            .record.name.starts_with("_"))
      ++arrows;
  EXPECT_EQ(arrows, 2);
}

TEST_F(DxfExportTest, EveryKindPassesTheExternalAudit) {
  FillEveryKind(drawing);
  const DxfStore& out = Export(dxftest::SourceArrowBlocksFile());
  EXPECT_FALSE(dxftest::OfKind(out, DxfEntityKind::Circle).empty());
  EXPECT_FALSE(dxftest::OfKind(out, DxfEntityKind::Point).empty());
  EXPECT_EQ(dxftest::OfKind(out, DxfEntityKind::Dimension).size(), 4u) << "linear, angular, radial, ordinate";
  EXPECT_NE(out.BlockIndexByName("*R"), -1) << "the region's block";
  bool available = false;
  const std::string errors = dxfwritertest::AuditWithChecker({file}, &available);
  if (!available) GTEST_SKIP() << "no DXF checker (python3 with ezdxf) is installed";
  EXPECT_EQ(errors, "");
}

}  // namespace dxf_export_test
