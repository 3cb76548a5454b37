// Region elements: the stored record (byte-exact round trips with holes, the shared hatch byte,
// damaged records), the settings' limits, holes and their checks, the inner point, loop numbering
// and orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../ContainerTestSupport.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "kernel/curves/Curve.h"

namespace region_test {

using namespace ctest;

// The round-trip tests compare the output of two calls byte for byte, so the settings used here
// must be the same for each container written.
std::vector<std::uint8_t> WriteStream(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false, nullptr);
  return Bytes(f);
}

// Passes on the result of ReadFile: the tests expect 1 for a stream that was read and 0 for a
// damaged one.
int ReadStream(CVessaCurves& c, const std::vector<std::uint8_t>& bytes) {
  auto f = FileWith(bytes, 1);
  return c.ReadFile(*f, nullptr, true, false, false);
}

CCadElement* AddSquareRegion(CVessaCurves& c, double x, double y, double s) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeRegion, SquarePath(x, y, s), PayloadBox<CRegionData>());
  return e;
}

// The hole is a local element that dies on return, so the region cannot hold on to it and needs
// hole data of its own. Returns 1 when the hole is taken and 0 when the checks refuse it.
int AddSquareHole(CCadElement& region, double x, double y, double s, bool check = true) {
  CCadElement hole(0);
  hole.SetCurve(SquarePath(x, y, s), kTypePolyline);
  return region.AddHole(hole, check, false, 0);
}

// Offset of the region payload in a stream holding one region: found by its settings.
std::size_t FindBytes(const std::vector<std::uint8_t>& hay, const std::vector<std::uint8_t>& needle) {
  // Gives the offset of the first match, or npos when there is none, which callers test before
  // using the offset.
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : static_cast<std::size_t>(it - hay.begin());
}

TEST(RegionRecord, RegionsWithHolesReadBackToTheSameBytes) {
  CVessaCurves original;
  CCadElement* r = AddSquareRegion(original, 0, 0, 100);
  ASSERT_EQ(AddSquareHole(*r, 10, 10, 20), 1);
  ASSERT_EQ(AddSquareHole(*r, 60, 60, 30), 1);
  r->SetFillColor(5);
  r->SetFillTransparency(40);
  // Both bytes are non-zero and differ, so losing the high byte or swapping the two would show up
  // after reading.
  r->SetHatchStyle(0x0105);
  r->SetHatchScale(2.5);
  r->SetHatchAngle(0.75);
  r->GetRegionData()->showBoundary = 0;
  AddSquareRegion(original, 200, 0, 10);  // no holes
  // An element after the regions catches a region record that is read too long or too short,
  // because the line would then start at the wrong byte.
  AddLine(original, 0, 0, 5, 5);

  const auto first = WriteStream(original);
  CVessaCurves copy;
  ASSERT_EQ(ReadStream(copy, first), 1);
  // Writing the copy again compares each stored value, including those the expectations below do
  // not name.
  EXPECT_EQ(WriteStream(copy), first);

  ASSERT_EQ(copy.GetSize(), 3);
  CCadElement* back = copy.GetAt(0);
  ASSERT_EQ(back->GetType(), kTypeRegion);
  ASSERT_EQ(back->GetHoleCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(back->GetHole(i)->GetType(), kTypePolyline);
  // The hole added second starts at x 60, so this also proves that the holes keep their order.
  EXPECT_EQ(back->GetHole(1)->GetCurve(1)->extents.minX, 60);
  EXPECT_EQ(back->GetFillColor(), 5);
  EXPECT_EQ(back->GetFillTransparency(), 40);
  EXPECT_EQ(back->GetHatchStyle(), 0x0105);
  EXPECT_EQ(back->GetHatchScale(), 2.5);
  EXPECT_EQ(back->GetHatchAngle(), 0.75);
  EXPECT_EQ(back->GetRegionData()->showBoundary, 0);
  EXPECT_EQ(back->GetRegionData()->hatchCache, nullptr);
  EXPECT_EQ(copy.GetAt(1)->GetHoleCount(), 0);
}

TEST(RegionRecord, TransparencyIsFollowedByTheLowByteOfTheHatchStyle) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 10);
  // Two equal bytes make the search pattern independent of the colour's byte order.
  r->SetFillColor(0x2222);
  r->SetFillTransparency(40);
  r->SetHatchStyle(0x0105);
  const auto bytes = WriteStream(c);
  // fill colour, then transparency, the skipped byte, the hatch style (little-endian).
  EXPECT_NE(FindBytes(bytes, {0x22, 0x22, 40, 5, 5, 1}), std::string::npos);

  // A reader ignores the skipped byte.
  auto changed = bytes;
  // Offset 3 steps over the two colour bytes and the transparency byte, landing on the skipped
  // byte.
  changed[FindBytes(bytes, {0x22, 0x22, 40, 5, 5, 1}) + 3] = 0x77;
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, changed), 1);
  EXPECT_EQ(back.GetAt(0)->GetHatchStyle(), 0x0105);
  EXPECT_EQ(back.GetAt(0)->GetFillTransparency(), 40);
}

TEST(RegionRecord, DamagedRecordsFailTheStream) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 100);
  AddSquareHole(*r, 10, 10, 20);
  r->SetFillColor(0x2323);
  const auto bytes = WriteStream(c);

  // Cut inside the holes.
  CVessaCurves cut;
  EXPECT_EQ(ReadStream(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 40)), 0);

  // A hole count far beyond the data must neither loop nor allocate: the count 1 is followed by
  // the hole path's start point (10, 10) and its 5 vertices.
  std::vector<std::uint8_t> needle{1, 0, 0, 0};
  // A lone count of 1 could match in many places, so the pattern adds the raw bytes of two doubles
  // and the vertex count: 4 + 16 + 4 = 24 bytes.
  for (double v : {10.0, 10.0}) {
    std::uint8_t raw[8];
    std::memcpy(raw, &v, 8);
    needle.insert(needle.end(), raw, raw + 8);
  }
  // A closed square stores five vertices: its four corners and the first one again.
  needle.insert(needle.end(), {5, 0, 0, 0});
  const std::size_t at = FindBytes(bytes, needle);
  ASSERT_NE(at, std::string::npos);
  auto huge = bytes;
  // The four bytes make 0x7FFFFFFF, the largest positive 32-bit signed count. A check for negative
  // counts alone would let it through.
  huge[at] = 0xFF;
  huge[at + 1] = 0xFF;
  huge[at + 2] = 0xFF;
  huge[at + 3] = 0x7F;
  CVessaCurves back;
  EXPECT_EQ(ReadStream(back, huge), 0);
}

TEST(RegionSettings, LimitsAndDefaultsOfOtherElements) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 10);
  r->SetFillTransparency(150);
  EXPECT_EQ(r->GetFillTransparency(), 100);
  CCadElement* line = AddLine(c, 0, 0, 1, 1);
  // An element that is not a region ignores the setter, and the getter keeps answering 255 rather
  // than 20.
  line->SetFillTransparency(20);
  EXPECT_EQ(line->GetFillTransparency(), 255);
  EXPECT_EQ(line->GetFillColor(), -1);
  EXPECT_EQ(line->GetHatchStyle(), -1);
  EXPECT_EQ(line->GetHatchScale(), 1.0);
  EXPECT_EQ(line->GetHatchAngle(), 1.0);
  EXPECT_EQ(line->GetHoleCount(), 0);
}

TEST(RegionElement, CircleBoundaryBecomesTwoArcsFromAngleZero) {
  CCadElement circle(1);
  circle.SetCircleCurve(VessaPoint{5, 5}, 2);
  CCadElement region(2);
  ASSERT_EQ(region.SetRegion(circle, true, false, 0), 1);
  ASSERT_EQ(region.GetType(), kTypeRegion);
  // Vertices are stored as triples of x, y and bulge, so vertex n starts at index 3n. The three
  // here are (7, 5), (3, 5) and (7, 5) again, which closes the path.
  const VessaVertexArray& a = VessaCurvePath(region.GetCurve(1))->main;
  ASSERT_EQ(a.count, 3);
  EXPECT_NEAR(a.vertices[0], 7, 1e-9);
  EXPECT_NEAR(a.vertices[1], 5, 1e-9);
  EXPECT_NEAR(a.vertices[3], 3, 1e-9);
  EXPECT_NEAR(a.vertices[2], 1, 1e-9);  // half circle counter-clockwise: bulge tan(pi/4)
  // Exact comparison on purpose: the closing vertex must repeat the first one bit for bit, not
  // merely lie close to it.
  EXPECT_EQ(a.vertices[6], a.vertices[0]);
  EXPECT_EQ(a.vertices[7], a.vertices[1]);
}

TEST(RegionElement, AnOpenBoundaryIsRefusedAndResetsTheElement) {
  CCadElement line(1);
  line.SetGeometry(kTypeLine, LineCurve(0, 0, 5, 5), std::monostate{});
  CCadElement region(2);
  EXPECT_EQ(region.SetRegion(line, true, false, 0), 0);
  // A refused boundary leaves no usable region behind, so callers have to look at the result
  // before going on with the element.
  EXPECT_EQ(region.GetType(), kTypeNone);
}

TEST(RegionElement, HoleChecks) {
  struct Case {
    const char* name;
    double x, y, s;
    int expected;
  };
  // The boundary covers 0..100 and the first hole 45..65 on both axes. The case at 40 with side 40
  // spans 40..80 and so encloses that hole, while 35 with side 20 spans 35..55 and cuts its edge.
  const Case cases[] = {
      {"inside", 10, 10, 20, 1},
      {"crossing the boundary", 90, 10, 20, 0},
      {"outside", 200, 200, 5, 0},
      {"inside the first hole", 50, 50, 5, 0},
      {"around the first hole", 40, 40, 40, 0},
      {"crossing the first hole", 35, 35, 20, 0},
  };
  for (const Case& k : cases) {
    // Each case gets a new region, so a hole accepted in one case cannot influence the next.
    CVessaCurves c;
    CCadElement* r = AddSquareRegion(c, 0, 0, 100);
    ASSERT_EQ(AddSquareHole(*r, 45, 45, 20), 1);
    EXPECT_EQ(AddSquareHole(*r, k.x, k.y, k.s), k.expected) << k.name;
    EXPECT_EQ(r->GetHoleCount(), 1 + k.expected) << k.name;
  }
}

TEST(RegionElement, InsideTestAndInnerPointOfAnAnnulus) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 100);
  AddSquareHole(*r, 20, 20, 60);
  EXPECT_TRUE(r->IsInsideRegion({10, 50}));
  EXPECT_FALSE(r->IsInsideRegion({50, 50}));
  EXPECT_FALSE(r->IsInsideRegion({150, 50}));
  CPunto2D p;
  // The line y = 50 meets the outlines at x 0, 20, 80 and 100. The first stretch inside the region
  // is 0..20, whose middle is 10.
  r->GetInnerPoint(p);
  EXPECT_EQ(p.flag, 1);
  EXPECT_NEAR(p.x, 10, 1e-9);  // middle of the left ring on the line through the centre
  EXPECT_NEAR(p.y, 50, 1e-9);
  // A new hole invalidates it.
  AddSquareHole(*r, 2, 2, 5);
  // The flag value 255 marks the stored point as not valid. The new hole covers only 2..7, so the
  // point is dropped even though (10, 50) would still be inside.
  EXPECT_EQ(r->GetRegionData()->innerPoint.flag, 255);
}

TEST(RegionElement, LoopNumberingRunsOverBoundaryThenHoles) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 100);  // 4 segments
  AddSquareHole(*r, 10, 10, 20);                   // 4 segments
  int loop = 0, base = 0;
  VessaCurve* curve = nullptr;
  // Vertex numbers start at 1: 1..4 lie on the boundary and 5..8 on the hole. Loop -1 means the
  // boundary, other values are hole indices, and base is the count of vertices before the loop.
  ASSERT_TRUE(r->LocateRegionVertex(4, loop, curve, base));
  EXPECT_EQ(loop, -1);
  ASSERT_TRUE(r->LocateRegionVertex(5, loop, curve, base));
  EXPECT_EQ(loop, 0);
  EXPECT_EQ(base, 4);
  EXPECT_FALSE(r->LocateRegionVertex(9, loop, curve, base));
  // Segment numbers start at 0, unlike vertex numbers, so 4 is already the hole's first segment
  // and 8 is past the end.
  ASSERT_TRUE(r->LocateRegionSegment(4, loop, curve, base));
  EXPECT_EQ(loop, 0);
  EXPECT_FALSE(r->LocateRegionSegment(8, loop, curve, base));
  // (12, 15) is 2 away from the hole's left edge and 12 from the boundary. (99, 50) is 1 away from
  // the boundary.
  EXPECT_EQ(r->FindNearestLoop(12, 15), 0);
  EXPECT_EQ(r->FindNearestLoop(99, 50), -1);
}

TEST(RegionElement, OrientationBoundaryCounterClockwiseHolesClockwise) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 100);  // SquarePath runs counter-clockwise
  // The boundary now runs clockwise and the hole added next runs counter-clockwise, so both loops
  // are the wrong way round and normalising has to turn each of them.
  RegionPathReverse(r->GetCurve());
  AddSquareHole(*r, 10, 10, 20);
  ASSERT_LT(RegionPathSignedArea(r->GetCurve(1)), 0);
  r->NormaliseRegionOrientation();
  EXPECT_NEAR(RegionPathSignedArea(r->GetCurve(1)), 10000, 1e-6);
  EXPECT_NEAR(RegionPathSignedArea(r->GetHole(0)->GetCurve(1)), -400, 1e-6);
  EXPECT_TRUE(r->IsValidRegion());
}

TEST(RegionElement, CopiesAreDeepAndDropTheHatchLines) {
  CVessaCurves c;
  CCadElement* r = AddSquareRegion(c, 0, 0, 100);
  AddSquareHole(*r, 10, 10, 20);
  // An empty cache is enough: without one in the source, the null check on the copy would prove
  // nothing.
  r->GetRegionData()->hatchCache = std::make_unique<RegionHatchCache>();
  CCadElement copy(9);
  copy.Copy(*r);
  ASSERT_EQ(copy.GetHoleCount(), 1);
  EXPECT_NE(copy.GetHole(0), r->GetHole(0));
  EXPECT_EQ(copy.GetRegionData()->hatchCache, nullptr);
  // If both elements shared one list of holes, removing the hole here would empty the copy as
  // well.
  r->RemoveHole(0);
  EXPECT_EQ(copy.GetHoleCount(), 1);
}

}  // namespace region_test
