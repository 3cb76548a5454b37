// DXF entities: the generated R12 fixtures in their three encodings (foreign entities skipped and
// counted, the reading going on after them), blocks, filters and colours, the entity-to-curve table,
// long polylines, spline frames, extended data, inserts with attributes, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "../dxf_test_support.h"
#include "kernel/curves/Arc.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/evaluation/Evaluate.h"

namespace dxf_entities_test {

using namespace dxftest;

constexpr double kPi = std::numbers::pi;

class DxfEntitiesTest : public DxfTest {};

// Walks the list from its first node on every call, with i counted from 0. An index past the end
// gives nullptr, so callers check the list's count before they dereference the result.
VessaCurve* At(VessaList* list, int i) {
  VessaListNode* n = VessaListFirst(list);
  while (n && i-- > 0) n = VessaListNext(n);
  return n ? static_cast<VessaCurve*>(VessaListData(n)) : nullptr;
}

// The whole position goes in as t, with the second member of the parameter left at 0 even when t
// lies beyond the first segment, as with 1.5 or 15000.5. The output starts as NaN, so if the
// evaluation writes nothing, each EXPECT_NEAR on the point fails, because comparisons with NaN are
// false.
VessaPoint PointAt(const VessaCurve* c, double t) {
  VessaParam p{t, 0};
  VessaPoint out{NAN, NAN};
  VessaCurvePointAt(c, p, out);
  return out;
}

// The one curve of a file holding the given entity groups.
VessaCurve* OneCurve(const Groups& entities) {
  // Goes through the complete file reader, with no block name, no filter and no counters, so the
  // tests that use it cover opening, seeking and conversion together.
  VessaList* list =
      VessaDxfReadFileCurves(WriteTemp("one.dxf", AsciiText(InEntities(entities))).c_str(), nullptr, nullptr, nullptr);
  VessaCurve* c = VessaListCount(list) == 1 ? static_cast<VessaCurve*>(VessaListFirstData(list)) : nullptr;
  // With any count but one the curves are freed along with the list and the caller gets nullptr.
  // With exactly one, only the list is freed: the curve passes to the caller, who has to call
  // VessaCurveFree on it.
  if (!c)
    VessaListFreeAll(list, VessaCurveFreeData);
  else
    VessaListFree(list);
  return c;
}

// Vertices lie flat in steps of three doubles: x, y and the bulge of the segment that starts
// there. Vertex i therefore begins at index 3 * i, and the bulge is dropped here.
std::vector<VessaPoint> Vertices(const VessaVertexArray& a) {
  std::vector<VessaPoint> out;
  for (int i = 0; i < a.count; ++i) out.push_back({a.vertices[i * 3], a.vertices[i * 3 + 1]});
  return out;
}

// The parameter is the fixture's file name, so one test body checks that every encoding gives the
// same curves.
class FixtureFiles : public DxfEntitiesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FixtureFiles, ForeignEntitiesAreSkippedAndTheRestIsRead) {
  // Starts at -1 so that a counter the reader never wrote cannot pass for a count.
  int skipped = -1;
  VessaList* list = VessaDxfReadFileCurvesCounted(Fixture(GetParam()).c_str(), nullptr, nullptr, nullptr, &skipped);
  ASSERT_NE(list, nullptr);
  // LINE, (LWPOLYLINE), CIRCLE, ARC, POLYLINE, (SPLINE), LINE; the INSERT has no curve.
  ASSERT_EQ(VessaListCount(list), 5);
  // The two are the entities in brackets above. The INSERT is not among them: it is a known entity
  // that merely yields no curve.
  EXPECT_EQ(skipped, 2);
  // CIRCLE and ARC both become kVessaArc, hence the two equal kinds in a row.
  const int kinds[] = {kVessaLine, kVessaArc, kVessaArc, kVessaPath, kVessaLine};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(At(list, i)->kind, kinds[i]) << i;

  const VessaCurve* circle = At(list, 1);
  // A full circle is an arc whose parameter ends at 2, unlike a line, whose end point is at t = 1
  // (see the last curve below).
  EXPECT_NEAR(circle->end.t, 2.0, 1e-12);
  EXPECT_NEAR(circle->extents.minX, 3.0, 1e-9);
  EXPECT_NEAR(circle->extents.maxY, 7.0, 1e-9);

  // ARC 350 -> 10 degrees: 20 degrees across the zero angle, not 340 the other way.
  double start = 0, sweep = 0, radius = 0;
  ASSERT_TRUE(
      VessaArcGetData(VessaArcGeomOf(*VessaCurveArc(At(list, 2))), nullptr, nullptr, &radius, &start, &sweep, nullptr));
  // The radius comes back as stored, but the angles are in radians: 350 degrees is about 6.109 and
  // the sweep of 20 degrees about 0.349.
  EXPECT_NEAR(radius, 3.0, 1e-9);
  EXPECT_NEAR(start, 350.0 * kPi / 180.0, 1e-9);
  EXPECT_NEAR(sweep, 20.0 * kPi / 180.0, 1e-9);

  // Closed POLYLINE of two vertices with bulge 1: two half circles about (1, 0).
  const VessaCurve* path = At(list, 3);
  const VessaVertexArray& a = VessaCurvePath(path)->main;
  // Closing repeats the first vertex at the end, so two vertices become three. Indices 2 and 5 are
  // the bulges of the first two, and index 6 is the x of the repeated one, back at 0.
  ASSERT_EQ(a.count, 3);
  EXPECT_DOUBLE_EQ(a.vertices[2], 1.0);
  EXPECT_DOUBLE_EQ(a.vertices[5], 1.0);
  EXPECT_DOUBLE_EQ(a.vertices[6], 0.0);
  // Segments count from 0, so a path of two segments ends in segment 1.
  EXPECT_EQ(path->end.segment, 1);
  EXPECT_NEAR(path->extents.minY, -1.0, 1e-9);
  EXPECT_NEAR(path->extents.maxY, 1.0, 1e-9);
  // The whole part of t picks the segment and the fraction the place on it: 0.5 is halfway along
  // the first half circle, 1.5 halfway along the second. A positive bulge runs counterclockwise,
  // so the way from (0, 0) to (2, 0) passes below the axis and the way back above it.
  const VessaPoint bottom = PointAt(path, 0.5), top = PointAt(path, 1.5);
  EXPECT_NEAR(bottom.y, -1.0, 1e-9);
  EXPECT_NEAR(top.y, 1.0, 1e-9);

  const VessaPoint last = PointAt(At(list, 4), 1.0);
  EXPECT_DOUBLE_EQ(last.x, 10.0);
  EXPECT_DOUBLE_EQ(last.y, 1.0);
  FreeCurves(list);
}

INSTANTIATE_TEST_SUITE_P(Encodings, FixtureFiles, ::testing::Values("r12_lf.dxf", "r12_crlf.dxf", "r12_binary.dxf"));

TEST_F(DxfEntitiesTest, UnknownEntityBetweenKnownOnesDoesNotEndTheReading) {
  // The groups are picked by index for the binary variant below, so inserting or moving one here
  // means renumbering that list.
  const Groups g{{0, "LINE"},       {8, "0"},      {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                 {0, "LWPOLYLINE"}, {8, "0"},      {90, "2"}, {10, "0"}, {20, "0"}, {10, "1"},
                 {20, "1"},         {0, "CIRCLE"}, {8, "0"},  {10, "0"}, {20, "0"}, {40, "1"}};
  // The binary variant leaves out g[8], the vertex count in group 90, and g[11] and g[12], the
  // second point. The LWPOLYLINE stays in as an unknown entity, so the same expectations hold for
  // both files.
  for (const std::string& bytes :
       {AsciiText(InEntities(g)), BinaryText(InEntities({g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[9], g[10],
                                                         g[13], g[14], g[15], g[16], g[17]}))}) {
    VessaDxfFile* f = VessaDxfOpen(WriteTemp("lw.dxf", bytes).c_str(), kVessaDxfRead);
    // Seek with a null name brings the reader to the entities of the drawing; a block is asked for
    // by its name instead. The reads below start from that position.
    ASSERT_TRUE(f && VessaDxfSeek(f, nullptr, 0));
    VessaList* list = VessaDxfReadCurves(f, nullptr, nullptr);
    ASSERT_EQ(VessaListCount(list), 2);
    EXPECT_EQ(At(list, 0)->kind, kVessaLine);
    EXPECT_EQ(At(list, 1)->kind, kVessaArc);
    // The count is kept on the open file, so it must be checked before VessaDxfClose.
    EXPECT_EQ(f->skippedEntities, 1);
    FreeCurves(list);
    VessaDxfClose(f);
  }
}

TEST_F(DxfEntitiesTest, BlockCurvesAreReadByName) {
  for (const char* file : {"r12_lf.dxf", "r12_binary.dxf"}) {
    VessaList* list = VessaDxfReadFileCurves(Fixture(file).c_str(), "SQUARE", nullptr, nullptr);
    ASSERT_EQ(VessaListCount(list), 4) << file;
    EXPECT_EQ(At(list, 2)->kind, kVessaLine);
    FreeCurves(list);
    // Asking for a block that is not there gives nullptr rather than an empty list, so there is
    // nothing to free.
    EXPECT_EQ(VessaDxfReadFileCurves(Fixture(file).c_str(), "square", nullptr, nullptr), nullptr) << "exact name";
  }
}

TEST_F(DxfEntitiesTest, ColourLayerAndFilter) {
  VessaDxfFile* f = VessaDxfOpen(Fixture("r12_lf.dxf").c_str(), kVessaDxfRead);
  ASSERT_TRUE(f && VessaDxfSeek(f, nullptr, 0));
  // Reads the entities one by one in file order, without converting them to curves. Each belongs
  // to the caller until VessaDxfEntityFree.
  VessaDxfEntity* line = VessaDxfReadEntity(f, nullptr);
  VessaDxfEntity* circle = VessaDxfReadEntity(f, nullptr);
  ASSERT_TRUE(line && circle);
  EXPECT_EQ(line->type, kVessaDxfLine);
  // Field 62 holds 256, the DXF value for "by layer", and VessaDxfEntityColour turns that into -1.
  // A colour set on the entity itself, such as the circle's 1, comes back unchanged.
  EXPECT_EQ(VessaDxfEntityColour(line), -1);
  EXPECT_EQ(VessaDxfEntityInt(line, 62), 256);
  EXPECT_EQ(circle->type, kVessaDxfCircle);
  EXPECT_EQ(VessaDxfEntityColour(circle), 1);
  EXPECT_STREQ(VessaDxfEntityLayer(circle), "MARK");
  VessaDxfEntityFree(line);
  VessaDxfEntityFree(circle);

  // Selects by type and layer together: of the five curves in the fixture only the two LINEs on
  // layer "0" get through.
  VessaDxfFilter* lines = VessaDxfFilterNew(kVessaDxfLine, "0", 15);
  // The two entities read above have moved the file on, and without going back the filtered read
  // would miss the first LINE.
  VessaDxfRewind(f);
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
  VessaList* list = VessaDxfReadCurves(f, lines, nullptr);
  EXPECT_EQ(VessaListCount(list), 2);
  FreeCurves(list);
  // The same filter is changed in place: every curve type is let in by the mask, so that layer and
  // colour now do the selecting. Only the circle, with layer MARK and colour 1, meets both.
  VessaDxfFilterSetLayer(lines, "MARK");
  lines->mask = kVessaDxfCurveMask;
  lines->colour = 1;
  // No rewind comes first this time: the test relies on Seek finding the entities again after a
  // read has run through them.
  ASSERT_TRUE(VessaDxfSeek(f, nullptr, 0));
  list = VessaDxfReadCurves(f, lines, nullptr);
  ASSERT_EQ(VessaListCount(list), 1);
  EXPECT_EQ(At(list, 0)->kind, kVessaArc);
  FreeCurves(list);
  VessaFree(lines);
  VessaDxfClose(f);
}

TEST_F(DxfEntitiesTest, CornerEntitiesBecomePaths) {
  // The four corners in file order are (0, 0), (1, 0), (0, 1), (1, 1), a zigzag rather than a walk
  // round the square. SOLID swaps the last two and closes the outline with the first corner, while
  // TRACE and 3DFACE keep the file order and stay open. A fourth corner equal to the third is
  // dropped, so SOLID gives a closed triangle of four points and 3DFACE an open one of three.
  const Groups corners{{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}};
  struct Case {
    const char* type;
    Groups extra;
    std::vector<VessaPoint> want;
  } cases[] = {
      {"SOLID", {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {"SOLID", {{13, "0"}, {23, "1"}}, {{0, 0}, {1, 0}, {0, 1}, {0, 0}}},
      {"TRACE", {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"3DFACE", {{13, "0"}, {23, "1"}}, {{0, 0}, {1, 0}, {0, 1}}},
      {"3DFACE", {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    Groups g{{0, c.type}};
    g.insert(g.end(), corners.begin(), corners.end());
    g.insert(g.end(), c.extra.begin(), c.extra.end());  // a later group overwrites the field
    VessaCurve* curve = OneCurve(g);
    ASSERT_NE(curve, nullptr) << c.type;
    const std::vector<VessaPoint> got = Vertices(VessaCurvePath(curve)->main);
    // Has to be an ASSERT, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(got.size(), c.want.size()) << c.type;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.want[i].x) << c.type << " " << i;
      EXPECT_EQ(got[i].y, c.want[i].y) << c.type << " " << i;
    }
    VessaCurveFree(curve);
  }
}

TEST_F(DxfEntitiesTest, ClosedPolylineWithOneBulgedSegment) {
  VessaCurve* c = OneCurve({{0, "POLYLINE"},
                            {66, "1"},
                            {70, "1"},
                            {0, "VERTEX"},
                            {10, "0"},
                            {20, "0"},
                            {0, "VERTEX"},
                            {10, "2"},
                            {20, "0"},
                            {42, "1"},
                            {0, "VERTEX"},
                            {10, "2"},
                            {20, "2"},
                            {0, "SEQEND"}});
  ASSERT_NE(c, nullptr);
  const VessaVertexArray& a = VessaCurvePath(c)->main;
  // Flag 1 in group 70 closes the outline, so three vertices are stored as four and t runs from 0
  // to 3. The bulge in group 42 belongs to the segment leaving its vertex, here the second one,
  // with t from 1 to 2.
  ASSERT_EQ(a.count, 4);
  EXPECT_EQ(c->end.t, 3.0);
  const VessaPoint middle = PointAt(c, 1.5);  // the half circle from (2, 0) to (2, 2) bulges to x = 3
  EXPECT_NEAR(middle.x, 3.0, 1e-9);
  EXPECT_NEAR(middle.y, 1.0, 1e-9);
  EXPECT_NEAR(c->extents.maxX, 3.0, 1e-9);
  VessaCurveFree(c);
}

TEST_F(DxfEntitiesTest, PolyfaceFaceRecordsAreNotOutlinePoints) {
  // Face records (flag 128 without 64) hold vertex indices in 71-74 and a dummy position.
  VessaCurve* c = OneCurve({{0, "POLYLINE"},
                            {66, "1"},
                            {70, "64"},
                            {0, "VERTEX"},
                            {10, "5"},
                            {20, "5"},
                            {70, "192"},
                            {0, "VERTEX"},
                            {10, "6"},
                            {20, "5"},
                            {70, "192"},
                            {0, "VERTEX"},
                            {10, "0"},
                            {20, "0"},
                            {70, "128"},
                            {71, "1"},
                            {72, "2"},
                            {0, "SEQEND"}});
  ASSERT_NE(c, nullptr);
  // The first two vertices carry 192, which is 128 + 64, and are kept as positions; the third
  // carries 128 alone and is left out.
  EXPECT_EQ(VessaCurvePath(c)->main.count, 2);
  // Had the face record been taken as a point, its (0, 0) would have pulled the minimum down to 0.
  EXPECT_EQ(c->extents.minX, 5.0);
  VessaCurveFree(c);
}

TEST_F(DxfEntitiesTest, LongPolylineContinuesInSubPathsWithoutGaps) {
  // Long enough to fill two vertex arrays of 10000 and start a third.
  const int n = 25000;
  Groups g{{0, "POLYLINE"}, {66, "1"}, {70, "0"}};
  for (int i = 0; i < n; ++i) {
    g.push_back({0, "VERTEX"});
    // With x equal to the vertex index, x also equals t along the whole outline, so the checks
    // below can read a position straight off the parameter.
    g.push_back({10, std::to_string(i)});
    g.push_back({20, std::to_string(i % 7)});
  }
  g.push_back({0, "SEQEND"});
  VessaCurve* c = OneCurve(g);
  ASSERT_NE(c, nullptr);
  const VessaPath* path = VessaCurvePath(c);
  EXPECT_EQ(path->main.count, 10000);
  ASSERT_EQ(VessaListCount(path->subpaths), 2);
  auto* second = static_cast<VessaVertexArray*>(VessaListFirstData(path->subpaths));
  auto* third = static_cast<VessaVertexArray*>(VessaListNextData(path->subpaths));
  EXPECT_EQ(second->count, 10000);
  // Each sub-path repeats the last vertex of the array before it, so a full array adds only 9999
  // segments. The main outline holds vertices 0 to 9999, the second array 9999 to 19998 and the
  // third 19998 to 24999, which is 5002 vertices.
  EXPECT_EQ(third->count, n - 2 * 9999);
  EXPECT_EQ(second->vertices[0], 9999.0) << "starts where the main outline ended";
  EXPECT_EQ(third->vertices[0], 19998.0);
  // The parameter counts segments through all the arrays and does not restart in a sub-path: 25000
  // vertices make 24999 segments, the last with index 24998.
  EXPECT_EQ(c->end.t, n - 1.0);
  EXPECT_EQ(c->end.segment, n - 2);
  EXPECT_EQ(c->extents.maxX, n - 1.0);
  // Lies beyond the main outline, so the evaluation has to carry on into the second array, 5001.5
  // segments from its start.
  const VessaPoint p = PointAt(c, 15000.5);
  EXPECT_NEAR(p.x, 15000.5, 1e-9);
  VessaCurveFree(c);
}

TEST_F(DxfEntitiesTest, SplineFramePolylines) {
  // Builds a spline-fit POLYLINE: flag 4 in group 70 marks it as such, flag 1 closes it, and group
  // 75 gives the kind of curve, 5 for quadratic and 6 for cubic. Vertices with flag 16 are the
  // control points of the frame.
  auto frame = [](int surface, int closed) {
    Groups g{{0, "POLYLINE"}, {66, "1"}, {70, std::to_string(4 | closed)}, {75, std::to_string(surface)}};
    const double pts[][2] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}};
    for (const auto& p : pts) {
      g.insert(g.end(), {{0, "VERTEX"}, {10, std::to_string(p[0])}, {20, std::to_string(p[1])}, {70, "16"}});
      // A fitted vertex (flag 8) is not a control point.
      g.insert(g.end(), {{0, "VERTEX"}, {10, "99"}, {20, "99"}, {70, "8"}});
    }
    g.push_back({0, "SEQEND"});
    return g;
  };
  VessaCurve* cubic = OneCurve(frame(6, 0));
  ASSERT_NE(cubic, nullptr);
  EXPECT_EQ(cubic->kind, kVessaBSpline);
  // The order is the degree plus one, so a cubic has 4. The count of 5 shows that only the frame
  // vertices were taken from the ten in the file.
  EXPECT_EQ(VessaCurveSpline(cubic)->order, 4);
  EXPECT_EQ(VessaCurveSpline(cubic)->count, 5);
  EXPECT_NEAR(PointAt(cubic, cubic->end.t).x, 6.0, 1e-9) << "clamped: ends on the last point";
  // The fitted vertices sit at (99, 99), far from the frame, so even one of them used as a control
  // point would show in the extents.
  EXPECT_LT(cubic->extents.maxX, 99.0);
  VessaCurveFree(cubic);

  VessaCurve* closed = OneCurve(frame(5, 1));
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(VessaCurveSpline(closed)->order, 3);
  // The closed spline must meet itself: its start and end parameters differ but give the same
  // point.
  const VessaPoint a = PointAt(closed, closed->start.t), b = PointAt(closed, closed->end.t);
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  VessaCurveFree(closed);
  EXPECT_EQ(OneCurve(frame(8, 0)), nullptr) << "neither quadratic nor cubic";
}

TEST_F(DxfEntitiesTest, TextStyleLongTextAndLongLayerName) {
  // Both strings are longer than an entity keeps, which makes the cut visible.
  const std::string text(600, 't'), layer(100, 'L');
  const std::string path = WriteTemp("text.dxf", AsciiText(InEntities({{0, "TEXT"}, {8, layer}, {1, text}})));
  VessaDxfFile* f = VessaDxfOpen(path.c_str(), kVessaDxfRead);
  ASSERT_TRUE(f && VessaDxfSeek(f, nullptr, 0));
  VessaDxfEntity* e = VessaDxfReadEntity(f, nullptr);
  ASSERT_NE(e, nullptr);
  // The file gives no group 7 and no group 41, so both fields show the defaults they are filled
  // with before the groups are read.
  EXPECT_STREQ(VessaDxfEntityString(e, 7), "STANDARD");
  // Text that is too long is cut and not refused: 511 characters stay of the 600, and 31 of the
  // 100 in the layer name.
  EXPECT_EQ(std::string(VessaDxfEntityString(e, 1)), text.substr(0, 511));
  EXPECT_EQ(std::string(VessaDxfEntityLayer(e)), layer.substr(0, 31));
  EXPECT_EQ(VessaDxfEntityDouble(e, 41), 1.0) << "width factor default";
  // A TEXT is read as an entity but has no curve, so the conversion gives nullptr.
  EXPECT_EQ(VessaDxfEntityToCurve(e), nullptr);
  VessaDxfEntityFree(e);
  VessaDxfClose(f);
}

TEST_F(DxfEntitiesTest, ExtendedDataIsSkippedAndViewportFillsRepeatedFields) {
  const Groups g{{0, "LINE"},       {8, "0"},        {10, "1"},       {1001, "APP"}, {1000, "note"},
                 {1070, "3"},       {1010, "9"},     {0, "VIEWPORT"}, {40, "5"},     {1001, "ACAD"},
                 {1002, "{"},       {1070, "16"},    {1040, "1.5"},   {1040, "2.5"}, {1003, "FROZEN1"},
                 {1003, "FROZEN2"}, {1001, "OTHER"}, {1040, "99"},    {0, "LINE"},   {8, "after"}};
  for (const std::string& bytes : {AsciiText(InEntities(g)), BinaryText(InEntities(g))}) {
    VessaDxfFile* f = VessaDxfOpen(WriteTemp("x.dxf", bytes).c_str(), kVessaDxfRead);
    ASSERT_TRUE(f && VessaDxfSeek(f, nullptr, 0));
    VessaDxfEntity* line = VessaDxfReadEntity(f, nullptr);
    VessaDxfEntity* viewport = VessaDxfReadEntity(f, nullptr);
    VessaDxfEntity* next = VessaDxfReadEntity(f, nullptr);
    ASSERT_TRUE(line && viewport && next);
    // For a LINE the extended groups are read past without being kept: the list exists but stays
    // empty, and the 9 in group 1010 does not touch the 1 in group 10.
    EXPECT_NE(line->xdata, nullptr);
    EXPECT_EQ(VessaListCount(line->xdata), 0);
    EXPECT_EQ(VessaDxfEntityDouble(line, 10), 1.0);
    EXPECT_STREQ(VessaDxfEntityString(viewport, 1001), "ACAD");
    // The last argument picks the occurrence of a repeated code, from 0 in file order. A VIEWPORT
    // has two fields for 1040 filled here, and the third keeps its default of 0.
    EXPECT_EQ(VessaDxfEntityField(viewport, 1040, 0)->real, 1.5);
    EXPECT_EQ(VessaDxfEntityField(viewport, 1040, 1)->real, 2.5);
    EXPECT_EQ(VessaDxfEntityField(viewport, 1040, 2)->real, 0.0) << "the second 1001 ends the fields";
    // Strings from the repeated group 1003 are collected in a list of their own, in file order.
    EXPECT_EQ(VessaListCount(viewport->strings), 2);
    EXPECT_STREQ(static_cast<const char*>(VessaListNextData(viewport->strings)), "FROZEN2");
    // Reading the right layer here shows that the reader left the extended data exactly at the
    // next entity.
    EXPECT_STREQ(VessaDxfEntityLayer(next), "after");
    for (VessaDxfEntity* e : {line, viewport, next}) VessaDxfEntityFree(e);
    VessaDxfClose(f);
  }
}

TEST_F(DxfEntitiesTest, InsertOwnsTheAttributesThatFollowIt) {
  const Groups g{{0, "INSERT"}, {2, "B"},      {66, "1"},     {0, "ATTRIB"}, {1, "v1"},   {0, "ATTRIB"},
                 {1, "v2"},     {0, "SEQEND"}, {0, "INSERT"}, {2, "C"},      {0, "LINE"}, {8, "next"}};
  VessaDxfFile* f = VessaDxfOpen(WriteTemp("ins.dxf", AsciiText(InEntities(g))).c_str(), kVessaDxfRead);
  ASSERT_TRUE(f && VessaDxfSeek(f, nullptr, 0));
  VessaDxfEntity* withAttributes = VessaDxfReadEntity(f, nullptr);
  VessaDxfEntity* without = VessaDxfReadEntity(f, nullptr);
  VessaDxfEntity* line = VessaDxfReadEntity(f, nullptr);
  ASSERT_TRUE(withAttributes && without && line);
  // The 1 in group 66 announces attributes, so the ATTRIBs up to SEQEND go into the INSERT's child
  // list and are not returned as entities of their own.
  EXPECT_EQ(VessaListCount(withAttributes->children), 2);
  EXPECT_STREQ(VessaDxfEntityString(static_cast<VessaDxfEntity*>(VessaListNextData(withAttributes->children)), 1),
               "v2");
  EXPECT_EQ(VessaDxfEntityDouble(withAttributes, 41), 1.0);
  // Without group 66 the INSERT takes nothing that follows it, so the LINE comes back from the
  // next read.
  EXPECT_EQ(without->children, nullptr);
  EXPECT_STREQ(VessaDxfEntityLayer(line), "next");
  EXPECT_EQ(VessaDxfReadEntity(f, nullptr), nullptr) << "ENDSEC";
  for (VessaDxfEntity* e : {withAttributes, without, line}) VessaDxfEntityFree(e);
  VessaDxfClose(f);
}

TEST_F(DxfEntitiesTest, DamagedFilesEndTheReadingWithoutAPartialEntity) {
  // The cuts at 40 and 60 below are byte counts, so adding or lengthening a group here moves the
  // place where those files end.
  const Groups line{{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "2"}};
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut inside a value", AsciiText(InEntities(line)).substr(0, 40)},
      {"number that does not parse", AsciiText(InEntities({{0, "LINE"}, {10, "x1"}}))},
      {"line among polyline vertices",
       AsciiText(InEntities({{0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"}, line[0], {0, "SEQEND"}}))},
      {"binary code of no known type", BinaryText(InEntities({{0, "LINE"}, {200, "x"}}))},
      {"binary cut inside a double", BinaryText(InEntities(line)).substr(0, 60)},
  };
  for (const Case& c : cases) {
    VessaList* list = VessaDxfReadFileCurves(WriteTemp("bad.dxf", c.bytes).c_str(), nullptr, nullptr, nullptr);
    // A half-read LINE or POLYLINE handed out as a curve would show up as a count above 0.
    EXPECT_EQ(VessaListCount(list), 0) << c.name;
    FreeCurves(list);
  }
}

}  // namespace dxf_entities_test
