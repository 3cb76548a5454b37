// The DXF writer: the empty store's file against a hand-written release-12 skeleton, the groups of
// each entity kind, spline curves (weights and end tangents honoured), lineweights, structural
// refusals, progress, failed writes, and every written file through an external DXF audit.
// Dimensions and blocks are in dxf_writer_blocks_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../DxfWriterFixture.h"
#include "TestSupport.h"
#include "drawing/values/ModelTolerances.h"
#include "dxf/writer/DxfSplinePath.h"
#include "dxf/writer/DxfWriter.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"

namespace dxf_writer_test {

using namespace dxf;
using namespace dxfwritertest;
using K = DxfEntityKind;

TEST(DxfWriter, EmptyStoreIsTheRelease12Skeleton) {
  DxfStore store;
  const std::string golden = testsupport::ReadFileBytes(testsupport::FixtureDir() / "dxf" / "empty_store_r12.dxf");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(WriteToText(store), golden);
}

TEST(DxfWriter, LineOnLayerZeroByLayer) {
  DxfStore store;
  store.AddEntity(0, Header(K::Line, 0), DxfLineData{{0, 0, 0}, {10, 5, 0}});
  const Groups expected = {{0, "LINE"},      {8, "0"},          {10, "0.000000"}, {20, "0.000000"},
                           {30, "0.000000"}, {11, "10.000000"}, {21, "5.000000"}, {31, "0.000000"}};
  EXPECT_EQ(WrittenEntities(store), expected);
}

// Thickness is group 39 and lineweight group 370, each only when it is not the default.
TEST(DxfWriter, LineweightGoesTo370AndThicknessTo39) {
  struct Case {
    const char* name;
    double thickness;
    std::int16_t lineweight;
    const char* thicknessText;   // null: no group 39
    const char* lineweightText;  // null: no group 370
  };
  const Case cases[] = {
      {"defaults", 0.0, kDxfLineweightByLayer, nullptr, nullptr},
      {"lineweight only", 0.0, 50, nullptr, "50"},
      {"thin lineweight", 0.0, 5, nullptr, "5"},
      {"thickness only", 2.5, kDxfLineweightByLayer, "2.500000", nullptr},
      {"negative thickness", -1.0, kDxfLineweightByLayer, "-1.000000", nullptr},
      {"both", 2.5, 35, "2.500000", "35"},
  };
  for (const Case& c : cases) {
    DxfStore store;
    DxfEntityHeader header = Header(K::Arc, 0);
    header.thickness = c.thickness;
    header.lineweight = c.lineweight;
    store.AddEntity(0, header, DxfArcData{{0, 0, 0}, 1, 0, 90});
    const Groups groups = WrittenEntities(store);
    EXPECT_EQ(HasCode(groups, 39), c.thicknessText != nullptr) << c.name;
    EXPECT_EQ(HasCode(groups, 370), c.lineweightText != nullptr) << c.name;
    if (c.thicknessText) {
      EXPECT_TRUE(Has(groups, 39, c.thicknessText)) << c.name;
    }
    if (c.lineweightText) {
      EXPECT_TRUE(Has(groups, 370, c.lineweightText)) << c.name;
    }
  }
}

TEST(DxfWriter, ColourGroupOnlyForIndexAndByBlock) {
  const std::pair<std::int16_t, const char*> cases[] = {
      {kDxfColourByLayer, nullptr}, {kDxfColourByBlock, "0"}, {1, "1"}, {255, "255"}};
  for (const auto& [colour, text] : cases) {
    DxfStore store;
    DxfEntityHeader header = Header(K::Point, 0);
    header.colour = colour;
    store.AddEntity(0, header, DxfPointData{{1, 2, 0}});
    const Groups groups = WrittenEntities(store);
    EXPECT_EQ(HasCode(groups, 62), text != nullptr) << colour;
    if (text) {
      EXPECT_TRUE(Has(groups, 62, text)) << colour;
    }
  }
}

// The store keeps vertices in the reverse of the file's order.
TEST(DxfWriter, PolylineVerticesInFileOrderWithBulges) {
  DxfStore store;
  DxfPolylineData polyline;
  polyline.vertices = {{10, 5, 0, 0}, {10, 0, 0, 0.5}, {0, 0, 0, 0}};
  store.AddEntity(0, Header(K::Polyline, 0), polyline);
  const Groups groups = WrittenEntities(store);
  ASSERT_TRUE(Has(groups, 66, "1"));
  std::vector<std::pair<std::string, std::string>> vertices;
  for (size_t i = 0; i + 2 < groups.size(); ++i) {
    if (groups[i] == std::make_pair(0, std::string("VERTEX")))
      vertices.emplace_back(groups[i + 2].second, groups[i + 3].second);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"0.000000", "0.000000"}, {"10.000000", "0.000000"}, {"10.000000", "5.000000"}};
  EXPECT_EQ(vertices, expected);
  EXPECT_TRUE(Has(groups, 42, "0.500000"));
  EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](const auto& g) { return g.first == 42; }), 1);
  EXPECT_EQ(groups.back(), std::make_pair(8, std::string("0")));
  EXPECT_EQ(groups[groups.size() - 2], std::make_pair(0, std::string("SEQEND")));
}

TEST(DxfWriter, TextAlignmentGroupsOnlyWhenAligned) {
  for (std::uint16_t alignment : {std::uint16_t{0}, std::uint16_t{(3 << kDxfVerticalShift) | 2}}) {
    DxfStore store;
    DxfTextData text;
    text.text = "Two\r\nlines";
    text.alignment = alignment;
    text.alignmentPoint = {7, 8, 0};
    store.AddEntity(0, Header(K::Text, 0), text);
    const Groups groups = WrittenEntities(store);
    EXPECT_EQ(HasCode(groups, 72), alignment != 0);
    EXPECT_EQ(HasCode(groups, 73), alignment != 0);
    EXPECT_EQ(HasCode(groups, 11), alignment != 0);
    if (alignment != 0) {
      EXPECT_TRUE(Has(groups, 72, "2"));
      EXPECT_TRUE(Has(groups, 73, "3"));
    }
    // A line break inside a value would break the pairing of the file's lines.
    EXPECT_TRUE(Has(groups, 1, "Two  lines"));
  }
}

// The reader multiplies a file's dashes by its $LTSCALE, so they are written divided by it.
TEST(DxfWriter, LinetypeDashesAreWrittenInTheFileScale) {
  for (const double ltScale : {0.0, 1.0, 2.0}) {
    DxfStore store;
    store.ltScale = ltScale;
    DxfLinetypeRecord dashed;
    dashed.name = "DASHED";
    dashed.elements = {0.5, -0.25};
    dashed.patternLength = 0.75;
    store.AddTableEntry(dashed);
    const Groups groups = ParseGroups(WriteToText(store));
    const double divisor = ltScale > 0.0 ? ltScale : 1.0;
    EXPECT_TRUE(Has(groups, 40, DxfRealText(0.75 / divisor))) << ltScale;
    EXPECT_TRUE(Has(groups, 49, DxfRealText(0.5 / divisor))) << ltScale;
    EXPECT_TRUE(Has(groups, 49, DxfRealText(-0.25 / divisor))) << ltScale;
    EXPECT_EQ(Has(groups, 9, "$LTSCALE"), ltScale > 0.0) << ltScale;
  }
}

// Vertices of the written polyline of a spline, in the file's order.
std::vector<DxfPoint> WrittenSplinePoints(const DxfSplineData& spline) {
  DxfStore store;
  store.AddEntity(0, Header(K::Spline, 0), spline);
  const Groups groups = WrittenEntities(store);
  std::vector<DxfPoint> points;
  for (size_t i = 0; i + 5 < groups.size(); ++i) {
    if (groups[i] != std::make_pair(0, std::string("VERTEX"))) continue;
    points.push_back(
        {std::stod(groups[i + 2].second), std::stod(groups[i + 3].second), std::stod(groups[i + 4].second)});
  }
  return points;
}

// A rational quadratic with weights 1, sqrt(2)/2, 1 is an exact quarter of the unit circle; with
// the weights left out its middle bulges inwards by several hundredths.
TEST(DxfWriter, SplineWeightsShapeTheWrittenCurve) {
  DxfSplineData quarter;
  quarter.degree = 2;
  quarter.controlPoints = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}};  // reversed, as the store keeps them
  quarter.knots = {1, 1, 1, 0, 0, 0};
  quarter.weights = {1, std::sqrt(0.5), 1};
  const std::vector<DxfPoint> points = WrittenSplinePoints(quarter);
  ASSERT_GT(points.size(), 8u);
  EXPECT_NEAR(points.front().x, 1.0, 1e-12);
  EXPECT_NEAR(points.front().y, 0.0, 1e-12);
  EXPECT_NEAR(points.back().x, 0.0, 1e-12);
  EXPECT_NEAR(points.back().y, 1.0, 1e-12);
  for (const DxfPoint& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-9) << p.x << ", " << p.y;
}

// A long cubic is written within the drawing's tolerance of its curve (a fixed 16 segments per span
// strayed 0.21 from a 40-unit one).
TEST(DxfWriter, SplinesAreWrittenWithinTheModelTolerance) {
  DxfSplineData cubic;
  cubic.degree = 3;
  cubic.controlPoints = {{40, 0, 0}, {27, -40, 0}, {13, 40, 0}, {0, 0, 0}};  // reversed, as the store keeps them
  cubic.knots = {1, 1, 1, 1, 0, 0, 0, 0};
  const std::vector<DxfPoint> written = WrittenSplinePoints(cubic);
  const std::vector<DxfPoint> fine = DxfSplinePath(cubic, 1e-6);
  ASSERT_GT(written.size(), 1u);
  double worst = 0.0;
  for (const DxfPoint& q : fine) {
    double nearest = 1e300;
    for (std::size_t i = 0; i + 1 < written.size(); ++i) {
      const DxfPoint& a = written[i];
      const DxfPoint& b = written[i + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
      const double t = length2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
      nearest = std::min(nearest, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
    }
    worst = std::max(worst, nearest);
  }
  EXPECT_LE(worst, GetModelTolerance() * 1.01) << written.size() << " points";
}

// An end tangent counts when any component is not small: (1e-9, 1) leaves straight up from a
// chord along x, (0, 0) lets the curve follow the chord.
TEST(DxfWriter, FitSplineLeavesAlongATangentWithOneSmallComponent) {
  struct Case {
    const char* name;
    DxfPoint startTangent;
    bool rises;
  };
  const Case cases[] = {
      {"x alone small", {1e-9, 1, 0}, true},
      {"y alone small", {1, 1e-9, 0}, false},
      {"none given", {0, 0, 0}, false},
      {"both given", {1, 1, 0}, true},
  };
  for (const Case& c : cases) {
    DxfSplineData spline;
    spline.degree = 3;
    spline.fitPoints = {{10, 0, 0}, {0, 0, 0}};
    spline.startTangent = c.startTangent;
    const std::vector<DxfPoint> points = WrittenSplinePoints(spline);
    ASSERT_GT(points.size(), 2u) << c.name;
    double highest = 0.0;
    for (const DxfPoint& p : points) highest = std::max(highest, p.y);
    EXPECT_EQ(highest > 0.5, c.rises) << c.name << ": highest " << highest;
    EXPECT_NEAR(points.back().x, 10.0, 1e-12) << c.name;
  }
}

TEST(DxfWriter, FileHoldsOnlyRelease12EntitiesAndDeclaresItsApplication) {
  DxfStore store;
  FillEverything(store);
  const Groups groups = ParseGroups(WriteToText(store));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[2], std::make_pair(9, std::string("$ACADVER")));
  EXPECT_EQ(groups[3], std::make_pair(1, std::string("AC1009")));
  const std::set<std::string> release12 = {"SECTION",  "ENDSEC", "TABLE",    "ENDTAB",    "LTYPE",  "LAYER",
                                           "STYLE",    "APPID",  "DIMSTYLE", "BLOCK",     "ENDBLK", "LINE",
                                           "POINT",    "CIRCLE", "ARC",      "SOLID",     "TEXT",   "INSERT",
                                           "POLYLINE", "VERTEX", "SEQEND",   "DIMENSION", "EOF"};
  std::set<std::string> applications;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first == 0) {
      EXPECT_TRUE(release12.count(groups[i].second)) << groups[i].second;
    }
    if (groups[i] == std::make_pair(0, std::string("APPID"))) applications.insert(groups[i + 1].second);
  }
  for (const auto& [code, value] : groups) {
    if (code == 1001) {
      EXPECT_TRUE(applications.count(value)) << value << " has no APPID entry";
    }
  }
  EXPECT_TRUE(Has(groups, 370, "35"));  // the layer's lineweight
}

TEST(DxfWriter, WrittenFilesPassTheExternalAudit) {
  DxfStore empty;
  DxfStore full;
  FillEverything(full);
  std::vector<std::filesystem::path> paths;
  for (const DxfStore* store : {&empty, &full}) {
    std::filesystem::path path;
    ASSERT_FALSE(WriteToText(*store, &path).empty());
    paths.push_back(path);
  }
  bool available = false;
  const std::string errors = AuditWithChecker(paths, &available);
  if (!available) GTEST_SKIP() << "no DXF checker (python3 with ezdxf) is installed";
  EXPECT_EQ(errors, "");
}

TEST(DxfWriter, ProgressRisesFromZeroToHundred) {
  DxfStore store;
  FillEverything(store);
  std::vector<int> sent;
  const std::filesystem::path path = testsupport::FreshDir("dxfprogress") / "p.dxf";
  ASSERT_TRUE(DxfWriteFile(store, path, [&](int percent) { sent.push_back(percent); }));
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent.front(), 0);
  EXPECT_EQ(sent.back(), 100);
  EXPECT_TRUE(std::adjacent_find(sent.begin(), sent.end(), std::greater_equal<int>()) == sent.end());
}

TEST(DxfWriter, FailedWriteIsReportedAndKeepsTheOldFile) {
  const std::filesystem::path path = testsupport::FreshDir("dxffail") / "kept.dxf";
  testsupport::WriteFileBytes(path, "old drawing");
  platform::ScopedRecordingSink sink;
  platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "write"; });
  DxfStore store;
  const platform::WriteResult result = DxfWriteFile(store, path);
  platform::SetSafeWriteFaultHook({});
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(testsupport::ReadFileBytes(path), "old drawing");
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Cannot write file  " + path.string());
  EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
}

// A value that is not a number has no DXF text: the export fails, names the entity and keeps the
// old file, instead of writing zeros in its place and reporting success.
TEST(DxfWriter, NonFiniteValuesAreRefusedAndKeepTheOldFile) {
  const std::filesystem::path path = testsupport::FreshDir("dxfnan") / "kept.dxf";
  testsupport::WriteFileBytes(path, "old drawing");
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    platform::ScopedRecordingSink sink;
    DxfStore store;
    store.AddEntity(0, Header(K::Line, 0), DxfLineData{{0, 0, 0}, {10, 5, 0}});
    store.AddEntity(0, Header(K::Line, 0), DxfLineData{{1, 1, 0}, {bad, 5, 0}});
    const platform::WriteResult result = DxfWriteFile(store, path);
    EXPECT_FALSE(result) << bad;
    EXPECT_NE(result.error.find("the first in entity 2"), std::string::npos) << result.error;
    EXPECT_EQ(testsupport::ReadFileBytes(path), "old drawing");
    const auto messages = sink->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Cannot write file  " + path.string() + ": 1 values are not numbers", 0), 0u)
        << messages[0].text;
  }
}

TEST(DxfWriter, StructuralCallsOutOfOrderAreRefused) {
  DxfStore store;
  const DxfEntity line{Header(K::Line, 0), DxfLineData{}};
  DxfWriter writer(testsupport::FreshDir("dxforder") / "o.dxf");
  EXPECT_FALSE(writer.WriteEntity(store, line));        // outside any section
  EXPECT_FALSE(writer.BeginTable(kDxfLayerTable));      // outside TABLES
  EXPECT_FALSE(writer.WriteHeaderVariables(1.0, 1.0));  // outside HEADER
  ASSERT_TRUE(writer.BeginSection(kDxfSectionHeader));
  EXPECT_FALSE(writer.BeginSection(kDxfSectionTables));  // another is open
  EXPECT_FALSE(writer.Close());                          // a section is open
  ASSERT_TRUE(writer.EndSection());
  EXPECT_FALSE(writer.BeginSection(kDxfSectionHeader));  // a second time
  ASSERT_TRUE(writer.BeginSection(kDxfSectionTables));
  DxfLayerRecord layer;
  layer.name = "A";
  EXPECT_FALSE(writer.WriteLayerEntry(layer, "CONTINUOUS"));  // its table is not open
  ASSERT_TRUE(writer.BeginTable(kDxfLayerTable, 1));
  EXPECT_FALSE(writer.BeginTable(kDxfLinetypeTable));  // one table at a time
  EXPECT_FALSE(writer.EndSection());                   // the table is open
  EXPECT_TRUE(writer.WriteLayerEntry(layer, "CONTINUOUS"));
  ASSERT_TRUE(writer.EndTable());
  EXPECT_FALSE(writer.BeginTable(kDxfLayerTable));  // each table once
  EXPECT_FALSE(writer.WriteEntity(store, line));    // not inside ENTITIES or a block
  ASSERT_TRUE(writer.EndSection());
  ASSERT_TRUE(writer.BeginSection(kDxfSectionBlocks));
  EXPECT_FALSE(writer.WriteEntity(store, line));  // no block is open
  DxfBlockRecord block;
  block.name = "B";
  ASSERT_TRUE(writer.BeginBlock(block, "0"));
  EXPECT_FALSE(writer.BeginBlock(block, "0"));
  EXPECT_TRUE(writer.WriteEntity(store, line));
  ASSERT_TRUE(writer.EndBlock());
  ASSERT_TRUE(writer.EndSection());
  EXPECT_TRUE(writer.Close());
}

TEST(DxfWriter, EntitiesWithoutAReleaseRecordOrAReferenceAreLeftOut) {
  DxfStore store;
  DxfInsertData insert;
  insert.block = kDxfMissingBlock;
  store.AddEntity(0, Header(K::Insert, 0), insert);
  store.AddEntity(0, Header(K::Ellipse, 0), DxfEllipseData{{0, 0, 0}, {1, 0, 0}, 0.5, 0, 1});
  DxfDimensionData dimension;  // no dimension style exists
  store.AddEntity(0, Header(K::Dimension, 0), dimension);
  DxfEntityHeader skipped = Header(K::Line, 0);
  store.AddEntity(0, skipped, DxfLineData{});
  EXPECT_EQ(WrittenEntities(store).size(), 8u);  // the line alone: 0, 8 and six coordinates
}

// A drawing whose text is many times the piece the writer passes to the file at once: written
// whole, it reads back entity for entity; a write failing after the first pieces keeps the old
// file and leaves no temporary file behind.
class DxfWriterLargeFile : public ::testing::Test {
 protected:
  static constexpr int kLines = 30000;  // some 3 MB of text
  void SetUp() override {
    for (int i = 0; i < kLines; ++i)
      ASSERT_NE(store.AddEntity(0, Header(K::Line, 0), DxfLineData{{i * 0.5, 1.0, 0.0}, {i * 0.5, 2.25, 0.0}}), 0u);
  }
  static long FilesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
  }
  DxfStore store;
};

TEST_F(DxfWriterLargeFile, WrittenInPiecesReadsBackWhole) {
  const std::filesystem::path folder = testsupport::FreshDir("dxfpieces");
  const std::filesystem::path path = folder / "large.dxf";
  std::size_t writes = 0;
  platform::SetSafeWriteFaultHook([&](std::string_view step) { return writes += step == "write", true; });
  ASSERT_TRUE(DxfWriteFile(store, path));
  platform::SetSafeWriteFaultHook({});
  EXPECT_GT(writes, 3u) << "the text went to the file in one piece";
  EXPECT_EQ(FilesIn(folder), 1);
  platform::ScopedRecordingSink quiet;
  DxfStore back;
  ASSERT_TRUE(DxfReadFile(back, kDxfNoHandle, path.string(), {}, nullptr));
  ASSERT_EQ(back.Entities().entities.size(), static_cast<std::size_t>(kLines));
  const auto& last = std::get<DxfLineData>(back.Entities().entities.back().data);
  EXPECT_EQ(last.start, (DxfPoint{(kLines - 1) * 0.5, 1.0, 0.0}));
  EXPECT_EQ(last.end.y, 2.25);
}

TEST_F(DxfWriterLargeFile, FailureAfterTheFirstPiecesKeepsTheOldFile) {
  const std::filesystem::path folder = testsupport::FreshDir("dxfpiecefail");
  const std::filesystem::path path = folder / "kept.dxf";
  testsupport::WriteFileBytes(path, "old drawing");
  platform::ScopedRecordingSink sink;
  int writes = 0;
  platform::SetSafeWriteFaultHook([&](std::string_view step) { return step != "write" || ++writes < 3; });
  const platform::WriteResult result = DxfWriteFile(store, path);
  platform::SetSafeWriteFaultHook({});
  EXPECT_FALSE(result);
  EXPECT_EQ(writes, 3) << "nothing was tried after the failed piece";
  EXPECT_EQ(testsupport::ReadFileBytes(path), "old drawing");
  EXPECT_EQ(FilesIn(folder), 1);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Cannot write file  " + path.string());
}

}  // namespace dxf_writer_test
