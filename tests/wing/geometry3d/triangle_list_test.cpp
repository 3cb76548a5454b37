// The owning triangle list: its record against a hand-written fixture (newer and damaged forms
// included), the copy paths that take vertices only, flipping, clean-up, grid rounding and the
// list box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../Wing3DTestSupport.h"
#include "drawing/values/Matrice.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/geometry3d/ArrayOggetti3D.h"

using wingtest::Bytes;
using wingtest::FileOf;
using wingtest::Fixture;
using wingtest::P;

namespace {

// Fills lists through a helper and checks what survives each operation: writing and reading the
// record, appending, copying, flipping, cleaning, rounding and transforming. The helper returns
// the triangle that the list owns, so a test can go on changing it in place, which is how stale
// caches are set up. Records pass through memory files and are compared byte by byte with the
// fixture; for refused records a recording sink, created before the read, catches the message.
CTriangolo3D* Add(CArrayOggetti3D& list, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D* t = list.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  return t;
}

// The fixture's two triangles.
void FillFixtureTriangles(CArrayOggetti3D& list) {
  Add(list, P(0, 0, 0), P(10, 0, 0), P(0, 5, 0));
  Add(list, P(1, 2, 3), P(-4, 0.5, 6), P(7, 8, -9));
}

TEST(ArrayOggetti3D, RecordMatchesTheHandWrittenFixture) {
  CArrayOggetti3D list;
  FillFixtureTriangles(list);
  list.GetAt(0)->SetMark(4);  // the record holds vertices only
  CMioMemFile out;
  ASSERT_TRUE(list.Scrivi(&out));
  const std::string fixture = Fixture("triangle_list.bin");
  EXPECT_EQ(Bytes(out), fixture);

  auto in = FileOf(fixture);
  CArrayOggetti3D back;
  // A triangle already in the list shows that reading replaces the content: appending would give
  // three instead of two.
  Add(back, P(9, 9, 9), P(8, 8, 8), P(7, 7, 7));
  ASSERT_TRUE(back.Leggi(in.get()));
  ASSERT_EQ(back.GetSize(), 2);
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 3; ++k) {
      // Distance exactly 0: coordinates must come back without any rounding.
      EXPECT_EQ(back.GetAt(i)->v[k].DistanzaManhattan(list.GetAt(i)->v[k]), 0.0) << i << " " << k;
    }
  EXPECT_EQ(back.GetAt(0)->Mark(), 0);
  EXPECT_FALSE(back.Scrivi(nullptr));
  EXPECT_FALSE(back.Leggi(nullptr));
}

TEST(ArrayOggetti3D, EmptyListWritesThirteenBytes) {
  CMioMemFile out;
  ASSERT_TRUE(CArrayOggetti3D().Scrivi(&out));
  // The record starts with nine header bytes, followed by a four-byte count, here zero.
  EXPECT_EQ(Bytes(out), Fixture("triangle_list.bin").substr(0, 9) + std::string(4, '\0'));
}

TEST(ArrayOggetti3D, NewerVersionEmptiesTheListAfterItsMessage) {
  platform::ScopedRecordingSink sink;
  std::string bytes = Fixture("triangle_list.bin");
  // Only the last header byte changes. The count and the triangles stay valid, so the version
  // alone causes the refusal.
  bytes[8] = '1';  // "v1.01"
  auto in = FileOf(bytes);
  CArrayOggetti3D list;
  // Filled beforehand so that the size of 0 after the failed read proves the list was emptied, not
  // merely left empty.
  FillFixtureTriangles(list);
  EXPECT_FALSE(list.Leggi(in.get()));
  EXPECT_EQ(list.GetSize(), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrMatrixNewerVersion, {std::string()}));
}

TEST(ArrayOggetti3D, DamagedRecordsAreRefusedWithTheFormatMessage) {
  const std::string fixture = Fixture("triangle_list.bin");
  // Overwrites the count at offset 9, just after the header, and leaves the length as it is. A
  // count of 3 then claims one triangle more than the two the bytes hold.
  auto withCount = [&](std::int32_t n) {
    std::string b = fixture;
    std::memcpy(b.data() + 9, &n, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each row must end the same way: false, an empty list and exactly one message. A count has to
  // be checked against the bytes present before it is used to size anything, or the huge one would
  // ask for an enormous list.
  const Case cases[] = {
      {"count beyond the bytes", withCount(3)}, {"negative count", withCount(-2)},
      {"huge count", withCount(0x7fffffff)},    {"last triangle cut short", fixture.substr(0, fixture.size() - 8)},
      {"count missing", fixture.substr(0, 10)}, {"nothing at all", std::string()},
  };
  for (const Case& c : cases) {
    // A new sink for each row, so the count of one message is not mixed with those of earlier
    // rows.
    platform::ScopedRecordingSink sink;
    auto in = FileOf(c.bytes);
    CArrayOggetti3D list;
    FillFixtureTriangles(list);
    EXPECT_FALSE(list.Leggi(in.get())) << c.what;
    EXPECT_EQ(list.GetSize(), 0) << c.what;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrUnknownFileFormat)) << c.what;
  }
}

TEST(ArrayOggetti3D, CopiesTakeTheVerticesOnly) {
  CArrayOggetti3D source;
  CTriangolo3D* s = Add(source, P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
  (void)s->GetNormale();  // cached as +z
  s->v[1] = P(-1, 0, 0);  // written without Invalida: the source keeps answering +z
  s->SetMark(7);
  s->Extra(0) = P(5, 5, 5);
  s->UserValue(0) = 3;
  // Confirms that the source really holds a stale normal. Otherwise the copy's -z below would
  // prove nothing about where it came from.
  EXPECT_POINT_NEAR(s->GetNormale(), 0, 0, 1, 0);

  CArrayOggetti3D copy;
  copy.Accoda(source);
  const CTriangolo3D& c = *copy.GetAt(0);
  EXPECT_EQ(c.v[1].x, -1.0);
  EXPECT_POINT_NEAR(c.GetNormale(), 0, 0, -1, 0);  // computed from its own vertices
  EXPECT_EQ(c.Mark(), 0);
  EXPECT_EQ(c.Extra(0).x, 0.0);
  EXPECT_EQ(c.UserValue(0), 0);

  CArrayOggetti3D flipped;
  // Exchanging two vertices reverses the turning direction, so the normal goes from -z back to +z.
  flipped.AccodaRibaltati(copy);
  EXPECT_POINT_NEAR(flipped.GetAt(0)->GetNormale(), 0, 0, 1, 0);
  EXPECT_EQ(flipped.GetAt(0)->v[0].x, -1.0);  // V0 and V1 exchanged
  EXPECT_EQ(flipped.GetAt(0)->v[1].x, 0.0);

  flipped.Copia(source);
  // One triangle, not two: Copia replaces the flipped one, where Accoda would add to it.
  EXPECT_EQ(flipped.GetSize(), 1);
  EXPECT_EQ(flipped.GetAt(0)->v[1].x, -1.0);
}

TEST(ArrayOggetti3D, LargeAndSelfAppendKeepOrder) {
  CArrayOggetti3D list;
  constexpr int kMany = 600;  // beyond the size at which the copy is pre-sized
  for (int i = 0; i < kMany; ++i) Add(list, P(i, 0, 0), P(i + 1, 0, 0), P(i, 1, 0));
  CTriangolo3D* first = list.GetAt(0);
  // The list is source and target at once. The number to copy must be fixed before the first
  // append, or the end would recede with each new triangle.
  list.Accoda(list);
  ASSERT_EQ(list.GetSize(), 2 * kMany);
  EXPECT_EQ(list.GetAt(0), first);  // existing triangles never move
  // Indices at both ends and around the seam: 600 must repeat triangle 0, and 1199 must repeat
  // triangle 599.
  for (const int i : {0, 1, kMany - 1, kMany, kMany + 1, 2 * kMany - 1})
    EXPECT_EQ(list.GetAt(i)->v[0].x, static_cast<double>(i % kMany)) << i;
  // Copying a list onto itself must keep its content; emptying the target first would destroy the
  // source.
  list.Copia(list);
  EXPECT_EQ(list.GetSize(), 2 * kMany);
  EXPECT_EQ(list.GetAt(kMany + 5)->v[0].x, 5.0);
}

TEST(ArrayOggetti3D, DegenerateTrianglesGoInOrder) {
  CArrayOggetti3D list;
  Add(list, P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
  Add(list, P(0, 0, 0), P(1, 0, 0), P(2, 0, 0));  // flat
  Add(list, P(5, 0, 0), P(6, 0, 0), P(5, 1, 0));
  Add(list, P(0, 0, 0), P(5e-8, 0, 0), P(0, 1, 0));  // coincident vertices
  Add(list, P(9, 0, 0), P(10, 0, 0), P(9, 1, 0));
  // The first vertices have x = 0, 5 and 9 in the good triangles, so the checks below show both
  // which ones stay and that their order holds.
  list.EliminaDegeneri();
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.GetAt(0)->v[0].x, 0.0);
  EXPECT_EQ(list.GetAt(1)->v[0].x, 5.0);
  EXPECT_EQ(list.GetAt(2)->v[0].x, 9.0);
}

TEST(ArrayOggetti3D, GridRoundingByDecimals) {
  CArrayOggetti3D list;
  Add(list, P(1.234567, -1.2351, 0), P(1, 0, 0), P(0, 1, 0));
  list.ArrotondaAGriglia(2);
  // Rounding goes to the nearest step of 0.01, also below zero: -1.2351 becomes -1.24, not -1.23.
  EXPECT_POINT_NEAR(list.GetAt(0)->v[0], 1.23, -1.24, 0, 1e-12);
  list.ArrotondaAGriglia(-1);  // a grid of 10
  // The second call starts from the rounded 1.23 and -1.24; both are nearer to 0 than to a full
  // step of 10.
  EXPECT_POINT_NEAR(list.GetAt(0)->v[0], 0, 0, 0, 0);
  EXPECT_POINT_NEAR(list.GetAt(0)->v[2], 0, 0, 0, 0);
}

TEST(ArrayOggetti3D, BoxComesFromTheVertices) {
  CArrayOggetti3D list;
  EXPECT_TRUE(list.GetBox().IsVuoto());
  CTriangolo3D* t = Add(list, P(1, 2, 3), P(4, 5, 6), P(-1, 0, 2));
  (void)t->GetBox();
  t->v[2] = P(-7, 0, 2);  // the triangle's cached box is stale now; the list's must not be
  const CBox3D& b = list.GetBox();
  EXPECT_EQ(b.xmin, -7.0);
  EXPECT_EQ(b.xmax, 4.0);
  EXPECT_EQ(b.ymin, 0.0);
  EXPECT_EQ(b.zmax, 6.0);

  Add(list, P(0, 0, 0), P(0, 0, 0), P(0, 0, 50));  // adding a triangle changes the list's extent
  // The list was already asked for its box, so an answer kept from then would still say 6.
  EXPECT_EQ(list.GetBox().zmax, 50.0);

  CMatrice3D m;
  m.Translate(100, 0, 0, 0);
  list.Trasforma(m);
  // The stale-cache vertex at x = -7 moved by 100.
  EXPECT_EQ(list.GetBox().xmin, 93.0);
  EXPECT_EQ(list.GetAt(0)->GetBox().xmin, 93.0);  // each triangle invalidated too
}

}  // namespace
