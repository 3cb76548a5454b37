// The memory file, the little-endian field and string encodings and the record version gate:
// byte layouts, round trips, and records that are newer, older, truncated or oversized.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <string>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace memfile_test {

// Copies the content up to GetLength, not the whole allocated buffer, and does not depend on the
// current position.
std::vector<std::uint8_t> Bytes(const CMemFile& f) { return {f.Data(), f.Data() + f.GetLength()}; }

// A memory file holding bytes, positioned at the start.
std::unique_ptr<CMioMemFile> FileWith(const std::vector<std::uint8_t>& bytes) {
  // Write leaves the position after the last byte, so without the rewind the first read by a test
  // would find nothing. The file is handed back by pointer, and callers must hold on to it while
  // they use a reference into it.
  auto f = std::make_unique<CMioMemFile>();
  f->Write(bytes.data(), bytes.size());
  f->SeekToBegin();
  return f;
}

// The process's resident set in kB (/proc/self/status); 0 when unavailable.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The six characters of "VmRSS:" are cut off; std::stol then skips the blanks before the number
  // and stops at the unit after it.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

TEST(MemFile, WriteGrowsInWholeStepsAndReadStopsAtTheEnd) {
  CMioMemFile f(1024);
  const char text[] = "abcdef";
  f.Write(text, 6);
  EXPECT_EQ(f.GetLength(), 6u);
  // Six bytes need one step of 1024. The write at position 1030 below makes the length 1031, which
  // needs a second step, hence 2048.
  EXPECT_EQ(f.BufferSize(), 1024u);
  f.Seek(1030, CFile::SeekFrom::Begin);
  f.Write(text, 1);
  EXPECT_EQ(f.BufferSize(), 2048u);
  EXPECT_EQ(f.GetLength(), 1031u);
  EXPECT_EQ(f.Data()[500], 0) << "the gap left by a seek past the end reads as zeros";

  f.Seek(4, CFile::SeekFrom::Begin);
  char out[8] = {};
  EXPECT_EQ(f.Read(out, 0), 0u);
  EXPECT_EQ(f.Read(out, 2), 2u);
  EXPECT_EQ(std::string(out, 2), "ef");
  // Position 2000 lies inside the 2048-byte buffer but past the length of 1031, so this shows that
  // reads are bounded by the length and not by the allocation.
  f.Seek(2000, CFile::SeekFrom::Begin);
  EXPECT_EQ(f.Read(out, 4), 0u) << "a position beyond the file size reads nothing";
  // Of the eight bytes asked for, only 1031 - 1029 = 2 exist; the count returned is the only sign
  // of the short read.
  f.Seek(1029, CFile::SeekFrom::Begin);
  EXPECT_EQ(f.Read(out, 8), 2u) << "a read near the end returns only what is there";
}

TEST(MemFile, ManySmallWritesKeepEveryByteInWholeGrowSteps) {
  // Odd piece and step sizes, so grows land inside pieces and move content that is already there.
  constexpr std::uint32_t kStep = 24;
  constexpr int kPieces = 100'000;
  CMioMemFile f(kStep);
  // Each piece is its own index in three bytes, lowest first, so a lost or shifted byte shows up
  // as a wrong number. The last index, 99999 (0x01869F), is stored as 9F 86 01.
  for (int i = 0; i < kPieces; ++i) {
    const std::uint8_t piece[3] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                   static_cast<std::uint8_t>(i >> 16)};
    f.Write(piece, sizeof piece);
    // Checked after each write, because a grow that rounds the capacity wrongly could be hidden by
    // a later one.
    ASSERT_EQ(f.BufferSize() % kStep, 0u) << i;
  }
  ASSERT_EQ(f.GetLength(), 3u * kPieces);
  // The stride of 977 samples pieces over the whole length while the low byte keeps changing;
  // three bytes per piece give the offset 3 * i.
  for (int i = 0; i < kPieces; i += 977) {
    const std::uint8_t* at = f.Data() + 3 * i;
    EXPECT_EQ(at[0] | at[1] << 8 | at[2] << 16, i) << i;
  }
  const std::vector<std::uint8_t> copy = f.Detach();
  EXPECT_EQ(copy.size(), 3u * kPieces);
  // The middle byte of the last piece, 0x86 for index 99999, shows that the detached copy reaches
  // the end. Detach also leaves the file empty, as the next check confirms.
  EXPECT_EQ(copy[3u * (kPieces - 1) + 1], static_cast<std::uint8_t>((kPieces - 1) >> 8));
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFile, LargeGrowSizeCostsNoMemoryUntilWritten) {
  // Documents are written with a grow size of 200 bytes per element: a buffer that size must not
  // be filled in advance, only the pages written become resident.
  if (testsupport::UnderSanitizer()) GTEST_SKIP() << "sanitizer shadow memory distorts the resident size";
  constexpr std::uint32_t kGrow = 512u << 20;
  // Taken before the file exists, so that everything its construction and first write make
  // resident is counted.
  const long before = ResidentKb();
  CMioMemFile f(kGrow);
  const char text[] = "qvx";
  f.Write(text, 3);
  EXPECT_EQ(f.BufferSize(), kGrow);
  EXPECT_EQ(f.Data()[2], 'x');
  // ResidentKb counts in kB, so the limit is 524288 / 4 = 131072 kB, a quarter of the 512 MiB
  // buffer. That leaves ample room for unrelated allocations but not for a filled buffer.
  EXPECT_LT(ResidentKb() - before, static_cast<long>(kGrow / 1024 / 4)) << "the buffer was filled in advance";
}

TEST(MemFile, AttachedBufferWithoutGrowSizeIsNeverWrittenBeyond) {
  std::uint8_t buffer[4] = {1, 2, 3, 4};
  // The attached bytes count as content at once: the length is 4 and the position is 0, so the
  // read below needs no seek. That read leaves the position at 4, where even one more byte would
  // need a larger buffer, and a grow size of 0 rules that out.
  CMioMemFile f(buffer, sizeof buffer, 0);
  EXPECT_EQ(f.GetLength(), 4u);
  EXPECT_EQ(f.m_bDocumento, 0);
  std::uint8_t out[4];
  EXPECT_EQ(f.Read(out, 4), 4u);
  EXPECT_EQ(out[3], 4);
  EXPECT_THROW(f.Write(out, 1), std::bad_alloc);

  CMemFile growing(buffer, sizeof buffer, 16);
  // The position starts at 0, so the seek makes this write append. Four bytes after the existing
  // four exceed the array, which forces the move; without the seek the write would land on the
  // caller's own bytes.
  growing.Seek(0, CFile::SeekFrom::End);
  growing.Write(out, 4);  // moves to a buffer of its own
  EXPECT_EQ(growing.GetLength(), 8u);
  EXPECT_EQ(buffer[0], 1);
}

TEST(MemFile, DynamicCreationByClassName) {
  auto a = CreateMemFileByClassName("CMioMemFile");
  auto b = CreateMemFileByClassName("CMioMemFile2");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The pointers come back typed as a base class, so the casts check which class was really made.
  // An unsupported name yields null, even when it names an existing class such as CMemFile.
  EXPECT_NE(dynamic_cast<CMioMemFile*>(a.get()), nullptr);
  EXPECT_NE(dynamic_cast<CMioMemFile2*>(b.get()), nullptr);
  EXPECT_EQ(a->GrowBytes(), 1024u);
  EXPECT_EQ(CreateMemFileByClassName("CMemFile"), nullptr);
}

TEST(MemFile, OnlyUndoMemoryFilesCarryEraseMarks) {
  CMioMemFile undo;
  CMioMemFile document;
  // The flag alone separates the two CMioMemFile cases: a default-made file counts as an undo file
  // until m_bDocumento is set. The other two classes are refused without it being touched.
  document.m_bDocumento = 1;
  CMioMemFile2 other;
  CDiskFile disk;
  EXPECT_TRUE(CarriesEraseMarks(undo));
  EXPECT_FALSE(CarriesEraseMarks(document));
  EXPECT_FALSE(CarriesEraseMarks(other));
  EXPECT_FALSE(CarriesEraseMarks(disk));
}

TEST(RecordFields, AreLittleEndianFieldByField) {
  CMioMemFile f;
  WriteInt8(f, -2);
  WriteInt16(f, 0x1234);
  WriteInt32(f, -1);
  WriteUInt32(f, 0x01020304u);
  WriteFloat(f, 1.0f);
  WriteDouble(f, 1.0);
  // The fields take 1 + 2 + 4 + 4 + 4 + 8 = 23 bytes with no padding between them. The float 1.0
  // is 0x3F800000 and the double 1.0 is 0x3FF0000000000000, both stored lowest byte first.
  const std::vector<std::uint8_t> expected = {0xFE, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00,
                                              0x00, 0x80, 0x3F, 0,    0,    0,    0,    0,    0,    0xF0, 0x3F};
  EXPECT_EQ(Bytes(f), expected);
}

TEST(RecordFields, EveryWidthReadsBackEqual) {
  CMioMemFile f;
  // The values sit at or near the ends of their ranges, so a mixed-up sign or width changes them:
  // 200 read as a signed byte would be -56, and 4000000000 does not fit a signed 32-bit integer.
  WriteUInt8(f, 200);
  WriteInt8(f, -128);
  WriteUInt16(f, 65535);
  WriteInt16(f, -32768);
  WriteUInt32(f, 4000000000u);
  WriteInt32(f, std::numeric_limits<std::int32_t>::min());
  WriteFloat(f, -3.25f);
  WriteDouble(f, 0.1);
  WriteDouble(f, -std::numeric_limits<double>::infinity());
  f.SeekToBegin();
  std::uint8_t u8;
  std::int8_t i8;
  std::uint16_t u16;
  std::int16_t i16;
  std::uint32_t u32;
  std::int32_t i32;
  float fl;
  double d1, d2;
  // The fields carry no tags, so they must be read in the order they were written; && guarantees
  // that by evaluating from left to right.
  ASSERT_TRUE(ReadUInt8(f, u8) && ReadInt8(f, i8) && ReadUInt16(f, u16) && ReadInt16(f, i16) && ReadUInt32(f, u32) &&
              ReadInt32(f, i32) && ReadFloat(f, fl) && ReadDouble(f, d1) && ReadDouble(f, d2));
  EXPECT_EQ(u8, 200);
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(i16, -32768);
  EXPECT_EQ(u32, 4000000000u);
  EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(fl, -3.25f);
  EXPECT_EQ(d1, 0.1);
  EXPECT_EQ(d2, -std::numeric_limits<double>::infinity());
  EXPECT_FALSE(ReadUInt8(f, u8)) << "nothing left";
}

TEST(RecordFields, ShortReadFailsAndLeavesTheValue) {
  auto owner = FileWith({1, 2, 3});
  CMioMemFile& f = *owner;
  double d = 7.5;
  EXPECT_FALSE(ReadDouble(f, d));
  // A failed read must not touch its output, so that a caller's default survives.
  EXPECT_EQ(d, 7.5);
  f.SeekToBegin();
  std::int32_t i = 9;
  EXPECT_FALSE(ReadInt32(f, i));
  EXPECT_EQ(i, 9);
}

TEST(RecordFields, CountsAreCheckedAgainstTheDataAndAMaximum) {
  struct Case {
    std::int32_t stored;
    std::size_t following;  // bytes after the count
    bool accepted;
  };
  // With at least 16 bytes per item, a count of 2 needs 32 bytes: 32 pass and 31 fail, while 3
  // would need 48. Zero needs nothing after it. The largest count times 16 does not fit in 32 bits
  // and must still be refused.
  const Case cases[] = {{0, 0, true},
                        {2, 32, true},
                        {3, 32, false},
                        {-1, 64, false},
                        {2, 31, false},
                        {std::numeric_limits<std::int32_t>::max(), 64, false},
                        {kMaxRecordCount + 1, 64, false}};
  for (const Case& c : cases) {
    CMioMemFile f;
    WriteInt32(f, c.stored);
    const std::vector<std::uint8_t> pad(c.following, 0);
    f.Write(pad.data(), pad.size());
    f.SeekToBegin();
    std::int32_t n = -7;
    EXPECT_EQ(ReadCount(f, n, 16), c.accepted) << c.stored << " with " << c.following << " bytes";
    // The value of n is checked only on success; callers should not rely on it after a refusal.
    if (c.accepted) {
      EXPECT_EQ(n, c.stored);
    }
  }
}

TEST(RecordStrings, LayoutAndRoundTrip) {
  CMioMemFile f;
  ScriviStringaArchivio(f, "");
  ScriviStringaArchivio(f, "ab");
  // A string is a four-byte length, lowest byte first, followed by its characters without a
  // terminator; an empty string is the length alone.
  EXPECT_EQ(Bytes(f), (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'}));
  f.SeekToBegin();
  EXPECT_EQ(LeggiStringaArchivio(f), "");
  EXPECT_EQ(LeggiStringaArchivio(f), "ab");
}

TEST(RecordStrings, AreWindows1252OnFileAndUtf8InMemory) {
  CMioMemFile f;
  ScriviStringaArchivio(f, "Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €"
  // The length counts encoded bytes, not UTF-8 ones: the nine bytes in memory become six on file,
  // with é as E9 and € as 80.
  EXPECT_EQ(Bytes(f), (std::vector<std::uint8_t>{6, 0, 0, 0, 'C', 'a', 'f', 0xE9, ' ', 0x80}));
  f.SeekToBegin();
  EXPECT_EQ(LeggiStringaArchivio(f), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(RecordStrings, TextEndsAtItsFirstZeroByte) {
  auto owner = FileWith({5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 'X'});
  CMioMemFile& f = *owner;
  EXPECT_EQ(LeggiStringaArchivio(f), "ab");
  std::uint8_t next = 0;
  ASSERT_TRUE(ReadUInt8(f, next));
  EXPECT_EQ(next, 'X') << "all n bytes are consumed even when the text stops early";
}

TEST(RecordStrings, MissingShortOrOversizedLengthsFail) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},                             // no prefix at all
      {3, 0},                         // half a prefix
      {5, 0, 0, 0, 'a', 'b'},         // fewer bytes than declared
      {0xFF, 0xFF, 0xFF, 0xFF, 'a'},  // 4 GiB declared
      {0x00, 0x00, 0x00, 0x10, 'a'},  // 256 MiB declared: above the sane maximum
  };
  for (const auto& bytes : damaged) {
    auto owner = FileWith(bytes);
    CMioMemFile& f = *owner;
    std::string out = "kept";
    EXPECT_FALSE(LeggiStringaArchivio(f, out)) << bytes.size();
    // The two-argument form reports failure and leaves its output alone. The form returning a
    // string gives an empty one, which cannot be told from a stored empty string.
    EXPECT_EQ(out, "kept");
    f.SeekToBegin();
    EXPECT_EQ(LeggiStringaArchivio(f), "");
  }
}

TEST(VersionText, ComparesByteWise) {
  EXPECT_TRUE(VersionIsNewer("v1.01", "v1.00"));
  EXPECT_FALSE(VersionIsNewer("v1.00", "v1.00"));
  EXPECT_FALSE(VersionIsNewer("v0.99", "v1.00"));
  EXPECT_TRUE(VersionIsNewer("v1.000", "v1.00")) << "a longer text that begins with the other is newer";
  EXPECT_TRUE(VersionIsNewer("v2", "v1.99"));
  EXPECT_TRUE(VersionIsNewer("v1.0\xE9", "v1.0z")) << "bytes above 127 compare as unsigned";
  EXPECT_STREQ(VersioneRecord(), "v1.00");
  EXPECT_STREQ(VersioneRecord101(), "v1.01");
}

// A record family shaped like the drawing parameters: two doubles since "v1.00", a third added
// in "v1.01" (default 0.5).
struct SampleRecord {
  double a = 0, b = 0, c = 0.5;

  // The version text and the third field are chosen separately, so a test can write the layout of
  // any version; the two must agree for Read to find the fields it expects.
  void Write(CFile& f, const char* version, bool withThird) const {
    ScriviStringaArchivio(f, version);
    WriteDouble(f, a);
    WriteDouble(f, b);
    if (withThird) WriteDouble(f, c);
  }
  int Read(CFile& f) {
    std::string stored;
    // The version gate comes first, so a record that is too new is refused before any field
    // changes. A failure further down can leave a, or a and b, already overwritten.
    if (!ReadRecordVersion(f, VersioneRecord101(), stored)) return 0;
    if (!ReadDouble(f, a) || !ReadDouble(f, b)) return 0;
    // The third double is read only when the stored version is above "v1.00". For an older record
    // the && stops early, so c keeps 0.5 and the position stays at the start of the next record.
    if (VersionIsNewer(stored, VersioneRecord()) && !ReadDouble(f, c)) return 0;
    return 1;
  }
};

TEST(VersionGate, SameVersionIsReadFully) {
  platform::ScopedRecordingSink sink;
  SampleRecord out{1, 2, 3};
  CMioMemFile f;
  out.Write(f, "v1.01", true);
  f.SeekToBegin();
  SampleRecord in;
  ASSERT_EQ(in.Read(f), 1);
  // 3 differs from the default of 0.5, so it can only have come from the file.
  EXPECT_EQ(in.c, 3);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(VersionGate, OlderRecordLeavesLaterFieldsAtTheirDefaults) {
  platform::ScopedRecordingSink sink;
  SampleRecord out{1, 2, 3};
  CMioMemFile f;
  out.Write(f, "v1.00", false);
  WriteDouble(f, 99.0);  // whatever follows belongs to the next record
  f.SeekToBegin();
  SampleRecord in;
  ASSERT_EQ(in.Read(f), 1);
  EXPECT_EQ(in.a, 1);
  EXPECT_EQ(in.b, 2);
  EXPECT_EQ(in.c, 0.5);
  // The eight bytes left are the 99.0; a reader that took a third double would have put it in c.
  EXPECT_EQ(f.BytesLeft(), 8u);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(VersionGate, NewerRecordIsRefusedWithTheVersionMessage) {
  platform::ScopedRecordingSink sink;
  CMioMemFile f;
  SampleRecord{1, 2, 3}.Write(f, "v1.02", true);
  f.SeekToBegin();
  SampleRecord in;
  EXPECT_EQ(in.Read(f), 0);
  EXPECT_EQ(in.a, 0) << "nothing after the version text is read";
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  // A memory file has no path to report, so the expected message is formatted with an empty name.
  EXPECT_EQ(messages[0].text, platform::FormatString(platform::kStrNewerFormatVersion, {std::string()}));
  EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
  EXPECT_NE(messages[0].text.find("invalid format version"), std::string::npos);
}

TEST(VersionGate, MessageNamesTheDiskFile) {
  platform::ScopedRecordingSink sink;
  const auto path = testsupport::FreshDir("gate") / "newer.rec";
  {
    // The writer lives in its own block, so it is gone before the same path is opened for reading.
    CDiskFile out;
    ASSERT_TRUE(out.Open(path, CDiskFile::Mode::Write));
    SampleRecord{}.Write(out, "v9.00", true);
  }
  CDiskFile in;
  ASSERT_TRUE(in.Open(path, CDiskFile::Mode::Read));
  EXPECT_FALSE(CarriesEraseMarks(in));
  SampleRecord r;
  EXPECT_EQ(r.Read(in), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("'" + path.string() + "'"), std::string::npos);
}

TEST(VersionGate, TruncatedRecordsFailWithoutAMessage) {
  CMioMemFile whole;
  SampleRecord{1, 2, 3}.Write(whole, "v1.01", true);
  const std::vector<std::uint8_t> bytes = Bytes(whole);
  platform::ScopedRecordingSink sink;
  // The record is 4 + 5 + 3 * 8 = 33 bytes long, so the cuts from 0 to 32 fall in the length
  // prefix, the version text and each of the doubles. The complete record is left out because it
  // would succeed.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    auto owner = FileWith({bytes.begin(), bytes.begin() + static_cast<long>(cut)});
    CMioMemFile& f = *owner;
    SampleRecord in;
    EXPECT_EQ(in.Read(f), 0) << "cut at " << cut;
  }
  // Only a version that is too new produces a message; a record that merely ends early is reported
  // through the return value alone.
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace memfile_test
