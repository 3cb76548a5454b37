// Tests of the DXF reader's entities: arrays kept in reverse, extrusions turned into world
// coordinates, INSERTs of unknown blocks, DIMENSION overrides, MTEXT pieces and long values.
#include <gtest/gtest.h>

#include "../DxfTestFiles.h"
#include "dxf/reader/DxfReader.h"
#include "platform/messages/Message.h"

using namespace dxf;
using namespace dxftest;

namespace {

// A store read from a file whose ENTITIES section holds groups.
void ReadEntities(DxfStore& store, const Groups& groups) {
  platform::ScopedRecordingSink sink;
  ASSERT_TRUE(Read(store, WriteDxf(DxfText(File({Section("ENTITIES", groups)})))));
}

const DxfEntity& Only(const DxfStore& store, DxfEntityKind kind) {
  const auto found = OfKind(store, kind);
  EXPECT_EQ(found.size(), 1u);
  static const DxfEntity none{};
  return found.empty() ? none : *found[0];
}

}  // namespace

TEST(DxfReaderEntities, ArraysHoldTheLastItemReadFirst) {
  DxfStore store;
  ReadEntities(
      store, {{0, "LWPOLYLINE"}, {90, "3"},     {70, "1"}, {10, "0"},       {20, "0"},     {42, "0.5"},   {10, "10"},
              {20, "0"},         {10, "10"},    {20, "5"}, {0, "POLYLINE"}, {70, "0"},     {0, "VERTEX"}, {10, "1"},
              {20, "2"},         {0, "VERTEX"}, {10, "3"}, {20, "4"},       {0, "SEQEND"}, {0, "SPLINE"}, {71, "2"},
              {40, "0"},         {40, "1"},     {10, "0"}, {20, "0"},       {10, "5"},     {20, "6"},     {0, "LEADER"},
              {10, "1"},         {20, "1"},     {10, "2"}, {20, "3"}});
  const auto polylines = OfKind(store, DxfEntityKind::Polyline);
  ASSERT_EQ(polylines.size(), 2u);
  const auto& lw = std::get<DxfPolylineData>(polylines[0]->data);
  EXPECT_EQ(lw.vertices, (std::vector<DxfPolylineVertex>{{10, 5, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0.5}}));
  EXPECT_EQ(lw.flags, kDxfPolylineClosed);
  const auto& old = std::get<DxfPolylineData>(polylines[1]->data);
  EXPECT_EQ(old.vertices, (std::vector<DxfPolylineVertex>{{3, 4, 0, 0}, {1, 2, 0, 0}}));
  const auto& spline = std::get<DxfSplineData>(Only(store, DxfEntityKind::Spline).data);
  EXPECT_EQ(spline.knots, (std::vector<double>{1, 0}));
  EXPECT_EQ(spline.controlPoints, (std::vector<DxfPoint>{{5, 6, 0}, {0, 0, 0}}));
  EXPECT_EQ(spline.degree, 2);
  EXPECT_DOUBLE_EQ(spline.fitTolerance, 1e-7);
  const auto& leader = std::get<DxfLeaderData>(Only(store, DxfEntityKind::Leader).data);
  EXPECT_EQ(leader.vertices, (std::vector<DxfPolylineVertex>{{2, 3, 0, 0}, {1, 1, 0, 0}}));
}

// Object coordinates become world coordinates: seen from below (0, 0, -1) x flips and turns run
// the other way; an extrusion (0, 0, 0) is the world plane and moves nothing.
TEST(DxfReaderEntities, ExtrusionMovesPlanarEntitiesIntoTheWorldPlane) {
  const Groups down{{210, "0"}, {220, "0"}, {230, "-1"}};
  const Groups none{{210, "0"}, {220, "0"}, {230, "0"}};
  Groups groups{{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}};
  groups.insert(groups.end(), down.begin(), down.end());
  groups.insert(groups.end(), {{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}});
  groups.insert(groups.end(), none.begin(), none.end());
  groups.insert(groups.end(), {{0, "ARC"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "30"}, {51, "90"}});
  groups.insert(groups.end(), down.begin(), down.end());
  groups.insert(groups.end(), {{0, "INSERT"}, {2, "X"}, {10, "4"}, {20, "1"}, {50, "30"}});
  groups.insert(groups.end(), down.begin(), down.end());
  groups.insert(groups.end(), {{0, "LWPOLYLINE"}, {10, "1"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "0"}});
  groups.insert(groups.end(), down.begin(), down.end());
  groups.insert(groups.end(), {{0, "TEXT"}, {1, "t"}, {10, "7"}, {20, "3"}, {50, "10"}});
  groups.insert(groups.end(), none.begin(), none.end());
  DxfStore store;
  ReadEntities(store, groups);
  for (const auto& e : store.Entities().entities) EXPECT_EQ(e.header.extrusion, (DxfPoint{0, 0, 1}));
  const auto circles = OfKind(store, DxfEntityKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(std::get<DxfCircleData>(circles[0]->data).centre, (DxfPoint{-5, 2, 0}));
  EXPECT_EQ(std::get<DxfCircleData>(circles[1]->data).centre, (DxfPoint{5, 2, 0}));
  const auto& arc = std::get<DxfArcData>(Only(store, DxfEntityKind::Arc).data);
  EXPECT_NEAR(arc.centre.x, -1, 1e-12);
  EXPECT_NEAR(arc.startAngle, 90, 1e-9);
  EXPECT_NEAR(arc.endAngle, 150, 1e-9);
  const auto& insert = std::get<DxfInsertData>(Only(store, DxfEntityKind::Insert).data);
  EXPECT_NEAR(insert.insertion.x, -4, 1e-12);
  EXPECT_EQ(insert.scaleX, -1);
  EXPECT_NEAR(insert.rotation, -30, 1e-9);
  const auto& lw = std::get<DxfPolylineData>(Only(store, DxfEntityKind::Polyline).data);
  ASSERT_EQ(lw.vertices.size(), 2u);
  EXPECT_NEAR(lw.vertices[1].x, -1, 1e-12);
  EXPECT_EQ(lw.vertices[1].bulge, -1);  // the arc turns the other way in the world
  const auto& text = std::get<DxfTextData>(Only(store, DxfEntityKind::Text).data);
  EXPECT_EQ(text.insertion, (DxfPoint{7, 3, 0}));
  EXPECT_EQ(text.rotation, 10);
}

// A tilted plane: the normal (1, 0, 0) maps object x to world y and object y to world z.
TEST(DxfReaderEntities, TiltedExtrusionFollowsTheArbitraryAxisRule) {
  DxfStore store;
  ReadEntities(store, {{0, "CIRCLE"}, {10, "2"}, {20, "3"}, {30, "4"}, {40, "1"}, {210, "1"}, {220, "0"}, {230, "0"}});
  const auto& c = std::get<DxfCircleData>(Only(store, DxfEntityKind::Circle).data).centre;
  EXPECT_NEAR(c.x, 4, 1e-12);
  EXPECT_NEAR(c.y, 2, 1e-12);
  EXPECT_NEAR(c.z, 3, 1e-12);
}

TEST(DxfReaderEntities, InsertOfUndefinedBlockGetsMissingHandleAndKeepsName) {
  DxfStore store;
  ReadEntities(store, {{0, "INSERT"}, {2, "Nowhere"}, {10, "1"}, {20, "2"}, {41, "2"}});
  const auto& insert = std::get<DxfInsertData>(Only(store, DxfEntityKind::Insert).data);
  EXPECT_EQ(insert.block, kDxfMissingBlock);
  EXPECT_EQ(insert.blockName, "Nowhere");
  EXPECT_EQ(insert.scaleX, 2);
  EXPECT_EQ(insert.scaleY, 1);
}

TEST(DxfReaderEntities, DimensionStyleOverridesFromExtendedData) {
  DxfStore store;
  ReadEntities(store, {{0, "DIMENSION"}, {1, "<>"},    {3, "ISO"},    {10, "1"},        {20, "2"},
                       {13, "5"},        {23, "6"},    {70, "32"},    {1001, "ACAD"},   {1000, "DSTYLE"},
                       {1002, "{"},      {1070, "41"}, {1040, "3.5"}, {1070, "75"},     {1070, "7"},
                       {1070, "176"},    {1070, "3"},  {1070, "3"},   {1000, "MyPost"}, {1002, "}"}});
  const auto& d = std::get<DxfDimensionData>(Only(store, DxfEntityKind::Dimension).data);
  EXPECT_EQ(d.text, "<>");
  EXPECT_EQ(d.styleName, "ISO");
  EXPECT_EQ(d.definition, (DxfPoint{1, 2, 0}));
  EXPECT_EQ(d.points[2], (DxfPoint{5, 6, 0}));
  EXPECT_EQ(d.type, 32);
  const auto& o = d.overrides;
  EXPECT_EQ(o.vars.reals[kDimAsz], 3.5);
  EXPECT_EQ(o.present[kDimPresentReals + kDimAsz], 1);
  EXPECT_EQ(o.vars.ints[kDimSe1], 1);  // a switch: 7 is stored as 1
  EXPECT_EQ(o.present[kDimPresentInts + kDimSe1], 1);
  EXPECT_EQ(o.dimClrD, 3);
  EXPECT_EQ(o.present[kDimPresentClrD], 1);
  EXPECT_EQ(o.strings[kDimPost], "MyPost");
  EXPECT_EQ(o.present[kDimPresentReals + kDimTxt], 0);
}

TEST(DxfReaderEntities, MTextPiecesJoinInFileOrderAndAttachmentBecomesAlignment) {
  DxfStore store;
  const std::string piece(250, 'a');
  Groups groups{{0, "MTEXT"}, {71, "5"}, {50, "30"}};
  for (int i = 0; i < 9; ++i) groups.push_back({3, std::string(1, static_cast<char>('A' + i)) + piece});
  groups.push_back({1, "end"});
  ReadEntities(store, groups);
  const auto& t = std::get<DxfTextData>(Only(store, DxfEntityKind::MText).data);
  ASSERT_EQ(t.text.size(), 9 * 251 + 3u);  // nine pieces of 251 bytes and the last one, whole
  EXPECT_EQ(t.text.substr(t.text.size() - 4), "aend");
  EXPECT_EQ(t.text.substr(0, 2), "Aa");
  EXPECT_EQ(t.text.substr(251, 2), "Ba");
  EXPECT_EQ(t.alignment, 513);  // middle centre
  EXPECT_EQ(t.rotation, 30);
}

// Group 41 is the reference rectangle's width (kept in the record's width factor field, where the
// lines wrap); the "101 Embedded Object" part of newer files repeats 10/11/40/41 with other
// meanings and never replaces the entity's own values.
TEST(DxfReaderEntities, MTextKeepsItsOwnFrameOverTheEmbeddedObject) {
  DxfStore store;
  ReadEntities(store, {{0, "MTEXT"},
                       {10, "5"},
                       {20, "6"},
                       {40, "2.5"},
                       {41, "20"},
                       {1, "label"},
                       {101, "Embedded Object"},
                       {70, "1"},
                       {10, "1"},
                       {20, "0"},
                       {11, "63"},
                       {21, "24"},
                       {40, "180"},
                       {41, "12"},
                       {0, "LINE"},
                       {10, "7"},
                       {11, "8"}});
  const auto& t = std::get<DxfTextData>(Only(store, DxfEntityKind::MText).data);
  EXPECT_EQ(t.insertion.x, 5);
  EXPECT_EQ(t.insertion.y, 6);
  EXPECT_EQ(t.height, 2.5);
  EXPECT_EQ(t.widthFactor, 20);
  EXPECT_EQ(t.alignmentPoint.x, 0);
  EXPECT_EQ(t.alignmentPoint.y, 0);
  EXPECT_EQ(t.text, "label");
  EXPECT_EQ(std::get<DxfLineData>(Only(store, DxfEntityKind::Line).data).end.x, 8);
}

// A value far longer than any line buffer is kept whole, and the groups after it are still read in
// step.
TEST(DxfReaderEntities, ThreeThousandCharacterLineKeepsFileInStep) {
  DxfStore store;
  ReadEntities(store, {{0, "TEXT"}, {1, std::string(3000, 'x')}, {10, "1"}, {0, "LINE"}, {10, "7"}, {11, "8"}});
  const auto& text = std::get<DxfTextData>(Only(store, DxfEntityKind::Text).data);
  EXPECT_FALSE(text.text.empty());
  EXPECT_EQ(text.text, std::string(text.text.size(), 'x'));
  EXPECT_EQ(text.text.size(), 3000u);
  EXPECT_EQ(text.insertion.x, 1);
  EXPECT_EQ(std::get<DxfLineData>(Only(store, DxfEntityKind::Line).data).end.x, 8);
}

TEST(DxfReaderEntities, EntityOnUndefinedLayerCreatesThatLayer) {
  DxfStore store;
  ReadEntities(store, {{0, "POINT"}, {8, "Dots"}, {62, "3"}, {10, "1"}, {0, "HATCH"}, {8, "H"}, {0, "POINT"}});
  ASSERT_EQ(store.Layers().size(), 1u);
  const auto& layer = store.Layers()[0];
  EXPECT_EQ(layer.name, "Dots");
  EXPECT_EQ(layer.colour, kDxfColourWhite);
  EXPECT_EQ(layer.visible, 1);
  const auto points = OfKind(store, DxfEntityKind::Point);
  ASSERT_EQ(points.size(), 2u);  // the HATCH between them is passed over
  EXPECT_EQ(points[0]->header.layer, layer.handle);
  EXPECT_EQ(points[0]->header.colour, 3);
  EXPECT_EQ(points[1]->header.layer, 0u);
  EXPECT_EQ(points[1]->header.colour, kDxfColourByLayer);
}

TEST(DxfReaderEntities, TextJustificationFillsLowAndHighByte) {
  DxfStore store;
  ReadEntities(store, {{0, "TEXT"}, {73, "3"}, {72, "2"}, {11, "4"}, {21, "5"}, {1, "R"}});
  const auto& t = std::get<DxfTextData>(Only(store, DxfEntityKind::Text).data);
  EXPECT_EQ(t.alignment, (3 << kDxfVerticalShift) | 2);
  EXPECT_EQ(t.alignmentPoint, (DxfPoint{4, 5, 0}));
}

// A face's outline runs round its corners and back to the first: a square face is a closed
// polyline of its four corners, a triangle (fourth corner on the third) of its three; with edge
// flags the last corner is left out and the outline stays open.
TEST(DxfReaderEntities, FacesAreClosedOutlinesOfTheirCorners) {
  const auto face = [](const char* fourthX, const char* flags) {
    return Groups{{0, "3DFACE"}, {8, "0"},  {10, "0"},     {20, "0"}, {11, "4"},  {21, "0"},
                  {12, "4"},     {22, "3"}, {13, fourthX}, {23, "3"}, {70, flags}};
  };
  Groups groups;
  for (const Groups& g : {face("0", "0"), face("4", "0"), face("0", "1")})
    groups.insert(groups.end(), g.begin(), g.end());
  DxfStore store;
  ReadEntities(store, groups);
  const auto faces = OfKind(store, DxfEntityKind::Polyline);
  ASSERT_EQ(faces.size(), 3u);
  const auto& square = std::get<DxfPolylineData>(faces[0]->data);
  EXPECT_EQ(square.vertices, (std::vector<DxfPolylineVertex>{{0, 3, 0, 0}, {4, 3, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(square.flags, kDxfPolylineClosed);
  const auto& triangle = std::get<DxfPolylineData>(faces[1]->data);
  EXPECT_EQ(triangle.vertices, (std::vector<DxfPolylineVertex>{{4, 3, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(triangle.flags, kDxfPolylineClosed);
  const auto& flagged = std::get<DxfPolylineData>(faces[2]->data);
  EXPECT_EQ(flagged.vertices.size(), 3u);
  EXPECT_EQ(flagged.flags, 0);
}

// Coordinates before the first x of a list have no vertex to land on: they are dropped, not
// written through an empty list.
TEST(DxfReaderEntities, ACoordinateBeforeTheFirstVertexIsDropped) {
  DxfStore store;
  ReadEntities(store, {{0, "LWPOLYLINE"}, {90, "2"}, {20, "7"}, {30, "1"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"}});
  const auto& lw = std::get<DxfPolylineData>(Only(store, DxfEntityKind::Polyline).data);
  EXPECT_EQ(lw.vertices, (std::vector<DxfPolylineVertex>{{3, 4, 0, 0}, {1, 2, 0, 0}}));
}
