// The fast paths of the element stream against the plain ones: records written in runs hold the
// bytes the field-by-field writers give, elements read through the arena keep every field when
// copied out and give every arena chunk back however and wherever they are freed.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "../ContainerTestSupport.h"
#include "drawing/element/ElementArena.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"

namespace element_stream_paths_test {

using namespace ctest;

constexpr std::int16_t kLayer = 3, kLinetype = 2, kLineweight = 35, kColour = 5;
constexpr float kScale = 0.75f;

// The header, erase mark and machining byte as the field writers store them.
void ExpectedCommon(CFile& f, const CCadElement& e, bool withMark) {
  WriteInt32(f, e.GetId());
  for (std::int16_t v : {e.GetType(), kLayer, kLinetype, kLineweight, kColour, std::int16_t{0}}) WriteInt16(f, v);
  WriteFloat(f, kScale);
  if (withMark) WriteInt16(f, e.GetErased());
  WriteUInt8(f, 0);
}

void Attributes(CCadElement& e) {
  e.SetLayer(kLayer);
  e.SetLinetype(kLinetype);
  e.SetLineweight(kLineweight);
  e.SetColor(kColour);
  e.SetLinetypeScale(kScale);
}

// A polyline of n vertices along a zigzag, each segment but the last with its own bulge.
VessaCurvePtr Zigzag(int n) {
  VessaCurvePtr path(VessaCurveNewPath(n, n));
  VessaVertexArray& a = VessaCurvePath(path.get())->main;
  for (int i = 0; i < n; ++i) {
    a.vertices[3 * i] = i * 1.5;
    a.vertices[3 * i + 1] = (i % 2) * 0.7 - 3.25;
    if (i + 1 < n) a.vertices[3 * i + 2] = (i % 3) * 0.125;
  }
  if (n > 0) VessaCurveUpdateExtents(path.get());
  return path;
}

void ExpectedPath(CFile& f, const VessaCurve* c) {
  const VessaVertexArray& a = VessaCurvePath(c)->main;
  WriteDouble(f, a.count > 0 ? a.vertices[0] : 0.0);
  WriteDouble(f, a.count > 0 ? a.vertices[1] : 0.0);
  WriteInt32(f, a.count);
  for (int i = 0; i < a.count; ++i) {
    WriteDouble(f, a.vertices[3 * i]);
    WriteDouble(f, a.vertices[3 * i + 1]);
    WriteDouble(f, i + 1 < a.count ? a.vertices[3 * i + 2] : 0.0);
  }
  for (double v : {c->extents.minX, c->extents.minY, c->extents.maxX, c->extents.maxY}) WriteDouble(f, v);
}

struct RecordCase {
  const char* name;
  std::function<void(CCadElement&)> make;
  std::function<void(CFile&, const CCadElement&)> expectedPart;
};

std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  cases.push_back({"line", [](CCadElement& e) { e.SetGeometry(kTypeLine, LineCurve(1.25, -2, 1e6, 3.5), {}); },
                   [](CFile& f, const CCadElement&) {
                     for (double v : {1.25, -2.0, 1e6, 3.5}) WriteDouble(f, v);
                   }});
  cases.push_back({"arc of a circle",
                   [](CCadElement& e) {
                     e.SetCircleCurve({0, 0}, 1);  // type 5; the arc keeps it
                     e.SetCircleArc({4, 5}, 2.5, 0.3, 1.9, 1);
                   },
                   [](CFile& f, const CCadElement&) {
                     for (double v : {4.0, 5.0, 2.5, 0.3, 1.9}) WriteDouble(f, v);
                     WriteInt32(f, 1);
                   }});
  for (int n : {0, 1, 3, 40}) {
    // 40 vertices run past the writer's buffer, so the run is written in more than one piece.
    cases.push_back({"polyline", [n](CCadElement& e) { e.SetGeometry(kTypePolyline, Zigzag(n), {}); },
                     [](CFile& f, const CCadElement& e) { ExpectedPath(f, e.GetCurve()); }});
  }
  for (const std::string& symbol : {std::string(), std::string("Ø mark"), std::string(700, 'k')}) {
    // The long name does not fit the run beside the fixed fields.
    cases.push_back({"point",
                     [symbol](CCadElement& e) {
                       PointArgs p;
                       p.position = {-7.5, 2.25};
                       p.kind = 1;
                       p.style = 34;
                       p.scale = 2.5;
                       p.value = -0.125;
                       p.symbolName = symbol;
                       e.SetPoint(p);
                     },
                     [symbol](CFile& f, const CCadElement&) {
                       for (double v : {-7.5, 2.25}) WriteDouble(f, v);
                       WriteInt32(f, 1);
                       WriteInt32(f, 34);
                       WriteDouble(f, 2.5);
                       WriteDouble(f, -0.125);
                       ScriviStringaArchivio(f, symbol);
                     }});
  }
  return cases;
}

// A container read from a stream of n mixed elements (lines, circles, polylines, points).
std::unique_ptr<CVessaCurves> ReadMixed(int n) {
  CVessaCurves source;
  for (int i = 0; i < n; ++i) {
    CCadElement* e = source.NewElement();
    const double x = i % 100, y = i / 100;
    switch (i % 4) {
      case 0:
        e->SetGeometry(kTypeLine, LineCurve(x, y, x + 1, y), {});
        break;
      case 1:
        e->SetCircleCurve({x, y}, 0.5);
        break;
      case 2:
        e->SetGeometry(kTypePolyline, Zigzag(4), {});
        break;
      default: {
        PointArgs p;
        p.position = {x, y};
        e->SetPoint(p);
      }
    }
  }
  CMioMemFile f;
  f.m_bDocumento = 1;
  source.WriteFile(f, false);
  f.SeekToBegin();
  auto read = std::make_unique<CVessaCurves>();
  EXPECT_EQ(read->ReadFile(f, nullptr, true, false, false), 1);
  return read;
}

// Enough elements for several arena chunks.
constexpr int kManyElements = 60'000;

TEST(ElementStreamPaths, RecordsWrittenInRunsEqualTheFieldByFieldBytes) {
  for (bool undo : {false, true}) {
    for (const RecordCase& c : RecordCases()) {
      CCadElement e(77);
      c.make(e);
      Attributes(e);
      if (undo) e.SetErased(-4);
      CMioMemFile written;
      written.m_bDocumento = undo ? 0 : 1;
      ASSERT_EQ(e.Write(written), 1) << c.name;
      CMioMemFile expected;
      ExpectedCommon(expected, e, undo);
      c.expectedPart(expected, e);
      EXPECT_EQ(Bytes(written), Bytes(expected)) << c.name << (undo ? " (undo)" : "");

      // Read back through the run readers and written again: the same bytes.
      CVessaCurves container;
      CCadElement back(0);
      written.m_bDocumento = undo ? 0 : 1;
      written.SeekToBegin();
      ASSERT_EQ(back.Read(written, container, false), 1) << c.name;
      EXPECT_EQ(written.GetPosition(), written.GetLength()) << c.name;
      CMioMemFile again;
      again.m_bDocumento = undo ? 0 : 1;
      back.Write(again);
      EXPECT_EQ(Bytes(again), Bytes(written)) << c.name;
    }
  }
}

TEST(ElementStreamPaths, ArenaChunksGoBackWithTheirLastElement) {
  const std::size_t before = ElementArena::LiveChunks();
  {
    std::unique_ptr<CVessaCurves> read = ReadMixed(kManyElements);
    ASSERT_EQ(read->GetSize(), kManyElements);
    EXPECT_GT(ElementArena::LiveChunks(), before + 1) << "the elements were not cut from the arena";
    // Freed out of order: every other element now, the rest on another thread.
    for (int i = read->GetSize() - 1; i >= 0; i -= 2) read->RemoveAt(i);
    EXPECT_GT(ElementArena::LiveChunks(), before);
    std::thread([&read] { read.reset(); }).join();
  }
  EXPECT_EQ(ElementArena::LiveChunks(), before);
}

TEST(ElementStreamPaths, RefusedReadGivesItsChunksBack) {
  CVessaCurves source;
  for (int i = 0; i < kManyElements; ++i) source.NewElement()->SetCircleCurve({1.0 * i, 0}, 1);
  CMioMemFile f;
  f.m_bDocumento = 1;
  source.WriteFile(f, false);
  // Cut inside the last record: every element before it was read, then the read is refused.
  const std::vector<std::uint8_t> bytes = Bytes(f);
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
  const std::size_t before = ElementArena::LiveChunks();
  platform::ScopedRecordingSink messages;
  CVessaCurves target;
  EXPECT_EQ(target.ReadFile(*FileWith(cut), nullptr, true, false, false), 0);
  EXPECT_EQ(target.GetSize(), 0);
  EXPECT_EQ(ElementArena::LiveChunks(), before);
}

TEST(ElementStreamPaths, CopiesOfReadElementsOutliveTheirContainer) {
  std::vector<std::unique_ptr<CCadElement>> copies;
  std::unique_ptr<CVessaCurves> read = ReadMixed(8);
  for (int i = 0; i < read->GetSize(); ++i) {
    CCadElement* source = read->GetAt(i);
    source->View().viewText = "seen";
    auto copy = std::make_unique<CCadElement>(100 + i);
    copy->Copy(*source);
    copies.push_back(std::move(copy));
  }
  CMioMemFile before;
  before.m_bDocumento = 1;
  for (int i = 0; i < read->GetSize(); ++i) read->GetAt(i)->Write(before);
  read.reset();

  CMioMemFile after;
  after.m_bDocumento = 1;
  for (auto& copy : copies) {
    // The copy keeps its own id; the rest of the record is the source's.
    copy->SetId(static_cast<std::int32_t>(&copy - copies.data()) + 1);
    copy->Write(after);
    EXPECT_EQ(copy->View().viewText, "seen");
  }
  EXPECT_EQ(Bytes(after), Bytes(before));
  VessaPoint centre;
  double radius, start, sweep;
  EXPECT_TRUE(copies[1]->GetCircleDefinition(centre, radius, start, sweep));
  EXPECT_EQ(radius, 0.5);
  ASSERT_NE(copies[3]->GetPointData(), nullptr);
  EXPECT_EQ(copies[3]->GetPointScale(), 1.0);
}

TEST(ElementStreamPaths, PlainCurvesReadAreCutFromTheArenaAndOthersAreNot) {
  CVessaCurves source;
  source.NewElement()->SetGeometry(kTypeLine, LineCurve(0, 0, 1, 1), {});
  source.NewElement()->SetCircleCurve({2, 2}, 1);
  source.NewElement()->SetGeometry(kTypePolyline, Zigzag(5), {});
  PointArgs p;
  p.position = {3, 3};
  source.NewElement()->SetPoint(p);
  // An ellipse's reader is not among the plain ones: its curve stays on the heap.
  source.NewElement()->SetEllipse({5, 5}, 3, 1, 0.5);
  CMioMemFile f;
  f.m_bDocumento = 1;
  source.WriteFile(f, false);
  f.SeekToBegin();
  CVessaCurves read;
  ASSERT_EQ(read.ReadFile(f, nullptr, true, false, false), 1);
  ASSERT_EQ(read.GetSize(), 5);
  for (int i = 0; i < 4; ++i) {
    const VessaCurve* c = read.GetAt(i)->GetCurve();
    ASSERT_NE(c, nullptr) << i;
    EXPECT_TRUE(ElementArena::IsCut(read.GetAt(i))) << i;
    EXPECT_TRUE(ElementArena::IsCut(c)) << i;
    EXPECT_TRUE(ElementArena::IsCut(c->geometry)) << i;
  }
  EXPECT_TRUE(ElementArena::IsCut(VessaCurvePath(read.GetAt(2)->GetCurve())->main.vertices));
  EXPECT_TRUE(ElementArena::IsCut(read.GetAt(4)));
  EXPECT_FALSE(ElementArena::IsCut(read.GetAt(4)->GetCurve()));
  // A curve made outside a read never comes from an arena.
  EXPECT_FALSE(ElementArena::IsCut(source.GetAt(0)->GetCurve()));
}

TEST(ElementStreamPaths, ReadPolylineGrowsOutOfTheArenaAndGivesItsChunkBack) {
  const std::size_t before = ElementArena::LiveChunks();
  {
    std::unique_ptr<CVessaCurves> read = ReadMixed(4);
    CCadElement& polyline = *read->GetAt(2);
    ASSERT_EQ(polyline.GetType(), kTypePolyline);
    const VessaCurvePtr original = CloneCurve(polyline.GetCurve());
    const int n = VessaCurvePath(original.get())->main.count;
    // Far past the capacity the read gave the path: its vertices must move, not be resized in place.
    constexpr int kAdded = 40;
    for (int i = 0; i < kAdded; ++i) polyline.AppendVertex(100.0 + i, -i);
    const VessaVertexArray& a = VessaCurvePath(polyline.GetCurve())->main;
    ASSERT_EQ(a.count, n + kAdded);
    EXPECT_FALSE(ElementArena::IsCut(a.vertices));
    const VessaVertexArray& was = VessaCurvePath(original.get())->main;
    for (int i = 0; i < 3 * (n - 1) + 2; ++i) EXPECT_EQ(a.vertices[i], was.vertices[i]) << i;
    EXPECT_EQ(a.vertices[3 * (n + kAdded - 1)], 100.0 + kAdded - 1);
  }
  EXPECT_EQ(ElementArena::LiveChunks(), before);
}

// The stream a container writes, as bytes.
std::vector<std::uint8_t> WrittenBytes(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  return Bytes(f);
}

// Freed chunks of a large read are kept and the next large read is cut from them. They still
// hold the first read's objects, unlike the zeroed pages of a fresh mapping: a field left unset
// on the way in would show up in the bytes written back.
TEST(ElementStreamPaths, ALargeReadReusesTheChunksAnEarlierOneGaveBack) {
  ElementArena::ReleaseKeptChunks();
  const std::size_t live = ElementArena::LiveChunks();
  const std::vector<std::uint8_t> expected = WrittenBytes(*ReadMixed(kManyElements));
  ElementArena::ReleaseKeptChunks();
  {
    // Other objects at other places: polylines of many vertices.
    CVessaCurves source;
    for (int i = 0; i < kManyElements / 2; ++i) source.NewElement()->SetGeometry(kTypePolyline, Zigzag(12), {});
    CMioMemFile f;
    f.m_bDocumento = 1;
    source.WriteFile(f, false);
    f.SeekToBegin();
    CVessaCurves other;
    ASSERT_EQ(other.ReadFile(f, nullptr, true, false, false), 1);
  }
  const std::size_t kept = ElementArena::KeptChunks();
  EXPECT_GT(kept, 1u) << "the freed chunks were not kept";
  EXPECT_EQ(ElementArena::KeptBytes(), kept * (std::size_t{2} << 20));
  EXPECT_LE(ElementArena::KeptResidentBytes(), ElementArena::KeptBytes());
  EXPECT_EQ(ElementArena::LiveChunks(), live);
  {
    std::unique_ptr<CVessaCurves> again = ReadMixed(kManyElements);
    EXPECT_LT(ElementArena::KeptChunks(), kept) << "the read did not take the kept chunks";
    EXPECT_EQ(WrittenBytes(*again), expected);
  }
  ElementArena::ReleaseKeptChunks();
  EXPECT_EQ(ElementArena::KeptChunks(), 0u);
  EXPECT_EQ(ElementArena::LiveChunks(), live);
}

// A read that fills only its first chunk (small pages) keeps nothing once freed: a small drawing
// opened and closed leaves no memory behind.
TEST(ElementStreamPaths, ASmallReadKeepsNoChunk) {
  ElementArena::ReleaseKeptChunks();
  ReadMixed(8).reset();
  EXPECT_EQ(ElementArena::KeptChunks(), 0u);
}

}  // namespace element_stream_paths_test
