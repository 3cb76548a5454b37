// The drawing and CAM parameter records: byte layouts, round trips, the "v1.00" drawing record
// without a geometric zero, the base point's unstored parts, version gates and truncation.
#include <gtest/gtest.h>

#include "drawing/document/records/DrawingParams.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"

namespace {

// Copies the whole buffer whatever the current file position, so two records can be compared as
// vectors and a mismatch prints both byte lists.
std::vector<std::uint8_t> Bytes(const CMemFile& f) { return {f.Data(), f.Data() + f.GetLength()}; }

}  // namespace

TEST(ParametriDisegno, DefaultsTakeTheGlobalGeometricZeroAtConstruction) {
  ModelToleranceScope keep;
  SetGeometricZero(0.003);
  CParametriDisegno p;
  EXPECT_EQ(p.basePoint.x, 0.0);
  EXPECT_EQ(p.basePoint.y, 0.0);
  EXPECT_EQ(p.basePoint.flag, 1);
  EXPECT_EQ(p.geometricZero, 0.003);
  SetGeometricZero(0.5);
  EXPECT_EQ(p.geometricZero, 0.003) << "the document keeps its own value";
}

TEST(ParametriDisegno, WrittenAndReadBackEqual) {
  ModelToleranceScope keep;
  CParametriDisegno out;
  out.basePoint.x = -12.5;
  out.basePoint.y = 1e-9;
  out.geometricZero = 2.5e-5;
  CMioMemFile f;
  EXPECT_EQ(out.Write(f), 1);
  // 33 bytes: a 4-byte length, the five characters of the version text, then x, y and the
  // geometric zero as 8-byte doubles.
  EXPECT_EQ(f.GetLength(), 4u + 5 + 24);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.Data()) + 4, 5), "v1.01");
  f.SeekToBegin();
  // Changed between writing and reading, so the target is constructed with 0.7 and can end at
  // 2.5e-5 only by taking the value from the record.
  SetGeometricZero(0.7);
  CParametriDisegno in;
  ASSERT_EQ(in.Read(f), 1);
  EXPECT_EQ(in.basePoint.x, -12.5);
  EXPECT_EQ(in.basePoint.y, 1e-9);
  EXPECT_EQ(in.geometricZero, 2.5e-5);
  EXPECT_EQ(f.BytesLeft(), 0u);
}

TEST(ParametriDisegno, Version100RecordTakesTheGeometricZeroInForceWhileReading) {
  ModelToleranceScope keep;
  CMioMemFile f;
  ScriviStringaArchivio(f, "v1.00");
  WriteDouble(f, 3.0);
  WriteDouble(f, 4.0);
  WriteDouble(f, 99.0);  // the next record's bytes, not a geometric zero
  f.SeekToBegin();
  SetGeometricZero(1e-3);
  CParametriDisegno in;  // constructed with 1e-3
  // Differs from the 1e-3 taken at construction, so the check below tells a reader that fetches
  // the current global from one that merely leaves the member alone.
  SetGeometricZero(4e-4);
  ASSERT_EQ(in.Read(f), 1);
  EXPECT_EQ(in.basePoint.x, 3.0);
  EXPECT_EQ(in.basePoint.y, 4.0);
  EXPECT_EQ(in.geometricZero, 4e-4);
  // 24 bytes follow the version text and Read may take only x and y, so the 8 bytes of 99.0 must
  // still be there for the next record.
  EXPECT_EQ(f.BytesLeft(), 8u) << "a v1.00 record is 16 bytes after its version text";
}

TEST(ParametriDisegno, ReadingLeavesTheUnstoredPartsOfTheBasePoint) {
  CParametriDisegno out;
  out.basePoint.x = 1;
  out.basePoint.y = 2;
  CMioMemFile f;
  out.Write(f);
  f.SeekToBegin();
  CParametriDisegno in;
  // The record carries only x and y of the base point. These values differ from what a new object
  // holds (flag starts at 1), so a Read that replaced the whole point would show.
  in.basePoint.flag = 9;
  in.basePoint.tag = 77;
  in.basePoint.spare[3] = 5;
  ASSERT_EQ(in.Read(f), 1);
  EXPECT_EQ(in.basePoint.flag, 9);
  EXPECT_EQ(in.basePoint.tag, 77);
  EXPECT_EQ(in.basePoint.spare[3], 5);
}

TEST(ParametriCam, RecordLayoutAndRoundTrip) {
  CParametriCam out;
  out.basePoint.x = 1.25;
  out.basePoint.y = -2.5;
  out.materialWidth = 610.0;
  out.materialHeight = 95.5;
  out.materialThickness = 6.35;
  out.zOrigin = 1;
  out.geometricZero = 1e-6;
  CMioMemFile f;
  EXPECT_EQ(out.Write(f), 1);
  // Built field by field with the primitive writers instead of a second Write. A round trip alone
  // would still pass if Write and Read swapped the same two fields. The record is 61 bytes: 9 of
  // version text, five doubles, a 4-byte integer and one more double.
  CMioMemFile expected;
  ScriviStringaArchivio(expected, "v1.00");
  for (double v : {1.25, -2.5, 610.0, 95.5, 6.35}) WriteDouble(expected, v);
  WriteInt32(expected, 1);
  WriteDouble(expected, 1e-6);
  EXPECT_EQ(Bytes(f), Bytes(expected));
  f.SeekToBegin();
  CParametriCam in;
  ASSERT_EQ(in.Read(f), 1);
  EXPECT_EQ(in.basePoint.x, 1.25);
  EXPECT_EQ(in.basePoint.y, -2.5);
  EXPECT_EQ(in.materialWidth, 610.0);
  EXPECT_EQ(in.materialHeight, 95.5);
  EXPECT_EQ(in.materialThickness, 6.35);
  EXPECT_EQ(in.zOrigin, 1);
  EXPECT_EQ(in.geometricZero, 1e-6);
}

TEST(ParametriCam, Defaults) {
  ModelToleranceScope keep;
  SetGeometricZero(0.01);
  CParametriCam p;
  EXPECT_EQ(p.basePoint.flag, 1);
  EXPECT_EQ(p.materialWidth, 300.0);
  EXPECT_EQ(p.materialHeight, 200.0);
  EXPECT_EQ(p.materialThickness, 20.0);
  EXPECT_EQ(p.zOrigin, 0);
  EXPECT_EQ(p.geometricZero, 0.01);
}

// Both records refuse a newer version with the version message and leave the values as they were.
TEST(ParameterRecords, NewerVersionIsRefusedWithTheVersionMessage) {
  struct Case {
    const char* version;
    bool cam;
  };
  // The newest accepted version differs by record: v1.01 is current for the drawing parameters but
  // already too new for the CAM parameters, which are written as v1.00.
  for (const Case c : {Case{"v1.02", false}, Case{"v2.00", false}, Case{"v1.01", true}}) {
    platform::ScopedRecordingSink sink;
    CMioMemFile f;
    ScriviStringaArchivio(f, c.version);
    // 64 bytes are more than either record needs after its version text (24 and 52), so the
    // refusal cannot come from running out of data.
    for (int i = 0; i < 8; ++i) WriteDouble(f, 42.0);
    f.SeekToBegin();
    CParametriDisegno d;
    CParametriCam m;
    // Only the record chosen by the case is read. The other keeps its defaults, so both value
    // checks below can run in each pass.
    EXPECT_EQ(c.cam ? m.Read(f) : d.Read(f), 0) << c.version;
    EXPECT_EQ(d.basePoint.x, 0.0);
    EXPECT_EQ(m.materialWidth, 300.0);
    ASSERT_EQ(sink->Messages().size(), 1u) << c.version;
    EXPECT_NE(sink->Messages()[0].text.find("invalid format version"), std::string::npos);
  }
}

TEST(ParameterRecords, TruncatedRecordsAreRefusedAndChangeNothing) {
  CParametriDisegno d;
  d.basePoint.x = 5;
  d.geometricZero = 0.25;
  CParametriCam m;
  m.basePoint.y = 6;
  m.zOrigin = 1;
  CMioMemFile fd, fm;
  d.Write(fd);
  m.Write(fm);
  // Stops one byte short of the full record. From cut 17 on, x is complete in the file as 5, yet
  // the target must still hold 0: Read may not assign members until the whole record has been
  // read.
  for (std::size_t cut = 0; cut < fd.GetLength(); ++cut) {
    CMioMemFile f;
    f.Write(fd.Data(), cut);
    f.SeekToBegin();
    CParametriDisegno in;
    EXPECT_EQ(in.Read(f), 0) << cut;
    EXPECT_EQ(in.basePoint.x, 0.0) << cut;
  }
  // The same rule for the longer record: y is complete from cut 25 and zOrigin from cut 53, but
  // neither may reach the target before byte 61.
  for (std::size_t cut = 0; cut < fm.GetLength(); ++cut) {
    CMioMemFile f;
    f.Write(fm.Data(), cut);
    f.SeekToBegin();
    CParametriCam in;
    EXPECT_EQ(in.Read(f), 0) << cut;
    EXPECT_EQ(in.basePoint.y, 0.0) << cut;
    EXPECT_EQ(in.zOrigin, 0) << cut;
  }
}
