// The export's files: the install folder's arrowhead blocks are exactly the program's arrowhead
// shapes (HALVANE_WRITE_ARROW_BLOCKS=1 rewrites the file from them), and a drawing of one line and
// one text is written group by group as the hand-checked file in tests/data says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../DxfArrowBlocks.h"
#include "../DxfExportFixture.h"
#include "../DxfTestFiles.h"
#include "../DxfWriterFixture.h"
#include "TestSupport.h"
#include "annotation/dimensions/frame/Arrowheads.h"
#include "dxf/export/DxfExport.h"
#include "dxf/writer/DxfWriter.h"

using namespace dxf;
using namespace dxfexporttest;

// Two checks: the shapes as the writer puts them out must equal the installed file byte for byte,
// then that file is read back and looked up kind by kind.
TEST(DxfArrowBlocks, InstalledFileHoldsTheArrowheadShapes) {
  DxfStore shapes;
  dxftest::FillArrowBlocks(shapes);
  const std::filesystem::path installed = dxftest::SourceArrowBlocksFile();
  // Only the exact value "1" rewrites. It happens before the comparison, which then runs against
  // the new file.
  if (const char* rewrite = std::getenv("HALVANE_WRITE_ARROW_BLOCKS"); rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(DxfWriteFile(shapes, installed).ok);
  }
  EXPECT_EQ(dxfwritertest::WriteToText(shapes), testsupport::ReadFileBytes(installed))
      << "the arrowhead shapes changed: rewrite the file with HALVANE_WRITE_ARROW_BLOCKS=1";
  DxfStore read;
  ASSERT_TRUE(dxftest::Read(read, installed));
  const CTipiFreccia kinds;
  for (int kind = 0; kind < kArrowheadKindCount; ++kind) {
    const std::string name = "_" + kinds.GetDxfName(static_cast<std::int16_t>(kind));
    const int block = read.BlockIndexByName(name);
    ASSERT_GE(block, 0) << name;
    // A kind without geometry must still have its block, but an empty one.
    const bool drawn = !annotation::ArrowheadGeometry(kind, 1.0, {0, 0}, 0.0).empty();
    EXPECT_EQ(read.Blocks()[static_cast<std::size_t>(block)].list.entities.empty(), !drawn) << name;
  }
  // Compares file names only, so the folders may differ.
  EXPECT_EQ(DefaultArrowBlocksFile().filename(), installed.filename());
}

TEST_F(DxfExportTest, LineAndTextMatchTheExpectedFileGroupByGroup) {
  AddLine(drawing, {0, 0}, {100, 50});
  // The file holds 6.0 divided by kDxfTextHeightFactor as the height, and alignment code 2 becomes
  // word 0.
  AddText(drawing, "Rib 1", {10, 20}, 6.0, 2);
  Export();
  const auto written = dxfwritertest::ParseGroups(testsupport::ReadFileBytes(file));
  const auto expected = dxfwritertest::ParseGroups(
      testsupport::ReadFileBytes(testsupport::FixtureDir() / "dxf" / "export_line_text.dxf"));
  // Two empty lists would otherwise pass.
  ASSERT_FALSE(expected.empty());
  // Stops at the first differing group, since one extra group shifts all later ones; the size
  // check below catches a missing or surplus tail.
  for (std::size_t i = 0; i < std::min(written.size(), expected.size()); ++i)
    ASSERT_EQ(written[i], expected[i]) << "group " << i;
  EXPECT_EQ(written.size(), expected.size());
}
