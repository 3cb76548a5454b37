// Tests of the DXF import's curve entities and element properties: degenerate lines, arcs across
// 0 degrees, whole ellipses against arcs, bulges, polyface meshes, splines by fit and control
// points, colours and lineweights, and the entities the import leaves out or keeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "../DxfImportSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/values/Segment.h"
#include "platform/strings/Text.h"

namespace dxf_import_entities_test {

using namespace dxftest;

constexpr double kPi = std::numbers::pi;
std::string N(double v) { return platform::FormatDouble(v); }

Groups LwPolyline(const std::vector<std::array<double, 3>>& vertices, int flags) {
  Groups g{{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(vertices.size())}, {70, std::to_string(flags)}};
  for (const auto& v : vertices) g.insert(g.end(), {{10, N(v[0])}, {20, N(v[1])}, {42, N(v[2])}});
  return g;
}

class DxfImportEntities : public DxfImportTest {};

TEST_F(DxfImportEntities, LinesShorterThanTheToleranceAddNothing) {
  struct Case {
    double dx, dy;
    std::size_t elements;
  };
  for (const Case& c : {Case{5e-8, 5e-8, 0}, Case{1e-7, 0, 0}, Case{2e-7, 0, 1}, Case{0, 3, 1}}) {
    auto d = Import(LineEntity(0, 0, c.dx, c.dy));
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), c.elements) << c.dx << " " << c.dy;
    if (!e.empty()) {
      EXPECT_EQ(e[0]->GetType(), kTypeLine);
    }
  }
}

TEST_F(DxfImportEntities, ArcFrom350To10SweepsTwentyDegreesThroughZero) {
  auto d = Import({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "-2"}, {40, "3"}, {50, "350"}, {51, "10"}});
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypeArc);
  CSegmento s;
  ASSERT_TRUE(e[0]->GetSegment(s, 0, false));
  ASSERT_TRUE(s.IsArc());
  EXPECT_NEAR(s.sweep, 20.0 * kPi / 180.0, 1e-9);
  EXPECT_NEAR(s.radius, 3.0, 1e-9);
  EXPECT_NEAR(s.start.x, 5 + 3 * std::cos(-10 * kPi / 180), 1e-9);
  EXPECT_NEAR(s.start.y, -2 + 3 * std::sin(-10 * kPi / 180), 1e-9);
  EXPECT_NEAR(s.end.y, -2 + 3 * std::sin(10 * kPi / 180), 1e-9);
  EXPECT_EQ(e[0]->GetSegmentCount(), 1);
}

TEST_F(DxfImportEntities, EllipseIsWholeOnlyWithinATenMillionthOfATurn) {
  struct Case {
    const char* end;
    int type;
  };
  for (const Case& c :
       {Case{"6.2831853", kTypeEllipse}, Case{"6.28", kTypeEllipticalArc}, Case{"3", kTypeEllipticalArc}}) {
    auto d = Import(
        {{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "4"}, {40, "0.5"}, {41, "0"}, {42, c.end}});
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u) << c.end;
    EXPECT_EQ(e[0]->GetType(), c.type) << c.end;
    VessaPoint centre;
    double a = 0, b = 0, rotation = 0;
    ASSERT_TRUE(e[0]->GetEllipseDefinition(centre, a, b, rotation));
    EXPECT_DOUBLE_EQ(a, 4.0);
    EXPECT_DOUBLE_EQ(b, 2.0);
    EXPECT_NEAR(rotation, kPi / 2, 1e-12);
  }
}

TEST_F(DxfImportEntities, ClosedPolylineEndsWithTheBulgeOfItsLastVertex) {
  auto d = Import(LwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 1}}, 1));
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypePolyline);
  ASSERT_EQ(e[0]->GetSegmentCount(), 4);
  CSegmento last;
  ASSERT_TRUE(e[0]->GetSegment(last, 3, false));
  ASSERT_TRUE(last.IsArc());
  EXPECT_NEAR(last.sweep, kPi, 1e-12);  // a half circle from (0, 10) back to (0, 0)
  EXPECT_NEAR(last.end.x, 0, 1e-12);
  EXPECT_NEAR(last.end.y, 0, 1e-12);
  for (int i = 0; i < 3; ++i) {
    CSegmento s;
    ASSERT_TRUE(e[0]->GetSegment(s, i, false));
    EXPECT_FALSE(s.IsArc()) << i;
  }
}

TEST_F(DxfImportEntities, BulgesBelowATenThousandthAreStraight) {
  struct Case {
    double bulge;
    bool arc;
  };
  for (const Case& c : {Case{0.00009, false}, Case{-0.00009, false}, Case{0.0002, true}, Case{-0.5, true}}) {
    auto d = Import(LwPolyline({{0, 0, c.bulge}, {10, 0, 0}}, 0));
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    CSegmento s;
    ASSERT_TRUE(e[0]->GetSegment(s, 0, false));
    EXPECT_EQ(s.IsArc(), c.arc) << c.bulge;
  }
}

// Only a polyline without vertices adds nothing: one of a single point, written as one vertex or
// as the same vertex twice, is a polyline at that point (the export writes such a path as one
// vertex, and reading it back must keep it).
TEST_F(DxfImportEntities, PolylineOfOnePointIsKept) {
  struct Case {
    int vertexCount;
    std::size_t elements;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
    Groups g{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}};
    for (int i = 0; i < c.vertexCount; ++i) g.insert(g.end(), {{0, "VERTEX"}, {8, "0"}, {10, "4"}, {20, "7"}});
    g.push_back({0, "SEQEND"});
    auto d = Import(g);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), c.elements) << c.vertexCount << " vertices";
    if (e.empty()) continue;
    EXPECT_EQ(e[0]->GetType(), kTypePolyline);
    VessaPoint start{0, 0};
    ASSERT_TRUE(e[0]->GetEndPoint(0, start));
    EXPECT_EQ(start.x, 4);
    EXPECT_EQ(start.y, 7);
  }
}

// A polyface mesh's second to fourth vertices are size records: the path runs from the first to
// the fifth.
TEST_F(DxfImportEntities, PolyfaceMeshLeavesOutItsSizeRecords) {
  Groups g{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "64"}};
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 99}, {98, 98}, {97, 97}, {5, 0}, {5, 5}})
    g.insert(g.end(), {{0, "VERTEX"}, {8, "0"}, {10, std::to_string(x)}, {20, std::to_string(y)}});
  g.push_back({0, "SEQEND"});
  auto d = Import(g);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  CPointList vertices;
  ASSERT_TRUE(e[0]->GetVertices(vertices));
  ASSERT_EQ(vertices.GetSize(), 3);
  EXPECT_EQ(vertices[1]->x, 5);
  EXPECT_EQ(vertices[2]->y, 5);
}

// Closed fit splines: the last fit point goes only when it repeats the first.
TEST_F(DxfImportEntities, ClosedFitSplineDropsOnlyARepeatedLastPoint) {
  struct Case {
    std::vector<std::pair<double, double>> fit;
    int kept;
  };
  for (const Case& c : {Case{{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 3}, Case{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4}}) {
    Groups g{{0, "SPLINE"}, {8, "0"}, {70, "1"}, {71, "3"}, {74, std::to_string(c.fit.size())}};
    for (const auto& [x, y] : c.fit) g.insert(g.end(), {{11, N(x)}, {21, N(y)}});
    auto d = Import(g);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->GetType(), kTypeSpline);
    ASSERT_NE(e[0]->GetSplineData(), nullptr);
    EXPECT_EQ(e[0]->GetSplineData()->points.GetSize(), c.kept);
    EXPECT_EQ(e[0]->GetSplineData()->closed, 1);
  }
}

// Control points go through the control construction: a path from the first to the last point
// of a clamped spline; degrees from 9 up are refused.
TEST_F(DxfImportEntities, ControlPointSplineBecomesItsPath) {
  const auto spline = [](int degree) {
    Groups g{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, std::to_string(degree)}, {73, "10"}};
    for (int i = 0; i < 10; ++i) g.insert(g.end(), {{10, std::to_string(i)}, {20, std::to_string(i % 2)}});
    return g;
  };
  auto d = Import(JoinGroups({spline(3), spline(9)}));
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypePolyline);
  CPointList vertices;
  ASSERT_TRUE(e[0]->GetVertices(vertices));
  ASSERT_GT(vertices.GetSize(), 10);
  EXPECT_NEAR(vertices[0]->x, 0, 1e-12);
  EXPECT_NEAR(vertices[vertices.GetSize() - 1]->x, 9, 1e-12);
  EXPECT_NEAR(vertices[vertices.GetSize() - 1]->y, 1, 1e-12);
}

TEST_F(DxfImportEntities, ColoursLineweightsAndLinetypeScales) {
  struct Case {
    int colour, lineweight;
    const char* scale;
    int elementColour, elementLineweight;
    float elementScale;
  };
  const Case cases[] = {{256, 25, "2", -1, 125, 2.0f},
                        {0, -3, "-0.5", -2, -1, 0.5f},
                        {300, -2, "0", 7, -2, 0.001f},
                        {5, -1, "1", 5, -1, 1.0f}};
  for (const Case& c : cases) {
    Groups g = LineEntity(0, 0, 1, 1, "0", c.colour);
    g.insert(g.end(), {{370, std::to_string(c.lineweight)}, {48, c.scale}});
    auto d = Import(g);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->GetColor(), c.elementColour) << c.colour;
    EXPECT_EQ(e[0]->GetLineweight(), c.elementLineweight) << c.lineweight;
    EXPECT_FLOAT_EQ(e[0]->GetLinetypeScale(), c.elementScale) << c.scale;
  }
}

// Entities of switched-off and frozen layers come in on their own layers (the layers keep their
// state); paper-space entities stay out.
TEST_F(DxfImportEntities, OffAndFrozenLayersKeepTheirEntitiesPaperSpaceIsSkipped) {
  const Groups layers =
      Table("LAYER", JoinGroups({LayerEntry("0", 7), LayerEntry("Hidden", -3),
                                 LayerEntry("Ice", 5, dxf::kDxfLayerFrozen), LayerEntry("Sheet", 1)}));
  Groups paper = LineEntity(0, 0, 100, 100, "Sheet");
  paper.push_back({67, "1"});
  auto d = Import(JoinGroups({LineEntity(0, 0, 1, 0, "Hidden"), LineEntity(0, 0, 2, 0, "Ice"), paper}), layers);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 2u);
  const CLayerTable& table = *d->GetContainer()->GetLayerTable();
  EXPECT_EQ(e[0]->GetLayer(), table.FindByName("Hidden"));
  EXPECT_EQ(e[1]->GetLayer(), table.FindByName("Ice"));
  EXPECT_GT(e[1]->GetLayer(), 0);
  // Both layers come in switched off, so their entities stay hidden as in the file.
  EXPECT_EQ(d->GetContainer()->GetLayerTable()->GetAt(e[0]->GetLayer())->On, 0);
  EXPECT_EQ(d->GetContainer()->GetLayerTable()->GetAt(e[1]->GetLayer())->On, 0);
  EXPECT_EQ(d->GetContainer()->GetLayerTable()->GetByName("Sheet")->On, 1);
}

// A locked layer comes in locked, so its entities stay safe from editing as in the file.
TEST_F(DxfImportEntities, LockedLayersComeInLocked) {
  const Groups layers = Table("LAYER", JoinGroups({LayerEntry("0", 7), LayerEntry("Frame", 3, dxf::kDxfLayerLocked)}));
  auto d = Import(LineEntity(0, 0, 1, 0, "Frame"), layers);
  CLayerTable& table = *d->GetContainer()->GetLayerTable();
  EXPECT_EQ(table.GetByName("Frame")->Lock, 1);
  EXPECT_EQ(table.GetByName("Frame")->On, 1);
  EXPECT_EQ(table.GetByName("0")->Lock, 0);
}

TEST_F(DxfImportEntities, PointsCirclesAndSolids) {
  auto d = Import(JoinGroups({{{0, "POINT"}, {8, "0"}, {10, "3"}, {20, "4"}},
                              {{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}},
                              {{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "0"}},
                              {{0, "SOLID"},
                               {8, "0"},
                               {10, "0"},
                               {20, "0"},
                               {11, "4"},
                               {21, "0"},
                               {12, "0"},
                               {22, "3"},
                               {13, "4"},
                               {23, "3"}}}));
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0]->GetType(), kTypePoint);
  EXPECT_EQ(e[0]->GetPointScale(), 5.0);
  EXPECT_EQ(e[1]->GetType(), kTypeCircle);
  EXPECT_EQ(e[2]->GetType(), kTypeRegion);
  // Corners 1, 2, 4, 3: the outline is the rectangle, not a bow tie.
  const CRettangolo box = e[2]->GetExtents();
  EXPECT_DOUBLE_EQ(box.Width(), 4.0);
  EXPECT_DOUBLE_EQ(box.Height(), 3.0);
  EXPECT_TRUE(e[2]->IsValidRegion());
}

// Polylines with a width come in as the filled band they cover: one region when its outline is
// simple (a closed band with its inner side as a hole), one region per segment when the band
// crosses itself; the widths a segment takes are its own, the POLYLINE's for a vertex without
// them, and a constant width (43) over all.
struct WideCase {
  const char* what;
  Groups groups;
  std::size_t regions;
  double area;  // of the first region's outer boundary
  int holes;
};

Groups OldPolyline(const Groups& header, const std::vector<Groups>& vertices) {
  Groups g{{0, "POLYLINE"}, {8, "0"}, {66, "1"}};
  g.insert(g.end(), header.begin(), header.end());
  for (const Groups& v : vertices) {
    g.insert(g.end(), {{0, "VERTEX"}, {8, "0"}});
    g.insert(g.end(), v.begin(), v.end());
  }
  g.push_back({0, "SEQEND"});
  return g;
}

TEST_F(DxfImportEntities, WidePolylinesAreTheFilledBandTheyCover) {
  Groups lShape = LwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0);
  lShape.push_back({43, "2"});
  Groups square = LwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1);
  square.push_back({43, "1"});
  // A half circle of radius 5 drawn 2 wide: the band between radii 4 and 6.
  Groups halfCircle{{0, "LWPOLYLINE"}, {8, "0"},  {90, "2"}, {70, "0"},  {43, "2"},
                    {10, "0"},         {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}};
  // Its own widths 5 are replaced by the constant width.
  Groups constantWins{{0, "LWPOLYLINE"}, {8, "0"},  {90, "2"}, {70, "0"},  {43, "2"}, {10, "0"},
                      {20, "0"},         {40, "5"}, {41, "5"}, {10, "10"}, {20, "0"}};
  Groups taper{{0, "LWPOLYLINE"}, {8, "0"},  {90, "2"}, {70, "0"},  {10, "0"},
               {20, "0"},         {40, "2"}, {41, "0"}, {10, "10"}, {20, "0"}};
  // The second segment crosses the first: the outline crosses itself.
  Groups crossing = LwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, -5, 0}}, 0);
  crossing.push_back({43, "1"});
  const std::vector<WideCase> cases{
      {"mitred corner", lShape, 1, 40.0, 0},
      {"closed square", square, 1, 121.0, 1},
      {"half circle", halfCircle, 1, 10 * kPi, 0},
      {"constant width over the vertex widths", constantWins, 1, 20.0, 0},
      {"taper to a point", taper, 1, 10.0, 0},
      {"POLYLINE default widths",
       OldPolyline({{70, "0"}, {40, "3"}, {41, "3"}}, {{{10, "0"}, {20, "0"}}, {{10, "0"}, {20, "4"}}}), 1, 12.0, 0},
      {"vertex widths over the POLYLINE's",
       OldPolyline({{70, "0"}, {40, "3"}, {41, "3"}},
                   {{{10, "0"}, {20, "0"}, {40, "1"}, {41, "1"}}, {{10, "0"}, {20, "4"}}}),
       1, 4.0, 0},
      {"crossing band", crossing, 3, 10.0, 0},
      {"seen from below: the vertex widths stay",
       OldPolyline({{70, "0"}, {210, "0"}, {220, "0"}, {230, "-1"}},
                   {{{10, "0"}, {20, "0"}, {40, "1"}, {41, "1"}}, {{10, "0"}, {20, "4"}}}),
       1, 4.0, 0},
  };
  for (const WideCase& c : cases) {
    auto d = Import(c.groups);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), c.regions) << c.what;
    for (CCadElement* r : e) {
      EXPECT_EQ(r->GetType(), kTypeRegion) << c.what;
      EXPECT_TRUE(r->IsValidRegion()) << c.what;
    }
    EXPECT_NEAR(std::fabs(RegionPathSignedArea(e[0]->GetCurve())), c.area, 1e-9 * (1 + c.area)) << c.what;
    EXPECT_EQ(e[0]->GetHoleCount(), c.holes) << c.what;
  }
}

// Without a width, or as a 3-D path, a polyline stays its centre line.
TEST_F(DxfImportEntities, PolylinesWithoutAWidthStayTheirCentreLine) {
  Groups zero = LwPolyline({{0, 0, 0}, {10, 0, 0}}, 0);
  zero.push_back({43, "0"});
  const Groups spatial = OldPolyline({{70, "8"}, {40, "2"}, {41, "2"}},
                                     {{{10, "0"}, {20, "0"}, {70, "32"}}, {{10, "5"}, {20, "0"}, {70, "32"}}});
  for (const Groups& g : {zero, spatial}) {
    auto d = Import(g);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->GetType(), kTypePolyline);
  }
}

}  // namespace dxf_import_entities_test
