// The element record: its three layouts (built here byte by byte from the stored form), the erase
// mark of undo records, the machining part, the path record's recomputed box, rebuilding through
// the setters, and records that end early or hold a payload this build cannot read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "../ContainerTestSupport.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace element_record_test {

using namespace ctest;
using ctest::Bytes;  // wins over a Bytes another file of the batch has

// A container whose version is the stream version records are read in.
struct VersionedContainer : CVessaCurves {
  // Read is handed this container and takes the record layout from its version, so setting it here
  // is all a test needs to choose between the three layouts.
  explicit VersionedContainer(const char* v) { version_ = v; }
};

// Writes the fields common to every record: the id, six 16-bit values (type, layer 2, linetype -1,
// lineweight 25, colour 4 and a 0) and the linetype scale. That is 4 + 12 + 4 = 20 bytes, or 18
// with the old header. The reading tests compare against these fixed values, so change both
// together.
void Header(CMemFile& f, std::int32_t id, std::int16_t type, bool oldHeader, float scale = 1.0f) {
  WriteInt32(f, id);
  for (std::int16_t v : {type, std::int16_t{2}, std::int16_t{-1}, std::int16_t{25}, std::int16_t{4}, std::int16_t{0}})
    WriteInt16(f, v);
  if (oldHeader) {
    // The cast keeps only the low 16 bits of the float. 1.0f is 0x3F800000, so the two bytes
    // stored are 0 and the high half is lost.
    WriteUInt16(f, static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(scale)));
  } else {
    WriteFloat(f, scale);
  }
}

// A line's own part is four doubles, 32 bytes: start (1, 2), then end (11, 7).
void LinePart(CMemFile& f) {
  for (double v : {1.0, 2.0, 11.0, 7.0}) WriteDouble(f, v);
}

// Rewinds first, because building the record leaves the position at its end. The caller gets
// Read's own result, and can afterwards compare the file position with the length.
int ReadOne(CCadElement& e, CMemFile& f, const char* version) {
  VersionedContainer c(version);
  f.SeekToBegin();
  return e.Read(f, c, false);
}

// A machining payload of a single 32-bit number, enough to show that the record calls Write and
// Read on whatever machining the element owns.
class CountingMachining : public ElementMachining {
 public:
  std::unique_ptr<ElementMachining> Clone() const override { return std::make_unique<CountingMachining>(*this); }
  void ResetBridgeFlags() override {}
  void Write(CFile& f) const override { WriteInt32(f, value); }
  bool Read(CFile& f) override { return ReadInt32(f, value); }
  std::int32_t value = 42;
};

// Starts at 0 instead of the class's default 42, so a 42 found after reading can only have come
// from the stream.
std::unique_ptr<ElementMachining> NewCountingMachining() {
  auto m = std::make_unique<CountingMachining>();
  m->value = 0;
  return m;
}

// The same line takes 18 + 32 = 50 bytes in V0.01, 20 + 32 = 52 in V0.02 and 20 + 1 + 32 = 53 in
// V0.03, where a machining byte follows the header. A layout chosen wrongly shows up in the final
// position or in shifted fields.
TEST(ElementRecord, OldLayoutsReadAsTheVersionSays) {
  struct Case {
    const char* version;
    bool oldHeader;
    bool machiningByte;
  } cases[] = {{"V0.01", true, false}, {"V0.02", false, false}, {"V0.03", false, true}};
  for (const auto& k : cases) {
    CMioMemFile f;
    f.m_bDocumento = 1;
    Header(f, 17, kTypeLine, k.oldHeader);
    if (k.machiningByte) WriteUInt8(f, 0);
    LinePart(f);
    CCadElement e(0);
    ASSERT_EQ(ReadOne(e, f, k.version), 1) << k.version;
    EXPECT_EQ(f.GetPosition(), f.GetLength()) << k.version << " reads exactly its record";
    EXPECT_EQ(e.GetId(), 17);
    EXPECT_EQ(e.GetType(), kTypeLine);
    EXPECT_EQ(e.GetLayer(), 2);
    EXPECT_EQ(e.GetLinetype(), -1);
    EXPECT_EQ(e.GetLineweight(), 25);
    EXPECT_EQ(e.GetColor(), 4);
    EXPECT_EQ(e.GetLinetypeScale(), 1.0f) << k.version;
    VessaPoint end;
    ASSERT_TRUE(e.GetEndPoint(1, end));
    EXPECT_EQ(end.x, 11);
    EXPECT_EQ(end.y, 7);
  }
}

// The old header supplies only the low half of the scale. Here that half is 0, and joined to the
// 0x4040 already in the element it gives 0x40400000, which is 3.0f again and not the 1.0f passed
// to Header.
TEST(ElementRecord, OldHeaderKeepsTheHighHalfOfTheScaleItReadsInto) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Header(f, 1, kTypeLine, true, 1.0f);
  LinePart(f);
  CCadElement e(0);
  e.SetLinetypeScale(3.0f);  // high half 0x4040
  ASSERT_EQ(ReadOne(e, f, "V0.01"), 1);
  EXPECT_EQ(e.GetLinetypeScale(), 3.0f);
}

// The file's m_bDocumento decides whether the 16-bit mark is written, hence the two extra bytes:
// 55 against 53 for this line. Reading back must use a file with the same setting, or the mark
// would be taken for other fields.
TEST(ElementRecord, UndoRecordsCarryTheEraseMarkAndDocumentsDoNot) {
  CVessaCurves c;
  CCadElement* e = AddLine(c, 0, 0, 3, 4);
  e->SetErased(-6);
  CMioMemFile undo, document;
  document.m_bDocumento = 1;
  e->Write(undo);
  e->Write(document);
  EXPECT_EQ(undo.GetLength(), document.GetLength() + 2);
  EXPECT_EQ(document.GetLength(), 20u + 1 + 32) << "V0.03: a machining byte 0 without machining";

  CCadElement back(0);
  undo.SeekToBegin();
  ASSERT_EQ(back.Read(undo, c, false), 1);
  EXPECT_EQ(back.GetErased(), -6);
}

TEST(ElementRecord, MachiningAttributesTravelWithTheRecord) {
  SetNewElementMachiningHook(&NewCountingMachining);
  CVessaCurves c;
  CCadElement* e = AddLine(c, 0, 0, 1, 0);
  e->SetMachining(std::make_unique<CountingMachining>());
  CMioMemFile f;
  f.m_bDocumento = 1;
  e->Write(f);
  CCadElement back(0);
  f.SeekToBegin();
  // A non-fatal check, so that a failed read still reaches the next line and the hook, which
  // outlives this test, is cleared.
  EXPECT_EQ(back.Read(f, c, false), 1);
  SetNewElementMachiningHook(nullptr);
  auto* m = dynamic_cast<CountingMachining*>(back.GetMachining(false));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->value, 42);
  EXPECT_EQ(f.GetPosition(), f.GetLength());
}

// The record holds centre (5, 6), radius 2, start 0 and a full sweep of -2π, followed by
// orientation -1. Both the sweep and the orientation say clockwise, yet the rebuilt curve must
// report 1.
TEST(ElementRecord, CircleIsRebuiltCounterClockwise) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Header(f, 3, kTypeCircle, false);
  WriteUInt8(f, 0);
  for (double v : {5.0, 6.0, 2.0, 0.0, -2 * M_PI}) WriteDouble(f, v);
  WriteInt32(f, -1);
  CCadElement e(0);
  ASSERT_EQ(ReadOne(e, f, "V0.03"), 1);
  int orientation = 0;
  ASSERT_TRUE(VessaCurveGetArcOrientation(e.GetCurve(), orientation));
  EXPECT_EQ(orientation, 1);
}

TEST(ElementRecord, PathBoxIsRecomputedFromTheVertices) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Header(f, 3, kTypePolyline, false);
  WriteUInt8(f, 0);
  for (double v : {0.0, 0.0}) WriteDouble(f, v);
  WriteInt32(f, 3);
  // Each vertex is x, y and bulge. With every bulge 0 the segments are straight, so the box is
  // just that of the points (0, 0), (10, 0) and (10, 4).
  for (double v : {0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 10.0, 4.0, 0.0}) WriteDouble(f, v);
  for (double v : {-100.0, -100.0, 100.0, 100.0}) WriteDouble(f, v);  // a wrong stored box
  CCadElement e(0);
  ASSERT_EQ(ReadOne(e, f, "V0.03"), 1);
  const VessaBox& box = e.GetCurve()->extents;
  EXPECT_EQ(box.minX, 0);
  EXPECT_EQ(box.minY, 0);
  EXPECT_EQ(box.maxX, 10);
  EXPECT_EQ(box.maxY, 4);
  // Three vertices make two segments: the parameter runs to 2 and the last segment has index 1.
  EXPECT_EQ(e.GetCurve()->end.t, 2);
  EXPECT_EQ(e.GetCurve()->end.segment, 1);
}

TEST(ElementRecord, SmartShapeKeepsCornersKindMarkAndMachining) {
  SetNewElementMachiningHook(&NewCountingMachining);
  CVessaCurves c;
  CSmartShapeData shape;
  shape.shapeKind = 9;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 10.0}, {0.0, 10.0}}) shape.points.AddXY(x, y, 1);
  shape.radiusA = {1, 2, 3, 0.5};
  shape.radiusB = {0.25, 1, 2, 1.5};
  CCadElement* e = c.NewElement();
  e->SetSmartShape(shape);
  // Set to 0 before writing but expected as 1 after reading: this flag does not survive the
  // record, unlike the kind, corners and radii.
  e->GetSmartShapeData()->showHandles = 0;
  e->SetErased(-2);
  e->SetMachining(std::make_unique<CountingMachining>());
  CMioMemFile undo;
  e->Write(undo);
  CCadElement back(0);
  undo.SeekToBegin();
  ASSERT_EQ(back.Read(undo, c, false), 1);
  SetNewElementMachiningHook(nullptr);
  const CSmartShapeData* s = back.GetSmartShapeData();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->shapeKind, 9);
  EXPECT_EQ(s->radiusA, shape.radiusA);
  EXPECT_EQ(s->radiusB, shape.radiusB);
  ASSERT_EQ(s->points.GetSize(), 4);
  EXPECT_EQ(s->points.GetAt(2)->x, 30);
  EXPECT_EQ(s->showHandles, 1);
  EXPECT_EQ(back.GetErased(), -2);
  EXPECT_NE(back.GetMachining(false), nullptr);
}

// The two fit points lie 0.001 apart, too close to count as distinct. Read then returns 0 and
// leaves the element without a curve.
TEST(ElementRecord, SplineWithoutTwoDistinctFitPointsIsDropped) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Header(f, 3, kTypeSpline, false);
  WriteUInt8(f, 0);
  WriteInt32(f, 2);
  for (double v : {0.0, 0.0, 0.001, 0.0}) WriteDouble(f, v);
  WriteInt32(f, 0);
  WriteInt32(f, 0);
  for (int i = 0; i < 4; ++i) WriteDouble(f, 0);
  CCadElement e(0);
  EXPECT_EQ(ReadOne(e, f, "V0.03"), 0);
  EXPECT_EQ(e.GetCurve(), nullptr);
}

TEST(ElementRecord, RecordsThatCannotBeReadToTheirEndAreReportedBroken) {
  CVessaCurves c;
  CCadElement* line = AddLine(c, 0, 0, 1, 1);
  CMioMemFile whole;
  whole.m_bDocumento = 1;
  line->Write(whole);
  const auto bytes = Bytes(whole);
  // The cuts fall inside the id, one byte short of the 20-byte header, just after the header where
  // the machining byte is due, and one byte short of the last coordinate.
  for (std::size_t keep : {std::size_t{3}, std::size_t{19}, std::size_t{20}, bytes.size() - 1}) {
    auto f = FileWith({bytes.begin(), bytes.begin() + static_cast<long>(keep)}, 1);
    CCadElement e(0);
    EXPECT_EQ(e.Read(*f, c, false), CCadElement::kRecordBroken) << keep;
  }
  // A text record: its payload record follows the frame and this build cannot read it.
  CMioMemFile text;
  text.m_bDocumento = 1;
  Header(text, 1, kTypeText, false);
  WriteUInt8(text, 0);
  CCadElement e(0);
  EXPECT_EQ(ReadOne(e, text, "V0.03"), CCadElement::kRecordBroken);
}

// 24 is never assigned: it has no stored form, and the record is refused like any unknown code
// (read as an empty record, the bytes after it would be taken for the next header).
TEST(ElementRecord, UnassignedTypeIsRefused) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  Header(f, 8, 24, false);
  WriteUInt8(f, 0);
  CCadElement e(0);
  // The sink has to exist before the read, since the refusal raises its message during that call.
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(ReadOne(e, f, "V0.03"), CCadElement::kRecordBroken);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrUnknownFileFormat));
}

// Every type's part checks each of its fields: a record of any stored type cut short anywhere
// is reported broken, never read on with the following element's bytes as its own.
TEST(ElementRecord, EveryStoredTypeCutShortIsReportedBroken) {
  DimensionHookScope dimensions;
  CVessaCurves c;
  AddEveryStoredType(c);
  for (int i = 0; i < c.GetSize(); ++i) {
    CMioMemFile whole;
    whole.m_bDocumento = 1;
    ASSERT_EQ(c.GetAt(i)->Write(whole), 1) << i;
    const auto bytes = Bytes(whole);
    CCadElement back(0);
    // The whole record must read first; otherwise a type that could never be read would pass every
    // cut below.
    ASSERT_EQ(back.Read(*FileWith(bytes, 1), c, false), 1) << i;
    // Tries every shorter length, from an empty file up to one byte missing, so a single unchecked
    // field in a type's reader is enough to fail.
    for (std::size_t keep = 0; keep < bytes.size(); ++keep) {
      auto f = FileWith({bytes.begin(), bytes.begin() + static_cast<long>(keep)}, 1);
      CCadElement e(0);
      EXPECT_EQ(e.Read(*f, c, false), CCadElement::kRecordBroken) << "element " << i << " cut at " << keep;
    }
  }
}

}  // namespace element_record_test
