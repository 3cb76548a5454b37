// The binary airfoil files: the two hand-written golden files of the documented layout, the
// header-only read, the silent refusal of the other version, and files damaged after the header
// (cut short anywhere, or counts and string lengths beyond the bytes left) refused with the
// unknown-format message, leaving the record as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"

namespace {

std::filesystem::path Golden(const char* name) { return testsupport::FixtureDir() / "wing" / name; }

// Every value differs from what the golden files hold, and the surfaces are uneven, one upper
// point against none below, so a reader that stores even part of a refused file shows up in
// ExpectMarked.
CProfilo Marked() {
  CProfilo p;
  p.name_ = "before";
  p.note_ = "old note";
  p.maxCamber_ = 7.0;
  p.upper_.AddXY(1, 2, 1);
  return p;
}

// ASSERT_EQ returns from this helper only, so the calling loop goes on with its next file; what
// names the file in the failure text.
void ExpectMarked(const CProfilo& p, const std::string& what) {
  EXPECT_EQ(p.name_, "before") << what;
  EXPECT_EQ(p.note_, "old note") << what;
  EXPECT_EQ(p.maxCamber_, 7.0) << what;
  ASSERT_EQ(p.upper_.GetSize(), 1) << what;
  EXPECT_EQ(p.lower_.GetSize(), 0) << what;
}

}  // namespace

TEST(AirfoilBinary, VersionTwoGoldenFileReadsEveryField) {
  CProfilo p;
  // Preset so that the -1 checked below can only come from the read, which drops the id of
  // whatever record was there before.
  p.id_ = 12;
  ASSERT_TRUE(p.LeggiFileV2(Golden("v2_triangle.pro"), false, false));
  EXPECT_EQ(p.id_, -1);
  EXPECT_EQ(p.name_, "v2_triangle");
  EXPECT_EQ(p.note_, "Test note");
  EXPECT_EQ(p.fileHeader_, "Profili v.2.0");
  EXPECT_EQ(p.maxThickness_, 12.0);
  EXPECT_EQ(p.maxThicknessAt_, 30.0);
  EXPECT_EQ(p.maxCamber_, 2.0);
  EXPECT_EQ(p.maxCamberAt_, 40.0);
  ASSERT_EQ(p.upper_.GetSize(), 3);
  ASSERT_EQ(p.lower_.GetSize(), 3);
  EXPECT_EQ(p.upper_[1]->y, 6.0);
  EXPECT_EQ(p.lower_[1]->y, -4.0);
  EXPECT_EQ(p.lower_[1]->flag, 1);
}

// The third argument asks for normalising. A note of 300 characters does not fit a length of one
// byte, so this file also takes the reader through the longer form of the string length.
TEST(AirfoilBinary, VersionOneGoldenFileWithLongNoteAndNormalising) {
  CProfilo p;
  ASSERT_TRUE(p.LeggiFileV1(Golden("v1_long_note.pro"), false, true));
  EXPECT_EQ(p.note_, std::string(300, 'n'));
  EXPECT_EQ(p.fileHeader_, "Profili v.1.0");
  ASSERT_EQ(p.upper_.GetSize(), 3);
  // Stored from x 0 to 90 at y 1: normalised onto 0..100 at y 0.
  EXPECT_NEAR(p.upper_[2]->x, 100.0, 1e-12);
  EXPECT_NEAR(p.upper_[2]->y, 0.0, 1e-12);
  // The stored point lies 4 above the chord line, and the chord of 90 is stretched to 100, so its
  // height becomes 4 * 100 / 90, about 4.44.
  EXPECT_NEAR(p.upper_[1]->y, 4.0 * 100.0 / 90.0, 1e-12);
}

// With the second argument true the note is replaced, but the reader stops before the points, so
// the single upper point from Marked is still there.
TEST(AirfoilBinary, HeaderOnlyLeavesTheSurfaces) {
  CProfilo p = Marked();
  ASSERT_TRUE(p.LeggiFileV1(Golden("v1_long_note.pro"), true, false));
  EXPECT_EQ(p.note_.size(), 300u);
  EXPECT_EQ(p.upper_.GetSize(), 1);
}

TEST(AirfoilBinary, OtherVersionIsRefusedSilently) {
  platform::ScopedRecordingSink sink;
  CProfilo p;
  EXPECT_FALSE(p.LeggiFileV1(Golden("v2_triangle.pro"), false, false));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(AirfoilBinary, MissingFileShowsTheFileFailure) {
  platform::ScopedRecordingSink sink;
  CProfilo p;
  EXPECT_FALSE(p.LeggiFileV2(testsupport::FreshDir("pro") / "none.pro", false, false));
  ASSERT_EQ(sink->Messages().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // text is left open.
  EXPECT_EQ(sink->Messages()[0].text.rfind("Failure on ", 0), 0u);
}

TEST(AirfoilBinary, FileCutShortAfterItsHeaderIsUnknownFormatAndLeavesTheRecord) {
  const std::string whole = testsupport::ReadFileBytes(Golden("v2_triangle.pro"));
  const auto dir = testsupport::FreshDir("cut");
  // The first 13 bytes are the version text, so the first cut leaves the header and nothing else,
  // and the last cut lacks just one byte. Each length between them must fail the same way, whether
  // it ends in the note, the measures, a count or a point.
  for (std::size_t cut = 13; cut < whole.size(); ++cut) {
    const auto path = dir / "cut.pro";
    testsupport::WriteFileBytes(path, whole.substr(0, cut));
    // A new sink and a new record for each cut, so the single message counted below belongs to
    // this file alone.
    platform::ScopedRecordingSink sink;
    CProfilo p = Marked();
    EXPECT_FALSE(p.LeggiFileV2(path, false, false)) << "cut at " << cut;
    ExpectMarked(p, "cut at " + std::to_string(cut));
    ASSERT_EQ(sink->Messages().size(), 1u) << "cut at " << cut;
    EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrUnknownFileFormat));
  }
}

TEST(AirfoilBinary, CountsAndLengthsBeyondTheBytesLeftAreRefused) {
  const std::string whole = testsupport::ReadFileBytes(Golden("v2_triangle.pro"));
  // Version text 13, note length 1, the note "Test note" 9 and four measures of 8 bytes each: the
  // upper count stands at byte 55. With its 4 bytes and three points of 16 bytes after it, the
  // lower count stands at 107.
  const std::size_t upperCountAt = 13 + 1 + 9 + 32;
  const std::size_t lowerCountAt = upperCountAt + 4 + 3 * 16;
  // Overwrites four bytes in a copy, so whole stays intact for the other cases.
  const auto withInt = [&](std::size_t at, std::int32_t v) {
    std::string b = whole;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The counts sit right at the limit: 100 bytes follow the upper count, so 6 points (96 bytes)
  // would fit and 7 (112) do not; 48 follow the lower count, where 4 points need 64. The note
  // cases replace the length byte at 13 and keep everything from byte 14 on.
  const std::vector<Case> cases = {
      {"upper count beyond the bytes left", withInt(upperCountAt, 7)},
      {"upper count huge", withInt(upperCountAt, 0x7fffffff)},
      {"lower count one too many", withInt(lowerCountAt, 4)},
      {"note longer than the file", "Profili v.2.0" + std::string(1, char(200)) + whole.substr(14)},
      {"32-bit note length huge", "Profili v.2.0\xff\xff\xff\xff\xff\xff\x7f" + whole.substr(14)},
      {"wide note length huge", "Profili v.2.0\xff\xfe\xff\xff\xfd\xff" + whole.substr(14)},
  };
  const auto dir = testsupport::FreshDir("counts");
  for (const Case& c : cases) {
    const auto path = dir / "bad.pro";
    testsupport::WriteFileBytes(path, c.bytes);
    platform::ScopedRecordingSink sink;
    CProfilo p = Marked();
    EXPECT_FALSE(p.LeggiFileV2(path, false, false)) << c.what;
    ExpectMarked(p, c.what);
    EXPECT_EQ(sink->Messages().size(), 1u) << c.what;
  }
}

// A negative count is taken as an empty surface, not as damage: the read succeeds and the upper
// points are kept.
TEST(AirfoilBinary, NegativeCountReadsNoPoints) {
  std::string bytes = testsupport::ReadFileBytes(Golden("v2_triangle.pro"));
  const std::int32_t minusOne = -1;
  const std::size_t lowerCountAt = 13 + 1 + 9 + 32 + 4 + 3 * 16;
  // Cuts off the old lower count and its points; the file then ends with the -1, so nothing has to
  // follow it.
  bytes = bytes.substr(0, lowerCountAt);
  bytes.append(reinterpret_cast<const char*>(&minusOne), 4);
  const auto path = testsupport::FreshDir("neg") / "neg.pro";
  testsupport::WriteFileBytes(path, bytes);
  CProfilo p;
  ASSERT_TRUE(p.LeggiFileV2(path, false, false));
  EXPECT_EQ(p.upper_.GetSize(), 3);
  EXPECT_EQ(p.lower_.GetSize(), 0);
}
