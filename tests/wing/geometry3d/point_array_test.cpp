// The owning 3-D point array: which copy paths keep the flag byte, stable element addresses,
// reversal, and its record against hand-written fixtures with newer, older and damaged forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../Wing3DTestSupport.h"
#include "drawing/values/Matrice.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/geometry3d/ArrayPunti3D.h"

using wingtest::Bytes;
using wingtest::FileOf;
using wingtest::Fixture;

namespace {

// The fixtures' two points: (1.5, -2.25, 1000) with flag 7 and (0.125, 0, -3) with flag 0.
CArrayPunti3D FixturePoints() {
  CArrayPunti3D a;
  a.AggiungiXYZ(1.5, -2.25, 1000, 7);
  a.AggiungiXYZ(0.125, 0, -3);
  return a;
}

// Builds a record opening: a 4-byte length, the version text without a terminator, then the given
// rest. For "v1.00" the opening takes 4 + 5 = 9 bytes, which is why the tests below cut fixtures
// at offset 9 to swap the version.
std::string WithVersion(const std::string& version, const std::string& rest) {
  std::string bytes(4, '\0');
  const std::uint32_t n = static_cast<std::uint32_t>(version.size());
  std::memcpy(bytes.data(), &n, 4);  // little-endian host, as the fixtures
  return bytes + version + rest;
}

// One digit per point, in array order; it reads clearly for flags 0 to 9, which covers the values
// used here.
std::string Flags(const CArrayPunti3D& a) {
  std::string flags;
  for (int i = 0; i < a.GetSize(); ++i) flags += static_cast<char>('0' + a.GetAt(i)->flag);
  return flags;
}

TEST(ArrayPunti3D, RecordMatchesTheHandWrittenFixtures) {
  const CArrayPunti3D a = FixturePoints();
  for (const bool withFlag : {true, false}) {
    const std::string fixture = Fixture(withFlag ? "point_array_flags.bin" : "point_array_plain.bin");
    CMioMemFile out;
    ASSERT_TRUE(a.Scrivi(&out, withFlag));
    EXPECT_EQ(Bytes(out), fixture) << withFlag;

    auto in = FileOf(fixture);
    CArrayPunti3D back;
    back.AggiungiXYZ(5, 5, 5);  // replaced by the record
    ASSERT_TRUE(back.Leggi(in.get(), withFlag));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_POINT_NEAR(*back.GetAt(0), 1.5, -2.25, 1000, 0);
    EXPECT_POINT_NEAR(*back.GetAt(1), 0.125, 0, -3, 0);
    // Without flag bytes in the record the points come back with flag 0, although the first one
    // was written from a point with flag 7.
    EXPECT_EQ(Flags(back), withFlag ? "70" : "00");
  }
}

TEST(ArrayPunti3D, EmptyArrayWritesThirteenBytes) {
  CMioMemFile out;
  ASSERT_TRUE(CArrayPunti3D().Scrivi(&out, true));
  // The thirteen bytes are the 4-byte length, the five characters of the version and a 4-byte
  // count of zero.
  EXPECT_EQ(Bytes(out), WithVersion("v1.00", std::string(4, '\0')));
  EXPECT_FALSE(CArrayPunti3D().Scrivi(nullptr, true));
}

TEST(ArrayPunti3D, CopiaClearsFlagsWhereAccodaAndAggiungiKeepThem) {
  const CArrayPunti3D source = [] {
    CArrayPunti3D s;
    s.AggiungiXYZ(1, 0, 0, 3);
    s.AggiungiXYZ(2, 0, 0, 4);
    return s;
  }();
  CArrayPunti3D copied;
  copied.Copia(source);
  CMioMemFile out;
  ASSERT_TRUE(copied.Scrivi(&out, true));
  const std::string bytes = Bytes(out);
  // Points start at byte 13 and take 25 bytes each with the flag last, so the two flags sit at
  // bytes 37 and 62.
  EXPECT_EQ(bytes[13 + 24], '\0');
  EXPECT_EQ(bytes[13 + 25 + 24], '\0');
  CArrayPunti3D assigned;
  // Array assignment clears the flags like Copia, unlike assignment of a single point, which keeps
  // its flag.
  assigned = source;
  EXPECT_EQ(Flags(assigned), "00");

  CArrayPunti3D kept;
  kept.Accoda(source);
  kept.AccodaInverso(source);
  kept.Aggiungi(*source.GetAt(0));
  kept.InserisciAt(0, *source.GetAt(1));
  // The pieces are the point inserted in front, the source in order, the source reversed and the
  // single point added last.
  EXPECT_EQ(Flags(kept),
            "4"
            "34"
            "43"
            "3");
  // The forward and reversed copies meet at the same point, and both are kept: appending does not
  // merge equal neighbours.
  EXPECT_EQ(kept.GetAt(2)->x, 2.0);
  EXPECT_EQ(kept.GetAt(3)->x, 2.0);
}

TEST(ArrayPunti3D, PointersStayValidAndReversalSwapsContents) {
  CArrayPunti3D a;
  CPunto3D* first = a.AggiungiNuovo();
  first->x = 1;
  first->flag = 9;
  for (int i = 2; i <= 200; ++i) a.AggiungiXYZ(i, 0, 0, 1);
  EXPECT_EQ(a.GetAt(0), first);  // growing the array never moves a point
  // Index 5 holds x 6, so 7 moves into its place. The indices -1 and 500 are out of range and must
  // change nothing, which leaves 199 of the 200 points.
  a.RemoveAt(5);
  a.RemoveAt(-1);
  a.RemoveAt(500);
  EXPECT_EQ(a.GetSize(), 199);
  EXPECT_EQ(a.GetAt(5)->x, 7.0);

  a.Inverti();
  EXPECT_EQ(a.GetAt(0), first);  // the address keeps its index, the content moved
  EXPECT_EQ(first->x, 200.0);
  EXPECT_EQ(first->flag, 1);
  EXPECT_EQ(a.GetAt(198)->x, 1.0);
  EXPECT_EQ(a.GetAt(198)->flag, 9);  // the flag travels with its point
  EXPECT_EQ(a.GetAt(199), nullptr);
  EXPECT_EQ(a.GetAt(-1), nullptr);

  // The number of points to append has to be fixed before the first one is added, since the source
  // grows along with the target. The returned 199 equals both the old size and the number
  // appended.
  EXPECT_EQ(a.Accoda(a), 199);  // appending itself doubles it
  EXPECT_EQ(a.GetSize(), 398);
  EXPECT_EQ(a.GetAt(199)->x, 200.0);
}

TEST(ArrayPunti3D, TransformMovesEveryPoint) {
  CArrayPunti3D a = FixturePoints();
  CMatrice3D m;
  m.Scale(2, 2, 2, 0);
  a.Trasforma(m);
  EXPECT_POINT_NEAR(*a.GetAt(0), 3, -4.5, 2000, 0);
  EXPECT_POINT_NEAR(*a.GetAt(1), 0.25, 0, -6, 0);
}

TEST(ArrayPunti3D, NewerVersionIsRefusedWithItsMessageAndLeavesTheArray) {
  // The sink has to be in place before the read, because it records the messages that the checks
  // below inspect.
  platform::ScopedRecordingSink sink;
  const std::string fixture = Fixture("point_array_plain.bin");
  auto in = FileOf(WithVersion("v1.01", fixture.substr(9)));
  CArrayPunti3D a;
  a.AggiungiXYZ(4, 5, 6);
  EXPECT_FALSE(a.Leggi(in.get(), false));
  // The point added beforehand is still there, so a refused record must not empty the array first.
  ASSERT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a.GetAt(0)->x, 4.0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(platform::kStrMatrixNewerVersion, {std::string()}));
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
}

TEST(ArrayPunti3D, OlderVersionIsReadAsTheCurrentForm) {
  platform::ScopedRecordingSink sink;
  const std::string fixture = Fixture("point_array_plain.bin");
  // All three texts sort before "v1.00", including "v1.0", which is merely shorter. The empty
  // version makes the record start with a zero length directly followed by the count.
  for (const char* older : {"v0.99", "v1.0", ""}) {
    auto in = FileOf(WithVersion(older, fixture.substr(9)));
    CArrayPunti3D a;
    ASSERT_TRUE(a.Leggi(in.get(), false)) << older;
    EXPECT_EQ(a.GetSize(), 2);
  }
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(ArrayPunti3D, DamagedRecordsAreRefusedWithTheFormatMessage) {
  const std::string fixture = Fixture("point_array_flags.bin");
  // The count sits right after the 9-byte version text; only those four bytes are replaced, the
  // points stay as they were.
  auto withCount = [&](std::int32_t n) {
    std::string b = fixture;
    std::memcpy(b.data() + 9, &n, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool withFlag;
  };
  // The flagged fixture holds two points of 25 bytes. The huge count times 25 does not fit in 32
  // bits, so a size check done in that width would wrap around. The plain fixture offers 48 bytes
  // where 50 are needed, the 11-byte record ends after two of the four count bytes, and the 6-byte
  // one after two characters of the version.
  const Case cases[] = {
      {"count beyond the bytes", withCount(3), true},
      {"negative count", withCount(-1), true},
      {"huge count", withCount(0x7fffffff), true},
      {"last point cut short", fixture.substr(0, fixture.size() - 1), true},
      {"flag bytes expected but absent", Fixture("point_array_plain.bin"), true},
      {"count missing", fixture.substr(0, 11), true},
      {"version text cut short", fixture.substr(0, 6), false},
  };
  for (const Case& c : cases) {
    // A new sink for each row makes the single expected message belong to that row alone.
    platform::ScopedRecordingSink sink;
    auto in = FileOf(c.bytes);
    CArrayPunti3D a;
    a.AggiungiXYZ(4, 5, 6);
    EXPECT_FALSE(a.Leggi(in.get(), c.withFlag)) << c.what;
    EXPECT_EQ(a.GetSize(), 1) << c.what;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrUnknownFileFormat)) << c.what;
  }
}

}  // namespace
