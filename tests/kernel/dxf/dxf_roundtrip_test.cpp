// DXF files written by the kernel's writer and read back into the same curves (checked with ezdxf's
// audit when it is installed), the real third-party DXF files of the shared data folder read
// without a crash, and the snap-marker drawing of the install folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <numbers>
#include <string>

#include "../dxf_test_support.h"
#include "kernel/construction/Construct.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace dxf_roundtrip_test {

using namespace dxftest;
namespace fs = std::filesystem;

// Writes curves to DXF files, reads them back and compares kind, parameter range and points, then
// reads existing drawings and checks how many curves they give. SampleCurves supplies the list for
// the main test, which runs once per encoding, and ExpectSameCurve compares each pair through
// PointAt. Curve lists, whether built here or returned by the reader, belong to the test and are
// released with FreeCurves. The ezdxf audit runs in a separate Python process after all other
// checks, so a machine without it skips the audit alone.
constexpr double kPi = std::numbers::pi;

class DxfRoundTripTest : public DxfTest {};

// The result starts as NaN, and a comparison with NaN never passes EXPECT_NEAR, so a point that
// the evaluation leaves unset shows up as a failure.
VessaPoint PointAt(const VessaCurve* c, double t) {
  VessaParam p{t, 0};
  VessaPoint out{NAN, NAN};
  VessaCurvePointAt(c, p, out);
  return out;
}

// Same kind, range and points at eleven parameters over the range.
void ExpectSameCurve(const VessaCurve* a, const VessaCurve* b, const std::string& what) {
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // pair of curves.
  ASSERT_TRUE(a && b) << what;
  EXPECT_EQ(a->kind, b->kind) << what;
  EXPECT_NEAR(a->start.t, b->start.t, 1e-9) << what;
  EXPECT_NEAR(a->end.t, b->end.t, 1e-9) << what;
  for (int i = 0; i <= 10; ++i) {
    // Steps of a tenth of the range include both ends: a range from 0 to 1 is sampled at 0, 0.1
    // and so on up to 1.
    const double t = a->start.t + (a->end.t - a->start.t) * i / 10.0;
    const VessaPoint p = PointAt(a, t), q = PointAt(b, t);
    EXPECT_NEAR(p.x, q.x, 1e-9) << what << " t=" << t;
    EXPECT_NEAR(p.y, q.y, 1e-9) << what << " t=" << t;
  }
}

// The curves the writer can hold exactly; the caller frees them.
VessaList* SampleCurves() {
  VessaList* list = VessaListNew();
  // 3/7 has no finite decimal form, so the ASCII file must carry enough digits to bring it back
  // within 1e-9, beside a coordinate as large as 1e5.
  VessaListAppend(list, VessaCurveNewLine({1.25, -2}, {1e5, 3.0 / 7.0}));
  VessaListAppend(list, VessaCurveNewCircle({5, 5}, 2.5));
  // Runs counter-clockwise from 350 degrees to 0.7 radians, about 40 degrees, so the arc crosses
  // the zero angle and its end angle is smaller than its start angle.
  VessaListAppend(list, VessaCurveNewArcByAngles({-3, 1}, 4, 350.0 * kPi / 180.0, 0.7, 1));
  // The last point repeats the first, which makes the path closed.
  const VessaPoint square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  VessaCurve* closed = VessaCurveNewPathFromVertices(square, 5);
  // Each vertex takes three numbers in this flat array, so index 5 is the third number of the
  // second vertex (3 * 1 + 2), the one that bends the segment starting there.
  VessaCurvePath(closed)->main.vertices[5] = 0.5;  // second segment bulges
  // The number was put straight into the array, past any path call, so the extents still describe
  // the straight square until they are updated.
  VessaCurveUpdateExtents(closed);
  VessaListAppend(list, closed);
  VessaCurve* open = VessaCurveNewPathAtPoint({10, 10});
  VessaCurvePathLineTo(open, {12, 10});
  VessaCurvePathArcTo(open, {13, 11}, {12, 12});
  VessaListAppend(list, open);
  VessaCurve* spline = VessaCurveNewSpline(5, 4, 2);
  const VessaPoint control[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}};
  // No count is passed, so the control array must hold as many points as the spline was created
  // with, here five.
  VessaSplineSetPoints(VessaCurveSpline(spline), control);
  VessaCurveFinishSpline(spline);
  VessaListAppend(list, spline);
  return list;
}

// The interpreter with ezdxf, or null: "python3" may be a different interpreter than the system's.
const char* PythonWithEzdxf() {
  // The static variable is set once per process, so the interpreters are started at most once and
  // a null result is remembered too.
  static const char* found = []() -> const char* {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
      const std::string probe = std::string(python) + " -c \"import ezdxf\" >/dev/null 2>&1";
      if (std::system(probe.c_str()) == 0) return python;
    }
    return nullptr;
  }();
  return found;
}

// Exit code of ezdxf's audit of path: 0 clean, 1 audit errors, 3 not loadable.
int EzdxfAudit(const std::string& path, int expectedEntities) {
  // The script receives the path and the expected entity count as arguments, and a wrong count
  // gives exit code 1 just as audit errors do. Callers must check PythonWithEzdxf first, since a
  // std::string cannot be built from null. Single quotes around the path keep blanks in it
  // together.
  const std::string command =
      std::string(PythonWithEzdxf()) +
      " -c \"import sys, ezdxf\ntry:\n d = ezdxf.readfile(sys.argv[1])\nexcept Exception:\n sys.exit(3)\n"
      "sys.exit(1 if d.audit().has_errors or len(d.modelspace()) != int(sys.argv[2]) else 0)\" '" +
      path + "' " + std::to_string(expectedEntities) + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. The code is valid only when the process
  // ended by itself; otherwise -1 is returned, which matches none of the script's results.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parameter is the encoding flag that is combined with kVessaDxfWrite on open.
class WrittenFiles : public DxfRoundTripTest, public ::testing::WithParamInterface<int> {};

TEST_P(WrittenFiles, ReadBackIntoTheSameCurves) {
  const std::string path = (testsupport::FreshDir("dxfw") / "written.dxf").string();
  VessaList* curves = SampleCurves();
  VessaDxfFile* w = VessaDxfOpen(path.c_str(), kVessaDxfWrite | GetParam());
  ASSERT_NE(w, nullptr);
  // The block has to come before the first plain curve, because BLOCKS precedes ENTITIES in the
  // file and cannot be reopened once ENTITIES has begun.
  ASSERT_TRUE(VessaDxfBeginBlock(w, "MARK"));
  ASSERT_TRUE(VessaDxfWriteCurve(w, static_cast<VessaCurve*>(VessaListFirstData(curves)), "0"));
  ASSERT_TRUE(VessaDxfEndBlock(w));
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n))
    ASSERT_TRUE(VessaDxfWriteCurve(w, static_cast<VessaCurve*>(VessaListData(n)), "PARTS"));
  // A curve without a matching entity must be refused without leaving half an entity behind; the
  // count and the audit below would notice one. It is not in the list, so it is freed on its own.
  VessaCurve* corner = VessaCurveNewZeroArc({0, 0}, {1, 0}, {0, 1});
  EXPECT_FALSE(VessaDxfWriteCurve(w, corner, nullptr)) << "no entity holds a corner";
  VessaCurveFree(corner);
  ASSERT_TRUE(VessaDxfClose(w));

  // A null block name reads the model space. The copy of the first curve inside MARK must not
  // appear there, so six curves are expected and not seven.
  VessaList* back = VessaDxfReadFileCurves(path.c_str(), nullptr, nullptr, nullptr);
  // The counts must agree before the walk below, since its loop tests only the first list and
  // would run past the end of a shorter second one.
  ASSERT_EQ(VessaListCount(back), VessaListCount(curves));
  VessaListNode* b = VessaListFirst(back);
  int i = 0;
  for (VessaListNode* a = VessaListFirst(curves); a; a = VessaListNext(a), b = VessaListNext(b), ++i)
    ExpectSameCurve(static_cast<VessaCurve*>(VessaListData(a)), static_cast<VessaCurve*>(VessaListData(b)),
                    "curve " + std::to_string(i));
  FreeCurves(back);
  VessaList* block = VessaDxfReadFileCurves(path.c_str(), "MARK", nullptr, nullptr);
  EXPECT_EQ(VessaListCount(block), 1);
  FreeCurves(block);
  FreeCurves(curves);

  // The skip returns from the test at once, so it stands after the lists are freed and the
  // comparisons are done.
  if (!PythonWithEzdxf()) GTEST_SKIP() << "ezdxf is not installed: audit skipped";
  // The six entities are the curves of SampleCurves; the one inside the block does not count
  // towards the model space.
  EXPECT_EQ(EzdxfAudit(path, 6), 0) << "ezdxf audit of " << path;
}

INSTANTIATE_TEST_SUITE_P(Encodings, WrittenFiles, ::testing::Values(kVessaDxfAscii, kVessaDxfBinary));

TEST_F(DxfRoundTripTest, ClockwiseArcIsWrittenCounterClockwiseFromItsEnd) {
  const std::string path = (testsupport::FreshDir("dxfcw") / "cw.dxf").string();
  // Goes clockwise from 90 to 60 degrees. A DXF ARC runs counter-clockwise, so the file must hold
  // the same arc as 60 to 90 degrees.
  VessaCurve* cw = VessaCurveNewArcByAngles({1, 1}, 2, kPi / 2, kPi / 3, -1);
  VessaDxfFile* w = VessaDxfOpen(path.c_str(), kVessaDxfWrite | kVessaDxfAscii);
  ASSERT_TRUE(w && VessaDxfWriteCurve(w, cw, nullptr) && VessaDxfClose(w));
  VessaList* back = VessaDxfReadFileCurves(path.c_str(), nullptr, nullptr, nullptr);
  ASSERT_EQ(VessaListCount(back), 1);
  const VessaCurve* ccw = static_cast<VessaCurve*>(VessaListFirstData(back));
  // The direction is turned round, so the start of the original is the end of the curve read back:
  // both are (1, 3), straight above the centre (1, 1) at radius 2.
  const VessaPoint a = PointAt(cw, 0), b = PointAt(ccw, 1);
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  // Turning the arc round must not change its box: the left edge is x = 1 and the top y = 3, both
  // at the 90-degree end.
  EXPECT_NEAR(cw->extents.minX, ccw->extents.minX, 1e-9);
  EXPECT_NEAR(cw->extents.maxY, ccw->extents.maxY, 1e-9);
  FreeCurves(back);
  VessaCurveFree(cw);
}

// The finite checks reject NaN and infinity, and the order checks reject a box that was never
// filled or is inverted. Equal edges pass, since a horizontal or vertical line has a box without
// height or width.
bool SaneExtents(const VessaCurve* c) {
  const VessaBox& b = c->extents;
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.minX <= b.maxX && b.minY <= b.maxY;
}

// The curves each shared file holds in model space: its LINE, ARC, CIRCLE, POLYLINE and 3DFACE
// entities as the data folder's README counts them by grepping the file (the curve reader reads
// no other kind).
const std::map<std::string, int>& ExpectedCurvesPerFile() {
  // Keys are bare file names with their case kept, because the lookup uses the name as the folder
  // gives it. A zero is a real expectation: the file is still read and must give no curves.
  static const std::map<std::string, int> expected = {{"polylines.dxf", 12},
                                                      {"splines.dxf", 0},
                                                      {"1_polylines.dxf", 74},
                                                      {"AC1003_LINE_Example.dxf", 22},
                                                      {"ASCII_R12.dxf", 2},
                                                      {"bin_dxf_r12.dxf", 3},
                                                      {"bin_dxf_r2000.dxf", 0},
                                                      {"cc_dxflib.dxf", 1},
                                                      {"dimension_in_block.dxf", 1},
                                                      {"duplicate_handles.dxf", 111},
                                                      {"hatches_2.dxf", 1},
                                                      {"images.dxf", 28},
                                                      {"issue1106.dxf", 10},
                                                      {"Leica_Disto_S910.dxf", 10},
                                                      {"mtext_columns_R2000.dxf", 0},
                                                      {"multi_insert_with_attribs.dxf", 0},
                                                      {"POLI-ALL210_12.DXF", 31},
                                                      {"R12_with_trash_beyond_EOF.dxf", 1},
                                                      {"small_r13.dxf", 16},
                                                      {"text_alignments.dxf", 42},
                                                      {"t.r12.dxf", 1},
                                                      {"t.r2004.dxf", 1},
                                                      {"dim_sample.dxf", 9},
                                                      {"screw.dxf", 27},
                                                      {"screw2012binary.dxf", 27},
                                                      {"entities.dxf", 29},
                                                      {"example00.dxf", 122},
                                                      {"flange.dxf", 189},
                                                      {"projection.dxf", 73}};
  return expected;
}

TEST_F(DxfRoundTripTest, ThirdPartyFilesGiveTheCurvesTheyHold) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    // Lower case lets files ending in .DXF take part. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!entry.is_regular_file() || ext != ".dxf") continue;
    ++files;
    int skipped = 0;
    VessaList* list = VessaDxfReadFileCurvesCounted(entry.path().c_str(), nullptr, nullptr, nullptr, &skipped);
    for (VessaListNode* n = VessaListFirst(list); n; n = VessaListNext(n))
      EXPECT_TRUE(SaneExtents(static_cast<VessaCurve*>(VessaListData(n)))) << entry.path();
    const std::string name = entry.path().filename().string();
    const auto expected = ExpectedCurvesPerFile().find(name);
    if (expected == ExpectedCurvesPerFile().end()) {
      // An unlisted file is reported without ending the loop, so the remaining files are still
      // read and the count printed below can be compared with a count made by hand.
      ADD_FAILURE() << name << " is not in the table of expected curves: count its entities and add it";
    } else {
      EXPECT_EQ(VessaListCount(list), expected->second) << entry.path();
    }
    std::cout << "  " << name << ": " << VessaListCount(list) << " curves, " << skipped << " entities skipped\n";
    FreeCurves(list);
  }
  // Listed files that are absent from the folder are never visited by the loop, so only this total
  // reveals them.
  EXPECT_EQ(files, static_cast<int>(ExpectedCurvesPerFile().size()));
}

TEST_F(DxfRoundTripTest, SnapMarkerDrawingLoadsOneShapePerLayer) {
  // The fixture folder is tests/data, so two steps up lead to the root of the source tree.
  const fs::path path = testsupport::FixtureDir().parent_path().parent_path() / "resources/install/OSMarkers.dxf";
  VessaDxfFile* f = VessaDxfOpen(path.c_str(), kVessaDxfRead);
  ASSERT_NE(f, nullptr) << path;
  // Entities are read from the current position, so the stream must first stand at the start of
  // the ENTITIES section.
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
  std::map<std::string, int> perLayer;
  while (VessaDxfEntity* e = VessaDxfReadEntity(f, nullptr)) {
    VessaCurve* c = VessaDxfEntityToCurve(e);
    ASSERT_NE(c, nullptr) << "every marker entity is a curve";
    // Each marker must lie within a square of ten units centred on the origin.
    EXPECT_GE(c->extents.minX, -5.0);
    EXPECT_GE(c->extents.minY, -5.0);
    EXPECT_LE(c->extents.maxX, 5.0);
    EXPECT_LE(c->extents.maxY, 5.0);
    // The layer name is taken before the entity is freed; the map key is a std::string and keeps
    // its own copy.
    ++perLayer[VessaDxfEntityLayer(e)];
    VessaCurveFree(c);
    VessaDxfEntityFree(e);
  }
  // The loop sees only the entities that the reader returns, so this counter is what shows that
  // none was passed over.
  EXPECT_EQ(f->skippedEntities, 0);
  VessaDxfClose(f);
  // Layer names are the powers of two from 1 to 65536 in decimal, 17 in all. Indexing the map with
  // a missing layer inserts a zero, so an absent marker fails the check under its own name.
  for (int mode = 1; mode <= 0x10000; mode <<= 1) EXPECT_GT(perLayer[std::to_string(mode)], 0) << mode;
  for (const char* layer : {"ORTHO", "POLAR", "RADIAL", "ORIGINE"}) EXPECT_GT(perLayer[layer], 0) << layer;
}

}  // namespace dxf_roundtrip_test
