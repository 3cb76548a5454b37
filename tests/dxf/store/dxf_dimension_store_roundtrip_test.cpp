// Dimensions read from a file, written from the store and read again: every kind keeps the
// definition points and angle of its type whatever flags the type carries, and a dimension read
// without overrides gets none written, so it imports again at the size it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../DxfImportSupport.h"
#include "../DxfWriterFixture.h"
#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "dxf/reader/DxfReader.h"
#include "dxf/writer/DxfWriter.h"

using namespace dxf;
using namespace dxftest;

namespace {

const Groups kTables = JoinGroups(
    {Table("STYLE", StyleEntry("STANDARD", 0)),
     Table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "STANDARD"}, {70, "0"}, {41, "2.5"}, {140, "3.5"}, {40, "1"}})});

// A DIMENSION of type with points 12 to 16 all given (x = 100 + 10 k + 1, y = 200 + 10 k + 2 for
// group 1k) and the angle 30.
Groups Dimension(int type) {
  Groups g{{0, "DIMENSION"},           {8, "0"},  {3, "STANDARD"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"},
           {70, std::to_string(type)}, {50, "30"}};
  for (int k = 2; k <= 6; ++k) {
    g.push_back({10 + k, std::to_string(100 + 10 * k + 1)});
    g.push_back({20 + k, std::to_string(200 + 10 * k + 2)});
  }
  return g;
}

std::filesystem::path WriteStore(const DxfStore& store, const std::string& name) {
  const std::filesystem::path path = testsupport::FreshDir("dxfdimroundtrip") / name;
  EXPECT_TRUE(DxfWriteFile(store, path));
  return path;
}

std::vector<const DxfDimensionData*> Dimensions(const DxfStore& store) {
  std::vector<const DxfDimensionData*> out;
  for (const DxfEntity* e : OfKind(store, DxfEntityKind::Dimension))
    out.push_back(&std::get<DxfDimensionData>(e->data));
  return out;
}

// The overrides of each DIMENSION of a written file: the groups between its DSTYLE braces.
std::vector<dxfwritertest::Groups> WrittenOverrides(const std::filesystem::path& path) {
  const dxfwritertest::Groups groups = dxfwritertest::ParseGroups(testsupport::ReadFileBytes(path));
  std::vector<dxfwritertest::Groups> out;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i] != std::make_pair(0, std::string("DIMENSION"))) continue;
    dxfwritertest::Groups inside;
    size_t j = i + 1;
    while (j < groups.size() && groups[j].first != 0 && groups[j] != std::make_pair(1002, std::string("{"))) ++j;
    for (++j; j < groups.size() && groups[j].first != 0 && groups[j] != std::make_pair(1002, std::string("}")); ++j)
      inside.push_back(groups[j]);
    out.push_back(inside);
  }
  return out;
}

}  // namespace

class DxfDimensionStoreRoundTrip : public DxfImportTest {};

TEST_F(DxfDimensionStoreRoundTrip, EveryKindKeepsItsPointsWhateverFlagsItsTypeCarries) {
  struct Case {
    int type;
    std::vector<int> points;  // the groups 13 to 16 the kind has
    bool angle;               // group 50
  };
  const Case cases[] = {
      {0, {13, 14}, true},       {32, {13, 14}, true},           {32 | 128, {13, 14}, true},
      {1 | 32, {13, 14}, true},  {2, {13, 14, 15, 16}, false},   {2 | 32, {13, 14, 15, 16}, false},
      {3 | 32, {15}, false},     {4 | 32, {15}, false},          {5 | 32, {13, 14, 15}, false},
      {6 | 32, {13, 14}, false}, {6 | 64 | 32, {13, 14}, false},
  };
  Groups entities;
  for (const Case& c : cases) entities = JoinGroups({entities, Dimension(c.type)});
  const std::filesystem::path source =
      WriteDxf(DxfText(File({Section("TABLES", kTables), Section("ENTITIES", entities)})));
  DxfStore store;
  ASSERT_TRUE(Read(store, source));
  DxfStore again;
  ASSERT_TRUE(Read(again, WriteStore(store, "points.dxf")));
  const auto before = Dimensions(store), after = Dimensions(again);
  ASSERT_EQ(before.size(), std::size(cases));
  ASSERT_EQ(after.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(after[i]->type, c.type);
    EXPECT_EQ(after[i]->definition, before[i]->definition) << c.type;
    EXPECT_EQ(after[i]->points[0], before[i]->points[0]) << c.type;
    for (int code : c.points) {
      const DxfPoint expected{100.0 + 10 * (code - 10) + 1, 200.0 + 10 * (code - 10) + 2, 0};
      EXPECT_EQ(after[i]->points[static_cast<size_t>(code - 11)], expected) << "type " << c.type << " group " << code;
    }
    EXPECT_EQ(after[i]->rotation, c.angle ? 30.0 : 0.0) << c.type;
  }
}

TEST_F(DxfDimensionStoreRoundTrip, DimensionReadWithoutOverridesIsWrittenWithoutThem) {
  const Groups withOverrides = JoinGroups(
      {Dimension(32), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "41"}, {1040, "4.5"}, {1002, "}"}}});
  const Groups entities = JoinGroups({Dimension(32), withOverrides});
  DxfStore store;
  ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("TABLES", kTables), Section("ENTITIES", entities)})))));
  const std::filesystem::path written = WriteStore(store, "overrides.dxf");
  const auto overrides = WrittenOverrides(written);
  ASSERT_EQ(overrides.size(), 2u);
  EXPECT_TRUE(overrides[0].empty()) << "first override written: " << overrides[0].front().first << " "
                                    << overrides[0].front().second;
  const dxfwritertest::Groups arrowOnly = {{1070, "41"}, {1040, "4.500000"}};
  EXPECT_EQ(overrides[1], arrowOnly);
  DxfStore again;
  ASSERT_TRUE(Read(again, written));
  const auto read = Dimensions(again);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(std::none_of(read[0]->overrides.present.begin(), read[0]->overrides.present.end(),
                           [](std::uint8_t p) { return p != 0; }));
  EXPECT_EQ(read[1]->overrides.vars.reals[kDimAsz], 4.5);
}

// The shared sample of every dimension kind written by another program (types with flag 32, no
// overrides): imported as it is and after a store round trip, each dimension has the same points
// and the same extents.
TEST_F(DxfDimensionStoreRoundTrip, SharedDimensionSampleImportsTheSameAfterAStoreRoundTrip) {
  HALVANE_REQUIRE_SHARED_DATA("dxf/librecad/dim_sample.dxf");
  const std::filesystem::path source = testsupport::SharedDataDir() / "dxf" / "librecad" / "dim_sample.dxf";
  DxfStore store;
  ASSERT_TRUE(Read(store, source));
  const std::filesystem::path written = WriteStore(store, "dim_sample.dxf");
  DxfStore again;
  ASSERT_TRUE(Read(again, written));
  const auto dimsBefore = Dimensions(store), dimsAfter = Dimensions(again);
  ASSERT_EQ(dimsBefore.size(), 20u);
  ASSERT_EQ(dimsAfter.size(), dimsBefore.size());
  for (size_t i = 0; i < dimsBefore.size(); ++i) {
    EXPECT_EQ(dimsAfter[i]->type, dimsBefore[i]->type) << i;
    for (size_t p = 0; p < dimsBefore[i]->points.size(); ++p) {
      // Group 12 belongs to no kind the writer knows; the others the kind has must survive.
      if (p == 1) continue;
      if (dimsBefore[i]->points[p] == DxfPoint{}) continue;
      EXPECT_EQ(dimsAfter[i]->points[p], dimsBefore[i]->points[p]) << "dimension " << i << " group " << (11 + p);
    }
  }

  CDisegno original, roundTrip;
  original.Initialize("", nullptr);
  roundTrip.Initialize("", nullptr);
  ASSERT_EQ(DxfReadDrawing(original, source, true, {}), DxfImportOutcome::Done);
  ASSERT_EQ(DxfReadDrawing(roundTrip, written, true, {}), DxfImportOutcome::Done);
  // Every element, dimensions or what they became, in the same order with the same extents.
  const auto before = Elements(original), after = Elements(roundTrip);
  ASSERT_EQ(after.size(), before.size());
  int dimensions = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i]->GetType(), before[i]->GetType()) << "element " << i;
    if (IsDimensionType(before[i]->GetType())) ++dimensions;
    // An angle's text precision (DIMADEC) has no group in the release-12 style entry, so its text,
    // and where it fits, may change: the arc it measures may not.
    if (const CDimAngularData* angle = GetAngularDimData(*before[i])) {
      const CDimAngularData* again = GetAngularDimData(*after[i]);
      ASSERT_NE(again, nullptr) << "element " << i;
      EXPECT_NEAR(again->geo.centre.x, angle->geo.centre.x, 1e-6) << "element " << i;
      EXPECT_NEAR(again->geo.centre.y, angle->geo.centre.y, 1e-6) << "element " << i;
      EXPECT_NEAR(again->geo.radius, angle->geo.radius, 1e-6) << "element " << i;
      EXPECT_NEAR(again->geo.startAngle, angle->geo.startAngle, 1e-9) << "element " << i;
      EXPECT_NEAR(again->geo.endAngle, angle->geo.endAngle, 1e-9) << "element " << i;
      continue;
    }
    const CRettangolo a = before[i]->GetExtents(), b = after[i]->GetExtents();
    EXPECT_NEAR(b.left, a.left, 1e-6) << "element " << i;
    EXPECT_NEAR(b.bottom, a.bottom, 1e-6) << "element " << i;
    EXPECT_NEAR(b.right, a.right, 1e-6) << "element " << i;
    EXPECT_NEAR(b.top, a.top, 1e-6) << "element " << i;
  }
  EXPECT_GE(dimensions, 18);
}
