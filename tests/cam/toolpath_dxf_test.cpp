// The 3-D DXF export of toolpaths read back by an independent DXF library (ezdxf under python3):
// the file passes its audit and holds one 3-D polyline a move, through the move's heights.
#include <sstream>

#include "MoveTestSupport.h"
#include "TestSupport.h"
#include "cam/machines/GcodeWriter.h"
#include "cam/machines/ToolpathDxf.h"
#include "platform/files/Spawn.h"

namespace toolpath_dxf_test {

// Audit errors, then one line a polyline: layer, colour, vertex count, first and last vertex.
constexpr const char* kReader =
    "import sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "out = open(sys.argv[2], 'w')\n"
    "for e in doc.audit().errors: out.write('error ' + str(e) + '\\n')\n"
    "for p in doc.modelspace().query('POLYLINE'):\n"
    "    v = [tuple(x.dxf.location) for x in p.vertices]\n"
    "    out.write('%s %d %d %.6f %.6f %.6f %.6f %.6f %.6f\\n' % ((p.dxf.layer, p.dxf.color, len(v)) + v[0] + "
    "v[-1]))\n";

// The first interpreter that has ezdxf; empty when none has.
std::string Checker() {
  // The path is looked up first, so an interpreter that is absent is not started. The import then
  // fails with a non-zero exit code where ezdxf is missing, and the next candidate is tried.
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (!platform::FindExecutable(python).empty() && platform::SpawnAndWait(python, {"-c", "import ezdxf"}).Succeeded())
      return python;
  return {};
}

class ToolpathDxf : public camtest::CamTest {};

TEST_F(ToolpathDxf, EveryMoveIsAPolylineThroughItsHeights) {
  const std::string python = Checker();
  if (python.empty()) GTEST_SKIP() << "no DXF checker (python3 with ezdxf) is installed";
  CVessaCurves c;
  CCadElement& square = camtest::AddSquareRegion(c, 0, 0, 50);
  CCadElement& path = movetest::AddPath(square, 1, {{-3, 0}, {-3, 50}});
  // The quarter arc has its centre at (0, 50) and radius 3. It starts at angle pi, which is the
  // previous vertex (-3, 50), and sweeps by -pi/2 to (0, 53).
  path.AddArcToPoint(VessaPoint{0, 50}, 3, 3.14159265358979, -3.14159265358979 / 2, -1, VessaPoint{0, 53});
  CToolpathParam t;
  movetest::MakeToolpath(t, {square.GetId()}, 4, 2);
  // The colon and the space are there to be replaced: each becomes its own underscore, hence the
  // two in a row in the expected layer name.
  t.name = "edge: left";
  const std::filesystem::path folder = testsupport::FreshDir("dxf");
  cam::ExportChoice choice;
  choice.thickness = 10;
  ASSERT_TRUE(cam::WriteToolpathDxf(c, {&t}, choice, folder / "paths.dxf")) << testing::PrintToString(Messages());
  testsupport::WriteFileBytes(folder / "read.py", kReader);
  // The script takes the drawing and the report as its two arguments. It runs as a separate
  // process, so its findings come back only through the report file.
  ASSERT_TRUE(platform::SpawnAndWait(python, {(folder / "read.py").string(), (folder / "paths.dxf").string(),
                                              (folder / "report.txt").string()})
                  .Succeeded());
  std::istringstream report(testsupport::ReadFileBytes(folder / "report.txt"));
  CVessaCurves moves;
  // The expected moves are built again from the same drawing, thickness and origin choice as the
  // export. Both must stay in step, or the comparison by index means nothing.
  ASSERT_EQ(t.BuildMoves(c, moves, 10, 0, 0, false, true, choice.zOriginOnTop), 1);
  int index = 0;
  for (std::string line; std::getline(report, line); ++index) {
    // Audit errors are written before the polylines, so a faulty file stops the test here with the
    // error text, before the line is parsed as numbers.
    ASSERT_NE(line.rfind("error", 0), 0u) << line;
    std::istringstream fields(line);
    std::string layer;
    int colour = 0, count = 0;
    double x0, y0, z0, x1, y1, z1;
    // Splitting at spaces works because a layer name has its spaces replaced before it is written.
    fields >> layer >> colour >> count >> x0 >> y0 >> z0 >> x1 >> y1 >> z1;
    ASSERT_LT(index, moves.GetSize());
    CCadElement& m = *moves.GetAt(index);
    movetest::Move want = movetest::MovesOf(moves)[static_cast<std::size_t>(index)];
    EXPECT_EQ(layer, "Id-1_edge__left");
    EXPECT_EQ(colour, m.GetColor()) << index;
    EXPECT_NEAR(x0, want.start.x, 1e-6) << index;
    EXPECT_NEAR(y1, want.end.y, 1e-6) << index;
    // Heights in the file lie 10, the material thickness, below those of the built moves: a move
    // at height 10 is written at 0.
    EXPECT_NEAR(z0, want.startZ - 10, 1e-6) << index;
    EXPECT_NEAR(z1, want.endZ - 10, 1e-6) << index;
    if (m.GetType() == kTypePolyline) {
      // A 3-D polyline in DXF has straight segments only, so an arc has to arrive as a run of
      // short chords, while a straight move needs just its two ends.
      EXPECT_GT(count, 10) << "the arc is drawn by its chords";
    }
  }
  // The check inside the loop catches surplus polylines, and this one catches moves that were left
  // out.
  EXPECT_EQ(index, moves.GetSize());
}

TEST_F(ToolpathDxf, LayerNamesKeepOnlyWhatReleaseTwelveTakes) {
  // The space and the bar are replaced, while the hyphen, the underscore and the dollar sign stay.
  // An empty name falls back to "0", the layer that every DXF drawing has.
  EXPECT_EQ(cam::DxfLayerName("Id-3_a b|c$d"), "Id-3_a_b_c$d");
  EXPECT_EQ(cam::DxfLayerName(""), "0");
}

}  // namespace toolpath_dxf_test
